#include "runtime/text_file.h"

#include "runtime/errors.h"
#include "runtime/huge_pages.h"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vorlix {

namespace {

std::string FullPath(const std::string& path) {
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    return absolute.empty() ? path : absolute.lexically_normal().string();
}

std::string SystemText(int error) {
    char text[256];
    return strerror_r(error, text, sizeof text);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Another program writing the file announces it with a lock: an exclusive flock or a POSIX
// write lock. Either keeps us out, since the text could change under our feet.
bool LockedForWriting(int fd) {
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        return true;
    }
    struct flock probe {};
    probe.l_type = F_RDLCK;
    probe.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type == F_WRLCK;
}

// Reads the whole file, up to its first NUL, to the end of buffer, also when the file grows or
// shrinks meanwhile.
// The room for the expected size comes with some slack, so the read that meets the end of the
// file finds space and the buffer is not grown (and copied) just to learn that. Reads are a
// few MiB each: one read into a fresh buffer of hundreds of MiB was measured several times
// slower than reads of a few MiB.
void ReadAll(int fd, off_t expectedSize, LineStorage::ByteBuffer& buffer, const std::string& path) {
    std::size_t filled = buffer.size();
    const std::size_t minimumRead = 1 << 16;
    const std::size_t maximumRead = 1 << 22;
    buffer.resize(filled + static_cast<std::size_t>(expectedSize) + minimumRead);
    AdviseHugePages(buffer.data() + filled, buffer.size() - filled);
    for (;;) {
        if (buffer.size() - filled < minimumRead / 2) {
            buffer.resize(buffer.size() + std::max(buffer.size() / 2, minimumRead));
            AdviseHugePages(buffer.data() + filled, buffer.size() - filled);
        }
        const std::size_t room = std::min(buffer.size() - filled, maximumRead);
        const ssize_t got = ::read(fd, buffer.data() + filled, room);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            buffer.resize(filled);
            throw EFOpenError::CannotOpen(FullPath(path), SystemText(error));
        }
        // A NUL ends the text, so nothing after it is read: an endless device such as
        // /dev/zero ends at once instead of filling memory.
        const void* nul = std::memchr(buffer.data() + filled, '\0', static_cast<std::size_t>(got));
        if (nul != nullptr) {
            filled = static_cast<std::size_t>(static_cast<const char*>(nul) - buffer.data());
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    buffer.resize(filled);
}

// True for a word that holds a CR or an LF byte (the classic "has zero byte" test applied to
// the word xor-ed with each pattern).
bool HasLineBreak(std::uint64_t word) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    const std::uint64_t lf = word ^ (ones * '\n');
    const std::uint64_t cr = word ^ (ones * '\r');
    return (((lf - ones) & ~lf) | ((cr - ones) & ~cr)) & highs;
}

std::size_t NextLineBreak(const char* text, std::size_t at, std::size_t end) {
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    while (at + 16 <= end) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        const unsigned breaks = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr))));
        if (breaks != 0) {
            return at + static_cast<std::size_t>(std::countr_zero(breaks));
        }
        at += 16;
    }
#endif
    while (at + 8 <= end) {
        std::uint64_t word;
        std::memcpy(&word, text + at, sizeof word);
        if (HasLineBreak(word)) {
            break;
        }
        at += 8;
    }
    while (at < end && text[at] != '\n' && text[at] != '\r') {
        ++at;
    }
    return at;
}

void CutLines(LineStorage& lines, std::size_t begin, std::size_t end, std::size_t maxLines) {
    const char* text = lines.Buffer().data();
    const std::size_t sampleEnd = std::min(end, begin + (std::size_t{1} << 20));
    std::size_t sampleBreaks = 0;
    for (std::size_t i = begin; i < sampleEnd; ++i) {
        sampleBreaks += text[i] == '\n' || text[i] == '\r';
    }
    if (sampleBreaks > 0) {
        const std::size_t estimate = (end - begin) / (sampleEnd - begin) * sampleBreaks;
        lines.Reserve(lines.Count() + std::min(estimate + estimate / 16, maxLines));
    }
    std::size_t start = begin;
    while (start < end) {
        if (lines.Count() >= maxLines) {
            throw EOutOfResources::CannotInsertLine();
        }
        const std::size_t stop = NextLineBreak(text, start, end);
        lines.AddSpan(start, stop - start);
        start = stop;
        if (start < end) {
            start += (text[start] == '\r' && start + 1 < end && text[start + 1] == '\n') ? 2 : 1;
        }
    }
}

} // namespace

void LoadTextFile(const std::string& path, LineStorage& lines, std::size_t maxLines) {
    // Non-blocking, so that a named pipe without a writer reads as empty instead of hanging.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0) {
        throw EFOpenError::CannotOpen(FullPath(path), SystemText(errno));
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        throw EFOpenError::CannotOpen(FullPath(path), SystemText(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        throw EFOpenError::CannotOpen(FullPath(path), SystemText(EISDIR));
    }
    if (LockedForWriting(file.get())) {
        throw EFOpenError::CannotOpen(FullPath(path),
                                      "The file is locked for writing by another program.");
    }

    LineStorage::ByteBuffer& buffer = lines.Buffer();
    const std::size_t begin = buffer.size();
    try {
        ReadAll(file.get(), S_ISREG(status.st_mode) ? status.st_size : 0, buffer, path);
        CutLines(lines, begin, buffer.size(), maxLines);
    } catch (const std::bad_alloc&) {
        throw EOutOfResources::CannotInsertLine();
    }
}

} // namespace vorlix
