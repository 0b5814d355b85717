#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorlix::analysis {

// How a date written with slashes and the year last is read: the two orders look alike, so
// the user says which (--date-order); unstated, such a date is not read at all.
enum class DateOrder { Unstated, DayFirst, MonthFirst };

// When a bar happened, as its quote line says.
struct BarTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool hasTime = false;
    bool hasSeconds = false;

    // Orders bar times: later times give larger keys.
    std::int64_t Key() const;
};

enum class TimeReading {
    Read,
    NotADate,       // none of the forms below
    NeedsDateOrder, // a slash date with the year last, and no order given
};

// Reads a date of the forms YYYY.MM.DD, YYYY-MM-DD, YYYY/MM/DD, YYYYMMDD, DD.MM.YYYY, and
// DD/MM/YYYY or MM/DD/YYYY by order; the time comes from timeText (HH:MM, HH:MM:SS or HHMMSS)
// or, when that is empty, after a space or a T in dateText. Nothing is guessed: a field that
// fits no form, or a day or month out of range, is no date.
TimeReading ReadBarTime(std::string_view dateText, std::string_view timeText, DateOrder order,
                        BarTime& time);

// True when text is a time of one of the forms above.
bool IsTimeText(std::string_view text);

// ISO 8601 as scripts read it: "2019-01-01 17:02", with ":SS" only where the bar has seconds,
// the date alone where it has no time.
void AppendIsoTime(std::string& out, const BarTime& time);

// A limit of --from or --to: YYYY-MM-DD, optionally followed by a space and HH:MM.
std::optional<BarTime> ParseTimeLimit(std::string_view text);

// The message for a date that is needed but cannot be read, without the file and line.
std::string UnreadableDateMessage(TimeReading reading, std::string_view dateText);

// A bar's date and time as scripts get them: in ISO 8601 ("2019-01-01", "17:02") when they
// read as a date, else as the file writes them.
struct DateTimeTexts {
    std::string date;
    std::string time;
};

// Raises EConvertError, with UnreadableDateMessage, for a date that needs an order not given.
DateTimeTexts ScriptDateTime(std::string_view dateText, std::string_view timeText, DateOrder order);

} // namespace vorlix::analysis
