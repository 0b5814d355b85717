#pragma once

#include "analysis/columns/column_report.h"
#include "analysis/quotes/bar_time.h"
#include "analysis/signals/signals.h"

#include <string>
#include <string_view>

namespace vorlix::analysis {

// Appends one line per signal of found dated since or later (a bar without a time on since's day
// too, as it stands for the whole day), in the order they happened:
// FILE, DATE, TIME, NAME, PRICE, OBJECTIVE and HORIZONTAL separated by TABs, each ended by a
// line break. DATE and TIME are ISO 8601 ("2024-03-12", "17:02"); TIME, OBJECTIVE and HORIZONTAL
// are "-" where there is none, and prices print as the signal table's. Raises EConvertError, naming
// the line, for a signal whose line has no readable date.
void AppendWatchList(std::string& out, std::string_view file, const ColumnReport& report,
                     const ChartSignals& found, const BarTime& since);

} // namespace vorlix::analysis
