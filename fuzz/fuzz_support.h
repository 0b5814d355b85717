#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace vorlix::fuzz {

// Reports a broken expectation and aborts, which libFuzzer records as a crash with its input.
// Control bytes in the detail are shown as \xNN.
[[noreturn]] inline void Fail(std::string_view what, std::string_view detail) {
    std::fprintf(stderr, "\n*** %.*s\n", static_cast<int>(what.size()), what.data());
    for (const char c : detail.substr(0, 4000)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 && c != '\n') {
            std::fprintf(stderr, "\\x%02x", byte);
        } else {
            std::fputc(c, stderr);
        }
    }
    std::fputc('\n', stderr);
    std::abort();
}

// One file path for the whole run, in a folder of its own that is removed at exit.
inline const std::string& TempFilePath() {
    static const std::string path = [] {
        std::string folder =
            (std::filesystem::temp_directory_path() / "vorlix-fuzz-XXXXXX").string();
        if (::mkdtemp(folder.data()) == nullptr) {
            Fail("setup", "mkdtemp failed");
        }
        static std::string removeAtExit;
        removeAtExit = folder;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removeAtExit, ignored);
        });
        return folder + "/quotes.csv";
    }();
    return path;
}

inline void WriteTempFile(std::string_view bytes, const char* mode = "wb") {
    std::FILE* file = std::fopen(TempFilePath().c_str(), mode);
    // An empty input has no data pointer, which fwrite may not be given.
    if (file == nullptr ||
        (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) ||
        std::fclose(file) != 0) {
        Fail("setup", "cannot write " + TempFilePath());
    }
}

} // namespace vorlix::fuzz
