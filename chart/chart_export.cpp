/*
 * Exports a chart as PNG or SVG, either the part a view shows or the whole chart. PNG pictures are
 * painted from a scene into an image in memory, while SVG is written as text straight to the file.
 * The visible part uses the view's own scene; the whole chart is laid out anew, with cells shrunk
 * until the picture fits the size limits. Each export returns whether the file was written and a
 * message for the user, which can also accompany a success.
 */
#include "chart/chart_export.h"

#include "analysis/scene/chart_svg.h"
#include "analysis/scene/scene_svg.h"
#include "analysis/scene/view_layout.h"
#include "chart/chart_view.h"
#include "chart/scene_painter.h"
#include "tools/vorlix_table/table_run.h"

#include <QCoreApplication>
#include <QPainter>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace vorlix::chart {
namespace {

// Beyond this many pixels a side painting and PNG readers start to fail, and beyond this many in
// all the picture would take more memory than a desktop can spare.
constexpr double kLargestImageSide = 32'000;
// At four bytes a pixel in RGB32 this comes to 256 MB.
constexpr double kLargestImagePixels = 64e6;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

ExportResult SaveImage(const QImage& image, const QString& file) {
    if (!image.save(file, "PNG")) {
        return {false, QCoreApplication::translate("ChartExport", "Cannot write %1").arg(file)};
    }
    return {true, {}};
}

} // namespace

QImage SceneImage(const analysis::ChartScene& scene) {
    // A side of zero would give a null image that can be neither painted nor saved, hence at least
    // one pixel. A new image's pixels are uninitialised until the fill.
    QImage image(std::max(scene.width, 1), std::max(scene.height, 1), QImage::Format_RGB32);
    image.fill(
        QColor(QString::fromLatin1(analysis::kBackgroundColour.data(),
                                   static_cast<qsizetype>(analysis::kBackgroundColour.size()))));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintChartScene(painter, scene);
    return image;
}

QImage VisibleImage(const ChartView& view) {
    return SceneImage(view.VisibleScene());
}

ExportResult ExportVisiblePart(const ChartView& view, const QString& file, bool svg) {
    if (!svg) {
        return SaveImage(VisibleImage(view), file);
    }
    std::ofstream out(file.toStdString(), std::ios::binary | std::ios::trunc);
    if (out) {
        analysis::WriteSceneSvg(out, view.VisibleScene());
        // Closing flushes the buffer, so a write that fails only then, as on a full disk, still
        // shows in the check below.
        out.close();
    }
    if (!out) {
        return {false, QCoreApplication::translate("ChartExport", "Cannot write %1: %2")
                           .arg(file, std::strerror(errno))};
    }
    return {true, {}};
}

// The view must have a chart, since it is dereferenced without a check.
ExportResult ExportWholeChart(const ChartView& view, const QString& file, bool svg) {
    const ComputedChart& chart = *view.Chart();
    std::ostringstream notes;
    if (svg) {
        table::TableOptions options;
        options.svg = file.toStdString();
        const bool written = table::WritePicture(options, chart.Report(), chart.name, {}, notes);
        // Whatever was noted while writing becomes the message, on success as well as on failure.
        return {written, Text(notes.str()).trimmed()};
    }
    const analysis::ColumnSpan span = analysis::PictureColumns(chart.Report(), std::nullopt);
    const analysis::PictureLayout picture = analysis::LayOutPicture(chart.Report(), span);
    const int columns = span.last - span.first + 1;
    const double rows = static_cast<double>(picture.rows);
    // The largest whole cell that keeps both sides and the area within the limits. For 5000
    // columns by 400 rows and a preferred cell of 10, the sides allow 6.4 and 80 and the area
    // allows 5.66, so the cell is 5. Rounding down keeps the cells within every limit.
    const int cell = static_cast<int>(
        std::min({static_cast<double>(picture.cell), kLargestImageSide / columns,
                  kLargestImageSide / rows, std::sqrt(kLargestImagePixels / (columns * rows))}));
    // 5000 columns by 20,000 rows would allow only 0.8 pixels a cell, which rounds to 0.
    if (cell < 1) {
        return {false,
                QCoreApplication::translate(
                    "ChartExport", "The whole chart is too large for a PNG picture; export it "
                                   "as SVG or export the visible part")};
    }
    // Same columns, top box and rows as the picture layout; only the cell size differs.
    const analysis::PictureLayout layout =
        analysis::LayOutView(chart.Report(), span, picture.topBox, picture.rows, cell);
    QString note;
    if (span.first > 1) {
        note = QCoreApplication::translate(
                   "ChartExport", "The chart has %1 columns; the picture shows the last %2")
                   .arg(chart.Report().columns.size())
                   .arg(columns);
    }
    // Asked for the exported columns, not the visible ones. The optional stays in a local because
    // the scene is built from a pointer into it.
    const std::optional<analysis::ChartSignals> signals = view.ShownSignals(span);
    ExportResult result =
        SaveImage(SceneImage(analysis::BuildChartScene(
                      chart.Report(), layout, signals ? &*signals : nullptr, {}, chart.name)),
                  file);
    // On failure the message already holds the write error, which the note must not replace.
    if (result.written) {
        result.message = note;
    }
    return result;
}

} // namespace vorlix::chart
