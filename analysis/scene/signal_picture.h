#pragma once

#include "analysis/signals/signals.h"

#include <cstdint>
#include <string>

namespace vorlix::analysis {

// Where a picture of the chart puts its columns and boxes: square cells, column `firstColumn`
// at `left`, box `topBox` at `top`; only columns firstColumn..lastColumn and boxes
// bottomBox..topBox are drawn.
struct ChartGeometry {
    double cell = 12;
    double left = 0;
    double top = 0;
    int firstColumn = 1;
    int lastColumn = 1;
    std::int64_t topBox = 0;
    std::int64_t bottomBox = 0;

    double X(int column) const { return left + (column - firstColumn) * cell; }
    double Y(std::int64_t box) const { return top + static_cast<double>(topBox - box) * cell; }
};

// Appends the trend lines, where they cross the drawn columns and boxes, as dashed lines through
// the middle of their boxes, and each signal of the drawn columns as a small arrow at the right
// edge of its box, pointing the way the signal points, with the name's short form beside it. The
// styles are classes the picture defines: "support", "resistance", "bullish", "bearish".
void AppendSignalsSvg(std::string& out, const ChartSignals& found, const ChartGeometry& geometry);

// The style sheet rules of those classes.
extern const char* const kSignalsSvgStyle;

} // namespace vorlix::analysis
