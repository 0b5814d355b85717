// The percentage ladder and the average true range, against values worked by hand, and the
// scales as --scale names them.
#include "analysis/columns/average_true_range.h"
#include "analysis/columns/box_scale.h"
#include "analysis/columns/percent_ladder.h"
#include "runtime/errors.h"

#include <gtest/gtest.h>

namespace vorlix::analysis {
namespace {

// value() throws when the text is not a price, so a mistyped literal fails its test.
ExactPrice Exact(const char* text) {
    return ReadExactPrice(text).value();
}

// 1.1^k at two decimals, half away from zero: 0.7513 0.8264 0.9091 1 1.1 1.21 1.331 1.4641 1.61051.
TEST(PercentGridTest, LevelsAreThePowersRoundedToThePricesDecimals) {
    // Level 0 is the price 1, and the levels run both ways from it. The range 0.8 to 1.5 does not
    // bound the lookups: the loop goes on to levels -3 and 5, just outside it, and expects their
    // neighbours -4 and 6 to be found as well.
    const BoxGrid grid = PercentGrid(Exact("10"), 2, Exact("0.8"), Exact("1.5"), 0);
    const char* const levels[] = {"0.75", "0.83", "0.91", "1",   "1.1",
                                  "1.21", "1.33", "1.46", "1.61"};
    for (std::int64_t level = -3; level <= 5; ++level) {
        SCOPED_TRACE(level);
        const ExactPrice price = Exact(levels[level + 3]);
        EXPECT_EQ(grid.PriceOf(level), price);
        EXPECT_EQ(grid.LevelAtOrBelow(price), level);
        EXPECT_EQ(grid.LevelAtOrAbove(price), level);
        // A billionth either side lies between two levels.
        EXPECT_EQ(grid.LevelAtOrBelow(ExactPrice{price.units - 1}), level - 1);
        EXPECT_EQ(grid.LevelAtOrAbove(ExactPrice{price.units + 1}), level + 1);
    }
    // The boxes differ in height, from 0.08 between the lowest two levels here to 0.15 between the
    // highest two, so there is no single box size and 0 stands for that.
    EXPECT_EQ(grid.FixedBox().units, 0);
    EXPECT_EQ(grid.DecimalsFrom(-3), 2);
}

TEST(PercentGridTest, AnExactHalfRoundsAwayFromZero) {
    // 1.025 and 1.050625 at two decimals.
    const BoxGrid grid = PercentGrid(Exact("2.5"), 2, Exact("1"), Exact("1.05"), 0);
    EXPECT_EQ(grid.PriceOf(1), Exact("1.03"));
    // Rounded from the exact power: going on from the rounded 1.03 would give 1.05575, and so
    // 1.06.
    EXPECT_EQ(grid.PriceOf(2), Exact("1.05"));
}

TEST(PercentGridTest, ABoxTooSmallForTheDecimalsNamesThePrice) {
    // 1.004 and 1.005 round to 1 and 1.01, 1.006 to 1.01 again; far above, the box is wide
    // enough.
    try {
        PercentGrid(Exact("0.1"), 2, Exact("1"), Exact("2"), 0);
        ADD_FAILURE();
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "--scale percent:0.1: the box is too small for the prices' 2 "
                                   "decimals: two levels round to 1.01");
    }
    // The levels around 100 are about 99.953 and 100.053; they round to 99.95 and 100.05, still
    // one box of 0.1 apart.
    const BoxGrid wide = PercentGrid(Exact("0.1"), 2, Exact("100"), Exact("101"), 0);
    EXPECT_EQ(wide.PriceOf(wide.LevelAtOrBelow(Exact("100")) + 1).units -
                  wide.PriceOf(wide.LevelAtOrBelow(Exact("100"))).units,
              Exact("0.1").units);
}

// N = 3 on five bars (high, low, close): true ranges 2, 2, 1, 2 and 2.8 (a gap below the close
// of 11.8); the first average 5/3, then (5/3 * 2 + 2) / 3 = 16/9, then (16/9 * 2 + 2.8) / 3 =
// 2.11851...
TEST(AverageTrueRangeTest, WildersSmoothingWorkedByHand) {
    AverageTrueRange average(3);
    // The fourth bar spans only 1.8 by itself; its true range of 2 runs from the close before it,
    // 10, up to 12.
    const char* const bars[][3] = {{"10", "8", "9"},
                                   {"11", "9", "10.5"},
                                   {"10.5", "9.5", "10"},
                                   {"12", "10.2", "11.8"},
                                   {"11", "9", "9.2"}};
    for (const auto& bar : bars) {
        average.Add(Exact(bar[0]), Exact(bar[1]), Exact(bar[2]));
    }
    EXPECT_EQ(average.BarsSeen(), 5);
    // Asking does not change the average: the same 2.11851... is rounded afresh for each number of
    // decimals.
    EXPECT_EQ(average.Rounded(0), Exact("2"));
    EXPECT_EQ(average.Rounded(1), Exact("2.1"));
    EXPECT_EQ(average.Rounded(2), Exact("2.12"));
    EXPECT_EQ(average.Rounded(6), Exact("2.118519"));
}

TEST(AverageTrueRangeTest, AnExactHalfRoundsUpAndTheBoxIsAtLeastOneUnit) {
    AverageTrueRange half(2); // (0.1 + 0.2) / 2 = 0.15
    half.Add(Exact("1.1"), Exact("1"), Exact("1"));
    half.Add(Exact("1.2"), Exact("1"), Exact("1.1"));
    EXPECT_EQ(half.Rounded(1), Exact("0.2"));
    AverageTrueRange still(1);
    still.Add(Exact("1.5"), Exact("1.5"), Exact("1.5"));
    // A bar without any range averages 0, which would make a box of no height, so the result is
    // raised to the smallest step at one decimal.
    EXPECT_EQ(still.Rounded(1), Exact("0.1"));
}

TEST(BoxScaleTest, NamesAsTheOptionWritesThem) {
    for (const char* name :
         {"fixed", "traditional", "percent:1", "percent:2.5", "atr:20", "atr:1", "atr:10000"}) {
        // ASSERT rather than EXPECT, because the next line dereferences the result.
        ASSERT_TRUE(ParseBoxScale(name)) << name;
        EXPECT_EQ(ParseBoxScale(name)->Name(), name);
    }
    // Name() gives the normal form, not the text parsed: the default length of 20 is written out
    // and the trailing zero of 2.50 is dropped.
    EXPECT_EQ(ParseBoxScale("atr")->Name(), "atr:20");
    EXPECT_EQ(ParseBoxScale("percent:2.50")->Name(), "percent:2.5");
    // The values 0 and 10001 lie just outside the lengths 1 and 10000 accepted above. A percentage
    // must be above 0 and written without an exponent.
    for (const char* bad : {"", "log", "percent:", "percent:0", "percent:-1", "percent:1e2",
                            "atr:0", "atr:10001", "atr:-3", "atr:2.5", "atr:"}) {
        EXPECT_FALSE(ParseBoxScale(bad)) << bad;
    }
}

} // namespace
} // namespace vorlix::analysis
