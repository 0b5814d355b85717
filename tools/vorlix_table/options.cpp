#include "tools/vorlix_table/options.h"

#include <charconv>
#include <initializer_list>
#include <utility>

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
    "FILE may be a pipe, read to its end; '-' reads standard input.\n"
    "\n"
    "  --cell TEXT              cell size in points (default 10)\n"
    "  --reversal TEXT          reversal in boxes (default 3)\n"
    "  --point TEXT             point size; price decimals come from it instead of the file\n"
    "  --direction auto|up|down direction of the first column (default auto)\n"
    "  --volume                 show the average volume per box in the column rows\n"
    "  --lines FIRST:LAST       compute over lines FIRST to LAST only (1-based, inclusive)\n"
    "  --decimal-separator C    decimal separator instead of the locale's\n"
    "  --format table|csv|json  how the columns (or signals) are printed (default table): csv\n"
    "                           and json give number, mark, boxes, high, low, first and last\n"
    "                           line and date, and average volume per box, prices always\n"
    "                           with a point\n"
    "  --chart                  also print the chart, one row per box, x and o marks\n"
    "                           (table format only)\n"
    "  --svg FILE               also write the chart as an SVG picture to FILE\n"
    "  --columns FIRST:LAST     draw only these columns in the picture (1-based, inclusive);\n"
    "                           without it a chart of more than 5000 columns is drawn from\n"
    "                           its last 5000\n"
    "  --signals                print the chart's signals instead of the columns: column, line,\n"
    "                           date, time, name, price and objective (see docs/signals.md)\n"
    "  --scan                   compute every FILE with the same settings and print one line\n"
    "                           each: file, lines, columns, last column, last buy or sell\n"
    "                           signal and its date, trend (up, down or -)\n"
    "  --jobs N                 files computed at once by --scan (default: one per core)\n"
    "  --help                   show this text\n"
    "  --version                show the version\n"
    "\n"
    "A point is always 0.0001 in price, whatever the decimals of the file: the box size is\n"
    "the cell size times 0.0001. --cell 10 gives a box of 0.001 on a five-decimal file as on\n"
    "a two-decimal one; a box of 1.00 needs --cell 10000. The json settings and the\n"
    "picture's title state the box size in price units.\n"
    "\n"
    "Exit status: 0 done, 1 the file or the computation failed (message on stderr, the\n"
    "columns built up to the failure printed before it), 2 wrong command line.\n";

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

// Sets choice to the one value names; otherwise the error, "--name takes a, b or c, not 'v'".
template <class Choice>
std::string Choose(Choice& choice, std::string_view name, std::string_view value,
                   std::initializer_list<std::pair<std::string_view, Choice>> choices) {
    std::string names;
    std::size_t left = choices.size();
    for (const auto& [choiceName, choiceValue] : choices) {
        if (value == choiceName) {
            choice = choiceValue;
            return {};
        }
        names += choiceName;
        --left;
        names += left > 1 ? ", " : left == 1 ? " or " : "";
    }
    return std::string(name) + " takes " + names + ", not '" + std::string(value) + "'";
}

std::string TakeRange(std::optional<LineRange>& range, std::string_view name,
                      std::string_view value) {
    range = ParseLineRange(value);
    if (!range) {
        return std::string(name) + " takes FIRST:LAST with 1 <= FIRST <= LAST, not '" +
               std::string(value) + "'";
    }
    return {};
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
        return Choose(
            options.direction, name, value,
            {{"auto", Direction::Auto}, {"up", Direction::Up}, {"down", Direction::Down}});
    } else if (name == "--format") {
        return Choose(options.format, name, value,
                      {{"table", OutputFormat::Table},
                       {"csv", OutputFormat::Csv},
                       {"json", OutputFormat::Json}});
    } else if (name == "--lines") {
        return TakeRange(options.lines, name, value);
    } else if (name == "--columns") {
        return TakeRange(options.columns, name, value);
    } else if (name == "--svg") {
        if (value.empty()) {
            return "--svg needs a file name";
        }
        options.svg = std::string(value);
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
                              "--decimal-separator", "--jobs", "--format", "--svg", "--columns"}) {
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
        if (options.chart || options.signals || options.svg ||
            options.format != OutputFormat::Table) {
            return UsageError("--scan prints one line per file; it takes no --chart, --signals, "
                              "--svg or --format");
        }
        return parsed;
    }
    if (options.chart && options.format != OutputFormat::Table) {
        return UsageError("--chart goes with the table format only");
    }
    if (options.columns && !options.svg) {
        return UsageError("--columns chooses what --svg draws; give --svg FILE too");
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
