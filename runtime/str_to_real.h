#pragma once

#include "runtime/format_settings.h"

#include <string_view>

namespace vorlix {

// The number in text read tolerantly: only the digits and the first point or comma are kept,
// that one as the settings' separator, and the kept text is read by StrToFloat; so the result
// is never negative. The empty text gives 0; a text that keeps nothing raises EConvertError
// "'' is not a valid floating point value".
double StrToReal(std::string_view text, const TFormatSettings& settings);

} // namespace vorlix
