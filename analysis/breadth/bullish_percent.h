#pragma once

#include "analysis/breadth/file_breadth.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vorlix::analysis {

// One day of the bullish percent: the files whose bars span the day, and those of them whose
// last buy or sell signal up to the end of the day is a buy.
struct BreadthDay {
    std::int32_t day = 0; // DayNumber
    int files = 0;
    int onBuy = 0;

    // The percent on buy in tenths, rounded half away from zero: exact, whatever the count.
    std::int64_t PercentTenths() const {
        return (std::int64_t{2000} * onBuy + files) / (std::int64_t{2} * files);
    }
};

// The bullish percent of files on every day any of them has a bar, in date order. A file counts
// from the day of its first bar to the day of its last; before its first buy or sell signal it
// counts but is not on buy. Linear in the days and signals of the files and the days between
// the earliest and the latest.
std::vector<BreadthDay> BullishPercent(std::span<const FileBreadth> files);

} // namespace vorlix::analysis
