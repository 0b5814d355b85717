#pragma once

namespace vorlix {

// What number text takes from the locale. Every conversion that prints or reads a number the
// user sees is given one, so its result depends on its arguments alone; callers that must not
// follow the user's regional settings (texts for scripts, a separator chosen on a command line)
// pass their own.
struct TFormatSettings {
    char DecimalSeparator = '.';
};

// The user's locale's settings, read from the environment at each call (LC_ALL, then
// LC_NUMERIC, then LANG) and not from the C library's current locale, which the toolkit's
// start-up changes: so a change of the regional settings is seen at the next call. The
// separator is the first character of the locale's decimal symbol, or the point when the locale
// gives none or one that is not a single byte.
TFormatSettings LocaleFormatSettings();

} // namespace vorlix
