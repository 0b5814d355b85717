// vorlix-table --relative-strength: a file over a benchmark whose ratio is known, in every
// output, and the two fields it adds to each line of a scan.
#include "tests/support/file_text.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/tool_outcome.h"
#include "tools/vorlix_table/relative_strength_run.h"
#include "tools/vorlix_table/scan.h"
#include "tools/vorlix_table/table_run.h"

#include <gtest/gtest.h>
#include <sstream>

namespace vorlix::testing {
namespace {

class RelativeStrengthTest : public ::testing::Test {
protected:
    RelativeStrengthTest() {
        // A benchmark at 100 with a gap on the 5th, and a file of closes from 50 to 56 and back.
        std::string benchText;
        std::string fileText = "Date,Time,Open,High,Low,Close\n";
        const int closes[] = {100, 104, 108, 112, 110, 106, 102, 98, 100, 104, 108, 112};
        for (int day = 1; day <= 12; ++day) {
            const std::string date =
                "2024.03." + std::string(day < 10 ? "0" : "") + std::to_string(day);
            if (day != 5) {
                benchText += date + ",10:00,100,100,100,100,1\n";
            }
            const std::string close = std::to_string(closes[day - 1] / 2);
            fileText += date + ",10:00," + close + "," + close + "," + close + "," + close + "\n";
        }
        bench = dir.Write("bench.csv", benchText);
        halves = dir.Write("halves.csv", fileText);
    }

    ToolOutcome Run(std::vector<std::string> arguments) {
        std::vector<std::string_view> views(arguments.begin(), arguments.end());
        const table::ParsedCommand parsed = table::ParseArguments(views);
        EXPECT_EQ(parsed.command, options::Command::Run) << parsed.error;
        table::TableOptions options = parsed.options;
        options.decimalSeparator = '.';
        return Captured([&](std::ostream& out, std::ostream& err) {
            return options.scan ? table::RunScan(options, out, err)
                                : table::RunRelativeStrength(options, out, err);
        });
    }

    TempDir dir;
    std::string bench;
    std::string halves;
};

TEST_F(RelativeStrengthTest, KnownRatioInEveryOutput) {
    // Ratios 50 to 56 (the 5th left out by the benchmark's gap); 53 on the 6th reverses from
    // 55 down to 49 on the 8th; 50 on the 9th is no reversal of 3, 52 on the 10th is.
    const ToolOutcome csv =
        Run({"--relative-strength", bench, "--box", "1", "--format", "csv", halves});
    EXPECT_EQ(csv.status, table::kExitOk) << csv.err;
    EXPECT_EQ(csv.out,
              "column,mark,boxes,high,low,first_line,last_line,first_date,last_date,avg_volume\n"
              "1,x,7,56.0000,50.0000,1,4,2024-03-01 10:00,2024-03-04 10:00,0.0\n"
              "2,o,7,55.0000,49.0000,5,7,2024-03-06 10:00,2024-03-08 10:00,0.0\n"
              "3,x,7,56.0000,50.0000,9,11,2024-03-10 10:00,2024-03-12 10:00,0.0\n");
    const ToolOutcome table = Run({"--relative-strength", bench, "--box", "1", halves});
    EXPECT_EQ(table.out.substr(0, table.out.find('\n')), "7x\t56.0000|7|x|0");
    const ToolOutcome signals =
        Run({"--relative-strength", bench, "--box", "1", "--signals", "--format=json", halves});
    EXPECT_NE(signals.out.find("\"method\": \"close\""), std::string::npos) << signals.out;
    // Without a box, the ratio is charted in boxes of one percent: 1.01 to the power 393 is
    // 49.9229, at or below 50, and eleven boxes up 55.6974, at or below 56.
    const ToolOutcome percent = Run({"--relative-strength", bench, "--format", "csv", halves});
    EXPECT_NE(percent.out.find("\n1,x,12,55.6974,49.9229,1,4,"), std::string::npos) << percent.out;
    const std::string svg = dir.Path("rs.svg");
    EXPECT_EQ(Run({"--relative-strength", bench, "--box", "1", "--svg", svg, halves}).status,
              table::kExitOk);
    EXPECT_NE(FileText(svg).find("<title>halves.csv / bench.csv \xE2\x80\x94 box 1, reversal 3, "
                                 "close method, lines 1\xE2\x80\x93"
                                 "11"),
              std::string::npos);
}

TEST_F(RelativeStrengthTest, FewerThanTwoJoinedBarsAndUndatedFilesAreClearErrors) {
    const std::string daily = dir.Write("daily.csv", "Date,Close\n2024-03-01,5\n2024-04-01,5\n");
    const ToolOutcome few = Run({"--relative-strength", bench, daily});
    EXPECT_EQ(few.status, table::kExitFailed);
    EXPECT_EQ(few.out, "");
    EXPECT_EQ(few.err, "vorlix-table: the file and the benchmark share only one date; relative "
                       "strength needs at least two\n");
    const std::string undated = dir.Write("undated.csv", "Open,Close\n5,5\n6,6\n");
    EXPECT_EQ(Run({"--relative-strength", undated, halves}).err,
              "vorlix-table: " + undated +
                  ":2: the line has no date, which bars need to be set side by side; --fields "
                  "date=N names its column\n");
}

TEST_F(RelativeStrengthTest, ScanEndsEachLineWithTheRatiosLastMarkAndSignal) {
    const std::string undated = dir.Write("undated.csv", "Open,High,Low,Close\n5,5,5,5\n");
    const ToolOutcome outcome = Run({"--scan", "--relative-strength", bench, "--method", "textbook",
                                     "--box", "1", "--jobs", "2", halves, bench, undated});
    EXPECT_EQ(outcome.status, table::kExitFailed);
    EXPECT_EQ(outcome.out, halves + "\t12\t3\t7x\t-\t-\t-\tx\t-\n" + bench +
                               "\t11\t0\t-\t-\t-\t-\t-\t-\n" + undated + "\terror\t" + undated +
                               ":2: the line has no date, which bars need to be set side by "
                               "side; --fields date=N names its column\n");
}

} // namespace
} // namespace vorlix::testing
