#pragma once

#include "tools/vorlix_table/options.h"

#include <ostream>
#include <string>

namespace vorlix::table {

// What the scan prints for one file, each line ended by a line break: its summary line (FILE,
// LINES, COLUMNS, LAST, SIGNAL, SIGNAL_DATE and TREND separated by TABs) or, with options.since,
// its watch list, one line per signal dated since then or later (none when there is none); or
// FILE, "error" and the message when it cannot be computed. Thread-safe: everything it touches is
// its own.
std::string ScanFile(const TableOptions& options, const std::string& file, bool& failed);

// Computes options.files on options.jobs threads (0: one per core) and writes their lines in the
// order given, each as soon as it and every line before it are done. Each thread
// holds one file at a time. Returns the exit status: 1 when any file failed.
int RunScan(const TableOptions& options, std::ostream& out, std::ostream& err);

} // namespace vorlix::table
