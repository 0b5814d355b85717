#pragma once

#include "toolkit/component.h"
#include "toolkit/events.h"

#include <string>
#include <vector>

namespace vorlix {

class TApplication;
class TMainMenu;
class TPopupMenu;

enum class TFormBorderStyle { bsSizeable, bsNone };
using enum TFormBorderStyle;

// Where a form goes when first shown: at its designed bounds, where the window system puts a
// new window, or centred over the main form's outer frame (and kept there afterwards).
enum class TPosition { poDesigned, poDefault, poMainFormCenter };
using enum TPosition;

// A window. Shown and hidden without being destroyed; its bounds are the outer frame's.
class TForm : public TComponent {
public:
    TForm(TApplication& application, std::string name);
    ~TForm() override;

    TApplication& Application() const { return application_; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    // The designer's place, outer size and client size at once; the difference is the frame
    // (title, borders, menu) until the window system reports the real one.
    void SetDesignedBounds(int left, int top, int width, int height, int clientWidth,
                           int clientHeight);

    bool Visible() const { return visible_; }
    void Show();
    void Hide();
    // Closing the main form ends the application; any other form is hidden.
    void Close();

    TFormBorderStyle BorderStyle = bsSizeable;
    TPosition Position = poDesigned;
    std::string Hint;
    bool ShowHint = false;
    std::string FontName = "MS Sans Serif";
    int FontHeight = 11;

    TMainMenu* Menu = nullptr;
    TPopupMenu* PopupMenu = nullptr;

    // Runs the command of the menu item that carries shortCut, the popup menu's first.
    // Returns false when no enabled item carries it.
    bool IsShortCut(TShortCut shortCut);

    TControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TControl* control);

    // Every component of the form, in creation order; controls add themselves.
    const std::vector<TComponent*>& Components() const { return components_; }
    void AddComponent(TComponent& component) { components_.push_back(&component); }
    // The controls in keyboard Tab order, enabled and visible ones only.
    std::vector<TControl*> TabOrderControls() const;

    // Changes made by the peer on the user's behalf (moving, resizing, focusing).
    void BoundsFromUser(int left, int top, int width, int height);
    void ClientSizeFromUser(int width, int height);
    void ActiveControlFromUser(TControl* control) { activeControl_ = control; }

private:
    void PlaceOnFirstShow();

    TApplication& application_;
    std::string caption_;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    bool visible_ = false;
    bool shownBefore_ = false;
    TControl* activeControl_ = nullptr;
    std::vector<TComponent*> components_;
};

} // namespace vorlix
