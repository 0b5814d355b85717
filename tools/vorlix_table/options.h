#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorlix::table {

enum class Direction { Auto, Up, Down };

// Lines of the data file, 1-based and inclusive.
struct LineRange {
    int first = 1;
    int last = 1;
};
// Columns of the chart, 1-based and inclusive.
using ColumnRange = LineRange;

enum class OutputFormat { Table, Csv, Json };

// What one run of vorlix-table does; every field mirrors a control of the main window.
struct TableOptions {
    std::string cell = "10";
    std::string reversal = "3";
    std::optional<std::string> point;
    Direction direction = Direction::Auto;
    bool volume = false;
    std::optional<LineRange> lines;
    std::optional<char> decimalSeparator;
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
    std::vector<std::string> files;
};

enum class Command { Run, Help, Version, UsageError };

struct ParsedCommand {
    Command command = Command::Run;
    TableOptions options;
    std::string error; // for UsageError: what was wrong, one line
};

// Reads the arguments after the program name. "--name value" and "--name=value" both work;
// "--" ends the options.
ParsedCommand ParseArguments(std::span<const std::string_view> arguments);

// "FIRST:LAST" with 1 <= FIRST <= LAST, plain decimal digits; nullopt when malformed. Lines
// and columns both take it.
std::optional<LineRange> ParseLineRange(std::string_view text);

extern const char* const kUsage;
extern const char* const kHelp;

} // namespace vorlix::table
