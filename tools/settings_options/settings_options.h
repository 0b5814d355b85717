#pragma once

#include "analysis/columns/box_scale.h"
#include "analysis/columns/column_report.h"
#include "analysis/quotes/bar_time.h"
#include "analysis/quotes/field_map.h"
#include "analysis/stream/stream_settings.h"
#include "tools/settings_options/command_line.h"
#include "tools/settings_options/option_values.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vorlix::options {

enum class Direction { Auto, Up, Down };

// The settings a chart is computed with, as the main window's controls hold them; every program
// that computes a chart from a quotes file takes them with the same options.
struct SettingsOptions {
    ColumnMethod method = ColumnMethod::Vorlix;
    std::string cell = "10";
    // The box in price units as exact decimal text: from --box, or for the textbook methods the
    // cell times 0.0001. The window's method takes --box as its cell instead.
    std::optional<std::string> box;
    // The textbook methods' boxes: the fixed box, or one that follows the price.
    analysis::BoxScale scale;
    std::string reversal = "3";
    std::optional<std::string> point;
    Direction direction = Direction::Auto;
    bool volume = false;
    std::optional<LineRange> lines;
    std::optional<char> decimalSeparator;
    // Whether the command line named them: the textbook methods find their own direction, and
    // --box gives the box that --cell would.
    bool cellGiven = false;
    bool directionGiven = false;
    // How the quotes file is read: its columns by number instead of its own layout, the order
    // of day and month in slash dates, and the bars computed by date instead of by line.
    std::optional<analysis::FieldMap> fields;
    analysis::DateOrder dateOrder = analysis::DateOrder::Unstated;
    std::optional<analysis::BarTime> from;
    std::optional<analysis::BarTime> to;
};

inline constexpr const char* kSettingsGroup = "Chart settings";

// The methods --method names, in the order its help lists them; a program that offers them to
// choose from lists these.
inline constexpr std::array<std::pair<std::string_view, ColumnMethod>, 3> kMethodChoices{{
    {"vorlix", ColumnMethod::Vorlix},
    {"textbook", ColumnMethod::Textbook},
    {"close", ColumnMethod::Close},
}};

// One value of each kind --scale takes, in the order its help lists them, for a program that
// offers them to choose from.
inline constexpr std::array<std::string_view, 4> kScaleExamples{"fixed", "traditional", "percent:1",
                                                                "atr:20"};

// Adds the settings' options to a program's command line; what they read goes to settings.
void AddSettingsOptions(CommandLine& commandLine, SettingsOptions& settings);

// Once every option is read: checks that the settings suit the method and settles the box, in
// price units for the textbook methods and as the cell for the window's. Returns the usage
// error, or nothing.
std::string ResolveMethodSettings(SettingsOptions& settings);

// --lines chooses the lines by number, --from and --to by date: the usage error when both are
// given, or nothing.
std::string CheckLineChoice(const SettingsOptions& settings);

// The settings as a streamed build takes them, once resolved.
analysis::StreamSettings StreamSettingsOf(const SettingsOptions& settings);

} // namespace vorlix::options
