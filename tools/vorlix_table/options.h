#pragma once

#include "tools/settings_options/settings_options.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorlix::table {

using options::Command;
using options::Direction;
using options::LineRange;
// Columns of the chart, 1-based and inclusive.
using ColumnRange = LineRange;

enum class OutputFormat { Table, Csv, Json };

// What one run of vorlix-table does: the chart's settings, as the main window's controls hold
// them, and what is printed or drawn from the chart.
struct TableOptions : options::SettingsOptions {
    bool chart = false;
    bool signals = false; // print the signals instead of the columns
    OutputFormat format = OutputFormat::Table;
    std::optional<std::string> svg;     // where to write the chart as a picture
    std::optional<ColumnRange> columns; // the columns the picture shows
    std::string file;                   // "-" for standard input
    // --scan: every file computed with the same settings, one summary line each, on `jobs`
    // threads (0: one per core).
    bool scan = false;
    unsigned jobs = 0;
    // --breadth: the bullish percent of files, computed as --scan computes them.
    bool breadth = false;
    // --relative-strength: the benchmark file the file (or each file of --scan) is divided by.
    std::optional<std::string> relativeStrength;
    // The box the ratio is charted with, in price units: the chart's box, or with --scan by the
    // window's method the box of its cell.
    std::string ratioBox;
    // The scale the ratio is charted on: the one given, or with neither a scale nor a box
    // percent:1, as relative strength is read in percentages.
    analysis::BoxScale ratioScale;
    // With --scan: print the signals dated since then or later instead of the summaries.
    std::optional<analysis::BarTime> since;
    std::vector<std::string> files;
};

struct ParsedCommand {
    Command command = Command::Run;
    TableOptions options;
    std::string error; // for UsageError: what was wrong, one line
};

// vorlix-table's options, written once: the settings every chart program takes and the table's
// own outputs. What they read goes to options.
options::CommandLine TableCommandLine(TableOptions& options);

// Reads the arguments after the program name and checks that the options go together.
ParsedCommand ParseArguments(std::span<const std::string_view> arguments);

std::string HelpText();

// The short reminder printed after a usage error.
extern const std::string kUsage;

} // namespace vorlix::table
