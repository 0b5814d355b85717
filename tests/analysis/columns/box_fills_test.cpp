// A report's fills read back exactly, whether their counts fit the compact form or not.
#include "analysis/columns/box_fills.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace vorlix::testing {
namespace {

using analysis::BoxFill;
using analysis::BoxFills;

std::vector<BoxFill> Read(const BoxFills::Range& range) {
    std::vector<BoxFill> fills;
    for (const BoxFill& fill : range) {
        fills.push_back(fill);
    }
    return fills;
}

void ExpectSame(const std::vector<BoxFill>& read, const std::vector<BoxFill>& expected) {
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t index = 0; index < read.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(read[index].line, expected[index].line);
        EXPECT_EQ(read[index].boxes, expected[index].boxes);
    }
}

// Counts on both sides of 32 bits, side by side, so each large one must be found by its own index.
TEST(BoxFillsTest, EveryCountReadsBackExactlyByIndexAndByRange) {
    const std::vector<BoxFill> fills{
        {1, 0},         {2, 1}, {3, 4294967294},      {4, 4294967295},  {5, 4294967296}, {6, 3},
        {7, 1LL << 40}, {8, 2}, {9, 999999999999999}, {10, 4294967295}, {11, -1},        {12, 7},
    };
    BoxFills kept;
    for (const BoxFill& fill : fills) {
        kept.push_back(fill);
    }
    ASSERT_EQ(kept.size(), fills.size());
    for (std::size_t index = 0; index < fills.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(kept[index].line, fills[index].line);
        EXPECT_EQ(kept[index].boxes, fills[index].boxes);
    }
    ExpectSame(Read(kept.Span(3, 5)), {fills.begin() + 3, fills.begin() + 8});
    EXPECT_TRUE(Read(kept.Span(4, 0)).empty());
}

TEST(BoxFillsTest, ClearedFillsKeepNoCountOfBefore) {
    BoxFills kept{{1, 1LL << 33}, {2, 5}};
    kept.clear();
    EXPECT_TRUE(kept.empty());
    kept.push_back({3, 1LL << 34});
    kept.push_back({4, 6});
    ExpectSame(Read(kept.Span(0, 2)), {{3, 1LL << 34}, {4, 6}});
}

} // namespace
} // namespace vorlix::testing
