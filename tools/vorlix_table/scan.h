#pragma once

#include "analysis/breadth/relative_strength.h"
#include "tools/vorlix_table/options.h"

#include <ostream>
#include <string>
#include <vector>

namespace vorlix::table {

// What the scan prints for one file, each line ended by a line break: its summary line (FILE,
// LINES, COLUMNS, LAST, SIGNAL, SIGNAL_DATE and TREND separated by TABs) or, with options.since,
// its watch list, one line per signal dated since then or later (none when there is none); or
// FILE, "error" and the message when it cannot be computed. Thread-safe: everything it touches is
// its own.
// With a benchmark's bars, the summary line ends with the mark of the last column of the file's
// ratio to it and that ratio's last buy or sell signal ("-" where there is none).
std::string ScanFile(const TableOptions& options, const std::string& file, bool& failed,
                     const std::vector<analysis::ClosingBar>* benchmark = nullptr);

// Computes options.files on options.jobs threads (0: one per core) and writes their lines in the
// order given, each as soon as it and every line before it are done. Each thread
// holds one file at a time. Returns the exit status: 1 when any file failed.
int RunScan(const TableOptions& options, std::ostream& out, std::ostream& err);

} // namespace vorlix::table
