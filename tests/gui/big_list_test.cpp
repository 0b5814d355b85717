/*
 * Fills a list box with a million lines and drives its Qt view both by keyboard and from the
 * program, checking that view and component agree on current row and selection and that long
 * selections stay one range.
 */
#include "tests/gui/gui_fixture.h"

#include <QScrollBar>
#include <QTest>
#include <cstdio>

namespace vorlix::testing {
namespace {

using BigListTest = GuiTest;

// A data list of a million lines: the view reads them from the component, selecting them all is
// one range, and scrolling reaches the end.
TEST_F(BigListTest, MillionLineDataListScrollsAndSelects) {
    constexpr int kLines = 1'000'000;
    form.List1.BeginUpdate();
    char line[64];
    for (int index = 0; index < kLines; ++index) {
        // The longest line, for index 999999, takes 45 characters and the terminating null, so it
        // fits the 64 bytes.
        std::snprintf(line, sizeof line, "2019.01.01,00:00,1.%06d,1.2,1.1,1.15,%d", index, index);
        form.List1.Add(line);
    }
    form.List1.SelectAll();
    form.List1.EndUpdate();
    ASSERT_TRUE(CatchUp());

    QListView& view = View(form.List1);
    ASSERT_EQ(view.model()->rowCount(), kLines);
    // Asserted rather than expected, since front() below needs a range to exist.
    ASSERT_EQ(view.selectionModel()->selection().size(), 1);
    EXPECT_EQ(view.selectionModel()->selection().front().bottom(), kLines - 1);

    view.setFocus();
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    const QScrollBar& scrollBar = *view.verticalScrollBar();
    EXPECT_TRUE(SettleUntil([&] { return scrollBar.value() == scrollBar.maximum(); }))
        << scrollBar.value() << " of " << scrollBar.maximum();
    EXPECT_EQ(form.List1.ItemIndex(), kLines - 1);
    EXPECT_EQ(view.model()->index(kLines - 1, 0).data().toString(),
              QStringLiteral("2019.01.01,00:00,1.999999,1.2,1.1,1.15,999999"));

    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_EQ(form.List1.SelCount(), 1);
    EXPECT_EQ(form.List1.ItemIndex(), 0);
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);

    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(form.List1.SelCount(), kLines);
    EXPECT_EQ(view.selectionModel()->selection().size(), 1);

    QTest::keyClick(&view, Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_GT(form.List1.SelCount(), 1);
    EXPECT_LT(form.List1.SelCount(), 1000);
    EXPECT_GT(form.List1.ItemIndex(), 0);

    // A selection the program makes shows as one range.
    form.List1.ClearSelection();
    // Leaves ten lines out at each end: rows 10 to 999989.
    form.List1.SetSelectedRange(10, kLines - 11, true);
    ASSERT_TRUE(CatchUp());
    const QItemSelection selection = view.selectionModel()->selection();
    ASSERT_EQ(selection.size(), 1);
    EXPECT_EQ(selection.front().top(), 10);
    EXPECT_EQ(selection.front().bottom(), kLines - 11);
}

} // namespace
} // namespace vorlix::testing
