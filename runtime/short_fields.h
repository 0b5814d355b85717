#pragma once

#include "runtime/byte_mask.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vorlix {

// Reading the short fields of a quote line a word at a time: a price or a volume of one to eight
// bytes in the first 64 bytes of the line, as the readers of both the window's method and the
// textbook methods meet it on nearly every line. The words are read little-endian.

// Bit i is set when byte i of the first 64 bytes of the line, which has at least 16, is a comma.
// Loads that would pass the end of the line are moved back to end with it; their bytes overlap
// ones already looked at and set the same bits again.
inline std::uint64_t CommaBits(const char* line, std::size_t length) {
    const std::size_t last = std::min<std::size_t>(length, 64) - 16;
    const auto bits = [&](std::size_t at) {
        return std::uint64_t{ByteMask16(line + at, ',')} << at;
    };
    return bits(0) | bits(std::min<std::size_t>(16, last)) | bits(std::min<std::size_t>(32, last)) |
           bits(last);
}

inline constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// One to eight bytes.
inline bool ShortField(std::size_t begin, std::size_t end) {
    return end - begin - 1 < 8;
}

// A field of one to eight bytes that ends at least eight bytes into the line, read as a word of
// digit values, most significant first (the first byte is the lowest): the bytes before the
// field become leading zeros. A digit xor '0' is its value; any other byte becomes a value
// above 9.
inline std::uint64_t FieldWord(const char* line, std::size_t begin, std::size_t end) {
    std::uint64_t word;
    std::memcpy(&word, line + end - 8, sizeof word);
    return (word ^ (kEveryByte * '0')) & (~std::uint64_t{0} << (8 * (8 - (end - begin))));
}

// True when every byte of the word is a digit value: a byte above 9 sets its own high bit or,
// with 0x76 added, that of its sum; no sum carries into the next byte without a high bit set.
inline bool AllDigitValues(std::uint64_t word) {
    return ((word | (word + kEveryByte * 0x76)) & kHighBits) == 0;
}

// The value of up to eight digit values in a word, most significant in the lowest byte: pairs,
// then fours, then the eight, each by one multiplication.
inline std::uint32_t DigitWordValue(std::uint64_t word) {
    word = word * 10 + (word >> 8);
    const std::uint64_t lowPairs = 0x000000FF000000FFULL;
    word = ((word & lowPairs) * (100 + (1000000ULL << 32)) +
            ((word >> 16) & lowPairs) * (1 + (10000ULL << 32))) >>
           32;
    return static_cast<std::uint32_t>(word);
}

// A field of FieldWord with its first point taken out (the bytes before it move up over it),
// and the number of bytes that followed the point. The field is plain digits with at most one
// point when AllDigitValues(digits).
struct ShortDecimalWord {
    std::uint64_t digits;
    int places;
};

[[gnu::always_inline]] inline ShortDecimalWord WithoutPoint(std::uint64_t word) {
    // A point is 0x1E after the xor.
    const std::uint64_t pointBytes = word ^ (kEveryByte * ('.' ^ '0'));
    const std::uint64_t points = (pointBytes - kEveryByte) & ~pointBytes & kHighBits;
    const int pointBit = std::countr_zero(points | (std::uint64_t{1} << 63));
    const std::uint64_t before = word & ((std::uint64_t{1} << (pointBit - 7)) - 1);
    const std::uint64_t after = points == 0 ? 0 : word >> pointBit >> 1 << pointBit << 1;
    return {points == 0 ? word : after | (before << 8), (63 - pointBit) / 8};
}

} // namespace vorlix
