#pragma once

#include "analysis/scene/chart_scene.h"

#include <ostream>

namespace vorlix::analysis {

// Writes scene as an SVG picture: each glyph defined once and placed by reference, each column's
// boxes in a group whose title is the column's description (a browser shows it on hover), the
// trend lines and signal marks styled by the classes "support", "resistance", "bullish" and
// "bearish".
void WriteSceneSvg(std::ostream& out, const ChartScene& scene);

} // namespace vorlix::analysis
