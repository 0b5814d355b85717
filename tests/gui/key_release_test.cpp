// Key releases in the column list, delivered as the window system delivers them: to the window
// that has the focus when the key comes up, and there to its focused control.
#include "tests/gui/gui_fixture.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_dir.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

namespace vorlix::testing {
namespace {

class KeyReleaseTest : public GuiTest {
protected:
    KeyReleaseTest() {
        chosenFile = files.Write("bars.csv", Joined(kThreeColumnBars));
        QTest::keyClick(&View(form.List1), Qt::Key_O, Qt::ControlModifier);
        EXPECT_TRUE(CatchUp());
        EXPECT_TRUE(Activated());
        // Keys go to the focus window's focused control. (Without a window manager, Qt can leave
        // its active window unset once another window hides, though the X focus stays here.)
        EXPECT_EQ(QGuiApplication::focusObject(), &View(form.List2));
    }

    // Opens a file whose second bar has no number for its high. The run stops there with the
    // columns built so far and no current column, and its error shows in a real message box,
    // which Enter closes as it goes down. Ctrl and O come up in the file dialog, which this
    // test does without.
    void FailARun() {
        std::vector<std::string> bars = kThreeColumnBars;
        bars[1] = "2019.01.01,01:00,1.2390,x,1.2335,1.2340,80";
        chosenFile = files.Write("bad.csv", Joined(bars));
        UseRealMessageBoxes();
        WhenModal([](QWidget& box) { QTest::keyPress(box.windowHandle(), Qt::Key_Return); });
        QTest::keyPress(&View(form.List2), Qt::Key_O, Qt::ControlModifier);
        ASSERT_TRUE(CatchUp());
        // The window system gives the focus back to the window below the box that went.
        ASSERT_TRUE(Activated());
        app.ShowErrorHook = [this](const std::string& message) { errors.push_back(message); };
        ASSERT_GT(form.List2.Count(), 0);
    }

    bool Activated() {
        Window(form).activateWindow();
        return QTest::qWaitForWindowActive(&Window(form));
    }

    static void ReleaseInTheFocusWindow(Qt::Key key) {
        QWindow* focus = QGuiApplication::focusWindow();
        ASSERT_NE(focus, nullptr);
        QTest::keyRelease(focus, key);
    }

    TempDir files;
};

TEST_F(KeyReleaseTest, EnterThatClosedAnErrorBoxIsNoKeyOfTheColumnList) {
    FailARun();
    ASSERT_EQ(QGuiApplication::focusObject(), &View(form.List2));
    const std::vector<std::string> panels = Panels();
    ReleaseInTheFocusWindow(Qt::Key_Return);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(Panels(), panels);
}

// The list's current row after a failed run is the first, where the focus put it.
TEST_F(KeyReleaseTest, AKeyPressedInTheColumnListAfterAFailedRunReachesItsHandler) {
    FailARun();
    const std::vector<std::string> before = Panels();
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Down);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(Panels()[0], "столбец: 1");
    EXPECT_NE(Panels(), before) << "the panels describe the new column list";
}

TEST_F(KeyReleaseTest, EnterPressedInASettingsFieldComesUpInTheColumnListAndShowsItsPanels) {
    Widget(form.eCellSize).setFocus();
    QWindow* window = QGuiApplication::focusWindow();
    ASSERT_NE(window, nullptr);
    QTest::keyPress(window, Qt::Key_Return);
    ASSERT_TRUE(CatchUp());
    ASSERT_EQ(QGuiApplication::focusObject(), &View(form.List2)) << "the run ended there";
    ReleaseInTheFocusWindow(Qt::Key_Return);
    EXPECT_EQ(Panels(), (std::vector<std::string>{"столбец: 1", "цена: 1,2400", "мин: 1,2360",
                                                  "макс: 1,2400", "Столбцов: 1", "Строк: 5"}));
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace vorlix::testing
