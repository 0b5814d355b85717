/*
 * Escapes text for XML in a single pass. AppendXmlText copies runs of plain bytes whole and stops
 * only at a byte that kPlain rejects, which it escapes, replaces or copies before looking for the
 * next run.
 */
#include "analysis/scene/xml_text.h"

#include "runtime/utf8_text.h"

#include <array>

namespace vorlix::analysis {

namespace {

// The bytes copied as they are, in runs: most text needs no escape at all.
constexpr std::array<bool, 256> kPlain = [] {
    // Starts all false, so control bytes and those from 0x80 up take the slower path.
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) {
        plain[static_cast<std::size_t>(c)] = c != '&' && c != '<' && c != '>' && c != '"';
    }
    return plain;
}();

} // namespace

void AppendXmlText(std::string& out, std::string_view bytes) {
    const char* const replacement = "\xEF\xBF\xBD";
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t runStart = i;
        // The cast matters where char is signed: a byte such as 0xE9 would otherwise become a huge
        // index.
        while (i < bytes.size() && kPlain[static_cast<unsigned char>(bytes[i])]) {
            ++i;
        }
        out.append(bytes.data() + runStart, i - runStart);
        if (i == bytes.size()) {
            break;
        }
        const auto c = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 1;
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '"') {
            out += "&quot;";
        } else if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            out += replacement;
        } else if (c >= 0x80) {
            length = Utf8SequenceLength(bytes.substr(i));
            // Only the one bad byte is skipped, so the loop moves on and text after it survives:
            // a, 0xFF, b becomes a, U+FFFD, b.
            if (length == 0) {
                out += replacement;
                length = 1;
            } else {
                out += bytes.substr(i, length);
            }
        } else {
            // What remains here is tab, line feed and carriage return, which XML allows.
            out += static_cast<char>(c);
        }
        i += length;
    }
}

} // namespace vorlix::analysis
