#pragma once

#include <string>
#include <string_view>

namespace vorlix::analysis {

// Appends bytes as a JSON string, quotes included. Quote, backslash and control characters are
// escaped; valid UTF-8 passes as it is and every byte that is not part of it (a line in a
// single-byte code page) becomes U+FFFD, so the document stays valid UTF-8.
void AppendJsonString(std::string& out, std::string_view bytes);

} // namespace vorlix::analysis
