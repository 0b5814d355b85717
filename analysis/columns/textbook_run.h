#pragma once

#include "analysis/columns/box_grid.h"
#include "analysis/columns/column_report.h"
#include "analysis/columns/textbook_columns.h"

#include <string_view>

namespace vorlix {
class TListBox;
}

namespace vorlix::analysis {

// The bar of a quote line for the textbook method (fields 4 and 5 as high and low) or the close
// method (field 6 as both), and field 7 as volume. Raises EConvertError naming the line for a
// price that is not digits with at most one point and nine decimals, or a volume that is not
// digits.
ExactBar ReadExactBar(std::string_view text, int line, ColumnMethod method);

// Builds the columns of settings.firstLine to settings.lastLine (1-based) of lines by
// settings.method, a textbook one, into report, which takes the settings. A line that cannot
// be read raises its error; the report keeps the columns built before it.
void BuildTextbookReport(const TListBox& lines, const ReportSettings& settings, const BoxGrid& grid,
                         ColumnReport& report);

} // namespace vorlix::analysis
