#include "runtime/text_file.h"

#include "runtime/byte_buffer.h"
#include "runtime/errors.h"
#include "runtime/line_breaks.h"
#include "runtime/page_advice.h"

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <mutex>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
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

constexpr std::size_t kMinimumRead = 1 << 16;
// Reads are a few MiB each: one read into a fresh buffer of hundreds of MiB was measured several
// times slower than reads of a few MiB.
constexpr std::size_t kMaximumRead = 1 << 22;
// Below this a second thread saves less than it costs to start.
constexpr std::size_t kBytesWorthAThread = 1 << 24;

// Reads a regular file into the room already made in buffer from filled on, on a second thread,
// while the caller cuts what has arrived and, between cuts, touches the room ahead of the
// reader: copying from the system, the first touch of fresh pages and the cutting then share
// two cores. Returns true when the text ended (at the file's end or at a NUL, where the reading
// stops), false when the file outgrew the room made for it, or no thread was to be had, and the
// caller must read the rest from filled on. The buffer must not move meanwhile, so it is never
// grown here.
template <class Cut>
bool ReadBesideTheCut(TextFileReader& file, ByteBuffer& buffer, std::size_t& filled, Cut& cut) {
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t arrived = filled; // the end of what the reader has read
    bool readerDone = false;
    bool atEnd = false;
    bool stop = false;
    std::exception_ptr readFailure;
    char* const data = buffer.data();
    const std::size_t room = buffer.size();
    const auto readAll = [&, at = filled]() mutable {
        bool ended = false;
        std::exception_ptr failure;
        try {
            for (;;) {
                {
                    const std::lock_guard lock(mutex);
                    if (stop || at == room) {
                        break;
                    }
                }
                const std::size_t got = file.Read(data + at, std::min(room - at, kMaximumRead));
                if (got == 0) {
                    ended = true;
                    break;
                }
                at += got;
                const std::lock_guard lock(mutex);
                arrived = at;
                changed.notify_one();
            }
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard lock(mutex);
        readerDone = true;
        atEnd = ended;
        readFailure = failure;
        changed.notify_one();
    };
    std::thread reader;
    try {
        reader = std::thread(readAll);
    } catch (const std::system_error&) {
        return false;
    }
    std::size_t cutTo = filled;
    std::size_t prefaulted = filled; // the end of the room the caller touched ahead of the reader
    bool nul = false;
    std::exception_ptr cutFailure;
    try {
        for (bool last = false; !last && !nul;) {
            std::unique_lock lock(mutex);
            // With nothing to cut, the room after the reader's next read is touched instead, so
            // the reader's copying and the first touch of fresh pages are shared out.
            const std::size_t ahead = std::max(prefaulted, arrived + kMaximumRead);
            if (!readerDone && arrived == cutTo && ahead < room) {
                lock.unlock();
                prefaulted = std::min(ahead + kMaximumRead, room);
                PrefaultPages(data + ahead, prefaulted - ahead);
                continue;
            }
            changed.wait(lock, [&] { return readerDone || arrived > cutTo; });
            const std::size_t end = arrived;
            last = readerDone;
            lock.unlock();
            if (end > cutTo) {
                cutTo = end; // what a cut that fails may have stored lines of
                const std::size_t textEnd = cut(end);
                nul = textEnd < end;
                cutTo = textEnd;
            }
        }
    } catch (...) {
        cutFailure = std::current_exception();
    }
    {
        const std::lock_guard lock(mutex);
        stop = true;
    }
    reader.join();
    filled = cutTo;
    if (cutFailure) {
        std::rethrow_exception(cutFailure);
    }
    if (nul) {
        return true;
    }
    if (readFailure) {
        std::rethrow_exception(readFailure);
    }
    return atEnd;
}

// Reads the whole file, up to its first NUL, to the end of buffer, also when the file grows or
// shrinks meanwhile. Each read's end goes to cut, which says where the text ends: at a NUL
// nothing more is read, so an endless device such as /dev/zero ends at once instead of filling
// memory. However the reading stops, the buffer keeps the text read, which the lines cut so far
// point into.
// The room for the expected size comes with some slack, so the read that meets the end of the
// file finds space and the buffer is not grown (and copied) just to learn that.
template <class Cut> void ReadAll(TextFileReader& file, ByteBuffer& buffer, Cut cut) {
    std::size_t filled = buffer.size();
    try {
        buffer.resize(filled + file.ExpectedSize() + kMinimumRead);
        AdviseHugePages(buffer.data() + filled, buffer.size() - filled);
        if (file.ExpectedSize() >= kBytesWorthAThread && std::thread::hardware_concurrency() > 1 &&
            ReadBesideTheCut(file, buffer, filled, cut)) {
            buffer.resize(filled);
            return;
        }
        for (;;) {
            if (buffer.size() - filled < kMinimumRead / 2) {
                buffer.resize(buffer.size() + std::max(buffer.size() / 2, kMinimumRead));
                AdviseHugePages(buffer.data() + filled, buffer.size() - filled);
            }
            const std::size_t room = std::min(buffer.size() - filled, kMaximumRead);
            const std::size_t got = file.Read(buffer.data() + filled, room);
            if (got == 0) {
                break;
            }
            filled += got;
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

// Cuts the text into lines as it arrives, 64 bytes at a time, while the bytes just read are
// still in the cache. The buffer may move between reads, so positions are offsets.
class LineCutter {
public:
    LineCutter(LineStorage& lines, std::size_t begin, std::size_t expectedBytes,
               std::size_t maxLines)
        : lines_(lines)
        , maxLines_(maxLines)
        , begin_(begin)
        , expectedEnd_(begin + expectedBytes)
        , cut_(begin)
        , breaks_(begin) {}

    // Records the lines that end in the whole blocks up to end, or up to a NUL before it, and
    // returns where the text ends: at end or at the NUL. The rest waits for more text.
    std::size_t Cut(std::size_t end) {
        const char* text = lines_.Buffer().data();
        const void* nul = std::memchr(text + cut_, '\0', end - cut_);
        const std::size_t textEnd =
            nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : end;
        for (; cut_ + 64 <= textEnd; cut_ += 64) {
            CutBlock(text + cut_);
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
            breaks_.ScanTail(
                lines_.Buffer().data() + cut_, end - cut_, cut_,
                [this](std::size_t start, std::size_t lineEnd) { AddLine(start, lineEnd); });
        }
        if (breaks_.LineStart() < end) {
            AddLine(breaks_.LineStart(), end);
        }
        Store();
    }

private:
    void CutBlock(const char* block) {
        breaks_.Scan(block, cut_,
                     [this](std::size_t start, std::size_t lineEnd) { AddLine(start, lineEnd); });
        if (batched_ > batchSize - 64) { // a block may end up to 64 lines
            Store();
        }
    }

    void AddLine(std::size_t lineStart, std::size_t lineEnd) {
        const std::size_t length = lineEnd - lineStart;
        if (length > std::numeric_limits<std::uint32_t>::max()) {
            Store(); // the lines before it stay, as at the line limit
            throw EOutOfResources::CannotInsertLine();
        }
        starts_[batched_] = lineStart;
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
    std::size_t cut_; // the offset of the next block to cut
    LineBreaks breaks_;
    // Lines go to the storage in batches, which spares it its bookkeeping for every line.
    static constexpr std::size_t batchSize = 256;
    std::size_t batched_ = 0;
    std::uint64_t starts_[batchSize];
    std::uint32_t lengths_[batchSize];
};

} // namespace

TextFileReader::TextFileReader(const std::string& path, const TextFileOptions& options)
    : path_(path) {
    // Non-blocking, so that a named pipe without a writer reads as empty instead of hanging,
    // unless pipes are to be read to their end: then the open waits for a writer and every
    // read for its text.
    const int blocking = options.pipes == PipeReading::ToTheEnd ? 0 : O_NONBLOCK;
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | blocking);
    if (fd_ < 0) {
        throw EFOpenError::CannotOpen(FullPath(path), SystemText(errno));
    }
    try {
        struct stat status {};
        if (::fstat(fd_, &status) != 0) {
            throw EFOpenError::CannotOpen(FullPath(path), SystemText(errno));
        }
        if (S_ISDIR(status.st_mode)) {
            throw EFOpenError::CannotOpen(FullPath(path), SystemText(EISDIR));
        }
        if (LockedForWriting(fd_)) {
            throw EFOpenError::CannotOpen(FullPath(path),
                                          "The file is locked for writing by another program.");
        }
        expectedSize_ = S_ISREG(status.st_mode) ? static_cast<std::size_t>(status.st_size) : 0;
        if (options.bytes != nullptr) {
            source_ = options.bytes(fd_);
        }
    } catch (...) {
        ::close(fd_);
        throw;
    }
}

TextFileReader::~TextFileReader() {
    source_.reset();
    ::close(fd_);
}

std::size_t TextFileReader::Read(char* into, std::size_t room) {
    if (source_ != nullptr) {
        try {
            return source_->Read(into, room);
        } catch (const ETextSourceError& error) {
            throw EFOpenError::CannotOpen(FullPath(path_), error.what());
        }
    }
    for (;;) {
        const ssize_t got = ::read(fd_, into, room);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            const int error = errno;
            throw EFOpenError::CannotOpen(FullPath(path_), SystemText(error));
        }
    }
}

void LoadTextFile(const std::string& path, LineStorage& lines, std::size_t maxLines,
                  const TextFileOptions& options) {
    ByteBuffer& buffer = lines.Buffer();
    const std::size_t linesBefore = lines.Count();
    try {
        TextFileReader file(path, options);
        LineCutter cutter(lines, buffer.size(), file.ExpectedSize(), maxLines);
        ReadAll(file, buffer, [&](std::size_t end) { return cutter.Cut(end); });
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
