/*
 * Converts between integers and text without using the locale. Printing goes through one appending
 * routine, which the string-returning form wraps. Reading tries short plain decimals first, then a
 * full pass over sign, prefix and digits that collects an unsigned magnitude and applies the sign
 * last.
 */
#include "runtime/int_text.h"

#include "runtime/errors.h"

#include <charconv>
#include <cstddef>

namespace vorlix {

std::string IntToStr(long long value) {
    std::string out;
    AppendIntToStr(out, value);
    return out;
}

void AppendIntToStr(std::string& out, long long value) {
    // Room for a sign and 19 digits, the longest 64-bit value, so the conversion cannot run out of
    // space.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::int32_t StrToInt(std::string_view text) {
    // Up to nine plain digits cannot leave the range: the common case, read directly.
    if (!text.empty() && text.size() <= 9) {
        std::int32_t value = 0;
        std::size_t digits = 0;
        for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits) {
            value = value * 10 + (text[digits] - '0');
        }
        // Any other character, as in "-12" or "$1F", drops the partial value and the full pass
        // starts again from the first character.
        if (digits == text.size()) {
            return value;
        }
    }
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Rejects a text that ends before its digits, such as "", "-" or "$".
    if (i == text.size()) {
        throw EConvertError::InvalidInteger(std::string(text));
    }

    // Hexadecimal takes the full 32-bit pattern, so $FFFFFFFF is -1 and a sign negates that
    // pattern; decimal must fit the signed range.
    const std::uint64_t limit = hex ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    const unsigned base = hex ? 16 : 10;
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        int digit =
            hex ? HexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (digit < 0) {
            throw EConvertError::InvalidInteger(std::string(text));
        }
        magnitude = magnitude * base + static_cast<unsigned>(digit);
        // Checked after every digit, so the magnitude stays below 2^36 before it is refused and a
        // long text cannot wrap the 64-bit value.
        if (magnitude > limit) {
            throw EConvertError::InvalidInteger(std::string(text));
        }
    }
    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    if (negative) {
        // Unsigned negation wraps, so "-2147483648" keeps the pattern 0x80000000 and "-$FFFFFFFF"
        // gives 1.
        bits = 0u - bits;
    }
    return static_cast<std::int32_t>(bits);
}

} // namespace vorlix
