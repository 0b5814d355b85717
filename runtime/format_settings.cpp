#include "runtime/format_settings.h"

#include "runtime/locale_variables.h"

#include <clocale>
#include <langinfo.h>
#include <locale.h>

namespace vorlix {

TFormatSettings LocaleFormatSettings() {
    TFormatSettings settings;
    // A locale object of its own, so neither setlocale() nor the toolkit's start-up can change
    // what is read here.
    locale_t locale = newlocale(LC_NUMERIC_MASK, LocaleOfCategory("LC_NUMERIC"), locale_t{});
    if (locale == locale_t{}) {
        return settings;
    }
    const char* symbol = nl_langinfo_l(RADIXCHAR, locale);
    // Texts are single bytes: a symbol that starts with a multi-byte character cannot be kept.
    if (symbol != nullptr && *symbol != '\0' && static_cast<unsigned char>(*symbol) < 0x80) {
        settings.DecimalSeparator = *symbol;
    }
    freelocale(locale);
    return settings;
}

} // namespace vorlix
