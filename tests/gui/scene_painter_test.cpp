// The chart scene painted with QPainter: marks, scales and summaries where the scene puts them,
// probed pixel by pixel on an image.
#include "analysis/scene/chart_svg.h"
#include "analysis/scene/view_layout.h"
#include "chart/scene_painter.h"
#include "tests/analysis/worked_example_report.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <gtest/gtest.h>

namespace vorlix::testing {
namespace {

QImage Painted(const analysis::ChartScene& scene, qreal devicePixelRatio = 1) {
    QImage image(QSize(scene.width, scene.height) * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::black);
    QPainter painter(&image);
    chart::PaintChartScene(painter, scene);
    return image;
}

bool Near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue()) <
           60;
}

// How many pixels of the device-independent rectangle area are near colour.
int PixelsNear(const QImage& image, const QRect& area, std::string_view colour) {
    const QColor wanted(QString::fromLatin1(colour.data(), static_cast<qsizetype>(colour.size())));
    const qreal ratio = image.devicePixelRatio();
    const QRect device(area.topLeft() * ratio, area.size() * ratio);
    int count = 0;
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x) {
            count += Near(image.pixelColor(x, y), wanted) ? 1 : 0;
        }
    }
    return count;
}

// How many pixels of area are dark: the strokes of antialiased text in the text colour.
int DarkPixels(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += image.pixelColor(x, y).lightness() < 160 ? 1 : 0;
        }
    }
    return count;
}

QRect CellOf(const analysis::SceneBox& box, int cell) {
    return QRect(box.x, box.y, cell, cell);
}

TEST(ScenePainter, XAndOBoxesInTheirColoursWhereTheScenePutsThem) {
    const analysis::ColumnReport report = WorkedExampleReport();
    const analysis::PictureLayout layout = analysis::LayOutPicture(report, {1, 3});
    const analysis::ChartScene scene =
        analysis::BuildChartScene(report, layout, nullptr, {}, "example.csv");
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage image = Painted(scene, ratio);
        const analysis::SceneBox& x = scene.BoxesOf(scene.columns[0]).front();
        const analysis::SceneBox& o = scene.BoxesOf(scene.columns[1]).front();
        ASSERT_TRUE(x.rising);
        ASSERT_FALSE(o.rising);
        EXPECT_GE(PixelsNear(image, CellOf(x, layout.cell), analysis::kRisingColour), 4 * ratio);
        EXPECT_EQ(PixelsNear(image, CellOf(x, layout.cell), analysis::kFallingColour), 0);
        EXPECT_GE(PixelsNear(image, CellOf(o, layout.cell), analysis::kFallingColour), 4 * ratio);
        EXPECT_EQ(PixelsNear(image, CellOf(o, layout.cell), analysis::kRisingColour), 0);
        // Column 3 has no box in the top row: its cell there is background and grid.
        const QRect empty(scene.columns[2].x + 1, layout.top + 1, layout.cell - 2, layout.cell - 2);
        EXPECT_EQ(PixelsNear(image, empty, analysis::kBackgroundColour),
                  empty.width() * empty.height() * ratio * ratio);
    }
}

TEST(ScenePainter, PriceLabelsOnBothSidesOfTheGrid) {
    const analysis::ColumnReport report = WorkedExampleReport();
    const analysis::PictureLayout layout = analysis::LayOutPicture(report, {1, 3});
    const analysis::ChartScene scene =
        analysis::BuildChartScene(report, layout, nullptr, {}, "example.csv");
    const QImage image = Painted(scene);
    for (const analysis::ScenePriceLabel& label : scene.priceLabels) {
        SCOPED_TRACE(label.text);
        // The digits stand above the baseline, within the row.
        const QRect left(0, label.y - 8, layout.left, 8);
        const QRect right(scene.GridRight() + 1, label.y - 8, scene.width - scene.GridRight() - 1,
                          8);
        EXPECT_GT(DarkPixels(image, left), 10);
        EXPECT_GT(DarkPixels(image, right), 10);
    }
    // Nothing is written beside the grid below its last row.
    const QRect belowScale(0, layout.top + static_cast<int>(layout.rows) * layout.cell + 1,
                           layout.left - 1, 8);
    EXPECT_EQ(DarkPixels(image, belowScale), 0);
}

TEST(ScenePainter, ASummaryPaintsEachPixelColumnInTheColourOfMost) {
    // Ten columns at a fifth of a pixel: two pixel columns, the first of five x columns.
    analysis::ColumnReport report = WorkedExampleReport();
    report.columns.clear();
    for (int number = 1; number <= 10; ++number) {
        report.columns.push_back(
            {number, number <= 5 ? 'x' : 'o', false, 10, 1.109, 1.100, 1, 6, 100, 0, 0});
    }
    const analysis::PictureLayout layout = analysis::LayOutView(report, {1, 10}, 1109, 10, 0.2, 2);
    const analysis::ChartScene scene = analysis::BuildChartScene(report, layout, nullptr, {}, "q");
    ASSERT_EQ(scene.pixelColumns.size(), 2u);
    const QImage image = Painted(scene);
    const QRect first(layout.left, layout.top, 1, 20);
    const QRect second(layout.left + 1, layout.top, 1, 20);
    EXPECT_EQ(PixelsNear(image, first, analysis::kRisingColour), 20);
    EXPECT_EQ(PixelsNear(image, second, analysis::kFallingColour), 20);
    EXPECT_EQ(
        PixelsNear(image, QRect(layout.left, layout.top + 21, 2, 5), analysis::kBackgroundColour),
        10);
}

} // namespace
} // namespace vorlix::testing
