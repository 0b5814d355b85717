#pragma once

#include <algorithm>
#include <cstdint>

namespace vorlix {

// Two doubles within a factor of two of each other differ exactly (Sterbenz): to - from is the
// true difference.
inline bool DifferExactly(double to, double from) {
    return from * 0.5 <= to && to <= from * 2;
}

// The prices that move nothing from a column's level: less than a box forward or less than the
// reversal back. GetPointsChange gives 0 for a move Within the band without dividing; the
// column builder, which keeps one band per level, skips GetPointsChange for a price the band
// Holds. The margin leaves every quotient that could round up to a whole box to the division
// (a double below a box gives a quotient at least 2^-53 below 1).
class StillBand {
public:
    StillBand(char mark, double level, std::int32_t reversal, double boxSize)
        : rising_(mark == 'x')
        , level_(level) {
        const double box = boxSize == 0 ? 1.0 : boxSize;
        forward_ = 1.0 * box * (1 - 1e-9);
        back_ = static_cast<double>(std::max(reversal, 1)) * box * (1 - 1e-9);
    }

    // A move, positive forward in the column's direction, that stays in the band.
    bool Within(double move) const { return move < 0 ? -move < back_ : move < forward_; }

    // A price whose move from the level is exact and stays in the band.
    bool Holds(double price) const {
        const double to = rising_ ? price : level_;
        const double from = rising_ ? level_ : price;
        return DifferExactly(to, from) && Within(to - from);
    }

private:
    bool rising_;
    double level_;
    double forward_;
    double back_;
};

} // namespace vorlix
