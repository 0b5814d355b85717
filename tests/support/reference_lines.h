#pragma once

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace vorlix::testing {

// The lines a text file's bytes hold, worked out byte by byte: a NUL ends the text; CR, LF and
// CR LF end a line; a break at the very end adds no empty line.
inline std::vector<std::string> ReferenceLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::string current;
    bool open = false; // a line has begun that no break has ended yet
    for (std::size_t i = 0; i < bytes.size() && bytes[i] != '\0'; ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            open = false;
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
        } else {
            current += c;
            open = true;
        }
    }
    if (open) {
        lines.push_back(current);
    }
    return lines;
}

// A text of fewer than maxBytes bytes drawn from alphabet, with a NUL put somewhere in it when
// withNul: the texts that line cutters are checked on against ReferenceLines.
inline std::string RandomText(std::mt19937& random, std::size_t maxBytes, std::string_view alphabet,
                              bool withNul) {
    std::string bytes(random() % maxBytes, ' ');
    for (char& c : bytes) {
        c = alphabet[random() % alphabet.size()];
    }
    if (withNul && !bytes.empty()) {
        bytes[random() % bytes.size()] = '\0';
    }
    return bytes;
}

} // namespace vorlix::testing
