#pragma once

#include "runtime/line_breaks.h"
#include "runtime/text_file.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace vorlix {

// Whole lines of a text, as LineBlockReader cuts them, breaks left out.
class LineBlock {
public:
    std::size_t Count() const { return starts_.size(); }
    std::string_view Line(std::size_t index) const {
        return {text_.data() + starts_[index], lengths_[index]};
    }

private:
    friend class LineBlockReader;
    std::vector<char> text_;
    std::vector<std::size_t> starts_; // a block that holds a line of 4 GB runs past 4 GB
    std::vector<std::uint32_t> lengths_;
};

// Reads a text file in blocks of whole lines, cut as LoadTextFile cuts them: a NUL ends the text
// and a last line without a break is a line. Only the block being filled is kept, so memory stays
// the same whatever the file's length, and a block's buffers are used again for the next.
class LineBlockReader {
public:
    // Blocks of about blockBytes of text; more where one line is longer. Raises EOutOfResources
    // "Unable to insert a line", as LoadTextFile does, for a text of more than maxLines lines or
    // a line longer than 4 GB.
    LineBlockReader(TextFileReader& file, std::size_t maxLines, std::size_t blockBytes = 1 << 20);

    // Puts the next lines into block, at least one; false, with block empty, at the end of the
    // text. Raises EFOpenError when the file cannot be read, and once it has raised, raises the
    // same again at every call.
    bool Next(LineBlock& block);
    // Lines read so far.
    std::size_t Lines() const { return lines_; }
    // Whether the text has been read to its end.
    bool Ended() const { return ended_; }

private:
    bool Cut(LineBlock& block);
    void AddLine(LineBlock& block, std::size_t start, std::size_t end);

    TextFileReader& file_;
    const std::size_t maxLines_;
    const std::size_t blockBytes_;
    std::string carry_; // the start of a line the block before did not end
    LineBreaks breaks_;
    std::size_t lines_ = 0;
    bool ended_ = false;
    std::exception_ptr failure_;
};

} // namespace vorlix
