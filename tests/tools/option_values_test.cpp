/*
 * Runs ParseLineRange over a table of texts and checks both ends of each range, or that a
 * malformed text gives no range.
 */
#include "tools/settings_options/option_values.h"

#include <gtest/gtest.h>

namespace vorlix::options {
namespace {

TEST(OptionValues, LineRanges) {
    const struct {
        const char* text;
        int first; // 0: malformed
        int last;
    } cases[] = {
        {"1:1", 1, 1},   {"2:10", 2, 10},
        {"007:8", 7, 8}, {"2147483647:2147483647", 2147483647, 2147483647},
        {"0:3", 0, 0},   {"4:3", 0, 0},
        {"3", 0, 0},     {":3", 0, 0},
        {"3:", 0, 0},    {"-1:3", 0, 0},
        {"+1:3", 0, 0},  {"1:3:5", 0, 0},
        {" 1:3", 0, 0},  {"1:3 ", 0, 0},
        {"1.5:3", 0, 0}, {"1:2147483648", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<LineRange> range = ParseLineRange(c.text);
        // Zero can mark the malformed texts because no valid range starts below 1. The upper limit
        // is the largest 32-bit int: 2147483647 is accepted as an end, 2147483648 is not.
        if (c.first == 0) {
            EXPECT_FALSE(range);
        } else {
            ASSERT_TRUE(range);
            EXPECT_EQ(range->first, c.first);
            EXPECT_EQ(range->last, c.last);
        }
    }
}

} // namespace
} // namespace vorlix::options
