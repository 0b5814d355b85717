#include "forms/string_segment.h"

#include "runtime/decimal_separator.h"
#include "runtime/float_text.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <string>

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

namespace {

// Holds the kept text on the stack; a longer one (hundreds of digits) moves to the heap.
class KeptText {
public:
    void Append(char c) {
        if (length_ < sizeof inline_) {
            inline_[length_++] = c;
            return;
        }
        if (overflow_.empty()) {
            overflow_.assign(inline_, length_);
        }
        overflow_ += c;
        ++length_;
    }
    std::string_view View() const {
        return overflow_.empty() ? std::string_view(inline_, length_) : std::string_view(overflow_);
    }

private:
    char inline_[64];
    std::size_t length_ = 0;
    std::string overflow_;
};

} // namespace

double StrToReal(std::string_view text) {
    if (text.empty()) {
        return 0.0;
    }
    const char separator = DecimalSeparator();
    KeptText kept;
    bool hasSeparator = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            kept.Append(c);
        } else if ((c == '.' || c == ',') && !hasSeparator) {
            kept.Append(separator);
            hasSeparator = true;
        }
    }
    // StrToFloat rejects the empty kept text with the message that names it.
    return StrToFloat(kept.View());
}

} // namespace vorlix
