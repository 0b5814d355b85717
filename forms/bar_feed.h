#pragma once

#include "forms/quote_bar.h"
#include "toolkit/list_box.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace vorlix {

// Where the bars of a feed are read.
enum class BarReading {
    // On a second thread for a long run on a machine with a core to spare, else on the caller's.
    Automatic,
    OnCallerThread,
    OnSecondThread,
};

// Whether a feed of this many lines reads on a second thread.
bool ReadOnSecondThread(BarReading reading, std::size_t lines);

// The bars of lines first to last of a list, in order, for one pass of a column builder, as
// Reader::Read gives them from each line's text. Reading a bar costs about as much as everything
// the builder does with it, so a long run is read in blocks of lines by two threads: a second
// thread fills the blocks ahead, and the caller, instead of waiting for a block still being
// filled, fills the next free one itself. Where the builder is busy (many columns) the second
// thread does nearly all the reading; where it is not, the two share it.
//
// Whichever thread reads, the caller sees what the reader gives line by line: each bar, and for
// a line that cannot be read its error, raised by the Next() that reaches that line and not
// before. Lines after a bad one may have been read, to no effect.
//
// The list must not change while the feed lives; the feed only reads it.
template <class Reader> class BasicBarFeed {
public:
    using Bar = decltype(std::declval<const Reader&>().Read(std::string_view{}));

    BasicBarFeed(const TListBox& lines, int first, int last,
                 BarReading reading = BarReading::Automatic, Reader reader = Reader{});
    ~BasicBarFeed();
    BasicBarFeed(const BasicBarFeed&) = delete;
    BasicBarFeed& operator=(const BasicBarFeed&) = delete;

    // The bar of the next line; at most last - first + 1 calls.
    Bar Next() {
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
        std::vector<Bar> bars;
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
    const Reader reader_;
    std::array<Slot, kSlots> slots_;
    const Bar* next_ = nullptr;
    const Bar* end_ = nullptr;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t current_ = 0; // the block the caller reads, or reads next when not holding it
    std::size_t claimed_ = 0; // blocks claimed by either thread to fill
    bool holding_ = false;
    bool stopping_ = false;
    std::thread readerThread_; // last: it starts when everything above is ready
};

// The window's column builder reads quote bars.
using BarFeed = BasicBarFeed<QuoteBarReader>;
extern template class BasicBarFeed<QuoteBarReader>;

template <class Reader>
BasicBarFeed<Reader>::BasicBarFeed(const TListBox& lines, int first, int last, BarReading reading,
                                   Reader reader)
    : lines_(lines)
    , first_(first)
    , last_(last)
    , blocks_((static_cast<std::size_t>(std::max(0, last - first + 1)) + kBlockLines - 1) /
              kBlockLines)
    , reader_(std::move(reader)) {
    const std::size_t count = static_cast<std::size_t>(std::max(0, last - first + 1));
    for (Slot& slot : slots_) {
        slot.bars.resize(std::min(kBlockLines, count));
    }
    if (ReadOnSecondThread(reading, count) && blocks_ > 1) {
        try {
            readerThread_ = std::thread([this] { ReadAhead(); });
        } catch (const std::system_error&) {
            // No thread to be had: the caller reads every block, as for a short run.
        }
    }
}

template <class Reader> BasicBarFeed<Reader>::~BasicBarFeed() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (readerThread_.joinable()) {
        readerThread_.join();
    }
}

template <class Reader> void BasicBarFeed<Reader>::FillBlock(std::size_t block) {
    Slot& slot = slots_[block % kSlots];
    const std::int64_t begin =
        std::int64_t{first_} + static_cast<std::int64_t>(block * kBlockLines);
    const std::int64_t end = std::min<std::int64_t>(std::int64_t{last_} + 1,
                                                    begin + static_cast<std::int64_t>(kBlockLines));
    std::size_t count = 0;
    std::exception_ptr error;
    try {
        for (std::int64_t line = begin; line < end; ++line) {
            slot.bars[count] = reader_.Read(lines_.Line(static_cast<int>(line)));
            ++count;
        }
    } catch (...) {
        error = std::current_exception();
    }
    {
        const std::lock_guard lock(mutex_);
        slot.count = count;
        slot.error = error;
        slot.ready = true;
    }
    changed_.notify_all();
}

// The second thread: fills the blocks ahead of the caller while their slots are free.
template <class Reader> void BasicBarFeed<Reader>::ReadAhead() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || claimed_ == blocks_ || CanClaim(); });
        if (stopping_ || claimed_ == blocks_) {
            return;
        }
        const std::size_t block = claimed_++;
        lock.unlock();
        FillBlock(block);
        lock.lock();
    }
}

// Waits for the current block, filling free blocks meanwhile: the current one when no thread
// has taken it, else one further on, so the caller reads instead of waiting.
template <class Reader> void BasicBarFeed<Reader>::TakeBlock() {
    if (holding_) {
        ReleaseBlock();
    }
    if (current_ == blocks_) {
        throw std::logic_error("BarFeed: read past the last line");
    }
    Slot& slot = slots_[current_ % kSlots];
    {
        std::unique_lock lock(mutex_);
        while (!slot.ready) {
            if (CanClaim()) {
                const std::size_t block = claimed_++;
                lock.unlock();
                FillBlock(block);
                lock.lock();
            } else {
                changed_.wait(lock);
            }
        }
    }
    holding_ = true;
    next_ = slot.bars.data();
    end_ = next_ + slot.count;
    if (next_ == end_) {
        ReleaseBlock(); // the block's first line is the bad one
    }
}

template <class Reader> void BasicBarFeed<Reader>::ReleaseBlock() {
    Slot& slot = slots_[current_ % kSlots];
    if (slot.error) {
        std::rethrow_exception(slot.error);
    }
    {
        const std::lock_guard lock(mutex_);
        slot.ready = false;
        ++current_;
    }
    holding_ = false;
    changed_.notify_all();
}

} // namespace vorlix
