/*
 * Converts calendar dates to day counts and back by arithmetic alone; neither function checks its
 * input, so a date must be valid.
 */
#include "analysis/quotes/day_number.h"

namespace vorlix::analysis {

// Counted in eras of 400 years that start on 1 March, so the leap day ends a year.
std::int32_t DayNumber(const CivilDate& date) {
    const int year = date.month <= 2 ? date.year - 1 : date.year;
    // Division truncates toward zero, so negative years are shifted first to round down: -1 falls
    // in era -1.
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    // Months count from March as 0, so January is 10; (153 * m + 2) / 5 gives the days before
    // month m, 31 for April.
    const int dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the count reached at 1970-01-01, which thus becomes day 0.
    return era * 146097 + dayOfEra - 719468;
}

CivilDate DateOfDayNumber(std::int32_t days) {
    days += 719468;
    const int era = (days >= 0 ? days : days - 146096) / 146097;
    const int dayOfEra = days - era * 146097;
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int shiftedMonth = (5 * dayOfYear + 2) / 153;
    CivilDate date;
    date.day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    date.month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

} // namespace vorlix::analysis
