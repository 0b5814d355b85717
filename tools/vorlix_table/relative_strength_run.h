#pragma once

#include "analysis/breadth/relative_strength.h"
#include "tools/vorlix_table/options.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vorlix::table {

class FileComputation;

// The closes of the lines an opened file's options chose, or nullopt with the message in error.
std::optional<std::vector<analysis::ClosingBar>>
ClosingBarsOf(const TableOptions& options, const FileComputation& computation, std::string& error);

// The closes of a file's lines chosen by the options, or nullopt with the message in error.
std::optional<std::vector<analysis::ClosingBar>>
ClosingBarsOfFile(const TableOptions& options, const std::string& file, std::string& error);

// The chart of the file's closes over the benchmark's, or null with the message in error.
std::unique_ptr<analysis::RatioChart>
RatioChartOf(const TableOptions& options, const std::vector<analysis::ClosingBar>& benchmark,
             const std::vector<analysis::ClosingBar>& file, std::string& error);

// Charts options.file against the benchmark options.relativeStrength and writes it as the
// options ask: columns or signals as table, csv or json, and the picture. Returns the status.
int RunRelativeStrength(const TableOptions& options, std::ostream& out, std::ostream& err);

} // namespace vorlix::table
