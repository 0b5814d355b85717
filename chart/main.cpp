// vorlix-chart: the point-and-figure chart of a quotes file in a window of its own.
#include "chart/chart_command_line.h"
#include "chart/chart_translation.h"
#include "chart/chart_window.h"
#include "toolkit/qt/qt_translations.h"

#include <QApplication>
#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    using namespace vorlix::chart;
    using vorlix::options::Command;
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const ChartCommand parsed = ParseChartArguments(arguments);
    switch (parsed.command) {
    case Command::Help:
        std::cout << ChartHelpText();
        return 0;
    case Command::Version:
        std::cout << "vorlix-chart " VORLIX_VERSION "\n";
        return 0;
    case Command::UsageError:
        std::cerr << "vorlix-chart: " << parsed.error << '\n' << kChartUsage;
        return 2;
    case Command::Run:
        break;
    }

    // Our options are read already: Qt sees only the program's name.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication application(qtArgc, argv);
    QApplication::setApplicationName("vorlix-chart");
    QApplication::setOrganizationName("vorlix");
    // The window's texts and Qt's own (file dialog, message box buttons) in the locale's language.
    vorlix::qt::UseQtTranslations(QLocale());
    UseChartTranslation(QLocale());

    ChartWindow window(parsed.settings);
    window.show();
    if (parsed.file) {
        window.OpenFile(QString::fromStdString(*parsed.file));
    }
    return QApplication::exec();
}
