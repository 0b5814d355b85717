/*
 * Gives the form the runtime's field splitting and number reading, with the number format chosen
 * in one place.
 */
#include "forms/unitvorlix.h"
#include "runtime/str_to_real.h"
#include "runtime/string_segment.h"

namespace vorlix {

int TForm1::StringSegmentCount(std::string_view line, char delimiter) {
    // Unqualified, the name would find this member and call itself.
    return vorlix::StringSegmentCount(line, delimiter);
}

std::string_view TForm1::StringSegment(std::string_view line, char delimiter, int n) {
    return vorlix::StringSegment(line, delimiter, n);
}

double TForm1::StrToReal(std::string_view text) const {
    return vorlix::StrToReal(text, FormatSettings());
}

TFormatSettings TForm1::FormatSettings() const {
    // Fixed settings win when present; otherwise the locale is asked anew on each call.
    return fixedFormatSettings_ ? *fixedFormatSettings_ : LocaleFormatSettings();
}

} // namespace vorlix
