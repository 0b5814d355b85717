/*
 * Keeps a list's lines, their selected flags and the item index in step and reports changes to the
 * peer. Line and selection changes either notify at once or, while an update is open, set a flag
 * that EndUpdate turns into a single message. SetItemIndex is not held back by an update.
 * Multi-select lists work on the flags, while single-selection lists answer every selection
 * question from the item index.
 */
#include "toolkit/list_box.h"

#include "runtime/errors.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

namespace vorlix {

namespace {

// Indexes and Count() are int, so a longer list could not be addressed.
constexpr std::size_t kMaxLines = std::numeric_limits<int>::max();

} // namespace

void TListBox::RaiseIndexOutOfBounds(int index) {
    throw EListError::IndexOutOfBounds(index);
}

int TListBox::Add(std::string_view line) {
    if (lines_.Count() >= kMaxLines) {
        throw EOutOfResources::CannotInsertLine();
    }
    try {
        // The flag goes in first because RemoveLast can take it back; if storing the line then
        // fails, lines and flags still have equal counts.
        selected_.Add(false);
        try {
            lines_.Add(line);
        } catch (...) {
            selected_.RemoveLast();
            throw;
        }
    } catch (const std::bad_alloc&) {
        throw EOutOfResources::CannotInsertLine();
    }
    LinesChanged();
    return Count() - 1;
}

void TListBox::Reserve(std::size_t lines, std::size_t bytesPerLine) {
    try {
        // The storage wants totals, not additions: with 1000 lines held, Reserve(500, 20) asks for
        // 1500 lines and 10000 bytes beyond the present text.
        lines_.Reserve(lines_.Count() + lines);
        lines_.Buffer().reserve(lines_.Buffer().size() + lines * bytesPerLine);
        selected_.Reserve(selected_.Size() + lines);
    } catch (const std::bad_alloc&) {
        // The lines are then given room as they come.
    }
}

void TListBox::Put(int index, std::string_view line) {
    CheckIndex(index);
    lines_.Put(static_cast<std::size_t>(index), line);
    LinesChanged();
}

void TListBox::Delete(int index) {
    CheckIndex(index);
    lines_.Delete(static_cast<std::size_t>(index));
    selected_.Remove(static_cast<std::size_t>(index));
    // Pulls the index back when the list became too short: deleting the last of 5 lines turns
    // index 4 into 3, and deleting the only line gives -1.
    if (itemIndex_ >= Count()) {
        itemIndex_ = Count() - 1;
    }
    LinesChanged();
}

void TListBox::Clear() {
    lines_.Clear();
    selected_.Clear();
    itemIndex_ = -1;
    if (Updating()) {
        clearedInUpdate_ = true;
    } else {
        Notify(TChange::Cleared);
    }
}

void TListBox::LoadFromFile(const std::string& path, const TextFileOptions& options) {
    // Every line read gets its selected flag; lines whose flags find no memory go again, so
    // lines and flags never disagree. No destructor does this: it may have to throw.
    auto flagNewLines = [this] {
        try {
            selected_.Resize(lines_.Count());
        } catch (const std::bad_alloc&) {
            while (lines_.Count() > selected_.Size()) {
                lines_.Delete(lines_.Count() - 1);
            }
            // The peer is told before the throw, since the lines that did get flags stay in the
            // list.
            LinesChanged();
            throw EOutOfResources::CannotInsertLine();
        }
        LinesChanged();
    };
    try {
        LoadTextFile(path, lines_, kMaxLines, options);
    } catch (...) {
        // Lines read before the error stay, so they need flags before it goes on. If the flags
        // find no memory either, EOutOfResources replaces the first error.
        flagNewLines();
        throw;
    }
    flagNewLines();
}

// A single-selection list selects through its item index, as the platform's does: the line at
// the item index is the selected one. Its flags are never read.
bool TListBox::Selected(int index) const {
    CheckIndex(index);
    if (!MultiSelect()) {
        return index == itemIndex_;
    }
    return selected_.Get(static_cast<std::size_t>(index));
}

void TListBox::SetSelected(int index, bool selected) {
    CheckIndex(index);
    if (!MultiSelect()) {
        if (selected) {
            SetItemIndex(index);
        } else if (index == itemIndex_) {
            SetItemIndex(-1);
        }
        return;
    }
    selected_.Set(static_cast<std::size_t>(index), selected);
    SelectionChanged();
}

void TListBox::SetSelectedRange(int first, int last, bool selected) {
    if (MultiSelect() && FillSelection(first, last, selected)) {
        SelectionChanged();
    }
}

bool TListBox::FillSelection(int first, int last, bool selected) {
    // In a list of 10 lines, -3..20 becomes 0..9, while 12..15 ends as 12..9 and counts as empty.
    // An empty list has last = -1 and always returns false. Fill takes an exclusive end, hence the
    // + 1.
    first = std::max(first, 0);
    last = std::min(last, Count() - 1);
    if (first > last) {
        return false;
    }
    selected_.Fill(static_cast<std::size_t>(first), static_cast<std::size_t>(last) + 1, selected);
    return true;
}

void TListBox::SelectAll() {
    if (MultiSelect()) {
        selected_.Fill(0, selected_.Size(), true);
        SelectionChanged();
    }
}

void TListBox::ClearSelection() {
    if (!MultiSelect()) {
        SetItemIndex(-1);
        return;
    }
    selected_.Fill(0, selected_.Size(), false);
    SelectionChanged();
}

int TListBox::SelCount() const {
    if (!MultiSelect()) {
        return itemIndex_ >= 0 ? 1 : 0;
    }
    return static_cast<int>(selected_.Count());
}

int TListBox::NextSelected(int from) const {
    if (!MultiSelect()) {
        // Raising from to at least 0 also makes an item index of -1 fail the test. With the index
        // at 4, from 2 finds 4 and from 5 finds -1.
        return itemIndex_ >= std::max(from, 0) ? itemIndex_ : -1;
    }
    const std::size_t found = selected_.Find(static_cast<std::size_t>(std::max(from, 0)), true);
    return found < selected_.Size() ? static_cast<int>(found) : -1;
}

int TListBox::NextUnselected(int from) const {
    if (!MultiSelect()) {
        from = std::max(from, 0);
        // With the item index at 4, from 4 gives 5; in a list of 5 lines that equals Count(),
        // meaning none.
        return std::min(from == itemIndex_ ? from + 1 : from, Count());
    }
    return static_cast<int>(selected_.Find(static_cast<std::size_t>(std::max(from, 0)), false));
}

int TListBox::LastSelected() const {
    if (!MultiSelect()) {
        return itemIndex_;
    }
    const std::size_t found = selected_.FindLastSet();
    return found < selected_.Size() ? static_cast<int>(found) : -1;
}

void TListBox::DeleteSelected() {
    if (!MultiSelect()) {
        if (itemIndex_ >= 0) {
            // The index is cleared before Delete runs, so the peer never sees the line that moves
            // up as the selected one.
            Delete(std::exchange(itemIndex_, -1));
        }
        return;
    }
    // Without a selected line nothing changes, so the peer is not made to read the list again.
    if (NextSelected(0) < 0) {
        return;
    }
    lines_.DeleteFlagged(selected_);
    selected_.Resize(lines_.Count()); // shrinks: no memory needed
    selected_.Fill(0, selected_.Size(), false);
    itemIndex_ = std::min(itemIndex_, Count() - 1);
    LinesChanged();
}

void TListBox::SetItemIndex(int index) {
    // An index outside the list clears the current line instead of raising an error.
    if (index < -1 || index >= Count()) {
        index = -1;
    }
    if (index != itemIndex_) {
        itemIndex_ = index;
        Notify(TChange::ItemIndex);
    }
}

void TListBox::EndUpdate() {
    // An EndUpdate without a BeginUpdate is ignored; the count would otherwise go negative and
    // swallow the next update.
    if (updateCount_ == 0) {
        return;
    }
    if (--updateCount_ > 0) {
        return;
    }
    // One message at most goes out, the most far-reaching first: a Clear followed by 100 Adds
    // sends only Cleared.
    if (clearedInUpdate_) {
        Notify(TChange::Cleared);
    } else if (linesChangedInUpdate_) {
        Notify(TChange::Lines);
    } else if (selectionChangedInUpdate_) {
        Notify(TChange::Selection);
    }
    clearedInUpdate_ = false;
    linesChangedInUpdate_ = false;
    selectionChangedInUpdate_ = false;
}

void TListBox::SelectionFromUser(int first, int last, bool selected) {
    FillSelection(first, last, selected);
}

void TListBox::ItemIndexFromUser(int index) {
    itemIndex_ = (index >= 0 && index < Count()) ? index : -1;
}

void TListBox::LinesChanged() {
    if (Updating()) {
        linesChangedInUpdate_ = true;
    } else {
        Notify(TChange::Lines);
    }
}

void TListBox::SelectionChanged() {
    if (Updating()) {
        selectionChangedInUpdate_ = true;
    } else {
        Notify(TChange::Selection);
    }
}

} // namespace vorlix
