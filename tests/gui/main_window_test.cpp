/*
 * Drives the main window with the keys, clicks and menu commands of a user, and checks both the Qt
 * widgets, found by object name, and the form's components behind them. The fixture collects
 * messages and errors, so with an empty data list the collected message tells whether a
 * computation was started. Tests that need data call Load and then Compute. What the program does
 * from posted events shows only after CatchUp or SettleUntil, so these come before the checks that
 * depend on it.
 */
#include "tests/gui/gui_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolTip>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <utility>

namespace vorlix::testing {
namespace {

using MainWindowTest = GuiTest;

// A menu as lines: one per item, indented by depth, "[x]" or "[ ]" after a checkable one.
void Describe(const QList<QAction*>& actions, int depth, std::vector<std::string>& lines) {
    // Walks the items depth first, so a submenu's lines follow directly after the item that opens
    // it. Each level adds one leading space: "опции" has none, " направление" one and "  вверх [
    // ]" two.
    for (QAction* action : actions) {
        std::string line(static_cast<std::size_t>(depth), ' ');
        line += action->text().toStdString();
        if (action->isCheckable()) {
            line += action->isChecked() ? " [x]" : " [ ]";
        }
        lines.push_back(line);
        // The pointer is null for an item without a submenu, which ends the recursion there.
        if (auto* submenu = action->menu<QMenu*>()) {
            Describe(submenu->actions(), depth + 1, lines);
        }
    }
}

// Takes a QWidget because a menu bar and a popup menu both keep their items as the widget's
// actions.
std::vector<std::string> Describe(const QWidget& menu) {
    std::vector<std::string> lines;
    Describe(menu.actions(), 0, lines);
    return lines;
}

// Types text as key presses; characters beyond ASCII arrive as the platform delivers them.
void Type(QWidget& widget, const QString& text) {
    for (const QChar character : text) {
        // QTest works out the key code from an ASCII character. A letter such as б has no such
        // code here and goes out as an unknown key that carries only its text.
        if (character.unicode() < 0x80) {
            QTest::keyClick(&widget, character.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
        }
    }
}

TEST_F(MainWindowTest, StartsWithTheDesignedWindowAndControls) {
    qt::FormWindow& window = Window(form);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vorlix"));
    // The designed 708 by 562 is the size of the whole window with its frame, which is also what
    // form.Width() reports, so the frame geometry is compared and not the client area.
    EXPECT_EQ(window.frameGeometry(), QRect(192, 114, 708, 562));
    EXPECT_EQ(form.Left(), 192);
    EXPECT_EQ(form.Width(), 708);
    EXPECT_EQ(window.toolTip(), QStringLiteral("Vorlix"));
    EXPECT_EQ(window.font().pixelSize(), 11);

    struct Expected {
        const char* name;
        QRect bounds;
        const char* text;
    };
    for (const Expected& control : {
             Expected{"eCellSize", {176, 8, 121, 22}, "10"},
             Expected{"eRevers", {448, 8, 121, 22}, "3"},
             Expected{"ePoint", {176, 48, 121, 22}, "0,0001"},
         }) {
        SCOPED_TRACE(control.name);
        auto& edit = Find<QLineEdit>(form, control.name);
        EXPECT_EQ(edit.geometry(), control.bounds);
        EXPECT_EQ(edit.text(), QString::fromUtf8(control.text));
    }
    EXPECT_TRUE(Widget(form.eCellSize).isEnabled());
    // The point size field starts disabled because the "авто" box starts checked.
    EXPECT_FALSE(Widget(form.ePoint).isEnabled());
    // Only the position of a label is compared, so the zero widths and heights in these rows are
    // not expectations.
    for (const Expected& label : {
             Expected{"Label1", {41, 16, 0, 0}, "Размерность клетки:"},
             Expected{"Label2", {328, 16, 0, 0}, "Величина разворота:"},
             Expected{"Label3", {40, 56, 0, 0}, "Размер пункта: "},
             Expected{"Label4", {30, 96, 0, 0}, "Данные"},
             Expected{"Label5", {30, 216, 0, 0}, "Результаты"},
         }) {
        SCOPED_TRACE(label.name);
        auto& shown = Find<QLabel>(form, label.name);
        EXPECT_EQ(shown.pos(), label.bounds.topLeft());
        EXPECT_EQ(shown.text(), QString::fromUtf8(label.text));
    }
    auto& checkBox = Find<QCheckBox>(form, "CheckBox1");
    EXPECT_TRUE(checkBox.isChecked());
    EXPECT_EQ(checkBox.text(), QStringLiteral("авто"));
    EXPECT_EQ(checkBox.geometry(), QRect(40, 72, 97, 17));

    for (const TListBox* list : {&form.List1, &form.List2}) {
        QListView& view = View(*list);
        EXPECT_EQ(view.selectionMode(), QAbstractItemView::ExtendedSelection);
        EXPECT_EQ(view.model()->rowCount(), 0);
        EXPECT_TRUE(view.uniformItemSizes());
    }
    EXPECT_EQ(View(form.List1).geometry(), QRect(24, 112, 361, 97));
    EXPECT_EQ(View(form.List2).geometry(), QRect(24, 232, 153, 97));
    // isVisibleTo asks about the list's own hidden state, apart from whether the window itself is
    // on screen.
    EXPECT_FALSE(View(form.list3).isVisibleTo(&window));
    EXPECT_FALSE(View(form.list3).isEnabled());
}

TEST_F(MainWindowTest, WindowHintShowsOverEveryControl) {
    for (QWidget* target : {View(form.List1).viewport(), &Widget(form.eCellSize),
                            static_cast<QWidget*>(&Find<QLabel>(form, "StatusBar_panel2"))}) {
        SCOPED_TRACE(target->objectName().toStdString());
        QToolTip::hideText();
        // Qt offers a help event to the control under the mouse first and then to its parents
        // while none accepts it. A control without a hint of its own therefore ends up showing the
        // window's.
        QHelpEvent hover(QEvent::ToolTip, QPoint(3, 3), target->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(target, &hover);
        EXPECT_EQ(QToolTip::text(), QStringLiteral("Vorlix"));
    }
}

TEST_F(MainWindowTest, StatusBarHasSixPanelsEdgeToEdgeAcrossTheBottom) {
    qt::FormWindow& window = Window(form);
    auto& bar = Find<QStatusBar>(form, "StatusBar");
    EXPECT_EQ(bar.height(), 76);
    EXPECT_FALSE(bar.isSizeGripEnabled());
    // QRect::bottom() is top + height - 1, so a bar that touches the lower edge ends at the
    // window's height less one.
    EXPECT_EQ(bar.geometry().bottom(), window.height() - 1);
    // Before any computation the panels hold their captions alone, with no values after them.
    EXPECT_EQ(Panels(), (std::vector<std::string>{
                            "столбец: ", "цена: ", "мин: ", "макс: ", "Столбцов: ", "Строк: "}));
    std::vector<int> lefts;
    for (int index = 0; index < 6; ++index) {
        auto& panel = Find<QLabel>(form, QStringLiteral("StatusBar_panel%1").arg(index));
        // Mapped to the bar, all left edges count from the same origin, whatever widget the labels
        // sit in.
        lefts.push_back(panel.mapTo(&bar, QPoint(0, 0)).x());
        // The first five panels are 100 wide and the sixth takes the rest, so its right edge must
        // meet the bar's. With the lefts also 100 apart, as checked below, no gap is left between
        // panels.
        if (index < 5) {
            EXPECT_EQ(panel.width(), 100);
        } else {
            EXPECT_EQ(panel.mapTo(&bar, QPoint(panel.width(), 0)).x(), bar.width());
        }
    }
    for (std::size_t index = 1; index < lefts.size(); ++index) {
        EXPECT_EQ(lefts[index] - lefts[index - 1], 100);
    }

    // The last panel follows the window's width.
    auto& last = Find<QLabel>(form, "StatusBar_panel5");
    const int lastWidth = last.width();
    window.resize(window.width() + 100, window.height());
    // The layout may follow the resize only from a posted event, so the new width is waited for
    // and not read at once.
    EXPECT_TRUE(SettleUntil([&] { return last.width() == lastWidth + 100; }))
        << last.width() << " after " << lastWidth;
}

TEST_F(MainWindowTest, MenusShowCaptionsShortcutsAndMarks) {
    // The part after a tab is display text that Qt draws in the shortcut column. It does not make
    // the key work.
    EXPECT_EQ(Describe(Find<QMenuBar>(form, "MainMenu1")),
              (std::vector<std::string>{"файл", " открыть\tCtrl+O", " выход\tAlt+F4", "опции",
                                        " направление", "  вверх [ ]", "  вниз [ ]", "  авто [x]",
                                        " Объём/знак\tCtrl+M"}));
    EXPECT_EQ(Describe(Find<QMenu>(form, "mList1")),
              (std::vector<std::string>{"открыть\tCtrl+O", "Переоткрыть\tCtrl+R", "удалить\tDel",
                                        "расчитать"}));
    // The shortcuts are the form's to dispatch: Qt knows none of them.
    for (QAction* action : Window(form).findChildren<QAction*>()) {
        EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
    }
}

// One case for KeyFilterTest: the field holds start, typed arrives key by key under the given
// decimal separator, and expected is the text left in the field and in its component.
struct FilterCase {
    const char* field;
    char separator;
    const char* start;
    // When true, an accepted character replaces the whole text instead of being added at the end.
    bool wholeTextSelected;
    const char* typed;
    const char* expected;
};

// gtest finds this by the argument's namespace and names a failing case with it. Without it the
// parameter would be printed as raw bytes.
void PrintTo(const FilterCase& test, std::ostream* out) {
    *out << test.field << " with separator '" << test.separator << "' holding \"" << test.start
         << (test.wholeTextSelected ? "\" (all selected)" : "\"") << " typed \"" << test.typed
         << '"';
}

class KeyFilterTest : public GuiTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(KeyFilterTest, FieldTakesOnlyWhatItsFilterLetsThrough) {
    const FilterCase& test = GetParam();
    // Pins the separator, so that the results do not depend on the locale of the machine.
    form.FixFormatSettings(TFormatSettings{test.separator});
    form.CheckBox1.SetChecked(false); // so that ePoint takes keys
    // A name that matches neither of the two below keeps the cell size field.
    TEdit* component = &form.eCellSize;
    if (std::string(test.field) == "eRevers") {
        component = &form.eRevers;
    } else if (std::string(test.field) == "ePoint") {
        component = &form.ePoint;
    }
    // The text goes in through the component and is read from the widget, then typed into the
    // widget and read from the component, so both directions are covered. The caret stands at the
    // end, which is why 5 typed after 10 gives 105.
    component->SetText(test.start);
    auto& edit = Find<QLineEdit>(form, test.field);
    EXPECT_EQ(edit.text().toStdString(), test.start);
    if (test.wholeTextSelected) {
        edit.selectAll();
    }
    Type(edit, QString::fromUtf8(test.typed));
    EXPECT_EQ(edit.text().toStdString(), test.expected);
    EXPECT_EQ(component->Text(), test.expected) << "the field tells its component";
    EXPECT_TRUE(messages.empty());
}

// In the cell size field either separator key gives the current separator, once: ".,." after 10
// gives "10," because the second and third find one there. Only the current one counts, so with
// '.' set, "1,5" still takes a point and becomes "1,5.". The reversal takes digits alone. In the
// point field a separator is refused even when the selected text it would replace holds the only
// one.
INSTANTIATE_TEST_SUITE_P(
    SettingsFields, KeyFilterTest,
    ::testing::Values(FilterCase{"eCellSize", ',', "10", false, ".", "10,"},
                      FilterCase{"eCellSize", ',', "10", false, ".,.", "10,"},
                      FilterCase{"eCellSize", '.', "10", false, ",", "10."},
                      FilterCase{"eCellSize", ',', "1,5", false, ".,", "1,5"},
                      FilterCase{"eCellSize", '.', "1,5", false, ",", "1,5."},
                      FilterCase{"eCellSize", ',', "10", false, "5", "105"},
                      FilterCase{"eCellSize", ',', "10", false, "-+aZ ", "10"},
                      FilterCase{"eCellSize", ',', "10", false, "бé", "10"},
                      FilterCase{"eCellSize", '.', "1.5", true, "7", "7"},
                      FilterCase{"eRevers", ',', "3", false, ",.", "3"},
                      FilterCase{"eRevers", ',', "3", false, "-+x 7", "37"},
                      FilterCase{"ePoint", ',', "0,0001", false, ",.", "0,0001"},
                      FilterCase{"ePoint", '.', "0,0001", false, ".", "0,0001."},
                      FilterCase{"ePoint", ',', "0,0001", true, ",", "0,0001"},
                      FilterCase{"ePoint", ',', "0,0001", false, "+-q", "0,0001"}));

TEST_F(MainWindowTest, BackspaceAndControlCharactersInAField) {
    auto& edit = Find<QLineEdit>(form, "eCellSize");
    // End puts the caret behind the last digit, so Backspace turns 10 into 1.
    QTest::keyClick(&edit, Qt::Key_End);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("1"));
    EXPECT_EQ(form.eCellSize.Text(), "1");
    QTest::keyClick(&edit, Qt::Key_Escape);
    QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_V, QStringLiteral("\x16"),
                        Qt::ControlModifier); // a paste, as the control character it types
    EXPECT_EQ(edit.text(), QStringLiteral("1"));
}

TEST_F(MainWindowTest, DisabledPointFieldTakesNoKeysAndTheCheckBoxTogglesItWithoutComputing) {
    auto& point = Find<QLineEdit>(form, "ePoint");
    Type(point, "5");
    EXPECT_EQ(point.text(), QStringLiteral("0,0001"));

    auto& checkBox = Find<QCheckBox>(form, "CheckBox1");
    // The first click clears "авто" and enables the field, the second restores both. Widget and
    // component are checked each time, since either could lag behind the other.
    QTest::mouseClick(&checkBox, Qt::LeftButton);
    EXPECT_FALSE(form.CheckBox1.Checked());
    EXPECT_TRUE(point.isEnabled());
    EXPECT_TRUE(form.ePoint.Enabled());
    QTest::mouseClick(&checkBox, Qt::LeftButton);
    EXPECT_TRUE(form.CheckBox1.Checked());
    EXPECT_FALSE(point.isEnabled());
    // The data list is empty here, so a computation would have left its message.
    EXPECT_TRUE(messages.empty()) << "no computation ran";
    EXPECT_TRUE(errors.empty());
}

// With an empty data list the computation says so; that message shows the key reached it.
TEST_F(MainWindowTest, EnterInEachSettingsFieldAndInTheDataListComputes) {
    // Enables ePoint, which would take no keys otherwise.
    form.CheckBox1.SetChecked(false);
    for (const TControl* control :
         std::vector<const TControl*>{&form.eCellSize, &form.eRevers, &form.ePoint, &form.List1}) {
        SCOPED_TRACE(control->Name());
        // Cleared for each control, so the message found afterwards can only come from this key
        // press.
        messages.clear();
        QTest::keyClick(&Widget(*control), Qt::Key_Return);
        EXPECT_EQ(messages, std::vector<std::string>{"список пуст. загрузите файл с данными."});
        EXPECT_TRUE(errors.empty());
    }
    EXPECT_EQ(Find<QLineEdit>(form, "eCellSize").text(), QStringLiteral("10"));

    // An empty reversal stops the computation with its conversion error first.
    messages.clear();
    // The data list is still empty, yet only the conversion error appears. The settings are thus
    // read before the list is checked, and the error ends the run.
    auto& revers = Find<QLineEdit>(form, "eRevers");
    revers.selectAll();
    QTest::keyClick(&revers, Qt::Key_Backspace);
    QTest::keyClick(&Widget(form.eCellSize), Qt::Key_Return);
    EXPECT_EQ(errors, std::vector<std::string>{"'' is not a valid integer value"});
    EXPECT_TRUE(messages.empty());
}

TEST_F(MainWindowTest, DeleteInAFieldDeletesTheSelectedDataLinesAndLeavesTheFieldAlone) {
    Load({"a,1", "b,2", "c,3", "d,4", "e,5"});
    QListView& list = View(form.List1);
    // A click on row 1 and a Shift click on row 2 select "b,2" and "c,3".
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      list.visualRect(list.model()->index(1, 0)).center());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      list.visualRect(list.model()->index(2, 0)).center());
    ASSERT_EQ(form.List1.SelCount(), 2);

    auto& edit = Find<QLineEdit>(form, "eCellSize");
    edit.setFocus();
    // With the caret before the 1, a Delete that reached the field would leave "0", so the
    // unchanged "10" below proves that it did not.
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    ASSERT_TRUE(CatchUp());
    EXPECT_EQ(edit.text(), QStringLiteral("10"));
    // Lines a, d and e remain, so "d,4" moves up from index 3 to 1, and the selection goes with
    // the deleted lines.
    ASSERT_EQ(form.List1.Count(), 3);
    EXPECT_EQ(form.List1.Line(1), "d,4");
    EXPECT_EQ(form.List1.SelCount(), 0);
    EXPECT_EQ(list.model()->rowCount(), 3);
    EXPECT_TRUE(list.selectionModel()->selection().isEmpty());
    EXPECT_EQ(form.List2.Count(), 0) << "deleting computes nothing";
}

TEST_F(MainWindowTest, CtrlMTurnsTheVolumeMarkOverAndRecomputes) {
    Load(kThreeColumnBars);
    ASSERT_TRUE(Compute());
    ASSERT_EQ(form.List2.Count(), 3);
    auto* volume = Window(form).findChild<QAction*>("mVP");
    ASSERT_NE(volume, nullptr);

    // The mark starts off, so the first press turns it on and the second off again. Each press
    // computes anew, which is why the " - объём" suffix comes and goes in the component's line and
    // in the view's text.
    for (const bool on : {true, false}) {
        QTest::keyClick(&View(form.List2), Qt::Key_M, Qt::ControlModifier);
        ASSERT_TRUE(CatchUp());
        EXPECT_EQ(form.mVP.Checked(), on);
        EXPECT_EQ(volume->isChecked(), on);
        EXPECT_EQ(form.State.ShowVolume, on);
        EXPECT_EQ(form.List2.Line(0).find(" - объём") != std::string_view::npos, on);
        EXPECT_EQ(View(form.List2).model()->index(0, 0).data().toString().contains("объём"), on);
    }
}

// With the Russian layout the O key types "щ" and the M key "ь"; the shortcuts follow the keys.
TEST_F(MainWindowTest, ShortcutsFollowTheKeysUnderTheRussianLayout) {
    // For a letter key Qt's key code is the capital's Unicode value, so under this layout the M
    // key arrives as Ь and not as Key_M, with ь as its text.
    auto pressCtrl = [this](char16_t capital, char16_t typed) {
        QKeyEvent press(QEvent::KeyPress, capital, Qt::ControlModifier, QString(QChar(typed)));
        QApplication::sendEvent(&View(form.List2), &press);
    };
    Load(kThreeColumnBars);
    ASSERT_TRUE(Compute());
    pressCtrl(u'Ь', u'ь');
    EXPECT_TRUE(SettleUntil([this] { return form.mVP.Checked(); }));

    bool asked = false;
    // Replaces the fixture's answer to the open dialog. It notes that the dialog was asked for and
    // returns false, which cancels it, so no file is read.
    app.OpenDialogHook = [&](TOpenDialog&) {
        asked = true;
        return false;
    };
    pressCtrl(u'Щ', u'щ');
    EXPECT_TRUE(SettleUntil([&] { return asked; }));
}

TEST_F(MainWindowTest, DirectionItemsFormOneRadioGroup) {
    // Joins the names of all checked items, so the result equals a single name only when exactly
    // one is checked. Two at once would give something like "mUpmAuto".
    auto checkedItems = [&] {
        std::string checked;
        for (const char* name : {"mUp", "mDown", "mAuto"}) {
            if (Find<QAction>(form, name).isChecked()) {
                checked += name;
            }
        }
        return checked;
    };
    struct Step {
        const char* item;
        bool manual;
        char mark;
    };
    // mAuto keeps the mark mDown set; choosing a checked item again still sets the mark.
    for (const Step& step : {Step{"mDown", true, 'o'}, Step{"mAuto", false, 'o'},
                             Step{"mUp", true, 'x'}, Step{"mUp", true, 'x'}}) {
        SCOPED_TRACE(step.item);
        // Resets the mark to 'o' before each choice of mUp, so that an 'x' afterwards must come
        // from that choice. Without it the second mUp step would pass even if choosing a checked
        // item did nothing.
        if (std::string(step.item) == "mUp") {
            form.State.CurrentMark = 'o';
        }
        Find<QAction>(form, step.item).trigger();
        EXPECT_EQ(checkedItems(), step.item);
        EXPECT_EQ(form.State.ManualDirection, step.manual);
        EXPECT_EQ(form.State.CurrentMark, step.mark);
    }
    EXPECT_TRUE(form.mUp.Checked());
    EXPECT_FALSE(form.mAuto.Checked());
    EXPECT_TRUE(messages.empty()) << "choosing a direction computes nothing";
}

TEST_F(MainWindowTest, PopupMenuOpensOnARightClickInTheDataListOrOnTheWindow) {
    QListView& list = View(form.List1);
    QWidget& client = Find<QWidget>(form, "Form1_client");
    // The two targets stand for a click inside the list and one on the window's free area. Both
    // must open the same menu.
    for (QWidget* target : {list.viewport(), &client}) {
        SCOPED_TRACE(target->objectName().toStdString());
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                                target->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(target, &click);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->objectName(), QStringLiteral("mList1"));
        messages.clear();
        // Index 3 is "расчитать", after the open, reopen and delete items.
        QAction* compute = popup->actions().at(3);
        // Clicking the item also closes the menu, so the next target starts without an open popup.
        QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier,
                          popup->actionGeometry(compute).center());
        EXPECT_EQ(messages, std::vector<std::string>{"список пуст. загрузите файл с данными."});
    }
}

TEST_F(MainWindowTest, AltF4FromAnyControlEndsTheProgram) {
    // The key goes to a settings field and not to the window, so this also covers the way from a
    // focused control up to the form.
    QTest::keyClick(&Widget(form.eRevers), Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(app.Terminated());
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(Window(form).isVisible());
}

TEST_F(MainWindowTest, CloseBoxEndsTheProgramLikeExit) {
    // Closing the main window must end the program and not just hide the window, which is why both
    // are checked.
    Window(form).close();
    EXPECT_TRUE(app.Terminated());
    EXPECT_FALSE(Window(form).isVisible());
}

TEST_F(MainWindowTest, ExitItemEndsTheProgram) {
    Find<QAction>(form, "mExit").trigger();
    EXPECT_TRUE(app.Terminated());
    EXPECT_FALSE(form.Visible());
}

TEST_F(MainWindowTest, TabWalksTheControlsInTheirOrderAndTheFormFollowsTheFocus) {
    auto walk = [&] {
        std::vector<std::string> order;
        form.List1.SetFocus();
        for (int step = 0; step < 6; ++step) {
            // Each Tab goes to the control that the previous one focused, so a wrong stop shows up
            // in all later steps.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order.push_back(QApplication::focusWidget()->objectName().toStdString());
        }
        return order;
    };
    // With ePoint disabled the round has five stops, so the sixth Tab is already back on List2.
    EXPECT_EQ(walk(), (std::vector<std::string>{"List2", "eCellSize", "eRevers", "CheckBox1",
                                                "List1", "List2"}));
    EXPECT_EQ(form.ActiveControl(), &form.List2);

    form.CheckBox1.SetChecked(false);
    // Enabled, ePoint comes between the check box and List1. The round then has six stops and ends
    // where it began.
    EXPECT_EQ(walk(), (std::vector<std::string>{"List2", "eCellSize", "eRevers", "CheckBox1",
                                                "ePoint", "List1"}));
    EXPECT_EQ(form.ActiveControl(), &form.List1);
}

// Nothing tells a running program on Linux that the regional settings changed, so the window
// reads them at each use: a computation after a change prints with the new separator.
TEST_F(MainWindowTest, EachComputationReadsTheLocaleAgain) {
    const char* const commaLocale = "ru_RU.UTF-8";
    // Made only to learn whether the locale exists on this machine, and freed at once. Without it
    // the comma case could not come out as expected, so the test is skipped.
    if (locale_t locale = newlocale(LC_NUMERIC_MASK, commaLocale, locale_t{})) {
        freelocale(locale);
    } else {
        GTEST_SKIP() << "no locale with a decimal comma is generated here";
    }
    const char* const saved = std::getenv("LC_ALL");
    // Copies the value, because the pointer from getenv may no longer be valid once setenv changes
    // the variable. The optional keeps an unset variable apart from an empty one.
    const std::optional<std::string> before =
        saved ? std::optional<std::string>(saved) : std::nullopt;
    // Passing no settings leaves the separator unpinned, so each computation takes it from the
    // locale.
    form.FixFormatSettings(std::nullopt);
    Load(kThreeColumnBars);
    // Goes from point to comma and back to point, so a separator kept from an earlier computation
    // would fail in the second or third round.
    for (const auto& [locale, highest] :
         {std::pair{"C.utf8", "макс: 1.2400"}, std::pair{commaLocale, "макс: 1,2400"},
          std::pair{"C.utf8", "макс: 1.2400"}}) {
        // LC_ALL overrides LC_NUMERIC and LANG, so it decides the separator whatever else the
        // environment sets.
        setenv("LC_ALL", locale, 1);
        ASSERT_TRUE(Compute());
        EXPECT_EQ(Panels()[3], highest) << locale;
        // The caption "макс: " takes 10 bytes, two for each of its four Cyrillic letters and one
        // each for the colon and the space. Cutting them off leaves "1,2400", the six bytes that
        // the line in list3 must start with.
        EXPECT_EQ(form.list3.Line(0).substr(0, 6), std::string(highest).substr(10)) << locale;
    }
    // The environment belongs to the whole process, so later tests would otherwise run under the
    // last locale set here.
    if (before) {
        setenv("LC_ALL", before->c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
}

} // namespace
} // namespace vorlix::testing
