#pragma once

#include "toolkit/qt/pressed_keys.h"

#include <QObject>
#include <memory>
#include <vector>

namespace vorlix {
class TApplication;
class TForm;
} // namespace vorlix

namespace vorlix::qt {

class FormWindow;

// Puts an application object on screen with Qt: a window for every form it creates, the real
// dialogs and message boxes, and the event loop. Destroy it before the application object, so
// the windows go before the components they show.
class QtWidgetset : public QObject {
public:
    explicit QtWidgetset(TApplication& application);
    ~QtWidgetset() override;
    QtWidgetset(const QtWidgetset&) = delete;
    QtWidgetset& operator=(const QtWidgetset&) = delete;

    FormWindow* WindowOf(const TForm& form) const;

protected:
    // Menu shortcuts, and the keys that reach the menu bar, act from whichever control of a
    // form has the focus. A key's release reaches a form only when its press did.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* DialogParent() const;
    void Run();

    TApplication& application_;
    std::vector<std::unique_ptr<FormWindow>> windows_;
    PressedKeys pressedKeys_;
};

} // namespace vorlix::qt
