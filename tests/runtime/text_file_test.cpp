#include "runtime/errors.h"
#include "runtime/line_storage.h"
#include "runtime/text_file.h"
#include "tests/support/child_process.h"
#include "tests/support/file_text.h"
#include "tests/support/reference_lines.h"
#include "tests/support/storage_lines.h"
#include "tests/support/temp_dir.h"

#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <gtest/gtest.h>
#include <memory>
#include <pwd.h>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <vector>

namespace vorlix {
namespace {

using testing::HoldingProcess;
using testing::RunInChild;
using testing::TempDir;
using Lines = std::vector<std::string>;
using testing::CannotOpen;
using testing::Contents;
using testing::RandomText;
using testing::ReferenceLines;

// The lowest free descriptor: unchanged after a load when the file was closed again.
int LowestFreeDescriptor() {
    const int fd = ::open("/dev/null", O_RDONLY);
    ::close(fd);
    return fd;
}

class TextFileTest : public ::testing::Test {
protected:
    Lines Load(std::string_view bytes, std::size_t maxLines = INT_MAX) {
        LineStorage storage;
        LoadTextFile(dir.Write("quotes.csv", bytes), storage, maxLines);
        return Contents(storage);
    }

    // The message of the error loading path raises, "" when it loads. The storage keeps what
    // it held before.
    std::string FailureOf(const std::string& path) {
        LineStorage storage;
        storage.Add("kept");
        std::string message;
        try {
            LoadTextFile(path, storage, INT_MAX);
        } catch (const EFOpenError& error) {
            message = error.what();
        }
        EXPECT_EQ(Contents(storage), Lines{"kept"});
        return message;
    }

    TempDir dir;
};

struct LineCase {
    const char* name;
    std::string bytes;
    Lines lines;
};

TEST_F(TextFileTest, LineBreaksAndNulByteForByte) {
    const LineCase cases[] = {
        {"CR", "a\rb", {"a", "b"}},
        {"LF", "a\nb", {"a", "b"}},
        {"CR LF", "a\r\nb", {"a", "b"}},
        {"LF CR ends two lines", "a\n\rb", {"a", "", "b"}},
        {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
        {"final break adds no line", "a\r\nb\r\n", {"a", "b"}},
        {"final CR", "a\r", {"a"}},
        {"two final breaks", "a\nb\n\n", {"a", "b", ""}},
        {"two final CR LF", "a\r\n\r\n", {"a", ""}},
        {"final LF CR", "a\n\r", {"a", ""}},
        {"break only", "\n", {""}},
        {"empty file", "", {}},
        {"NUL first", std::string("\0a\nb\n", 5), {}},
        {"NUL in the middle", std::string("ab\nc\0d\ne\n", 9), {"ab", "c"}},
        {"NUL right after a break", std::string("ab\n\0\n", 5), {"ab"}},
        {"high bytes as they are",
         "\x80\xff\xc3\xa9\x8a\x8d\n\xfe",
         {"\x80\xff\xc3\xa9\x8a\x8d", "\xfe"}},
        {"control bytes next to CR and LF", "\t\x0b\x0c\x0e\n", {"\t\x0b\x0c\x0e"}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Load(c.bytes), c.lines);
    }
}

// The cutter looks at 64 bytes at a time and carries a CR from one block to the next: a break at
// any position of the first blocks, and a text ending anywhere in them, must be found exactly
// where the byte-by-byte rule finds it.
TEST_F(TextFileTest, BreakAtEveryOffsetOfABlock) {
    for (const std::string brk : {"\r", "\n", "\r\n", "\n\r"}) {
        for (std::size_t length = 0; length <= 130; ++length) {
            for (const std::string tail : {"", "t", "tail5678X"}) {
                const std::string bytes = std::string(length, '\x8a') + brk + tail;
                SCOPED_TRACE(::testing::Message() << "length " << length << " break "
                                                  << (brk == "\r"     ? "CR"
                                                      : brk == "\n"   ? "LF"
                                                      : brk == "\r\n" ? "CRLF"
                                                                      : "LFCR")
                                                  << " tail '" << tail << "'");
                EXPECT_EQ(Load(bytes), ReferenceLines(bytes));
            }
        }
    }
}

TEST_F(TextFileTest, RandomTextsSplitLikeTheByteByByteRule) {
    const std::string_view alphabet("a\r\n\x8a\x8d\x0b\xff,");
    std::mt19937 random(20240601);
    for (int round = 0; round < 400; ++round) {
        const std::string bytes = RandomText(random, 70, alphabet, round % 10 == 0);
        SCOPED_TRACE(::testing::Message() << "round " << round);
        ASSERT_EQ(Load(bytes), ReferenceLines(bytes));
    }
}

// A file of more than a few megabytes is read on a second thread while the lines are cut: the
// lines, the end at a NUL and the line limit are those of the reading on one thread.
TEST_F(TextFileTest, LargeFilesReadBesideTheCutGiveTheSameLines) {
    // Lines of forty bytes or so, ended by CR, LF or CR LF, which the reads of a few MiB cut
    // anywhere.
    const char breaks[] = {'\r', '\n'};
    std::mt19937 random(20270104);
    std::string bytes(20 << 20, '7');
    for (std::size_t at = random() % 80; at < bytes.size(); at += random() % 80) {
        bytes[at] = breaks[random() % 2];
    }
    const Lines reference = ReferenceLines(bytes);
    EXPECT_EQ(Load(bytes), reference);

    std::string withNul = bytes;
    withNul[(18 << 20) + 5] = '\0';
    EXPECT_EQ(Load(withNul), ReferenceLines(withNul));

    LineStorage storage;
    const std::size_t limit = reference.size() / 2;
    EXPECT_THROW(LoadTextFile(dir.Write("quotes.csv", bytes), storage, limit), EOutOfResources);
    ASSERT_EQ(storage.Count(), limit);
    EXPECT_EQ(storage.Line(limit - 1), reference[limit - 1]);
}

TEST_F(TextFileTest, LongLinesKeepEveryByte) {
    std::string first(100003, 'q');
    first[8191] = '\xa0';
    const std::string second(70000, '7');
    EXPECT_EQ(Load(first + "\r\n" + second + "\n"), (Lines{first, second}));
}

TEST_F(TextFileTest, AppendsAfterLinesAlreadyStored) {
    LineStorage storage;
    storage.Add("first");
    storage.Add("second");
    const std::string path = dir.Write("more.csv", "x\ny\n");
    LoadTextFile(path, storage, INT_MAX);
    LoadTextFile(path, storage, INT_MAX);
    EXPECT_EQ(Contents(storage), (Lines{"first", "second", "x", "y", "x", "y"}));
}

Lines Numbered(std::size_t count) {
    Lines lines;
    for (std::size_t i = 0; i < count; ++i) {
        lines.push_back(std::to_string(i));
    }
    return lines;
}

std::string Text(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

struct LimitCase {
    const char* name;
    std::size_t before; // lines in the storage before loading
    std::string bytes;
    std::size_t maxLines;
    Lines after;
    bool refused;
};

// The limit counts every line of the storage; the lines that fit stay when the rest does not,
// and stay intact when more are added.
TEST_F(TextFileTest, LineLimit) {
    const LimitCase cases[] = {
        {"fits exactly", 0, "a\nb\nc\n", 3, {"a", "b", "c"}, false},
        {"one too many", 0, "a\nb\nc\nd", 3, {"a", "b", "c"}, true},
        {"counts the lines already there", 2, "a\nb\nc\n", 4, {"0", "1", "a", "b"}, true},
        {"empty file under a full list", 2, "", 2, {"0", "1"}, false},
        {"an empty last line counts", 0, "a\n\n", 1, {"a"}, true},
        {"fits exactly, many lines", 0, Text(Numbered(1000)), 1000, Numbered(1000), false},
        {"reached deep into the file", 0, Text(Numbered(1000)), 700, Numbered(700), true},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        LineStorage storage;
        for (std::size_t i = 0; i < c.before; ++i) {
            storage.Add(std::to_string(i));
        }
        std::string message;
        try {
            LoadTextFile(dir.Write("limit.csv", c.bytes), storage, c.maxLines);
        } catch (const EOutOfResources& error) {
            message = error.what();
        }
        EXPECT_EQ(Contents(storage), c.after);
        EXPECT_EQ(message, c.refused ? "Unable to insert a line" : "");
        storage.Add("more");
        Lines more = c.after;
        more.push_back("more");
        EXPECT_EQ(Contents(storage), more);
    }
}

TEST_F(TextFileTest, FileIsClosedAfterLoadingAndAfterFailing) {
    const int before = LowestFreeDescriptor();
    Load("a\nb\n");
    FailureOf(dir.Path());
    FailureOf(dir.Path("missing.csv"));
    EXPECT_EQ(LowestFreeDescriptor(), before);
}

TEST_F(TextFileTest, UnopenableFilesNameTheFullPathAndTheSystemReason) {
    EXPECT_EQ(FailureOf(dir.Path("missing.csv")),
              CannotOpen(dir.Path("missing.csv"), "No such file or directory"));
    EXPECT_EQ(FailureOf(dir.Path("no-folder/quotes.csv")),
              CannotOpen(dir.Path("no-folder/quotes.csv"), "No such file or directory"));
    EXPECT_EQ(FailureOf(dir.Path()), CannotOpen(dir.Path(), "Is a directory"));
    dir.Write("plain.csv", "1\n");
    EXPECT_EQ(FailureOf(dir.Path("plain.csv/quotes.csv")),
              CannotOpen(dir.Path("plain.csv/quotes.csv"), "Not a directory"));
}

TEST_F(TextFileTest, RelativePathIsReportedInFull) {
    const std::string previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    const std::string here = std::filesystem::current_path();
    const std::string message = FailureOf("sub/../missing.csv");
    std::filesystem::current_path(previous);
    EXPECT_EQ(message, CannotOpen(here + "/missing.csv", "No such file or directory"));
}

TEST_F(TextFileTest, NamedPipeWithoutWriterLoadsEmptyInsteadOfWaiting) {
    ASSERT_EQ(::mkfifo(dir.Path("pipe").c_str(), 0600), 0);
    LineStorage storage;
    LoadTextFile(dir.Path("pipe"), storage, INT_MAX);
    EXPECT_EQ(storage.Count(), 0u);
}

// The text ends at its first NUL, so reading stops there: an endless device loads as empty, and
// a NUL far into a large file cuts the text wherever the reads happen to split it.
TEST_F(TextFileTest, ReadingStopsAtTheFirstNul) {
    LineStorage device;
    LoadTextFile("/dev/zero", device, INT_MAX);
    EXPECT_EQ(device.Count(), 0u);

    std::string text(9 << 20, 'a');
    for (std::size_t at = 100; at < text.size(); at += 101) {
        text[at] = '\n';
    }
    const std::size_t nul = (5 << 20) + 7;
    text[nul] = '\0';
    LineStorage storage;
    LoadTextFile(dir.Write("late-nul.csv", text), storage, INT_MAX);
    EXPECT_EQ(Contents(storage), ReferenceLines(text.substr(0, nul)));
}

// A large file comes in several reads, each ending at a power of two: a break that one read
// ends and the next one completes, or not, must come out as if read in one piece.
TEST_F(TextFileTest, BreaksAcrossReads) {
    for (const std::string brk : {"\r\n", "\rx", "\n\r", "\r\r\n"}) {
        std::string text(9 << 20, 'a');
        for (std::size_t at = 100; at < text.size(); at += 101) {
            text[at] = '\n';
        }
        for (std::size_t boundary = 1 << 12; boundary < text.size(); boundary *= 2) {
            text.replace(boundary - 1, brk.size(), brk);
        }
        SCOPED_TRACE(::testing::Message() << "break " << ::testing::PrintToString(brk));
        EXPECT_EQ(Load(text), ReferenceLines(text));
    }
}

// A read that fails after lines have come in adds none of them. Here the failure is a pipe whose
// writer stays open but sends nothing more: the loader does not wait, so its next read fails.
TEST_F(TextFileTest, ReadFailingHalfwayAddsNothing) {
    const std::string pipe = dir.Path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int writer = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const std::string text = "a\nb\r\n" + std::string(200, 'c') + "\n";
    ASSERT_EQ(::write(writer, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    EXPECT_EQ(FailureOf(pipe), CannotOpen(pipe, "Resource temporarily unavailable"));
    ::close(writer);
}

// Command-line tools read a pipe to its end: the load waits for the writer to open it, to send
// its text in pieces with pauses, and to close it; a writer that sends nothing gives no line.
TEST_F(TextFileTest, PipesReadToTheEndWaitForTheWriter) {
    const std::string pipe = dir.Path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& text : {"a\nb\r\n" + std::string(200, 'c') + "\nd", std::string()}) {
        const pid_t writer = ::fork();
        if (writer == 0) {
            ::usleep(100'000);
            const int fd = ::open(pipe.c_str(), O_WRONLY);
            const std::size_t half = text.size() / 2;
            ::usleep(100'000);
            (void)!::write(fd, text.data(), half);
            ::usleep(100'000);
            (void)!::write(fd, text.data() + half, text.size() - half);
            ::_exit(0);
        }
        LineStorage storage;
        LoadTextFile(pipe, storage, INT_MAX, {.pipes = PipeReading::ToTheEnd});
        ::waitpid(writer, nullptr, 0);
        EXPECT_EQ(Contents(storage), ReferenceLines(text));
    }
}

// Permission bits do not stop root, so as root the load runs in a child that has become
// 'nobody'; the answer it gets is the one an ordinary user gets.
TEST_F(TextFileTest, UnreadableFileIsRefused) {
    const std::string file = dir.Write("secret.csv", "1\n");
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    std::string message;
    if (::geteuid() != 0) {
        message = FailureOf(file);
    } else {
        ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
        message = RunInChild([&]() -> std::string {
            const passwd* nobody = ::getpwnam("nobody");
            if (nobody == nullptr || ::setgroups(0, nullptr) != 0 ||
                ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) {
                return "skip";
            }
            LineStorage storage;
            try {
                LoadTextFile(file, storage, INT_MAX);
            } catch (const EFOpenError& error) {
                return error.what();
            }
            return "loaded";
        });
        if (message == "skip") {
            GTEST_SKIP() << "cannot switch to the user 'nobody'";
        }
    }
    EXPECT_EQ(message, CannotOpen(file, "Permission denied"));
}

struct HolderCase {
    const char* name;
    int openFlags;
    // Takes the lock on fd in the holding process; true when it worked.
    bool (*lock)(int fd);
};

bool NoLock(int) {
    return true;
}
bool ExclusiveFlock(int fd) {
    return ::flock(fd, LOCK_EX) == 0;
}
bool SharedFlock(int fd) {
    return ::flock(fd, LOCK_SH) == 0;
}
bool RecordLock(int fd, int command, short type, off_t start, off_t length) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return ::fcntl(fd, command, &lock) == 0;
}
bool PosixWriteLock(int fd) {
    return RecordLock(fd, F_SETLK, F_WRLCK, 0, 0);
}
bool PosixWriteLockOnPart(int fd) {
    return RecordLock(fd, F_SETLK, F_WRLCK, 2, 3);
}
bool OfdWriteLock(int fd) {
    return RecordLock(fd, F_OFD_SETLK, F_WRLCK, 0, 0);
}
bool PosixReadLock(int fd) {
    return RecordLock(fd, F_SETLK, F_RDLCK, 0, 0);
}
bool OfdReadLock(int fd) {
    return RecordLock(fd, F_OFD_SETLK, F_RDLCK, 0, 0);
}

class HeldByAnotherProcess : public TextFileTest, public ::testing::WithParamInterface<HolderCase> {
protected:
    std::unique_ptr<HoldingProcess> Hold(const std::string& file) {
        const HolderCase c = GetParam();
        return std::make_unique<HoldingProcess>([&] {
            const int fd = ::open(file.c_str(), c.openFlags);
            return fd >= 0 && c.lock(fd);
        });
    }
};

class LockedForWriting : public HeldByAnotherProcess {};
class OpenForReading : public HeldByAnotherProcess {};

TEST_P(LockedForWriting, IsRefusedUntilReleased) {
    const std::string file = dir.Write("held.csv", "1,2,3\n4,5,6\n");
    auto holder = Hold(file);
    ASSERT_TRUE(holder->Ready());
    EXPECT_EQ(FailureOf(file),
              CannotOpen(file, "The file is locked for writing by another program."));
    holder.reset();
    LineStorage storage;
    LoadTextFile(file, storage, INT_MAX);
    EXPECT_EQ(Contents(storage), (Lines{"1,2,3", "4,5,6"}));
}

TEST_P(OpenForReading, Loads) {
    const std::string file = dir.Write("held.csv", "1,2,3\n4,5,6\n");
    auto holder = Hold(file);
    ASSERT_TRUE(holder->Ready());
    LineStorage storage;
    LoadTextFile(file, storage, INT_MAX);
    EXPECT_EQ(Contents(storage), (Lines{"1,2,3", "4,5,6"}));
}

std::string CaseName(const ::testing::TestParamInfo<HolderCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(, LockedForWriting,
                         ::testing::Values(HolderCase{"ExclusiveFlock", O_RDWR, ExclusiveFlock},
                                           HolderCase{"PosixWriteLock", O_RDWR, PosixWriteLock},
                                           HolderCase{"PosixWriteLockOnPart", O_RDWR,
                                                      PosixWriteLockOnPart},
                                           HolderCase{"OfdWriteLock", O_RDWR, OfdWriteLock}),
                         CaseName);

INSTANTIATE_TEST_SUITE_P(, OpenForReading,
                         ::testing::Values(HolderCase{"NoLock", O_RDONLY, NoLock},
                                           HolderCase{"SharedFlock", O_RDONLY, SharedFlock},
                                           HolderCase{"PosixReadLock", O_RDONLY, PosixReadLock},
                                           HolderCase{"OfdReadLock", O_RDONLY, OfdReadLock}),
                         CaseName);

} // namespace
} // namespace vorlix
