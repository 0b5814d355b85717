#pragma once

#include "analysis/scene/picture_layout.h"
#include "analysis/signals/signals.h"

#include <string>

namespace vorlix::analysis {

// Appends the trend lines, where they cross the drawn columns and boxes, as dashed lines through
// the middle of their boxes, and each signal of the drawn columns as a small arrow at the right
// edge of its box, pointing the way the signal points, with the name's short form beside it. The
// styles are classes the picture defines: "support", "resistance", "bullish", "bearish".
void AppendSignalsSvg(std::string& out, const ChartSignals& found, const PictureLayout& layout);

// The style sheet rules of those classes.
std::string SignalsSvgStyle();

} // namespace vorlix::analysis
