#pragma once

#include "analysis/columns/column_report.h"
#include "analysis/signals/signals.h"

#include <cstdint>
#include <vector>

namespace vorlix::analysis {

// A file's buy-or-sell state from the end of a day on: the last buy or sell signal up to then.
struct SignalState {
    std::int32_t day = 0; // DayNumber
    bool onBuy = false;
};

// What the bullish percent needs of one file's chart.
struct FileBreadth {
    std::vector<std::int32_t> days;  // the days it has bars on, ascending, each once
    std::vector<SignalState> states; // one per day a buy or sell signal came, ascending
};

// Reads the dates of the report's data lines by the file's layout and the days its buy and sell
// signals came. Raises EConvertError, naming the line, for a line without a readable date or
// dated before the line above it: a day's state would then depend on the order of the lines.
FileBreadth ReadFileBreadth(const ColumnReport& report, const ChartSignals& found);

} // namespace vorlix::analysis
