// vorlix-table reads quote files of other layouts than the window's: the same bars in any of
// them give the same columns, and what cannot be read is said with the file and the line.
#include "tests/support/file_text.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/tool_outcome.h"
#include "tools/vorlix_table/table_run.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace vorlix::testing {
namespace {

using table::OutputFormat;
using table::RunTable;
using table::TableOptions;

// Adjacent string literals are joined with nothing between them, so whatever separator is needed
// before "layouts/" has to come from the macro.
const std::string kLayouts = VORLIX_TEST_DATA "layouts/";

// Takes the options by value, so the file and separator set here do not reach the caller's copy,
// which the tests go on to reuse for other files. The decimal separator is fixed to a point,
// whatever the caller set, so that outputs can be compared as plain text.
ToolOutcome RunOn(TableOptions options, const std::string& file) {
    options.file = file;
    options.decimalSeparator = '.';
    return Captured(
        [&](std::ostream& out, std::ostream& err) { return RunTable(options, out, err); });
}

// The table without the volume: the column rows' marks and counts, the detail rows' level,
// count and mark.
std::string WithoutVolume(const std::string& table) {
    // Cuts each row at its last '|', so "7x\t1.2070|7|x|25" becomes "7x\t1.2070|7|x". A row
    // without a '|' is kept whole, because substr with npos takes everything.
    std::istringstream rows(table);
    std::string kept;
    for (std::string row; std::getline(rows, row);) {
        kept += row.substr(0, row.rfind('|')) + "\n";
    }
    // Each kept row ends in a line break, even if the last row of the input had none, so two
    // tables can be compared whatever their endings.
    return kept;
}

// Takes window.csv as the reference for each column method and holds the other layouts to its
// exact text, volume included. The empty error stream matters too: a layout read with a warning
// would fail here even if its columns were right.
TEST(QuoteLayoutsTest, EveryLayoutGivesTheColumnsOfTheWindowsLayout) {
    for (const ColumnMethod method :
         {ColumnMethod::Vorlix, ColumnMethod::Textbook, ColumnMethod::Close}) {
        SCOPED_TRACE(static_cast<int>(method));
        TableOptions options;
        options.method = method;
        options.cell = "1";
        options.box = "0.0001";
        options.volume = true;
        const ToolOutcome window = RunOn(options, kLayouts + "window.csv");
        ASSERT_EQ(window.status, 0) << window.err;
        // More than ten rows are required so that the comparisons below cannot pass on a nearly
        // empty table.
        ASSERT_GT(std::count(window.out.begin(), window.out.end(), '\n'), 10);
        for (const char* layout : {"header.csv", "yahoo.csv", "semicolons.csv", "metatrader.csv",
                                   "iso.csv", "metastock.csv", "datetime.csv", "gzip.csv.gz"}) {
            SCOPED_TRACE(layout);
            const ToolOutcome other = RunOn(options, kLayouts + layout);
            EXPECT_EQ(other.status, 0);
            EXPECT_EQ(other.err, "");
            EXPECT_EQ(other.out, window.out);
        }
        // The options are shared by both runs below. The window result above was made with volume
        // on, so window.csv has to be run again with it off instead of reusing that text.
        options.volume = false;
        const ToolOutcome noVolume = RunOn(options, kLayouts + "no-volume.csv");
        EXPECT_EQ(noVolume.status, 0);
        EXPECT_EQ(noVolume.err, "");
        EXPECT_EQ(WithoutVolume(noVolume.out),
                  WithoutVolume(RunOn(options, kLayouts + "window.csv").out));
        // A file without volumes must still fill the last field, with 0 in at least one row.
        EXPECT_NE(noVolume.out.find("|0\n"), std::string::npos);
    }
}

// A close-only series is a window file whose open, high and low are all its close.
TEST(QuoteLayoutsTest, ACloseOnlySeriesTakesTheCloseForEveryPrice) {
    std::ifstream source(kLayouts + "window.csv");
    std::string flat;
    for (std::string line; std::getline(source, line);) {
        std::vector<std::string> fields;
        std::istringstream cut(line);
        for (std::string field; std::getline(cut, field, ',');) {
            fields.push_back(field);
        }
        // Field 5, counted from zero, is the close: in
        // "2019.02.15,14:00,1.12525,1.12851,1.12514,1.12686,9915" it is 1.12686, which then stands
        // in all four price fields, with a volume of 0. A source line needs at least six fields
        // for this index to be valid.
        const std::string& close = fields[5];
        flat += fields[0] + "," + fields[1] + "," + close + "," + close + "," + close + "," +
                close + ",0\n";
    }
    TempDir dir;
    TableOptions options;
    options.cell = "1";
    const ToolOutcome window = RunOn(options, dir.Write("flat.csv", flat));
    const ToolOutcome closeOnly = RunOn(options, kLayouts + "close-only.csv");
    EXPECT_EQ(closeOnly.status, 0) << closeOnly.err;
    EXPECT_EQ(closeOnly.out, window.out);
}

// Checks the dates of the csv output by searching its text: the ISO form must appear, and in the
// loop the dotted form must be gone.
TEST(QuoteLayoutsTest, CsvDatesAreIsoInEveryLayout) {
    TableOptions options;
    options.format = OutputFormat::Csv;
    options.cell = "1";
    const std::string header = RunOn(options, kLayouts + "header.csv").out;
    EXPECT_NE(header.find(",2022-08-15 10:10,"), std::string::npos) << header;
    for (const char* layout : {"yahoo.csv", "metastock.csv", "datetime.csv", "semicolons.csv"}) {
        SCOPED_TRACE(layout);
        const std::string csv = RunOn(options, kLayouts + layout).out;
        EXPECT_EQ(csv.find("2022.08"), std::string::npos);
        // The search text stops after the day because what follows differs between layouts;
        // metastock.csv, for one, goes on with a time that has seconds.
        EXPECT_NE(csv.find(",2022-08-15"), std::string::npos);
    }
    // A seconds field keeps its seconds.
    EXPECT_NE(RunOn(options, kLayouts + "metastock.csv").out.find(",2022-08-15 10:10:00,"),
              std::string::npos);
}

// One run on a small file: its text, the change made to default options, and the exact status and
// error text expected.
struct MessageCase {
    const char* name;
    std::string text;
    std::function<void(TableOptions&)> option;
    int status;
    std::string err; // with FILE standing for the file's path
};

// Compares the whole error stream, so an extra message fails a case as surely as a wrong one.
TEST(QuoteLayoutsTest, MessagesNameTheFileAndTheLine) {
    const std::string bar = "2019.02.15,14:00,1.12525,1.12851,1.12514,1.12686,9915\n";
    // The day is 15, which cannot be a month, yet the cases below expect the date to be refused
    // until --date-order is given: the order is not inferred from the values.
    const std::string slashBar = "15/02/2019,14:00,1.12525,1.12851,1.12514,1.12686,9915\n";
    const auto none = [](TableOptions&) {};
    const MessageCase cases[] = {
        {"bad high", bar + bar + "2019.02.15,16:00,1.1,abc,1.0,1.1,5\n", none, 1,
         "FILE:3: '' is not a valid floating point value\n"},
        {"bad volume below a header",
         "Date,Time,Open,High,Low,Close,Volume\n" + bar + "2019.02.15,16:00,1.1,1.2,1.0,1.1,5x\n",
         none, 1, "FILE:3: '5x' is not a valid integer value\n"},
        {"header only", "Date,Time,Open,High,Low,Close,Volume\n", none, 1,
         "FILE:1: the file has a header and no quotes below it\n"},
        {"header named twice", "Date,Close,Close\n" + bar, none, 1,
         "FILE:1: the header names 'Close' twice, in fields 2 and 3\n"},
        {"suspicious first line", "2024-01-02,187.15,188.44,183.89,185.64,185.40,82488700\n", none,
         0,
         "FILE:1: warning: field 2 is '187.15' where a time (HH:MM, HH:MM:SS or HHMMSS) was "
         "expected; the fields read are date=1,time=2,open=3,high=4,low=5,close=6,volume=7, and "
         "--fields maps others\n"},
        {"slash date for csv", slashBar, [](TableOptions& o) { o.format = OutputFormat::Csv; }, 1,
         "FILE:1: '15/02/2019' may have the day or the month first; --date-order dmy or mdy says "
         "which\n"},
        {"slash date for --from", slashBar,
         [](TableOptions& o) { o.from = analysis::ParseTimeLimit("2019-02-15"); }, 1,
         "FILE:1: '15/02/2019' may have the day or the month first; --date-order dmy or mdy says "
         "which\n"},
        {"nothing between the limits", bar,
         [](TableOptions& o) { o.from = analysis::ParseTimeLimit("2019-02-16"); }, 1,
         "FILE: no line lies between --from and --to\n"},
        {"lines of the header alone", "Date,Time,Open,High,Low,Close,Volume\n" + bar,
         [](TableOptions& o) {
             o.lines = table::LineRange{1, 1};
         },
         1, "vorlix-table: --lines 1:1 holds only the header\n"},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string file = dir.Write("quotes.csv", c.text);
        TableOptions options;
        c.option(options);
        const ToolOutcome outcome = RunOn(options, file);
        EXPECT_EQ(outcome.status, c.status);
        std::string err = c.err;
        // Only a leading FILE is replaced by the path, which is known once the file is written;
        // the message that starts with "vorlix-table:" is compared as it stands.
        if (err.starts_with("FILE")) {
            err.replace(0, 4, file);
        }
        EXPECT_EQ(outcome.err, err);
    }
}

// --from and --to choose a run of lines, like --lines: from the first dated on or after FROM to
// the last dated on or before TO, a repeated hour staying repeated.
TEST(QuoteLayoutsTest, DateLimitsChooseTheLinesLikeLineNumbers) {
    std::string text = "Date;Time;Open;High;Low;Close;Volume\n";
    const char* const times[] = {"2019.02.14;23:00", "2019.02.15;00:00", "2019.02.15;01:00",
                                 "2019.02.15;01:00", "2019.02.15;02:00", "2019.02.16;00:00"};
    const char* const prices[] = {"1,10;1,20;1,00;1,10", "1,10;1,30;1,05;1,25",
                                  "1,25;1,26;0,90;0,95", "0,95;1,40;0,94;1,35",
                                  "1,35;1,36;0,80;0,85", "0,85;1,50;0,84;1,45"};
    for (int i = 0; i < 6; ++i) {
        text += std::string(times[i]) + ";" + prices[i] + ";" + std::to_string(10 + i) + "\n";
    }
    TempDir dir;
    const std::string file = dir.Write("quotes.csv", text);
    const struct {
        const char* from;
        const char* to;
        table::LineRange lines; // the same lines, as --lines counts them
    } cases[] = {
        {"2019-02-15", "2019-02-15", {3, 6}},
        {"2019-02-15 01:00", "2019-02-15 01:00", {4, 5}},
        {"2019-02-14", nullptr, {2, 7}},
        {nullptr, "2019-02-15 00:30", {2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from ? c.from : "-") + " " + (c.to ? c.to : "-"));
        TableOptions byDate;
        byDate.cell = "500";
        byDate.reversal = "1";
        if (c.from) {
            byDate.from = analysis::ParseTimeLimit(c.from);
        }
        if (c.to) {
            byDate.to = analysis::ParseTimeLimit(c.to);
        }
        // Copying first keeps cell and reversal equal in both runs; the date limits are then
        // cleared so that the line range alone chooses the quotes.
        TableOptions byLine = byDate;
        byLine.from.reset();
        byLine.to.reset();
        byLine.lines = c.lines;
        const ToolOutcome dated = RunOn(byDate, file);
        // The status is checked as well because two failed runs could also print equal outputs.
        EXPECT_EQ(dated.status, 0) << dated.err;
        EXPECT_EQ(dated.out, RunOn(byLine, file).out);
    }
}

} // namespace
} // namespace vorlix::testing
