#pragma once

#include <string>
#include <string_view>

namespace vorlix::analysis {

// Appends bytes as XML character data or attribute text: &, <, > and " escaped; valid UTF-8
// kept; control characters XML forbids and bytes that are not UTF-8 become U+FFFD.
void AppendXmlText(std::string& out, std::string_view bytes);

} // namespace vorlix::analysis
