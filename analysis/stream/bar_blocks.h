#pragma once

#include "forms/bar_feed.h"
#include "forms/quote_bar.h"
#include "runtime/line_blocks.h"

#include <array>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace vorlix::analysis {

// A block of a file's lines, with the bars of those the reading asked for.
struct BarBlock {
    LineBlock lines;
    std::size_t firstLine = 0; // the 0-based number in the file of its first line
    // Its lines asked for are [rangeBegin, rangeEnd); bars[i] is the bar of lines.Line(i) for
    // those before readEnd. Where readEnd < rangeEnd, line readEnd could not be read: error
    // says why.
    std::size_t rangeBegin = 0;
    std::size_t rangeEnd = 0;
    std::size_t readEnd = 0;
    std::exception_ptr error;
    std::vector<QuoteBar> bars;
};

// The lines of a text file in blocks, in order, with the bars of the lines from firstLine to
// lastLine (0-based, inclusive). Reading the file and the bars costs more than anything a builder
// does with them, so a second thread reads the blocks ahead and their bars, in pieces, and the
// caller, instead of waiting for a block, reads its pieces too. Only a few blocks are held at
// once, so memory stays the same whatever the file's length. A line that cannot be read stops
// the bars of its block there (its error is the block's); the lines after it are still given,
// and so are later blocks.
class BarBlocks {
public:
    // first is the file's first block, taken from lines already: its lines tell how to read
    // the bars.
    BarBlocks(LineBlockReader& lines, LineBlock first, QuoteBarReader reader, std::size_t firstLine,
              std::size_t lastLine, BarReading reading = BarReading::Automatic);
    ~BarBlocks();
    BarBlocks(const BarBlocks&) = delete;
    BarBlocks& operator=(const BarBlocks&) = delete;

    // The next block, valid until the next call; null after the last. Raises what reading the
    // file raises.
    const BarBlock* Next();

private:
    static constexpr std::size_t kSlots = 4;
    static constexpr std::size_t kPieceLines = 2048;

    // Where reading the bars of one piece stopped, and why when it stopped short.
    struct PieceEnd {
        std::size_t readEnd = 0;
        std::exception_ptr error;
    };
    // A block and the reading of its pieces, counted under the lock.
    struct Slot {
        BarBlock block;
        std::vector<PieceEnd> ends;
        std::size_t pieces = 0;
        std::size_t claimed = 0;
        std::size_t done = 0;
    };
    struct Piece {
        std::size_t block;
        std::size_t index;
    };

    Slot& SlotOf(std::size_t block) { return slots_[block % kSlots]; }
    // Whether the next block may be read now; with the lock held.
    bool CanRead() const {
        return !reading_ && !textEnded_ && !readError_ && read_ < current_ + kSlots;
    }
    // Reads the next block into its slot without the lock (which the caller holds when it
    // calls), then hands out its pieces; a failure is kept for the caller of Next.
    void ReadBlock(std::unique_lock<std::mutex>& lock);
    // Sets the range and the pieces of a block just read; with the lock held.
    void Publish(Slot& slot);
    // The first piece left to read, from block `from` on; with the lock held.
    bool Claim(std::size_t from, Piece& piece);
    // Reads a claimed piece without the lock, then counts it done.
    void ReadPiece(Piece piece, std::unique_lock<std::mutex>& lock);
    // The second thread: reads blocks ahead, and pieces while no block can be read.
    void ReadAhead();
    // Where the bars of the block given next stop.
    static void Settle(Slot& slot);

    LineBlockReader& lines_;
    const QuoteBarReader reader_;
    const std::size_t firstLine_;
    const std::size_t lastLine_;
    std::array<Slot, kSlots> slots_;
    bool holding_ = false; // the caller holds the block before current_

    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t current_ = 0; // the block the caller is given next
    std::size_t read_ = 0;    // blocks read from the file
    bool reading_ = false;    // a thread is reading the next block
    bool textEnded_ = false;
    std::exception_ptr readError_;
    bool stopping_ = false;
    std::thread readerThread_;
};

} // namespace vorlix::analysis
