#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vorlix::testing {

// The lines joined into a file's text, each ended by lineEnd.
inline std::string Joined(const std::vector<std::string>& lines,
                          const std::string& lineEnd = "\r\n") {
    std::string text;
    for (const std::string& line : lines) {
        text += line + lineEnd;
    }
    return text;
}

// The bytes of a file, as written.
inline std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The message of a file that cannot be opened, for the reason the system gives.
inline std::string CannotOpen(const std::string& path, const std::string& reason) {
    return "Cannot open file \"" + path + "\". " + reason;
}

} // namespace vorlix::testing
