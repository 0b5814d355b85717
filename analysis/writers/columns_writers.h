#pragma once

#include "analysis/columns/column_report.h"

#include <ostream>

namespace vorlix::analysis {

// The header line "column,mark,boxes,high,low,first_line,last_line,first_date,last_date,
// avg_volume", then one line per column of the report. Prices with the price decimals in force
// and a point; dates are the data line's date and time, quoted only where they hold a quote.
void WriteColumnsCsv(std::ostream& out, const ColumnReport& report);

// One JSON object: "settings", the settings the computation used (null when no computation
// started), and "columns", one object per column with the keys of the csv header.
void WriteColumnsJson(std::ostream& out, const ColumnReport& report);

} // namespace vorlix::analysis
