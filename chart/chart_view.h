#pragma once

#include "analysis/scene/chart_scene.h"
#include "analysis/scene/chart_svg.h"
#include "chart/computed_chart.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace vorlix::chart {

// The chart on screen: a window onto its columns and box rows, moved by the scroll bars, a
// mouse drag, the wheel and the keys, and zoomed by the size of a box. Each frame lays out and
// paints only what the viewport shows, so it costs the same for a short chart as for one of a
// million columns; where columns get narrower than a few pixels the scene summarises each pixel
// column instead. The pointer draws a crosshair and tells OnPointing what lies under it.
class ChartView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kLargestCell = 48;
    static constexpr int kDefaultCell = 12;

    explicit ChartView(QWidget* parent = nullptr);

    // Shows chart from its latest columns. Raises EConvertError, keeping the chart shown, when a
    // level lies too far from zero to be counted in boxes.
    void SetChart(std::shared_ptr<const ComputedChart> chart);
    // Shows chart, the one shown grown or read again, where the view was, or from its latest
    // columns when the view showed the last one. Raises as SetChart does.
    void FollowChart(std::shared_ptr<const ComputedChart> chart);
    const ComputedChart* Chart() const { return chart_.get(); }
    // Shows no chart.
    void Clear();

    void SetShowSignals(bool on);
    void SetShowTrendLines(bool on);
    bool ShowsSignals() const { return showSignals_; }
    bool ShowsTrendLines() const { return showTrendLines_; }
    // The signals and trend lines drawn in span's columns, as the switches choose them; none
    // when both are off.
    std::optional<analysis::ChartSignals> ShownSignals(analysis::ColumnSpan span) const;

    // Zooming keeps the column at the middle of the viewport where it was.
    void ZoomIn();
    void ZoomOut();
    // The whole chart in the viewport, summarised where it must be.
    void Fit();
    // The side of a box in pixels, or 0 while the view summarises.
    int Cell() const { return cell_; }

    // The first visible column (1-based) and the box at the top of the viewport.
    int FirstColumn() const { return firstColumn_; }
    std::int64_t TopBox() const { return topBox_; }
    int VisibleColumns() const { return visibleColumns_; }
    std::int64_t VisibleRows() const { return visibleRows_; }
    // What the viewport shows, laid out as it is painted.
    analysis::ChartScene VisibleScene() const;

    // The status line for the column under the pointer; empty when it points at none.
    std::function<void(const QString& text)> OnPointing;
    QString PointerText(QPoint at) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Takes chart and its extent in boxes.
    void Take(std::shared_ptr<const ComputedChart> chart);
    analysis::PictureLayout LayOut(int firstColumn, int columns, std::int64_t topBox,
                                   std::int64_t rows) const;
    // One column and row where the view stands: its cell and the room around its grid.
    analysis::PictureLayout Probe() const;
    // Fits the window's columns and rows to the viewport at the current zoom and sets the scroll
    // bars; keeps the first column and top box where they can stay.
    void Relayout();
    void ShowLatest();
    void ScrollTo(int firstColumn, std::int64_t topBox);
    // Scales the columns and rows by factor, keeping the middle of the viewport in place.
    void Zoom(double factor);
    // The pixels per column and per row that show the whole chart.
    std::pair<double, double> FittingPitch() const;
    // The shown signals and trend lines that reach into layout's columns, so that a frame costs
    // what it shows; none while the view summarises.
    std::optional<analysis::ChartSignals>
    SignalsWithin(const analysis::PictureLayout& layout) const;
    void Point(std::optional<QPoint> at);

    std::shared_ptr<const ComputedChart> chart_;
    int takenColumns_ = 0; // the chart's columns when it was taken
    bool showSignals_ = true;
    bool showTrendLines_ = true;
    // The chart's extent: its highest and lowest box over all columns.
    std::int64_t chartTop_ = 0;
    std::int64_t chartBottom_ = 0;

    // Pixels per column and per box row: a square of whole pixels while boxes are drawn, else
    // fractions of a pixel each, which need not be the same for the whole chart to fit.
    double columnWidth_ = kDefaultCell;
    double boxHeight_ = kDefaultCell;
    int cell_ = kDefaultCell;
    int firstColumn_ = 1;
    std::int64_t topBox_ = 0;
    int visibleColumns_ = 0;
    std::int64_t visibleRows_ = 0;

    std::optional<QPoint> pointer_;
    std::optional<QPoint> dragFrom_;
    int dragFirstColumn_ = 1;
    std::int64_t dragTopBox_ = 0;
};

} // namespace vorlix::chart
