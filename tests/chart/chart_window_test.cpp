// The chart window on the real widgets: opening, settings, the scene on screen, moving and
// pointing.
#include "analysis/scene/column_description.h"
#include "chart/settings_bar.h"
#include "tests/chart/chart_fixture.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QStatusBar>
#include <QUrl>
#include <gmock/gmock.h>

namespace vorlix::chart {
namespace {

using ::testing::HasSubstr;

// Rising marks are blue, falling ones vermillion: a probe tells them apart by which of blue and
// red is stronger, whatever the antialiasing mixed in.
enum class Ink { Background, Rising, Falling, Dark };

// The checks run from lightest to darkest, and their order matters: a near-white pixel such as
// (235, 235, 255) is background, while (200, 210, 250) fails the first test and is rising, its
// blue leading red by 50. Dark is what remains, a neutral grey included. Coordinates are cut to
// whole pixels and must lie inside the image.
Ink InkAt(const QImage& image, double x, double y) {
    const QColor colour = image.pixelColor(static_cast<int>(x), static_cast<int>(y));
    if (colour.red() > 230 && colour.green() > 230 && colour.blue() > 230) {
        return Ink::Background;
    }
    if (colour.blue() > colour.red() + 40) {
        return Ink::Rising;
    }
    if (colour.red() > colour.blue() + 40) {
        return Ink::Falling;
    }
    return Ink::Dark;
}

// Grabs the viewport and not the whole view, so that pixel positions agree with scene coordinates
// and with the mouse positions the tests send.
QImage Screen(ChartView& view) {
    return view.viewport()->grab().toImage();
}

TEST_F(ChartWindowTest, OpensAtTheLatestColumnsAndDrawsTheirMarks) {
    Open(kHourlyBars);
    ASSERT_NE(View().Chart(), nullptr);
    EXPECT_EQ(ColumnCount(), 63);
    EXPECT_LT(View().VisibleColumns(), ColumnCount());
    // Columns count from 1. If 25 of the 63 fit, the first is 39, and 39 + 25 - 1 = 63.
    EXPECT_EQ(View().FirstColumn() + View().VisibleColumns() - 1, ColumnCount());
    EXPECT_THAT(window->windowTitle().toStdString(), HasSubstr("EURUSD_H1_2019"));

    // The marks alone: trend lines run through the centres of boxes.
    View().SetShowSignals(false);
    View().SetShowTrendLines(false);
    const analysis::ChartScene scene = View().VisibleScene();
    const QImage screen = Screen(View());
    ASSERT_FALSE(scene.boxes.empty());
    int probed[2] = {0, 0};
    for (const analysis::SceneBox& box : scene.boxes) {
        // A box that carries a month character is drawn as neither x nor o, so the probes below do
        // not fit it.
        if (box.month != '\0') {
            continue;
        }
        // An x crosses at the centre of its box; an o is a ring around an empty centre.
        const double centreX = box.x + scene.glyphs.centre;
        const double centreY = box.y + scene.glyphs.centre;
        if (box.rising) {
            EXPECT_EQ(InkAt(screen, centreX, centreY), Ink::Rising) << box.x << "," << box.y;
        } else {
            EXPECT_EQ(InkAt(screen, centreX, centreY), Ink::Background) << box.x << "," << box.y;
            // One radius to the right of the centre lies on the ring itself. Together with the
            // empty centre this tells an o from a filled mark.
            EXPECT_EQ(InkAt(screen, centreX + scene.glyphs.radius, centreY), Ink::Falling)
                << box.x << "," << box.y;
        }
        ++probed[box.rising ? 0 : 1];
    }
    // Without these counts the loop would pass even if the screen held marks of one kind only, or
    // none it could probe.
    EXPECT_GT(probed[0], 0);
    EXPECT_GT(probed[1], 0);
}

TEST_F(ChartWindowTest, DrawsThePriceScalesOnBothSides) {
    Open(kHourlyBars);
    const analysis::ChartScene scene = View().VisibleScene();
    const QImage screen = Screen(View());
    ASSERT_FALSE(scene.priceLabels.empty());
    const analysis::ScenePriceLabel& label = scene.priceLabels.front();
    // Looks for one dark pixel in the eight rows ending at the label's y, from fromX up to but not
    // including toX. Coloured marks do not count as writing. The left call adds 1 so that the
    // column at leftLabelX is searched too.
    const auto inked = [&](int fromX, int toX) {
        for (int x = fromX; x < toX; ++x) {
            for (int y = label.y - 7; y <= label.y; ++y) {
                if (InkAt(screen, x, y) == Ink::Dark) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(inked(0, scene.leftLabelX + 1));
    EXPECT_TRUE(inked(scene.rightLabelX, scene.width));
    // Between two label lines, left of the grid, nothing is written.
    EXPECT_EQ(InkAt(screen, scene.leftLabelX - 2, label.y + 3), Ink::Background);
}

TEST_F(ChartWindowTest, ThePointerShowsItsColumnAndBoxInTheStatusLine) {
    Open(kHourlyBars);
    const analysis::ChartScene scene = View().VisibleScene();
    const analysis::SceneColumn& column = scene.columns.back();
    const analysis::SceneBox& top = scene.BoxesOf(column).back();
    // Aims at the centre of a mark, well away from the box's edges, so that rounding cannot put
    // the pointer in a neighbouring box.
    const QPoint at(top.x + scene.glyphs.centre, top.y + scene.glyphs.centre);
    QTest::mouseMove(View().viewport(), at);
    const analysis::ColumnReport& report = View().Chart()->Report();
    const analysis::ChartSignals* signals = View().Chart()->Signals();
    const std::string text = window->PointerStatus().text().toStdString();
    EXPECT_THAT(text, HasSubstr(analysis::ColumnDescription(report, signals, column.number)));
    const analysis::PictureLayout& layout = scene.layout;
    // Rows run down the screen while box numbers run up with the price. With topBox 100, a grid
    // top of 20 and boxes 10 high, y = 45 is 25 pixels down, which is row 2 and so box 98.
    const std::int64_t box =
        layout.topBox - static_cast<std::int64_t>((at.y() - layout.top) / layout.BoxHeight());
    EXPECT_THAT(text, HasSubstr(analysis::LevelPriceText(report, box)));

    // Off the grid, the status line is empty again.
    QTest::mouseMove(View().viewport(), QPoint(1, 1));
    EXPECT_EQ(window->PointerStatus().text(), "");
}

TEST_F(ChartWindowTest, KeysScrollAndZoom) {
    Open(kHourlyBars);
    ChartView& view = View();
    view.setFocus();
    const int last = ColumnCount();
    const int visible = view.VisibleColumns();
    // Scrolling needs columns out of view; otherwise every key would leave the first column at 1.
    ASSERT_LT(visible, last);

    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_EQ(view.FirstColumn(), 1);
    EXPECT_EQ(view.horizontalScrollBar()->value(), 0);
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(view.FirstColumn(), 2);
    QTest::keyClick(&view, Qt::Key_Left);
    // The second press comes when the view is already at the first column and must not move it
    // below 1.
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(view.FirstColumn(), 1);
    QTest::keyClick(&view, Qt::Key_PageDown);
    // A page moves by the visible count but stops where the last column is in view. With 63
    // columns and 25 visible, PageDown goes from 1 to 26, End to 39 and PageUp back to 14; the min
    // and max take over when fewer than a page is left.
    EXPECT_EQ(view.FirstColumn(), std::min(1 + visible, last - visible + 1));
    QTest::keyClick(&view, Qt::Key_End);
    EXPECT_EQ(view.FirstColumn(), last - visible + 1);
    QTest::keyClick(&view, Qt::Key_PageUp);
    EXPECT_EQ(view.FirstColumn(), std::max(1, last - 2 * visible + 1));

    const int cell = view.Cell();
    QTest::keyClick(&view, Qt::Key_Minus);
    EXPECT_LT(view.Cell(), cell);
    // One step in must undo one step out exactly, so that zooming back and forth does not drift.
    QTest::keyClick(&view, Qt::Key_Plus);
    EXPECT_EQ(view.Cell(), cell);

    // Zoomed in until the rows do not all fit.
    for (int step = 0; step < 8 && view.verticalScrollBar()->maximum() < 2; ++step) {
        QTest::keyClick(&view, Qt::Key_Plus);
    }
    ASSERT_GT(view.verticalScrollBar()->maximum(), 1);
    view.verticalScrollBar()->setValue(1);
    const std::int64_t top = view.TopBox();
    QTest::keyClick(&view, Qt::Key_Up);
    // The scroll bar counts down from the top and TopBox counts up with the price, so going from
    // position 1 to 0 raises TopBox by one.
    EXPECT_EQ(view.TopBox(), top + 1);
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.TopBox(), top);

    QTest::keyClick(&view, Qt::Key_0);
    EXPECT_EQ(view.FirstColumn(), 1);
    EXPECT_EQ(view.VisibleColumns(), last);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
}

TEST_F(ChartWindowTest, FittingAChartWiderThanTheWindowSummarisesItsPixelColumns) {
    // 3,000 columns in a window 640 pixels wide put more than four on a pixel, too many for even
    // one pixel each. Cell() is then 0, which marks the summary.
    Open(TurningBars(3'000));
    QTest::keyClick(&View(), Qt::Key_0);
    EXPECT_EQ(View().Cell(), 0);
    EXPECT_EQ(View().VisibleColumns(), ColumnCount());
    const analysis::ChartScene scene = View().VisibleScene();
    ASSERT_FALSE(scene.pixelColumns.empty());
    EXPECT_TRUE(scene.boxes.empty());
    // Marks and lines would only smear the summary.
    EXPECT_TRUE(scene.signalMarks.empty());
    EXPECT_TRUE(scene.trendLines.empty());
    const QImage screen = Screen(View());
    // Each pixel column covers about as many x columns as o columns, four boxes tall.
    const analysis::ScenePixelColumn& middle = scene.pixelColumns[scene.pixelColumns.size() / 2];
    // Halfway between top and bottom lies inside the bar, whose colour must follow the majority of
    // its columns. Three pixels above its top is outside it.
    const Ink ink = InkAt(screen, middle.x, (middle.top + middle.bottom) / 2);
    EXPECT_EQ(ink, middle.MostlyRising() ? Ink::Rising : Ink::Falling);
    EXPECT_EQ(InkAt(screen, middle.x, middle.top - 3), Ink::Background);

    // Zooming in from there comes back to boxes.
    for (int step = 0; step < 40 && View().Cell() == 0; ++step) {
        QTest::keyClick(&View(), Qt::Key_Plus);
    }
    // Boxes come back at 3 pixels or more; sizes of 1 and 2 are never shown on the way.
    EXPECT_GE(View().Cell(), 3);
    EXPECT_FALSE(View().VisibleScene().boxes.empty());
}

TEST_F(ChartWindowTest, TheWheelScrollsAndCtrlWheelZooms) {
    Open(kHourlyBars);
    ChartView& view = View();
    const int first = view.FirstColumn();
    const QPoint middle = view.viewport()->rect().center();
    // An angle of 120 is one notch of a common wheel, turned away from the user. The chart opens
    // at its latest columns, so there are earlier ones to scroll to.
    QWheelEvent away(middle, view.viewport()->mapToGlobal(middle), {}, {0, 120}, Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    // Sent to the viewport, where real wheel events arrive. sendEvent returns after the event is
    // handled, so the result can be checked at once.
    QApplication::sendEvent(view.viewport(), &away);
    EXPECT_LT(view.FirstColumn(), first);

    const int cell = view.Cell();
    // The same notch at the same place: only the modifier makes it a zoom.
    QWheelEvent zoom(middle, view.viewport()->mapToGlobal(middle), {}, {0, 120}, Qt::NoButton,
                     Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &zoom);
    EXPECT_GT(view.Cell(), cell);
}

TEST_F(ChartWindowTest, DraggingMovesTheChartWithTheHand) {
    Open(kHourlyBars);
    ChartView& view = View();
    const int first = view.FirstColumn();
    const QPoint from = view.viewport()->rect().center();
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, from);
    // One pixel more than three cells, so that dividing by the cell size surely gives 3: with a
    // cell of 10, 31 pixels move three columns. Dragging right brings earlier columns in, so the
    // first column's number falls.
    QTest::mouseMove(view.viewport(), from + QPoint(3 * view.Cell() + 1, 0));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, from + QPoint(3 * view.Cell() + 1, 0));
    EXPECT_EQ(view.FirstColumn(), std::max(1, first - 3));
}

TEST_F(ChartWindowTest, AFileThatCannotBeReadKeepsThePreviousChart) {
    Open(kHourlyBars);
    // Kept as an address: the view must still hold this very chart, not an equal one computed
    // again.
    const ComputedChart* before = View().Chart();
    // One file cannot be opened, the other opens but holds no line that reads as a quote.
    const std::vector<QString> bad = {
        QString::fromStdString(dir.Path("missing.csv")),
        QString::fromStdString(dir.Write("words.csv", "no quotes here\nnor here\n")),
    };
    for (const QString& file : bad) {
        Open(file);
        QMessageBox* message = Message();
        ASSERT_NE(message, nullptr) << file.toStdString();
        EXPECT_TRUE(message->isVisible());
        EXPECT_THAT(message->text().toStdString(),
                    HasSubstr(QFileInfo(file).fileName().toStdString()));
        EXPECT_EQ(View().Chart(), before);
        // Message() returns the first box it finds, so this one is closed and pending events are
        // handled before the next file is tried.
        message->close();
        QApplication::processEvents();
    }
    // The one entry is the file that opened; the two failures were not remembered.
    EXPECT_EQ(window->RecentFiles().size(), 1);
}

// The message names the program the user is in.
TEST_F(ChartWindowTest, AnEmptyFileIsReportedByThisProgram) {
    Open(QString::fromStdString(dir.Write("empty.csv", "")));
    ASSERT_NE(Message(), nullptr);
    EXPECT_THAT(Message()->text().toStdString(),
                HasSubstr("empty.csv cannot be charted: vorlix-chart: the file has no lines"));
    // No chart was shown before, so there is none to keep.
    EXPECT_EQ(View().Chart(), nullptr);
}

TEST_F(ChartWindowTest, ChangingASettingComputesAgain) {
    Open(kHourlyBars);
    const int columns = ColumnCount();
    SettingsBar& settings = window->Settings();
    // Enter commits the value. With a smaller reversal, smaller moves against the trend start a
    // new column, so the count rises.
    Retype(settings.ReversalField(), "1");
    WaitForComputation();
    EXPECT_GT(ColumnCount(), columns);
    EXPECT_EQ(View().Chart()->Report().settings->reversal, 1);

    // A box that is no price is refused, and the chart stays.
    const ComputedChart* before = View().Chart();
    Retype(settings.BoxField(), "-2");
    // Returns at once if the refused value started no computation.
    WaitForComputation();
    ASSERT_NE(Message(), nullptr);
    EXPECT_THAT(Message()->text().toStdString(), HasSubstr("--box takes a price above 0"));
    EXPECT_EQ(View().Chart(), before);
}

TEST_F(ChartWindowTest, TheMethodsOfTheOptionsAreOffered) {
    QComboBox& methods = *window->Settings().MethodBox();
    ASSERT_EQ(methods.count(), static_cast<int>(options::kMethodChoices.size()));
    for (int index = 0; index < methods.count(); ++index) {
        // Compared by position as well as by name, so the order offered must be that of the
        // options.
        EXPECT_EQ(methods.itemText(index).toStdString(), options::kMethodChoices[index].first);
    }
    EXPECT_EQ(methods.currentText(), "textbook");
}

TEST_F(ChartWindowTest, ADroppedFileOpensAndIsRemembered) {
    // The events keep a pointer to this data and do not own it, so it must outlive both.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(kHourlyBars)});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(window.get(), &enter);
    // On a real desktop a drop follows only if the enter event was accepted, so it is checked
    // apart from the drop itself.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(window.get(), &drop);
    WaitForComputation();
    ASSERT_NE(View().Chart(), nullptr);
    EXPECT_EQ(window->RecentFiles(), QStringList{QFileInfo(kHourlyBars).absoluteFilePath()});
}

// A frame is given only the signals and lines that reach into its columns, and draws what the
// whole set would draw there.
TEST_F(ChartWindowTest, AFrameDrawsTheSignalsOfItsColumns) {
    Open(kHourlyBars);
    // Builds the scene again with the same layout but the chart's whole set of signals, and
    // compares the counts with the view's own scene. The result says whether there was a mark to
    // compare, since two empty scenes agree without proving anything.
    const auto same = [this](const char* where) {
        const analysis::ChartScene visible = View().VisibleScene();
        const ComputedChart& chart = *View().Chart();
        const analysis::ChartScene whole = analysis::BuildChartScene(
            chart.Report(), visible.layout, chart.Signals(), {}, chart.name);
        EXPECT_EQ(visible.signalMarks.size(), whole.signalMarks.size()) << where;
        EXPECT_EQ(visible.trendLines.size(), whole.trendLines.size()) << where;
        return !visible.signalMarks.empty();
    };
    EXPECT_TRUE(same("latest columns"));
    QTest::keyClick(&View(), Qt::Key_Home);
    EXPECT_TRUE(same("first columns"));
    QTest::keyClick(&View(), Qt::Key_PageDown);
    // The result is not checked here, as this page may hold no marks.
    same("a page in");
}

TEST_F(ChartWindowTest, TheSwitchesHideSignalsAndTrendLines) {
    Open(kHourlyBars);
    QTest::keyClick(&View(), Qt::Key_0); // every column, with its signals and lines
    const analysis::ChartScene both = View().VisibleScene();
    ASSERT_FALSE(both.signalMarks.empty());
    ASSERT_FALSE(both.trendLines.empty());
    // The scene's lists show what is to be drawn; the pictures show that the screen really changes
    // with them. Each switch is compared with the picture just before it, so that its own effect
    // is seen.
    const QImage withBoth = Screen(View());

    View().SetShowSignals(false);
    EXPECT_TRUE(View().VisibleScene().signalMarks.empty());
    EXPECT_EQ(View().VisibleScene().trendLines.size(), both.trendLines.size());
    const QImage withLines = Screen(View());
    EXPECT_NE(withLines, withBoth);

    View().SetShowTrendLines(false);
    EXPECT_TRUE(View().VisibleScene().trendLines.empty());
    EXPECT_NE(Screen(View()), withLines);
}

TEST_F(ChartWindowTest, TheNextRunStartsWithTheLastSettingsGeometryAndFiles) {
    Open(kHourlyBars);
    window->Settings().SetChoices({.method = "close",
                                   .scale = "fixed",
                                   .box = "0.002",
                                   .reversal = "2",
                                   .from = "2019-02-18",
                                   .to = ""});
    // Typed over the 2 set above and committed with Enter, so the next window must come back with
    // 4 and not with the value that was set by program.
    Retype(window->Settings().ReversalField(), "4");
    WaitForComputation();
    window->resize(700, 500);
    window->close();

    // Without settings on the command line, the last ones come back.
    MakeWindow({}, QSize());
    EXPECT_EQ(window->Settings().Choices(), (SettingsChoices{.method = "close",
                                                             .scale = "fixed",
                                                             .box = "0.002",
                                                             .reversal = "4",
                                                             .from = "2019-02-18",
                                                             .to = ""}));
    EXPECT_EQ(window->size(), QSize(700, 500));
    EXPECT_EQ(window->RecentFiles(), QStringList{QFileInfo(kHourlyBars).absoluteFilePath()});

    // Settings on the command line win over the remembered ones.
    MakeWindow({"--reversal", "5"});
    // A single setting on the command line puts the whole remembered set aside: the method is the
    // default again, not the remembered close, though only the reversal was given.
    EXPECT_EQ(window->Settings().Choices().method, "vorlix");
    EXPECT_EQ(window->Settings().Choices().reversal, "5");
}

// Turning bars from line `from` on, as TurningBars writes them, to append to its file.
std::string MoreTurns(int from, int count) {
    std::string bars;
    // The line number's parity picks a close of 104 or 100, so `from` must continue the file's
    // count. Two equal closes in a row would not turn the chart and would leave it a column short.
    for (int line = from; line < from + count; ++line) {
        bars += line % 2 == 0 ? "2020.01.02,10:00,100,104,100,104,1\n"
                              : "2020.01.02,10:00,104,104,100,100,1\n";
    }
    return bars;
}

// The file is flushed and closed when `out` goes out of scope, so the bytes are there on return. A
// failed ASSERT leaves this function only, and the calling test goes on.
void Append(const QString& file, const std::string& bytes) {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::Append));
    out.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

TEST_F(ChartWindowTest, TheChartFollowsItsFileAsItGrowsShrinksOrStopsOnABadLine) {
    const QString file = TurningBars(40);
    Open(file);
    const int columns = ColumnCount();
    // Waiting runs the event loop, which lets the window notice the change and take up the new
    // columns. It gives up after a second.
    const auto grownTo = [this](int count) {
        return QTest::qWaitFor([&] { return ColumnCount() == count; }, 1000);
    };
    const auto showsTheEnd = [this] {
        return View().FirstColumn() + View().VisibleColumns() - 1 == ColumnCount();
    };
    ASSERT_TRUE(showsTheEnd());

    Append(file, MoreTurns(40, 10));
    // Ten more turning lines make ten more columns. The view was at the end before, so it must
    // move along with it.
    ASSERT_TRUE(grownTo(columns + 10)) << ColumnCount();
    EXPECT_TRUE(showsTheEnd());

    // Moved away from the end, the view stays where the user left it.
    QTest::keyClick(&View(), Qt::Key_Home);
    ASSERT_EQ(View().FirstColumn(), 1);
    Append(file, MoreTurns(50, 10));
    ASSERT_TRUE(grownTo(columns + 20)) << ColumnCount();
    EXPECT_EQ(View().FirstColumn(), 1);

    // Cut short: read again from the start, on the loader's thread while the window shows what
    // it had.
    std::string shorter = "Date,Time,Open,High,Low,Close,Volume\n" + MoreTurns(0, 20);
    dir.Write("turns.csv", shorter);
    // Called directly, with no turn of the event loop before the next two checks, so they see the
    // window while it is still reading: busy, and with the old columns.
    window->CheckFile();
    EXPECT_TRUE(window->Computing());
    EXPECT_EQ(ColumnCount(), columns + 20);
    // The file went from 40 lines of bars to 60 and is now down to 20, hence 20 fewer columns than
    // at the start.
    ASSERT_TRUE(grownTo(columns - 20)) << ColumnCount();
    EXPECT_EQ(View().FirstColumn(), 1);

    // The close of 1x4 is not a number. The good lines after it show that reading stops there and
    // does not skip ahead.
    Append(file, "2020.01.02,10:00,100,104,100,1x4,1\n" + MoreTurns(20, 5));
    // Waits for the message, as the column count is not expected to change and so cannot signal
    // that the file was read.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return !window->statusBar()->currentMessage().isEmpty(); }, 1000));
    EXPECT_THAT(window->statusBar()->currentMessage().toStdString(), HasSubstr("turns.csv:22: "));
    EXPECT_EQ(ColumnCount(), columns - 20);
}

} // namespace
} // namespace vorlix::chart
