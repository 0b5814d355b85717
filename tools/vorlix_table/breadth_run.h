#pragma once

#include "tools/vorlix_table/options.h"

#include <ostream>

namespace vorlix::table {

// Computes options.files as the scan does, on options.jobs threads, and writes their bullish
// percent in options.format, drawn to options.svg when asked. A file that cannot be computed or
// has no readable dates is left out with a message on err naming it, and the status is then 1.
int RunBreadth(const TableOptions& options, std::ostream& out, std::ostream& err);

} // namespace vorlix::table
