#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorlix {

// Decimal digits with a leading "-" for negatives; nothing else.
std::string IntToStr(long long value);
// IntToStr's text appended to out.
void AppendIntToStr(std::string& out, long long value);

// Optional leading spaces, one optional sign, then decimal digits in the signed 32-bit range,
// or a hexadecimal number after "$", "x", "X", "0x" or "0X". Anything else, the empty text and
// trailing spaces included, raises EConvertError "'%s' is not a valid integer value".
// Hexadecimal is read as a 32-bit pattern ($FFFFFFFF is -1) which a sign then negates.
std::int32_t StrToInt(std::string_view text);

} // namespace vorlix
