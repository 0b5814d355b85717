/*
 * Finds both ends of a selection; unselected lines may lie between them.
 */
#include "forms/selected_range.h"

#include "toolkit/list_box.h"

namespace vorlix {

SelectedRange FindSelectedRange(const TListBox& list) {
    SelectedRange range;
    range.first = list.NextSelected(0);
    range.last = list.LastSelected();
    return range;
}

} // namespace vorlix
