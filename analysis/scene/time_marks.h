#pragma once

#include "analysis/columns/column_report.h"

#include <cstdint>
#include <vector>

namespace vorlix::analysis {

// The time marks of columns first to last: the month's character in the box the first bar of a
// new month filled, the year under the column where a new year's first bar came. A month or year
// is new against the bar before it that had a date: the last bar of the column before first, or
// for the chart's first column the first line of the computation. Dates are "yyyy.mm.dd".
struct TimeMarks {
    struct Month {
        int column;       // chart column, 1-based
        std::int64_t box; // the column's box, 0 its first
        char character;   // '1' to '9', 'A' to 'C'
    };
    std::vector<Month> months; // in the order of columns and boxes
    struct Year {
        int column;
        int year;
        int stack; // 0, or 1 and more under a column that saw several years begin
    };
    std::vector<Year> years;
    int deepestStack = 0;
};

TimeMarks FindTimeMarks(const ColumnReport& report, int first, int last);

} // namespace vorlix::analysis
