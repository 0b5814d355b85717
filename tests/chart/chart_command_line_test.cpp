// vorlix-chart's command line: the settings options of vorlix-table, one FILE or none, and the
// same usage errors with the program's exit status 2.
#include "chart/chart_command_line.h"
#include "tests/support/man_page_options.h"

#include <QProcess>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace vorlix::chart {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

ChartCommand Parse(std::vector<std::string_view> arguments) {
    return ParseChartArguments(arguments);
}

TEST(ChartCommandLine, KeepsTheSettingsAsGivenAndTheFile) {
    const ChartCommand parsed =
        Parse({"--method", "textbook", "--cell", "5", "--reversal=2", "quotes.csv"});
    ASSERT_EQ(parsed.command, options::Command::Run) << parsed.error;
    EXPECT_EQ(parsed.settings.method, ColumnMethod::Textbook);
    // Not yet settled into a box: the settings panel settles its own choices over them.
    EXPECT_EQ(parsed.settings.cell, "5");
    EXPECT_TRUE(parsed.settings.cellGiven);
    EXPECT_FALSE(parsed.settings.box);
    EXPECT_EQ(parsed.settings.reversal, "2");
    EXPECT_EQ(parsed.file, "quotes.csv");
}

TEST(ChartCommandLine, OpensAnEmptyWindowWithoutAFile) {
    const ChartCommand parsed = Parse({});
    EXPECT_EQ(parsed.command, options::Command::Run);
    EXPECT_FALSE(parsed.file);
}

struct UsageCase {
    std::vector<std::string_view> arguments;
    std::string error;
};

TEST(ChartCommandLine, ReportsTheFirstThingWrong) {
    const std::vector<UsageCase> cases = {
        {{"--method", "fast", "a.csv"}, "--method takes vorlix, textbook or close, not 'fast'"},
        {{"--colour", "a.csv"}, "--colour"},
        {{"a.csv", "b.csv"}, "only one FILE, got 'a.csv' and 'b.csv'"},
        {{"-"}, "not standard input"},
        {{"--method", "textbook", "--direction", "up", "a.csv"}, "--direction belongs to"},
        {{"--box", "0.5", "--cell", "10", "a.csv"}, "--box and --cell both give the box"},
        {{"--lines", "1:5", "--from", "2020-01-01", "a.csv"}, "give one or the other"},
        {{"--from", "yesterday", "a.csv"}, "--from takes a date"},
    };
    for (const UsageCase& usage : cases) {
        const ChartCommand parsed = Parse(usage.arguments);
        EXPECT_EQ(parsed.command, options::Command::UsageError) << usage.error;
        EXPECT_THAT(parsed.error, HasSubstr(usage.error));
    }
}

TEST(ChartCommandLine, HelpListsTheSettingsOptions) {
    const std::string help = ChartHelpText();
    EXPECT_THAT(help, StartsWith("usage: vorlix-chart [OPTIONS] [FILE]"));
    for (const char* option : {"--method", "--scale", "--box", "--reversal", "--from", "--to"}) {
        EXPECT_THAT(help, HasSubstr(option));
    }
}

// The built program, as a shell starts it: a usage error leaves before any window opens.
TEST(ChartCommandLine, TheProgramExitsWithStatus2OnAUsageError) {
    QProcess program;
    program.start(VORLIX_CHART_BINARY, {"--reversal", "3", "--scale", "weekly", "a.csv"});
    ASSERT_TRUE(program.waitForFinished(30'000));
    EXPECT_EQ(program.exitCode(), 2);
    const std::string err = program.readAllStandardError().toStdString();
    EXPECT_THAT(err, StartsWith("vorlix-chart: --scale takes fixed, traditional"));
    EXPECT_THAT(err, HasSubstr("try 'vorlix-chart --help'"));
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
}

// The manual page lists the options the program takes, as the help spells them.
TEST(ChartCommandLine, TheManualPageListsEveryOption) {
    options::SettingsOptions settings;
    const auto manPage = testing::ManPageOptions(VORLIX_CHART_MAN_PAGE);
    ASSERT_FALSE(manPage.empty());
    EXPECT_EQ(manPage, testing::CommandLineOptions(ChartCommandLine(settings)));
}

} // namespace
} // namespace vorlix::chart
