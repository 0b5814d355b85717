#pragma once

#include "tools/settings_options/command_line.h"
#include "tools/settings_options/option_values.h"

#include <optional>
#include <string>

namespace vorlix::options {

enum class Direction { Auto, Up, Down };

// The settings a chart is computed with, as the main window's controls hold them; every program
// that computes a chart from a quotes file takes them with the same options.
struct SettingsOptions {
    std::string cell = "10";
    std::string reversal = "3";
    std::optional<std::string> point;
    Direction direction = Direction::Auto;
    bool volume = false;
    std::optional<LineRange> lines;
    std::optional<char> decimalSeparator;
};

inline constexpr const char* kSettingsGroup = "Chart settings";

// Adds the settings' options to a program's command line; what they read goes to settings.
void AddSettingsOptions(CommandLine& commandLine, SettingsOptions& settings);

} // namespace vorlix::options
