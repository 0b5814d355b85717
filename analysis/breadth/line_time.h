#pragma once

#include "analysis/columns/column_report.h"
#include "analysis/quotes/bar_time.h"

#include <string>
#include <string_view>

namespace vorlix::analysis {

// The date and time of a 1-based data line of report, read by the file's layout. Tools that set
// signals or files side by side place them by date, so a line without a date of a known form
// raises EConvertError naming the line, instead of being guessed at or skipped.
BarTime RequiredLineTime(const ColumnReport& report, int line);

// Why a line's date could not be read, for these tools: a missing date names the option that
// finds it.
std::string NeededDateMessage(TimeReading reading, std::string_view dateText);

} // namespace vorlix::analysis
