#pragma once

#include "toolkit/list_box.h"
#include "toolkit/qt/control_peer.h"
#include "toolkit/qt/type_ahead.h"
#include "toolkit/qt/uniform_list_view.h"

#include <QAbstractListModel>

namespace vorlix::qt {

// Reads the list box's lines on demand; it keeps no copy of them. The row count is the one the
// view was last told, so a view that has not caught up with a change never reads past the end.
class ListBoxModel : public QAbstractListModel {
public:
    ListBoxModel(const TListBox& list, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Takes the list's current lines as a new set of rows.
    void Reload();

private:
    const TListBox& list_;
    int rows_ = 0;
};

// A list box on screen. Changes of the component reach the view at the next turn of the event
// loop, so a loop that changes a list line by line costs the view one update, not one per line.
class ListBoxPeer : public UniformListView, public TPeer {
public:
    ListBoxPeer(TListBox& list, QWidget* parent);
    void Changed(TChange change, int index) override;

    // Brings the view up to date with the component now.
    void Synchronize();

    // Selects every row through the selection model: one range, however long the list.
    void selectAll() override;
    // Finds the typed text as Qt's item search does, reading the component's lines as bytes
    // instead of asking the model for every row's text.
    void keyboardSearch(const QString& search) override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    enum Pending : unsigned { kLines = 1, kSelection = 2, kItemIndex = 4, kCleared = 8 };

    void Schedule(unsigned what);
    void ShowSelection();
    void ShowItemIndex();
    void SelectionFromUser(const QItemSelection& selected, const QItemSelection& deselected);
    void ItemIndexFromUser(const QModelIndex& current);

    TListBox& list_;
    ListBoxModel* model_;
    PeerLink link_;
    TypedSearch typedSearch_;
    unsigned pending_ = 0;
    bool showing_ = false; // the view is being set from the component: no echo back
};

} // namespace vorlix::qt
