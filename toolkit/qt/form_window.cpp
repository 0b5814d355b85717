#include "toolkit/qt/form_window.h"

#include "toolkit/application.h"
#include "toolkit/qt/edit_peer.h"
#include "toolkit/qt/list_box_peer.h"
#include "toolkit/qt/simple_peers.h"
#include "toolkit/qt/status_bar_peer.h"
#include "toolkit/qt/string_grid_peer.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace vorlix::qt {

namespace {

// How long showing a window may wait for the window system to put it on screen.
constexpr int kExposeWaitMs = 1000;

} // namespace

FormWindow::FormWindow(TForm& form)
    : form_(form)
    , menus_(form.Application())
    , client_(new QWidget(this))
    , link_(form, *this) {
    setObjectName(QString::fromStdString(form_.Name()));
    setWindowTitle(QString::fromUtf8(form_.Caption()));
    if (form_.BorderStyle == bsNone) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    }
    QFont font(QString::fromStdString(form_.FontName));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(form_.FontHeight);
    setFont(font);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    setAutoFillBackground(true);
    if (form_.ShowHint && !form_.Hint.empty()) {
        // Controls have no hint of their own, so this one shows over the whole window.
        setToolTip(QString::fromUtf8(form_.Hint));
    }

    client_->setObjectName(objectName() + QStringLiteral("_client"));
    setCentralWidget(client_);
    BuildComponents();
    SetTabOrder();
    if (form_.Visible()) {
        ShowForm();
    }
}

FormWindow::~FormWindow() = default;

void FormWindow::BuildComponents() {
    for (TComponent* component : form_.Components()) {
        QWidget* widget = nullptr;
        if (auto* list = dynamic_cast<TListBox*>(component)) {
            widget = new ListBoxPeer(*list, client_);
        } else if (auto* edit = dynamic_cast<TEdit*>(component)) {
            widget = new EditPeer(*edit, client_);
        } else if (auto* label = dynamic_cast<TLabel*>(component)) {
            widget = new LabelPeer(*label, client_);
        } else if (auto* checkBox = dynamic_cast<TCheckBox*>(component)) {
            widget = new CheckBoxPeer(*checkBox, client_);
        } else if (auto* bar = dynamic_cast<TProgressBar*>(component)) {
            widget = new ProgressBarPeer(*bar, client_);
        } else if (auto* grid = dynamic_cast<TStringGrid*>(component)) {
            widget = new StringGridPeer(*grid, client_);
        } else if (auto* statusBar = dynamic_cast<TStatusBar*>(component)) {
            auto* peer = new StatusBarPeer(*statusBar);
            setStatusBar(peer);
            widget = peer;
        } else if (auto* menu = dynamic_cast<TMainMenu*>(component); menu && menu == form_.Menu) {
            setMenuBar(menus_.BuildMenuBar(*menu, *this));
        } else if (auto* popup = dynamic_cast<TPopupMenu*>(component);
                   popup && popup == form_.PopupMenu) {
            popup_ = menus_.BuildPopup(*popup, *this);
        }
        if (widget != nullptr) {
            widgets_.emplace_back(component, widget);
        }
    }
    if (popup_ != nullptr) {
        // Controls that leave a right click unhandled pass it up to here.
        client_->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(client_, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& place) { popup_->popup(client_->mapToGlobal(place)); });
    }
}

void FormWindow::SetTabOrder() {
    std::vector<TControl*> ordered;
    for (const auto& [component, widget] : widgets_) {
        auto* control = dynamic_cast<TControl*>(const_cast<TComponent*>(component));
        if (control == nullptr || widget->focusPolicy() == Qt::NoFocus) {
            continue;
        }
        if (control->TabOrder() < 0) {
            widget->setFocusPolicy(Qt::ClickFocus);
        } else {
            ordered.push_back(control);
        }
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const TControl* a, const TControl* b) {
        return a->TabOrder() < b->TabOrder();
    });
    for (std::size_t index = 1; index < ordered.size(); ++index) {
        QWidget::setTabOrder(WidgetOf(*ordered[index - 1]), WidgetOf(*ordered[index]));
    }
}

QWidget* FormWindow::WidgetOf(const TComponent& component) const {
    for (const auto& [shown, widget] : widgets_) {
        if (shown == &component) {
            return widget;
        }
    }
    return nullptr;
}

void FormWindow::Changed(TChange change, int) {
    switch (change) {
    case TChange::Caption:
        setWindowTitle(QString::fromUtf8(form_.Caption()));
        break;
    case TChange::Bounds:
        ApplyBounds();
        break;
    case TChange::Visible:
        if (form_.Visible()) {
            ShowForm();
        } else {
            hide();
        }
        break;
    default:
        break;
    }
}

void FormWindow::ShowForm() {
    const bool first = !std::exchange(placed_, true);
    const bool designed = form_.Position != poDefault;
    // Showing reports the window's first geometry back to the form; the place wanted is the one
    // the form had before.
    const QRect frame(form_.Left(), form_.Top(), form_.Width(), form_.Height());
    if (first && designed) {
        PlaceFrame(frame);
    } else if (first) {
        // The window system chooses the place; the size is its usual one for a new window.
        resize(screen()->availableGeometry().size() * 2 / 3);
    }
    show();
    // A window manager frames a window before it exposes it, so from then on the frame is
    // known. And a window shown while a computation keeps the event loop waiting is mapped but
    // never painted unless it is exposed first.
    WaitUntilExposed();
    if (first && designed) {
        PlaceFrame(frame); // the frame, not the client area, takes the designed place and size
    }
    ReportBounds();
    if (first) {
        FocusFirstControl();
    }
    if (form_.BorderStyle != bsNone) {
        activateWindow();
    }
}

void FormWindow::ApplyBounds() {
    if (form_.Position != poDefault || placed_) {
        PlaceFrame(QRect(form_.Left(), form_.Top(), form_.Width(), form_.Height()));
    }
}

void FormWindow::PlaceFrame(const QRect& frame) {
    const QWindow* handle = windowHandle();
    const QMargins margins = handle != nullptr ? handle->frameMargins() : QMargins();
    setGeometry(frame.marginsRemoved(margins));
}

void FormWindow::ReportBounds() {
    if (!isVisible()) {
        return;
    }
    // The window's own frame: the widget's copy can keep the margins of before the window
    // manager framed the window again.
    const QWindow* handle = windowHandle();
    const QRect frame = handle != nullptr ? handle->frameGeometry() : frameGeometry();
    form_.BoundsFromUser(frame.x(), frame.y(), frame.width(), frame.height());
    const QWidget* bar = menuWidget();
    const int menuHeight = bar != nullptr && bar->isVisible() ? bar->height() : 0;
    form_.ClientSizeFromUser(width(), height() - menuHeight);
}

void FormWindow::FocusFirstControl() {
    TControl* control = form_.ActiveControl();
    if (control == nullptr) {
        const std::vector<TControl*> ordered = form_.TabOrderControls();
        if (!ordered.empty()) {
            control = ordered.front();
        }
    }
    if (QWidget* widget = control != nullptr ? WidgetOf(*control) : nullptr) {
        widget->setFocus(Qt::OtherFocusReason);
    }
}

void FormWindow::WaitUntilExposed() {
    QElapsedTimer waited;
    waited.start();
    while (windowHandle() != nullptr && !windowHandle()->isExposed() &&
           waited.elapsed() < kExposeWaitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The form decides: the main form ends the program, any other is only hidden.
    event->ignore();
    Guarded(form_.Application(), [this] { form_.Close(); });
}

void FormWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    ReportBounds();
}

void FormWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    ReportBounds();
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    ReportBounds();
}

} // namespace vorlix::qt
