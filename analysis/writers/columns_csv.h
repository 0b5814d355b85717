#pragma once

#include "analysis/columns/column_report.h"

#include <ostream>
#include <string>
#include <string_view>

namespace vorlix::analysis {

// The header line "column,mark,boxes,high,low,first_line,last_line,first_date,last_date,
// avg_volume", then one line per column of the report. Prices with the price decimals in force
// and a point; dates are fields 1 and 2 of the data line, quoted only where they hold a quote.
void WriteColumnsCsv(std::ostream& out, const ColumnReport& report);

// Appends a csv field: as it stands, or quoted (quotes doubled) where it holds a comma, a quote
// or a line break.
void AppendCsvField(std::string& out, std::string_view text);

} // namespace vorlix::analysis
