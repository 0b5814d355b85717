#include "analysis/scene/signal_picture.h"

#include "runtime/float_text.h"

#include <algorithm>

namespace vorlix::analysis {

namespace {

const TFormatSettings kPoint{'.'};

// Coordinates with at most two decimals: enough for any screen, short in the file.
void AppendCoordinate(std::string& out, double value) {
    out += FloatToStrF(value, ffFixed, 15, 2, kPoint);
}

bool PointsUp(SignalKind kind) {
    return IsBuy(kind) || kind == SignalKind::LowPole || kind == SignalKind::ResistanceBroken;
}

void AppendLine(std::string& out, const TrendLine& line, const PictureLayout& layout) {
    int first = std::max(line.firstColumn, layout.firstColumn);
    int last = std::min(line.lastColumn, layout.LastColumn());
    // The line runs one box per column, so the columns where it lies within the drawn boxes
    // are one run: cut off the ends above and below.
    const auto outside = [&](int column) {
        const std::int64_t box = line.BoxAt(column);
        return box > layout.topBox || box < layout.BottomBox();
    };
    while (first <= last && outside(first)) {
        ++first;
    }
    while (last >= first && outside(last)) {
        --last;
    }
    if (first > last) {
        return;
    }
    const double half = layout.cell / 2.0;
    out += "<line class=\"";
    out += line.bullish ? "support" : "resistance";
    out += "\" x1=\"";
    AppendCoordinate(out, layout.X(first) + half);
    out += "\" y1=\"";
    AppendCoordinate(out, layout.Y(line.BoxAt(first)) + half);
    out += "\" x2=\"";
    AppendCoordinate(out, layout.X(last) + half);
    out += "\" y2=\"";
    AppendCoordinate(out, layout.Y(line.BoxAt(last)) + half);
    out += "\"/>\n";
}

// A filled triangle at the right edge of the box and the short name to its right.
void AppendMark(std::string& out, const Signal& signal, const PictureLayout& layout) {
    const bool up = PointsUp(signal.kind);
    const double cell = layout.cell;
    const double x = layout.X(signal.column) + cell;
    const double y = layout.Y(signal.box);
    const double tipY = up ? y : y + cell;
    const double baseY = up ? y + cell * 0.6 : y + cell * 0.4;
    out += "<g class=\"";
    out += up ? "bullish" : "bearish";
    out += "\"><path d=\"M";
    AppendCoordinate(out, x + cell * 0.3);
    out += ' ';
    AppendCoordinate(out, tipY);
    out += 'L';
    AppendCoordinate(out, x);
    out += ' ';
    AppendCoordinate(out, baseY);
    out += 'H';
    AppendCoordinate(out, x + cell * 0.6);
    out += "Z\"/><text x=\"";
    AppendCoordinate(out, x + cell * 0.7);
    out += "\" y=\"";
    AppendCoordinate(out, y + cell * 0.8);
    out += "\">";
    out += SignalShortName(signal.kind);
    out += "</text></g>\n";
}

} // namespace

std::string SignalsSvgStyle() {
    std::string style =
        ".support, .resistance { stroke-width: 1.5; stroke-dasharray: 4 3; fill: none; }\n";
    style += ".support { stroke: ";
    style += kRisingColour;
    style += "; }\n.resistance { stroke: ";
    style += kFallingColour;
    style += "; }\n.bullish { fill: ";
    style += kRisingColour;
    style += "; }\n.bearish { fill: ";
    style += kFallingColour;
    // A halo of the background keeps the short names readable over the marks of the next
    // column.
    style += "; }\n.bullish text, .bearish text { font: bold 8px sans-serif; paint-order: stroke;"
             " stroke: ";
    style += kBackgroundColour;
    style += "; stroke-width: 2px; }\n";
    return style;
}

void AppendSignalsSvg(std::string& out, const ChartSignals& found, const PictureLayout& layout) {
    for (const TrendLine& line : found.lines) {
        AppendLine(out, line, layout);
    }
    for (const Signal& signal : found.signals) {
        if (signal.column >= layout.firstColumn && signal.column <= layout.LastColumn()) {
            AppendMark(out, signal, layout);
        }
    }
}

} // namespace vorlix::analysis
