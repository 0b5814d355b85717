// The percentage ladder sized while the columns are built, on hand-worked bars that reach beyond
// the levels it first lists and that bring more decimals after the first lines. Levels of 10%:
// 1.1^k rounded half away from zero, at one decimal 1, 1.1, 1.2, 1.3, 1.5, 1.6, 1.8, 1.9, 2.1,
// 2.4, 2.6, 2.9 (k = 0 to 11); at two 0.10 (k = -24), 0.47 (-8), 1, 1.10, 1.21, 1.33, 1.46, 1.61,
// 1.77, 1.95, 2.14 (8), 2.36, 2.59 (10); at three 1, 1.1, 1.21, 1.331, 1.464.
#include "analysis/columns/textbook_run.h"
#include "runtime/errors.h"
#include "runtime/float_text.h"
#include "runtime/int_text.h"
#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/list_box.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vorlix::analysis {
namespace {

using ::testing::ElementsAre;

class PercentRunTest : public ::testing::Test {
protected:
    using Bars = std::vector<std::pair<const char*, const char*>>;

    // Bars as high and low, in the window's layout, built at percent:10, reversal 3.
    void Build(const Bars& bars, ColumnReport& report) {
        lines.Clear();
        for (const auto& [high, low] : bars) {
            lines.Add(std::string("2024.01.02,10:00,1,") + high + "," + low + ",1,5");
        }
        BuildPercentReport(*ReadExactPrice("10"), lines, QuoteFields{.close = 6},
                           {.method = ColumnMethod::Textbook,
                            .reversal = 3,
                            .priceDigits = 0,
                            .firstLine = 1,
                            .lastLine = lines.Count()},
                           report);
    }
    ColumnReport Build(const Bars& bars) {
        ColumnReport report;
        Build(bars, report);
        return report;
    }

    // "MARK LOW..HIGH lines FIRST-LAST boxes N" for each column.
    static std::vector<std::string> Columns(const ColumnReport& report) {
        std::vector<std::string> columns;
        for (const ReportColumn& column : report.columns) {
            std::string text(column.MarkText());
            for (const std::string& piece :
                 {std::string(" "), FloatToStr(column.low, TFormatSettings{'.'}), std::string(".."),
                  FloatToStr(column.high, TFormatSettings{'.'}), std::string(" lines "),
                  IntToStr(column.firstLine), std::string("-"), IntToStr(column.lastLine),
                  std::string(" boxes "), IntToStr(column.boxes)}) {
                text += piece;
            }
            columns.push_back(text);
        }
        return columns;
    }

    TApplication application;
    TForm owner{application, "owner"};
    TListBox lines{owner, "List1"};
};

// The first bar lists the levels from 0.47 to 2.36, and the second tops at 2.36. The high of 2.58
// lies below the next level, 2.59, and moves nothing; a ladder that went on past 2.36 with its
// last box would put that level at 2.58. The low of 0.10 lies below the levels listed again:
// from 1.61 it falls 29 levels, where the box of the lowest level listed would count 27.
TEST_F(PercentRunTest, PricesBeyondTheLevelsListedGrowTheLadder) {
    const ColumnReport report = Build(
        {{"1.01", "1.00"}, {"2.36", "1.00"}, {"2.58", "2.40"}, {"2.40", "1.50"}, {"1.60", "0.10"}});
    EXPECT_THAT(Columns(report),
                ElementsAre("x 1..2.36 lines 1-2 boxes 10", "o 0.1..2.14 lines 4-5 boxes 33"));
    EXPECT_EQ(report.grid->PriceOf(10), *ReadExactPrice("2.59"));
    EXPECT_EQ(report.settings->priceDigits, 2);
}

// At two decimals the second bar would rise to 1.33; its line is built again on the levels of
// three decimals, where 1.33 lies below 1.331.
TEST_F(PercentRunTest, APriceWithMoreDecimalsBuildsTheColumnsAgainOnItsLevels) {
    const ColumnReport report = Build({{"1.00", "1.00"}, {"1.33", "1.00"}, {"1.465", "1.2"}});
    EXPECT_THAT(Columns(report), ElementsAre("x 1..1.464 lines 1-3 boxes 5"));
    EXPECT_EQ(report.BoxLine(report.columns[0], 2), 2);
    EXPECT_EQ(report.BoxLine(report.columns[0], 3), 3);
    EXPECT_EQ(report.settings->priceDigits, 3);
}

// Whole prices from 1 to 3 put 2 on two levels; a later price of one decimal gives levels that
// stay apart, on which every bar is built: the x column to 2.9, then an o column from 2.6.
TEST_F(PercentRunTest, ALadderTooSmallForTheFirstDecimalsWaitsForMore) {
    const ColumnReport report = Build({{"1", "1"}, {"3", "1"}, {"1.5", "1.2"}});
    EXPECT_THAT(Columns(report),
                ElementsAre("x 1..2.9 lines 1-2 boxes 12", "o 1.2..2.6 lines 3-3 boxes 9"));
}

// The ladder depends on every bar of the range, so a range it cannot be sized for has no
// columns, not those of the bars before the error.
TEST_F(PercentRunTest, AnErrorLeavesNoColumns) {
    const struct {
        Bars bars;
        const char* message;
    } cases[] = {
        {{{"1", "1"}, {"3", "1"}},
         "--scale percent:10: the box is too small for the prices' 0 decimals: two levels round "
         "to 2"},
        {{{"1.00", "1.00"}, {"2.50", "1.20"}, {"2.5x", "1"}},
         "line 3: '2.5x' is not a price (digits with at most one point and 9 decimals)"},
    };
    for (const auto& c : cases) {
        ColumnReport report;
        report.dateOrder = DateOrder::DayFirst;
        try {
            Build(c.bars, report);
            ADD_FAILURE() << c.message;
        } catch (const EConvertError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        EXPECT_FALSE(report.settings);
        EXPECT_FALSE(report.grid);
        EXPECT_TRUE(report.columns.empty());
        EXPECT_TRUE(report.fills.empty());
        EXPECT_EQ(report.dateOrder, DateOrder::DayFirst);
    }
}

} // namespace
} // namespace vorlix::analysis
