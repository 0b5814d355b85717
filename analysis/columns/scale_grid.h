#pragma once

#include "analysis/columns/box_grid.h"
#include "analysis/columns/box_scale.h"
#include "analysis/columns/column_report.h"
#include "forms/quote_fields.h"

namespace vorlix {
class TListBox;
}

namespace vorlix::analysis {

// The grid of scale for the bars settings.firstLine to settings.lastLine (1-based) of lines,
// read where fields says by settings.method; box is the fixed box. The percentage and ATR
// scales read the bars once before the columns are built: the prices' most decimals and their
// range, and the average true range. Raises EConvertError for a line that cannot be read (the
// message names it), for fewer bars than the ATR averages, and for a percentage box too small
// for the prices' decimals.
BoxGrid ScaleGrid(const BoxScale& scale, ExactPrice box, const TListBox& lines,
                  const QuoteFields& fields, const ColumnSettings& settings);

} // namespace vorlix::analysis
