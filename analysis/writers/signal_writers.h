#pragma once

#include "analysis/columns/column_report.h"
#include "analysis/signals/signals.h"

#include <ostream>

namespace vorlix::analysis {

// The header line "column,line,date,time,name,price,objective", then one line per signal in the
// order they happened. Prices with the price decimals in force and a point; date and time are
// fields 1 and 2 of the signal's data line; the objective is empty where there is none.
void WriteSignalsCsv(std::ostream& out, const ColumnReport& report, const ChartSignals& found);

// One JSON object: "settings" as the columns' json has it, "signals", one object per signal
// with the keys of the csv header (objective null where there is none), and "trend", "up",
// "down" or null.
void WriteSignalsJson(std::ostream& out, const ColumnReport& report, const ChartSignals& found);

} // namespace vorlix::analysis
