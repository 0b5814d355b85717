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

void AppendLine(std::string& out, const TrendLine& line, const ChartGeometry& geometry) {
    int first = std::max(line.firstColumn, geometry.firstColumn);
    int last = std::min(line.lastColumn, geometry.lastColumn);
    // The line runs one box per column, so the columns where it lies within the drawn boxes
    // are one run: cut off the ends above and below.
    const auto outside = [&](int column) {
        const std::int64_t box = line.BoxAt(column);
        return box > geometry.topBox || box < geometry.bottomBox;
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
    const double half = geometry.cell / 2;
    out += "<line class=\"";
    out += line.bullish ? "support" : "resistance";
    out += "\" x1=\"";
    AppendCoordinate(out, geometry.X(first) + half);
    out += "\" y1=\"";
    AppendCoordinate(out, geometry.Y(line.BoxAt(first)) + half);
    out += "\" x2=\"";
    AppendCoordinate(out, geometry.X(last) + half);
    out += "\" y2=\"";
    AppendCoordinate(out, geometry.Y(line.BoxAt(last)) + half);
    out += "\"/>\n";
}

// A filled triangle at the right edge of the box and the short name to its right.
void AppendMark(std::string& out, const Signal& signal, const ChartGeometry& geometry) {
    const bool up = PointsUp(signal.kind);
    const double cell = geometry.cell;
    const double x = geometry.X(signal.column) + cell;
    const double y = geometry.Y(signal.box);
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

const char* const kSignalsSvgStyle =
    ".support, .resistance { stroke-width: 1.5; stroke-dasharray: 4 3; fill: none; }\n"
    ".support { stroke: #0072b2; }\n"
    ".resistance { stroke: #d55e00; }\n"
    ".bullish { fill: #0072b2; }\n"
    ".bearish { fill: #d55e00; }\n"
    // A white halo keeps the short names readable over the marks of the next column.
    ".bullish text, .bearish text { font: bold 8px sans-serif; paint-order: stroke;"
    " stroke: #ffffff; stroke-width: 2px; }\n";

void AppendSignalsSvg(std::string& out, const ChartSignals& found, const ChartGeometry& geometry) {
    for (const TrendLine& line : found.lines) {
        AppendLine(out, line, geometry);
    }
    for (const Signal& signal : found.signals) {
        if (signal.column >= geometry.firstColumn && signal.column <= geometry.lastColumn) {
            AppendMark(out, signal, geometry);
        }
    }
}

} // namespace vorlix::analysis
