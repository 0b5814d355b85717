/*
 * Turns the words of the command line into a TableOptions that is ready to run, or into a message
 * saying what is wrong. TableCommandLine ties the options to readers that write straight into the
 * caller's TableOptions; ParseArguments runs that parser, adds the files and passes the result
 * through CheckCombination. There the settings that follow from others, such as the ratio's box
 * and scale, are filled in before a run sees them. A failure comes back as a ParsedCommand holding
 * the message, and nothing is printed here. The help text comes from the same declarations that
 * are parsed.
 */
#include "tools/vorlix_table/options.h"

#include "analysis/columns/exact_price.h"

#include <utility>

namespace vorlix::table {
namespace {

constexpr const char* kUsageLines = "usage: vorlix-table [OPTIONS] FILE\n"
                                    "       vorlix-table --scan [OPTIONS] FILE...\n"
                                    "       vorlix-table --breadth [OPTIONS] FILE...\n";

constexpr const char* kDescription =
    "Opens a quotes file as Vorlix does (all lines selected), builds the point-and-figure\n"
    "columns and prints one line per column: the column row, a TAB, the detail row.\n"
    "FILE may be a pipe, read to its end; '-' reads standard input.";

constexpr const char* kFooter =
    "A point is always 0.0001 in price, whatever the decimals of the file: the box size is\n"
    "the cell size times 0.0001. --cell 10 gives a box of 0.001 on a five-decimal file as on\n"
    "a two-decimal one; a box of 1.00 needs --cell 10000. The json settings and the\n"
    "picture's title state the box size in price units.\n"
    "\n"
    "Exit status: 0 done, 1 the file or the computation failed (message on stderr, the\n"
    "columns built up to the failure printed before it), 2 wrong command line.";

constexpr const char* kOutput = "Output";
constexpr const char* kScan = "Scanning many files";

// Starts from a fresh ParsedCommand, so the options read before the error are dropped. The message
// carries neither the program's name nor a newline, since main adds both.
ParsedCommand UsageError(std::string message) {
    ParsedCommand parsed;
    parsed.command = Command::UsageError;
    parsed.error = std::move(message);
    return parsed;
}

// The options that only make sense together, or apart.
ParsedCommand CheckCombination(ParsedCommand parsed) {
    TableOptions& options = parsed.options;
    // The ratio is charted by the close method; a scan charts the files themselves as asked.
    if (options.relativeStrength && !options.scan) {
        // Only the textbook method is refused; another one, the window's own included, is replaced
        // by close without a message. This comes before ResolveMethodSettings so that the settings
        // are resolved for the method the ratio will use.
        if (options.method == ColumnMethod::Textbook) {
            return UsageError("--relative-strength charts the ratio of closes by --method close");
        }
        options.method = ColumnMethod::Close;
    }
    // Before the box is settled from the cell: whether the command line chose one.
    const bool boxGiven =
        options.scale.kind != analysis::ScaleKind::Fixed || options.box || options.cellGiven;
    if (std::string error = options::ResolveMethodSettings(options); !error.empty()) {
        return UsageError(std::move(error));
    }
    // --scan is no exception here: a scan with a benchmark is refused an ATR scale too, while a
    // scan without one keeps it.
    if (options.scale.kind == analysis::ScaleKind::Atr &&
        (options.breadth || options.relativeStrength)) {
        return UsageError("--scale " + options.scale.Name() +
                          " sizes the box from the whole file, so a day's chart would see later "
                          "days; --breadth and --relative-strength take another scale");
    }
    if (options.relativeStrength) {
        // With no scale, box or cell given, the ratio gets percentage boxes. With --cell 20 alone
        // it keeps the fixed scale and a box of 20 x 0.0001 = 0.002. The dereference relies on
        // percent:1 being a text that ParseBoxScale accepts.
        options.ratioScale = boxGiven ? options.scale : *analysis::ParseBoxScale("percent:1");
        constexpr int kPointPlaces = 4; // a point is 0.0001
        const std::optional<analysis::ExactPrice> cell = analysis::ReadExactPrice(options.cell);
        const std::optional<analysis::ExactPrice> cellBox =
            cell ? analysis::Shifted(*cell, kPointPlaces) : std::nullopt;
        // The cell counts only when no box was given. Its box must be exact and not zero: a cell
        // of 0.000001 points would need ten decimals and is refused.
        if (!options.box && (!cellBox || cellBox->units == 0)) {
            return UsageError(
                "--relative-strength charts by the close method, whose box of --cell " +
                options.cell + " points has more than 9 decimals");
        }
        // RatioGrid reads this text back and dereferences the result without a test, so only a
        // readable price may be stored. On a percentage or traditional scale RatioGrid does not
        // look at it.
        options.ratioBox = options.box ? *options.box : analysis::ExactPriceText(*cellBox);
    }
    // The code below relies on at least one name, as front() of an empty vector is undefined.
    if (options.files.empty()) {
        return UsageError("no FILE given");
    }
    if (std::string error = options::CheckLineChoice(options); !error.empty()) {
        return UsageError(std::move(error));
    }
    // Has to come before the return for --scan below, which would let the pair through to main,
    // where --breadth is tested first and would win.
    if (options.scan && options.breadth) {
        return UsageError("--scan and --breadth compute many files in two different ways; give "
                          "one of them");
    }
    if (options.scan) {
        if (options.chart || options.signals || options.svg ||
            options.format != OutputFormat::Table) {
            return UsageError("--scan prints one line per file; it takes no --chart, --signals, "
                              "--svg or --format");
        }
        // A scan leaves here with its names in files and file still empty. It skips the checks
        // below, so --since, --jobs, a benchmark and many files stay allowed for it.
        return parsed;
    }
    if (options.since) {
        return UsageError("--since chooses the signals --scan prints; give --scan too");
    }
    if (options.columns && !options.svg) {
        return UsageError("--columns chooses what --svg draws; give --svg FILE too");
    }
    // A scan with a benchmark has already returned, so --relative-strength here means the chart of
    // one ratio.
    if (options.relativeStrength && (options.breadth || options.chart)) {
        return UsageError("--relative-strength takes no --breadth or --chart");
    }
    if (options.breadth) {
        if (options.chart || options.signals) {
            return UsageError("--breadth prints the bullish percent; it takes no --chart or "
                              "--signals");
        }
        // Breadth returns before the limits on format, number of files and jobs, so it accepts all
        // three.
        return parsed;
    }
    // Chart rows mixed into csv or json would leave output that a parser of those formats cannot
    // read.
    if (options.chart && options.format != OutputFormat::Table) {
        return UsageError("--chart goes with the table format only");
    }
    if (options.files.size() > 1) {
        return UsageError("only one FILE, got '" + options.files[0] + "' and '" + options.files[1] +
                          "'; --scan and --breadth take many");
    }
    // Zero means not given, as the reader of --jobs refuses 0. An explicit --jobs 1 is therefore
    // refused here as well.
    if (options.jobs != 0) {
        return UsageError("--jobs goes with --scan or --breadth");
    }
    // Filled only for a run on one file; RunRelativeStrength reads its name from here, not from
    // files.
    options.file = options.files.front();
    return parsed;
}

// Returns an empty string when the value was taken and the error text otherwise, as the --jobs
// reader does. On an empty value, file keeps what it held before.
std::string ReadFileName(std::optional<std::string>& file, std::string_view value) {
    if (value.empty()) {
        return "needs a file name";
    }
    file = std::string(value);
    return {};
}

} // namespace

// Built when the program starts, so code that runs before main in another source file must not
// read it.
const std::string kUsage = std::string(kUsageLines) + "try 'vorlix-table --help' for the options\n";

// The readers hold a reference to options, so the returned CommandLine must not be used once
// options is gone.
options::CommandLine TableCommandLine(TableOptions& options) {
    options::CommandLine commandLine(kUsageLines, kDescription, kFooter);
    options::AddSettingsOptions(commandLine, options);
    commandLine.AddValue(kOutput, "--format", "table|csv|json",
                         "how the columns (or signals) are printed (default table): csv\n"
                         "and json give number, mark, boxes, high, low, first and last\n"
                         "line and date, and average volume per box, prices always\n"
                         "with a point",
                         [&options](std::string_view value) {
                             return options::ReadChoice(options.format, value,
                                                        {{"table", OutputFormat::Table},
                                                         {"csv", OutputFormat::Csv},
                                                         {"json", OutputFormat::Json}});
                         });
    commandLine.AddFlag(kOutput, "--chart",
                        "also print the chart, one row per box, x and o marks\n"
                        "(table format only)",
                        options.chart);
    commandLine.AddValue(
        kOutput, "--svg", "FILE", "also write the chart as an SVG picture to FILE",
        [&options](std::string_view value) { return ReadFileName(options.svg, value); });
    commandLine.AddValue(
        kOutput, "--columns", "FIRST:LAST",
        "draw only these columns in the picture (1-based, inclusive);\n"
        "without it a chart of more than 5000 columns is drawn from\n"
        "its last 5000",
        [&options](std::string_view value) { return options::ReadRange(options.columns, value); });
    commandLine.AddFlag(kOutput, "--signals",
                        "print the chart's signals instead of the columns: column, line,\n"
                        "date, time, name, price and objective (see docs/signals.md)",
                        options.signals);
    commandLine.AddFlag(kScan, "--scan",
                        "compute every FILE with the same settings and print one line\n"
                        "each: file, lines, columns, last column, last buy or sell\n"
                        "signal and its date, trend (up, down or -)",
                        options.scan);
    commandLine.AddFlag(kScan, "--breadth",
                        "compute every FILE with the same settings and print the bullish\n"
                        "percent: for each date of their bars, the files whose bars span\n"
                        "it, those on a buy signal, and their percent; with --svg, drawn\n"
                        "as a chart of box 2, reversal 3, with lines at 70 and 30",
                        options.breadth);
    commandLine.AddValue(kScan, "--relative-strength", "BENCH",
                         "chart FILE's close over BENCH's close times 100 on the dates\n"
                         "both have, by the close method, in any output; with --scan,\n"
                         "each line ends with the last column and last buy or sell\n"
                         "signal of that ratio",
                         [&options](std::string_view value) {
                             return ReadFileName(options.relativeStrength, value);
                         });
    commandLine.AddValue(kScan, "--since", "DATE",
                         "with --scan, print instead the signals dated DATE or later\n"
                         "(YYYY-MM-DD, optionally with HH:MM), one line each: file,\n"
                         "date, time, name, price and objective; each chart is still\n"
                         "built from the whole file",
                         [&options](std::string_view value) {
                             return options::ReadTimeLimit(options.since, value);
                         });
    commandLine.AddValue(
        kScan, "--jobs", "N", "files computed at once by --scan (default: one per core)",
        [&options](std::string_view value) {
            const std::optional<int> jobs = options::ParseWholeNumber(value);
            // The missing number is tested first, before the dereferences. 0 is refused because a
            // zero in jobs means one thread per core, and the lower limit also keeps a negative
            // number from wrapping in the cast below.
            if (!jobs || *jobs < 1 || *jobs > 1024) {
                return "takes a number from 1 to 1024, not '" + std::string(value) + "'";
            }
            options.jobs = static_cast<unsigned>(*jobs);
            // Spelled out because the returns of a lambda without a declared type must agree; a
            // bare {} would not compile.
            return std::string();
        });
    return commandLine;
}

ParsedCommand ParseArguments(std::span<const std::string_view> arguments) {
    ParsedCommand parsed;
    // The parser writes into parsed.options by reference, so parsed must stay in place until Parse
    // has returned.
    options::ParsedArguments read = TableCommandLine(parsed.options).Parse(arguments);
    parsed.command = read.command;
    if (read.command == Command::UsageError) {
        return UsageError(std::move(read.error));
    }
    // Help and version skip the combination checks, which would otherwise complain that no FILE
    // was given.
    if (read.command != Command::Run) {
        return parsed;
    }
    parsed.options.files = std::move(read.files);
    return CheckCombination(std::move(parsed));
}

std::string HelpText() {
    // Gives the readers something to refer to; no arguments are parsed, so its values are thrown
    // away.
    TableOptions options;
    return TableCommandLine(options).Help();
}

} // namespace vorlix::table
