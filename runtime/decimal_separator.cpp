#include "runtime/decimal_separator.h"

#include "runtime/locale_variables.h"

#include <atomic>
#include <clocale>
#include <langinfo.h>
#include <locale.h>

namespace vorlix {

namespace {

// -1 until the first call reads the locale. The one piece of state shared by every computation:
// the separator is the user's, one per process, as the regional settings are. Atomic, so
// computations on several threads (vorlix-table --scan) may read it while the first reader
// stores it; the scan sets it before its threads start and nothing sets it while they run.
std::atomic<int> g_separator{-1};

char ReadFromEnvironment() {
    // A locale object of its own, so neither setlocale() nor the toolkit's start-up can change
    // what is read here.
    locale_t locale = newlocale(LC_NUMERIC_MASK, LocaleOfCategory("LC_NUMERIC"), locale_t{});
    if (locale == locale_t{}) {
        return '.';
    }
    const char* symbol = nl_langinfo_l(RADIXCHAR, locale);
    // Texts are single bytes: a symbol that starts with a multi-byte character cannot be kept.
    char separator = '.';
    if (symbol != nullptr && *symbol != '\0' && static_cast<unsigned char>(*symbol) < 0x80) {
        separator = *symbol;
    }
    freelocale(locale);
    return separator;
}

} // namespace

char DecimalSeparator() {
    int separator = g_separator.load(std::memory_order_relaxed);
    if (separator < 0) {
        separator = static_cast<unsigned char>(ReadFromEnvironment());
        g_separator.store(separator, std::memory_order_relaxed);
    }
    return static_cast<char>(separator);
}

void SetDecimalSeparator(char separator) {
    g_separator.store(static_cast<unsigned char>(separator), std::memory_order_relaxed);
}

void ReadDecimalSeparator() {
    g_separator.store(static_cast<unsigned char>(ReadFromEnvironment()), std::memory_order_relaxed);
}

} // namespace vorlix
