#include "toolkit/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vorlix::qt {

namespace {

const char* const kTranslatorName = "qtTranslations";

} // namespace

bool UseQtTranslations(const QLocale& locale) {
    QCoreApplication* application = QCoreApplication::instance();
    const auto earlier =
        application->findChildren<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly);
    for (QTranslator* translator : earlier) {
        QCoreApplication::removeTranslator(translator);
    }
    qDeleteAll(earlier);

    auto* translator = new QTranslator(application);
    translator->setObjectName(kTranslatorName);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // "qt" gathers the catalogues of every Qt module; a few languages have only an older single
    // "qt" file, a few only the base module's.
    const QString prefix = QStringLiteral("_");
    if (!translator->load(locale, QStringLiteral("qt"), prefix, folder) &&
        !translator->load(locale, QStringLiteral("qtbase"), prefix, folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace vorlix::qt
