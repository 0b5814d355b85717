/*
 * Escapes a run of bytes into a json string, copying valid UTF-8 whole and replacing stray bytes
 * one at a time.
 */
#include "analysis/writers/json_text.h"

#include "runtime/utf8_text.h"

namespace vorlix::analysis {

void AppendJsonString(std::string& out, std::string_view bytes) {
    static const char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < bytes.size();) {
        // The cast matters where char is signed: a byte from 0x80 up would be negative and pass
        // for a control character.
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(bytes.substr(i));
            if (length == 0) {
                out += "\\ufffd";
                // Skips a single byte, so a valid sequence right after a bad byte is still found.
                ++i;
            } else {
                out += bytes.substr(i, length);
                i += length;
            }
            // This branch has already moved i, so the shared step at the end of the loop must be
            // skipped.
            continue;
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    out += '"';
}

} // namespace vorlix::analysis
