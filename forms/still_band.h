#pragma once

#include <algorithm>
#include <cstdint>

namespace vorlix {

// The prices that move nothing from the current level: less than a box forward or less than the
// reversal back, by GetPointsChange's own quick test, whose limits are worked out here once per
// level instead of at every call. A price outside the band goes to GetPointsChange.
class StillBand {
public:
    StillBand(char mark, double level, std::int32_t reversal, double boxSize)
        : rising_(mark == 'x')
        , level_(level) {
        const double box = boxSize == 0 ? 1.0 : boxSize;
        forward_ = 1.0 * box * (1 - 1e-9);
        back_ = static_cast<double>(std::max(reversal, 1)) * box * (1 - 1e-9);
    }

    bool Holds(double price) const {
        const double to = rising_ ? price : level_;
        const double from = rising_ ? level_ : price;
        if (!(from * 0.5 <= to && to <= from * 2)) {
            return false;
        }
        const double move = to - from;
        return move < 0 ? -move < back_ : move < forward_;
    }

private:
    bool rising_;
    double level_;
    double forward_;
    double back_;
};

} // namespace vorlix
