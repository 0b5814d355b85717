// vorlix-table: the point-and-figure table of a quotes file, for scripts and batch work.
#include "tools/vorlix_table/breadth_run.h"
#include "tools/vorlix_table/options.h"
#include "tools/vorlix_table/relative_strength_run.h"
#include "tools/vorlix_table/scan.h"
#include "tools/vorlix_table/table_run.h"

#include <cstdio>
#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    using namespace vorlix::table;
    std::ios::sync_with_stdio(false);
    // One large buffer: millions of rows leave in few writes.
    static char buffer[1 << 16];
    // The buffer is static because cout is still flushed after main has returned, and it is handed
    // over before the first output because a stream may ignore one given later.
    std::cout.rdbuf()->pubsetbuf(buffer, sizeof buffer);

    // These are views into argv, whose text lasts as long as the program.
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const ParsedCommand parsed = ParseArguments(arguments);
    switch (parsed.command) {
    case Command::Help:
        std::cout << HelpText();
        return kExitOk;
    case Command::Version:
        std::cout << "vorlix-table " VORLIX_VERSION "\n";
        return kExitOk;
    case Command::UsageError:
        std::cerr << "vorlix-table: " << parsed.error << '\n' << kUsage;
        return kExitUsage;
    case Command::Run:
        break;
    }
    if (parsed.options.breadth) {
        return RunBreadth(parsed.options, std::cout, std::cerr);
    }
    // Tested before relative strength because --scan may carry a benchmark too, and RunScan must
    // then get the run. CheckCombination has already refused --breadth together with either of
    // them.
    if (parsed.options.scan) {
        return RunScan(parsed.options, std::cout, std::cerr);
    }
    if (parsed.options.relativeStrength) {
        return RunRelativeStrength(parsed.options, std::cout, std::cerr);
    }
    return RunTable(parsed.options, std::cout, std::cerr);
}
