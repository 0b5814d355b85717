#pragma once

#include "analysis/columns/column_report.h"
#include "analysis/signals/signals.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace vorlix::analysis {

// One line per signal: COLUMN, LINE, DATE, TIME, NAME, PRICE, OBJECTIVE and HORIZONTAL (the
// horizontal count's objective) separated by TABs. DATE and TIME are fields 1 and 2 of the
// signal's data line as they stand; prices have the report's price decimals and number text, as
// the column table's; OBJECTIVE and HORIZONTAL are "-" for signals that have none.
void WriteSignalTable(std::ostream& out, const ColumnReport& report, const ChartSignals& found);

// The price of a signal's box or objective as the tables print it.
std::string SignalPriceText(const ColumnReport& report, std::int64_t box);

} // namespace vorlix::analysis
