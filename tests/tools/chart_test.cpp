#include "forms/detail_row.h"
#include "runtime/errors.h"
#include "tests/analysis/worked_example_report.h"
#include "tools/vorlix_table/chart.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace vorlix::table {
namespace {

// The chart as the table prints it: each level's price as the report stores it.
std::string Chart(const analysis::ColumnReport& report) {
    std::ostringstream out;
    WriteChart(out, ChartColumnsFromReport(report), [&](std::int64_t level) {
        return PriceText(report.LevelPrice(level), report.settings->priceDigits,
                         report.settings->format);
    });
    return out.str();
}

// A report of the window's method whose columns reach the given levels, in boxes of 0.001.
analysis::ColumnReport ReportOfLevels(const std::vector<std::pair<double, double>>& highLows) {
    analysis::ColumnReport report = testing::WorkedExampleReport();
    report.columns.clear();
    for (const auto& [high, low] : highLows) {
        analysis::ReportColumn column;
        column.high = high;
        column.low = low;
        report.columns.push_back(column);
    }
    return report;
}

std::string Written(const std::vector<ChartColumn>& columns, int digits) {
    std::ostringstream out;
    WriteChart(out, columns, [digits](std::int64_t box) {
        return PriceText(static_cast<double>(box) * 5, digits, TFormatSettings{','});
    });
    return out.str();
}

MATCHER_P3(Spans, mark, low, high, "") {
    return arg.mark == mark && arg.lowBox == low && arg.highBox == high;
}

TEST(ChartTest, TheWorkedExampleReportDrawsItsGrid) {
    const analysis::ColumnReport report = testing::WorkedExampleReport();
    EXPECT_THAT(ChartColumnsFromReport(report),
                ::testing::ElementsAre(Spans('x', 1201, 1207), Spans('o', 1202, 1206),
                                       Spans('x', 1203, 1206)));
    EXPECT_EQ(Chart(report), testing::kWorkedExampleChart);
}

TEST(ChartTest, LevelsOfTheWindowsMethodRoundToTheNearestBox) {
    // Levels a hair off a whole box (float noise in the builder's sums) land on that box.
    EXPECT_THAT(ChartColumnsFromReport(ReportOfLevels({{1.20699999, 1.2060001}})),
                ::testing::ElementsAre(Spans('x', 1206, 1207)));
    // A box finer than the prices' printed decimals keeps each column in its own rows: the
    // stored level counts, not its text.
    analysis::ColumnReport fine = ReportOfLevels({{1.2074, 1.2071}});
    fine.settings->boxSize = 0.0001;
    fine.settings->priceDigits = 2;
    EXPECT_THAT(ChartColumnsFromReport(fine), ::testing::ElementsAre(Spans('x', 12071, 12074)));
    // A level no double can count in boxes stops the chart with a message, not a wrong row.
    EXPECT_THROW(ChartColumnsFromReport(ReportOfLevels({{1e300, 1.0}})), EConvertError);
}

TEST(ChartTest, AColumnThatSteppedBackHoldsTheOtherMarkInItsFirstBox) {
    analysis::ColumnReport report = testing::WorkedExampleReport();
    report.grid = analysis::BoxGrid(analysis::ExactPrice{1'000'000});
    report.columns = {{.number = 1, .mark = 'x', .boxes = 2},
                      {.number = 2, .mark = 'o', .stepsBack = true, .boxes = 2}};
    report.levels = {{1207, 1206}, {1207, 1206}};
    EXPECT_EQ(Chart(report), "1,2070 xx\n"
                             "1,2060 xo\n");
}

TEST(ChartTest, PricesAreRightAlignedAndPrintedWithThePriceDigits) {
    const std::vector<ChartColumn> columns{{'x', 199, 201}, {'o', 200, 200}};
    EXPECT_EQ(Written(columns, 1), "1005,0 x \n"
                                   "1000,0 xo\n"
                                   " 995,0 x \n");
    EXPECT_EQ(Written(columns, 0), "1005 x \n"
                                   "1000 xo\n"
                                   " 995 x \n");
}

TEST(ChartTest, NoColumnsNoChart) {
    EXPECT_EQ(Written({}, 0), "");
    EXPECT_FALSE(ChartTooLarge({}));
}

TEST(ChartTest, SizesNoReaderCanUseAreRefused) {
    const ChartLimits limits{10, 40};
    EXPECT_FALSE(ChartTooLarge({{'x', 1, 10}, {'o', 5, 5}}, limits));
    EXPECT_EQ(ChartTooLarge({{'x', 1, 10}, {'o', 0, 5}}, limits),
              "the chart would have 11 rows, more than 10; it is not printed");
    EXPECT_FALSE(ChartTooLarge({4, ChartColumn{'x', 1, 10}}, limits));
    EXPECT_EQ(ChartTooLarge({5, ChartColumn{'x', 1, 10}}, limits),
              "the chart would have 10 rows of 5 columns, more than 40 cells; it is not printed");
    // The default limit stops a span of prices no terminal can show before anything is written.
    EXPECT_TRUE(ChartTooLarge({{'x', 0, 0}, {'o', 1'000'000'000'000, 1'000'000'000'000}}));
}

} // namespace
} // namespace vorlix::table
