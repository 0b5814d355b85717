#pragma once

#include <cstdint>

namespace vorlix::analysis {

struct CivilDate {
    int year = 0;
    int month = 0; // 1 to 12
    int day = 0;   // 1 to 31
};

// Days since 1970-01-01 in the proleptic Gregorian calendar, so that dates of different files
// index one array and the days between them count.
std::int32_t DayNumber(const CivilDate& date);
CivilDate DateOfDayNumber(std::int32_t days);

} // namespace vorlix::analysis
