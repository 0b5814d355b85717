// Dates and times of quote lines: the forms read, the ones refused, and their ISO text.
#include "analysis/quotes/bar_time.h"

#include <gtest/gtest.h>

namespace vorlix::analysis {
namespace {

// One row for the table below. The date and time texts are handed to ReadBarTime as two fields; an
// empty time means that the date text holds both or that the bar has no time.
struct TimeCase {
    const char* date;
    const char* time;
    DateOrder order;
    const char* iso; // nullptr: not read
};

// AppendIsoTime adds to the end of the string it is given, so each call starts from an empty one.
std::string Iso(const BarTime& time) {
    std::string text;
    AppendIsoTime(text, time);
    return text;
}

TEST(BarTimeTest, ReadsTheKnownForms) {
    // The ISO text keeps the precision read: no time gives a bare date, and seconds appear only
    // where the input had them. Order matters for slashes with the year last: 03/04/2019 is 3
    // April under DayFirst and 4 March under MonthFirst, while 31.01.2019 with points is read with
    // the order unstated.
    const TimeCase cases[] = {
        {"2019.01.01", "17:02", DateOrder::Unstated, "2019-01-01 17:02"},
        {"2019-01-01", "17:02:09", DateOrder::Unstated, "2019-01-01 17:02:09"},
        {"2019/01/31", "", DateOrder::Unstated, "2019-01-31"},
        {"20190131", "170209", DateOrder::Unstated, "2019-01-31 17:02:09"},
        {"31.01.2019", "00:00", DateOrder::Unstated, "2019-01-31 00:00"},
        {"03/04/2019", "", DateOrder::DayFirst, "2019-04-03"},
        {"03/04/2019", "", DateOrder::MonthFirst, "2019-03-04"},
        {"2019-01-01 17:02", "", DateOrder::Unstated, "2019-01-01 17:02"},
        {"2019-01-01T17:02:09", "", DateOrder::Unstated, "2019-01-01 17:02:09"},
        {"20190101 170209", "", DateOrder::Unstated, "2019-01-01 17:02:09"},
        {"2020.02.29", "23:59", DateOrder::Unstated, "2020-02-29 23:59"},
    };
    for (const TimeCase& c : cases) {
        BarTime time;
        ASSERT_EQ(ReadBarTime(c.date, c.time, c.order, time), TimeReading::Read) << c.date;
        EXPECT_EQ(Iso(time), c.iso);
    }
}

TEST(BarTimeTest, NeverGuesses) {
    // 1900 is divisible by 100 but not by 400, so it has no 29 February. A known order does not
    // rescue 03-04-2019, whose dashes are refused with the year last.
    const std::pair<const char*, const char*> notDates[] = {
        {"2019.13.01", ""},
        {"2019.02.30", ""},
        {"2019.02.29", ""},
        {"1900.02.29", ""},
        {"2019.1.1", ""},
        {"19.01.01", ""},
        {"2019-01-01", "24:00"},
        {"2019-01-01", "17:60"},
        {"2019-01-01", "1702"},
        {"2019-01-01 ", ""},
        {"03-04-2019", ""},
        {"Date", ""},
        {"", ""},
        {"2019.01.01", "17:02:5"},
        {"2019.01.01", "17.02"},
    };
    for (const auto& [date, timeText] : notDates) {
        BarTime time;
        // DayFirst is stated so that no row can end as NeedsDateOrder; each must fail on its own
        // form or range.
        EXPECT_EQ(ReadBarTime(date, timeText, DateOrder::DayFirst, time), TimeReading::NotADate)
            << date << " " << timeText;
    }
    BarTime time;
    EXPECT_EQ(ReadBarTime("03/04/2019", "", DateOrder::Unstated, time),
              TimeReading::NeedsDateOrder);
    // With the month stated first, 13 is out of range; the reading does not fall back to the other
    // order.
    EXPECT_EQ(ReadBarTime("13/04/2019", "", DateOrder::MonthFirst, time), TimeReading::NotADate);
    EXPECT_EQ(UnreadableDateMessage(TimeReading::NeedsDateOrder, "03/04/2019"),
              "'03/04/2019' may have the day or the month first; --date-order dmy or mdy says "
              "which");
}

TEST(BarTimeTest, KeysOrderTimes) {
    BarTime early;
    BarTime late;
    ASSERT_EQ(ReadBarTime("2019.12.31", "23:59:59", DateOrder::Unstated, early), TimeReading::Read);
    ASSERT_EQ(ReadBarTime("2020.01.01", "", DateOrder::Unstated, late), TimeReading::Read);
    // A date without a time still sorts after the last second of the day before.
    EXPECT_LT(early.Key(), late.Key());
}

TEST(BarTimeTest, LimitsAreIsoDatesWithAnOptionalTime) {
    EXPECT_EQ(Iso(*ParseTimeLimit("2019-02-15")), "2019-02-15");
    EXPECT_EQ(Iso(*ParseTimeLimit("2019-02-15 14:30")), "2019-02-15 14:30");
    // Limits are stricter than quote lines: points, a T and seconds, all read by ReadBarTime
    // above, are refused here.
    for (const char* bad : {"2019.02.15", "2019-02-15 14", "2019-02-15T14:30",
                            "2019-02-15 14:30:00", "2019-02-31", "15-02-2019", ""}) {
        EXPECT_FALSE(ParseTimeLimit(bad)) << bad;
    }
}

} // namespace
} // namespace vorlix::analysis
