// Quote files read through the gzip-or-plain source: compressed or not, from files or pipes,
// and damaged data refused like a file that cannot be read.
#include "analysis/quotes/gzip_source.h"
#include "runtime/errors.h"
#include "runtime/line_storage.h"
#include "runtime/text_file.h"
#include "tests/support/storage_lines.h"
#include "tests/support/temp_dir.h"

#include <climits>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>
#include <zlib.h>

namespace vorlix::analysis {
namespace {

using vorlix::testing::TempDir;

// Compresses text into one complete gzip member in a single deflate call. Adding 16 to the window
// bits makes zlib write a gzip header and trailer instead of its own format.
std::string Gzipped(std::string_view text) {
    z_stream stream{};
    EXPECT_EQ(
        deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY),
        Z_OK);
    // deflateBound needs the initialised stream, because the bound depends on its settings and
    // wrapper. A buffer of at least that size lets one Z_FINISH call reach Z_STREAM_END.
    std::string out(deflateBound(&stream, text.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // The buffer was sized for the worst case. Left uncut, its unused zero bytes would follow the
    // gzip trailer as extra data.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// As vorlix-table reads its files.
constexpr TextFileOptions kGzipReading{.pipes = PipeReading::ToTheEnd,
                                       .bytes = MakeGzipOrPlainSource};

class GzipSourceTest : public ::testing::Test {
protected:
    // Each call fills a storage of its own, so no lines carry over between the readings a test
    // compares. A refused file throws out of here.
    static std::vector<std::string> Lines(const std::string& path) {
        LineStorage storage;
        LoadTextFile(path, storage, INT_MAX, kGzipReading);
        return vorlix::testing::Contents(storage);
    }

    TempDir dir_;
};

TEST_F(GzipSourceTest, ReadsCompressedAndPlainTextAlike) {
    std::string big;
    for (int i = 0; i < 20000; ++i) {
        big += "2019.01.01,17:02,1.14598,1.14599,1.14598,1.14598," + std::to_string(i) + "\r\n";
    }
    // The samples with \x1f start like gzip, whose first two bytes are 1f 8b, but are plain text:
    // one ends after the first byte, the other has 8a as its second. The last sample gives its
    // length because the zero byte would otherwise end it at "one".
    const std::string texts[] = {
        "a,b\r\nc\n", "x", "", "\x1f", "\x1f\x8a plain", big, std::string("one\0two", 7)};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 20));
        const std::vector<std::string> expected = Lines(dir_.Write("plain.csv", text));
        EXPECT_EQ(Lines(dir_.Write("packed.csv", Gzipped(text))), expected);
        // Several members read as one text, as gzip itself reads them.
        const std::size_t half = text.size() / 2;
        // The cut ignores line ends: "a,b\r\nc\n" has 7 bytes, so the members hold "a,b" and
        // "\r\nc\n". For "x" half is 0 and the first member is empty.
        EXPECT_EQ(Lines(dir_.Write("members.gz",
                                   Gzipped(text.substr(0, half)) + Gzipped(text.substr(half)))),
                  expected);
    }
}

TEST_F(GzipSourceTest, ReadsCompressedTextFromAPipe) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string packed = Gzipped("a\nb\n" + std::string(100000, 'c'));
    // A pipe holds a limited amount, so writing runs beside the reading. Closing the write end
    // here is what lets the reader see the end of the data.
    std::thread writer([&] {
        for (std::size_t at = 0; at < packed.size(); at += 1000) {
            (void)!::write(ends[1], packed.data() + at,
                           std::min<std::size_t>(1000, packed.size() - at));
        }
        ::close(ends[1]);
    });
    const std::vector<std::string> lines = Lines("/dev/fd/" + std::to_string(ends[0]));
    writer.join();
    ::close(ends[0]);
    // The run of c has no line end after it and still counts as the third line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].size(), 100000u);
}

TEST_F(GzipSourceTest, RefusesDamagedData) {
    const std::string packed = Gzipped(std::string(5000, 'q') + "\n");
    std::string corrupted = packed;
    // A gzip header without optional fields takes 10 bytes, so byte 12 lies in the compressed
    // data. The file is still recognised as gzip and fails only while it is unpacked.
    corrupted[12] = static_cast<char>(corrupted[12] ^ 0x55);
    const std::pair<std::string, std::string> cases[] = {
        {packed.substr(0, packed.size() / 2), "the gzip data ends before its end"},
        {packed.substr(0, 2), "the gzip data ends before its end"},
        {corrupted, "the gzip data is damaged"},
    };
    for (const auto& [bytes, reason] : cases) {
        const std::string path = dir_.Write("bad.gz", bytes);
        LineStorage storage;
        try {
            LoadTextFile(path, storage, INT_MAX, kGzipReading);
            ADD_FAILURE() << reason;
        } catch (const EFOpenError& error) {
            EXPECT_TRUE(std::string(error.what())
                            .starts_with("Cannot open file \"" + path + "\". " + reason))
                << error.what();
        }
        // A refusal must leave no lines behind, even where part of the data could be unpacked
        // before the fault.
        EXPECT_EQ(storage.Count(), 0u);
    }
}

} // namespace
} // namespace vorlix::analysis
