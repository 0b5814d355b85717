#include "forms/selected_range.h"

#include "toolkit/list_box.h"

namespace vorlix {

SelectedRange FindSelectedRange(const TListBox& list) {
    SelectedRange range;
    for (int line = 0; line < list.Count(); ++line) {
        if (list.Selected(line)) {
            range.first = line;
            break;
        }
    }
    for (int line = list.Count() - 1; line >= range.first && range.first >= 0; --line) {
        if (list.Selected(line)) {
            range.last = line;
            break;
        }
    }
    return range;
}

} // namespace vorlix
