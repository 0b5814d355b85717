/*
 * Turns the arguments after the program name into a ChartCommand, and builds the usage and help
 * texts from the same option table, so the two cannot drift apart. Parsing fills the settings
 * inside the result first; the file count, the file name and the combination of settings are
 * checked afterwards, and the first failure ends the work with a one-line error. A result that
 * still says Run has passed all of these checks.
 */
#include "chart/chart_command_line.h"

#include <utility>

namespace vorlix::chart {
namespace {

constexpr const char* kUsageLine = "usage: vorlix-chart [OPTIONS] [FILE]\n";

constexpr const char* kDescription =
    "Opens a quotes file in a window as its point-and-figure chart, which can be moved\n"
    "through, zoomed, pointed at and exported. The settings below are those of\n"
    "vorlix-table and start the window's settings panel.";

constexpr const char* kFooter =
    "Exit status: 0 when the window closes, 2 wrong command line. A file that cannot be\n"
    "read is reported in the window.";

ChartCommand UsageError(std::string message) {
    ChartCommand parsed;
    parsed.command = options::Command::UsageError;
    parsed.error = std::move(message);
    return parsed;
}

} // namespace

const std::string kChartUsage =
    std::string(kUsageLine) + "try 'vorlix-chart --help' for the options\n";

// The options are tied to the caller's settings object, which parsing fills, so it has to outlive
// the returned command line.
options::CommandLine ChartCommandLine(options::SettingsOptions& settings) {
    options::CommandLine commandLine(kUsageLine, kDescription, kFooter);
    options::AddSettingsOptions(commandLine, settings);
    return commandLine;
}

ChartCommand ParseChartArguments(std::span<const std::string_view> arguments) {
    ChartCommand parsed;
    const options::ParsedArguments read = ChartCommandLine(parsed.settings).Parse(arguments);
    // Anything but Run, such as a parse error, goes back at once, before the file and settings
    // checks.
    if (read.command != options::Command::Run) {
        parsed.command = read.command;
        parsed.error = read.error;
        return parsed;
    }
    if (read.files.size() > 1) {
        return UsageError("only one FILE, got '" + read.files[0] + "' and '" + read.files[1] + "'");
    }
    if (!read.files.empty() && read.files[0] == "-") {
        return UsageError("the chart reads a file it can open again, not standard input");
    }
    // Settling works on a copy, because the result must carry the settings as they were given. The
    // line choice is checked on the same copy after the method settings are resolved, so it sees
    // the settled values.
    options::SettingsOptions settled = parsed.settings;
    if (std::string error = options::ResolveMethodSettings(settled); !error.empty()) {
        return UsageError(std::move(error));
    }
    if (std::string error = options::CheckLineChoice(settled); !error.empty()) {
        return UsageError(std::move(error));
    }
    if (!read.files.empty()) {
        parsed.file = read.files[0];
    }
    return parsed;
}

std::string ChartHelpText() {
    options::SettingsOptions settings;
    return ChartCommandLine(settings).Help();
}

} // namespace vorlix::chart
