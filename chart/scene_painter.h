#pragma once

#include "analysis/scene/chart_scene.h"

class QPainter;

namespace vorlix::chart {

// Paints scene with its top-left corner at the painter's origin, in device-independent pixels:
// the picture the SVG writer writes of the same scene. Grid and level lines are hairlines one
// device pixel wide on any screen; marks, trend lines and text scale with the picture.
void PaintChartScene(QPainter& painter, const analysis::ChartScene& scene);

} // namespace vorlix::chart
