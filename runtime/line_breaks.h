#pragma once

#include "runtime/byte_mask.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vorlix {

// Finds the lines of a text 64 bytes at a time, as every reader of quote files cuts them: CR, LF
// and CR LF each end a line (so LF CR ends two), and the next line starts after the whole break.
// Only the previous block's last byte is needed to tell an LF that ends a line from one that
// completes a CR LF, so neither a block nor a read boundary needs care beyond carrying it.
// Positions are offsets into the text, which may move between blocks.
class LineBreaks {
public:
    explicit LineBreaks(std::size_t lineStart = 0)
        : lineStart_(lineStart) {}

    // Gives onLine(start, end) for each line that ends in the 64 bytes at block, which stand at
    // offset `at` of the text, the break not included.
    template <class OnLine> void Scan(const char* block, std::size_t at, OnLine&& onLine) {
        const std::uint64_t cr = ByteMask64(block, '\r');
        const std::uint64_t lf = ByteMask64(block, '\n');
        const std::uint64_t afterCr = cr << 1 | crCarry_;
        const std::uint64_t crLfs = lf & afterCr;
        std::uint64_t ends = cr | (lf & ~afterCr);
        crCarry_ = cr >> 63;
        // A line that follows a CR LF starts after the LF, here when the CR ended the block
        // before, below when both are in this block.
        lineStart_ += crLfs & 1;
        while (ends != 0) {
            const int bit = std::countr_zero(ends);
            const std::size_t end = at + static_cast<std::size_t>(bit);
            onLine(lineStart_, end);
            lineStart_ = end + 1 + ((crLfs >> bit >> 1) & 1);
            ends &= ends - 1;
        }
    }

    // The same for the last bytes of a text, fewer than 64.
    template <class OnLine>
    void ScanTail(const char* tail, std::size_t length, std::size_t at, OnLine&& onLine) {
        char block[64] = {};
        std::memcpy(block, tail, length);
        Scan(block, at, onLine);
    }

    // Where the line being cut starts.
    std::size_t LineStart() const { return lineStart_; }
    // The text moved: the line being cut now starts at start.
    void MoveLineStart(std::size_t start) { lineStart_ = start; }

private:
    std::size_t lineStart_;
    std::uint64_t crCarry_ = 0; // 1 when the byte before the next block is a CR
};

} // namespace vorlix
