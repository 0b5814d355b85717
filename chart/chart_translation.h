#pragma once

#include <QLocale>

namespace vorlix::chart {

// The program's own texts in the language of locale, from the translations built into it; where
// there is none for the language they stay English, and the result is false. Replaces what an
// earlier call installed.
bool UseChartTranslation(const QLocale& locale);

} // namespace vorlix::chart
