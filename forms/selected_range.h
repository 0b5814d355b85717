#pragma once

namespace vorlix {

class TListBox;

// Lines of a list, inclusive; -1 for none.
struct SelectedRange {
    int first = -1;
    int last = -1;
};

// The first and the last selected line of list, each found from its own end of the list, so an
// all-selected list of millions of lines costs two steps.
SelectedRange FindSelectedRange(const TListBox& list);

} // namespace vorlix
