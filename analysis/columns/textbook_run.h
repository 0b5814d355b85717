#pragma once

#include "analysis/columns/box_grid.h"
#include "analysis/columns/column_report.h"
#include "analysis/columns/textbook_columns.h"

#include <string_view>

namespace vorlix {
class TListBox;
}

namespace vorlix::analysis {

// Reads the bar of a quote line for the textbook method (fields 4 and 5 as high and low) or the
// close method (field 6 as both), and field 7 as volume. Raises EConvertError for a price that is
// not digits with at most one point and nine decimals, or a volume that is not digits.
class ExactBarReader {
public:
    explicit ExactBarReader(ColumnMethod method = ColumnMethod::Textbook)
        : closeOnly_(method == ColumnMethod::Close) {}

    // The bar's line is left for the caller, who knows it.
    ExactBar Read(std::string_view text) const;

private:
    bool closeOnly_;
};

// Builds the columns of settings.firstLine to settings.lastLine (1-based) of lines by
// settings.method, a textbook one, into report, which takes the settings. A line that cannot
// be read raises its error, which names the line; the report keeps the columns built before it.
void BuildTextbookReport(const TListBox& lines, const ReportSettings& settings, const BoxGrid& grid,
                         ColumnReport& report);

} // namespace vorlix::analysis
