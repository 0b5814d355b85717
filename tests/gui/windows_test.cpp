/*
 * Checks how the main, progress and chart windows show, hide and replace one another, on the real
 * Qt widgets behind the forms. Tests give the main form bar lines with Load, run the work with
 * Compute and then examine the widgets. What happens during the work is over when Compute returns,
 * so it is caught from inside: WatchBar records a frame at each change of the progress bar, and
 * WhenModal runs a callback on an open message box. Both must be set up before Compute is called.
 */
#include "tests/gui/gui_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QProgressBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QWindow>

namespace vorlix::testing {
namespace {

// What the progress bar showed during a computation, with the windows' state at that moment.
struct BarFrame {
    int value;
    // Exposed, not merely visible: the window system has the window on screen.
    bool progressExposed;
    bool mainVisible;
    // The outer rectangle in screen coordinates, window frame included.
    QRect progressFrame;
};

// Keeps the frames recorded during a computation, so that a test can check them once it has ended.
class WindowsTest : public GuiTest {
protected:
    // Records every value the bar shows from now on.
    void WatchBar() {
        // The slot runs directly inside the bar's change of value, so it sees the windows as they
        // are at that moment. The progress window is the connection's context, which ends the
        // connection with it. A second call in one test would record every change twice.
        QObject::connect(&Find<QProgressBar>(progress, "psBar1"), &QProgressBar::valueChanged,
                         &Window(progress), [this](int value) {
                             qt::FormWindow& window = Window(progress);
                             // Visibility is tested first because a widget not yet shown may have
                             // no window handle.
                             frames.push_back(
                                 {value, window.isVisible() && window.windowHandle()->isExposed(),
                                  Window(form).isVisible(), window.frameGeometry()});
                         });
    }
    std::vector<BarFrame> frames;
};

TEST_F(WindowsTest, ProgressAndChartWindowsStartAsDesigned) {
    qt::FormWindow& window = Window(progress);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Процесс"));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    auto& bar = Find<QProgressBar>(progress, "psBar1");
    // Asks whether the bar would show if its window did; isVisible() is false for any child of a
    // hidden window and would prove nothing.
    EXPECT_FALSE(bar.isVisibleTo(&window));
    EXPECT_FALSE(bar.isTextVisible());
    EXPECT_EQ(bar.geometry(), QRect(1, 264, 690, 17));
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.maximum(), 100);

    qt::FormWindow& chartWindow = Window(chart);
    EXPECT_TRUE(chartWindow.isVisible());
    EXPECT_EQ(chartWindow.windowTitle(), QStringLiteral("График"));
    EXPECT_NE(chartWindow.size(), QSize(696, 480)) << "the designed size is not applied";
    EXPECT_EQ(chart.Width(), chartWindow.frameGeometry().width()) << "the form knows its size";
    auto& status = Find<QStatusBar>(chart, "StatusBar1");
    EXPECT_EQ(status.height(), 19);
    EXPECT_EQ(status.currentMessage(), QString());
    auto& grid = Find<QTableWidget>(chart, "StringGrid1");
    EXPECT_EQ(grid.geometry(), QRect(192, 184, 320, 120));
    EXPECT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(grid.columnCount(), 5);
    EXPECT_EQ(grid.columnWidth(0), 64);
    EXPECT_EQ(grid.rowHeight(0), 24);
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(grid.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Cell (0, 0) lies in the heading row and column, which are ordinary table items that cannot
    // be selected.
    EXPECT_EQ(grid.item(0, 0)->flags() & Qt::ItemIsSelectable, Qt::NoItemFlags)
        << "the fixed heading cells";
    // item() returns null for a cell that was never given an item, so this also relies on the grid
    // filling its cells at the start.
    EXPECT_TRUE(grid.item(1, 1)->text().isEmpty());
}

TEST_F(WindowsTest, ProgressWindowTakesTheMainWindowsPlaceWhileTheColumnsAreBuilt) {
    Load(kThreeColumnBars);
    WatchBar();
    ASSERT_TRUE(Compute());

    // Positions 75, 100 and 125 as the lines go, shown clamped; then back to 0 once hidden.
    ASSERT_EQ(frames.size(), 3u);
    // Four positions give three frames: 125 is clamped to 100, which the bar already shows, so no
    // change is signalled.
    EXPECT_EQ(frames[0].value, 75);
    EXPECT_EQ(frames[1].value, 100);
    EXPECT_EQ(frames[2].value, 0);
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(frames[index].progressExposed) << "on screen while the work runs";
        EXPECT_FALSE(frames[index].mainVisible);
        // Centred on the main window's frame, which is 708 by 562 at (192, 114): 192 + (708 - 688)
        // / 2 = 202 and 114 + (562 - 446) / 2 = 172.
        EXPECT_EQ(frames[index].progressFrame, QRect(202, 172, 688, 446));
    }
    EXPECT_FALSE(frames[2].progressExposed);
    EXPECT_EQ(Find<QLabel>(progress, "Label1").text(),
              QStringLiteral("Обработка данных. пожалуйста подождите!"));

    EXPECT_FALSE(Window(progress).isVisible());
    EXPECT_TRUE(Window(form).isVisible());
    EXPECT_EQ(Window(form).frameGeometry(), QRect(192, 114, 708, 562));
    EXPECT_FALSE(Find<QProgressBar>(progress, "psBar1").isVisibleTo(&Window(progress)));
    EXPECT_EQ(QApplication::focusWidget(), &View(form.List2));
    EXPECT_TRUE(Window(chart).isVisible()) << "the chart window is left alone";
}

TEST_F(WindowsTest, ProgressWindowIsCentredWhereTheUserMovedTheMainWindowAndStaysThere) {
    Window(form).move(20, 30);
    // The form learns of the move through window events, so wait until it reports the new position
    // before computing.
    EXPECT_TRUE(SettleUntil([this] { return form.Left() == 20 && form.Top() == 30; }))
        << form.Left() << ", " << form.Top();
    Load(kThreeColumnBars);
    WatchBar();
    ASSERT_TRUE(Compute());
    ASSERT_FALSE(frames.empty());
    // The same centring from (20, 30): 20 + 10 = 30 and 30 + 58 = 88.
    EXPECT_EQ(frames.front().progressFrame, QRect(30, 88, 688, 446));

    // Shown again later, it keeps its first place.
    Window(form).move(300, 200);
    EXPECT_TRUE(SettleUntil([this] { return form.Left() == 300 && form.Top() == 200; }))
        << form.Left() << ", " << form.Top();
    // The watch from the first run is still connected; only its old frames have to go.
    frames.clear();
    ASSERT_TRUE(Compute());
    ASSERT_FALSE(frames.empty());
    // Centring again on the main window at (300, 200) would give (310, 258).
    EXPECT_EQ(frames.front().progressFrame, QRect(30, 88, 688, 446));
    EXPECT_EQ(Window(form).frameGeometry().topLeft(), QPoint(300, 200));
}

TEST_F(WindowsTest, ClosedChartWindowStaysHiddenWhileWorkGoesOn) {
    Window(chart).close();
    EXPECT_FALSE(Window(chart).isVisible());
    EXPECT_FALSE(chart.Visible());
    // Closing the chart window hides it without ending the application.
    EXPECT_FALSE(app.Terminated());
    Load(kThreeColumnBars);
    ASSERT_TRUE(Compute());
    QTest::keyClick(&View(form.List2), Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(CatchUp());
    EXPECT_EQ(form.List2.Count(), 3);
    // The computation hides and shows windows again, but must not bring back one the user closed.
    EXPECT_FALSE(Window(chart).isVisible());
    EXPECT_TRUE(Window(form).isVisible());
}

// The second bar's volume is no integer: the computation stops after the progress window came
// up. The message box shows over the main window, which is back.
TEST_F(WindowsTest, ErrorInTheMiddleOfAComputationBringsTheMainWindowBack) {
    UseRealDialogs();
    Load({kThreeColumnBars[0], "2019.01.01,01:00,1.2390,1.2395,1.2335,1.2340,8x0",
          kThreeColumnBars[2]});
    ModalSeen seen;
    // Compute does not return while the box is open, so the callback must be in place first. It
    // copies the box's state into seen, then closes the box; the checks follow afterwards. A
    // failed ASSERT in it leaves the callback, not the test.
    WhenModal([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        seen = {box->windowTitle(), box->text(), box->icon(), Window(form).isVisible(),
                Window(progress).isVisible()};
        QTest::keyClick(box, Qt::Key_Return);
    });
    ASSERT_TRUE(Compute());

    EXPECT_EQ(seen.text, QStringLiteral("'8x0' is not a valid integer value"));
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.title, QStringLiteral("Vorlix"));
    EXPECT_TRUE(seen.mainVisible);
    EXPECT_FALSE(seen.progressVisible);
    EXPECT_TRUE(Window(form).isVisible());
    auto& bar = Find<QProgressBar>(progress, "psBar1");
    // The failed run must reset the bar and hide it just as a finished one does.
    EXPECT_EQ(bar.value(), 0);
    EXPECT_FALSE(bar.isVisibleTo(&Window(progress)));
    EXPECT_EQ(form.List2.Count(), 1) << "the column built before the bad line stays";
    EXPECT_EQ(View(form.List2).model()->rowCount(), 1);

    // The loop goes on: the next computation over good lines works.
    form.List1.Delete(1);
    form.List1.SelectAll();
    ASSERT_TRUE(CatchUp());
    ASSERT_TRUE(Compute());
    // The two good lines replace the row left by the failed run; added to it they would make 3.
    EXPECT_EQ(form.List2.Count(), 2);
}

// A message box is titled with the application's title, or with the program's name while none
// is set; never with the main window's caption, which names the open file.
TEST_F(WindowsTest, MessagesShowInAModalBoxWithAnOkButtonUnderTheApplicationsTitle) {
    UseRealDialogs();
    // A caption unlike either expected title, so a box that took it would fail the check.
    form.SetCaption("Vorlix - /data/bars.csv");
    for (const char* title : {"", "Котировки"}) {
        SCOPED_TRACE(title);
        app.Title = title;
        ModalSeen seen;
        // Set anew on each pass, as seen belongs to the pass; the callback holds a reference to it
        // and must run before the pass ends.
        WhenModal([&](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            ASSERT_NE(box, nullptr);
            // The last two values only fill the window states, which are not checked here.
            seen = {box->windowTitle(), box->text(), box->icon(), true, false};
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
            box->button(QMessageBox::Ok)->click();
        });
        ASSERT_TRUE(Compute()); // an empty data list
        EXPECT_EQ(seen.text, QStringLiteral("список пуст. загрузите файл с данными."));
        EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
        // An empty title has the terminator as its first character and so selects the program's
        // name.
        EXPECT_EQ(seen.title, QString::fromUtf8(*title != '\0' ? title : "Vorlix"));
    }
}

} // namespace
} // namespace vorlix::testing
