/*
 * Reads the date and time of a bar from several written forms into a BarTime and writes them back
 * in ISO form. ReadBarTime separates date from time, then ReadDate tries the date forms in turn
 * and ReadTime the time forms. Both rest on Digits, whose -1 for bad text fails the range checks
 * that follow. A failed reading can leave some fields filled, so the BarTime counts only after
 * success. A date with slashes and the year last is not guessed at but reported as needing a date
 * order.
 */
#include "analysis/quotes/bar_time.h"

#include "runtime/errors.h"
#include "runtime/quoted_text.h"

#include <array>

namespace vorlix::analysis {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of text when it is exactly `count` digits; -1 otherwise.
int Digits(std::string_view text, std::size_t count) {
    if (text.size() != count) {
        return -1;
    }
    // No caller asks for more than eight digits, so the value stays within 99999999 and fits an
    // int.
    int value = 0;
    for (const char c : text) {
        if (!IsDigit(c)) {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

bool LeapYear(int year) {
    // 1900 is no leap year; 2000 and 2024 are.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool ValidDate(int year, int month, int day) {
    static constexpr std::array<int, 12> kDays{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes kDays, and a -1 from Digits fails here for any of the
    // three.
    if (year < 0 || month < 1 || month > 12 || day < 1) {
        return false;
    }
    // February has 29 days in the table; the second condition refuses the 29th outside leap years.
    return day <= kDays[static_cast<std::size_t>(month - 1)] &&
           (month != 2 || day <= 28 || LeapYear(year));
}

// "Y?M?D" with the separator sep: four, two and two digits.
bool ReadYearFirst(std::string_view text, char separator, BarTime& time) {
    if (text.size() != 10 || text[4] != separator || text[7] != separator) {
        return false;
    }
    time.year = Digits(text.substr(0, 4), 4);
    time.month = Digits(text.substr(5, 2), 2);
    time.day = Digits(text.substr(8, 2), 2);
    return ValidDate(time.year, time.month, time.day);
}

// "A?B?YYYY": the first two numbers, the year last.
bool ReadYearLast(std::string_view text, char separator, int& first, int& second, int& year) {
    if (text.size() != 10 || text[2] != separator || text[5] != separator) {
        return false;
    }
    first = Digits(text.substr(0, 2), 2);
    second = Digits(text.substr(3, 2), 2);
    year = Digits(text.substr(6, 4), 4);
    return first >= 0 && second >= 0 && year >= 0;
}

TimeReading ReadDate(std::string_view text, DateOrder order, BarTime& time) {
    if (ReadYearFirst(text, '.', time) || ReadYearFirst(text, '-', time) ||
        ReadYearFirst(text, '/', time)) {
        return TimeReading::Read;
    }
    // Eight digits without separators are read year first: 20240305 is 5 March 2024.
    if (text.size() == 8 && Digits(text, 8) >= 0) {
        time.year = Digits(text.substr(0, 4), 4);
        time.month = Digits(text.substr(4, 2), 2);
        time.day = Digits(text.substr(6, 2), 2);
        return ValidDate(time.year, time.month, time.day) ? TimeReading::Read
                                                          : TimeReading::NotADate;
    }
    int first = 0;
    int second = 0;
    if (ReadYearLast(text, '.', first, second, time.year)) {
        time.day = first;
        time.month = second;
        return ValidDate(time.year, time.month, time.day) ? TimeReading::Read
                                                          : TimeReading::NotADate;
    }
    if (ReadYearLast(text, '/', first, second, time.year)) {
        // Comes before the numbers are looked at, so even 25/03/2024, which only one order fits,
        // needs the order stated.
        if (order == DateOrder::Unstated) {
            return TimeReading::NeedsDateOrder;
        }
        time.day = order == DateOrder::DayFirst ? first : second;
        time.month = order == DateOrder::DayFirst ? second : first;
        return ValidDate(time.year, time.month, time.day) ? TimeReading::Read
                                                          : TimeReading::NotADate;
    }
    return TimeReading::NotADate;
}

bool ReadTime(std::string_view text, BarTime& time) {
    // Six digits are hours, minutes and seconds: 093015 is 09:30:15.
    if (text.size() == 6) {
        time.hour = Digits(text.substr(0, 2), 2);
        time.minute = Digits(text.substr(2, 2), 2);
        time.second = Digits(text.substr(4, 2), 2);
        time.hasSeconds = true;
    } else if ((text.size() == 5 || text.size() == 8) && text[2] == ':') {
        time.hour = Digits(text.substr(0, 2), 2);
        time.minute = Digits(text.substr(3, 2), 2);
        time.hasSeconds = text.size() == 8;
        if (time.hasSeconds) {
            // The -1 for a wrong second separator fails the range check below.
            time.second = text[5] == ':' ? Digits(text.substr(6, 2), 2) : -1;
        }
    } else {
        return false;
    }
    time.hasTime = true;
    return time.hour >= 0 && time.hour < 24 && time.minute >= 0 && time.minute < 60 &&
           time.second >= 0 && time.second < 60;
}

void AppendTwoDigits(std::string& out, int value) {
    // Right for 0 to 99 only: 7 gives 07.
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}

} // namespace

std::int64_t BarTime::Key() const {
    // Each part after the year takes two decimal digits, so keys compare in time order: 2024-03-05
    // 09:30:00 gives 20240305093000, which needs 64 bits.
    return ((((std::int64_t{year} * 100 + month) * 100 + day) * 100 + hour) * 100 + minute) * 100 +
           second;
}

TimeReading ReadBarTime(std::string_view dateText, std::string_view timeText, DateOrder order,
                        BarTime& time) {
    // Clears what an earlier reading left in time.
    time = BarTime{};
    if (timeText.empty()) {
        const std::size_t split = dateText.find_first_of(" T");
        if (split != std::string_view::npos) {
            // The time is cut out first, since the next line shortens dateText. With a separate
            // timeText this split is skipped, so a date that also carries its own time is then
            // refused.
            timeText = dateText.substr(split + 1);
            dateText = dateText.substr(0, split);
            if (timeText.empty()) {
                return TimeReading::NotADate;
            }
        }
    }
    const TimeReading date = ReadDate(dateText, order, time);
    if (date != TimeReading::Read) {
        return date;
    }
    if (!timeText.empty() && !ReadTime(timeText, time)) {
        return TimeReading::NotADate;
    }
    return TimeReading::Read;
}

bool IsTimeText(std::string_view text) {
    // A bare six-digit number counts too when its parts are in range: 093000 does, 250000 does
    // not.
    BarTime time;
    return ReadTime(text, time);
}

void AppendIsoTime(std::string& out, const BarTime& time) {
    AppendTwoDigits(out, time.year / 100);
    AppendTwoDigits(out, time.year % 100);
    out += '-';
    AppendTwoDigits(out, time.month);
    out += '-';
    AppendTwoDigits(out, time.day);
    if (!time.hasTime) {
        return;
    }
    out += ' ';
    AppendTwoDigits(out, time.hour);
    out += ':';
    AppendTwoDigits(out, time.minute);
    if (time.hasSeconds) {
        out += ':';
        AppendTwoDigits(out, time.second);
    }
}

std::optional<BarTime> ParseTimeLimit(std::string_view text) {
    BarTime time;
    if (!ReadYearFirst(text.substr(0, 10), '-', time)) {
        return std::nullopt;
    }
    // Sixteen characters leave five after the space, so only hours and minutes are taken, as in
    // 2024-03-05 09:30. A text shorter than a date has already failed above.
    if (text.size() > 10 &&
        (text[10] != ' ' || text.size() != 16 || !ReadTime(text.substr(11), time))) {
        return std::nullopt;
    }
    return time;
}

DateTimeTexts ScriptDateTime(std::string_view dateText, std::string_view timeText,
                             DateOrder order) {
    BarTime time;
    const TimeReading reading = ReadBarTime(dateText, timeText, order, time);
    if (reading == TimeReading::NeedsDateOrder) {
        throw EConvertError(UnreadableDateMessage(reading, dateText));
    }
    // A text that is no date goes through unchanged; only a missing date order raises an error.
    if (reading == TimeReading::NotADate) {
        return {std::string(dateText), std::string(timeText)};
    }
    DateTimeTexts texts;
    AppendIsoTime(texts.date, time);
    // AppendIsoTime writes a space only before a time, so the text splits there. The time is
    // copied out before resize cuts it off.
    const std::size_t space = texts.date.find(' ');
    if (space != std::string::npos) {
        texts.time = texts.date.substr(space + 1);
        texts.date.resize(space);
    }
    return texts;
}

std::string UnreadableDateMessage(TimeReading reading, std::string_view dateText) {
    // Every reading but NeedsDateOrder gets the second wording, so this suits failed readings
    // only.
    return Quoted(dateText) +
           (reading == TimeReading::NeedsDateOrder
                ? " may have the day or the month first; --date-order dmy or mdy says which"
                : " is not a date and time of a known form");
}

} // namespace vorlix::analysis
