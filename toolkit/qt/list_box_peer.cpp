#include "toolkit/qt/list_box_peer.h"

#include "toolkit/form.h"
#include "toolkit/qt/keys.h"
#include "toolkit/qt/line_text.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>

namespace vorlix::qt {

namespace {

const QEvent::Type kSynchronizeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

ListBoxModel::ListBoxModel(const TListBox& list, QObject* parent)
    : QAbstractListModel(parent)
    , list_(list)
    , rows_(list.Count()) {}

int ListBoxModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= list_.Count()) {
        return {};
    }
    // Lines are bytes: the program's own texts are UTF-8, a file's may be in the locale's code
    // page. Only the rows on screen (and a type-ahead search) come here.
    return LineText(list_.Line(index.row()), LineCodePage());
}

void ListBoxModel::Reload() {
    beginResetModel();
    rows_ = list_.Count();
    endResetModel();
}

ListBoxPeer::ListBoxPeer(TListBox& list, QWidget* parent)
    : UniformListView(parent)
    , list_(list)
    , model_(new ListBoxModel(list, this))
    , link_(list, *this) {
    ApplyControlState(*this, list_);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(list_.MultiSelect() ? ExtendedSelection : SingleSelection);
    setModel(model_);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ListBoxPeer::SelectionFromUser);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ListBoxPeer::ItemIndexFromUser);
    pending_ = kLines;
    Synchronize();
}

void ListBoxPeer::Changed(TChange change, int) {
    switch (change) {
    case TChange::Lines:
        Schedule(kLines);
        break;
    case TChange::Cleared:
        Schedule(kLines | kCleared);
        break;
    case TChange::Selection:
        Schedule(kSelection);
        break;
    case TChange::ItemIndex:
        Schedule(kItemIndex);
        break;
    default:
        ApplyControlChange(*this, list_, change);
        break;
    }
}

void ListBoxPeer::Schedule(unsigned what) {
    if (pending_ == 0) {
        QCoreApplication::postEvent(this, new QEvent(kSynchronizeEvent));
    }
    pending_ |= what;
}

bool ListBoxPeer::event(QEvent* event) {
    if (event->type() == kSynchronizeEvent) {
        Synchronize();
        return true;
    }
    return UniformListView::event(event);
}

void ListBoxPeer::Synchronize() {
    const unsigned pending = std::exchange(pending_, 0u);
    if (pending == 0) {
        return;
    }
    const QScopedValueRollback guard(showing_, true);
    if (pending & kLines) {
        model_->Reload();
    }
    if (pending & (kLines | kSelection)) {
        ShowSelection();
    }
    if (pending & (kLines | kSelection | kItemIndex)) {
        ShowItemIndex();
    }
    // As the platform's list box: a list filled anew starts at its top, and a current row that
    // the program sets is brought into view.
    if (pending & kCleared) {
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
    }
    if ((pending & (kCleared | kItemIndex)) && currentIndex().isValid()) {
        scrollTo(currentIndex());
    }
}

// Each run of selected lines becomes one range; the runs are found a word of flags at a time.
void ListBoxPeer::ShowSelection() {
    QItemSelection selection;
    const int rows = std::min(model_->rowCount(), list_.Count());
    if (list_.MultiSelect()) {
        int first = list_.NextSelected(0);
        while (first >= 0 && first < rows) {
            const int end = std::min(list_.NextUnselected(first), rows);
            selection.append(QItemSelectionRange(model_->index(first), model_->index(end - 1)));
            first = list_.NextSelected(end);
        }
    } else if (list_.ItemIndex() >= 0 && list_.ItemIndex() < rows) {
        const QModelIndex current = model_->index(list_.ItemIndex());
        selection.append(QItemSelectionRange(current, current));
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void ListBoxPeer::ShowItemIndex() {
    const int index = list_.ItemIndex();
    const QModelIndex current = index < model_->rowCount() ? model_->index(index) : QModelIndex();
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    if (!list_.MultiSelect()) {
        ShowSelection();
    }
}

void ListBoxPeer::SelectionFromUser(const QItemSelection& selected,
                                    const QItemSelection& deselected) {
    if (showing_ || !list_.MultiSelect()) {
        return;
    }
    for (const QItemSelectionRange& range : deselected) {
        list_.SelectionFromUser(range.top(), range.bottom(), false);
    }
    for (const QItemSelectionRange& range : selected) {
        list_.SelectionFromUser(range.top(), range.bottom(), true);
    }
}

void ListBoxPeer::ItemIndexFromUser(const QModelIndex& current) {
    if (!showing_) {
        list_.ItemIndexFromUser(current.isValid() ? current.row() : -1);
    }
}

void ListBoxPeer::selectAll() {
    Synchronize();
    if (selectionMode() != ExtendedSelection || model_->rowCount() == 0) {
        UniformListView::selectAll();
        return;
    }
    const QItemSelection all(model_->index(0), model_->index(model_->rowCount() - 1));
    selectionModel()->select(all, QItemSelectionModel::ClearAndSelect);
}

void ListBoxPeer::keyboardSearch(const QString& search) {
    Synchronize();
    const int rows = model_->rowCount();
    if (rows == 0) {
        return;
    }
    const TypedSearch::Step step = typedSearch_.Typed(search, currentIndex().isValid());
    int start = currentIndex().isValid() ? currentIndex().row() : 0;
    if (step.afterCurrent) {
        start = start < rows - 1 ? start + 1 : 0;
    }
    const int found = FindLineStartingWith(list_, step.text, start, LineCodePage());
    if (found >= 0 && found < rows) {
        setCurrentIndex(model_->index(found));
    }
}

// Key down runs before the list acts on the key and key press before it acts on the character
// (type-ahead included); either may swallow the key. Key up runs after the list has moved.
void ListBoxPeer::keyPressEvent(QKeyEvent* event) {
    Synchronize();
    // With no current row the first row holds the caret, so the first key moves from there
    // (Qt would spend it on making the first row current).
    if (!currentIndex().isValid() && model_->rowCount() > 0) {
        selectionModel()->setCurrentIndex(model_->index(0), QItemSelectionModel::NoUpdate);
    }
    std::uint16_t key = VirtualKey(event->key());
    const std::uint16_t pressed = key;
    const bool keyDownDone =
        Guarded(list_, [&] { list_.KeyDown(key, ShiftState(event->modifiers())); });
    if (!keyDownDone || (pressed != 0 && key == 0)) {
        event->accept();
        return;
    }
    const std::optional<char> typed = TypedChar(*event);
    if (typed) {
        char character = '\0';
        Guarded(list_, [&] { character = list_.KeyPress(*typed); });
        Synchronize();
        if (character == '\0') {
            event->accept();
            return;
        }
        if (character != *typed) {
            QKeyEvent replaced = Retyped(*event, character);
            UniformListView::keyPressEvent(&replaced);
            event->setAccepted(replaced.isAccepted());
            return;
        }
    }
    Synchronize();
    UniformListView::keyPressEvent(event);
}

void ListBoxPeer::keyReleaseEvent(QKeyEvent* event) {
    UniformListView::keyReleaseEvent(event);
    // A held key repeats its press; only the real release counts.
    if (event->isAutoRepeat()) {
        return;
    }
    std::uint16_t key = VirtualKey(event->key());
    Guarded(list_, [&] { list_.KeyUp(key, ShiftState(event->modifiers())); });
}

void ListBoxPeer::mousePressEvent(QMouseEvent* event) {
    Synchronize();
    UniformListView::mousePressEvent(event);
}

void ListBoxPeer::focusInEvent(QFocusEvent* event) {
    UniformListView::focusInEvent(event);
    ReportFocus(list_);
}

} // namespace vorlix::qt
