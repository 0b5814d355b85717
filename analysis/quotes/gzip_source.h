#pragma once

#include "runtime/text_file.h"

#include <memory>

namespace vorlix::analysis {

// A source that reads a file through zlib when it starts with the gzip signature, whatever its
// name, and as it stands otherwise. It reads from the descriptor only, so pipes work too;
// several gzip members one after another read as one text.
std::unique_ptr<ByteSource> MakeGzipOrPlainSource(int fd);

// A source of the bytes as they stand from where the descriptor is, for reading on in the middle
// of a plain file.
std::unique_ptr<ByteSource> MakePlainSource(int fd);

} // namespace vorlix::analysis
