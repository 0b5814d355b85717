#pragma once

#include "tools/vorlix_table/options.h"

#include <ostream>

namespace vorlix::table {

enum ExitStatus { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

// Opens options.file on the main window as its open command does, computes, and writes the
// table (and the chart when asked) to out; messages the program would show go to err.
// Returns the exit status.
int RunTable(const TableOptions& options, std::ostream& out, std::ostream& err);

} // namespace vorlix::table
