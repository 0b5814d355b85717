// The dates a column report keeps: found by line whatever order they came in, and refused, not
// cut short, when a field is too long to index.
#include "analysis/columns/column_report.h"
#include "runtime/errors.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorlix::testing {
namespace {

using analysis::BarStamps;

std::string DateOf(int line) {
    return "2019.01." + std::to_string(line);
}
std::string TimeOf(int line) {
    return std::to_string(line) + ":00";
}

void KeepLine(BarStamps& stamps, int line) {
    const std::string date = DateOf(line);
    const std::string time = TimeOf(line);
    stamps.Keep(line, {date, time});
}

TEST(BarStampsTest, EachLineKeptIsFoundWhateverTheOrderItCameIn) {
    const std::vector<std::vector<int>> orders{
        {1, 2, 3, 4},
        {1, 4, 2, 3},    // a run's last line first, then the bars before it
        {4, 3, 2, 1},    // each before every other
        {2, 2, 1, 4, 1}, // lines kept again
    };
    for (const std::vector<int>& order : orders) {
        BarStamps stamps;
        for (const int line : order) {
            KeepLine(stamps, line);
        }
        for (const int line : order) {
            SCOPED_TRACE(line);
            EXPECT_EQ(stamps.Of(line).date, DateOf(line));
            EXPECT_EQ(stamps.Of(line).time, TimeOf(line));
        }
        EXPECT_THROW(stamps.Of(5), std::out_of_range);
    }
}

// A date the same as the last one kept is kept once; each line still reads its own date and time,
// whatever came between: another date, a line kept out of order, empty fields.
TEST(BarStampsTest, LinesOfOneDateShareItAndEachReadsItsOwnStamp) {
    struct Kept {
        int line;
        std::string date;
        std::string time;
    };
    const std::vector<std::vector<Kept>> cases{
        {{1, "2019.01.02", "10:00"}, {2, "2019.01.02", "10:01"}, {3, "2019.01.03", "09:00"}},
        {{1, "2019.01.02", "10:00"}, {2, "2019.01.03", "10:00"}, {3, "2019.01.02", "11:00"}},
        // the run's last line first, of another date, then the bars before it
        {{9, "2019.01.04", "17:00"}, {1, "2019.01.02", "10:00"}, {2, "2019.01.02", "10:05"}},
        // a shared date with no time, then a new date where the next text starts
        {{1, "2019.01.02", "10:00"}, {2, "2019.01.02", ""}, {3, "2019.01.05", ""}},
        {{1, "", ""}, {2, "", ""}, {3, "2019.01.02", ""}, {4, "", "10:00"}, {5, "", "11:00"}},
        {{1, "2019.01.02", ""}, {2, "2019.01.02", ""}, {3, "2019.01.020", "1"}},
    };
    for (const std::vector<Kept>& kept : cases) {
        BarStamps stamps;
        for (const Kept& stamp : kept) {
            stamps.Keep(stamp.line, {stamp.date, stamp.time});
        }
        for (const Kept& stamp : kept) {
            SCOPED_TRACE(stamp.line);
            EXPECT_EQ(stamps.Of(stamp.line).date, stamp.date);
            EXPECT_EQ(stamps.Of(stamp.line).time, stamp.time);
        }
    }
}

TEST(BarStampsTest, AFieldTooLongToKeepIsRefusedNamingItsLineAndTheOthersStay) {
    const std::string longest(65535, '1');
    const std::string tooLong(65536, '1');
    for (const bool inTheDate : {true, false}) {
        SCOPED_TRACE(inTheDate ? "date" : "time");
        BarStamps stamps;
        KeepLine(stamps, 1);
        stamps.Keep(2, {inTheDate ? longest : "d", inTheDate ? "t" : longest});
        try {
            stamps.Keep(3, {inTheDate ? tooLong : "d", inTheDate ? "t" : tooLong});
            ADD_FAILURE() << "a field of 65536 characters was kept";
        } catch (const EOutOfResources& error) {
            EXPECT_EQ(error.Line(), 3);
            EXPECT_STREQ(error.what(),
                         "a date or time longer than 65535 characters cannot be kept");
        }
        EXPECT_EQ(stamps.Of(1).date, DateOf(1));
        EXPECT_EQ((inTheDate ? stamps.Of(2).date : stamps.Of(2).time), longest);
        EXPECT_EQ((inTheDate ? stamps.Of(2).time : stamps.Of(2).date), inTheDate ? "t" : "d");
        EXPECT_THROW(stamps.Of(3), std::out_of_range);
    }
}

} // namespace
} // namespace vorlix::testing
