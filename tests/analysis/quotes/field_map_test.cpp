// The --fields map: what it reads, what it refuses and why.
#include "analysis/quotes/field_map.h"

#include <gtest/gtest.h>

namespace vorlix::analysis {
namespace {

TEST(FieldMapTest, ReadsMapsAndWritesThemBack) {
    // The map's numbers stand in the order date, time, datetime, open, high, low, close, volume,
    // and 0 marks a field not given. So close=2,datetime=1 puts 1 in the third place and 2 in the
    // seventh.
    const std::pair<const char*, FieldMap> cases[] = {
        {"date=1,time=2,open=3,high=4,low=5,close=6,volume=7", WindowFieldMap()},
        {"close=2,datetime=1", FieldMap{0, 0, 1, 0, 0, 0, 2, 0}},
        {"volume=12,high=3,low=4", FieldMap{0, 0, 0, 0, 3, 4, 0, 12}},
    };
    for (const auto& [text, map] : cases) {
        std::string error;
        const std::optional<FieldMap> read = ParseFieldMap(text, error);
        ASSERT_TRUE(read) << text << ": " << error;
        EXPECT_EQ(*read, map);
        // Compares maps rather than texts, because the text written back need not keep the order
        // of the input.
        EXPECT_EQ(ParseFieldMap(FieldMapText(map), error), map) << FieldMapText(map);
    }
    // Pins the written form: the map's own order, whatever the input's, with the fields at 0 left
    // out.
    EXPECT_EQ(FieldMapText(FieldMap{0, 0, 1, 0, 0, 0, 2, 0}), "datetime=1,close=2");
}

TEST(FieldMapTest, RefusesMalformedMaps) {
    // Field numbers count from 1, so close=0 is refused like a negative one. A trailing comma
    // leaves an empty name, which is an error too. A close does not make up for a high without its
    // low, or the reverse.
    const std::pair<const char*, const char*> cases[] = {
        {"", "no price to read: a close, or a high and a low, is needed"},
        {"date=1,price=2", "'price' is no field name; the names are date, time, datetime, open, "
                           "high, low, close and volume"},
        {"close", "close needs a field number from 1 to 100000, as in close=3"},
        {"close=0", "close needs a field number from 1 to 100000, as in close=3"},
        {"close=-2", "close needs a field number from 1 to 100000, as in close=3"},
        {"close=2x", "close needs a field number from 1 to 100000, as in close=3"},
        {"close=100001", "close needs a field number from 1 to 100000, as in close=3"},
        {"close=2,close=3", "close is given twice"},
        {"close=2,", "'' is no field name; the names are date, time, datetime, open, high, low, "
                     "close and volume"},
        {"high=2,close=3", "a high needs a low beside it"},
        {"low=2,close=3", "a low needs a high beside it"},
        {"datetime=1,time=2,close=3",
         "datetime holds the date and the time; it goes without date and time fields"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(ParseFieldMap(text, error)) << text;
        // The whole message is compared, so a change of wording in the parser must be made here as
        // well.
        EXPECT_EQ(error, message) << text;
    }
}

} // namespace
} // namespace vorlix::analysis
