// vorlix-table --breadth: three files whose signals fall on known dates give a known bullish
// percent, whatever the number of threads; a file without readable dates is left out by name.
#include "tests/support/box_path.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/tool_outcome.h"
#include "tools/vorlix_table/breadth_run.h"
#include "tools/vorlix_table/table_run.h"

#include <gtest/gtest.h>
#include <sstream>

namespace vorlix::testing {
namespace {

// Writes three bar files and sets the options the tests share; each test then names its files,
// changes what it needs and calls Breadth.
class BreadthTest : public ::testing::Test {
protected:
    BreadthTest() {
        options.decimalSeparator = '.';
        options.cell = "10000";
        options.breadth = true;
        // Sells on the 4th and 6th, buys on the 9th and 11th, sells on the 12th of March.
        const std::vector<std::string> bars = SignalsExampleBars();
        // The first ten bars are copied for the second file, so the example must have at least
        // that many.
        example = dir.Write("example.csv", Joined(bars, "\n"));
        // The same bars to the 10th: sells on the 4th and 6th, a buy on the 9th.
        shorter = dir.Write(
            "shorter.csv", Joined(std::vector<std::string>(bars.begin(), bars.begin() + 10), "\n"));
        // Daily bars with gaps and no signal, one of them on a day no other file has.
        gaps = dir.Write("gaps.csv", "Date,Open,High,Low,Close\n"
                                     "2024-03-05,100,100,100,100\n"
                                     "2024-03-08,101,101,101,101\n"
                                     "2024-03-14,100,100,100,100\n");
    }

    // Runs the tool's function directly with captured streams, so a test can check the exit
    // status, the output and the error text together. It reads the options at the time of the
    // call, so they can be changed between runs.
    ToolOutcome Breadth() {
        return Captured([&](std::ostream& out, std::ostream& err) {
            return table::RunBreadth(options, out, err);
        });
    }

    TempDir dir;
    table::TableOptions options;
    std::string example;
    std::string shorter;
    std::string gaps;
};

TEST_F(BreadthTest, KnownPercentOfThreeFilesInEveryFormat) {
    options.files = {example, shorter, gaps};
    // The fields are date, files, files on a buy and percent. A file counts from its first bar to
    // its last, even on days it has no bar: gaps.csv joins on the 5th, and shorter.csv is gone
    // after the 10th. On the 9th two of three files are on a buy, 66.7; on the 11th one of two,
    // 50.0. No file has a bar on the 13th, so that day has no row.
    const std::string table = "2024-03-01\t2\t0\t0.0\n"
                              "2024-03-02\t2\t0\t0.0\n"
                              "2024-03-03\t2\t0\t0.0\n"
                              "2024-03-04\t2\t0\t0.0\n"
                              "2024-03-05\t3\t0\t0.0\n"
                              "2024-03-06\t3\t0\t0.0\n"
                              "2024-03-07\t3\t0\t0.0\n"
                              "2024-03-08\t3\t0\t0.0\n"
                              "2024-03-09\t3\t2\t66.7\n"
                              "2024-03-10\t3\t2\t66.7\n"
                              "2024-03-11\t2\t1\t50.0\n"
                              "2024-03-12\t2\t0\t0.0\n"
                              "2024-03-14\t1\t0\t0.0\n";
    for (unsigned jobs : {1u, 3u}) {
        options.jobs = jobs;
        const ToolOutcome outcome = Breadth();
        EXPECT_EQ(outcome.status, table::kExitOk);
        EXPECT_EQ(outcome.out, table);
        EXPECT_EQ(outcome.err, "");
    }
    options.format = table::OutputFormat::Csv;
    const std::string csv = Breadth().out;
    // The inner find gives the end of the header and the outer one the end of the first row, so
    // the comparison covers exactly these two lines.
    EXPECT_EQ(csv.substr(0, csv.find('\n', csv.find('\n') + 1) + 1),
              "date,files,on_buy,percent\n2024-03-01,2,0,0.0\n");
    // The leading line break ties the match to the start of a row.
    EXPECT_NE(csv.find("\n2024-03-09,3,2,66.7\n"), std::string::npos);
    options.format = table::OutputFormat::Json;
    EXPECT_NE(Breadth().out.find(
                  "{\"date\": \"2024-03-11\", \"files\": 2, \"on_buy\": 1, \"percent\": 50.0}"),
              std::string::npos);
}

TEST_F(BreadthTest, TextbookMethodsReadTheDatesWhereTheLayoutHasThem) {
    // The date is field 1 but field 2 is the open, not a time.
    options.method = ColumnMethod::Textbook;
    options.box = "1";
    options.files = {dir.Write("daily.csv", "Date,Open,High,Low,Close,Volume\n"
                                            "2024-03-05,100,101,99,100,10\n"
                                            "2024-03-06,100,101,99,100,10\n")};
    const ToolOutcome outcome = Breadth();
    // Empty error text shows that the file was not left out, which reading the open as a time
    // could have caused.
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out, "2024-03-05\t1\t0\t0.0\n2024-03-06\t1\t0\t0.0\n");
}

TEST_F(BreadthTest, FilesWithoutDatesOrOutOfDateOrderAreLeftOutByName) {
    const std::string undated = dir.Write("undated.csv", "Open,High,Low,Close\n1,1,1,1\n");
    const std::string backwards = dir.Write("backwards.csv", "Date,Close\n"
                                                             "2024-03-05,100\n"
                                                             "2024-03-04,100\n");
    // The good file stands between the two bad ones, so the run has to carry on after the first
    // failure. The rows then come from gaps.csv alone, while the status still reports failure.
    options.files = {undated, gaps, backwards};
    const ToolOutcome outcome = Breadth();
    EXPECT_EQ(outcome.status, table::kExitFailed);
    EXPECT_EQ(outcome.out, "2024-03-05\t1\t0\t0.0\n2024-03-08\t1\t0\t0.0\n2024-03-14\t1\t0\t0.0\n");
    EXPECT_EQ(outcome.err, "vorlix-table: " + undated + " left out: " + undated +
                               ":2: the line has no date, which bars need to be set side by "
                               "side; --fields date=N names its column\n"
                               "vorlix-table: " +
                               backwards + " left out: " + backwards +
                               ":3: the line is dated before the line above it; bars must be in "
                               "date order to be set beside other files'\n");
}

TEST_F(BreadthTest, PictureOfThePercentWithItsZones) {
    options.files = {example, shorter, gaps};
    // This names a file that does not exist yet; the run creates it.
    options.svg = dir.Path("breadth.svg");
    const ToolOutcome outcome = Breadth();
    EXPECT_EQ(outcome.status, table::kExitOk) << outcome.err;
    const std::string svg = FileText(*options.svg);
    EXPECT_NE(svg.find("<title>bullish percent of 3 files \xE2\x80\x94 box 2, reversal 3, close "
                       "method, lines 1\xE2\x80\x93"
                       "13, 2024.03.01 \xE2\x80\x93 2024.03.14</title>"),
              std::string::npos)
        << svg;
    // Looks for a dashed stroke, four units drawn and three skipped, anywhere in the picture.
    EXPECT_NE(svg.find("stroke-dasharray=\"4 3\""), std::string::npos);
}

} // namespace
} // namespace vorlix::testing
