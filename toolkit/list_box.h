#pragma once

#include "runtime/line_storage.h"
#include "runtime/text_file.h"
#include "toolkit/component.h"
#include "toolkit/events.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vorlix {

// Whether a list selects one line or many; fixed when the list is made.
enum class TSelectMode { Single, Multi };

// A list of text lines with a selected flag per line and a current line (the item index).
// The lines are the one copy the program keeps; a peer reads them from here to draw. A
// single-selection list selects through its item index: the line there is the selected one.
//
// Reading a line or a selected flag outside the list raises "List index out of bounds (%d)".
class TListBox : public TControl {
public:
    TListBox(TForm& owner, std::string name, TSelectMode mode = TSelectMode::Single)
        : TControl(owner, std::move(name))
        , multiSelect_(mode == TSelectMode::Multi) {}

    bool MultiSelect() const { return multiSelect_; }

    int Count() const { return static_cast<int>(lines_.Count()); }
    // Inline: the column builder reads every line of the list.
    std::string_view Line(int index) const {
        CheckIndex(index);
        return lines_.Line(static_cast<std::size_t>(index));
    }
    int Add(std::string_view line);
    void Put(int index, std::string_view line);
    void Delete(int index);
    void Clear();
    // Appends the lines of a text file (see LoadTextFile). When the list cannot take them all,
    // the lines read so far stay, unselected, and the error is raised.
    void LoadFromFile(const std::string& path, const TextFileOptions& options = {});
    // Makes room for about `lines` more lines of about `bytesPerLine` bytes each, so that a list
    // about to grow by many lines is not moved again and again as it grows. Only a hint: the
    // lines and flags stay as they are, and without the memory it does nothing.
    void Reserve(std::size_t lines, std::size_t bytesPerLine);

    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    // Sets the flags of lines first..last (inclusive, clipped to the list) in one step. A
    // single-selection list, which selects one line at most, is left as it is.
    void SetSelectedRange(int first, int last, bool selected);
    void SelectAll();
    void ClearSelection();
    int SelCount() const;
    // The first selected line at from or later, -1 for none; the first line after from that is
    // not selected, Count() for none; the last selected line, -1 for none. They read the flags a
    // word at a time, so a selection of ten million lines is walked by its runs.
    int NextSelected(int from) const;
    int NextUnselected(int from) const;
    int LastSelected() const;
    // Removes every selected line, keeping the order of the others; no line is selected after.
    // In a single-selection list the line at the item index goes, and the item index is -1.
    void DeleteSelected();

    // The current line, -1 for none. In a multi-select list it is the line with the focus
    // rectangle, selected or not.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);

    // While an update is open the peer is not told of changes; EndUpdate tells it once.
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    bool Updating() const { return updateCount_ > 0; }

    // The user's input, delivered by the peer.
    void KeyDown(std::uint16_t& key, TShiftState shift) {
        if (OnKeyDown) {
            OnKeyDown(*this, key, shift);
        }
    }
    void KeyUp(std::uint16_t& key, TShiftState shift) {
        if (OnKeyUp) {
            OnKeyUp(*this, key, shift);
        }
    }
    char KeyPress(char key) {
        if (OnKeyPress) {
            OnKeyPress(*this, key);
        }
        return key;
    }

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    // Changes made by the peer on the user's behalf; the peer already shows them.
    void SelectionFromUser(int first, int last, bool selected);
    void ItemIndexFromUser(int index);

private:
    void CheckIndex(int index) const {
        if (index < 0 || index >= Count()) {
            RaiseIndexOutOfBounds(index);
        }
    }
    [[noreturn]] static void RaiseIndexOutOfBounds(int index);
    // Sets the flags of lines first..last clipped to the list; false when that leaves none.
    bool FillSelection(int first, int last, bool selected);
    void LinesChanged();
    void SelectionChanged();

    bool multiSelect_;
    LineStorage lines_;
    LineFlags selected_;
    int itemIndex_ = -1;
    int updateCount_ = 0;
    bool clearedInUpdate_ = false;
    bool linesChangedInUpdate_ = false;
    bool selectionChangedInUpdate_ = false;
};

// Keeps a list in update mode while it lives; the peer hears of the changes once, when the
// scope ends, also when an error ends it.
class TListUpdate {
public:
    explicit TListUpdate(TListBox& list)
        : list_(list) {
        list_.BeginUpdate();
    }
    ~TListUpdate() { list_.EndUpdate(); }
    TListUpdate(const TListUpdate&) = delete;
    TListUpdate& operator=(const TListUpdate&) = delete;

private:
    TListBox& list_;
};

} // namespace vorlix
