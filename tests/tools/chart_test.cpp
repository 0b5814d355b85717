#include "runtime/errors.h"
#include "tests/support/worked_example.h"
#include "toolkit/application.h"
#include "toolkit/list_box.h"
#include "tools/vorlix_table/chart.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace vorlix::table {
namespace {

class ChartTest : public ::testing::Test {
protected:
    static constexpr TFormatSettings kComma{','};

    std::vector<ChartColumn> Columns(const std::vector<std::string>& rows, double box = 0.001) {
        details.Clear();
        for (const std::string& row : rows) {
            details.Add(row);
        }
        return ChartColumnsFromDetails(details, box, kComma);
    }

    static std::string Chart(const std::vector<ChartColumn>& columns, double box = 0.001,
                             int digits = 4) {
        std::ostringstream out;
        WriteChart(out, columns, FixedBoxPrices(box, digits, kComma));
        return out.str();
    }

    TApplication application;
    TForm owner{application, "owner"};
    TListBox details{owner, "list3"};
};

MATCHER_P3(Spans, mark, low, high, "") {
    return arg.mark == mark && arg.lowBox == low && arg.highBox == high;
}

TEST_F(ChartTest, XColumnsHangBelowTheirLevelAndOColumnsStandAboveIt) {
    EXPECT_THAT(Columns({"1,2070|7|x|25", "1,2020|5|o|27", "1,2060|4|x|20", "1,2060|1|o|0"}),
                ::testing::ElementsAre(Spans('x', 1201, 1207), Spans('o', 1202, 1206),
                                       Spans('x', 1203, 1206), Spans('o', 1206, 1206)));
}

TEST_F(ChartTest, LevelsRoundToTheNearestBox) {
    // Levels a hair off a whole box (float noise, or coarser printing) land on that box.
    EXPECT_THAT(Columns({"1,20699999|2|x|0", "1,2070001|2|o|0"}),
                ::testing::ElementsAre(Spans('x', 1206, 1207), Spans('o', 1207, 1208)));
    EXPECT_THAT(Columns({"1,3|3|x|0"}, 0.1), ::testing::ElementsAre(Spans('x', 11, 13)));
    // A level in exponent form reads back at its value.
    EXPECT_THAT(Columns({"1,2345679E0008|1|x|0"}, 1),
                ::testing::ElementsAre(Spans('x', 123456790, 123456790)));
}

TEST_F(ChartTest, RowsThatAreNoColumnAreRefused) {
    for (const char* row : {"1,2070|0|x|0", "1,2070|3|X|0", "1,2070|3", "abc|3|x|0", "1,2|x|3|0"}) {
        SCOPED_TRACE(row);
        EXPECT_THROW(Columns({row}), EConvertError);
    }
}

TEST_F(ChartTest, WorkedExampleGrid) {
    const auto columns = Columns({"1,2070|7|x|25", "1,2020|5|o|27", "1,2060|4|x|20"});
    EXPECT_EQ(Chart(columns), testing::kWorkedExampleChart);
}

TEST_F(ChartTest, PricesAreRightAlignedAndPrintedWithThePriceDigits) {
    const std::vector<ChartColumn> columns{{'x', 199, 201}, {'o', 200, 200}};
    EXPECT_EQ(Chart(columns, 5, 1), "1005,0 x \n"
                                    "1000,0 xo\n"
                                    " 995,0 x \n");
    EXPECT_EQ(Chart(columns, 5, 0), "1005 x \n"
                                    "1000 xo\n"
                                    " 995 x \n");
}

TEST_F(ChartTest, NoColumnsNoChart) {
    EXPECT_EQ(Chart({}), "");
    EXPECT_FALSE(ChartTooLarge({}));
}

TEST_F(ChartTest, SizesNoReaderCanUseAreRefused) {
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
