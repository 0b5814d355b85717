/*
 * Works out from the first line of a quote file how its lines are split and which column holds
 * what, then takes dates and times out of lines by that layout. FindLayout picks the separator
 * first, because header detection and field numbers depend on it, then takes the columns from the
 * caller's map, the header's names or the layout's defaults, in that order. A header that cannot
 * be used ends in an error without a layout, while a data line that does not fit the map gives
 * only a warning.
 */
#include "analysis/quotes/quote_layout.h"

#include "runtime/int_text.h"
#include "runtime/quoted_text.h"
#include "runtime/string_segment.h"

#include <algorithm>
#include <array>

namespace vorlix::analysis {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

// What a header name says a column holds. Names that are known but not read (the adjusted
// close, the ticker, the period) still help to tell a header.
enum class Column {
    Unknown,
    Date,
    Time,
    DateTime,
    Open,
    High,
    Low,
    Close,
    Volume,
    TickVolume,
    Other
};

// Names stand in lower case because ColumnOfName lowers only the header's side of the comparison.
constexpr std::array<std::pair<std::string_view, Column>, 15> kColumnNames{{
    {"date", Column::Date},
    {"time", Column::Time},
    {"datetime", Column::DateTime},
    {"timestamp", Column::DateTime},
    {"open", Column::Open},
    {"high", Column::High},
    {"low", Column::Low},
    {"close", Column::Close},
    {"adj close", Column::Other},
    {"volume", Column::Volume},
    {"vol", Column::Volume},
    {"tickvol", Column::TickVolume},
    {"ticker", Column::Other},
    {"per", Column::Other},
    {"", Column::Unknown},
}};

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '"')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '"' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// Quotes and spaces go first, then one pair of angle brackets, so "<CLOSE>" and Close both match
// close.
Column ColumnOfName(std::string_view name) {
    name = Trimmed(name);
    if (name.size() >= 2 && name.front() == '<' && name.back() == '>') {
        name = name.substr(1, name.size() - 2);
    }
    for (const auto& [known, column] : kColumnNames) {
        // Sizes are compared first, since std::equal takes its length from name alone and would
        // read past a shorter known name.
        if (!known.empty() && known.size() == name.size() &&
            std::equal(name.begin(), name.end(), known.begin(),
                       [](char a, char b) { return Lower(a) == b; })) {
            return column;
        }
    }
    return Column::Unknown;
}

// A field that reads as a number: digits with at most one point or comma, an optional sign.
bool IsNumber(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    bool digit = false;
    bool mark = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if ((c == '.' || c == ',') && !mark) {
            // Only one mark may appear: 1.2345 and 1,5 pass, 1,234.5 does not.
            mark = true;
        } else {
            return false;
        }
    }
    // At least one digit is required, so an empty field, "-" or "." is no number.
    return digit;
}

bool IsInteger(std::string_view text) {
    return IsNumber(text) && text.find_first_of(".,") == std::string_view::npos;
}

// A comma is chosen only when the line has neither tab nor semicolon, so "1,25;1,30" splits at the
// semicolon and keeps its decimal commas; tabs win a tie.
char SeparatorOf(std::string_view line) {
    const auto tabs = std::count(line.begin(), line.end(), '\t');
    const auto semicolons = std::count(line.begin(), line.end(), ';');
    if (tabs == 0 && semicolons == 0) {
        return ',';
    }
    return tabs >= semicolons ? '\t' : ';';
}

// Calls visit(number, field) for each field of the line, in one pass.
template <class Visit> void ForEachField(std::string_view line, char separator, Visit visit) {
    int number = 1;
    for (;;) {
        // An empty line is still visited as one empty field, and a trailing separator adds an
        // empty last one, so numbers match positions in the line.
        const std::size_t end = line.find(separator);
        visit(number, line.substr(0, end));
        if (end == std::string_view::npos) {
            return;
        }
        line.remove_prefix(end + 1);
        ++number;
    }
}

// The map a header's names give; an error for a column named twice.
std::optional<FieldMap> MapOfHeader(std::string_view header, char separator, std::string& error) {
    FieldMap map;
    // Kept apart so that a header with both volume and tickvol is no duplicate; tick volume serves
    // only when there is no volume column.
    int tickVolume = 0;
    ForEachField(header, separator, [&](int number, std::string_view name) {
        int* slot = nullptr;
        switch (ColumnOfName(name)) {
        case Column::Date:
            slot = &map.date;
            break;
        case Column::Time:
            slot = &map.time;
            break;
        case Column::DateTime:
            slot = &map.dateTime;
            break;
        case Column::Open:
            slot = &map.open;
            break;
        case Column::High:
            slot = &map.high;
            break;
        case Column::Low:
            slot = &map.low;
            break;
        case Column::Close:
            slot = &map.close;
            break;
        case Column::Volume:
            slot = &map.volume;
            break;
        case Column::TickVolume:
            slot = &tickVolume;
            break;
        case Column::Unknown:
        case Column::Other:
            break;
        }
        // ForEachField cannot be stopped, so later fields are passed over to keep the first error.
        if (slot == nullptr || !error.empty()) {
            return;
        }
        if (*slot != 0) {
            error = "the header names " + Quoted(Trimmed(name)) + " twice, in fields " +
                    IntToStr(*slot) + " and " + IntToStr(number);
            return;
        }
        *slot = number;
    });
    if (!error.empty()) {
        return std::nullopt;
    }
    if (map.volume == 0) {
        map.volume = tickVolume;
    }
    return map;
}

// One numeric field makes it a data line whatever else it holds; otherwise two known names are
// needed, so "<TICKER>,<DATE>" is a header and a single "date" is not.
bool IsHeader(std::string_view line, char separator) {
    int known = 0;
    bool number = false;
    ForEachField(line, separator, [&](int, std::string_view field) {
        number = number || IsNumber(field);
        known += ColumnOfName(field) != Column::Unknown ? 1 : 0;
    });
    return !number && known >= 2;
}

// What is wrong with field `number` of a first line for what the map reads there, if anything.
std::string FieldProblem(const FieldMap& map, int number, std::string_view field) {
    const auto expected = [&](std::string_view what) {
        return "field " + IntToStr(number) + " is " + Quoted(field) + " where " +
               std::string(what) + " was expected";
    };
    // Field numbers start at 1, so a map entry of 0 matches nothing and columns the map does not
    // read are not faulted.
    if (number == map.date || number == map.dateTime) {
        // Either order will do: which one the file uses is for --date-order to say.
        const std::string_view timeText = number == map.date && map.time != 0 ? "00:00" : "";
        // With a time column of its own the date is tried with "00:00", so ReadBarTime judges the
        // date alone; the time field gets its own check.
        const auto reads = [&](DateOrder order) {
            BarTime time;
            return ReadBarTime(WithoutByteOrderMark(field), timeText, order, time) ==
                   TimeReading::Read;
        };
        if (!reads(DateOrder::DayFirst) && !reads(DateOrder::MonthFirst)) {
            return expected(number == map.date ? "a date" : "a date and time");
        }
    } else if (number == map.time && !IsTimeText(field)) {
        return expected("a time (HH:MM, HH:MM:SS or HHMMSS)");
    } else if ((number == map.open || number == map.high || number == map.low ||
                number == map.close) &&
               !IsNumber(field)) {
        return expected("a price");
    } else if (number == map.volume && !IsInteger(field)) {
        return expected("a volume");
    }
    return {};
}

// Why a headerless first line does not look like the map, or the empty text.
std::string FirstLineProblem(std::string_view line, char separator, const FieldMap& map) {
    std::string problem;
    int count = 0;
    ForEachField(line, separator, [&](int number, std::string_view field) {
        // Counting goes on after a problem is found, because the total is needed below.
        count = number;
        if (problem.empty()) {
            problem = FieldProblem(map, number, field);
        }
    });
    // Missing fields are reported before a bad one: with 5 fields and a map up to 7, the count is
    // the message even if field 1 is no date.
    if (count < map.LastField()) {
        return "the line has " + IntToStr(count) + (count == 1 ? " field" : " fields") +
               " but field " + IntToStr(map.LastField()) + " is read";
    }
    return problem;
}

} // namespace

QuoteFields QuoteLayout::BarFields() const {
    QuoteFields bar;
    bar.separator = separator;
    bar.open = fields.open;
    bar.high = fields.high;
    bar.low = fields.low;
    bar.close = fields.close;
    bar.volume = fields.volume;
    bar.firstDataLine = header ? 1 : 0;
    return bar;
}

LayoutFinding FindLayout(std::string_view firstLine, const std::optional<FieldMap>& chosen) {
    firstLine = WithoutByteOrderMark(firstLine);
    LayoutFinding finding;
    QuoteLayout layout;
    layout.separator = SeparatorOf(firstLine);
    // Looked for even when the caller chose the fields, so that a header is not read as a bar.
    layout.header = IsHeader(firstLine, layout.separator);
    if (chosen) {
        layout.fields = *chosen;
    } else if (layout.header) {
        const std::optional<FieldMap> named =
            MapOfHeader(firstLine, layout.separator, finding.error);
        if (!named) {
            return finding;
        }
        finding.error = FieldMapProblem(*named);
        if (!finding.error.empty()) {
            finding.error = "the header names no column to read prices from: " + finding.error +
                            "; --fields maps the columns by number";
            return finding;
        }
        layout.fields = *named;
    }
    // A header holds names, not values, and an empty line has nothing to compare, so neither is
    // tested.
    if (!layout.header && !firstLine.empty()) {
        const std::string problem = FirstLineProblem(firstLine, layout.separator, layout.fields);
        if (!problem.empty()) {
            finding.warning = problem + "; the fields read are " + FieldMapText(layout.fields) +
                              ", and --fields maps others";
        }
    }
    finding.layout = layout;
    return finding;
}

StampTexts StampOfLine(const QuoteLayout& layout, std::string_view line) {
    const char separator = layout.separator;
    const FieldMap& map = layout.fields;
    // With a combined column the time stays empty, which tells ReadBarTime to look for it inside
    // the date text.
    if (map.dateTime != 0) {
        return {WithoutByteOrderMark(StringSegment(line, separator, map.dateTime)), {}};
    }
    const std::string_view date =
        map.date == 0 ? std::string_view{} : StringSegment(line, separator, map.date);
    const std::string_view time =
        map.time == 0 ? std::string_view{} : StringSegment(line, separator, map.time);
    // The first line of a file may still carry the byte order mark in its first field, where it
    // would spoil the date.
    return {WithoutByteOrderMark(date), time};
}

TimeReading ReadLineTime(const QuoteLayout& layout, std::string_view line, DateOrder order,
                         BarTime& time) {
    const StampTexts stamp = StampOfLine(layout, line);
    return ReadBarTime(stamp.date, stamp.time, order, time);
}

} // namespace vorlix::analysis
