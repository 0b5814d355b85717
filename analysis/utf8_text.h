#pragma once

#include <cstddef>
#include <string_view>

namespace vorlix::analysis {

// Length of the valid UTF-8 sequence of a character above U+007F that starts text, or 0 when
// none does (a byte of a single-byte code page, a cut or overlong sequence, a surrogate).
std::size_t Utf8SequenceLength(std::string_view text);

} // namespace vorlix::analysis
