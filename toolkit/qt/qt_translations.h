#pragma once

#include <QLocale>

namespace vorlix::qt {

// Qt's own texts (the file dialog, the message boxes' buttons, the edit fields' context menus)
// in the language of `locale`, from the translations installed with Qt. Replaces what an earlier
// call installed. Where Qt has no translation for the language its texts stay English, and the
// result is false.
bool UseQtTranslations(const QLocale& locale);

} // namespace vorlix::qt
