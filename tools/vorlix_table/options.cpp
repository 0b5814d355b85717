#include "tools/vorlix_table/options.h"

#include <charconv>

namespace vorlix::table {

const char* const kUsage = "usage: vorlix-table [OPTIONS] FILE\n"
                           "       vorlix-table --scan [OPTIONS] FILE...\n"
                           "try 'vorlix-table --help' for the options\n";

const char* const kHelp =
    "usage: vorlix-table [OPTIONS] FILE\n"
    "       vorlix-table --scan [OPTIONS] FILE...\n"
    "\n"
    "Opens a quotes file as Vorlix does (all lines selected), builds the point-and-figure\n"
    "columns and prints one line per column: the column row, a TAB, the detail row.\n"
    "\n"
    "  --cell TEXT              cell size in points (default 10)\n"
    "  --reversal TEXT          reversal in boxes (default 3)\n"
    "  --point TEXT             point size; price decimals come from it instead of the file\n"
    "  --direction auto|up|down direction of the first column (default auto)\n"
    "  --volume                 show the average volume per box in the column rows\n"
    "  --lines FIRST:LAST       compute over lines FIRST to LAST only (1-based, inclusive)\n"
    "  --decimal-separator C    decimal separator instead of the locale's\n"
    "  --chart                  also print the chart, one row per box, x and o marks\n"
    "  --signals                print the chart's signals instead of the columns: column, line,\n"
    "                           date, time, name, price and objective (see docs/signals.md)\n"
    "  --scan                   compute every FILE with the same settings and print one line\n"
    "                           each: file, lines, columns, last column, last buy or sell\n"
    "                           signal and its date, trend (up, down or -)\n"
    "  --jobs N                 files computed at once by --scan (default: one per core)\n"
    "  --help                   show this text\n"
    "  --version                show the version\n"
    "\n"
    "Exit status: 0 done, 1 the file or the computation failed (message on stderr),\n"
    "2 wrong command line.\n";

namespace {

std::optional<int> ParseLineNumber(std::string_view text) {
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

ParsedCommand UsageError(std::string message) {
    ParsedCommand parsed;
    parsed.command = Command::UsageError;
    parsed.error = std::move(message);
    return parsed;
}

// Applies an option that takes a value; an empty result means it was accepted.
std::string ApplyValue(TableOptions& options, std::string_view name, std::string_view value) {
    if (name == "--cell") {
        options.cell = value;
    } else if (name == "--reversal") {
        options.reversal = value;
    } else if (name == "--point") {
        options.point = std::string(value);
    } else if (name == "--direction") {
        if (value == "auto") {
            options.direction = Direction::Auto;
        } else if (value == "up") {
            options.direction = Direction::Up;
        } else if (value == "down") {
            options.direction = Direction::Down;
        } else {
            return "--direction takes auto, up or down, not '" + std::string(value) + "'";
        }
    } else if (name == "--lines") {
        options.lines = ParseLineRange(value);
        if (!options.lines) {
            return "--lines takes FIRST:LAST with 1 <= FIRST <= LAST, not '" + std::string(value) +
                   "'";
        }
    } else if (name == "--jobs") {
        const std::optional<int> jobs = ParseLineNumber(value);
        if (!jobs || *jobs < 1 || *jobs > 1024) {
            return "--jobs takes a number from 1 to 1024, not '" + std::string(value) + "'";
        }
        options.jobs = static_cast<unsigned>(*jobs);
    } else if (name == "--decimal-separator") {
        const bool printable = value.size() == 1 && value[0] > ' ' && value[0] < 0x7f;
        if (!printable || (value[0] >= '0' && value[0] <= '9')) {
            return "--decimal-separator takes one printable character other than a digit, not '" +
                   std::string(value) + "'";
        }
        options.decimalSeparator = value[0];
    }
    return {};
}

bool TakesValue(std::string_view name) {
    for (const char* known : {"--cell", "--reversal", "--point", "--direction", "--lines",
                              "--decimal-separator", "--jobs"}) {
        if (name == known) {
            return true;
        }
    }
    return false;
}

// The options that only make sense together, or apart.
ParsedCommand CheckCombination(ParsedCommand parsed) {
    TableOptions& options = parsed.options;
    if (options.files.empty()) {
        return UsageError("no FILE given");
    }
    if (options.scan) {
        if (options.chart || options.signals) {
            return UsageError("--scan prints one line per file; it takes no --chart or --signals");
        }
        return parsed;
    }
    if (options.files.size() > 1) {
        return UsageError("only one FILE, got '" + options.files[0] + "' and '" + options.files[1] +
                          "'; --scan takes many");
    }
    if (options.jobs != 0) {
        return UsageError("--jobs goes with --scan");
    }
    options.file = options.files.front();
    return parsed;
}

} // namespace

std::optional<LineRange> ParseLineRange(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> first = ParseLineNumber(text.substr(0, colon));
    const std::optional<int> last = ParseLineNumber(text.substr(colon + 1));
    if (!first || !last || *first < 1 || *first > *last) {
        return std::nullopt;
    }
    return LineRange{*first, *last};
}

ParsedCommand ParseArguments(std::span<const std::string_view> arguments) {
    ParsedCommand parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
            parsed.options.files.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help") {
            parsed.command = Command::Help;
            return parsed;
        }
        if (argument == "--version") {
            parsed.command = Command::Version;
            return parsed;
        }
        if (argument == "--volume") {
            parsed.options.volume = true;
            continue;
        }
        if (argument == "--chart") {
            parsed.options.chart = true;
            continue;
        }
        if (argument == "--signals") {
            parsed.options.signals = true;
            continue;
        }
        if (argument == "--scan") {
            parsed.options.scan = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        if (!TakesValue(name)) {
            return UsageError("unknown option '" + std::string(argument) + "'");
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            return UsageError(std::string(name) + " needs a value");
        }
        std::string error = ApplyValue(parsed.options, name, value);
        if (!error.empty()) {
            return UsageError(std::move(error));
        }
    }
    return CheckCombination(std::move(parsed));
}

} // namespace vorlix::table
