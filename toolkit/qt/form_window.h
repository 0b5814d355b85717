#pragma once

#include "toolkit/form.h"
#include "toolkit/qt/control_peer.h"
#include "toolkit/qt/menu_peer.h"

#include <QMainWindow>
#include <vector>

class QMenu;

namespace vorlix::qt {

// A form on screen, with a peer for each of its components. The form's bounds are the outer
// frame's; the user's moves and resizes go back to the form, so a window centred over this one
// later finds it where the user left it.
class FormWindow : public QMainWindow, public TPeer {
    Q_OBJECT
public:
    explicit FormWindow(TForm& form);
    ~FormWindow() override;

    TForm& Form() const { return form_; }
    // The widget that shows a component of this form, or null.
    QWidget* WidgetOf(const TComponent& component) const;

    void Changed(TChange change, int index) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildComponents();
    void SetTabOrder();
    void ShowForm();
    void ApplyBounds();
    void PlaceFrame(const QRect& frame);
    void ReportBounds();
    void FocusFirstControl();
    void WaitUntilExposed();

    TForm& form_;
    FormMenus menus_;
    QWidget* client_;
    QMenu* popup_ = nullptr;
    std::vector<std::pair<const TComponent*, QWidget*>> widgets_;
    bool placed_ = false;
    PeerLink link_; // last: the form tells this window of changes only once it is complete
};

} // namespace vorlix::qt
