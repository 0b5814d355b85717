// The windows on an X server of the test's own with a window manager, where they have real
// frames. Where no such display can start the tests are skipped, saying why.

#include "tests/gui/gui_fixture.h"
#include "tests/gui/own_display.h"
#include "tests/support/temp_dir.h"
#include "toolkit/qt/qt_application.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <optional>

namespace vorlix::testing {
namespace {

// Why the tests cannot run here; empty when they can.
std::string g_noFrames;

constexpr int kWindowManagerWaitMs = 10000;
constexpr int kFrameWaitMs = 5000;

// Qt runs on the display once a window shown there gets a frame.
std::string WaitForWindowManager() {
    QWidget probe;
    probe.resize(100, 100);
    probe.show();
    const bool framed = QTest::qWaitFor(
        [&] { return !probe.windowHandle()->frameMargins().isNull(); }, kWindowManagerWaitMs);
    return framed ? "" : "the window manager framed no window";
}

// What the screen shows in rect, read back from the X server.
QImage ScreenShows(const QRect& rect) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

class FrameTest : public GuiTest {
protected:
    void SetUp() override {
        if (!g_noFrames.empty()) {
            GTEST_SKIP() << "no display with a window manager: " << g_noFrames;
        }
    }
    // The window's frame as the window system has it, once it is the expected one or when the
    // wait is over: the window manager carries out a change of the frame in its own time.
    static QRect FrameOnceSettled(const QWidget& window, const QRect& expected) {
        const QWindow& handle = *window.windowHandle();
        if (!QTest::qWaitFor([&] { return handle.frameGeometry() == expected; }, kFrameWaitMs)) {
            return handle.frameGeometry();
        }
        return expected;
    }
};

TEST_F(FrameTest, MainWindowsFrameTakesTheDesignedPlaceAndTheProgressWindowCentresOverIt) {
    const QRect designed(192, 114, 708, 562);
    qt::FormWindow& window = Window(form);
    EXPECT_EQ(FrameOnceSettled(window, designed), designed);
    EXPECT_LT(window.geometry().height(), designed.height()) << "framed: a title bar above";
    EXPECT_EQ(QRect(form.Left(), form.Top(), form.Width(), form.Height()), designed)
        << "the form knows where its frame is";

    Load(kThreeColumnBars);
    QRect progressFrame;
    QObject::connect(&Find<QProgressBar>(progress, "psBar1"), &QProgressBar::valueChanged,
                     &Window(progress), [&] {
                         if (progressFrame.isNull()) {
                             progressFrame = Window(progress).frameGeometry();
                         }
                     });
    ASSERT_TRUE(Compute());
    EXPECT_EQ(form.List2.Count(), 3);
    EXPECT_EQ(progressFrame, QRect(202, 172, 688, 446));
    EXPECT_EQ(FrameOnceSettled(window, designed), designed) << "back where it was";
    EXPECT_EQ(QRect(form.Left(), form.Top(), form.Width(), form.Height()), designed);
}

// Loading a file keeps the event loop waiting, so the dialog must have left the screen before:
// where it was, the screen no longer shows it.
TEST_F(FrameTest, TheOpenDialogHasLeftTheScreenWhenTheFileStartsLoading) {
    const TempDir files;
    const std::string path = files.Write("bars.csv", kThreeColumnBars[0] + "\n");
    UseRealDialogs();
    QRect dialogArea;
    QImage whileShown;
    const QImage before = ScreenShows(QGuiApplication::primaryScreen()->geometry());
    WhenModal([&](QWidget& dialog) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The middle of the dialog, clear of the frames a window manager redraws on a change of
        // focus.
        const QRect frame = dialog.frameGeometry();
        dialogArea = frame.marginsRemoved(
            QMargins(frame.width() / 4, frame.height() / 4, frame.width() / 4, frame.height() / 4));
        // Drawn once the screen there shows something else than before, the same twice running,
        // however busy the machine.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const QImage now = ScreenShows(dialogArea);
            const bool drawn = now != before.copy(dialogArea) && now == whileShown;
            whileShown = now;
            return drawn;
        }));
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(path));
        QTest::keyClick(name, Qt::Key_Return);
    });
    QImage atLoad;
    const auto showBusy = app.BusyCursorHook;
    app.BusyCursorHook = [&](bool busy) {
        showBusy(busy);
        if (busy) {
            atLoad = ScreenShows(dialogArea);
        }
    };
    QTest::keyClick(&View(form.List1), Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(CatchUp());
    ASSERT_FALSE(whileShown.isNull());
    ASSERT_EQ(atLoad.size(), whileShown.size());
    EXPECT_NE(atLoad, whileShown) << "the dialog is still on the screen";
    EXPECT_EQ(form.List1.Count(), 1);
}

} // namespace
} // namespace vorlix::testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as the build does) needs no display.
    std::optional<vorlix::testing::OwnDisplay> display;
    if (!GTEST_FLAG_GET(list_tests)) {
        display.emplace(vorlix::testing::WindowManager::Openbox);
        vorlix::testing::g_noFrames = display->Error();
    }
    const bool framed = display && display->Error().empty();
    if (framed) {
        setenv("DISPLAY", display->Name().c_str(), 1);
    }
    // Skipped tests still build their windows, offscreen.
    setenv("QT_QPA_PLATFORM", framed ? "xcb" : "offscreen", 1);
    vorlix::qt::QtApplication application(argc, argv);
    if (framed) {
        vorlix::testing::g_noFrames = vorlix::testing::WaitForWindowManager();
    }
    return RUN_ALL_TESTS();
}
