/*
 * Drives the main window by keys and clicks and checks how a loaded file reaches the lists, the
 * cursor and the six status panels. Ctrl+O takes a file, CatchUp() lets the loading and computing
 * finish, and the column list List2 is then filled from the bars in List1. Opening fills just the
 * minimum and maximum panels; the others wait for a key in List2, whose key handlers refresh them
 * while mouse clicks do not. Tests therefore end a series of clicks with a key when they want
 * current values.
 */
#include "forms/status_panels.h"
#include "tests/gui/gui_fixture.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_dir.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

namespace vorlix::testing {
namespace {

using Panels6 = std::vector<std::string>;

// Ends each line with CRLF, the last one included, so three bars make three terminated lines and
// no bars make an empty text.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

class StatusPanelsTest : public GuiTest {
protected:
    // visualRect is in viewport coordinates, so the click goes to the viewport and not to the list
    // view around it. The row has to exist and be scrolled into view.
    void ClickRow(int row, Qt::KeyboardModifiers modifiers) {
        QListView& view = View(form.List2);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers,
                          view.visualRect(view.model()->index(row, 0)).center());
    }

    // gtest builds a new fixture for each test, so each test writes its bars.csv through its own
    // TempDir.
    TempDir files;
};

TEST_F(StatusPanelsTest, OpeningThroughTheFileDialogLoadsSelectsAndComputes) {
    const std::string path = files.Write("bars.csv", Lines(kThreeColumnBars));
    UseRealDialogs();
    QString filters;
    // The handler has to be in place before Ctrl+O, since the dialog is modal and it is the
    // handler that answers it. ASSERT_NE leaves just this lambda, not the test.
    WhenModal([&](QWidget& dialog) {
        auto* chooser = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_NE(chooser, nullptr);
        // Joining the filters makes an extra one show up in the comparison below, not just a
        // changed first one.
        filters = chooser->nameFilters().join(QStringLiteral(";;"));
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(path));
        QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::keyClick(&View(form.List1), Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(CatchUp());

    EXPECT_EQ(filters, QStringLiteral("csv-файлы - разделитель запятые (*.csv)"));
    EXPECT_EQ(Window(form).windowTitle().toStdString(), "Vorlix - " + path);
    EXPECT_EQ(form.State.DataFileName, path);
    QListView& data = View(form.List1);
    EXPECT_EQ(data.model()->rowCount(), 3);
    const QItemSelection selected = data.selectionModel()->selection();
    // A single range from row 0 to row 2 means that loading selected all three bars. The size is
    // asserted first because front() needs a range to return.
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().top(), 0);
    EXPECT_EQ(selected.front().bottom(), 2);

    QListView& columns = View(form.List2);
    ASSERT_EQ(columns.model()->rowCount(), 3);
    EXPECT_EQ(columns.model()->index(0, 0).data().toString(), QStringLiteral("5x"));
    EXPECT_EQ(columns.model()->index(1, 0).data().toString(), QStringLiteral("6o"));
    EXPECT_EQ(columns.model()->index(2, 0).data().toString(), QStringLiteral("4x"));
    EXPECT_EQ(QApplication::focusWidget(), &columns);
    EXPECT_EQ(columns.currentIndex().row(), 0);
    EXPECT_TRUE(columns.selectionModel()->isRowSelected(0, {}));
    // Computing gives the lowest and highest price over all columns. The other four panels show
    // bare captions, although row 0 is already current and selected, because no key has reached
    // the list yet.
    EXPECT_EQ(Panels(), (Panels6{"столбец: ", "цена: ", "мин: 1,2340", "макс: 1,2400",
                                 "Столбцов: ", "Строк: "}));

    // The dialog starts from the chosen path next time, and a cancel changes nothing.
    QString startName;
    WhenModal([&](QWidget& dialog) {
        startName = dialog.findChild<QLineEdit*>("fileNameEdit")->text();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QTest::keyClick(&View(form.List2), Qt::Key_O, Qt::ControlModifier);
    // The field holds the bare file name, not the full path that was typed before.
    EXPECT_EQ(startName, QStringLiteral("bars.csv"));
    EXPECT_EQ(form.List1.Count(), 3);

    // A name that does not exist is taken; loading it is what fails.
    app.ShowErrorHook = [this](const std::string& message) { errors.push_back(message); };
    const std::string missing = files.Path("missing.csv");
    WhenModal([&](QWidget& dialog) {
        // Typed as a user does, into the focused name field: the file chosen last time, still
        // selected in the dialog's list, gives way to the typed name.
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        dialog.activateWindow();
        // A widget gets the keyboard focus only while its window is active, so the wait comes
        // before setFocus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        name->setFocus();
        name->setText(QString::fromStdString(missing));
        QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::keyClick(&View(form.List2), Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(CatchUp());
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can match only at the start, so the message has to begin with
    // CannotOpen's text and may go on with anything.
    EXPECT_EQ(errors[0].rfind(CannotOpen(missing, ""), 0), 0u) << errors[0];
    // A failed load does not keep the old data: the three bars from the first opening are gone
    // from the control and from its view.
    EXPECT_EQ(form.List1.Count(), 0);
    EXPECT_EQ(View(form.List1).model()->rowCount(), 0);
}

// The chosen file loads under the busy cursor with the dialog gone; the cursor is the usual one
// again once the file is in. Reopening loads under it too.
TEST_F(StatusPanelsTest, TheFileLoadsUnderTheBusyCursorOnceTheDialogHasGone) {
    const std::string path = files.Write("bars.csv", Lines(kThreeColumnBars));
    UseRealDialogs();
    // Each default would fail its check below (dialog shown, arrow cursor, -1 lines), so a field
    // that was never filled in cannot pass.
    struct AtLoad {
        bool dialogShown = true;
        Qt::CursorShape cursor = Qt::ArrowCursor;
        int lines = -1;
    };
    std::vector<AtLoad> loads;
    // A copy of the hook is kept because the replacement calls it. It runs first, so the override
    // cursor is already set when it is read.
    const auto showBusy = app.BusyCursorHook;
    app.BusyCursorHook = [&](bool busy) {
        showBusy(busy);
        if (busy) {
            const QCursor* cursor = QApplication::overrideCursor();
            loads.push_back({QApplication::activeModalWidget() != nullptr,
                             cursor != nullptr ? cursor->shape() : Qt::ArrowCursor,
                             form.List1.Count()});
        }
    };
    ChooseInFileDialog(path);
    QTest::keyClick(&View(form.List1), Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(CatchUp());
    QTest::keyClick(&View(form.List1), Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(CatchUp());

    // One entry for Ctrl+O and one for Ctrl+R; the call that ends the busy state adds none.
    ASSERT_EQ(loads.size(), 2u);
    for (const AtLoad& load : loads) {
        EXPECT_FALSE(load.dialogShown);
        EXPECT_EQ(load.cursor, Qt::WaitCursor);
        // On the reload this also shows that the bars of the first load were cleared before the
        // cursor turned busy.
        EXPECT_EQ(load.lines, 0) << "not loaded yet";
    }
    // Override cursors stack in Qt, so null means that each one set has also been restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(form.List1.Count(), 3);
    EXPECT_EQ(form.List2.Count(), 3);
}

// Quote bars that make the three columns of the worked example, then keys and clicks in the
// column list; key down runs before the list moves, key up after it.
TEST_F(StatusPanelsTest, KeysInTheColumnListBringThePanelsUpToDateAndClicksDoNot) {
    // Without UseRealDialogs, Ctrl+O takes its answer from chosenFile, which must be set before
    // the key.
    chosenFile = files.Write("bars.csv", Lines(kThreeColumnBars));
    QTest::keyClick(&View(form.List1), Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(CatchUp());
    ASSERT_EQ(form.list3.Count(), 3);
    ASSERT_EQ(form.list3.Line(1), "1,2340|6|o|13");
    QListView& columns = View(form.List2);

    // Rows count the price steps of 0,0010 with both ends: from 1,2360 to 1,2400 is 4 steps, so 5
    // rows. The price of this x column is its maximum.
    const Panels6 row0Alone{"столбец: 1",   "цена: 1,2400", "мин: 1,2360",
                            "макс: 1,2400", "Столбцов: 1",  "Строк: 5"};
    // An o column's price is its minimum, here 1,2340; up to 1,2390 that makes 6 rows.
    const Panels6 row1Alone{"столбец: 2",   "цена: 1,2340", "мин: 1,2340",
                            "макс: 1,2390", "Столбцов: 1",  "Строк: 6"};
    // Press and release are sent apart because keyClick would hide the state between them. Loading
    // left row 0 current and selected, so Down starts from there.
    QTest::keyPress(&columns, Qt::Key_Down);
    EXPECT_EQ(Panels(), row0Alone) << "key down sees the row before the move";
    QTest::keyRelease(&columns, Qt::Key_Down);
    EXPECT_EQ(Panels(), row1Alone) << "key up sees the row after it";

    struct Step {
        const char* what;
        std::function<void()> act;
        Panels6 panels;
    };
    // The steps build on each other: each starts with the selection, current row and panel texts
    // that the one before left, so they cannot be reordered or run alone.
    const std::vector<Step> steps = {
        {"Home, Shift+End: all three selected",
         [&] {
             // Home selects row 0 alone and Shift+End extends from there to row 2. The range
             // 1,2340 to 1,2400 then gives 7 rows, while column and price describe the current
             // row, the third.
             QTest::keyClick(&columns, Qt::Key_Home);
             QTest::keyClick(&columns, Qt::Key_End, Qt::ShiftModifier);
         },
         {"столбец: 3", "цена: 1,2380", "мин: 1,2340", "макс: 1,2400", "Столбцов: 3", "Строк: 7"}},
        {"Ctrl+click deselects row 1: no panel changes",
         [&] { ClickRow(1, Qt::ControlModifier); },
         {"столбец: 3", "цена: 1,2380", "мин: 1,2340", "макс: 1,2400", "Столбцов: 3", "Строк: 7"}},
        {"Ctrl+Down moves to row 2 and keeps rows 0 and 2",
         [&] { QTest::keyClick(&columns, Qt::Key_Down, Qt::ControlModifier); },
         {"столбец: 3", "цена: 1,2380", "мин: 1,2340", "макс: 1,2400", "Столбцов: 2", "Строк: 7"}},
        {"Ctrl+clicks leave nothing selected, Ctrl+Home",
         [&] {
             // Rows 0 and 2 are the ones still selected, so these clicks clear the selection, and
             // Ctrl+Home moves to row 0 without selecting it. Its key up sets column, price and a
             // count of 0, but minimum, maximum and rows keep their last values, as there is no
             // selection to take them from.
             ClickRow(0, Qt::ControlModifier);
             ClickRow(2, Qt::ControlModifier);
             QTest::keyClick(&columns, Qt::Key_Home, Qt::ControlModifier);
         },
         {"столбец: 1", "цена: 1,2400", "мин: 1,2340", "макс: 1,2400", "Столбцов: 0", "Строк: 7"}},
        {"a plain click on row 1 alone changes no panel",
         [&] { ClickRow(1, Qt::NoModifier); },
         {"столбец: 1", "цена: 1,2400", "мин: 1,2340", "макс: 1,2400", "Столбцов: 0", "Строк: 7"}},
        {"the next key brings them up to date",
         [&] { QTest::keyClick(&columns, Qt::Key_Shift); },
         {"столбец: 2", "цена: 1,2340", "мин: 1,2340", "макс: 1,2390", "Столбцов: 1", "Строк: 6"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(Panels(), step.panels);
    }
    // Still the row of the last plain click: Shift alone refreshes the panels without moving the
    // current row.
    EXPECT_EQ(form.List2.ItemIndex(), 1);
    EXPECT_TRUE(errors.empty());
}

// Ctrl+Space as X11 delivers it: the key types a NUL.
void CtrlSpace(QWidget& list) {
    // QString(QChar(0)) is one character long, not empty, so the list receives a key event that
    // carries text.
    QTest::sendKeyEvent(QTest::Click, &list, Qt::Key_Space, QString(QChar(0)), Qt::ControlModifier);
}

// Space adds the current line to the selection; Ctrl+Space takes it out again, or puts it back.
TEST_F(StatusPanelsTest, CtrlSpaceTogglesTheCurrentLineInBothListsAndThePanelsFollow) {
    chosenFile = files.Write("bars.csv", Lines(kThreeColumnBars));
    QTest::keyClick(&View(form.List1), Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(CatchUp());
    QListView& columns = View(form.List2);
    QTest::keyClick(&columns, Qt::Key_End, Qt::ShiftModifier);
    ASSERT_EQ(form.List2.SelCount(), 3);

    // Shift+End left row 2 current, so the toggle takes out that row and keeps rows 0 and 1. The
    // current row does not move, which is why the panels still name column 3.
    CtrlSpace(columns);
    EXPECT_EQ(form.List2.SelCount(), 2);
    EXPECT_FALSE(form.List2.Selected(2));
    EXPECT_FALSE(columns.selectionModel()->isRowSelected(2, {}));
    EXPECT_EQ(Panels(), (Panels6{"столбец: 3", "цена: 1,2380", "мин: 1,2340", "макс: 1,2400",
                                 "Столбцов: 2", "Строк: 7"}));
    // Ctrl+Home keeps the selection, so toggling row 0 leaves row 1 alone selected. Column and
    // price now come from the current row 0, but the range 1,2340 to 1,2390 and its 6 rows come
    // from the selected row 1.
    QTest::keyClick(&columns, Qt::Key_Home, Qt::ControlModifier);
    CtrlSpace(columns);
    EXPECT_EQ(Panels(), (Panels6{"столбец: 1", "цена: 1,2400", "мин: 1,2340", "макс: 1,2390",
                                 "Столбцов: 1", "Строк: 6"}));
    CtrlSpace(columns);
    EXPECT_TRUE(form.List2.Selected(0)) << "a second Ctrl+Space puts the line back";
    EXPECT_EQ(form.List2.SelCount(), 2);

    QListView& data = View(form.List1);
    data.setFocus();
    // Down selects row 1 alone, Shift+End extends to row 2, and Ctrl+Up returns to row 1 with both
    // still selected. The toggle then leaves just row 2.
    QTest::keyClick(&data, Qt::Key_Down);
    QTest::keyClick(&data, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(&data, Qt::Key_Up, Qt::ControlModifier);
    CtrlSpace(data);
    EXPECT_EQ(form.List1.ItemIndex(), 1);
    EXPECT_FALSE(form.List1.Selected(1));
    EXPECT_TRUE(form.List1.Selected(2));
    EXPECT_EQ(form.List1.SelCount(), 1);
    EXPECT_FALSE(data.selectionModel()->isRowSelected(1, {}));
    EXPECT_TRUE(errors.empty());
}

// The bar on screen is laid out from the panels' table: each panel shows its caption, then its
// value once it has one; the panels before the last stand at their widths and the last takes
// the rest of the bar.
TEST_F(StatusPanelsTest, PanelsStandAsTheirTableLaysThemOut) {
    const auto label = [this](const StatusPanelLayout& panel) -> QLabel& {
        return Find<QLabel>(form,
                            QStringLiteral("StatusBar_panel%1").arg(StatusPanelIndex(panel.panel)));
    };
    for (const StatusPanelLayout& panel : kStatusPanels) {
        SCOPED_TRACE(panel.caption);
        EXPECT_EQ(label(panel).text().toStdString(), panel.caption);
        // kRestOfTheBar marks the panel that stretches and is not a width in pixels, so it is not
        // compared with the label.
        if (panel.width != kRestOfTheBar) {
            EXPECT_EQ(label(panel).width(), panel.width);
        }
    }
    const StatusPanelLayout& last = kStatusPanels.back();
    EXPECT_EQ(last.width, kRestOfTheBar);
    // What the five before it leave of the designed client width, 700.
    EXPECT_EQ(form.StatusBar.Panel(StatusPanelIndex(last.panel)).Width, 200);
    const QWidget& row = *label(last).parentWidget();
    // geometry() is in the parent's coordinates, as is row.rect(), so equal right edges mean that
    // the last panel reaches the end of the bar.
    EXPECT_EQ(label(last).geometry().right(), row.rect().right());

    chosenFile = files.Write("bars.csv", Lines(kThreeColumnBars));
    QTest::keyClick(&View(form.List1), Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(CatchUp());
    // Opening alone fills two panels; this key gives the other four their values.
    QTest::keyClick(&View(form.List2), Qt::Key_Down);
    for (const StatusPanelLayout& panel : kStatusPanels) {
        SCOPED_TRACE(panel.caption);
        const std::string text = label(panel).text().toStdString();
        EXPECT_TRUE(text.starts_with(panel.caption)) << text;
        // Both sizes count UTF-8 bytes, so the Cyrillic captions compare correctly.
        EXPECT_GT(text.size(), std::string_view(panel.caption).size()) << "a value follows";
    }
}

// With no columns there is no current row to describe, so an arrow key and a letter must both
// leave the bare captions and raise no error.
TEST_F(StatusPanelsTest, KeysInAnEmptyColumnListChangeNothing) {
    QListView& columns = View(form.List2);
    QTest::keyClick(&columns, Qt::Key_Down);
    QTest::keyClick(&columns, Qt::Key_A);
    EXPECT_EQ(Panels(),
              (Panels6{"столбец: ", "цена: ", "мин: ", "макс: ", "Столбцов: ", "Строк: "}));
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace vorlix::testing
