#pragma once

#include <cstddef>
#include <string_view>

namespace vorlix {

// Length of the valid UTF-8 sequence of a character above U+007F that starts text, or 0 when
// none does (a byte of a single-byte code page, a cut or overlong sequence, a surrogate, a value
// past U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view text);

// Whether bytes hold only ASCII.
bool IsAscii(std::string_view bytes);

// Whether bytes are well-formed UTF-8: every byte above 0x7F is part of a valid sequence.
bool IsUtf8(std::string_view bytes);

} // namespace vorlix
