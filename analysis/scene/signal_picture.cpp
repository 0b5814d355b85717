#include "analysis/scene/signal_picture.h"

#include <algorithm>

namespace vorlix::analysis {

namespace {

bool PointsUp(SignalKind kind) {
    return IsBuy(kind) || kind == SignalKind::LowPole || kind == SignalKind::ResistanceBroken;
}

bool WithinRows(const PictureLayout& layout, std::int64_t box) {
    return box <= layout.topBox && box >= layout.BottomBox();
}

void AddLine(ChartScene& scene, const TrendLine& line) {
    const PictureLayout& layout = scene.layout;
    int first = std::max<int>(line.firstColumn, layout.firstColumn);
    int last = std::min<int>(line.lastColumn, layout.LastColumn());
    // The line runs one box per column, so the columns where it lies within the drawn boxes
    // are one run: cut off the ends above and below.
    while (first <= last && !WithinRows(layout, line.BoxAt(first))) {
        ++first;
    }
    while (last >= first && !WithinRows(layout, line.BoxAt(last))) {
        --last;
    }
    if (first > last) {
        return;
    }
    const double halfWidth = layout.ColumnWidth() / 2;
    const double halfHeight = layout.BoxHeight() / 2;
    scene.trendLines.push_back(
        {line.bullish,
         {layout.X(first) + halfWidth, layout.Y(line.BoxAt(first)) + halfHeight},
         {layout.X(last) + halfWidth, layout.Y(line.BoxAt(last)) + halfHeight}});
}

// A filled triangle at the right edge of the box and the short name to its right.
void AddMark(ChartScene& scene, const Signal& signal) {
    const PictureLayout& layout = scene.layout;
    const bool up = PointsUp(signal.kind);
    const double cell = layout.ColumnWidth();
    const double x = layout.X(signal.column) + cell;
    const double y = layout.Y(signal.box);
    const double baseY = up ? y + cell * 0.6 : y + cell * 0.4;
    scene.signalMarks.push_back({.up = up,
                                 .tip = {x + cell * 0.3, up ? y : y + cell},
                                 .baseLeft = {x, baseY},
                                 .baseRight = x + cell * 0.6,
                                 .textAt = {x + cell * 0.7, y + cell * 0.8},
                                 .text = SignalShortName(signal.kind)});
}

} // namespace

void AddSignalShapes(ChartScene& scene, const ChartSignals& found) {
    const PictureLayout& layout = scene.layout;
    for (const TrendLine& line : found.lines) {
        AddLine(scene, line);
    }
    // Marks narrower than a few pixels would only hide the summary.
    if (layout.Summarised()) {
        return;
    }
    for (const Signal& signal : found.signals) {
        if (signal.column >= layout.firstColumn && signal.column <= layout.LastColumn() &&
            WithinRows(layout, signal.box)) {
            AddMark(scene, signal);
        }
    }
}

} // namespace vorlix::analysis
