/*
 * Holds a position, a pitch in pixels per column and row, and the visible counts, and paints the
 * part of the chart they pick out. Keys, wheel, drags and zooms change position or pitch and go
 * through Relayout, which clamps the position, counts what fits and sets the scroll bars; a moved
 * scroll bar writes the position back directly. Painting and PointerText lay out from the same
 * values, so the text matches the picture. A new chart enters through Take, which must record its
 * extent before Relayout can clamp to it.
 */
#include "chart/chart_view.h"

#include "analysis/scene/chart_svg.h"
#include "analysis/scene/column_description.h"
#include "analysis/scene/view_layout.h"
#include "chart/scene_painter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace vorlix::chart {
namespace {

// The pixels around the grid (title, price scales, column numbers), as a layout keeps them.
QSizeF RoomAround(const analysis::PictureLayout& layout) {
    // Adds the margins on both sides: with left 60, width 500 and a grid ending at 480, the room
    // is 80.
    return {layout.left + layout.width - std::ceil(layout.Right()),
            layout.top + layout.height - std::ceil(layout.Bottom())};
}

// How many steps of pitch fit in length; a fitted pitch times its count lands a hair short or
// over in floating point, which must not cost a column.
double StepsIn(double length, double pitch) {
    // If seven fitted columns come out as 6.9999999, the small addition still counts seven.
    return std::floor(length / pitch + 1e-6);
}

constexpr double kZoomStep = 1.25;
constexpr int kWheelColumns = 3;

QColor Colour(std::string_view text) {
    return QColor(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace

ChartView::ChartView(QWidget* parent)
    : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves would arrive only while a button is held, and the crosshair would
    // not follow the pointer.
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::CrossCursor);
    // Bars that came and went with their range would resize the viewport from within Relayout,
    // which sets that range.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void ChartView::SetChart(std::shared_ptr<const ComputedChart> chart) {
    Take(std::move(chart));
    ShowLatest();
}

void ChartView::FollowChart(std::shared_ptr<const ComputedChart> chart) {
    // The count taken with the chart shown: its columns may have grown since.
    const bool atEnd = !chart_ || firstColumn_ + visibleColumns_ - 1 >= takenColumns_;
    // Take overwrites takenColumns_, so the test above has to come first. With first column 91, 10
    // visible and 100 taken, 91 + 10 - 1 reaches 100 and the view follows the end.
    Take(std::move(chart));
    if (atEnd) {
        ShowLatest();
    } else {
        Relayout();
    }
}

void ChartView::Clear() {
    chart_.reset();
    takenColumns_ = 0;
    Relayout();
}

void ChartView::Take(std::shared_ptr<const ComputedChart> chart) {
    // The extent first: a level too far from zero to count in boxes raises before anything
    // changes, and the chart shown stays.
    const analysis::ColumnReport& report = chart->Report();
    std::int64_t top = 0;
    std::int64_t bottom = 0;
    // The first column sets both ends and later ones widen them; a chart without columns keeps an
    // extent of 0 to 0.
    for (std::size_t index = 0; index < report.columns.size(); ++index) {
        const std::int64_t columnTop = report.TopLevel(report.columns[index]);
        const std::int64_t columnBottom = report.BottomLevel(report.columns[index]);
        top = index == 0 ? columnTop : std::max(top, columnTop);
        bottom = index == 0 ? columnBottom : std::min(bottom, columnBottom);
    }
    chart_ = std::move(chart);
    takenColumns_ = static_cast<int>(report.columns.size());
    chartTop_ = top;
    chartBottom_ = bottom;
}

void ChartView::SetShowSignals(bool on) {
    showSignals_ = on;
    // Marks and lines take no part in the fitting, so a repaint is enough.
    viewport()->update();
}

void ChartView::SetShowTrendLines(bool on) {
    showTrendLines_ = on;
    viewport()->update();
}

std::optional<analysis::ChartSignals> ChartView::ShownSignals(analysis::ColumnSpan span) const {
    if (!chart_ || !chart_->Signals() || (!showSignals_ && !showTrendLines_)) {
        return std::nullopt;
    }
    const analysis::ChartSignals& all = *chart_->Signals();
    analysis::ChartSignals within;
    within.trend = all.trend;
    if (showSignals_) {
        // Signals come in the order of their columns.
        const auto begin = std::lower_bound(
            all.signals.begin(), all.signals.end(), span.first,
            [](const analysis::Signal& signal, int column) { return signal.column < column; });
        for (auto signal = begin; signal != all.signals.end() && signal->column <= span.last;
             ++signal) {
            within.signals.push_back(*signal);
        }
    }
    if (showTrendLines_) {
        for (const analysis::TrendLine& line : all.lines) {
            // A line counts as soon as it overlaps the span: for columns 10 to 20, one from 5 to
            // 12 is kept and one from 2 to 9 is not.
            if (line.firstColumn <= span.last && line.lastColumn >= span.first) {
                within.lines.push_back(line);
            }
        }
    }
    return within;
}

analysis::PictureLayout ChartView::LayOut(int firstColumn, int columns, std::int64_t topBox,
                                          std::int64_t rows) const {
    // The span includes both ends: three columns from 5 are 5 to 7.
    return analysis::LayOutView(chart_->Report(), {firstColumn, firstColumn + columns - 1}, topBox,
                                rows, columnWidth_, boxHeight_);
}

// Relayout needs the margins and the pitch before it can know how many columns fit, so a single
// cell is laid out to learn them. firstColumn_ must already be a column of the chart.
analysis::PictureLayout ChartView::Probe() const {
    return LayOut(firstColumn_, 1, topBox_, 1);
}

void ChartView::Relayout() {
    if (!chart_ || chart_->Report().columns.empty()) {
        horizontalScrollBar()->setRange(0, 0);
        verticalScrollBar()->setRange(0, 0);
        // PointerText takes a count of zero as nothing to point at and returns before it lays
        // anything out.
        visibleColumns_ = 0;
        visibleRows_ = 0;
        viewport()->update();
        return;
    }
    const int columnCount = static_cast<int>(chart_->Report().columns.size());
    const std::int64_t rowCount = chartTop_ - chartBottom_ + 1;
    // Probe lays out this column, so it must exist; the tighter clamp below has to wait for the
    // visible count.
    firstColumn_ = std::clamp(firstColumn_, 1, columnCount);
    const analysis::PictureLayout probe = Probe();
    cell_ = probe.cell;
    const QSizeF room = RoomAround(probe);
    const QSize size = viewport()->size();
    // At least one column stays visible, even when the margins alone are wider than the viewport.
    visibleColumns_ =
        std::clamp(static_cast<int>(StepsIn(size.width() - room.width(), probe.ColumnWidth())), 1,
                   columnCount);
    visibleRows_ = std::clamp(
        static_cast<std::int64_t>(StepsIn(size.height() - room.height(), probe.BoxHeight())),
        std::int64_t{1}, rowCount);
    // With 100 columns and 30 visible, the first column can be 1 to 71. With boxes 10 to 60 and 20
    // visible rows, the top box can be 29 to 60, so no empty rows appear below the chart.
    firstColumn_ = std::clamp(firstColumn_, 1, columnCount - visibleColumns_ + 1);
    topBox_ = std::clamp(topBox_, chartBottom_ + visibleRows_ - 1, chartTop_);

    QScrollBar* columns = horizontalScrollBar();
    // Unblocked, a change of this bar would call scrollContentsBy, which also reads the row bar,
    // not yet set, and would overwrite topBox_ with its old place.
    const QSignalBlocker blockColumns(columns);
    columns->setRange(0, columnCount - visibleColumns_);
    columns->setPageStep(visibleColumns_);
    columns->setSingleStep(1);
    columns->setValue(firstColumn_ - 1);
    // Scroll bars count in int: a chart taller than that moves by more than a row per step.
    QScrollBar* rows = verticalScrollBar();
    const QSignalBlocker blockRows(rows);
    rows->setRange(0, static_cast<int>(std::min<std::int64_t>(rowCount - visibleRows_,
                                                              std::numeric_limits<int>::max())));
    rows->setPageStep(static_cast<int>(std::min<std::int64_t>(visibleRows_, 1 << 30)));
    rows->setSingleStep(1);
    // Value 0 is the chart's top; values grow downwards while box numbers fall.
    rows->setValue(static_cast<int>(chartTop_ - topBox_));
    viewport()->update();
    // The pointer may rest while the chart moves beneath it, so its text is made again. OnPointing
    // can therefore run during any relayout of a chart with columns.
    Point(pointer_);
}

void ChartView::ShowLatest() {
    if (!chart_ || chart_->Report().columns.empty()) {
        Relayout();
        return;
    }
    const analysis::ColumnReport& report = chart_->Report();
    const analysis::ReportColumn& last = report.columns.back();
    // A provisional place on the last column, from which Relayout can count the visible columns
    // and rows.
    firstColumn_ = static_cast<int>(report.columns.size());
    topBox_ = report.TopLevel(last);
    Relayout();
    // Now that the viewport's rows are known: the last column in the middle, the latest columns
    // ending at the right edge.
    const std::int64_t middle = (report.TopLevel(last) + report.BottomLevel(last)) / 2;
    // For a last column from box 31 to 40 and 20 visible rows, the middle is 35 and the top box
    // 45.
    ScrollTo(static_cast<int>(report.columns.size()) - visibleColumns_ + 1,
             middle + visibleRows_ / 2);
}

// Accepts positions outside the chart, since Relayout clamps them; the key, wheel and drag
// handlers rely on that and check no bounds.
void ChartView::ScrollTo(int firstColumn, std::int64_t topBox) {
    firstColumn_ = firstColumn;
    topBox_ = topBox;
    Relayout();
}

// The reverse of the mapping in Relayout: value 0 means column 1 and the chart's top box. The
// bars' ranges already bound both values, so no new fitting is needed.
void ChartView::scrollContentsBy(int, int) {
    firstColumn_ = horizontalScrollBar()->value() + 1;
    topBox_ = chartTop_ - verticalScrollBar()->value();
    viewport()->update();
    Point(pointer_);
}

void ChartView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Relayout();
}

void ChartView::Zoom(double factor) {
    double width = columnWidth_ * factor;
    double height = boxHeight_ * factor;
    // After Fit the two pitches may differ; the smaller one decides the square that both return
    // to.
    const double cell = std::min(columnWidth_, boxHeight_);
    if (std::min(width, height) >= analysis::kSmallestDrawnCell) {
        // Whole pixels once boxes are drawn, so that every step shows.
        const double whole = factor > 1 ? std::max(std::floor(cell * factor), cell + 1)
                                        : std::min(std::ceil(cell * factor), cell - 1);
        // From 12 a step in gives 15, and a step out gives 9.6, rounded up to 10. Where rounding
        // would return the old size, the one-pixel change in the line above takes over.
        width = height = std::clamp(whole, analysis::kSmallestDrawnCell, double{kLargestCell});
    } else if (chart_) {
        // No smaller than the whole chart in the viewport.
        const auto [fitWidth, fitHeight] = FittingPitch();
        // With 800 free pixels and 10000 columns the width stops at 0.08. If the chart would fit
        // at a larger pitch than kSmallestDrawnCell, that constant is the limit instead.
        width = std::max(width, std::min(fitWidth, analysis::kSmallestDrawnCell));
        height = std::max(height, std::min(fitHeight, analysis::kSmallestDrawnCell));
    }
    // Nothing to keep in place: the new pitch is just stored for the next chart.
    if (!chart_ || chart_->Report().columns.empty()) {
        columnWidth_ = width;
        boxHeight_ = height;
        return;
    }
    // Both middles are taken before Relayout changes the visible counts. With first column 41 and
    // 20 visible the middle is 51; if 16 fit after zooming, the view starts at 51 - 8 = 43.
    const int middleColumn = firstColumn_ + visibleColumns_ / 2;
    const std::int64_t middleBox = topBox_ - visibleRows_ / 2;
    columnWidth_ = width;
    boxHeight_ = height;
    Relayout();
    ScrollTo(middleColumn - visibleColumns_ / 2, middleBox + visibleRows_ / 2);
}

void ChartView::ZoomIn() {
    Zoom(kZoomStep);
}

void ChartView::ZoomOut() {
    Zoom(1 / kZoomStep);
}

// Needs a chart with columns, as it divides by their count. The margins are those at the current
// position and zoom, and at least one pixel is shared out, so the pitches stay above zero in a
// tiny viewport.
std::pair<double, double> ChartView::FittingPitch() const {
    const QSizeF room = RoomAround(Probe());
    const double columns = static_cast<double>(chart_->Report().columns.size());
    const double rows = static_cast<double>(chartTop_ - chartBottom_ + 1);
    return {std::max(viewport()->width() - room.width(), 1.0) / columns,
            std::max(viewport()->height() - room.height(), 1.0) / rows};
}

void ChartView::Fit() {
    if (!chart_ || chart_->Report().columns.empty()) {
        return;
    }
    const auto [width, height] = FittingPitch();
    const double cell = std::min({width, height, double{kLargestCell}});
    if (cell >= analysis::kSmallestDrawnCell) {
        // Rounded down so that the whole chart still fits: 7.9 becomes 7.
        columnWidth_ = boxHeight_ = std::floor(cell);
    } else {
        // Each direction fills the viewport by itself: 1000 columns and 50 rows in 800 by 600 free
        // pixels get 0.8 and 12.
        columnWidth_ = std::min(width, double{kLargestCell});
        boxHeight_ = std::min(height, double{kLargestCell});
    }
    firstColumn_ = 1;
    topBox_ = chartTop_;
    Relayout();
}

std::optional<analysis::ChartSignals>
ChartView::SignalsWithin(const analysis::PictureLayout& layout) const {
    // Where pixel columns summarise the chart, marks and lines would be a smear that costs
    // what the whole chart holds.
    if (layout.Summarised()) {
        return std::nullopt;
    }
    return ShownSignals({layout.firstColumn, layout.LastColumn()});
}

// Needs a chart with columns; paintEvent returns early in the other cases before it calls this.
analysis::ChartScene ChartView::VisibleScene() const {
    const analysis::PictureLayout layout =
        LayOut(firstColumn_, visibleColumns_, topBox_, visibleRows_);
    const std::optional<analysis::ChartSignals> within = SignalsWithin(layout);
    return analysis::BuildChartScene(chart_->Report(), layout, within ? &*within : nullptr, {},
                                     chart_->name);
}

void ChartView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Colour(analysis::kBackgroundColour));
    if (!chart_) {
        painter.setPen(Colour(analysis::kTextColour));
        painter.drawText(viewport()->rect(), Qt::AlignCenter,
                         tr("Open a quotes file (Ctrl+O) or drop one here"));
        return;
    }
    if (chart_->Report().columns.empty()) {
        painter.setPen(Colour(analysis::kTextColour));
        painter.drawText(
            viewport()->rect(), Qt::AlignCenter,
            tr("%1 has no columns with these settings").arg(QString::fromStdString(chart_->name)));
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    PaintChartScene(painter, VisibleScene());
    if (pointer_) {
        // Drawn after the scene, to lie on top of it. Without smoothing the lines stay sharp, and
        // a pen of width 0 is one pixel wide at any scale.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Colour(analysis::kTextColour), 0, Qt::DotLine));
        painter.drawLine(0, pointer_->y(), viewport()->width(), pointer_->y());
        painter.drawLine(pointer_->x(), 0, pointer_->x(), viewport()->height());
    }
}

QString ChartView::PointerText(QPoint at) const {
    if (!chart_ || visibleColumns_ == 0) {
        return {};
    }
    const analysis::PictureLayout layout =
        LayOut(firstColumn_, visibleColumns_, topBox_, visibleRows_);
    // The right and bottom edges are left out, so the divisions below cannot step past the last
    // visible column or row.
    if (at.x() < layout.left || at.x() >= layout.Right() || at.y() < layout.top ||
        at.y() >= layout.Bottom()) {
        return {};
    }
    // With the grid starting at 60 and columns 12 wide, x = 85 gives 25 / 12, cut to 2, the third
    // visible column. Rows subtract instead, because box numbers fall as y grows.
    const int column =
        layout.firstColumn + static_cast<int>((at.x() - layout.left) / layout.ColumnWidth());
    const std::int64_t box =
        layout.topBox - static_cast<std::int64_t>((at.y() - layout.top) / layout.BoxHeight());
    const analysis::ColumnReport& report = chart_->Report();
    // Both texts go in with one arg call, so a percent sign in the first is not taken for a
    // placeholder.
    return tr("Box %1 | %2")
        .arg(
            QString::fromStdString(analysis::LevelPriceText(report, box)),
            QString::fromStdString(analysis::ColumnDescription(report, chart_->Signals(), column)));
}

// Asks for no repaint itself; callers that move the crosshair call update on the viewport.
void ChartView::Point(std::optional<QPoint> at) {
    pointer_ = at;
    if (OnPointing) {
        OnPointing(at ? PointerText(*at) : QString());
    }
}

void ChartView::keyPressEvent(QKeyEvent* event) {
    if (!chart_) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const int lastColumn = static_cast<int>(chart_->Report().columns.size());
    switch (event->key()) {
    case Qt::Key_Left:
        ScrollTo(firstColumn_ - 1, topBox_);
        break;
    case Qt::Key_Right:
        ScrollTo(firstColumn_ + 1, topBox_);
        break;
    case Qt::Key_Up:
        ScrollTo(firstColumn_, topBox_ + 1);
        break;
    case Qt::Key_Down:
        ScrollTo(firstColumn_, topBox_ - 1);
        break;
    // Pages move through time, the way a chart is read.
    case Qt::Key_PageUp:
        // A full page: with 30 visible columns, column 71 goes to 41.
        ScrollTo(firstColumn_ - visibleColumns_, topBox_);
        break;
    case Qt::Key_PageDown:
        ScrollTo(firstColumn_ + visibleColumns_, topBox_);
        break;
    case Qt::Key_Home:
        ScrollTo(1, topBox_);
        break;
    case Qt::Key_End:
        ScrollTo(lastColumn - visibleColumns_ + 1, topBox_);
        break;
    case Qt::Key_Plus:
    // Plus shares its key with the equals sign on many keyboards, so zooming in works without
    // Shift.
    case Qt::Key_Equal:
        ZoomIn();
        break;
    case Qt::Key_Minus:
        ZoomOut();
        break;
    case Qt::Key_0:
        Fit();
        break;
    default:
        // The base class decides about other keys, and returning here keeps them from being
        // accepted below.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ChartView::wheelEvent(QWheelEvent* event) {
    if (!chart_) {
        return;
    }
    // A notch is 120 units, so a delta of 240 gives 2. Sideways steps count only when there is no
    // vertical one.
    const QPoint steps = event->angleDelta() / QWheelEvent::DefaultDeltasPerStep;
    const int notches = steps.y() != 0 ? steps.y() : steps.x();
    if (event->modifiers() & Qt::ControlModifier) {
        // One zoom per notch, so each is rounded to whole pixels in turn: two notches in from 12
        // give 15, then 18.
        for (int step = 0; step < std::abs(notches); ++step) {
            notches > 0 ? ZoomIn() : ZoomOut();
        }
    } else if (event->modifiers() & Qt::ShiftModifier) {
        // The same three per notch, here counted in box rows; turning the wheel away moves up.
        ScrollTo(firstColumn_, topBox_ + notches * kWheelColumns);
    } else {
        // Turning the wheel away goes back in time, as a page up does.
        ScrollTo(firstColumn_ - notches * kWheelColumns, topBox_);
    }
    event->accept();
}

void ChartView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Moves are measured from this point and not from the previous move, so the fractions cut
        // off in mouseMoveEvent do not add up over a long drag.
        dragFrom_ = event->position().toPoint();
        dragFirstColumn_ = firstColumn_;
        dragTopBox_ = topBox_;
        viewport()->setCursor(Qt::ClosedHandCursor);
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (dragFrom_ && chart_) {
        // The chart follows the hand: dragging right brings earlier columns in.
        const QPoint moved = at - *dragFrom_;
        // At 12 pixels per column, 30 pixels to the right go back two columns. Dragging down
        // raises the top box and brings higher boxes in.
        ScrollTo(dragFirstColumn_ - static_cast<int>(moved.x() / Probe().ColumnWidth()),
                 dragTopBox_ + static_cast<std::int64_t>(moved.y() / Probe().BoxHeight()));
    }
    // Comes after the scrolling, so the text describes what now lies under the pointer.
    Point(at);
    viewport()->update();
}

void ChartView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragFrom_.reset();
        viewport()->setCursor(Qt::CrossCursor);
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void ChartView::leaveEvent(QEvent* event) {
    // Without a pointer paintEvent draws no crosshair, and OnPointing gets an empty text.
    Point(std::nullopt);
    viewport()->update();
    QAbstractScrollArea::leaveEvent(event);
}

} // namespace vorlix::chart
