// The bullish percent from the days and signal states of hand-built files, where the answer is
// counted by hand, and the point-and-figure chart of a known percent series.
#include "analysis/breadth/bullish_percent.h"
#include "analysis/breadth/percent_chart.h"
#include "analysis/quotes/day_number.h"
#include "analysis/scene/chart_svg.h"
#include "analysis/writers/breadth_writers.h"

#include <gtest/gtest.h>
#include <sstream>

namespace vorlix::testing {
namespace {

using analysis::BreadthDay;
using analysis::FileBreadth;

// Days of March 2024.
std::int32_t March(int day) {
    return analysis::DayNumber({2024, 3, day});
}

std::vector<std::int32_t> MarchDays(std::initializer_list<int> days) {
    std::vector<std::int32_t> numbers;
    for (const int day : days) {
        numbers.push_back(March(day));
    }
    return numbers;
}

struct Expected {
    int day;
    int files;
    int onBuy;
};

void ExpectSeries(const std::vector<BreadthDay>& series, const std::vector<Expected>& expected) {
    ASSERT_EQ(series.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        SCOPED_TRACE("March " + std::to_string(expected[index].day));
        EXPECT_EQ(series[index].day, March(expected[index].day));
        EXPECT_EQ(series[index].files, expected[index].files);
        EXPECT_EQ(series[index].onBuy, expected[index].onBuy);
    }
}

TEST(BullishPercent, ThreeFilesWithGapsAndSignalsOnKnownDays) {
    const std::vector<FileBreadth> files{
        // Sells on the 4th, buys on the 9th, sells again on the 12th.
        {MarchDays({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
         {{March(4), false}, {March(9), true}, {March(12), false}}},
        // Buys on the 2nd, then a sell and a buy both on the 6th: the last of the day counts.
        {MarchDays({2, 4, 6, 8}), {{March(2), true}, {March(6), true}}},
        // No signal at all, and a gap of days no file has a bar on.
        {MarchDays({11, 15}), {}},
    };
    ExpectSeries(analysis::BullishPercent(files), {{1, 1, 0},
                                                   {2, 2, 1},
                                                   {3, 2, 1},
                                                   {4, 2, 1},
                                                   {5, 2, 1},
                                                   {6, 2, 1},
                                                   {7, 2, 1},
                                                   {8, 2, 1},
                                                   {9, 1, 1},
                                                   {10, 1, 1},
                                                   {11, 2, 1},
                                                   {12, 2, 0},
                                                   {15, 1, 0}});
}

TEST(BullishPercent, ABuyEndsAtTheNextSellOrTheLastBar) {
    // A sell the day after a buy; a buy that holds to the file's last bar and no further.
    const std::vector<FileBreadth> files{
        {MarchDays({1, 2, 3}), {{March(1), true}, {March(2), false}}},
        {MarchDays({1, 3, 5}), {{March(3), true}}},
        {MarchDays({6}), {}},
    };
    ExpectSeries(analysis::BullishPercent(files),
                 {{1, 2, 1}, {2, 2, 0}, {3, 2, 1}, {5, 1, 1}, {6, 1, 0}});
}

TEST(BullishPercent, NoFilesOrNoDaysGiveNoSeries) {
    EXPECT_TRUE(analysis::BullishPercent({}).empty());
    const std::vector<FileBreadth> empty{{}, {}};
    EXPECT_TRUE(analysis::BullishPercent(empty).empty());
}

TEST(BullishPercent, PercentInTenthsRoundsHalfAwayFromZero) {
    struct Case {
        int files;
        int onBuy;
        std::string text;
    };
    for (const Case& test : std::vector<Case>{{3, 1, "33.3"},
                                              {3, 2, "66.7"},
                                              {16, 1, "6.3"},
                                              {8, 1, "12.5"},
                                              {2000, 1, "0.1"},
                                              {2001, 1, "0.0"},
                                              {7, 7, "100.0"},
                                              {5, 0, "0.0"}}) {
        std::string text;
        analysis::AppendPercentText(text, BreadthDay{0, test.files, test.onBuy}, '.');
        EXPECT_EQ(text, test.text) << test.onBuy << " of " << test.files;
    }
}

TEST(BullishPercent, DayNumbersCountCalendarDays) {
    EXPECT_EQ(analysis::DayNumber({1970, 1, 1}), 0);
    EXPECT_EQ(analysis::DayNumber({2000, 3, 1}) - analysis::DayNumber({2000, 2, 28}), 2);
    EXPECT_EQ(analysis::DayNumber({1900, 3, 1}) - analysis::DayNumber({1900, 2, 28}), 1);
    EXPECT_EQ(analysis::DayNumber({2024, 1, 1}), 19723);
    for (std::int32_t day = -800'000; day <= 800'000; day += 997) {
        const analysis::CivilDate date = analysis::DateOfDayNumber(day);
        ASSERT_EQ(analysis::DayNumber(date), day) << date.year << "-" << date.month;
    }
}

TEST(BullishPercent, TableCsvAndJson) {
    const std::vector<BreadthDay> series{{March(8), 3, 1}, {March(11), 2, 2}};
    std::ostringstream table;
    analysis::WriteBreadthTable(table, series, ',');
    EXPECT_EQ(table.str(), "2024-03-08\t3\t1\t33,3\n2024-03-11\t2\t2\t100,0\n");
    std::ostringstream csv;
    analysis::WriteBreadthCsv(csv, series);
    EXPECT_EQ(csv.str(), "date,files,on_buy,percent\n2024-03-08,3,1,33.3\n2024-03-11,2,2,100.0\n");
    std::ostringstream json;
    analysis::WriteBreadthJson(json, series);
    EXPECT_EQ(json.str(), "[\n"
                          "  {\"date\": \"2024-03-08\", \"files\": 3, \"on_buy\": 1, \"percent\": "
                          "33.3},\n"
                          "  {\"date\": \"2024-03-11\", \"files\": 2, \"on_buy\": 2, \"percent\": "
                          "100.0}\n"
                          "]\n");
    std::ostringstream none;
    analysis::WriteBreadthJson(none, {});
    EXPECT_EQ(none.str(), "[]\n");
}

TEST(PercentChart, BoxOfTwoReversalOfThreeOnThePercent) {
    // 50, 56, 60: x from 50 to 60; 54 is three boxes back: o from 58 to 54, then 48; 70 is
    // three boxes up: x from 50 to 70. 59.9 changes nothing.
    std::vector<BreadthDay> series;
    int day = 1;
    for (const int tenths : {500, 560, 600, 599, 540, 480, 700}) {
        series.push_back({March(day++), 1000, tenths});
    }
    const analysis::PercentChart chart(series);
    const analysis::ColumnReport& report = chart.Report();
    ASSERT_EQ(report.columns.size(), 3u);
    struct Column {
        char mark;
        double low;
        double high;
        int lastLine;
    };
    const std::vector<Column> expected{{'x', 50, 60, 3}, {'o', 48, 58, 6}, {'x', 50, 70, 7}};
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(report.columns[index].mark, expected[index].mark);
        EXPECT_EQ(report.columns[index].low, expected[index].low);
        EXPECT_EQ(report.columns[index].high, expected[index].high);
        EXPECT_EQ(report.columns[index].lastLine, expected[index].lastLine);
    }
    EXPECT_EQ(report.stamps.Of(7).date, "2024.03.07");
    EXPECT_EQ(report.settings->boxSize, 2);
    EXPECT_EQ(report.settings->reversal, 3);

    // The zone lines cross the grid through the middle of their box's row, where it is drawn.
    const analysis::ColumnSpan span{1, 3};
    const analysis::PictureLayout layout = analysis::LayOutPicture(report, span);
    std::ostringstream svg;
    const std::vector<double> zones{70, 30};
    analysis::WriteChartSvg(svg, report, span, "bullish percent", nullptr, zones);
    // Appended: GCC 12 at -O3 warns of an overlapping copy in "M" + std::to_string(...).
    std::string line = "M";
    line += std::to_string(layout.left);
    line += ' ';
    line += std::to_string(layout.top + layout.cell / 2);
    line += 'h';
    line += std::to_string(3 * layout.cell);
    EXPECT_NE(svg.str().find("stroke-dasharray=\"4 3\" d=\"" + line + "\"/>"), std::string::npos)
        << svg.str();
}

} // namespace
} // namespace vorlix::testing
