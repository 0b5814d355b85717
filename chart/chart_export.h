#pragma once

#include "analysis/scene/chart_scene.h"

#include <QImage>
#include <QString>

namespace vorlix::chart {

class ChartView;

struct ExportResult {
    bool written = false;
    QString message; // why nothing was written, or a note on what was
};

// The scene painted on its background, at its own size.
QImage SceneImage(const analysis::ChartScene& scene);

// What the view shows, as a picture.
QImage VisibleImage(const ChartView& view);

// The view's chart as a PNG or SVG file: what the viewport shows, or the whole chart. The whole
// chart's SVG is vorlix-table's --svg picture, up to the same number of columns and with the same
// note beyond it.
ExportResult ExportVisiblePart(const ChartView& view, const QString& file, bool svg);
ExportResult ExportWholeChart(const ChartView& view, const QString& file, bool svg);

} // namespace vorlix::chart
