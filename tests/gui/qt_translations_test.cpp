/*
 * Checks that the file dialog and an edit field's context menu change language when
 * qt::UseQtTranslations switches the locale, and return to English where there is no translation.
 * A table pairs locales with expected texts; for each one the test switches the locale, then
 * Shown() opens fresh widgets and reads what they display. The translation is shared by the whole
 * application, so the cases depend on their order and the fixture resets it at the end.
 */
#include "tests/gui/gui_fixture.h"
#include "toolkit/qt/qt_translations.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace vorlix::testing {
namespace {

struct QtTexts {
    QString dialogTitle;
    QString lookIn;
    QString cancel;
    QString copy; // in an edit field's context menu
};

class QtTranslationsTest : public GuiTest {
protected:
    QtTranslationsTest() { UseRealDialogs(); }
    // Resets on destruction, so a test that stops halfway leaves no Russian or German texts for
    // the next one.
    ~QtTranslationsTest() override { qt::UseQtTranslations(QLocale::c()); }

    // Qt's texts as the user meets them: the file dialog that Ctrl+O opens (then cancelled) and
    // the context menu of the cell size field.
    QtTexts Shown() {
        QtTexts texts;
        // Registered before the key is sent: texts is read right after keyClick, with no further
        // wait, so the dialog must open and close within that call.
        WhenModal([&](QWidget& dialog) {
            ASSERT_NE(qobject_cast<QFileDialog*>(&dialog), nullptr);
            texts.dialogTitle = dialog.windowTitle();
            texts.lookIn = dialog.findChild<QLabel*>("lookInLabel")->text();
            QPushButton* cancel =
                dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Cancel);
            texts.cancel = cancel->text();
            cancel->click();
        });
        QTest::keyClick(&View(form.List1), Qt::Key_O, Qt::ControlModifier);

        const std::unique_ptr<QMenu> menu(
            Find<QLineEdit>(form, "eCellSize").createStandardContextMenu());
        for (const QAction* action : menu->actions()) {
            // The shortcut's ending finds the copy action in every case, as both "Ctrl+C" and
            // "Strg+C" end in "+C"; without a match, copy stays empty.
            if (action->text().endsWith(QLatin1String("+C"))) {
                texts.copy = action->text();
            }
        }
        return texts;
    }
};

TEST_F(QtTranslationsTest, QtTextsFollowTheLocaleAndStayEnglishWithoutATranslation) {
    struct Case {
        QLocale locale;
        bool translated;
        QtTexts texts;
    };
    // In this order: each case replaces the translation the one before installed.
    const Case cases[] = {
        {QLocale(QLocale::Russian, QLocale::Russia),
         true,
         {"Открыть", "Перейти к:", "Отмена", "&Копировать\tCtrl+C"}},
        {QLocale(QLocale::Esperanto), false, {"Open", "Look in:", "Cancel", "&Copy\tCtrl+C"}},
        {QLocale(QLocale::German, QLocale::Germany),
         true,
         {"Öffnen", "Suchen in:", "Abbrechen", "&Kopieren\tStrg+C"}},
        {QLocale::c(), false, {"Open", "Look in:", "Cancel", "&Copy\tCtrl+C"}},
    };
    ASSERT_TRUE(QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                              QStringLiteral("/qtbase_ru.qm")))
        << "Qt's translations are not installed (Debian: qt6-translations-l10n)";
    for (const Case& test : cases) {
        SCOPED_TRACE(test.locale.name().toStdString());
        EXPECT_EQ(qt::UseQtTranslations(test.locale), test.translated);
        // Esperanto after Russian must show "Open", not "Открыть", which proves the earlier
        // translation was removed.
        const QtTexts shown = Shown();
        EXPECT_EQ(shown.dialogTitle, test.texts.dialogTitle);
        EXPECT_EQ(shown.lookIn, test.texts.lookIn);
        EXPECT_EQ(shown.cancel, test.texts.cancel);
        EXPECT_EQ(shown.copy, test.texts.copy);
    }
}

} // namespace
} // namespace vorlix::testing
