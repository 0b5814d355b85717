#pragma once

#include <string>
#include <string_view>

namespace vorlix {

// text between single quotes, as messages name what they could not read. Built by appending:
// GCC 12 at -O3 warns of an overlapping copy in "'" + std::string(text).
inline std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '\'';
    quoted += text;
    quoted += '\'';
    return quoted;
}

} // namespace vorlix
