#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vorlix {

// Bit i is set when byte i of the 16 at bytes equals pattern. Lines and fields are cut by
// finding their delimiters this way, sixteen bytes at a time instead of a branch per byte.
inline unsigned ByteMask16(const char* bytes, char pattern) {
#ifdef __SSE2__
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(pattern))));
#else
    // A byte's high bit is set when its low seven bits are zero and so is its own high bit
    // (exact, unlike the borrow-based test), and a multiply gathers the eight high bits into
    // the top byte.
    const auto wordMask = [pattern](const char* at) -> unsigned {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        if constexpr (std::endian::native == std::endian::big) {
            word = __builtin_bswap64(word); // the first byte must give the lowest bit
        }
        constexpr std::uint64_t lows = 0x7f7f7f7f7f7f7f7fULL;
        const std::uint64_t x =
            word ^ (0x0101010101010101ULL * static_cast<unsigned char>(pattern));
        const std::uint64_t zeros = ~(((x & lows) + lows) | x | lows);
        return static_cast<unsigned>(((zeros >> 7) * 0x0102040810204080ULL) >> 56);
    };
    return wordMask(bytes) | wordMask(bytes + 8) << 8;
#endif
}

// The same for the 64 bytes at bytes.
inline std::uint64_t ByteMask64(const char* bytes, char pattern) {
    return std::uint64_t{ByteMask16(bytes, pattern)} |
           std::uint64_t{ByteMask16(bytes + 16, pattern)} << 16 |
           std::uint64_t{ByteMask16(bytes + 32, pattern)} << 32 |
           std::uint64_t{ByteMask16(bytes + 48, pattern)} << 48;
}

} // namespace vorlix
