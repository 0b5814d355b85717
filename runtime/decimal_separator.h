#pragma once

namespace vorlix {

// The decimal separator of the user's locale: the first character of the LC_NUMERIC decimal
// symbol, or the point when the locale gives none. Every number text the user sees uses it.
char DecimalSeparator();

// Pins the separator (tests, command-line tools) until the next ReadDecimalSeparator().
void SetDecimalSeparator(char separator);

// Reads the separator again from the environment (LC_ALL, then LC_NUMERIC, then LANG), so a
// change of regional settings is seen without depending on the C library's current locale.
void ReadDecimalSeparator();

} // namespace vorlix
