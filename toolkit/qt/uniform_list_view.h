#pragma once

#include <QListView>

namespace vorlix::qt {

// A one-column list view whose rows all have the size of the first: row r lies at r times the
// row height. QListView lays out every row of its model, which for ten million lines costs
// seconds and a vector entry per row; this view works out only the rows on screen, so showing,
// resetting and scrolling cost the same for any number of rows. It scrolls by rows vertically
// and by pixels horizontally; every row spans at least the viewport's width.
class UniformListView : public QListView {
public:
    explicit UniformListView(QWidget* parent);

    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void doItemsLayout() override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int Rows() const;
    // Rows wholly inside the viewport, at least one.
    int PageRows() const;
    int FirstShownRow() const;
    int RowWidth() const;

    QSize rowSize_{1, 1};
};

} // namespace vorlix::qt
