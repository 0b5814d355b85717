#pragma once

#include "runtime/line_storage.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

namespace vorlix {

enum class PipeReading {
    // As the windowed program must: a named pipe without a writer loads as empty, and one whose
    // writer is still open is refused like any file held open for writing.
    AsTheyStand,
    // Wait for a writer and read until it closes, as command-line tools do.
    ToTheEnd,
};

// Where the text of an open file comes from: its bytes as they stand, or decoded on the way.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to room bytes of text into `into`; 0 at the end of the text. Raises
    // ETextSourceError when the text cannot be read.
    virtual std::size_t Read(char* into, std::size_t room) = 0;
};

// Why a source cannot give the text; LoadTextFile reports it as it reports a file it cannot
// read.
class ETextSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Makes the source that reads the file open as fd; the file stays owned by the caller.
using ByteSourceMaker = std::unique_ptr<ByteSource> (*)(int fd);

// How a text file is read; what a caller does not choose is what the windowed program does.
struct TextFileOptions {
    PipeReading pipes = PipeReading::AsTheyStand;
    // Makes the source of the file's bytes; nullptr reads them as they stand.
    ByteSourceMaker bytes = nullptr;
};

// A text file opened as LoadTextFile opens it, whose text the caller reads in pieces of its own
// size: for readers that keep only the lines they work on, whatever the file's length.
class TextFileReader {
public:
    // Raises EFOpenError as LoadTextFile does for a file it cannot open.
    explicit TextFileReader(const std::string& path, const TextFileOptions& options = {});
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    // Up to room bytes of the text into `into`, as they come (a NUL among them is the reader's
    // to see); 0 at its end. Raises EFOpenError as LoadTextFile does when the file cannot be
    // read.
    std::size_t Read(char* into, std::size_t room);
    // The size of a regular file as it was opened; 0 for a pipe or a device.
    std::size_t ExpectedSize() const { return expectedSize_; }

private:
    std::string path_;
    int fd_ = -1;
    std::size_t expectedSize_ = 0;
    std::unique_ptr<ByteSource> source_; // null: the file's bytes as they stand
};

// Appends the lines of a text file to lines, byte for byte and in file order.
//
// The file is read whole, without decoding unless options give a source for its bytes. CR, LF and
// CR LF each end a line (so LF CR ends two); a break at the very end adds no empty line; a NUL byte
// ends the text. Other readers may hold the file open; a file locked for writing by another program
// is refused. Pipes are read as options say.
//
// Raises EFOpenError "Cannot open file "<full path>". <reason>" when the file cannot be read,
// and EOutOfResources "Unable to insert a line" when more than maxLines lines would result or
// memory runs out; the lines appended before that stay.
void LoadTextFile(const std::string& path, LineStorage& lines, std::size_t maxLines,
                  const TextFileOptions& options = {});

} // namespace vorlix
