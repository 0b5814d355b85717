#include "runtime/string_segment.h"

#include "runtime/byte_mask.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstring>

namespace vorlix {

int StringSegmentCount(std::string_view line, char delimiter) {
    if (line.empty()) {
        return 0;
    }
    const auto delimiters = std::count(line.begin(), line.end(), delimiter);
    return static_cast<int>(std::min<std::ptrdiff_t>(delimiters, INT_MAX - 1)) + 1;
}

std::string_view StringSegment(std::string_view line, char delimiter, int n) {
    if (n <= 0) {
        return {};
    }
    std::size_t start = 0;
    for (int field = 1; field < n; ++field) {
        const std::size_t end = line.find(delimiter, start);
        if (end == std::string_view::npos) {
            return {};
        }
        start = end + 1;
    }
    const std::size_t end = line.find(delimiter, start);
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// Sixteen bytes at a time: a quote line's fields are a few bytes each, so a byte loop would
// pay a mispredicted branch at nearly every delimiter.
void SplitSegments(std::string_view line, char delimiter, std::span<std::string_view> fields) {
    const std::size_t wanted = fields.size();
    std::size_t found = 0;
    std::size_t start = 0;
    const auto takeDelimiters = [&](unsigned mask, std::size_t offset) {
        for (; mask != 0 && found < wanted; mask &= mask - 1) {
            const std::size_t at = offset + static_cast<std::size_t>(std::countr_zero(mask));
            fields[found++] = std::string_view(line.data() + start, at - start);
            start = at + 1;
        }
    };
    std::size_t offset = 0;
    for (; offset + 16 <= line.size() && found < wanted; offset += 16) {
        takeDelimiters(ByteMask16(line.data() + offset, delimiter), offset);
    }
    if (offset < line.size() && found < wanted) {
        // The scan never reads past the end of the line: the tail is the end of the last
        // sixteen bytes of the line, or a copy when the line is shorter.
        const std::size_t tailSize = line.size() - offset;
        unsigned mask = 0;
        if (line.size() >= 16) {
            mask = ByteMask16(line.data() + line.size() - 16, delimiter) >> (16 - tailSize);
        } else {
            char tail[16] = {};
            std::memcpy(tail, line.data() + offset, tailSize);
            mask = ByteMask16(tail, delimiter) & ((1u << tailSize) - 1);
        }
        takeDelimiters(mask, offset);
    }
    if (found < wanted) {
        fields[found++] = line.substr(start);
    }
    for (; found < wanted; ++found) {
        fields[found] = {};
    }
}

} // namespace vorlix
