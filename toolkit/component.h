#pragma once

#include <string>

namespace vorlix {

class TForm;

// What a component tells its peer has changed. The peer reads the new state from the component.
enum class TChange {
    Bounds,
    Visible,
    Enabled,
    Caption, // a form's or label's caption, an edit field's text, a menu item's caption
    Checked,
    Lines,     // any change of a list's lines (the peer re-reads them all)
    Cleared,   // all of a list's lines removed, new ones may follow: it starts at its top again
    Selection, // any change of a list's selected flags
    ItemIndex,
    Position,
    Panels,    // a panel was added
    PanelText, // index: the panel
    Focus,     // the control asks for the keyboard focus
};

// The other half of a component in a window system. Components work completely without one.
class TPeer {
public:
    virtual ~TPeer() = default;
    virtual void Changed(TChange change, int index) = 0;
};

// Anything with a name that a form owns. The sender of every event.
class TComponent {
public:
    explicit TComponent(std::string name)
        : name_(std::move(name)) {}
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return name_; }

    void AttachPeer(TPeer* peer) { peer_ = peer; }
    TPeer* Peer() const { return peer_; }

protected:
    void Notify(TChange change, int index = -1) {
        if (peer_ != nullptr) {
            peer_->Changed(change, index);
        }
    }

private:
    std::string name_;
    TPeer* peer_ = nullptr;
};

// A component with a place on its form.
class TControl : public TComponent {
public:
    TControl(TForm& owner, std::string name);

    TForm& Owner() const { return owner_; }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetBounds(int left, int top, int width, int height);
    void SetWidth(int width) { SetBounds(left_, top_, width, height_); }

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // Place in the keyboard's Tab order; -1 for a control that takes no focus from Tab.
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order) { tabOrder_ = order; }

    // Makes this control the form's active control and asks the peer to focus it.
    void SetFocus();
    bool Focused() const;

private:
    friend class TForm; // tells the peer when the form gives this control the focus

    TForm& owner_;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    int tabOrder_ = -1;
};

} // namespace vorlix
