// The window's settings read through the same options as the command line's, over them.
#include "chart/chart_command_line.h"
#include "chart/chart_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace vorlix::chart {
namespace {

// EXPECT rather than ASSERT, since ASSERT needs a function returning void. After a parse error the
// test is marked failed but goes on with whatever settings were parsed.
options::SettingsOptions Given(std::vector<std::string_view> arguments) {
    const ChartCommand parsed = ParseChartArguments(arguments);
    EXPECT_EQ(parsed.command, options::Command::Run) << parsed.error;
    return parsed.settings;
}

TEST(ChartSettings, TheCommandLineFillsTheChoices) {
    const SettingsChoices choices = ChoicesOf(Given(
        {"--method", "close", "--cell", "25", "--reversal", "2", "--from", "2019-02-18 10:00"}));
    EXPECT_EQ(choices.method, "close");
    // No scale was given above, so this is the default as the choices spell it.
    EXPECT_EQ(choices.scale, "fixed");
    EXPECT_EQ(choices.box, "0.0025"); // 25 points of 0.0001
    EXPECT_EQ(choices.reversal, "2");
    EXPECT_EQ(choices.from, "2019-02-18 10:00");
    EXPECT_EQ(choices.to, "");
}

TEST(ChartSettings, UnchangedChoicesSettleAsTheCommandLine) {
    const options::SettingsOptions given =
        Given({"--method", "textbook", "--cell", "25", "--point", "0.00001"});
    // The choices come from the same options they are laid over, so this round trip must bring no
    // error and must not lose an option that has no field.
    const ResolvedSettings resolved = ApplyChoices(given, ChoicesOf(given));
    ASSERT_EQ(resolved.error, "");
    EXPECT_EQ(resolved.settings.box, "0.0025");
    EXPECT_EQ(resolved.settings.point, "0.00001"); // what the window does not offer stays
}

TEST(ChartSettings, TheLatestChoiceWinsOverTheCommandLine) {
    const options::SettingsOptions given =
        Given({"--direction", "up", "--cell", "20", "--lines", "2:100"});
    // Starts from the command line's values and changes four of them. The new ones clash with what
    // was given: --direction does not go with a textbook method, and --lines and --from exclude
    // each other. Applying them must drop the older option instead of reporting the conflict.
    SettingsChoices choices = ChoicesOf(given);
    choices.method = "textbook";
    choices.scale = "percent:1";
    choices.box = "";
    choices.from = "2019-02-18";
    const ResolvedSettings resolved = ApplyChoices(given, choices);
    ASSERT_EQ(resolved.error, "");
    EXPECT_EQ(resolved.settings.method, ColumnMethod::Textbook);
    EXPECT_EQ(resolved.settings.scale.Name(), "percent:1");
    EXPECT_FALSE(resolved.settings.cellGiven);
    EXPECT_FALSE(resolved.settings.directionGiven);
    EXPECT_FALSE(resolved.settings.lines);
    ASSERT_TRUE(resolved.settings.from);
    EXPECT_EQ(resolved.settings.from->day, 18);
}

TEST(ChartSettings, WrongChoicesSayWhatIsWrong) {
    // Nothing is given on the command line, so the errors below come from the choices alone.
    // Fields a case does not name keep their defaults.
    const options::SettingsOptions given = Given({});
    const std::vector<std::pair<SettingsChoices, std::string>> cases = {
        {{.method = "textbook", .box = "-1"}, "--box takes a price above 0"},
        {{.method = "textbook", .reversal = "0"}, "--reversal takes a whole number"},
        {{.method = "vorlix", .scale = "traditional"}, "belongs to the textbook methods"},
        {{.method = "textbook", .scale = "atr:0"}, "--scale takes fixed"},
        {{.method = "vorlix", .to = "2019-13-01"}, "--to takes a date"},
    };
    for (const auto& [choices, error] : cases) {
        EXPECT_THAT(ApplyChoices(given, choices).error, ::testing::HasSubstr(error));
    }
}

} // namespace
} // namespace vorlix::chart
