#pragma once

#include "tests/support/file_text.h"

#include <string>
#include <vector>

namespace vorlix::testing {

// The six bars of the worked example (open, high, low and volume in fields 3, 4, 5 and 7) and
// the columns they give with a cell size of 10, a reversal of 3 and a comma as separator.
inline const std::vector<std::string> kWorkedExampleBars{
    "2005.01.03,10:00,1.2000,1.2056,1.1995,1.2050,120",
    "2005.01.03,11:00,1.2050,1.2078,1.2040,1.2070,60",
    "2005.01.03,12:00,1.2068,1.2069,1.2031,1.2035,90",
    "2005.01.03,13:00,1.2033,1.2050,1.2012,1.2020,45",
    "2005.01.03,14:00,1.2020,1.2035,1.2015,1.2022,30",
    "2005.01.03,15:00,1.2022,1.2061,1.2028,1.2060,80",
};
inline const std::vector<std::string> kWorkedExampleColumns{"7x", "5o", "4x"};
inline const std::vector<std::string> kWorkedExampleDetails{"1,2070|7|x|25", "1,2020|5|o|27",
                                                            "1,2060|4|x|20"};

// The chart of those columns, one row per box from the highest.
inline const std::string kWorkedExampleChart = "1,2070 x  \n"
                                               "1,2060 xox\n"
                                               "1,2050 xox\n"
                                               "1,2040 xox\n"
                                               "1,2030 xox\n"
                                               "1,2020 xo \n"
                                               "1,2010 x  \n";

// The bars as a file's text, each line ended by lineEnd.
inline std::string WorkedExampleText(const std::string& lineEnd = "\n") {
    return Joined(kWorkedExampleBars, lineEnd);
}

} // namespace vorlix::testing
