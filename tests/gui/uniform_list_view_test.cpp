// The list view that works out only the rows on screen: its geometry, scrolling, keys, mouse
// selection and drawing, on a real view over a model that counts the rows it is asked for.
#include "toolkit/qt/uniform_list_view.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace vorlix::qt {
namespace {

// A flat model that makes each text when asked and counts the requests for it, so a test can tell
// how many rows a view has read. With no stored rows, a million of them cost no memory.
class CountingModel : public QAbstractListModel {
public:
    explicit CountingModel(int rows)
        : rows_(rows) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        // List rows have no children, so a valid parent gets 0, as Qt's model rules require.
        return parent.isValid() ? 0 : rows_;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole) {
            ++displayReads;
            return QStringLiteral("row %1").arg(index.row());
        }
        // Reads of other roles are not counted. The empty value leaves fonts, colours and sizes to
        // the view's defaults.
        return {};
    }
    mutable int displayReads = 0;

private:
    int rows_;
};

// Shows a view of 200 by 200 pixels and turns row numbers into positions in it. Row height and
// page length are read from the view because they depend on the platform's font and style. The
// model is declared before the view, so the view is destroyed first, while its model still exists.
class UniformListViewTest : public ::testing::Test {
protected:
    explicit UniformListViewTest(int rows = 100)
        : model(rows) {
        view.setModel(&model);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.resize(200, 200);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    QModelIndex Row(int row) const { return model.index(row, 0); }
    // The scroll bar counts rows, not pixels: a value of 37 puts row 37 at the top of the
    // viewport.
    int First() const { return view.verticalScrollBar()->value(); }
    int RowHeight() const { return view.visualRect(Row(0)).height(); }
    // Whole rows only; the division drops a row cut off at the bottom. A viewport 198 pixels high
    // with rows of 16 gives 12.
    int PageRows() const { return view.viewport()->height() / RowHeight(); }
    // The point is in viewport coordinates and depends on the scroll position, so take it after
    // any scrolling.
    QPoint Centre(int row) const { return view.visualRect(Row(row)).center(); }

    CountingModel model;
    UniformListView view{nullptr};
};

TEST_F(UniformListViewTest, RowsLieWhereTheyArePointedAtWhereverTheViewIsScrolled) {
    ASSERT_GT(RowHeight(), 0);
    ASSERT_GT(PageRows(), 3);
    // The last page is a full one: with 12 rows to a page the maximum is 88, which shows rows 88
    // to 99.
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 100 - PageRows());
    for (const int first : {0, 37, 100 - PageRows()}) {
        view.verticalScrollBar()->setValue(first);
        ASSERT_EQ(First(), first);
        for (int row = first; row < first + PageRows(); ++row) {
            const QRect rect = view.visualRect(Row(row));
            EXPECT_EQ(rect.top(), (row - first) * RowHeight()) << "row " << row;
            // A row spans the viewport even when its text is short, so a point to the right of the
            // text still belongs to it.
            EXPECT_GE(rect.width(), view.viewport()->width());
            EXPECT_EQ(view.indexAt(rect.center()), Row(row)) << "row " << row;
            // The top edge belongs to the row itself, not to the one above.
            EXPECT_EQ(view.indexAt(rect.topLeft()), Row(row)) << "row " << row;
        }
    }
    // Above the first row and below the last there is no row.
    view.verticalScrollBar()->setValue(0);
    EXPECT_FALSE(view.indexAt(QPoint(5, -1)).isValid());
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    // On the last page row 99 is the last whole row, so a point one row height further down lies
    // past the list.
    EXPECT_FALSE(view.indexAt(QPoint(5, RowHeight() * (PageRows() + 1))).isValid());
    EXPECT_FALSE(view.visualRect(QModelIndex()).isValid());
}

TEST_F(UniformListViewTest, ScrollsToARowAsEachHintAsks) {
    struct Case {
        QAbstractItemView::ScrollHint hint;
        int from;
        int row;
        int expectedFirst; // -1: row at the bottom, -2: row in the middle
    };
    // EnsureVisible moves no further than it must: not at all for a row on screen, to the bottom
    // for one below it, to the top for one above.
    const Case cases[] = {
        {QAbstractItemView::EnsureVisible, 0, 3, 0},
        {QAbstractItemView::EnsureVisible, 0, 50, -1},
        {QAbstractItemView::EnsureVisible, 60, 50, 50},
        {QAbstractItemView::PositionAtTop, 0, 50, 50},
        {QAbstractItemView::PositionAtBottom, 0, 50, -1},
        {QAbstractItemView::PositionAtCenter, 0, 50, -2},
    };
    for (const Case& c : cases) {
        view.verticalScrollBar()->setValue(c.from);
        view.scrollTo(Row(c.row), c.hint);
        // The page length is known only at run time, hence the marks. With 12 rows to a page, row
        // 50 at the bottom makes 39 the first row, and in the middle 44.
        const int expected = c.expectedFirst == -1   ? c.row - PageRows() + 1
                             : c.expectedFirst == -2 ? c.row - PageRows() / 2
                                                     : c.expectedFirst;
        EXPECT_EQ(First(), expected) << "hint " << c.hint << " row " << c.row;
    }
    // Past the end the view stops at its last page.
    view.scrollTo(Row(99), QAbstractItemView::PositionAtTop);
    EXPECT_EQ(First(), 100 - PageRows());
}

TEST_F(UniformListViewTest, KeysMoveByRowPageAndToEitherEnd) {
    view.setFocus();
    view.setCurrentIndex(Row(10));
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.currentIndex(), Row(11));
    QTest::keyClick(&view, Qt::Key_Up);
    QTest::keyClick(&view, Qt::Key_Up);
    EXPECT_EQ(view.currentIndex(), Row(9));
    QTest::keyClick(&view, Qt::Key_PageDown);
    EXPECT_EQ(view.currentIndex(), Row(9 + PageRows()));
    // With 12 rows to a page the current row goes from 21 back to 9, then stops at 0 instead of
    // -3.
    QTest::keyClick(&view, Qt::Key_PageUp);
    QTest::keyClick(&view, Qt::Key_PageUp);
    EXPECT_EQ(view.currentIndex(), Row(0));
    QTest::keyClick(&view, Qt::Key_Up);
    EXPECT_EQ(view.currentIndex(), Row(0));
    QTest::keyClick(&view, Qt::Key_End);
    EXPECT_EQ(view.currentIndex(), Row(99));
    EXPECT_EQ(First(), view.verticalScrollBar()->maximum());
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.currentIndex(), Row(99));
    // End left the selection's anchor on row 99, so Shift+Home selects from there up to row 0.
    QTest::keyClick(&view, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(view.currentIndex(), Row(0));
    EXPECT_EQ(First(), 0);
    const QItemSelection all = view.selectionModel()->selection();
    // The rows must form one range, not a hundred ranges of one row.
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.front().top(), 0);
    EXPECT_EQ(all.front().bottom(), 99);
}

TEST_F(UniformListViewTest, ClicksAndDragsSelectTheRowsUnderThem) {
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, Centre(2));
    // The plain click set the anchor on row 2; Shift extends the selection from it.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, Centre(5));
    QItemSelection selection = view.selectionModel()->selection();
    ASSERT_EQ(selection.size(), 1);
    EXPECT_EQ(selection.front().top(), 2);
    EXPECT_EQ(selection.front().bottom(), 5);

    // A drag from row 7 up to row 4.
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, Centre(7));
    // A move changes no button, so the event's own button is NoButton, but the left one is given
    // as held: without that the move is no drag.
    QMouseEvent move(QEvent::MouseMove, Centre(4), view.viewport()->mapToGlobal(Centre(4)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, Centre(4));
    selection = view.selectionModel()->selection();
    ASSERT_EQ(selection.size(), 1);
    // A range runs from its upper row to its lower one, whichever way the drag went. The press
    // without a modifier dropped rows 2 to 5.
    EXPECT_EQ(selection.front().top(), 4);
    EXPECT_EQ(selection.front().bottom(), 7);

    // A click below the last row selects nothing.
    view.resize(200, RowHeight() * 150);
    const QPoint belowTheRows(5, RowHeight() * 120);
    // The resize may take effect later, so wait until the point, 20 row heights past the end of
    // the 100 rows, lies in the viewport.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.viewport()->rect().contains(belowTheRows); }));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, belowTheRows);
    EXPECT_TRUE(view.selectionModel()->selection().isEmpty());
}

TEST_F(UniformListViewTest, DrawsSelectedRowsHighlighted) {
    view.selectionModel()->select(QItemSelection(Row(1), Row(2)), QItemSelectionModel::Select);
    const QImage image = view.viewport()->grab().toImage();
    const QColor highlight = view.palette().color(QPalette::Active, QPalette::Highlight);
    // Samples the row near its right edge, clear of the short text, so the pixel shows the
    // background. Widget positions serve as image positions, which holds at a device pixel ratio
    // of 1.
    const auto colourAt = [&](int row) {
        return image.pixelColor(view.visualRect(Row(row)).right() - 2, Centre(row).y());
    };
    EXPECT_NE(colourAt(0), highlight);
    EXPECT_EQ(colourAt(1), highlight);
    EXPECT_EQ(colourAt(2), highlight);
    EXPECT_NE(colourAt(3), highlight);
}

// The same fixture over a million rows. The count starts with the model, so reads made while the
// view is first shown are included.
class MillionRowsTest : public UniformListViewTest {
protected:
    MillionRowsTest()
        : UniformListViewTest(1'000'000) {}
};

// Showing, scrolling to the end and selecting everything read only rows that come on screen.
TEST_F(MillionRowsTest, ReadsOnlyTheRowsOnScreen) {
    view.scrollToBottom();
    view.selectAll();
    // Paints at once, so these reads are counted before the check below.
    view.viewport()->repaint();
    EXPECT_EQ(First(), 1'000'000 - PageRows());
    EXPECT_EQ(view.indexAt(Centre(999'999)), Row(999'999));
    // Ten pages leave room for several paints, yet with 12 rows to a page that is 120 reads
    // against a million rows.
    EXPECT_LT(model.displayReads, 10 * PageRows());
}

} // namespace
} // namespace vorlix::qt
