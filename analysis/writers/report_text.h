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

// The date and time of a data line in ISO 8601 where they read as one, as StampText writes them.
// Raises EConvertError, naming the line, for a date that needs an order the report lacks.
std::string LineStampText(const ColumnReport& report, int line);
DateTimeTexts LineDateTime(const ColumnReport& report, int line);

} // namespace vorlix::analysis
