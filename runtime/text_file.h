#pragma once

#include "runtime/line_storage.h"

#include <cstddef>
#include <string>

namespace vorlix {

enum class PipeReading {
    // As the windowed program must: a named pipe without a writer loads as empty, and one whose
    // writer is still open is refused like any file held open for writing.
    AsTheyStand,
    // Wait for a writer and read until it closes, as command-line tools do.
    ToTheEnd,
};

// How a text file is read; what a caller does not choose is what the windowed program does.
struct TextFileOptions {
    PipeReading pipes = PipeReading::AsTheyStand;
};

// Appends the lines of a text file to lines, byte for byte and in file order.
//
// The file is read whole, without decoding. CR, LF and CR LF each end a line (so LF CR ends
// two); a break at the very end adds no empty line; a NUL byte ends the text. Other readers
// may hold the file open; a file locked for writing by another program is refused. Pipes are
// read as options say.
//
// Raises EFOpenError "Cannot open file "<full path>". <reason>" when the file cannot be read,
// and EOutOfResources "Unable to insert a line" when more than maxLines lines would result or
// memory runs out; the lines appended before that stay.
void LoadTextFile(const std::string& path, LineStorage& lines, std::size_t maxLines,
                  const TextFileOptions& options = {});

} // namespace vorlix
