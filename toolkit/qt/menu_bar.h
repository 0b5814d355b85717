#pragma once

#include <QMenuBar>
#include <QPointer>

namespace vorlix::qt {

// A form's menu bar, which the keyboard reaches the same way whatever Qt's style: F10, or Alt
// pressed and released alone, highlights its first menu and takes the keys; Left and Right move
// along the bar, Down, Up, Enter or Space open the highlighted menu with its first item
// highlighted, and Escape (or F10 or Alt again) leaves the bar, giving the focus back. In an open
// menu Qt's own keys work, and Escape there comes back to the highlighted bar.
class MenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit MenuBar(QWidget* parent);

    // A key or click of this bar's window on its way to its control: F10, and Alt pressed and
    // released with no other key or click between, turn the bar's keyboard mode on and off.
    // True when the event was taken.
    bool WindowInput(const QEvent& event);

    // The menu the keyboard has highlighted on the bar, or null outside keyboard mode.
    QAction* Highlighted() const { return highlighted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
    void actionEvent(QActionEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Enter(QAction* highlighted);
    void Leave();
    void Highlight(QAction* action);
    void OpenHighlighted();
    // The bar's menus the keyboard can reach, left to right.
    QList<QAction*> Reachable() const;

    QPointer<QAction> highlighted_;
    QPointer<QWidget> focusBefore_;
    bool altAlone_ = false;
};

} // namespace vorlix::qt
