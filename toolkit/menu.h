#pragma once

#include "toolkit/component.h"
#include "toolkit/events.h"

#include <memory>
#include <string>
#include <vector>

namespace vorlix {

// A menu command or submenu. Radio items of the same GroupIndex under one parent form a group:
// checking one unchecks the others.
class TMenuItem : public TComponent {
public:
    explicit TMenuItem(std::string name, std::string caption = {})
        : TComponent(std::move(name))
        , caption_(std::move(caption)) {}

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) {
        caption_ = std::move(caption);
        Notify(TChange::Caption);
    }

    TShortCut ShortCut;
    bool RadioItem = false;
    int GroupIndex = 0;

    // A disabled or hidden item answers no shortcut, nor do the items under it.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) {
        if (enabled != enabled_) {
            enabled_ = enabled;
            Notify(TChange::Enabled);
        }
    }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) {
        if (visible != visible_) {
            visible_ = visible;
            Notify(TChange::Visible);
        }
    }

    bool Checked() const { return checked_; }
    void SetChecked(bool checked);

    // Adds a child; the item becomes a submenu.
    TMenuItem& Add(std::unique_ptr<TMenuItem> child);
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem& Item(int index) const { return *items_.at(static_cast<std::size_t>(index)); }
    TMenuItem* Parent() const { return parent_; }

    // Runs OnClick, as choosing the item does.
    void Click() {
        if (OnClick) {
            OnClick(*this);
        }
    }
    // The enabled item at or under this one that carries shortcut, or nullptr.
    TMenuItem* FindShortCut(TShortCut shortCut);

    TNotifyEvent OnClick;

private:
    std::string caption_;
    bool enabled_ = true;
    bool visible_ = true;
    bool checked_ = false;
    TMenuItem* parent_ = nullptr;
    std::vector<std::unique_ptr<TMenuItem>> items_;
};

// A menu of a form: its Items hold its entries.
class TMenu : public TComponent {
public:
    explicit TMenu(std::string name)
        : TComponent(std::move(name))
        , Items(Name() + "Items") {}
    TMenuItem Items;
};

// The menu bar of a form; its Items are the bar's submenus.
class TMainMenu : public TMenu {
public:
    using TMenu::TMenu;
};

// A context menu; its shortcuts act on its form like the main menu's, and are looked up first.
class TPopupMenu : public TMenu {
public:
    using TMenu::TMenu;
};

} // namespace vorlix
