#include "tests/gui/gui_fixture.h"
#include "toolkit/qt/menu_bar.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWindow>

namespace vorlix::testing {
namespace {

// Keys go to the main window as the keyboard gives them; the window hands them to the open menu
// or to the focused control.
class MenuKeysTest : public GuiTest {
protected:
    qt::MenuBar& Bar() const { return Find<qt::MenuBar>(form, "MainMenu1"); }
    // Qt Test runs the posted work after the press and after the release it hands the window,
    // so what the key did is on screen when this returns.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Window(form).windowHandle(), key, modifiers);
    }
    // Gives the list the focus, as the program does, and waits until the window has it there.
    bool Focus(TListBox& list) {
        list.SetFocus();
        return SettleUntil([&] { return QApplication::focusWidget() == &View(list); });
    }
    // The menu the bar highlights, or "".
    std::string Highlighted() const {
        const QAction* action = Bar().Highlighted();
        return action != nullptr ? action->objectName().toStdString() : "";
    }
    // "menu/item" for the open menu and its highlighted item, or "" with no menu open.
    static std::string OpenMenu() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return "";
        }
        const QAction* active = menu->activeAction();
        return menu->objectName().toStdString() + "/" +
               (active != nullptr ? active->objectName().toStdString() : "");
    }
};

TEST_F(MenuKeysTest, F10AndALoneAltOpenTheMenuBarAndArrowsReachADirectionItem) {
    for (const Qt::Key opener : {Qt::Key_F10, Qt::Key_Alt}) {
        SCOPED_TRACE(opener == Qt::Key_F10 ? "F10" : "Alt");
        ASSERT_TRUE(Focus(form.List1));
        Press(opener);
        EXPECT_EQ(Highlighted(), "mFile");
        EXPECT_EQ(OpenMenu(), "");
        EXPECT_EQ(QApplication::focusWidget(), &Bar());
        Press(Qt::Key_Left);
        EXPECT_EQ(Highlighted(), "mOptions") << "the bar wraps round";
        Press(Qt::Key_Right);
        EXPECT_EQ(Highlighted(), "mFile");

        Press(Qt::Key_Down);
        EXPECT_EQ(OpenMenu(), "mFile/mOpen");
        EXPECT_EQ(Highlighted(), "");
        Press(Qt::Key_Right);
        EXPECT_EQ(OpenMenu(), "mOptions/mVector") << "the next menu of the bar";
        Press(Qt::Key_Right);
        EXPECT_EQ(OpenMenu(), "mVector/mUp");
        Press(Qt::Key_Down);
        EXPECT_EQ(OpenMenu(), "mVector/mDown");
        Press(Qt::Key_Return);

        EXPECT_EQ(OpenMenu(), "");
        EXPECT_TRUE(form.mDown.Checked());
        EXPECT_TRUE(Find<QAction>(form, "mDown").isChecked());
        EXPECT_TRUE(form.State.ManualDirection);
        EXPECT_EQ(form.State.CurrentMark, 'o');
        EXPECT_EQ(QApplication::focusWidget(), &View(form.List1)) << "the focus came back";
        Find<QAction>(form, "mAuto").trigger();
    }
    EXPECT_TRUE(messages.empty()) << "choosing a direction computes nothing";
}

TEST_F(MenuKeysTest, EscapeStepsBackOutAndAltWithAnotherKeyOpensNothing) {
    ASSERT_TRUE(Focus(form.List2));
    QWidget* list = &View(form.List2);
    Press(Qt::Key_F10);
    Press(Qt::Key_Return);
    EXPECT_EQ(OpenMenu(), "mFile/mOpen");
    Press(Qt::Key_Escape);
    EXPECT_EQ(OpenMenu(), "");
    EXPECT_EQ(Highlighted(), "mFile") << "back on the bar";
    Press(Qt::Key_Escape);
    EXPECT_EQ(Highlighted(), "");
    EXPECT_EQ(QApplication::focusWidget(), list);

    for (const Qt::Key opener : {Qt::Key_F10, Qt::Key_Alt}) {
        Press(opener);
        EXPECT_EQ(Highlighted(), "mFile");
        Press(opener);
        EXPECT_EQ(Highlighted(), "") << "the same key leaves the bar";
        EXPECT_EQ(QApplication::focusWidget(), list);
    }

    Press(Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(Highlighted(), "");
    QTest::keyPress(Window(form).windowHandle(), Qt::Key_Alt);
    QTest::mouseClick(list, Qt::LeftButton, Qt::AltModifier);
    QTest::keyRelease(Window(form).windowHandle(), Qt::Key_Alt);
    EXPECT_EQ(Highlighted(), "") << "Alt held for a click";
    EXPECT_EQ(QApplication::focusWidget(), list);
}

} // namespace
} // namespace vorlix::testing
