#pragma once

#include <string_view>

namespace vorlix {

// The number in text read tolerantly: only the digits and the first point or comma (as the
// decimal mark) are kept, so the result is never negative. The empty text gives 0; a text that
// keeps nothing raises EConvertError "'' is not a valid floating point value".
double StrToReal(std::string_view text);

} // namespace vorlix
