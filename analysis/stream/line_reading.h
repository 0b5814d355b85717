#pragma once

#include "runtime/text_file.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace vorlix::analysis {

// How far the text of a file has been read: to the end of its last complete line.
struct ReadPosition {
    std::uint64_t offset = 0; // bytes of the file read as whole lines
    bool afterCr = false;     // those end in a CR: an LF next completes that break
    bool ended = false;       // a NUL ended the text; nothing after it is text
};

// What to do with a last line that has no break yet.
enum class LastLine {
    Read, // the file is read to its end: the line is whole, as LoadTextFile takes it
    Wait, // a writer may be in the middle of it: it is read once its break comes
};

// Cuts the text of source, which starts at position, into lines as LoadTextFile does (CR, LF and
// CR LF each end a line; a NUL ends the text) and gives each to onLine, in blocks of a fixed
// size, so memory stays the same whatever the file's length. Returns whether a last line without
// a break was given.
class LineReading {
public:
    LineReading()
        : block_(1 << 20) {}

    template <class OnLine>
    bool Read(ByteSource& source, ReadPosition& position, LastLine last, OnLine&& onLine) {
        carry_.clear();
        std::uint64_t blockStart = position.offset;
        while (!position.ended) {
            const std::size_t got = source.Read(block_.data(), block_.size());
            if (got == 0) {
                break;
            }
            const char* begin = block_.data();
            const char* end = begin + got;
            if (const void* nul = std::memchr(begin, '\0', got)) {
                end = static_cast<const char*>(nul);
                position.ended = true;
            }
            const char* next = begin;
            if (position.afterCr && next < end && *next == '\n') {
                ++next;
                position.offset = blockStart + 1;
            }
            position.afterCr = false;
            while (next < end) {
                const char* lineEnd = FindBreak(next, end);
                if (lineEnd == end) {
                    carry_.append(next, end);
                    break;
                }
                if (carry_.empty()) {
                    onLine(std::string_view(next, lineEnd));
                } else {
                    carry_.append(next, lineEnd);
                    onLine(std::string_view(carry_));
                    carry_.clear();
                }
                next = lineEnd + 1;
                if (*lineEnd == '\r') {
                    if (next == end) {
                        position.afterCr = true;
                    } else if (*next == '\n') {
                        ++next;
                    }
                }
                position.offset = blockStart + static_cast<std::uint64_t>(next - begin);
            }
            blockStart += got;
        }
        if (carry_.empty() || (last == LastLine::Wait && !position.ended)) {
            return false;
        }
        onLine(std::string_view(carry_));
        position.offset += carry_.size();
        return true;
    }

private:
    // The first CR or LF from begin, or end.
    static const char* FindBreak(const char* begin, const char* end) {
        const void* lf = std::memchr(begin, '\n', static_cast<std::size_t>(end - begin));
        const char* limit = lf != nullptr ? static_cast<const char*>(lf) : end;
        const void* cr = std::memchr(begin, '\r', static_cast<std::size_t>(limit - begin));
        return cr != nullptr ? static_cast<const char*>(cr) : limit;
    }

    std::vector<char> block_;
    std::string carry_; // a line that began in an earlier block
};

} // namespace vorlix::analysis
