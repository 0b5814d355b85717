#pragma once

#include "runtime/line_storage.h"

#include <cstddef>
#include <string>

namespace vorlix {

// Appends the lines of a text file to lines, byte for byte and in file order.
//
// The file is read whole, without decoding. CR, LF and CR LF each end a line (so LF CR ends
// two); a break at the very end adds no empty line; a NUL byte ends the text. Other readers
// may hold the file open; a file locked for writing by another program is refused.
//
// Raises EFOpenError "Cannot open file "<full path>". <reason>" when the file cannot be read,
// and EOutOfResources "Unable to insert a line" when more than maxLines lines would result or
// memory runs out; the lines appended before that stay.
//
// A pipe is read as the windowed program must: a named pipe without a writer loads as empty,
// and one whose writer is still open is refused like any file held open for writing, unless
// SetPipeReading says otherwise.
void LoadTextFile(const std::string& path, LineStorage& lines, std::size_t maxLines);

enum class PipeReading {
    AsTheyStand, // the windowed program's behaviour, above
    ToTheEnd,    // wait for a writer and read until it closes, as command-line tools do
};

// How every following LoadTextFile reads pipes; a command-line tool sets it once at start.
void SetPipeReading(PipeReading reading);

} // namespace vorlix
