#pragma once

#include "tools/settings_options/command_line.h"
#include "tools/settings_options/settings_options.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vorlix::chart {

struct ChartCommand {
    options::Command command = options::Command::Run;
    // As the command line gave them, before they are settled: the settings panel starts from
    // them and settles its own choices over them.
    options::SettingsOptions settings;
    std::optional<std::string> file; // none: the window opens empty
    std::string error;               // for UsageError: what was wrong, one line
};

// vorlix-chart's options: the settings every chart program takes.
options::CommandLine ChartCommandLine(options::SettingsOptions& settings);

// Reads the arguments after the program name; the settings must go together as they must for
// vorlix-table.
ChartCommand ParseChartArguments(std::span<const std::string_view> arguments);

std::string ChartHelpText();

// The short reminder printed after a usage error.
extern const std::string kChartUsage;

} // namespace vorlix::chart
