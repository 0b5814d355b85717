#pragma once

#include "analysis/columns/column_report.h"
#include "tools/vorlix_table/options.h"

#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace vorlix::table {

enum ExitStatus { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

// Opens options.file on the main window as its open command does, computes, and writes the
// table (and the chart when asked) to out; messages the program would show go to err.
// Returns the exit status.
int RunTable(const TableOptions& options, std::ostream& out, std::ostream& err);

// The name a picture's title gives an input file.
std::string InputName(const std::string& file);

// Writes the columns of a report that holds them all (any method but the window's in the
// table format, which prints the window's own rows) in options.format.
void WriteReportColumns(const TableOptions& options, const analysis::ColumnReport& report,
                        std::ostream& out);

// Writes the report's signals in options.format.
void WriteSignals(const TableOptions& options, const analysis::ColumnReport& report,
                  std::ostream& out);

// Writes the picture of report to options.svg, of the columns options.columns chooses, with the
// title naming name and levelLines drawn across; false, with the reason on err, when it cannot.
bool WritePicture(const TableOptions& options, const analysis::ColumnReport& report,
                  std::string_view name, std::span<const double> levelLines, std::ostream& err);

} // namespace vorlix::table
