/*
 * Draws and navigates a one-column list by arithmetic on a single measured row size instead of a
 * stored layout. doItemsLayout measures the first row into rowSize_; from that and the vertical
 * scroll bar's value, which is the index of the top row, the other methods work out rectangles,
 * hits, selections and scroll ranges. Painting, hit tests, scrolling and cursor moves first run a
 * layout that is still pending, so they don't work with an outdated size. paintEvent asks the
 * delegate for just the rows the exposed area touches.
 */
#include "toolkit/qt/uniform_list_view.h"

#include <QAbstractItemModel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <algorithm>

namespace vorlix::qt {

namespace {

// Rounds towards minus infinity: a point above the viewport lies in a row before the first.
int FloorDivide(int value, int divisor) {
    // Plain division would round -1 / 20 to 0 and so hit the first row; this gives -1 for -1 to
    // -20 and -2 from -21.
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

} // namespace

UniformListView::UniformListView(QWidget* parent)
    : QListView(parent) {
    setUniformItemSizes(true);
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
}

int UniformListView::Rows() const {
    return model() != nullptr ? model()->rowCount(rootIndex()) : 0;
}

int UniformListView::PageRows() const {
    // A viewport 105 pixels high with rows of 20 gives 5; the sixth row, partly visible, doesn't
    // count.
    return std::max(1, viewport()->height() / rowSize_.height());
}

int UniformListView::FirstShownRow() const {
    return verticalScrollBar()->value();
}

int UniformListView::RowWidth() const {
    return std::max(viewport()->width(), rowSize_.width());
}

// The one row measured: the first, as every row has its size.
void UniformListView::doItemsLayout() {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QSize size(1, option.fontMetrics.height());
    if (Rows() > 0) {
        const QModelIndex first = model()->index(0, modelColumn(), rootIndex());
        size = itemDelegateForIndex(first)->sizeHint(option, first);
    }
    // The row height is a divisor elsewhere, so a delegate's empty size hint must not make it
    // zero.
    rowSize_ = size.expandedTo(QSize(1, 1));
    // Goes past QListView's version, which would lay out every row. The base updates the scroll
    // bars through updateGeometries, so rowSize_ has to be set before this call.
    QAbstractItemView::doItemsLayout();
}

QRect UniformListView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != modelColumn()) {
        return {};
    }
    // A model change may have left a layout pending; running it isn't const, hence the cast.
    const_cast<UniformListView*>(this)->executeDelayedItemsLayout();
    // With row 10 at the top and rows of 20 pixels, row 12 starts at y 40; rows above the viewport
    // get a negative y.
    return {-horizontalOffset(), (index.row() - FirstShownRow()) * rowSize_.height(), RowWidth(),
            rowSize_.height()};
}

QModelIndex UniformListView::indexAt(const QPoint& point) const {
    const_cast<UniformListView*>(this)->executeDelayedItemsLayout();
    const int row = FirstShownRow() + FloorDivide(point.y(), rowSize_.height());
    const int x = point.x() + horizontalOffset();
    if (row < 0 || row >= Rows() || x < 0 || x >= RowWidth()) {
        return {};
    }
    return model()->index(row, modelColumn(), rootIndex());
}

void UniformListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || index.parent() != rootIndex()) {
        return;
    }
    executeDelayedItemsLayout();
    const int row = index.row();
    const int page = PageRows();
    int first = FirstShownRow();
    switch (hint) {
    case EnsureVisible:
        if (row < first) {
            first = row;
        } else if (row >= first + page) {
            // Makes the row the last whole one: row 12 with a page of 5 gives 8, so rows 8 to 12
            // show.
            first = row - page + 1;
        }
        break;
    case PositionAtTop:
        first = row;
        break;
    case PositionAtBottom:
        first = row - page + 1;
        break;
    case PositionAtCenter:
        first = row - page / 2;
        break;
    }
    // The scroll bar limits the value to its range, so a negative or too large first row needs no
    // check here.
    verticalScrollBar()->setValue(first);
}

QModelIndex UniformListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    executeDelayedItemsLayout();
    const int rows = Rows();
    if (rows == 0) {
        return {};
    }
    const QModelIndex current = currentIndex();
    // Without a current row, any cursor key goes to the first one.
    if (!current.isValid()) {
        return model()->index(0, modelColumn(), rootIndex());
    }
    int row = current.row();
    switch (action) {
    case MoveUp:
    case MovePrevious:
        --row;
        break;
    case MoveDown:
    case MoveNext:
        ++row;
        break;
    case MovePageUp:
        row -= PageRows();
        break;
    case MovePageDown:
        row += PageRows();
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = rows - 1;
        break;
    case MoveLeft:
    case MoveRight:
        break;
    }
    // Moves past either end stop there: a page of 5 down from row 97 of 100 gives 102, which
    // becomes 99.
    return model()->index(std::clamp(row, 0, rows - 1), modelColumn(), rootIndex());
}

int UniformListView::horizontalOffset() const {
    return horizontalScrollBar()->value();
}

int UniformListView::verticalOffset() const {
    return FirstShownRow() * rowSize_.height();
}

bool UniformListView::isIndexHidden(const QModelIndex&) const {
    return false;
}

// The rows from one corner's row to the other's, as far as there are rows: a click selects the
// row under it, a drag or a Shift move the rows between where it started and where it is. The
// corners may come in either order.
void UniformListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    if (selectionModel() == nullptr) {
        return;
    }
    executeDelayedItemsLayout();
    const int height = rowSize_.height();
    // With row 10 at the top and rows of 20 pixels, a drag between y -5 and y 45 covers rows 9 to
    // 12.
    const int top = FirstShownRow() + FloorDivide(std::min(rect.top(), rect.bottom()), height);
    const int bottom = FirstShownRow() + FloorDivide(std::max(rect.top(), rect.bottom()), height);
    const int first = std::max(top, 0);
    const int last = std::min(bottom, Rows() - 1);
    QItemSelection selection;
    if (first <= last) {
        selection.select(model()->index(first, modelColumn(), rootIndex()),
                         model()->index(last, modelColumn(), rootIndex()));
    }
    // An empty selection is passed on as well, so a command that clears still does so when the
    // rectangle meets no row.
    selectionModel()->select(selection, command);
}

// Only the part of each range that is on screen.
QRegion UniformListView::visualRegionForSelection(const QItemSelection& selection) const {
    const int first = FirstShownRow();
    // One row more than the whole ones, to include a row cut off at the bottom edge.
    const int last = first + PageRows();
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        if (range.parent() != rootIndex() || range.left() > modelColumn() ||
            range.right() < modelColumn()) {
            continue;
        }
        const int top = std::max(range.top(), first);
        const int bottom = std::min(range.bottom(), last);
        if (top <= bottom) {
            region += QRect(-horizontalOffset(), (top - first) * rowSize_.height(), RowWidth(),
                            (bottom - top + 1) * rowSize_.height());
        }
    }
    return region;
}

void UniformListView::updateGeometries() {
    const int page = PageRows();
    // The bar counts rows: 1000 rows with a page of 5 give a maximum of 995, where row 999 is the
    // last whole row. A list that fits on one page gets an empty range.
    verticalScrollBar()->setRange(0, std::max(0, Rows() - page));
    verticalScrollBar()->setPageStep(page);
    verticalScrollBar()->setSingleStep(1);
    const int width = viewport()->width();
    horizontalScrollBar()->setRange(0, Rows() > 0 ? std::max(0, rowSize_.width() - width) : 0);
    horizontalScrollBar()->setPageStep(width);
    horizontalScrollBar()->setSingleStep(rowSize_.height());
    // QListView's version would set the scroll ranges again from its own layout, so it is passed
    // over.
    QAbstractItemView::updateGeometries();
}

// Only the rows on screen are drawn, so moving the contents is a redraw of the viewport.
void UniformListView::scrollContentsBy(int, int) {
    viewport()->update();
}

void UniformListView::paintEvent(QPaintEvent* event) {
    executeDelayedItemsLayout();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State state = option.state;
    const bool enabled = (state & QStyle::State_Enabled) != 0;
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const int height = rowSize_.height();
    // Limits the loop to rows that both exist and touch the exposed area; with no rows, last is -1
    // and nothing is drawn.
    const int first = FirstShownRow() + std::max(0, FloorDivide(event->rect().top(), height));
    const int last =
        std::min(Rows() - 1, FirstShownRow() + FloorDivide(event->rect().bottom(), height));

    QPainter painter(viewport());
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
        option.rect = visualRect(index);
        // Starts again from the view's state, so that one row's selection or focus doesn't carry
        // over to the next.
        option.state = state;
        if (selectionModel() != nullptr && selectionModel()->isSelected(index)) {
            option.state |= QStyle::State_Selected;
        }
        // In a disabled view the option keeps its disabled look, whatever the item's flags say.
        if (enabled) {
            const bool itemEnabled = (model()->flags(index) & Qt::ItemIsEnabled) != 0;
            option.state.setFlag(QStyle::State_Enabled, itemEnabled);
            option.palette.setCurrentColorGroup(itemEnabled ? QPalette::Normal
                                                            : QPalette::Disabled);
        }
        if (focus && current == index) {
            option.state |= QStyle::State_HasFocus;
        }
        // Goes by the row's number in the model, so a row keeps its shade while the list scrolls.
        option.features.setFlag(QStyleOptionViewItem::Alternate,
                                alternatingRowColors() && row % 2 == 1);
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

} // namespace vorlix::qt
