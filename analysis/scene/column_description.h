#pragma once

#include "analysis/columns/column_report.h"
#include "analysis/signals/signals.h"

#include <cstdint>
#include <string>

namespace vorlix::analysis {

// The price of a level number (ColumnReport::TopLevel) as the picture's scales print it.
std::string LevelPriceText(const ColumnReport& report, std::int64_t level);

// What a reader pointing at a column wants to know of it, in one line: its number, mark and
// boxes, its high and low, its first and last line with their dates, its average volume per box
// and, with signals, each signal it gave with its objectives. column is 1-based and within the
// report.
std::string ColumnDescription(const ColumnReport& report, const ChartSignals* signals, int column);

} // namespace vorlix::analysis
