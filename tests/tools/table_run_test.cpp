/*
 * Writes quote lines to a temporary directory, runs RunTable on them in memory and checks the exit
 * status and the text on both streams. Several tests also load the same lines into the window's
 * form, run its process and require the same table, so the form serves as the reference for the
 * tool. The others compare with literal text worked out from a few bars: textbook columns, scales,
 * signals, json and error messages. The form and the options are set separately, so a test that
 * changes a setting on one side has to change its counterpart on the other. Where a run is meant
 * to stop early, the tests also fix what may be printed before the message.
 */
#include "runtime/string_segment.h"
#include "tests/forms/engine_fixture.h"
#include "tests/support/box_path.h"
#include "tests/support/file_text.h"
#include "tests/support/random_walk.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/tool_outcome.h"
#include "tools/vorlix_table/table_run.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <zlib.h>

namespace vorlix::testing {
namespace {

using table::Direction;
using table::RunTable;
using table::TableOptions;

// Gives a test both sides of the comparison: the tool through RunTool, and the form, messages,
// Load and Run that come with EngineTest. GoogleTest builds a new fixture for each test, so the
// directory and the form carry over between the loop passes of one test but not between tests.
class TableRunTest : public EngineTest {
protected:
    // Takes the options by value: the file name and separator filled in here do not reach the
    // caller's copy, which several tests change a little and pass again. Any file set by the
    // caller is replaced, so tests that need another path call RunTable themselves.
    ToolOutcome RunTool(TableOptions options, const std::vector<std::string>& lines) {
        options.file = dir.Write("quotes.csv", Joined(lines));
        // The expected texts use a decimal comma unless a test sets its own separator, so the
        // comma is fixed here and a test's own choice is left alone.
        if (!options.decimalSeparator) {
            options.decimalSeparator = ',';
        }
        return Captured(
            [&](std::ostream& out, std::ostream& err) { return RunTable(options, out, err); });
    }

    // The table the main window holds, as the tool prints it.
    std::string FormTable() const {
        // Joins the two lists row by row into the tool's layout, such as "7x", a tab,
        // "1.2070|7|x|25" and a line end. The count comes from List2 alone, so list3 must hold a
        // matching line for each of its rows.
        std::string table;
        for (int row = 0; row < form.List2.Count(); ++row) {
            table.append(form.List2.Line(row)).append("\t");
            table.append(form.list3.Line(row)).append("\n");
        }
        return table;
    }

    TempDir dir;
    // The count of 300 is part of several expectations: the line ranges ending at 299, 300 and 301
    // test the last lines of the file and the first one past it.
    const std::vector<std::string> bars = RandomWalkBars(300);
};

TEST_F(TableRunTest, EachOptionGivesWhatTheSameSettingGivesInTheWindow) {
    // Each case states one setting twice, as a tool option and as an action on the form. The two
    // must stay equivalent, because the test compares only the resulting tables.
    const struct {
        const char* name;
        std::function<void(TableOptions&)> option;
        std::function<void(TForm1&)> window;
        // These are zero-based list indices, while the tool's LineRange counts from 1 and includes
        // both ends.
        std::vector<int> selected; // empty: all lines
    } cases[] = {
        {"defaults", [](TableOptions&) {}, [](TForm1&) {}, {}},
        {"cell",
         [](TableOptions& o) { o.cell = "5"; },
         [](TForm1& f) { f.eCellSize.SetText("5"); },
         {}},
        {"cell 0 means 1",
         [](TableOptions& o) { o.cell = "0"; },
         [](TForm1& f) { f.eCellSize.SetText("0"); },
         {}},
        {"reversal",
         [](TableOptions& o) { o.reversal = "1"; },
         [](TForm1& f) { f.eRevers.SetText("1"); },
         {}},
        {"point",
         [](TableOptions& o) { o.point = "0,01"; },
         [](TForm1& f) {
             // The only case that clears CheckBox1; the loop checks it again before the next case
             // applies its own setting.
             f.ePoint.SetText("0,01");
             f.CheckBox1.SetChecked(false);
         },
         {}},
        {"up",
         [](TableOptions& o) { o.direction = Direction::Up; },
         [](TForm1& f) { f.mUpClick(f); },
         {}},
        {"down",
         [](TableOptions& o) { o.direction = Direction::Down; },
         [](TForm1& f) { f.mDownClick(f); },
         {}},
        {"volume",
         [](TableOptions& o) { o.volume = true; },
         [](TForm1& f) { f.State.ShowVolume = true; },
         {}},
        {"lines",
         [](TableOptions& o) {
             o.lines = table::LineRange{40, 220};
         },
         [](TForm1&) {},
         [] {
             std::vector<int> selected;
             for (int line = 39; line < 220; ++line) {
                 selected.push_back(line);
             }
             return selected;
         }()},
        {"one line",
         [](TableOptions& o) {
             // The last of the 300 lines, at index 299: a range whose two ends are equal still
             // selects one line.
             o.lines = table::LineRange{300, 300};
         },
         [](TForm1&) {},
         {299}},
        {"everything at once",
         [](TableOptions& o) {
             // Combines settings that the cases above try singly, to catch one overriding another.
             // The range 2 to 299 drops just the first and the last line, so the indices run from
             // 1 to 298.
             o.cell = "3";
             o.reversal = "2";
             o.direction = Direction::Down;
             o.volume = true;
             o.lines = table::LineRange{2, 299};
         },
         [](TForm1& f) {
             f.eCellSize.SetText("3");
             f.eRevers.SetText("2");
             f.mDownClick(f);
             f.State.ShowVolume = true;
         },
         [] {
             std::vector<int> selected;
             for (int line = 1; line < 299; ++line) {
                 selected.push_back(line);
             }
             return selected;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One form serves all the cases, so the fields are put back before c.window changes them.
        // The values 10, 3 and checked must match the tool's own defaults, since the first case
        // compares them with untouched options.
        form.FormCreate(form);
        form.eCellSize.SetText("10");
        form.eRevers.SetText("3");
        form.CheckBox1.SetChecked(true);
        c.window(form);
        Load(bars, c.selected);
        Run([this] { form.process(); });
        // An error shown by the window would leave a shorter table or none. This check and the
        // next one make sure that a complete, non-empty table is compared, as two empty texts
        // would also be equal.
        ASSERT_THAT(messages, ::testing::IsEmpty());
        ASSERT_GT(form.List2.Count(), 0);

        // Starts from fresh options in each pass, so that no option of an earlier case stays set.
        TableOptions options;
        c.option(options);
        const ToolOutcome outcome = RunTool(options, bars);

        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.out, FormTable());
    }
}

TEST_F(TableRunTest, DecimalSeparatorOptionFixesTheNumberText) {
    // The form and the tool are both given a point here, the form through its format settings and
    // the tool through its option.
    form.FixFormatSettings(TFormatSettings{'.'});
    Load(kWorkedExampleBars);
    form.process();

    TableOptions options;
    options.decimalSeparator = '.';
    const ToolOutcome outcome = RunTool(options, kWorkedExampleBars);

    EXPECT_EQ(outcome.out, FormTable());
    // The literal text fixes the result independently of the form, which would otherwise hide a
    // mistake made on both sides. The first row reads as a column of 7 boxes of x with its level
    // at 1.2070.
    EXPECT_EQ(outcome.out, "7x\t1.2070|7|x|25\n5o\t1.2020|5|o|27\n4x\t1.2060|4|x|20\n");
}

TEST_F(TableRunTest, AFailingLinePrintsTheColumnsBuiltBeforeItThenTheMessage) {
    std::vector<std::string> broken = bars;
    broken[150] = "2020.01.07,06:00,1.2100,1.2110,1.2090,1.2100,12x";
    Load(broken);
    Run([this] { form.process(); });
    ASSERT_THAT(messages, ::testing::ElementsAre("'12x' is not a valid integer value"));
    // With more than one column built before the bad line, the comparison below shows that the
    // tool keeps those columns and does not drop them on failure.
    ASSERT_GT(form.List2.Count(), 1);

    const ToolOutcome outcome = RunTool({}, broken);

    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, FormTable());
    // The window shows the bare message; the tool puts the file's path and the line number in
    // front of it.
    EXPECT_EQ(outcome.err, dir.Path("quotes.csv") + ":151: '12x' is not a valid integer value\n");
}

// The table is computed as the file is read, a megabyte at a time: a file of many blocks, with
// a header and a line that stops the run far into it, gives what the window shows.
TEST_F(TableRunTest, AFileOfManyBlocksGivesTheWindowsTable) {
    std::vector<std::string> lines = RandomWalkBars(60000);
    // The header takes index 0 and moves each bar down by one, so an index plus one is still the
    // line number in the file.
    lines.insert(lines.begin(), "Date,Time,Open,High,Low,Close,Volume");
    // The good pass has to come first, because the bad line is written into the shared lines and
    // stays there.
    for (const bool broken : {false, true}) {
        SCOPED_TRACE(broken ? "a bad line in the third block" : "every line good");
        if (broken) {
            // With its line end this line takes 49 bytes. At that length the 45000 lines before it
            // fill about 2.2 million bytes, more than two blocks of a megabyte, so the run stops
            // in the third.
            lines[45000] = "2020.01.07,06:00,1.2100,1.2110,1.2090,1.2100,12x";
        }
        Load(lines);
        form.SetQuoteFields({.firstDataLine = 1}); // the header holds no bar
        form.List1.SetSelected(0, false);
        form.SetShowVolume(true);
        Run([this] { form.process(); });
        ASSERT_GT(form.List2.Count(), 1000);

        TableOptions options;
        options.volume = true;
        const ToolOutcome outcome = RunTool(options, lines);

        EXPECT_EQ(outcome.out, FormTable());
        EXPECT_EQ(outcome.status, broken ? 1 : 0);
        EXPECT_EQ(outcome.err,
                  broken ? dir.Path("quotes.csv") + ":45001: '12x' is not a valid integer value\n"
                         : "");
    }
}

// A gzip file cut short cannot be read to its end. As the window then loads none of it, no
// column is printed, even where a line before the cut stopped the computation already.
TEST_F(TableRunTest, AGzipFileCutShortPrintsNoColumns) {
    std::vector<std::string> lines = RandomWalkBars(60000);
    const std::string path = dir.Path("quotes.csv.gz");
    // As above, the good pass comes first because the bad line stays in the lines.
    for (const bool broken : {false, true}) {
        SCOPED_TRACE(broken ? "a bad line before the cut" : "every line good");
        if (broken) {
            lines[100] = "2020.01.07,06:00,1.2100,1.2110,1.2090,1.2100,12x";
        }
        // Mode "wb" starts the file anew, so the second pass again writes a whole file over the
        // halved one.
        gzFile file = gzopen(path.c_str(), "wb");
        const std::string text = Joined(lines);
        // gzwrite returns the number of uncompressed bytes it took, and 0 on an error, so it is
        // compared with the length of the text and not with the size of the file.
        ASSERT_EQ(gzwrite(file, text.data(), static_cast<unsigned>(text.size())),
                  static_cast<int>(text.size()));
        // Closing writes out the remaining compressed data and the gzip trailer. It has to come
        // before the resize, or the size being halved would not be that of the finished file.
        ASSERT_EQ(gzclose(file), Z_OK);
        std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);

        TableOptions options;
        // Calls RunTable directly, since RunTool would write plain text to quotes.csv and read
        // that instead.
        options.file = path;
        options.decimalSeparator = ',';
        const ToolOutcome outcome = Captured(
            [&](std::ostream& out, std::ostream& err) { return RunTable(options, out, err); });

        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_THAT(outcome.err, ::testing::StartsWith("Cannot open file \"" + path + "\". "));
    }
}

TEST_F(TableRunTest, FailuresBeforeAnyColumnExitWithTheirMessage) {
    const auto withCell = [](const char* cell) {
        TableOptions options;
        options.cell = cell;
        return options;
    };
    const auto withLines = [](int first, int last) {
        TableOptions options;
        options.lines = table::LineRange{first, last};
        return options;
    };
    // Each case must end with status 1 and nothing on the output stream. The last one also fixes
    // an order: for an empty file with a range of 1 to 1, the message about the range is expected
    // and not the one about an empty list.
    const struct {
        const char* name;
        TableOptions options;
        std::vector<std::string> lines;
        std::string err;
    } cases[] = {
        {"empty file", {}, {}, "список пуст. загрузите файл с данными.\n"},
        {"header line",
         {},
         {"date,time,open,high,low,close,volume"},
         dir.Path("quotes.csv") + ":1: the file has a header and no quotes below it\n"},
        {"cell size", withCell("abc"), bars, "'' is not a valid floating point value\n"},
        {"lines beyond the file", withLines(5, 301), bars,
         "vorlix-table: --lines 5:301 lies outside the file, which has 300 lines\n"},
        {"lines of an empty file",
         withLines(1, 1),
         {},
         "vorlix-table: --lines 1:1 lies outside the file, which has 0 lines\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolOutcome outcome = RunTool(c.options, c.lines);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, c.err);
    }
}

TEST_F(TableRunTest, AFileThatCannotBeOpenedIsNamed) {
    // The message must be the same with and without a line range, so a missing file is reported
    // before the range is checked against its length.
    for (const bool withLines : {false, true}) {
        TableOptions options;
        if (withLines) {
            options.lines = table::LineRange{1, 2};
        }
        // No file of this name is written. RunTool cannot serve here, because it creates the file
        // it runs on.
        options.file = dir.Path("missing.csv");
        options.decimalSeparator = ',';
        std::ostringstream out;
        std::ostringstream err;

        EXPECT_EQ(RunTable(options, out, err), 1);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(),
                  "Cannot open file \"" + options.file + "\". No such file or directory\n");
    }
}

// Reads the chart back: every grid column must hold exactly its column's boxes, one run of its
// mark, with the column's level on the row of its last box.
TEST_F(TableRunTest, ChartColumnsMatchTheirDetailRows) {
    TableOptions options;
    options.chart = true;
    options.cell = "4";
    const ToolOutcome outcome = RunTool(options, bars);
    ASSERT_EQ(outcome.status, 0) << outcome.err;

    std::istringstream text(outcome.out);
    std::vector<std::string> details;
    std::vector<std::string> grid;
    for (std::string line; std::getline(text, line);) {
        // Tells the two parts of the output apart: a table row has a tab after its first field,
        // and a chart row has none.
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) {
            ASSERT_THAT(grid, ::testing::IsEmpty()) << "table rows after the chart";
            // Keeps the part after the tab, such as "12,0|3|x|6", from which the level, the number
            // of boxes and the mark are read below.
            details.push_back(line.substr(tab + 1));
        } else {
            grid.push_back(line);
        }
    }
    ASSERT_GT(details.size(), 5u);
    ASSERT_FALSE(grid.empty());
    // A chart row is a price label, one blank and one character per column. The row "14,0  x " has
    // 8 characters for 3 columns, so the grid starts at 5, after a label of 4 and its blank.
    const std::size_t gridStart = grid.front().size() - details.size();
    for (std::size_t c = 0; c < details.size(); ++c) {
        SCOPED_TRACE(details[c]);
        // Segments are counted from 1: the level, the number of boxes, then the mark.
        const std::string_view level = StringSegment(details[c], '|', 1);
        const int boxes = std::stoi(std::string(StringSegment(details[c], '|', 2)));
        const char mark = StringSegment(details[c], '|', 3).front();
        std::vector<std::size_t> rows;
        for (std::size_t r = 0; r < grid.size(); ++r) {
            // Each row must keep its trailing blanks up to the last column. Equal widths also keep
            // the index used below inside the row.
            ASSERT_EQ(grid[r].size(), gridStart + details.size());
            if (grid[r][gridStart + c] != ' ') {
                EXPECT_EQ(grid[r][gridStart + c], mark);
                rows.push_back(r);
            }
        }
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(boxes));
        // The distance between the first and last row equals the count only when no row is
        // skipped: rows 3, 4 and 5 give 5 - 3 + 1 = 3.
        EXPECT_EQ(rows.back() - rows.front() + 1, rows.size());
        // Rows run from the highest price down. A column of x ends at its top, the first row
        // found, and a column of o ends at its bottom, the last one.
        const std::string& levelRow = grid[mark == 'x' ? rows.front() : rows.back()];
        const std::string price = levelRow.substr(0, gridStart - 1);
        // Labels are padded on the left to a common width, so the blanks are removed before the
        // comparison with the level.
        EXPECT_EQ(price.substr(price.find_first_not_of(' ')), level);
    }
}

TEST_F(TableRunTest, AnOversizedChartIsSkippedWithANote) {
    TableOptions options;
    options.chart = true;
    // Written with a comma to match the separator RunTool sets. The tiny cell makes the boxes so
    // small that the price range needs more rows than the chart allows.
    options.cell = "0,01";
    const ToolOutcome outcome = RunTool(options, bars);

    EXPECT_EQ(outcome.status, 0);
    EXPECT_THAT(outcome.err, ::testing::MatchesRegex("vorlix-table: the chart would have [0-9]+ "
                                                     "rows, more than 10000; it is not printed\n"));
    EXPECT_NE(outcome.out.find('\t'), std::string::npos);
    // A table row adds one tab and one line end, while a chart row would add a line end alone.
    // Equal counts therefore show that no part of the chart was printed.
    EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'),
              std::count(outcome.out.begin(), outcome.out.end(), '\t'));
}

// The one-step-back chart of the textbook tests: the table and the chart show the column that
// holds both marks, each box in its own.
TEST_F(TableRunTest, TextbookMethodTableAndChart) {
    TableOptions options;
    options.method = ColumnMethod::Textbook;
    options.box = "1";
    options.reversal = "1";
    options.chart = true;
    // The highs reach 12, so x fills 10 to 12. The low of 11.0 puts an o at 11 in the second
    // column, and the high of 12.4 sets an x at 12 above it in that same column. The high of 14.2
    // adds 13 and 14, making 4 boxes marked "ox". The low of 13.0 then opens the third column with
    // one o.
    const std::vector<std::string> lines{
        "2024.03.01,10:00,10.0,10.5,9.5,10.0,10",  "2024.03.01,11:00,10.0,12.3,10.1,12.0,20",
        "2024.03.01,12:00,12.0,11.8,11.0,11.2,30", "2024.03.01,13:00,11.2,12.4,11.5,12.0,40",
        "2024.03.01,14:00,12.0,14.2,11.9,14.0,50", "2024.03.01,15:00,14.0,13.5,13.0,13.1,60",
    };
    const ToolOutcome outcome = RunTool(options, lines);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out, "3x\t12,0|3|x|6\n"
                           "4ox\t14,0|4|ox|30\n"
                           "1o\t13,0|1|o|60\n"
                           "14,0  x \n"
                           "13,0  xo\n"
                           "12,0 xx \n"
                           "11,0 xo \n"
                           "10,0 x  \n");

    std::vector<std::string> badLine = lines;
    // The seventh line, with a high that is not a number. The three columns built before it must
    // still be printed, and the message names the line without the file's path.
    badLine.push_back("2024.03.01,16:00,13.1,13.x,13.0,13.1,70");
    options.chart = false;
    const ToolOutcome failed = RunTool(options, badLine);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "3x\t12,0|3|x|6\n4ox\t14,0|4|ox|30\n1o\t13,0|1|o|60\n");
    EXPECT_EQ(failed.err,
              "line 7: '13.x' is not a price (digits with at most one point and 9 decimals)\n");
}

// Boxes of the traditional table across the bound at 20 (0.5 below, 1 above): the chart's rows
// are the ladder's levels, the reversal of 3 counts its steps, and the buy's vertical count of
// 4 boxes x 3 climbs twelve steps from 20 to 32.
TEST_F(TableRunTest, TraditionalScaleInTheTableChartSignalsAndJson) {
    TableOptions options;
    options.method = ColumnMethod::Textbook;
    options.scale = *analysis::ParseBoxScale("traditional");
    options.box = "0.001"; // as the options resolve it from the default cell, and unused
    options.chart = true;
    // The second bar fills 19.5, 20, 21 and 22 with x. The low of 19.50 reverses by 21, 20 and
    // 19.5, exactly three levels although the last step is only half a point. The fourth bar then
    // climbs from 20 to 23, one level above the earlier top at 22, which gives the double-top-buy.
    const std::vector<std::string> lines{
        "2024.03.01,10:00,19.50,19.60,19.40,19.50,10",
        "2024.03.01,11:00,19.50,22.30,19.60,22.00,20",
        "2024.03.01,12:00,22.00,21.00,19.50,19.50,30",
        "2024.03.01,13:00,19.50,23.20,20.00,23.00,40",
    };
    const ToolOutcome outcome = RunTool(options, lines);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out, "4x\t22,00|4|x|5\n"
                           "3o\t19,50|3|o|10\n"
                           "4x\t23,00|4|x|10\n"
                           "23,00   x\n"
                           "22,00 x x\n"
                           "21,00 xox\n"
                           "20,00 xox\n"
                           "19,50 xo \n");

    // The same options serve all three runs, so each output is switched off before the next one is
    // asked for.
    options.chart = false;
    options.signals = true;
    const ToolOutcome signals = RunTool(options, lines);
    EXPECT_EQ(signals.err, "");
    EXPECT_EQ(signals.out, "3\t4\t2024.03.01\t13:00\tdouble-top-buy\t23,00\t32,00\t-\n");

    options.signals = false;
    options.format = table::OutputFormat::Json;
    const ToolOutcome json = RunTool(options, lines);
    // The cell and the box size are null because the scale sets the boxes; the box of 0.001 given
    // above must not appear. The reversal of 3 is the default, as no option sets it.
    EXPECT_THAT(json.out,
                ::testing::HasSubstr("\"cell\": null, \"reversal\": 3, \"box_size\": null, "
                                     "\"scale\": \"traditional\", \"price_decimals\": 2"));
}

// The ATR box of the hand-worked average (2.12 at the two decimals of the close 9.25) is the json
// settings' box; more bars than the range has, or percentage boxes too small for the decimals of
// its highs and lows, stop the file.
TEST_F(TableRunTest, AtrAndPercentScalesSizeTheirBoxesFromTheRange) {
    TableOptions options;
    options.method = ColumnMethod::Textbook;
    options.scale = *analysis::ParseBoxScale("atr:3");
    options.box = "0.001";
    options.format = table::OutputFormat::Json;
    // The true ranges are 2, 2, 1, 2 and 2.8; the last runs from the previous close of 11.80 down
    // to 9.00. The first three average 1.667. Each later one is then smoothed in with a weight of
    // one third, giving 1.778 and then 2.119, which is 2.12 at two decimals.
    const std::vector<std::string> lines{
        "2024.03.01,10:00,9.00,10.00,8.00,9.00,10",   "2024.03.01,11:00,9.00,11.00,9.00,10.50,20",
        "2024.03.01,12:00,10.50,10.50,9.50,10.00,30", "2024.03.01,13:00,10.00,12.00,10.20,11.80,40",
        "2024.03.01,14:00,11.80,11.00,9.00,9.25,50",
    };
    const ToolOutcome atr = RunTool(options, lines);
    EXPECT_EQ(atr.status, 0);
    EXPECT_EQ(atr.err, "");
    EXPECT_THAT(atr.out, ::testing::HasSubstr("\"box_size\": 2.12, \"scale\": \"atr:3\""));

    // One more than the five bars, the smallest count that the range cannot supply.
    options.scale = *analysis::ParseBoxScale("atr:6");
    const ToolOutcome tooFew = RunTool(options, lines);
    EXPECT_EQ(tooFew.status, 1);
    EXPECT_EQ(tooFew.err, "--scale atr:6 averages 6 bars; the range has 5\n");

    // At a price near 8, a step of 0.01 percent is about 0.0008, so neighbouring levels become the
    // same number at one decimal.
    options.scale = *analysis::ParseBoxScale("percent:0.01");
    const ToolOutcome tooSmall = RunTool(options, lines);
    EXPECT_EQ(tooSmall.status, 1);
    EXPECT_EQ(tooSmall.err, "--scale percent:0.01: the box is too small for the prices' 1 "
                            "decimal: two levels round to 8.1\n");
}

// --signals on charts with a box of 1, from bars written with a point, run with a comma.
class SignalsRunTest : public TableRunTest {
protected:
    // A cell of 10000 gives the box of 1 at a point of 0.0001. The separator is left unset, so
    // RunTool fills in the comma and prices read from 113.00 are printed as 113,00.
    ToolOutcome RunSignals(const std::vector<std::string>& lines) {
        TableOptions options;
        options.cell = "10000";
        options.signals = true;
        return RunTool(options, lines);
    }
};

TEST_F(SignalsRunTest, WorkedExampleWithTheTableSeparator) {
    const ToolOutcome outcome = RunSignals(SignalsExampleBars());
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    // A dash stands where a signal has no value for a field. Column 12 gives two rows for the same
    // bar, the broken support before the sell, so the order within one bar is fixed as well.
    EXPECT_EQ(outcome.out,
              "4\t4\t2024.03.04\t10:00\tdouble-bottom-sell\t113,00\t99,00\t110,00\n"
              "6\t6\t2024.03.06\t10:00\tdouble-bottom-sell\t111,00\t97,00\t-\n"
              "7\t7\t2024.03.07\t10:00\tresistance-broken\t115,00\t-\t-\n"
              "9\t9\t2024.03.09\t10:00\ttriple-top-buy\t117,00\t131,00\t125,00\n"
              "11\t11\t2024.03.11\t10:00\tbullish-catapult\t119,00\t133,00\t137,00\n"
              "12\t12\t2024.03.12\t10:00\tsupport-broken\t115,00\t-\t-\n"
              "12\t12\t2024.03.12\t10:00\tdouble-bottom-sell\t113,00\t98,00\t111,00\n");
}

TEST_F(SignalsRunTest, SignalsBuiltBeforeAFailureComeBeforeItsMessage) {
    std::vector<std::string> lines = Bars(Rising(110, 120, {114, 118, 112}));
    // Only the last field is bad. The signal from the bars before this line must still be printed,
    // and it equals the first row of the worked example.
    lines.push_back("2024.03.05,10:00,116.00,116.00,116.00,116.00,many");
    const ToolOutcome outcome = RunSignals(lines);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "4\t4\t2024.03.04\t10:00\tdouble-bottom-sell\t113,00\t99,00\t110,00\n");
    // The bad line is the last one, so the number of lines is also its line number, counted from
    // 1.
    EXPECT_EQ(outcome.err, dir.Path("quotes.csv") + ":" + std::to_string(lines.size()) +
                               ": 'many' is not a valid integer value\n");
}

} // namespace
} // namespace vorlix::testing
