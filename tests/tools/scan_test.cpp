// vorlix-table --scan: every file as it computes alone, in the order given, whatever the number
// of threads; a file that fails takes one line and the others go on.
#include "tests/support/box_path.h"
#include "tests/support/file_text.h"
#include "tests/support/random_walk.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/tool_outcome.h"
#include "tools/vorlix_table/scan.h"
#include "tools/vorlix_table/table_run.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace vorlix::testing {
namespace {

using table::RunScan;
using table::ScanFile;
using table::TableOptions;

class ScanTest : public ::testing::Test {
protected:
    ScanTest() { options.decimalSeparator = '.'; }

    ToolOutcome Scan(unsigned jobs) {
        options.jobs = jobs;
        return Captured(
            [&](std::ostream& out, std::ostream& err) { return RunScan(options, out, err); });
    }

    // What each file gives computed alone, one after another on this thread.
    std::string OneByOne() {
        std::string lines;
        for (const std::string& file : options.files) {
            bool failed = false;
            lines += ScanFile(options, file, failed);
        }
        return lines;
    }

    TempDir dir;
    TableOptions options;
};

TEST_F(ScanTest, SummaryOfTheWorkedSignalsExample) {
    // The twelve columns of docs/signals.md: the last one, 7 boxes of o, sells below column 10
    // on the twelfth bar and breaks the support; a resistance line is then in force.
    options.cell = "10000";
    options.files = {dir.Write("example.csv", Joined(SignalsExampleBars(), "\n"))};
    const ToolOutcome outcome = Scan(1);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out,
              options.files[0] + "\t12\t12\t7o\tdouble-bottom-sell\t2024.03.12\tdown\n");
    EXPECT_EQ(outcome.err, "");
}

TEST_F(ScanTest, NoColumnNoSignalNoTrend) {
    options.files = {dir.Write("flat.csv", "2024.01.02,10:00,1.2000,1.2001,1.1999,1.2000,5\n")};
    EXPECT_EQ(Scan(1).out, options.files[0] + "\t1\t0\t-\t-\t-\t-\n");
}

TEST_F(ScanTest, ManyFilesInOrderWithFailuresInTheMiddleAsEachAlone) {
    for (int file = 0; file < 12; ++file) {
        const std::string name = "walk" + std::to_string(file) + ".csv";
        options.files.push_back(
            dir.Write(name, Joined(RandomWalkBars(200 + 40 * file, 1000u + file), "\n")));
    }
    options.files.insert(options.files.begin() + 4, dir.Path("missing.csv"));
    options.files.insert(options.files.begin() + 7,
                         dir.Write("bad.csv", "2024.01.02,10:00,1.2000,1.2001,x,1.2000,5\n"));
    const std::string expected = OneByOne();

    for (unsigned jobs : {1u, 3u, 8u}) {
        SCOPED_TRACE("jobs " + std::to_string(jobs));
        const ToolOutcome outcome = Scan(jobs);
        EXPECT_EQ(outcome.status, table::kExitFailed);
        EXPECT_EQ(outcome.out, expected);
        EXPECT_EQ(outcome.err, "");
    }
    const std::vector<std::string> lines = [&] {
        std::vector<std::string> split;
        std::istringstream text(expected);
        for (std::string line; std::getline(text, line);) {
            split.push_back(line);
        }
        return split;
    }();
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[4], dir.Path("missing.csv") + "\terror\tCannot open file \"" +
                            dir.Path("missing.csv") + "\". No such file or directory");
    EXPECT_EQ(lines[7], dir.Path("bad.csv") + "\terror\t" + dir.Path("bad.csv") +
                            ":1: '' is not a valid floating point value");
    EXPECT_THAT(lines[0], ::testing::StartsWith(options.files[0] + "\t200\t"));
}

TEST_F(ScanTest, AllFilesComputedExitsZero) {
    options.files = {dir.Write("a.csv", Joined(RandomWalkBars(300, 1), "\n")),
                     dir.Write("b.csv", Joined(RandomWalkBars(300, 2), "\n"))};
    EXPECT_EQ(Scan(8).status, table::kExitOk);
}

// The signals of the worked example (box 1), by date: double-bottom-sell on the 4th and 6th,
// resistance-broken on the 7th, triple-top-buy on the 9th, bullish-catapult on the 11th, then
// support-broken and double-bottom-sell on the 12th.
class WatchListTest : public ScanTest {
protected:
    WatchListTest() {
        options.cell = "10000";
        example = dir.Write("example.csv", Joined(SignalsExampleBars(), "\n"));
    }

    std::string example;
};

TEST_F(WatchListTest, SignalsSinceTheDateInFileOrderThenDateOrder) {
    const std::vector<std::string> lines{
        "2024-03-09\t10:00\ttriple-top-buy\t117.00\t131.00\t125.00",
        "2024-03-11\t10:00\tbullish-catapult\t119.00\t133.00\t137.00",
        "2024-03-12\t10:00\tsupport-broken\t115.00\t-\t-",
        "2024-03-12\t10:00\tdouble-bottom-sell\t113.00\t98.00\t111.00"};
    struct Case {
        std::string since;
        std::size_t timed;   // the last lines of the file with times
        std::size_t untimed; // and of the daily file
    };
    // A daily bar stands for its whole day, so a time within that day still takes it in.
    const std::vector<Case> cases{
        {"2024-03-09", 4, 4},
        {"2024-03-12 10:00", 2, 2},
        {"2024-03-12 10:01", 0, 2},
        {"2024-03-13", 0, 0},
    };
    // A second file of the same bars in another layout: a header, ISO dates, no time.
    std::string daily = "Date,Open,High,Low,Close\n";
    for (const std::string& bar : SignalsExampleBars()) {
        std::string date = bar.substr(0, 10);
        std::replace(date.begin(), date.end(), '.', '-');
        daily += date + bar.substr(16, bar.rfind(',') - 16) + "\n";
    }
    options.files = {example, dir.Write("daily.csv", daily)};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.since);
        options.since = analysis::ParseTimeLimit(test.since);
        std::string expected;
        for (std::size_t line = lines.size() - test.timed; line < lines.size(); ++line) {
            expected += example + "\t" + lines[line] + "\n";
        }
        for (std::size_t line = lines.size() - test.untimed; line < lines.size(); ++line) {
            expected +=
                options.files[1] + "\t" + std::string(lines[line]).replace(11, 5, "-") + "\n";
        }
        const ToolOutcome outcome = Scan(2);
        EXPECT_EQ(outcome.status, table::kExitOk);
        EXPECT_EQ(outcome.out, expected);
        EXPECT_EQ(outcome.err, "");
    }
}

TEST_F(WatchListTest, FilesWithoutReadableDatesFailAloneWhateverTheirSignals) {
    options.since = analysis::ParseTimeLimit("2024-03-12");
    const std::string undated = dir.Write("undated.csv", "Open,High,Low,Close\n1.1,1.2,1.0,1.1\n");
    const std::string slashes =
        dir.Write("slashes.csv", "Date,Open,High,Low,Close\n01/03/2024,1.1,1.2,1.0,1.1\n");
    options.files = {undated, example, slashes};
    for (unsigned jobs : {1u, 3u}) {
        const ToolOutcome outcome = Scan(jobs);
        EXPECT_EQ(outcome.status, table::kExitFailed);
        EXPECT_EQ(outcome.out,
                  undated + "\terror\t" + undated +
                      ":2: the line has no date, which bars need to be set side by side; "
                      "--fields date=N names its column\n" +
                      example + "\t2024-03-12\t10:00\tsupport-broken\t115.00\t-\t-\n" + example +
                      "\t2024-03-12\t10:00\tdouble-bottom-sell\t113.00\t98.00\t111.00\n" + slashes +
                      "\terror\t" + slashes +
                      ":2: '01/03/2024' may have the day or the month first; --date-order dmy "
                      "or mdy says which\n");
    }
    options.dateOrder = analysis::DateOrder::DayFirst;
    options.files = {slashes};
    EXPECT_EQ(Scan(1).out, "");
}

} // namespace
} // namespace vorlix::testing
