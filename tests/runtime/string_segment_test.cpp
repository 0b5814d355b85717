/*
 * Checks StringSegment, which returns one field of a delimited text, numbered from 1, and
 * StringSegmentCount, which counts the fields. A text has one field more than it has delimiters,
 * except that the empty text has none. A field number outside that range gives an empty result, so
 * only the count tells a missing field from an empty one.
 */
#include "runtime/string_segment.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vorlix {
namespace {

struct SegmentRow {
    const char* line;
    int count;
    std::vector<const char*> fields; // fields 0 to 4
};

TEST(StringSegment, FieldsOfTheExampleLines) {
    const SegmentRow rows[] = {
        {"a,b,c", 3, {"", "a", "b", "c", ""}}, {"abc", 1, {"", "abc", "", "", ""}},
        {"a,,b", 3, {"", "a", "", "b", ""}},   {",a", 2, {"", "", "a", "", ""}},
        {"a,", 2, {"", "a", "", "", ""}},      {",", 2, {"", "", "", "", ""}},
        {"", 0, {"", "", "", "", ""}},
    };
    for (const SegmentRow& row : rows) {
        EXPECT_EQ(StringSegmentCount(row.line, ','), row.count) << row.line;
        // The index is the field number itself, so fields[0] stands for number 0, which names no
        // field.
        for (int n = 0; n < 5; ++n) {
            EXPECT_EQ(StringSegment(row.line, ',', n), row.fields[n]) << row.line << " field " << n;
        }
        // The extreme numbers matter because stepping down from INT_MIN or up from INT_MAX would
        // overflow an int.
        for (int n : {-1, -2, INT_MIN}) {
            EXPECT_EQ(StringSegment(row.line, ',', n), "") << row.line << " field " << n;
        }
        EXPECT_EQ(StringSegment(row.line, ',', INT_MAX), "") << row.line;
    }
}

TEST(StringSegment, OtherDelimiters) {
    EXPECT_EQ(StringSegment("1.2874", '.', 2), "2874");
    EXPECT_EQ(StringSegment("1.28", '.', 2), "28");
    // Here field 2 does not exist, while in "1." below it exists but is empty; both give the same
    // result.
    EXPECT_EQ(StringSegment("128", '.', 2), "");
    EXPECT_EQ(StringSegment("1.", '.', 2), "");
    EXPECT_EQ(StringSegment("1.2850|5|x|30", '|', 1), "1.2850");
    EXPECT_EQ(StringSegment("1.2850|5|x|30", '|', 3), "x");
    EXPECT_EQ(StringSegmentCount("1.2850|5|x|30", '|'), 4);
}

TEST(StringSegment, QuoteLineFields) {
    const std::string line = "2009.03.16,14:30,1.2874,1.2891,1.2866,1.2880,152";
    EXPECT_EQ(StringSegmentCount(line, ','), 7);
    EXPECT_EQ(StringSegment(line, ',', 3), "1.2874");
    EXPECT_EQ(StringSegment(line, ',', 4), "1.2891");
    EXPECT_EQ(StringSegment(line, ',', 5), "1.2866");
    EXPECT_EQ(StringSegment(line, ',', 7), "152");
    EXPECT_EQ(StringSegment(line, ',', 8), "");
    // A view into the line, not a copy.
    const std::string_view field = StringSegment(line, ',', 7);
    // "152" is the last three characters, so the field must start at size - 3 in the line's own
    // buffer. Such a view is valid only while the line lives unchanged.
    EXPECT_EQ(field.data(), line.data() + line.size() - 3);
}

TEST(StringSegment, EveryByteCanBeTheDelimiterOrData) {
    std::string line;
    for (int c = 0; c < 256; ++c) {
        line += static_cast<char>(c);
    }
    // Each byte value occurs once, at the position equal to its value, so delimiter c leaves c
    // bytes before it and 255 - c after. For the comma, 44, that is 44 and 211.
    for (int c = 0; c < 256; ++c) {
        const char delimiter = static_cast<char>(c);
        ASSERT_EQ(StringSegmentCount(line, delimiter), 2);
        EXPECT_EQ(StringSegment(line, delimiter, 1).size(), static_cast<std::size_t>(c));
        EXPECT_EQ(StringSegment(line, delimiter, 2).size(), static_cast<std::size_t>(255 - c));
    }
    // Five delimiters with nothing between them make six empty fields; a NUL must not end the text
    // early.
    const std::string nulls(5, '\0');
    EXPECT_EQ(StringSegmentCount(nulls, '\0'), 6);
    EXPECT_EQ(StringSegment(nulls, '\0', 6), "");
}

} // namespace
} // namespace vorlix
