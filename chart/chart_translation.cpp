/*
 * One static translator serves each call and is taken out before loading, so a failed load leaves
 * none of it installed.
 */
#include "chart/chart_translation.h"

#include <QCoreApplication>
#include <QTranslator>

namespace vorlix::chart {

bool UseChartTranslation(const QLocale& locale) {
    static QTranslator translator;
    QCoreApplication::removeTranslator(&translator);
    if (!translator.load(locale, "vorlix-chart", "_", ":/i18n")) {
        return false;
    }
    QCoreApplication::installTranslator(&translator);
    return true;
}

} // namespace vorlix::chart
