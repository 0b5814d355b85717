#include "runtime/text_file.h"

#include "runtime/byte_buffer.h"
#include "runtime/byte_mask.h"
#include "runtime/errors.h"
#include "runtime/huge_pages.h"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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
// shrinks meanwhile. Each read's end goes to cut, which says where the text ends: at a NUL
// nothing more is read, so an endless device such as /dev/zero ends at once instead of filling
// memory. However the reading stops, the buffer keeps the text read, which the lines cut so far
// point into.
// The room for the expected size comes with some slack, so the read that meets the end of the
// file finds space and the buffer is not grown (and copied) just to learn that. Reads are a
// few MiB each: one read into a fresh buffer of hundreds of MiB was measured several times
// slower than reads of a few MiB.
// The next bytes of the text: from the source when there is one, else straight from the file.
ssize_t ReadSome(int fd, ByteSource* source, char* into, std::size_t room,
                 const std::string& path) {
    if (source == nullptr) {
        return ::read(fd, into, room);
    }
    try {
        return static_cast<ssize_t>(source->Read(into, room));
    } catch (const ETextSourceError& error) {
        throw EFOpenError::CannotOpen(FullPath(path), error.what());
    }
}

template <class Cut>
void ReadAll(int fd, ByteSource* source, off_t expectedSize, ByteBuffer& buffer,
             const std::string& path, Cut cut) {
    std::size_t filled = buffer.size();
    const std::size_t minimumRead = 1 << 16;
    const std::size_t maximumRead = 1 << 22;
    try {
        buffer.resize(filled + static_cast<std::size_t>(expectedSize) + minimumRead);
        AdviseHugePages(buffer.data() + filled, buffer.size() - filled);
        for (;;) {
            if (buffer.size() - filled < minimumRead / 2) {
                buffer.resize(buffer.size() + std::max(buffer.size() / 2, minimumRead));
                AdviseHugePages(buffer.data() + filled, buffer.size() - filled);
            }
            const std::size_t room = std::min(buffer.size() - filled, maximumRead);
            const ssize_t got = ReadSome(fd, source, buffer.data() + filled, room, path);
            if (got == 0) {
                break;
            }
            if (got < 0) {
                if (errno == EINTR) {
                    continue;
                }
                const int error = errno;
                throw EFOpenError::CannotOpen(FullPath(path), SystemText(error));
            }
            filled += static_cast<std::size_t>(got);
            const std::size_t textEnd = cut(filled);
            if (textEnd < filled) {
                filled = textEnd;
                break;
            }
        }
    } catch (...) {
        buffer.resize(filled);
        throw;
    }
    buffer.resize(filled);
}

// Masks of the CR and the LF bytes among 64: bit i stands for block[i].
struct BreakMasks {
    std::uint64_t cr;
    std::uint64_t lf;
};

inline BreakMasks FindBreaks(const char* block) {
    return {ByteMask64(block, '\r'), ByteMask64(block, '\n')};
}

// Cuts the text into lines as it arrives, 64 bytes at a time, while the bytes just read are
// still in the cache. Only the previous block's last byte is needed to tell an LF that ends a
// line from one that completes a CR LF, so neither a block nor a read boundary needs care
// beyond carrying it. The buffer may move between reads, so positions are offsets.
class LineCutter {
public:
    LineCutter(LineStorage& lines, std::size_t begin, std::size_t expectedBytes,
               std::size_t maxLines)
        : lines_(lines)
        , maxLines_(maxLines)
        , begin_(begin)
        , expectedEnd_(begin + expectedBytes)
        , cut_(begin)
        , lineStart_(begin) {}

    // Records the lines that end in the whole blocks up to end, or up to a NUL before it, and
    // returns where the text ends: at end or at the NUL. The rest waits for more text.
    std::size_t Cut(std::size_t end) {
        const char* text = lines_.Buffer().data();
        const void* nul = std::memchr(text + cut_, '\0', end - cut_);
        const std::size_t textEnd =
            nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : end;
        for (; cut_ + 64 <= textEnd; cut_ += 64) {
            CutBlock(FindBreaks(text + cut_));
        }
        Store();
        if (!reserved_ && lines_.Count() > linesAtBegin_) {
            ReserveForTheRest();
        }
        return textEnd;
    }

    // Records the lines of the rest of the text up to end, the last one with or without a break.
    void Finish(std::size_t end) {
        if (cut_ < end) {
            char tail[64] = {};
            std::memcpy(tail, lines_.Buffer().data() + cut_, end - cut_);
            CutBlock(FindBreaks(tail));
        }
        if (lineStart_ < end) {
            AddLine(end);
        }
        Store();
    }

private:
    // Finds the lines that end in the block at cut_. Every CR ends a line and so does every LF
    // but the one of a CR LF; the next line starts after the whole break.
    void CutBlock(const BreakMasks& masks) {
        const std::uint64_t afterCr = masks.cr << 1 | crCarry_;
        const std::uint64_t crLfs = masks.lf & afterCr;
        std::uint64_t ends = masks.cr | (masks.lf & ~afterCr);
        crCarry_ = masks.cr >> 63;
        // A line that follows a CR LF starts after the LF, here when the CR ended the block
        // before, below when both are in this block.
        lineStart_ += crLfs & 1;
        while (ends != 0) {
            const int bit = std::countr_zero(ends);
            AddLine(cut_ + static_cast<std::size_t>(bit));
            lineStart_ = cut_ + static_cast<std::size_t>(bit) + 1 + ((crLfs >> bit >> 1) & 1);
            ends &= ends - 1;
        }
        if (batched_ > batchSize - 64) { // a block may end up to 64 lines
            Store();
        }
    }

    void AddLine(std::size_t lineEnd) {
        const std::size_t length = lineEnd - lineStart_;
        if (length > std::numeric_limits<std::uint32_t>::max()) {
            Store(); // the lines before it stay, as at the line limit
            throw EOutOfResources::CannotInsertLine();
        }
        starts_[batched_] = lineStart_;
        lengths_[batched_] = static_cast<std::uint32_t>(length);
        ++batched_;
    }

    // Hands the batched lines to the storage, as many as the line limit lets in.
    void Store() {
        const std::size_t room = maxLines_ - std::min(lines_.Count(), maxLines_);
        lines_.AddSpans(starts_, lengths_, std::min(batched_, room));
        if (batched_ > room) {
            throw EOutOfResources::CannotInsertLine();
        }
        batched_ = 0;
    }

    // Growing the line tables by doubling would copy them and could leave them nearly twice as
    // large as needed, so once some lines are stored, the lines of the rest of the expected
    // text are judged from them and room for those, with some slack, is made in one step.
    void ReserveForTheRest() {
        reserved_ = true;
        const std::size_t bytesPerLine = (cut_ - begin_) / (lines_.Count() - linesAtBegin_);
        const std::size_t estimate = expectedEnd_ > cut_ ? (expectedEnd_ - cut_) / bytesPerLine : 0;
        lines_.Reserve(lines_.Count() + std::min(estimate + estimate / 16, maxLines_));
    }

    LineStorage& lines_;
    const std::size_t maxLines_;
    const std::size_t linesAtBegin_ = lines_.Count();
    const std::size_t begin_;
    const std::size_t expectedEnd_;
    bool reserved_ = false;
    std::size_t cut_;           // the offset of the next block to cut
    std::size_t lineStart_;     // the offset of the line being cut
    std::uint64_t crCarry_ = 0; // 1 when the byte before cut_ is a CR
    // Lines go to the storage in batches, which spares it its bookkeeping for every line.
    static constexpr std::size_t batchSize = 256;
    std::size_t batched_ = 0;
    std::uint64_t starts_[batchSize];
    std::uint32_t lengths_[batchSize];
};

} // namespace

void LoadTextFile(const std::string& path, LineStorage& lines, std::size_t maxLines,
                  const TextFileOptions& options) {
    // Non-blocking, so that a named pipe without a writer reads as empty instead of hanging,
    // unless pipes are to be read to their end: then the open waits for a writer and every
    // read for its text.
    const int blocking = options.pipes == PipeReading::ToTheEnd ? 0 : O_NONBLOCK;
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | blocking));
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

    ByteBuffer& buffer = lines.Buffer();
    const std::size_t linesBefore = lines.Count();
    const off_t expectedSize = S_ISREG(status.st_mode) ? status.st_size : 0;
    LineCutter cutter(lines, buffer.size(), static_cast<std::size_t>(expectedSize), maxLines);
    try {
        const std::unique_ptr<ByteSource> source =
            options.bytes != nullptr ? options.bytes(file.get()) : nullptr;
        ReadAll(file.get(), source.get(), expectedSize, buffer, path,
                [&](std::size_t end) { return cutter.Cut(end); });
        cutter.Finish(buffer.size());
    } catch (const std::bad_alloc&) {
        throw EOutOfResources::CannotInsertLine();
    } catch (const EFOpenError&) {
        // A file that cannot be read adds nothing, not even the lines read before the failure.
        while (lines.Count() > linesBefore) {
            lines.Delete(lines.Count() - 1);
        }
        throw;
    }
}

} // namespace vorlix
