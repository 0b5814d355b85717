/*
 * Computes the layout of a window onto the chart in dependent steps: box size first, then label
 * spacing, label width, the grid's corner and finally the picture's size. PriceLabelWidth reads
 * the rows and top level, so those are filled in before it.
 */
#include "analysis/scene/view_layout.h"

#include "analysis/scene/picture_metrics.h"
#include "analysis/scene/price_scale.h"

#include <algorithm>
#include <cmath>

namespace vorlix::analysis {

PictureLayout LayOutView(const ColumnReport& report, ColumnSpan span, std::int64_t topBox,
                         std::int64_t rows, double columnWidth, double boxHeight) {
    PictureLayout layout;
    layout.firstColumn = span.first;
    // A report that never started has no box to lay out.
    if (report.settings) {
        // Both ends count, so 3 to 7 is 5 columns; a reversed span gives 0.
        layout.columns = std::max(0, span.last - span.first + 1);
        layout.topBox = topBox;
        layout.rows = std::max<std::int64_t>(rows, 0);
        layout.topLevel = report.LevelPrice(topBox);
    }
    const double smaller = std::min(columnWidth, boxHeight);
    if (smaller >= kSmallestDrawnCell) {
        // Cuts to whole pixels: 7.8 by 9 gives square cells of 7.
        layout.cell = static_cast<int>(smaller);
    } else {
        layout.cell = 0;
        layout.columnWidth = columnWidth;
        layout.boxHeight = boxHeight;
    }
    // Rounded up so labels never stand closer than the pitch: a pitch of 20 over boxes of 6 would
    // label every 4th.
    layout.labelEvery = std::max(1, static_cast<int>(std::ceil(kLabelPitch / layout.BoxHeight())));
    const int labelWidth = PriceLabelWidth(report, layout);
    layout.left = kMargin + labelWidth;
    layout.top = kTitleHeight;
    layout.width = static_cast<int>(std::ceil(layout.Right())) + labelWidth + kMargin;
    layout.height = static_cast<int>(std::ceil(layout.Bottom())) + kBottomHeight;
    return layout;
}

} // namespace vorlix::analysis
