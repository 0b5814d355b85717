#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorlix::analysis {

// When a bar happened, as its quote line says: field 1 (the date) and field 2 (the time).
struct BarStamp {
    std::string_view date;
    std::string_view time;
};

BarStamp StampOf(std::string_view line);

// The date and the time as one text, "2005.01.03 10:00"; the date alone when there is no time.
std::string StampText(const BarStamp& stamp);
void AppendStampText(std::string& out, const BarStamp& stamp);

struct YearMonth {
    int year = 0;
    int month = 0; // 1 to 12
    bool operator==(const YearMonth&) const = default;
};

// The year and month of a "yyyy.mm.dd" date; nullopt for any other text.
std::optional<YearMonth> YearMonthOf(std::string_view date);

} // namespace vorlix::analysis
