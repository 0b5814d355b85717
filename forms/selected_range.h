#pragma once

namespace vorlix {

class TListBox;

// Lines of a list, inclusive; -1 for none.
struct SelectedRange {
    int first = -1;
    int last = -1;
};

// The first and the last selected line of list, found a word of flags at a time, so a list of
// millions of lines costs microseconds whatever is selected.
SelectedRange FindSelectedRange(const TListBox& list);

} // namespace vorlix
