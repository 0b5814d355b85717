#pragma once

#include "analysis/columns/column_report.h"

#include <ostream>
#include <string>

namespace vorlix::analysis {

// One JSON object: "settings", the settings the computation used (cell, reversal, box size in
// price units, price decimals, direction, volume, lines; null when no computation started),
// and "columns", one object per column with the keys of the csv header.
void WriteColumnsJson(std::ostream& out, const ColumnReport& report);

// Appends the "settings" object of the json texts.
void AppendSettingsJson(std::string& out, const ReportSettings& settings);

} // namespace vorlix::analysis
