#pragma once

#include "tools/vorlix_table/options.h"

#include <ostream>
#include <string>

namespace vorlix::table {

// The summary line of one file: FILE, LINES, COLUMNS, LAST, SIGNAL, SIGNAL_DATE and TREND
// separated by TABs, or FILE, "error" and the message when it cannot be computed. No line end.
// Thread-safe: everything it touches is its own.
std::string ScanFile(const TableOptions& options, const std::string& file, bool& failed);

// Computes options.files on options.jobs threads (0: one per core) and writes their summary
// lines in the order given, each as soon as it and every line before it are done. Each thread
// holds one file at a time. Returns the exit status: 1 when any file failed.
int RunScan(const TableOptions& options, std::ostream& out, std::ostream& err);

} // namespace vorlix::table
