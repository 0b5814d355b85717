// Pictures of the chart as files and on the clipboard: they load in the tools that read them.
#include "chart/chart_export.h"
#include "tests/chart/chart_fixture.h"

#include <QClipboard>
#include <QImage>
#include <QProcess>
#include <gmock/gmock.h>
#include <string>

namespace vorlix::chart {
namespace {

using ::testing::HasSubstr;

// Needs xmllint on the path: if it cannot start, waitForFinished returns false and the file counts
// as not well formed. The exit status comes before the exit code because the code means nothing
// after a crash.
bool WellFormedXml(const std::string& file) {
    QProcess lint;
    lint.start("xmllint", {"--noout", QString::fromStdString(file)});
    return lint.waitForFinished(30'000) && lint.exitStatus() == QProcess::NormalExit &&
           lint.exitCode() == 0;
}

TEST_F(ChartWindowTest, ExportsLoadAsPicturesOfWhatTheyShow) {
    Open(kHourlyBars);
    const analysis::ChartScene visible = View().VisibleScene();
    // With every column on screen, the visible and the whole picture could be the same size, and
    // the size comparison below would prove nothing.
    ASSERT_LT(View().VisibleColumns(), ColumnCount());

    const std::string visiblePng = dir.Path("visible.png");
    ASSERT_TRUE(ExportVisiblePart(View(), QString::fromStdString(visiblePng), false).written);
    const QImage image(QString::fromStdString(visiblePng));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(visible.width, visible.height));

    const std::string wholePng = dir.Path("whole.png");
    ASSERT_TRUE(ExportWholeChart(View(), QString::fromStdString(wholePng), false).written);
    const QImage whole(QString::fromStdString(wholePng));
    ASSERT_FALSE(whole.isNull());
    EXPECT_NE(whole.size(), image.size());

    // A PNG is checked by decoding it; an SVG is text, so here it only has to parse as XML.
    for (const bool wholeChart : {false, true}) {
        const std::string svg = dir.Path(wholeChart ? "whole.svg" : "visible.svg");
        const ExportResult result =
            wholeChart ? ExportWholeChart(View(), QString::fromStdString(svg), true)
                       : ExportVisiblePart(View(), QString::fromStdString(svg), true);
        ASSERT_TRUE(result.written) << result.message.toStdString();
        EXPECT_TRUE(WellFormedXml(svg)) << svg;
    }
}

TEST_F(ChartWindowTest, TheWholeChartStopsAtThePictureLimitWithItsNote) {
    // TurningBars replaces the window with one where each line makes a column, and it runs before
    // Open uses the window. 5,200 lines therefore pass the limit of 5,000 columns.
    Open(TurningBars(5'200));
    ASSERT_NE(View().Chart(), nullptr);
    ASSERT_GT(ColumnCount(), 5'000);
    const std::string svg = dir.Path("turns.svg");
    const ExportResult result = ExportWholeChart(View(), QString::fromStdString(svg), true);
    ASSERT_TRUE(result.written);
    EXPECT_THAT(result.message.toStdString(), HasSubstr("the picture shows the last 5000"));
    EXPECT_TRUE(WellFormedXml(svg));
}

TEST_F(ChartWindowTest, CopyPutsTheVisiblePictureOnTheClipboard) {
    Open(kHourlyBars);
    // Emptied first, so that an image found afterwards can only come from this key press.
    QApplication::clipboard()->clear();
    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    const analysis::ChartScene visible = View().VisibleScene();
    EXPECT_EQ(copied.size(), QSize(visible.width, visible.height));
}

TEST_F(ChartWindowTest, AnExportThatCannotBeWrittenSaysSo) {
    Open(kHourlyBars);
    // The parent folders do not exist, so creating the file fails for either format.
    const QString nowhere = QString::fromStdString(dir.Path("no/such/folder/chart"));
    for (const bool svg : {false, true}) {
        const ExportResult result =
            ExportVisiblePart(View(), nowhere + (svg ? ".svg" : ".png"), svg);
        EXPECT_FALSE(result.written);
        EXPECT_THAT(result.message.toStdString(), HasSubstr("Cannot write"));
    }
}

} // namespace
} // namespace vorlix::chart
