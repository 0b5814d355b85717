// Relative strength: two files joined on their dates, whose ratio is known by hand.
#include "analysis/breadth/relative_strength.h"
#include "runtime/errors.h"

#include <gtest/gtest.h>

namespace vorlix::testing {
namespace {

using analysis::ClosingBar;

// The close is dereferenced without a check, so it must be text that ReadExactPrice accepts. The
// line number serves the errors that name a bar, and hasTime = false makes a daily bar, whose only
// key is its date.
ClosingBar Bar(int day, int hour, std::string_view close, int line, bool hasTime = true) {
    ClosingBar bar;
    bar.time =
        analysis::BarTime{.year = 2024, .month = 3, .day = day, .hour = hour, .hasTime = hasTime};
    bar.close = *analysis::ReadExactPrice(close);
    bar.line = line;
    return bar;
}

// One text per ratio, as day/hour and the exact ratio: 2 / 3 on the 2nd at 10 gives "2/10
// 66.6667". Comparing whole lists checks the join, its order and the rounding together.
std::vector<std::string> RatioTexts(const std::vector<analysis::RatioBar>& ratios) {
    std::vector<std::string> texts;
    for (const analysis::RatioBar& bar : ratios) {
        texts.push_back(std::to_string(bar.time.day) + "/" + std::to_string(bar.time.hour) + " " +
                        analysis::ExactPriceText(bar.ratio));
    }
    return texts;
}

// Each ratio is the file's close over the benchmark's, times 100, so 1.5 / 3 gives 50. The fourth
// pair is the exact half: 1.00005 / 100 * 100 = 1.00005, which goes to 1.0001. The fifth divides
// by a tiny close and must still keep four decimals.
TEST(RelativeStrength, RatiosRoundHalfAwayFromZeroToFourDecimals) {
    const std::vector<ClosingBar> benchmark{Bar(1, 10, "3", 1), Bar(2, 10, "3", 2),
                                            Bar(3, 10, "7", 3), Bar(4, 10, "100", 4),
                                            Bar(5, 10, "0.0003", 5)};
    const std::vector<ClosingBar> file{Bar(1, 10, "1.5", 1), Bar(2, 10, "2", 2), Bar(3, 10, "1", 3),
                                       Bar(4, 10, "1.00005", 4), Bar(5, 10, "123.4567", 5)};
    EXPECT_EQ(RatioTexts(analysis::RelativeStrength(benchmark, file)),
              (std::vector<std::string>{"1/10 50", "2/10 66.6667", "3/10 14.2857", "4/10 1.0001",
                                        "5/10 41152233.3333"}));
}

TEST(RelativeStrength, JoinedOnTimeWhereBothHaveItElseOnTheDateFirstKeyWins) {
    // Hourly against hourly: the hours both have, gaps on either side left out.
    const std::vector<ClosingBar> hourly{Bar(1, 10, "10", 1), Bar(1, 11, "20", 2),
                                         Bar(1, 12, "40", 3), Bar(2, 10, "10", 4)};
    const std::vector<ClosingBar> other{Bar(1, 11, "10", 1), Bar(1, 12, "10", 2),
                                        Bar(2, 9, "10", 3), Bar(2, 10, "10", 4)};
    // The benchmark is the first argument: 1/11 is 10 / 20, or 50, and swapped arguments would
    // give 200.
    EXPECT_EQ(RatioTexts(analysis::RelativeStrength(hourly, other)),
              (std::vector<std::string>{"1/11 50", "1/12 25", "2/10 100"}));
    // Daily against hourly: on the date, the first bar of a repeated day.
    const std::vector<ClosingBar> daily{Bar(1, 0, "10", 1, false), Bar(2, 0, "20", 2, false)};
    // Only the file's first bar of each date is used, so 1/12 and 2/10 are left out. The ratios
    // carry the file's hours, 11 and 9, not the daily bars' 0.
    EXPECT_EQ(RatioTexts(analysis::RelativeStrength(daily, other)),
              (std::vector<std::string>{"1/11 100", "2/9 50"}));
}

TEST(RelativeStrength, TooFewJoinedBarsOrAZeroBenchmarkAreClearErrors) {
    // The close of 0 matters only when its bar is joined: the list named one has no bar on the
    // 2nd, so it fails on the count of shared bars instead.
    const std::vector<ClosingBar> benchmark{Bar(1, 10, "10", 1), Bar(2, 10, "0", 2)};
    const std::vector<ClosingBar> one{Bar(1, 10, "10", 1), Bar(3, 10, "10", 2)};
    const std::vector<ClosingBar> none{Bar(4, 10, "10", 1)};
    const std::vector<ClosingBar> both{Bar(1, 10, "10", 1), Bar(2, 10, "10", 2)};
    const auto message = [&](const std::vector<ClosingBar>& file) {
        try {
            analysis::RelativeStrength(benchmark, file);
        } catch (const Exception& error) {
            return std::to_string(error.Line()) + ": " + error.what();
        }
        // A std::string, because the lambda's deduced return type must be the same in both
        // returns. A call that raises nothing then fails the comparison.
        return std::string("no error");
    };
    EXPECT_EQ(message(one), "0: the file and the benchmark share only one date and time; "
                            "relative strength needs at least two");
    EXPECT_EQ(message(none), "0: the file and the benchmark share no date and time; relative "
                             "strength needs at least two");
    EXPECT_EQ(message(both), "2: the benchmark's close is 0, so no ratio can be taken");
}

TEST(RelativeStrength, ChartedByTheCloseMethodWithDatedLines) {
    std::vector<analysis::RatioBar> ratios;
    int day = 1;
    for (const std::string_view ratio : {"100", "104", "103", "99", "101.5"}) {
        ratios.push_back(
            {analysis::BarTime{.year = 2024, .month = 3, .day = day++, .hour = 9, .hasTime = true},
             *analysis::ReadExactPrice(ratio)});
    }
    const analysis::BoxGrid grid(*analysis::ReadExactPrice("1"));
    const analysis::RatioChart chart(ratios, grid, ColumnSettings{.reversal = 3});
    const analysis::ColumnReport& report = chart.Report();
    // x 100 to 104; 99 reverses 3 boxes: o 103 to 99; 101.5 falls short of 102, three boxes up.
    ASSERT_EQ(report.columns.size(), 2u);
    EXPECT_EQ(report.columns[0].high, 104);
    EXPECT_EQ(report.columns[1].low, 99);
    EXPECT_EQ(report.settings->method, ColumnMethod::Close);
    // The fifth ratio fills no box, yet it is still the last line and keeps its stamp.
    EXPECT_EQ(report.settings->lastLine, 5);
    EXPECT_EQ(report.stamps.Of(5).date, "2024.03.05");
    EXPECT_EQ(report.stamps.Of(5).time, "09:00");
}

} // namespace
} // namespace vorlix::testing
