/*
 * Keeps the state of forms and their controls and tells the peer of changes. Setters store a new
 * value before they notify, because the peer reads it back from the component. A control registers
 * with its form on construction; the form works out the Tab order from that list and remembers one
 * active control. The FromUser methods only store what the window system reports and send nothing
 * back.
 */
#include "toolkit/form.h"

#include "toolkit/application.h"
#include "toolkit/menu.h"

#include <algorithm>

namespace vorlix {

TComponent::~TComponent() = default;

TControl::TControl(TForm& owner, std::string name)
    : TComponent(std::move(name))
    , owner_(owner) {
    // The derived part of the control does not exist yet at this point; the form only stores the
    // pointer.
    owner.AddComponent(*this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) {
        return;
    }
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Notify(TChange::Bounds);
}

void TControl::SetVisible(bool visible) {
    if (visible != visible_) {
        visible_ = visible;
        Notify(TChange::Visible);
    }
}

void TControl::SetEnabled(bool enabled) {
    if (enabled != enabled_) {
        enabled_ = enabled;
        Notify(TChange::Enabled);
    }
}

void TControl::SetFocus() {
    owner_.SetActiveControl(this);
}

bool TControl::Focused() const {
    return owner_.ActiveControl() == this;
}

TForm::TForm(TApplication& application, std::string name)
    : TComponent(std::move(name))
    , application_(application) {}

TForm::~TForm() = default;

void TForm::SetCaption(std::string caption) {
    if (caption != caption_) {
        caption_ = std::move(caption);
        Notify(TChange::Caption);
    }
}

void TForm::SetDesignedBounds(int left, int top, int width, int height, int clientWidth,
                              int clientHeight) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    clientWidth_ = clientWidth;
    clientHeight_ = clientHeight;
    // Sent even when no value changed, unlike in TControl::SetBounds.
    Notify(TChange::Bounds);
}

void TForm::BoundsFromUser(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

void TForm::ClientSizeFromUser(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
}

void TForm::PlaceOnFirstShow() {
    if (shownBefore_) {
        return;
    }
    // Set on the first show whatever Position says, so a later Show leaves the form where it was
    // moved to.
    shownBefore_ = true;
    const TForm* main = application_.MainForm();
    if (Position == poMainFormCenter && main != nullptr && main != this) {
        // With the main form at 100 and 800 wide, a form 300 wide goes to 100 + 500 / 2 = 350. A
        // result left of the screen's origin becomes 0.
        left_ = std::max(0, main->Left() + (main->Width() - width_) / 2);
        top_ = std::max(0, main->Top() + (main->Height() - height_) / 2);
        Notify(TChange::Bounds);
    }
}

void TForm::Show() {
    // Placed before the peer hears of Visible, so the window does not appear in one place and then
    // jump.
    PlaceOnFirstShow();
    if (!visible_) {
        visible_ = true;
        Notify(TChange::Visible);
    }
}

void TForm::Hide() {
    if (visible_) {
        visible_ = false;
        Notify(TChange::Visible);
    }
}

void TForm::Close() {
    Hide();
    if (application_.MainForm() == this) {
        application_.Terminate();
    }
}

bool TForm::IsShortCut(TShortCut shortCut) {
    TMenuItem* item = nullptr;
    if (PopupMenu != nullptr) {
        item = PopupMenu->Items.FindShortCut(shortCut);
    }
    // A disabled popup item is not found, so the main menu can still answer the same keys.
    if (item == nullptr && Menu != nullptr) {
        item = Menu->Items.FindShortCut(shortCut);
    }
    if (item == nullptr) {
        return false;
    }
    item->Click();
    return true;
}

void TForm::SetActiveControl(TControl* control) {
    activeControl_ = control;
    // Asks for the focus even if the control is already active; null just forgets the active
    // control.
    if (control != nullptr) {
        control->Notify(TChange::Focus);
    }
}

std::vector<TControl*> TForm::TabOrderControls() const {
    std::vector<TControl*> controls;
    for (TComponent* component : components_) {
        auto* control = dynamic_cast<TControl*>(component);
        if (control != nullptr && control->TabOrder() >= 0 && control->Enabled() &&
            control->Visible()) {
            controls.push_back(control);
        }
    }
    // Stable, so controls with equal TabOrder keep their creation order.
    std::stable_sort(controls.begin(), controls.end(), [](const TControl* a, const TControl* b) {
        return a->TabOrder() < b->TabOrder();
    });
    return controls;
}

} // namespace vorlix
