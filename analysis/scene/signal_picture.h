#pragma once

#include "analysis/scene/chart_scene.h"
#include "analysis/signals/signals.h"

namespace vorlix::analysis {

// Adds to scene, within the columns and boxes its layout draws, the trend lines through the
// middle of their boxes, cut where they leave them, and each signal as a small arrow at the right
// edge of its box, pointing the way the signal points, with the name's short form beside it;
// a summarised layout has no room for the marks.
void AddSignalShapes(ChartScene& scene, const ChartSignals& found);

} // namespace vorlix::analysis
