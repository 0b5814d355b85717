#include "analysis/scene/xml_text.h"

#include "runtime/utf8_text.h"

namespace vorlix::analysis {

void AppendXmlText(std::string& out, std::string_view bytes) {
    const char* const replacement = "\xEF\xBF\xBD";
    for (std::size_t i = 0; i < bytes.size();) {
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
            if (length == 0) {
                out += replacement;
                length = 1;
            } else {
                out += bytes.substr(i, length);
            }
        } else {
            out += static_cast<char>(c);
        }
        i += length;
    }
}

} // namespace vorlix::analysis
