#pragma once

#include "analysis/quotes/bar_time.h"
#include "analysis/quotes/field_map.h"
#include "forms/quote_fields.h"

#include <optional>
#include <string>
#include <string_view>

namespace vorlix::analysis {

// How the lines of one quote file are laid out, as its first line shows.
struct QuoteLayout {
    char separator = ',';
    FieldMap fields = WindowFieldMap();
    bool header = false; // the first line names the columns and holds no bar

    // What the column builder reads, where.
    QuoteFields BarFields() const;
};

// The layout of a file whose first line is firstLine, or why it has none. Messages concern
// the first line and name neither the file nor the line.
struct LayoutFinding {
    std::optional<QuoteLayout> layout;
    std::string error;   // when there is no layout
    std::string warning; // a first line that does not look like the layout in force
};

// The separator is the tab or the semicolon, whichever the first line holds more of, else the
// comma. A first line none of whose fields is a number, and at least two of which are known
// column names, is a header, and its names map the columns. chosen (--fields) overrides the
// header's map and the window's.
LayoutFinding FindLayout(std::string_view firstLine, const std::optional<FieldMap>& chosen);

// The date and time texts of a line, as they stand: the date-time field comes as the date.
struct StampTexts {
    std::string_view date;
    std::string_view time;
};
StampTexts StampOfLine(const QuoteLayout& layout, std::string_view line);

// The date and time of a line, read by ReadBarTime.
TimeReading ReadLineTime(const QuoteLayout& layout, std::string_view line, DateOrder order,
                         BarTime& time);

} // namespace vorlix::analysis
