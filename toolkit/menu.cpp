/*
 * Builds the menu tree through Add, whose parent link lets SetChecked reach the siblings of a
 * radio item, and searches it for shortcuts.
 */
#include "toolkit/menu.h"

namespace vorlix {

void TMenuItem::SetChecked(bool checked) {
    // Siblings are unchecked first, so the peer never sees two checked items in a group.
    if (checked && RadioItem && parent_ != nullptr) {
        for (const auto& sibling : parent_->items_) {
            if (sibling.get() != this && sibling->RadioItem && sibling->GroupIndex == GroupIndex &&
                sibling->checked_) {
                sibling->checked_ = false;
                sibling->Notify(TChange::Checked);
            }
        }
    }
    if (checked != checked_) {
        checked_ = checked;
        Notify(TChange::Checked);
    }
}

TMenuItem& TMenuItem::Add(std::unique_ptr<TMenuItem> child) {
    child->parent_ = this;
    items_.push_back(std::move(child));
    return *items_.back();
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortCut) {
    if (!enabled_ || !visible_) {
        return nullptr;
    }
    // An empty shortcut matches nothing; otherwise the first item without one would answer it.
    if (!shortCut.IsNone() && ShortCut == shortCut) {
        return this;
    }
    // Depth first, so the earliest match in menu order wins.
    for (const auto& child : items_) {
        if (TMenuItem* found = child->FindShortCut(shortCut)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace vorlix
