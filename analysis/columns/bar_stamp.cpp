/*
 * Takes the date and time of a quote line as views, writes them back as one text and reads the
 * year and month of a dotted date. A stamp owns no text, so the line it was taken from must
 * outlive it. Date reading is strict: the shape is checked first, then the digits, then the
 * ranges.
 */
#include "analysis/columns/bar_stamp.h"

#include "runtime/string_segment.h"

namespace vorlix::analysis {

namespace {

// Empty text passes, so a caller must check the length itself.
bool Digits(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// Needs text that Digits has accepted and that is short enough for an int; the longest passed here
// is a year of four digits.
int Number(std::string_view digits) {
    int value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

BarStamp StampOf(std::string_view line) {
    std::string_view fields[2];
    SplitSegments(line, ',', fields);
    return {fields[0], fields[1]};
}

std::string StampText(const BarStamp& stamp) {
    std::string text;
    AppendStampText(text, stamp);
    return text;
}

void AppendStampText(std::string& out, const BarStamp& stamp) {
    out += stamp.date;
    // Without a time no space is added, so the text ends with the date.
    if (!stamp.time.empty()) {
        out += ' ';
        out += stamp.time;
    }
}

std::optional<YearMonth> YearMonthOf(std::string_view date) {
    // The fixed length keeps the positions below within the text and makes "2005.1.3" no date.
    if (date.size() != 10 || date[4] != '.' || date[7] != '.') {
        return std::nullopt;
    }
    const std::string_view year = date.substr(0, 4);
    const std::string_view month = date.substr(5, 2);
    const std::string_view day = date.substr(8, 2);
    if (!Digits(year) || !Digits(month) || !Digits(day)) {
        return std::nullopt;
    }
    const YearMonth result{Number(year), Number(month)};
    const int dayNumber = Number(day);
    // Only the year and month are returned, so the day is held to 1 to 31 whatever the month.
    if (result.month < 1 || result.month > 12 || dayNumber < 1 || dayNumber > 31) {
        return std::nullopt;
    }
    return result;
}

} // namespace vorlix::analysis
