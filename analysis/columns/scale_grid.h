#pragma once

#include "analysis/columns/box_grid.h"
#include "analysis/columns/box_scale.h"
#include "analysis/columns/column_report.h"
#include "forms/quote_fields.h"

#include <optional>

namespace vorlix {
class TListBox;
}

namespace vorlix::analysis {

// The grid of scale for the bars settings.firstLine to settings.lastLine (1-based) of lines,
// read where fields says by settings.method; box is the fixed box. The ATR scale reads the bars
// once before the columns are built, for the average true range at the last one. nullopt for
// the percentage scale, whose ladder the columns size as they are built (BuildPercentReport).
// Raises EConvertError for a line that cannot be read (the message names it) and for fewer bars
// than the ATR averages.
std::optional<BoxGrid> ScaleGrid(const BoxScale& scale, ExactPrice box, const TListBox& lines,
                                 const QuoteFields& fields, const ColumnSettings& settings);

} // namespace vorlix::analysis
