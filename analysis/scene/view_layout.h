#pragma once

#include "analysis/columns/column_report.h"
#include "analysis/scene/chart_svg.h"
#include "analysis/scene/picture_layout.h"

#include <cstdint>

namespace vorlix::analysis {

// The narrowest cell, in pixels, in which an x or an o can be told apart; narrower columns are
// summarised by pixel column.
inline constexpr double kSmallestDrawnCell = 3;

// A window onto the chart for the screen, as its scroll bars and zoom choose it: the columns of
// span from the left and rows box rows from topBox down, each column columnWidth and each box
// row boxHeight pixels, with room for the title above, a price scale on either side and the
// column numbers and years below. Where both are at least kSmallestDrawnCell, boxes are squares
// of the smaller, whole pixels; else the layout summarises (PictureLayout::Summarised). span may
// reach past the chart's columns and the rows past its boxes: the scene holds what lies within.
PictureLayout LayOutView(const ColumnReport& report, ColumnSpan span, std::int64_t topBox,
                         std::int64_t rows, double columnWidth, double boxHeight);

// The same with square cells of cell pixels.
inline PictureLayout LayOutView(const ColumnReport& report, ColumnSpan span, std::int64_t topBox,
                                std::int64_t rows, double cell) {
    return LayOutView(report, span, topBox, rows, cell, cell);
}

} // namespace vorlix::analysis
