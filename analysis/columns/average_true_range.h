#pragma once

#include "analysis/columns/exact_price.h"

#include <cstdint>

namespace vorlix::analysis {

// Wilder's average true range over bars: TR1 = H1 - L1, then TRi = max(Hi, Ci-1) - min(Li, Ci-1);
// the first average is the mean of TR1 ... TRN, and each later one (ATR * (N - 1) + TR) / N.
// Kept in fixed point fifteen decimals below a billionth: each division truncates, and the
// truncations of the smoothing never add up to more than N of those units, so the rounding to
// the prices' decimals is decided exactly.
class AverageTrueRange {
public:
    // bars (N) is from 1 to BoxScale::kLongestAtr.
    explicit AverageTrueRange(std::int32_t bars);

    void Add(ExactPrice high, ExactPrice low, ExactPrice close);

    std::int64_t BarsSeen() const { return seen_; }
    // The average at the last bar, rounded half away from zero to decimals and at least one unit
    // of the last decimal. Needs at least N bars. Raises EConvertError in the case the fixed
    // point cannot decide the rounding.
    ExactPrice Rounded(int decimals) const;

private:
    using Wide = unsigned __int128;

    std::int64_t bars_;
    std::int64_t seen_ = 0;
    ExactPrice previousClose_;
    Wide sum_ = 0; // of the true ranges, until the first average
    Wide average_ = 0;
    bool exact_ = true;
};

} // namespace vorlix::analysis
