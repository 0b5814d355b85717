#pragma once

#include <QApplication>

namespace vorlix {
class TApplication;
}

namespace vorlix::qt {

// The Qt application object. An error that escapes a handler in spite of every peer's guard is
// caught here, at the last point before it would cross Qt, and shown like any other error.
class QtApplication : public QApplication {
    Q_OBJECT
public:
    QtApplication(int& argc, char** argv);

    // The application object whose error handler shows the errors caught here; null for none.
    void SetApplication(TApplication* application) { application_ = application; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    TApplication* application_ = nullptr;
};

} // namespace vorlix::qt
