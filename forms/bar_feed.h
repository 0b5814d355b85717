#pragma once

#include "forms/quote_bar.h"

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace vorlix {

class TListBox;

// Where the bars of a feed are read.
enum class BarReading {
    // On a second thread for a long run on a machine with a core to spare, else on the caller's.
    Automatic,
    OnCallerThread,
    OnSecondThread,
};

// The quote bars of lines first to last of a list, in order, for one pass of the column builder.
// Reading a bar costs about as much as everything the builder does with it, so a long run is
// read in blocks of lines by two threads: a second thread fills the blocks ahead, and the caller,
// instead of waiting for a block still being filled, fills the next free one itself. Where the
// builder is busy (many columns) the second thread does nearly all the reading; where it is not,
// the two share it.
//
// Whichever thread reads, the caller sees what QuoteBarReader::Read gives line by line: each bar,
// and for a line that cannot be read its error, raised by the Next() that reaches that line and
// not before. Lines after a bad one may have been read, to no effect.
//
// The list must not change while the feed lives; the feed only reads it.
class BarFeed {
public:
    BarFeed(const TListBox& lines, int first, int last, BarReading reading = BarReading::Automatic);
    ~BarFeed();
    BarFeed(const BarFeed&) = delete;
    BarFeed& operator=(const BarFeed&) = delete;

    // The bar of the next line; at most last - first + 1 calls.
    QuoteBar Next() {
        if (next_ == end_) [[unlikely]] {
            TakeBlock();
        }
        return *next_++;
    }

private:
    static constexpr std::size_t kBlockLines = 8192;
    static constexpr std::size_t kSlots = 4;

    // Block number b holds lines first + b * kBlockLines on, in slot b % kSlots. error, when set,
    // is that of the line after the count bars read.
    struct Slot {
        std::vector<QuoteBar> bars;
        std::size_t count = 0;
        std::exception_ptr error;
        bool ready = false;
    };

    // Whether a block is left to fill whose slot is free; with the lock held.
    bool CanClaim() const { return claimed_ < blocks_ && claimed_ < current_ + kSlots; }
    // Fills a claimed block without the lock, then marks it ready.
    void FillBlock(std::size_t block);
    void ReadAhead();
    void TakeBlock();
    // Done with the current block: raises its error, which is that of the line asked for next.
    void ReleaseBlock();

    const TListBox& lines_;
    const int first_;
    const int last_;
    const std::size_t blocks_;
    const QuoteBarReader reader_;
    std::array<Slot, kSlots> slots_;
    const QuoteBar* next_ = nullptr;
    const QuoteBar* end_ = nullptr;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t current_ = 0; // the block the caller reads, or reads next when not holding it
    std::size_t claimed_ = 0; // blocks claimed by either thread to fill
    bool holding_ = false;
    bool stopping_ = false;
    std::thread readerThread_; // last: it starts when everything above is ready
};

} // namespace vorlix
