// The windows on an X server of the test's own with a window manager, where they have real
// frames. Where no such display can start the tests are skipped, saying why.

#include "tests/gui/framed_display.h"
#include "tests/gui/gui_fixture.h"
#include "toolkit/qt/qt_application.h"

#include <QProgressBar>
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

} // namespace
} // namespace vorlix::testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as the build does) needs no display.
    std::optional<vorlix::testing::FramedDisplay> display;
    if (!GTEST_FLAG_GET(list_tests)) {
        display.emplace();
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
