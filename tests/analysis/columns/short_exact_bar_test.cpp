// The word-at-a-time reading of common quote lines: it reads what the field-by-field reading
// does, and leaves every other line to it.
#include "analysis/columns/short_exact_bar.h"
#include "analysis/columns/textbook_run.h"

#include <gtest/gtest.h>

namespace vorlix::analysis {
namespace {

ExactPrice Exact(const char* text) {
    return ReadExactPrice(text).value();
}

TEST(ShortExactBarTest, ReadsThePricesAndVolumeOfCommonLines) {
    const struct {
        const char* line;
        const char* high;
        const char* low;
        std::int64_t volume;
    } cases[] = {
        {"2022.09.29,13:43,105.572,105.591,105.570,105.581,64", "105.591", "105.57", 64},
        {"2019.01.02,00:00,1.14598,1.14612,1.14598,1.1461,12345678", "1.14612", "1.14598",
         12345678},
        {"2013.01.02,00:00,13104,13412.5,13104.,13391,0", "13412.5", "13104", 0},
        {"2013.01.02,00:00,1,.5,0.25,1,7", "0.5", "0.25", 7},
        {"2013.01.02,00:00,1,12345678,0,1,99999999", "12345678", "0", 99999999},
        // fields after the volume reach beyond the first 64 bytes
        {"2013.01.02,00:00,1,2,1,1,5,a note on the bar that runs on past the first 64 bytes", "2",
         "1", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ExactBar bar;
        ASSERT_TRUE(ReadShortExactBar(c.line, 4, 5, 7, bar));
        EXPECT_EQ(bar.high, Exact(c.high));
        EXPECT_EQ(bar.low, Exact(c.low));
        EXPECT_EQ(bar.volume, c.volume);
    }
    ExactBar closeAsBoth;
    ASSERT_TRUE(ReadShortExactBar(cases[0].line, 6, 6, 0, closeAsBoth));
    EXPECT_EQ(closeAsBoth.high, Exact("105.581"));
    EXPECT_EQ(closeAsBoth.low, Exact("105.581"));
    EXPECT_EQ(closeAsBoth.volume, 0);
    ExactBar bar;
    ExactPrice close;
    ASSERT_TRUE(ReadShortExactBar(cases[1].line, 4, 5, 7, bar, 6, &close));
    EXPECT_EQ(bar.high, Exact("1.14612"));
    EXPECT_EQ(close, Exact("1.1461"));
}

// Each of these the field-by-field reading reads, or names as an error.
TEST(ShortExactBarTest, LeavesEveryOtherLineToTheFieldByFieldReading) {
    const char* const lines[] = {
        "2013.01.02,00:00,1,.,1,1,7",         // a lone point
        "2013.01.02,00:00,1,1.2.3,1,1,7",     // two points
        "2013.01.02,00:00,1,123456789,1,1,7", // nine bytes
        "2013.01.02,00:00,1,1,-1,1,7",        // a sign
        "2013.01.02,00:00,1,1,,1,7",          // an empty field
        "2013.01.02,00:00,1,1,1,1,7.5",       // a volume with a point
        "2013.01.02,00:00,1,1,1,1",           // no volume
        "d,t,1,2,1,1,5",                      // shorter than 16 bytes
        // the volume beyond the first 64 bytes
        "2013.01.02,00:00:00.000000000000000000000000000000000000000000,1,2,1,1,5",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        ExactBar bar;
        EXPECT_FALSE(ReadShortExactBar(line, 4, 5, 7, bar));
    }
}

} // namespace
} // namespace vorlix::analysis
