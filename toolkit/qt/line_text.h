#pragma once

#include <QString>
#include <string_view>

namespace vorlix::qt {

// The 8-bit code pages in which a file line that is not UTF-8 is shown.
enum class CodePage { Windows1251, Windows1252 };

// Bytes of an 8-bit code page as text; a byte the code page leaves undefined shows as U+FFFD.
QString DecodeCodePage(std::string_view bytes, CodePage page);

// A file line as the user sees it: UTF-8 when it is valid UTF-8, otherwise the code page.
// Lines stay bytes; this is for display only.
QString LineText(std::string_view line, CodePage page);

// The code page files written under a locale use: Windows-1251 where the locale writes Cyrillic
// (Russian and its neighbours), Windows-1252 otherwise. localeName as in LANG ("ru_RU.UTF-8").
CodePage CodePageOfLocale(const QString& localeName);

// The code page lines are shown in: the user's locale's (LC_ALL, then LC_CTYPE, then LANG),
// unless a test pinned another.
CodePage LineCodePage();
void SetLineCodePage(CodePage page);

} // namespace vorlix::qt
