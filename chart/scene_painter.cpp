/*
 * Draws a laid-out chart scene with a QPainter. PaintChartScene works from back to front:
 * background and title, grid, scales and level lines, boxes or pixel columns, labels, then trend
 * lines and signal marks, so later parts cover earlier ones. Positions come from the scene, and
 * each part sets the pens and fonts it needs rather than relying on the part before. Parts that
 * turn antialiasing on turn it off again for the next.
 */
#include "chart/scene_painter.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

namespace vorlix::chart {

namespace {

using analysis::ChartScene;

// The length is passed along because a string_view need not end in a zero byte.
QColor Colour(std::string_view hex) {
    return QColor(QString::fromLatin1(hex.data(), static_cast<qsizetype>(hex.size())));
}

QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QFont SceneFont(int pixelSize, bool bold = false) {
    QFont font;
    font.setFamilies(
        {QStringLiteral("DejaVu Sans"), QStringLiteral("Verdana"), QStringLiteral("sans-serif")});
    // Qt takes only pixel sizes above zero, so a size of 0 becomes 1.
    font.setPixelSize(std::max(pixelSize, 1));
    font.setBold(bold);
    return font;
}

QPen Hairline(const QColor& colour) {
    QPen pen(colour, 1);
    // One device pixel wide however the painter is scaled.
    pen.setCosmetic(true);
    return pen;
}

QPen DashedHairline(const QColor& colour) {
    QPen pen = Hairline(colour);
    // Counted in pen widths; with a pen of 1 that is 4 pixels drawn and 3 left out.
    pen.setDashPattern({4, 3});
    return pen;
}

enum class Anchor { Start, Middle, End };

// Text on its baseline at (x, y), anchored as the SVG writer anchors it.
void DrawText(QPainter& painter, double x, double y, const QString& text, Anchor anchor) {
    if (anchor != Anchor::Start) {
        // Measured in the painter's current font, so callers set the font first. With an advance
        // of 30, text at x = 100 starts at 85 for Middle and at 70 for End.
        const double advance = QFontMetricsF(painter.font()).horizontalAdvance(text);
        x -= anchor == Anchor::Middle ? advance / 2 : advance;
    }
    painter.drawText(QPointF(x, y), text);
}

void PaintGrid(QPainter& painter, const ChartScene& scene) {
    const analysis::PictureLayout& layout = scene.layout;
    const double right = layout.Right();
    const double bottom = layout.Bottom();
    std::vector<QLineF> lines;
    // One line more than cells each way closes the grid: 3 rows and 5 columns take 4 + 6 = 10
    // lines.
    lines.reserve(static_cast<std::size_t>(layout.rows + layout.columns + 2));
    for (std::int64_t row = 0; row <= layout.rows; ++row) {
        const double y = layout.top + static_cast<double>(row) * layout.cell;
        lines.emplace_back(layout.left, y, right, y);
    }
    for (int column = 0; column <= layout.columns; ++column) {
        const double x = layout.left + column * layout.cell;
        lines.emplace_back(x, layout.top, x, bottom);
    }
    painter.setPen(Hairline(Colour(analysis::kGridColour)));
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
}

void PaintScales(QPainter& painter, const ChartScene& scene) {
    painter.setFont(SceneFont(analysis::kLabelFontSize));
    painter.setPen(Colour(analysis::kTextColour));
    for (const analysis::ScenePriceLabel& label : scene.priceLabels) {
        const QString text = Text(label.text);
        // The left label ends at its x and the right one starts at its x, so prices of different
        // lengths line up on the side facing the chart.
        DrawText(painter, scene.leftLabelX, label.y, text, Anchor::End);
        DrawText(painter, scene.rightLabelX, label.y, text, Anchor::Start);
    }
}

void PaintLevelLines(QPainter& painter, const ChartScene& scene) {
    painter.setPen(DashedHairline(Colour(analysis::kTextColour)));
    for (const int y : scene.levelLineYs) {
        painter.drawLine(QPointF(scene.layout.left, y), QPointF(scene.layout.Right(), y));
    }
}

// The x as two strokes, the o as a circle, and in place of either a month's character.
void PaintBoxes(QPainter& painter, const ChartScene& scene) {
    const analysis::SceneGlyphs& glyphs = scene.glyphs;
    const QColor rising = Colour(analysis::kRisingColour);
    const QColor falling = Colour(analysis::kFallingColour);
    // Crosses are gathered while the circles are drawn, so the pen changes once and not with every
    // box. Months wait for a pass of their own, which sets their font once.
    std::vector<QLineF> crosses;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(falling, glyphs.strokeWidth));
    for (const analysis::SceneBox& box : scene.boxes) {
        if (box.month != '\0') {
            continue;
        }
        if (box.rising) {
            // With near 2 and far 8, a box at (100, 50) gets strokes from (102, 52) to (108, 58)
            // and from (108, 52) to (102, 58).
            crosses.emplace_back(box.x + glyphs.near, box.y + glyphs.near, box.x + glyphs.far,
                                 box.y + glyphs.far);
            crosses.emplace_back(box.x + glyphs.far, box.y + glyphs.near, box.x + glyphs.near,
                                 box.y + glyphs.far);
        } else {
            painter.drawEllipse(QPointF(box.x + glyphs.centre, box.y + glyphs.centre),
                                glyphs.radius, glyphs.radius);
        }
    }
    painter.setPen(QPen(rising, glyphs.strokeWidth));
    painter.drawLines(crosses.data(), static_cast<int>(crosses.size()));
    painter.setFont(SceneFont(glyphs.monthFontSize, true));
    for (const analysis::SceneBox& box : scene.boxes) {
        if (box.month != '\0') {
            painter.setPen(box.rising ? rising : falling);
            DrawText(painter, box.x + glyphs.monthX, box.y + glyphs.monthBaseline,
                     QString(QChar::fromLatin1(box.month)), Anchor::Middle);
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void PaintPixelColumns(QPainter& painter, const ChartScene& scene) {
    const QColor rising = Colour(analysis::kRisingColour);
    const QColor falling = Colour(analysis::kFallingColour);
    for (const analysis::ScenePixelColumn& column : scene.pixelColumns) {
        // One bar in a single colour, even where the column is only mostly rising; top 40 and
        // bottom 55 give a height of 15.
        painter.fillRect(QRectF(column.x, column.top, column.width, column.bottom - column.top),
                         column.MostlyRising() ? rising : falling);
    }
}

void PaintColumnLabels(QPainter& painter, const ChartScene& scene) {
    painter.setPen(Colour(analysis::kTextColour));
    painter.setFont(SceneFont(analysis::kLabelFontSize));
    for (const analysis::SceneColumnNumber& number : scene.columnNumbers) {
        DrawText(painter, number.x, scene.columnNumberY, QString::number(number.number),
                 Anchor::Middle);
    }
    painter.setFont(SceneFont(analysis::kLabelFontSize, true));
    for (const analysis::SceneYear& year : scene.years) {
        DrawText(painter, year.x, year.y, QString::number(year.year), Anchor::Middle);
    }
}

// A signal name's outline at the origin. Qt loads outlines from the font file and runs its hints
// at every call, which cost a frame more than all its boxes; the short names are a handful, so
// each thread that paints keeps those it has drawn.
const QPainterPath& NameOutline(const QFont& font, const QString& text) {
    // One map per thread needs no lock. Entries are kept until the thread ends, which suits a few
    // names and fonts; texts without end would make it grow without limit.
    thread_local std::map<std::pair<QString, QString>, QPainterPath> outlines;
    const auto key = std::make_pair(font.key(), text);
    auto found = outlines.find(key);
    if (found == outlines.end()) {
        QPainterPath outline;
        outline.addText(QPointF(0, 0), font, text);
        found = outlines.emplace(key, std::move(outline)).first;
    }
    // Map entries stay where they are when others are added, so the reference still holds after
    // later calls on the same thread.
    return found->second;
}

void PaintSignals(QPainter& painter, const ChartScene& scene) {
    const QColor rising = Colour(analysis::kRisingColour);
    const QColor falling = Colour(analysis::kFallingColour);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const analysis::SceneTrendLine& line : scene.trendLines) {
        QPen pen(line.bullish ? rising : falling, 1.5);
        pen.setDashPattern({4 / 1.5, 3 / 1.5}); // the SVG's 4 and 3 pixels, in pen widths
        painter.setPen(pen);
        painter.drawLine(QPointF(line.from.x, line.from.y), QPointF(line.to.x, line.to.y));
    }
    const QFont font = SceneFont(analysis::kSignalFontSize, true);
    const QPen halo(Colour(analysis::kBackgroundColour), 2);
    // The arrows are filled without an outline; strokePath brings its own pen for the halo.
    painter.setPen(Qt::NoPen);
    for (const analysis::SceneSignalMark& mark : scene.signalMarks) {
        const QColor colour = mark.up ? rising : falling;
        // The base is level, so its right corner needs only an x and takes the y of the left one.
        const QPolygonF arrow{QPointF(mark.tip.x, mark.tip.y),
                              QPointF(mark.baseLeft.x, mark.baseLeft.y),
                              QPointF(mark.baseRight, mark.baseLeft.y)};
        painter.setBrush(colour);
        painter.drawPolygon(arrow);
        // A halo of the background keeps the short names readable over the next column's marks.
        const QPainterPath name =
            NameOutline(font, Text(mark.text)).translated(mark.textAt.x, mark.textAt.y);
        // The stroke straddles the outline, 1 pixel on either side, so the fill must come after it
        // to cover the half that falls inside the letters.
        painter.strokePath(name, halo);
        painter.fillPath(name, colour);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

} // namespace

void PaintChartScene(QPainter& painter, const ChartScene& scene) {
    // Paired with the restore at the end, this gives the caller back its pen, brush, font and
    // hints, whatever the parts leave set.
    painter.save();
    painter.fillRect(QRectF(0, 0, scene.width, scene.height), Colour(analysis::kBackgroundColour));
    painter.setPen(Colour(analysis::kTextColour));
    painter.setFont(SceneFont(analysis::kTitleFontSize));
    DrawText(painter, scene.titleAt.x, scene.titleAt.y, Text(scene.title), Anchor::Start);
    // A chart without columns is just its background and title.
    if (scene.layout.columns > 0) {
        // When summarised, boxes are not drawn one by one, so the grid is left out and pixel
        // columns take their place.
        if (!scene.layout.Summarised()) {
            PaintGrid(painter, scene);
        }
        PaintScales(painter, scene);
        PaintLevelLines(painter, scene);
        if (scene.layout.Summarised()) {
            PaintPixelColumns(painter, scene);
        } else {
            PaintBoxes(painter, scene);
        }
        PaintColumnLabels(painter, scene);
        PaintSignals(painter, scene);
    }
    painter.restore();
}

} // namespace vorlix::chart
