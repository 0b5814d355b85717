// The column report as the builder's observer fills it, checked against the column list the
// same computation wrote.
#include "analysis/columns/column_recorder.h"
#include "analysis/scene/chart_svg.h"
#include "analysis/writers/columns_writers.h"
#include "runtime/float_text.h"
#include "tests/forms/engine_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace vorlix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// One column as counted by hand. Line numbers are those of the data list, from 1, and the size of
// boxLines is also the expected box count: 1.201 to 1.207 in boxes of 0.001 needs seven entries.
// Boxes are in the order they were filled, upwards for x and downwards for o.
struct ExpectedColumn {
    char mark;
    double high;
    double low;
    int firstLine;
    int lastLine;
    std::int64_t volume;
    std::vector<int> boxLines; // first box first
};

class ColumnRecorderTest : public EngineTest {
protected:
    // The members are initialised before this body runs, so the form is handed a finished
    // recorder. Each process() in the tests then fills its report.
    ColumnRecorderTest() { form.SetColumnObserver(&recorder); }

    // The column must come from the recorder's current report, since the lines of its boxes are
    // looked up there.
    std::vector<int> BoxLines(const analysis::ReportColumn& column) const {
        std::vector<int> lines;
        for (std::int64_t box = 0; box < column.boxes; ++box) {
            lines.push_back(recorder.Report().BoxLine(column, box));
        }
        return lines;
    }

    void ExpectColumns(const std::vector<ExpectedColumn>& expected) {
        const analysis::ColumnReport& report = recorder.Report();
        // Stops before the loop can index past the shorter list. ASSERT leaves only this helper;
        // the calling test goes on.
        ASSERT_EQ(report.columns.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("column " + std::to_string(i + 1));
            const analysis::ReportColumn& column = report.columns[i];
            EXPECT_EQ(column.number, static_cast<int>(i) + 1);
            EXPECT_EQ(column.mark, expected[i].mark);
            EXPECT_DOUBLE_EQ(column.high, expected[i].high);
            EXPECT_DOUBLE_EQ(column.low, expected[i].low);
            EXPECT_EQ(column.firstLine, expected[i].firstLine);
            EXPECT_EQ(column.lastLine, expected[i].lastLine);
            EXPECT_EQ(column.volume, expected[i].volume);
            EXPECT_EQ(column.boxes, static_cast<std::int64_t>(expected[i].boxLines.size()));
            EXPECT_THAT(BoxLines(column), ElementsAreArray(expected[i].boxLines));
        }
    }

    // Every reported column is the column of the same row of the lists: its level, box count
    // and mark as the detail row has them.
    void ExpectReportMatchesDetailRows() {
        const analysis::ColumnReport& report = recorder.Report();
        ASSERT_EQ(static_cast<int>(report.columns.size()), form.list3.Count());
        for (const analysis::ReportColumn& column : report.columns) {
            // The detail row names the level the column reached last, which is the top of an x
            // column and the bottom of an o column.
            const double level = column.mark == 'x' ? column.high : column.low;
            // The last field is the volume per box in whole numbers, so the column must have a
            // box. The worked example's first column gives "1,2070|7|x|25", as 180 / 7 is cut to
            // 25.
            const std::string row = FloatToStrF(level, ffFixed, 8, report.settings->priceDigits,
                                                report.settings->format) +
                                    "|" + std::to_string(column.boxes) + "|" + column.mark + "|" +
                                    std::to_string(column.volume / column.boxes);
            EXPECT_EQ(row, form.list3.Line(column.number - 1));
        }
    }

    // Reads the bars from the form's data list. The form belongs to the base class, so it exists
    // before the recorder is made.
    analysis::ColumnRecorder recorder{form.List1};
};

TEST_F(ColumnRecorderTest, WorkedExampleColumnsAndTheBarThatFilledEachBox) {
    Load(kWorkedExampleBars);
    form.process();

    ExpectColumns({
        {'x', 1.207, 1.201, 1, 2, 180, {1, 1, 1, 1, 1, 2, 2}},
        {'o', 1.206, 1.202, 3, 4, 135, {3, 3, 3, 4, 4}},
        {'x', 1.206, 1.203, 6, 6, 80, {6, 6, 6, 6}},
    });
    ExpectReportMatchesDetailRows();
    const ColumnSettings& settings = *recorder.Report().settings;
    EXPECT_EQ(settings.cellSize, 10);
    EXPECT_DOUBLE_EQ(settings.boxSize, 0.001);
    EXPECT_EQ(settings.reversal, 3);
    EXPECT_EQ(settings.priceDigits, 4);
    EXPECT_EQ(settings.firstLine, 1);
    EXPECT_EQ(settings.lastLine, 6);
    EXPECT_EQ(settings.format.DecimalSeparator, ',');
    EXPECT_EQ(recorder.Report().stamps.Of(6).time, "15:00");
}

TEST_F(ColumnRecorderTest, AFirstColumnWithoutABoxIsNotReported) {
    // The first move is a reversal: the column list drops the empty first column, and the
    // report numbers its columns as the list does.
    Load({"2005.01.03,10:00,1.2000,1.2008,1.1998,1.2000,50",
          "2005.01.03,11:00,1.2000,1.2001,1.1965,1.1970,70"});
    form.process();

    EXPECT_THAT(Rows(form.List2), ElementsAre("3o"));
    // Only the second bar counts: the first fills no box, and its volume of 50 is not in the
    // column's 70.
    ExpectColumns({{'o', 1.199, 1.197, 2, 2, 70, {2, 2, 2}}});
    ExpectReportMatchesDetailRows();
}

TEST_F(ColumnRecorderTest, ManualDirectionContinuesFromTheLevelTheRunBefore) {
    Load(kWorkedExampleBars);
    form.process();
    // The second run takes its start from the first, so the order of the two runs matters. The
    // first ends in an x column at 1.206, and the second opens with an o column whose top box is
    // one lower, at 1.205, although the chosen start mark is x.
    form.mUp.Click();
    form.process();

    EXPECT_THAT(Rows(form.List2), ElementsAre("6o", "6x", "4o", "4x"));
    ExpectReportMatchesDetailRows();
    EXPECT_TRUE(recorder.Report().settings->manualDirection);
    EXPECT_EQ(recorder.Report().settings->startMark, 'x');
    EXPECT_EQ(recorder.Report().columns.front().firstLine, 1);
    EXPECT_DOUBLE_EQ(recorder.Report().columns.front().high, 1.205);
}

TEST_F(ColumnRecorderTest, LinesAreThoseOfTheDataListWhenTheSelectionStartsLater) {
    Load(kWorkedExampleBars, {2, 3, 4, 5});
    form.process();

    ExpectColumns({{'o', 1.205, 1.202, 3, 4, 135, {3, 3, 4, 4}},
                   {'x', 1.206, 1.203, 6, 6, 80, {6, 6, 6, 6}}});
    ExpectReportMatchesDetailRows();
    EXPECT_EQ(recorder.Report().settings->firstLine, 3);
}

TEST_F(ColumnRecorderTest, AFailureLeavesTheColumnsBuiltSoFar) {
    std::vector<std::string> lines = kWorkedExampleBars;
    lines[3] = "2005.01.03,13:00,1.2033,1.2050,1.2012,1.2020";
    Load(lines);
    Run([this] { form.process(); });

    EXPECT_THAT(messages, ElementsAre("'' is not a valid integer value"));
    EXPECT_THAT(Rows(form.List2), ElementsAre("7x", "3o"));
    ExpectColumns({{'x', 1.207, 1.201, 1, 2, 180, {1, 1, 1, 1, 1, 2, 2}},
                   {'o', 1.206, 1.204, 3, 3, 90, {3, 3, 3}}});
}

TEST_F(ColumnRecorderTest, EachRunStartsAFreshReportAndARunWithoutAMoveReportsNone) {
    Load(kWorkedExampleBars);
    form.process();
    // A single bar that moves less than a box, so the second run has nothing to report and
    // whatever is left would be from the first.
    Load({"2005.01.03,10:00,1.2000,1.2008,1.1998,1.2000,50"});
    form.process();

    EXPECT_THAT(Rows(form.List2), IsEmpty());
    EXPECT_THAT(recorder.Report().columns, IsEmpty());
    EXPECT_THAT(recorder.Report().fills, IsEmpty());
}

// The chart's title names the run's last line, whose bar here fills no box.
std::string CsvAndChart(const analysis::ColumnReport& report) {
    std::ostringstream out;
    analysis::WriteColumnsCsv(out, report);
    // Columns 1 to 3, the whole chart of the worked example. CSV and picture share one string, so
    // a single comparison covers the dates in both.
    analysis::WriteChartSvg(out, report, {1, 3}, "bars");
    return out.str();
}

TEST_F(ColumnRecorderTest, TheReportKeepsItsDatesWhenTheDataListChangesAfterwards) {
    std::vector<std::string> bars = kWorkedExampleBars;
    bars.push_back("2005.01.03,16:00,1.2060,1.2061,1.2058,1.2059,10");
    Load(bars);
    form.process();
    // Taken before the list changes, and process() is not called again, so the second rendering
    // has only what the report itself keeps.
    const analysis::ColumnReport report = recorder.Report();
    const std::string before = CsvAndChart(report);
    // A file opened after the run replaces the lines the report names.
    Load({"1999.12.31,23:00,1.0000,1.0000,1.0000,1.0000,1"});

    EXPECT_THAT(before, ::testing::HasSubstr(",2005-01-03 10:00,2005-01-03 11:00,"));
    EXPECT_THAT(before, ::testing::HasSubstr("lines 1\xE2\x80\x93"
                                             "7, 2005.01.03 10:00 \xE2\x80\x93 "
                                             "2005.01.03 16:00"));
    EXPECT_EQ(CsvAndChart(report), before);
}

} // namespace
} // namespace vorlix::testing
