#pragma once

#include "analysis/columns/box_grid.h"
#include "analysis/columns/column_report.h"
#include "analysis/quotes/quote_layout.h"

#include <memory>
#include <optional>
#include <string_view>

namespace vorlix::analysis {

// Builds a column report line by line as a file is read, from the first line of the range on,
// keeping no line and no bar: the report's settings, columns and fills, and the dates of the
// lines it names, taken as each line passes.
class LineBuilder {
public:
    virtual ~LineBuilder() = default;
    // line is 1-based. Raises the Exception of a line that cannot be read, with its line set.
    virtual void Add(int line, std::string_view text) = 0;
    // After a reading: what depends on every column.
    virtual void Settle() {}
};

// The window's method. The report takes settings; manualMark is the direction the user chose.
std::unique_ptr<LineBuilder> MakeWindowBuilder(ColumnReport& report, const ColumnSettings& settings,
                                               std::optional<char> manualMark,
                                               const QuoteLayout& layout);

// The textbook methods, on grid, which the report takes with settings.
std::unique_ptr<LineBuilder> MakeTextbookBuilder(ColumnReport& report,
                                                 const ColumnSettings& settings,
                                                 const BoxGrid& grid, const QuoteLayout& layout);

} // namespace vorlix::analysis
