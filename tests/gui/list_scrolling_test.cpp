// Where the main window's lists stand after the program changes them: a current row the
// program sets comes into view, and a list filled anew starts at its top.
#include "tests/gui/gui_fixture.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_dir.h"

#include <QAction>
#include <QScrollBar>
#include <QTest>

namespace vorlix::testing {
namespace {

// Bars that swing between 1,2000 and 1,2100, ten boxes each way: every bar after the first
// starts a column, so the column list is longer than its view.
std::vector<std::string> SwingingBars(int count) {
    std::vector<std::string> bars;
    for (int bar = 0; bar < count; ++bar) {
        bars.push_back(bar % 2 == 0 ? "2019.01.01,00:00,1.2095,1.2100,1.2090,1.2095,10"
                                    : "2019.01.01,01:00,1.2005,1.2010,1.2000,1.2005,10");
    }
    return bars;
}

class ListScrollingTest : public GuiTest {
protected:
    int FirstShownRow(const TListBox& list) const {
        return View(list).verticalScrollBar()->value();
    }
    bool ShowsCurrentRow(const TListBox& list) const {
        const QListView& view = View(list);
        return view.currentIndex().isValid() &&
               view.viewport()->rect().contains(view.visualRect(view.currentIndex()));
    }
    // End in the list, as the user presses it: its last row current, its top row out of view.
    void GoToEnd(const TListBox& list) {
        QListView& view = View(list);
        view.setFocus();
        QTest::keyClick(&view, Qt::Key_End);
        ASSERT_TRUE(CatchUp());
        ASSERT_GT(FirstShownRow(list), 0) << list.Name() << " is longer than its view";
    }

    TempDir files;
};

TEST_F(ListScrollingTest, EveryWayOfComputingAgainBringsTheFirstColumnIntoView) {
    Load(SwingingBars(40));
    ASSERT_TRUE(Compute());
    struct Way {
        const char* name;
        std::function<void()> compute;
    };
    const std::vector<Way> ways = {
        {"Ctrl+M", [&] { QTest::keyClick(&View(form.List2), Qt::Key_M, Qt::ControlModifier); }},
        {"Enter in a settings field",
         [&] {
             Widget(form.eCellSize).setFocus();
             QTest::keyClick(&Widget(form.eCellSize), Qt::Key_Return);
         }},
        {"the popup menu's compute command", [&] { Find<QAction>(form, "pProcess").trigger(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        GoToEnd(form.List2);
        way.compute();
        ASSERT_TRUE(CatchUp());
        EXPECT_EQ(form.List2.ItemIndex(), 0);
        EXPECT_TRUE(ShowsCurrentRow(form.List2));
        EXPECT_EQ(FirstShownRow(form.List2), 0);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(ListScrollingTest, AFileOpenedOrReopenedStartsBothListsAtTheirTop) {
    chosenFile = files.Write("swings.csv", Joined(SwingingBars(60)));
    QTest::keyClick(&View(form.List1), Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(CatchUp());
    for (const Qt::Key command : {Qt::Key_O, Qt::Key_R}) {
        SCOPED_TRACE(command == Qt::Key_O ? "open" : "reopen");
        GoToEnd(form.List1);
        GoToEnd(form.List2);
        QTest::keyClick(&View(form.List2), command, Qt::ControlModifier);
        ASSERT_TRUE(CatchUp());
        ASSERT_EQ(form.List1.Count(), 60);
        EXPECT_EQ(FirstShownRow(form.List1), 0);
        EXPECT_EQ(FirstShownRow(form.List2), 0);
        EXPECT_TRUE(ShowsCurrentRow(form.List2));
    }
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace vorlix::testing
