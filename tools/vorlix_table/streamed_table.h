#pragma once

#include "tools/vorlix_table/options.h"

#include <ostream>

namespace vorlix::table {

// Whether a run prints the window's table alone, which is computed as the file is read.
bool StreamsTable(const TableOptions& options);

// The window's table of a quotes file read in blocks: neither its lines nor its bars are kept,
// only the rows. The rows, warnings, messages and exit status are those of the main window's
// computation (FileComputation) on the same file and options, so a file that cannot be read to
// its end prints no columns, as it loads none in the window.
int RunStreamedTable(const TableOptions& options, std::ostream& out, std::ostream& err);

} // namespace vorlix::table
