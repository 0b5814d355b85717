#pragma once

#include "runtime/format_settings.h"

#include <string>
#include <string_view>

namespace vorlix {

enum class TFloatFormat { ffFixed };
using enum TFloatFormat;

// Fixed-format text of value with precision significant digits and digits decimals, using the
// settings' separator. The value is first taken to its nearest 18-significant-digit decimal,
// then rounded half away from zero; a value that rounds to zero shows no minus sign; when the
// integer digits exceed precision the text is in exponent form. Precision is taken as 1 to 18
// and digits as 0 to 18; infinities and NaNs print as "INF", "-INF" and "NAN".
std::string FloatToStrF(long double value, TFloatFormat format, int precision, int digits,
                        const TFormatSettings& settings);
// FloatToStrF's text appended to out, for rows built without a text per number.
void AppendFloatToStrF(std::string& out, long double value, TFloatFormat format, int precision,
                       int digits, const TFormatSettings& settings);

// FloatToStrF's text appended to out, with precision 1 to 18 and digits 0 to 18, quickly: only
// for a value whose shown digits number at most precision and at most 15 and which does not lie
// near a half of the last shown digit. Returns false, leaving out as it was, for any other.
bool AppendShortFixed(std::string& out, long double value, int precision, int digits,
                      char separator);

// General format with at most 15 significant digits, rounded half away from zero, without
// trailing zeros; exponent form from 1E15 on and below 0.0001. The 15 digits are rounded from
// the same nearest 18 digits as the fixed format.
std::string FloatToStr(long double value, const TFormatSettings& settings);

// Leading and trailing spaces, an optional sign, digits with at most one of the settings'
// separator (the separator alone reads as 0) and an optional exponent. Anything else raises
// EConvertError "'%s' is not a valid floating point value"; a value beyond the range of a
// double raises EOverflow, one below it reads as 0.
double StrToFloat(std::string_view text, const TFormatSettings& settings);

} // namespace vorlix
