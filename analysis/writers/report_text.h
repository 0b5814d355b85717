#pragma once

#include "analysis/columns/column_report.h"

#include <string>

namespace vorlix::analysis {

// Number and date texts of the column report for scripts: always a point as decimal mark,
// whatever the locale.

// A price level with the price decimals in force. Up to 15 significant digits, so a level of
// a large price keeps the digits a detail row would cut.
void AppendPrice(std::string& out, double price, int priceDigits);

// The column's average volume per box with one decimal.
void AppendAverageVolume(std::string& out, const ReportColumn& column);

// A plain number such as the cell size or the box size: up to 15 significant digits.
void AppendNumber(std::string& out, double value);

// Fields 1 and 2 of a data line, as StampText writes them.
std::string LineStampText(const ColumnReport& report, int line);

} // namespace vorlix::analysis
