#include "tools/settings_options/settings_options.h"

namespace vorlix::options {

void AddSettingsOptions(CommandLine& commandLine, SettingsOptions& settings) {
    // The fields of the main window judge the texts, as they judge what is typed into them.
    const auto text = [](std::string& field) {
        return [&field](std::string_view value) {
            field = value;
            return std::string();
        };
    };
    commandLine.AddValue(kSettingsGroup, "--cell", "TEXT", "cell size in points (default 10)",
                         text(settings.cell));
    commandLine.AddValue(kSettingsGroup, "--reversal", "TEXT", "reversal in boxes (default 3)",
                         text(settings.reversal));
    commandLine.AddValue(kSettingsGroup, "--point", "TEXT",
                         "point size; price decimals come from it instead of the file",
                         [&settings](std::string_view value) {
                             settings.point = std::string(value);
                             return std::string();
                         });
    commandLine.AddValue(
        kSettingsGroup, "--direction", "auto|up|down",
        "direction of the first column (default auto)", [&settings](std::string_view value) {
            return ReadChoice(
                settings.direction, value,
                {{"auto", Direction::Auto}, {"up", Direction::Up}, {"down", Direction::Down}});
        });
    commandLine.AddValue(
        kSettingsGroup, "--lines", "FIRST:LAST",
        "compute over lines FIRST to LAST only (1-based, inclusive)",
        [&settings](std::string_view value) { return ReadRange(settings.lines, value); });
    commandLine.AddFlag(kSettingsGroup, "--volume",
                        "show the average volume per box in the column rows", settings.volume);
    commandLine.AddValue(
        kSettingsGroup, "--decimal-separator", "C", "decimal separator instead of the locale's",
        [&settings](std::string_view value) {
            const bool printable = value.size() == 1 && value[0] > ' ' && value[0] < 0x7f;
            if (!printable || (value[0] >= '0' && value[0] <= '9')) {
                return "takes one printable character other than a digit, not '" +
                       std::string(value) + "'";
            }
            settings.decimalSeparator = value[0];
            return std::string();
        });
}

} // namespace vorlix::options
