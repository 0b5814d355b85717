#pragma once

#include "analysis/columns/column_report.h"

#include <ostream>

namespace vorlix::analysis {

// The columns of a report as the window's two column lists show them, one line per column: the
// column row (boxes and mark, and the average volume per box when the settings show volume), a
// TAB, the detail row ("level|boxes|mark|volume per box", the level that of the last box).
// Numbers use the process's decimal separator, as the window's rows do.
void WriteColumnTable(std::ostream& out, const ColumnReport& report);

} // namespace vorlix::analysis
