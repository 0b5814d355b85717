#pragma once

#include <ostream>
#include <sstream>
#include <string>

namespace vorlix::testing {

// What one of vorlix-table's commands did: its exit status and what it wrote to each stream.
struct ToolOutcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs command(out, err), a command of vorlix-table, on streams kept in memory.
template <class Command> ToolOutcome Captured(Command&& command) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = command(out, err);
    return {status, out.str(), err.str()};
}

} // namespace vorlix::testing
