#include "runtime/line_blocks.h"

#include "runtime/errors.h"

#include <cstring>
#include <limits>

namespace vorlix {

namespace {

constexpr std::size_t kLongestLine = std::numeric_limits<std::uint32_t>::max();

} // namespace

LineBlockReader::LineBlockReader(TextFileReader& file, std::size_t maxLines, std::size_t blockBytes)
    : file_(file)
    , maxLines_(maxLines)
    , blockBytes_(blockBytes) {}

void LineBlockReader::AddLine(LineBlock& block, std::size_t start, std::size_t end) {
    if (end - start > kLongestLine || lines_ == maxLines_) {
        throw EOutOfResources::CannotInsertLine();
    }
    ++lines_;
    block.starts_.push_back(start);
    block.lengths_.push_back(static_cast<std::uint32_t>(end - start));
}

bool LineBlockReader::Next(LineBlock& block) {
    if (failure_) {
        std::rethrow_exception(failure_);
    }
    try {
        return Cut(block);
    } catch (...) {
        failure_ = std::current_exception();
        throw;
    }
}

bool LineBlockReader::Cut(LineBlock& block) {
    block.starts_.clear();
    block.lengths_.clear();
    if (ended_) {
        return false;
    }
    std::vector<char>& text = block.text_;
    // A block that once held a long line keeps its room, but is filled as far as any other.
    std::size_t limit = carry_.size() + blockBytes_;
    if (text.size() < limit) {
        text.resize(limit);
    }
    // The start of a line carried over is cut again with the rest of it: it holds no break, and
    // what the cut carries from the byte before it still holds.
    std::memcpy(text.data(), carry_.data(), carry_.size());
    std::size_t filled = carry_.size();
    carry_.clear();
    breaks_.MoveLineStart(0);
    std::size_t cut = 0;
    const auto add = [&](std::size_t start, std::size_t end) { AddLine(block, start, end); };
    for (;;) {
        if (filled == limit) {
            if (block.Count() > 0) {
                break;
            }
            // A line longer than a block; one that passes the longest a line can be is refused
            // before its bytes are held.
            if (filled - breaks_.LineStart() > kLongestLine + 64) {
                throw EOutOfResources::CannotInsertLine();
            }
            limit *= 2;
            if (text.size() < limit) {
                text.resize(limit);
            }
        }
        std::size_t got = file_.Read(text.data() + filled, limit - filled);
        if (got == 0) {
            ended_ = true;
        } else if (const void* nul = std::memchr(text.data() + filled, '\0', got)) {
            got = static_cast<std::size_t>(static_cast<const char*>(nul) - (text.data() + filled));
            ended_ = true;
        }
        filled += got;
        for (; cut + 64 <= filled; cut += 64) {
            breaks_.Scan(text.data() + cut, cut, add);
        }
        if (ended_) {
            break;
        }
    }
    if (ended_) {
        if (cut < filled) {
            breaks_.ScanTail(text.data() + cut, filled - cut, cut, add);
        }
        if (breaks_.LineStart() < filled) {
            AddLine(block, breaks_.LineStart(), filled);
        }
    } else {
        carry_.assign(text.data() + breaks_.LineStart(), filled - breaks_.LineStart());
    }
    return block.Count() > 0;
}

} // namespace vorlix
