// Vorlix: the main block. Creates the three windows in order and runs the event loop until the
// main window closes.

#include "forms/dialog_unit.h"
#include "forms/unit_chart.h"
#include "forms/unitvorlix.h"
#include "toolkit/application.h"
#include "toolkit/qt/qt_application.h"
#include "toolkit/qt/qt_translations.h"
#include "toolkit/qt/widgetset.h"

int main(int argc, char** argv) {
    // The program takes no command line: Qt sees only the program's name.
    int qtArgc = argc > 0 ? 1 : 0;
    vorlix::qt::QtApplication qtApplication(qtArgc, argv);
    // Qt's own texts (file dialog, message box buttons) in the language of the user's locale.
    vorlix::qt::UseQtTranslations(QLocale());

    vorlix::TApplication application;
    vorlix::qt::QtWidgetset widgetset(application);
    auto& main = application.CreateForm<vorlix::TForm1>();
    main.SetProgressDisplay(&application.CreateForm<vorlix::TForm2>());
    application.CreateForm<vorlix::Tform3>();
    application.Run();
    return 0;
}
