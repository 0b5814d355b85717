/*
 * Supplies bytes from an open descriptor, either unchanged or decompressed. On its first Read,
 * GzipOrPlainSource fetches enough to compare the signature, then stays with Inflate or Copy for
 * its lifetime; the bytes already fetched sit in input_ and go to whichever was chosen, since a
 * pipe cannot be rewound. Both sources return 0 at the end, report failures as ETextSourceError
 * and leave the descriptor open.
 */
#include "analysis/quotes/gzip_source.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>
#include <zlib.h>

namespace vorlix::analysis {

namespace {

constexpr unsigned char kGzipSignature[2] = {0x1f, 0x8b};
// Window bits that make zlib expect a gzip wrapper.
constexpr int kGzipWindowBits = 16 + MAX_WBITS;

std::size_t ReadBytes(int fd, unsigned char* into, std::size_t room) {
    for (;;) {
        const ssize_t got = ::read(fd, into, room);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        // A signal that interrupts the read is no failure, so the call is repeated.
        if (errno != EINTR) {
            char text[256];
            throw ETextSourceError(strerror_r(errno, text, sizeof text));
        }
    }
}

// The bytes as they stand, from where the descriptor is.
class PlainSource final : public ByteSource {
public:
    explicit PlainSource(int fd)
        : fd_(fd) {}
    std::size_t Read(char* into, std::size_t room) override {
        return ReadBytes(fd_, reinterpret_cast<unsigned char*>(into), room);
    }

private:
    const int fd_;
};

class GzipOrPlainSource final : public ByteSource {
public:
    explicit GzipOrPlainSource(int fd)
        : fd_(fd) {}
    ~GzipOrPlainSource() override {
        if (inflating_) {
            inflateEnd(&stream_);
        }
    }
    // zlib's internal state points back to its z_stream, and inflateEnd must run once for it, so a
    // copy would break both.
    GzipOrPlainSource(const GzipOrPlainSource&) = delete;
    GzipOrPlainSource& operator=(const GzipOrPlainSource&) = delete;

    std::size_t Read(char* into, std::size_t room) override {
        if (!started_) {
            Start();
        }
        return inflating_ ? Inflate(into, room) : Copy(into, room);
    }

private:
    // Reads enough of the file to see whether it starts with the signature.
    void Start() {
        started_ = true;
        // A pipe may deliver one byte at a time, hence the loop; a file shorter than the signature
        // ends it early and counts as plain.
        while (pending_ < sizeof kGzipSignature) {
            const std::size_t got = ReadFile(input_.data() + pending_, input_.size() - pending_);
            if (got == 0) {
                break;
            }
            pending_ += got;
        }
        if (pending_ >= sizeof kGzipSignature &&
            std::memcmp(input_.data(), kGzipSignature, sizeof kGzipSignature) == 0) {
            if (inflateInit2(&stream_, kGzipWindowBits) != Z_OK) {
                throw ETextSourceError("zlib cannot start decompressing");
            }
            // Set only after zlib has started, because the destructor calls inflateEnd by this
            // flag.
            inflating_ = true;
            stream_.next_in = input_.data();
            stream_.avail_in = static_cast<uInt>(pending_);
            pending_ = 0;
        }
    }

    std::size_t ReadFile(unsigned char* into, std::size_t room) {
        return ReadBytes(fd_, into, room);
    }

    // A plain file: first the bytes read to look for the signature, then the rest as it comes.
    std::size_t Copy(char* into, std::size_t room) {
        // A small room drains input_ over several calls; the descriptor is read directly only once
        // copied_ reaches pending_.
        if (copied_ < pending_) {
            const std::size_t count = std::min(room, pending_ - copied_);
            std::memcpy(into, input_.data() + copied_, count);
            copied_ += count;
            return count;
        }
        return ReadFile(reinterpret_cast<unsigned char*>(into), room);
    }

    std::size_t Inflate(char* into, std::size_t room) {
        stream_.next_out = reinterpret_cast<Bytef*>(into);
        // avail_out is a uInt, so a larger room is capped at 1 GiB and the caller simply gets
        // fewer bytes.
        stream_.avail_out = static_cast<uInt>(std::min<std::size_t>(room, 1u << 30));
        const uInt before = stream_.avail_out;
        // Headers and trailers can consume input without giving output; going on until a byte
        // comes out keeps 0 for the end of the data.
        while (stream_.avail_out == before) {
            if (stream_.avail_in == 0) {
                const std::size_t got = ReadFile(input_.data(), input_.size());
                if (got == 0) {
                    // Running out of input is a proper end only between members; inside one the
                    // file is cut short.
                    if (!memberEnded_) {
                        throw ETextSourceError("the gzip data ends before its end");
                    }
                    return 0;
                }
                stream_.next_in = input_.data();
                stream_.avail_in = static_cast<uInt>(got);
            }
            // The reset waits until more input is at hand, so the last member's end is still known
            // when the file runs out.
            if (memberEnded_) {
                // Another member follows the one that ended.
                inflateReset(&stream_);
                memberEnded_ = false;
            }
            const int status = inflate(&stream_, Z_NO_FLUSH);
            if (status == Z_STREAM_END) {
                memberEnded_ = true;
            } else if (status != Z_OK && status != Z_BUF_ERROR) {
                throw ETextSourceError(std::string("the gzip data is damaged") +
                                       (stream_.msg != nullptr ? ": " : "") +
                                       (stream_.msg != nullptr ? stream_.msg : ""));
            }
        }
        return before - stream_.avail_out;
    }

    const int fd_;
    std::array<unsigned char, 1 << 16> input_{};
    std::size_t pending_ = 0; // bytes of input_ read before deciding
    std::size_t copied_ = 0;  // of those, the ones handed on as plain text
    bool started_ = false;
    bool inflating_ = false;
    bool memberEnded_ = false;
    z_stream stream_{};
};

} // namespace

std::unique_ptr<ByteSource> MakePlainSource(int fd) {
    return std::make_unique<PlainSource>(fd);
}

std::unique_ptr<ByteSource> MakeGzipOrPlainSource(int fd) {
    return std::make_unique<GzipOrPlainSource>(fd);
}

} // namespace vorlix::analysis
