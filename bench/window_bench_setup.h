#pragma once

// The windowed program as the window benchmarks run it: Qt on the offscreen platform unless
// QT_QPA_PLATFORM names another, the three windows created in the program's order and the main
// window on screen.

#include "forms/dialog_unit.h"
#include "forms/unit_chart.h"
#include "forms/unitvorlix.h"
#include "toolkit/application.h"
#include "toolkit/qt/qt_application.h"
#include "toolkit/qt/widgetset.h"

#include <QApplication>
#include <QCoreApplication>
#include <QListView>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace vorlix::bench {

// The quotes file a window benchmark is given, or null after printing how to call it.
inline const char* QuotesFileArgument(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s QUOTES_FILE\n", argv[0]);
        return nullptr;
    }
    return argv[1];
}

class ProgramWindows {
public:
    explicit ProgramWindows(char** argv)
        : qtApplication_(qtArgc_, argv) {
        form.SetProgressDisplay(&application.CreateForm<TForm2>());
        application.CreateForm<Tform3>();
        form.Show();
        QCoreApplication::processEvents();
    }

    // The view of the list component named name, or null when no window has one.
    static QListView* FindList(const char* name) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = widget->findChild<QListView*>(name)) {
                return found;
            }
        }
        return nullptr;
    }

private:
    // Set before the Qt application exists, which picks its platform when made.
    struct OffscreenUnlessNamed {
        OffscreenUnlessNamed() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
    } platform_;
    // Qt sees only the program's name.
    int qtArgc_ = 1;
    qt::QtApplication qtApplication_;

public:
    // Declared after the Qt application, so the windows go before it.
    TApplication application;
    qt::QtWidgetset widgetset{application};
    TForm1& form = application.CreateForm<TForm1>();
};

} // namespace vorlix::bench
