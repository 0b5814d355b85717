#pragma once

#include "analysis/columns/column_report.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vorlix::table {

// One point-and-figure column as the boxes it fills, by box index (price / box size).
struct ChartColumn {
    char mark = 'x'; // the last mark
    std::int64_t lowBox = 0;
    std::int64_t highBox = 0;
    bool stepsBack = false; // its first box holds the other mark

    char MarkAt(std::int64_t box) const {
        const std::int64_t firstBox = mark == 'x' ? lowBox : highBox;
        return stepsBack && box == firstBox ? (mark == 'x' ? 'o' : 'x') : mark;
    }
};

// The columns of a report, by level number (ColumnReport::TopLevel).
std::vector<ChartColumn> ChartColumnsFromReport(const analysis::ColumnReport& report);

// Beyond these the chart is no use to a reader and would only flood the output.
struct ChartLimits {
    std::int64_t maxRows = 10'000;
    std::int64_t maxCells = 50'000'000;
};

// Why the chart of these columns is not printed, or nullopt when it fits the limits.
std::optional<std::string> ChartTooLarge(const std::vector<ChartColumn>& columns,
                                         const ChartLimits& limits = {});

// The price text of a box index.
using BoxPriceText = std::function<std::string(std::int64_t box)>;

// Writes one row per box from the highest to the lowest: the box's price, a blank, then one
// character per column: its mark where it holds the box, else a blank. Prices are right-aligned
// so the grid starts in the same place on every row.
void WriteChart(std::ostream& out, const std::vector<ChartColumn>& columns,
                const BoxPriceText& priceOf);

} // namespace vorlix::table
