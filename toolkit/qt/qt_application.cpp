/*
 * Wraps Qt's event delivery so that an exception from a handler ends as a report instead of
 * unwinding through the event loop.
 */
#include "toolkit/qt/qt_application.h"

#include "toolkit/application.h"

#include <QEvent>
#include <exception>
#include <iostream>

namespace vorlix::qt {

QtApplication::QtApplication(int& argc, char** argv)
    : QApplication(argc, argv) {}

bool QtApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        if (application_ != nullptr) {
            application_->HandleException(error);
        } else {
            std::cerr << error.what() << '\n';
        }
    } catch (...) {
        std::cerr << "unknown error in an event handler\n";
    }
    // Reached only after an exception: the event counts as not handled.
    return false;
}

} // namespace vorlix::qt
