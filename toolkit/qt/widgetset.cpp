#include "toolkit/qt/widgetset.h"

#include "toolkit/application.h"
#include "toolkit/qt/control_peer.h"
#include "toolkit/qt/dialogs.h"
#include "toolkit/qt/form_window.h"
#include "toolkit/qt/keys.h"
#include "toolkit/qt/menu_bar.h"
#include "toolkit/qt/qt_application.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>

namespace vorlix::qt {

QtWidgetset::QtWidgetset(TApplication& application)
    : application_(application) {
    // The main form's closing ends the program, not the last window's.
    QApplication::setQuitOnLastWindowClosed(false);
    // The forms' font is rarely installed here; these keep its narrow widths, so the captions
    // stay within their designed places. Without any of them Qt takes its default.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"),
                                QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("DejaVu Sans Condensed")});
    if (auto* qtApplication = qobject_cast<QtApplication*>(QCoreApplication::instance())) {
        qtApplication->SetApplication(&application_);
    }
    QCoreApplication::instance()->installEventFilter(this);

    application_.OnFormCreated = [this](TForm& form) {
        windows_.push_back(std::make_unique<FormWindow>(form));
    };
    application_.ShowMessageHook = [this](const std::string& message) {
        ShowMessageBox(DialogParent(), QString::fromStdString(application_.MessageTitle()),
                       QMessageBox::NoIcon, message);
    };
    application_.ShowErrorHook = [this](const std::string& message) {
        ShowMessageBox(DialogParent(), QString::fromStdString(application_.MessageTitle()),
                       QMessageBox::Warning, message);
    };
    application_.OpenDialogHook = [this](TOpenDialog& dialog) {
        return ExecuteOpenDialog(DialogParent(), dialog);
    };
    application_.BusyCursorHook = [](bool busy) {
        // The window system gets a cursor change at once, also while the loop waits.
        if (busy) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            QApplication::restoreOverrideCursor();
        }
    };
    application_.RunHook = [this] { Run(); };
    application_.TerminateHook = [] { QCoreApplication::quit(); };
}

QtWidgetset::~QtWidgetset() {
    QCoreApplication::instance()->removeEventFilter(this);
    if (auto* qtApplication = qobject_cast<QtApplication*>(QCoreApplication::instance())) {
        qtApplication->SetApplication(nullptr);
    }
    application_.OnFormCreated = nullptr;
    application_.ShowMessageHook = nullptr;
    application_.ShowErrorHook = nullptr;
    application_.OpenDialogHook = nullptr;
    application_.BusyCursorHook = nullptr;
    application_.RunHook = nullptr;
    application_.TerminateHook = nullptr;
    while (!windows_.empty()) {
        windows_.pop_back();
    }
}

FormWindow* QtWidgetset::WindowOf(const TForm& form) const {
    for (const auto& window : windows_) {
        if (&window->Form() == &form) {
            return window.get();
        }
    }
    return nullptr;
}

void QtWidgetset::Run() {
    if (TForm* main = application_.MainForm()) {
        Guarded(application_, [main] { main->Show(); });
    }
    if (!application_.Terminated()) {
        QCoreApplication::exec();
    }
}

QWidget* QtWidgetset::DialogParent() const {
    const TForm* main = application_.MainForm();
    FormWindow* window = main != nullptr ? WindowOf(*main) : nullptr;
    return window != nullptr && window->isVisible() ? window : nullptr;
}

bool QtWidgetset::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride &&
         type != QEvent::KeyRelease && type != QEvent::MouseButtonPress) ||
        !watched->isWidgetType()) {
        return false;
    }
    QWidget* const topLevel = static_cast<QWidget*>(watched)->window();
    // A key that a shortcut takes comes down as a shortcut override only.
    if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride) {
        pressedKeys_.Pressed(*static_cast<QKeyEvent*>(event), *topLevel);
    }
    if (type == QEvent::ShortcutOverride) {
        return false;
    }
    const bool releasedAway =
        type == QEvent::KeyRelease &&
        pressedKeys_.ReleasedAwayFromItsPress(*static_cast<QKeyEvent*>(event), *topLevel);
    auto* window = qobject_cast<FormWindow*>(topLevel);
    if (window == nullptr || WindowOf(window->Form()) != window) {
        return false;
    }
    // Not a key of this window: Enter that closed a message box comes up here.
    if (releasedAway) {
        return true;
    }
    // F10 and a lone Alt belong to the menu bar.
    if (auto* bar = qobject_cast<MenuBar*>(window->menuWidget()); bar && bar->WindowInput(*event)) {
        return true;
    }
    if (type != QEvent::KeyPress) {
        return false;
    }
    const TShortCut shortCut = ShortCutOf(*static_cast<QKeyEvent*>(event));
    if (shortCut.IsNone()) {
        return false;
    }
    // A command that stops with an error has still taken its key.
    bool taken = true;
    Guarded(application_, [&] { taken = window->Form().IsShortCut(shortCut); });
    return taken;
}

} // namespace vorlix::qt
