#pragma once

#include <span>
#include <string_view>

namespace vorlix {

// Number of fields of line cut at every delimiter: delimiters plus one, and 0 for the empty line.
int StringSegmentCount(std::string_view line, char delimiter);

// Field n (from 1) of line, as a view into line; empty when n is not a field of the line.
std::string_view StringSegment(std::string_view line, char delimiter, int n);

// Fields 1 to fields.size() of line in one pass, each exactly as StringSegment gives it; for
// reading several fields of a long list of lines without scanning each from the line start.
void SplitSegments(std::string_view line, char delimiter, std::span<std::string_view> fields);

} // namespace vorlix
