#pragma once

#include "analysis/breadth/bullish_percent.h"

#include <ostream>
#include <span>
#include <string>

namespace vorlix::analysis {

// The date of a day of the series in ISO 8601, "2024-03-12".
void AppendDayText(std::string& out, std::int32_t day);
// The percent with one decimal and the given decimal mark, "33.3".
void AppendPercentText(std::string& out, const BreadthDay& day, char decimalMark);

// One line per day: DATE, FILES, ON_BUY and PERCENT separated by TABs, the percent with the
// decimal mark of the tables.
void WriteBreadthTable(std::ostream& out, std::span<const BreadthDay> series, char decimalMark);

// The header "date,files,on_buy,percent", then one line per day.
void WriteBreadthCsv(std::ostream& out, std::span<const BreadthDay> series);

// An array of objects with the csv header's keys, one per day.
void WriteBreadthJson(std::ostream& out, std::span<const BreadthDay> series);

} // namespace vorlix::analysis
