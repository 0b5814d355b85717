#include "forms/bar_feed.h"

#include "toolkit/list_box.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <system_error>

namespace vorlix {

namespace {

// Below this many lines a second thread saves less than a millisecond or two.
constexpr int kLinesWorthAThread = 1 << 20;

bool ReadOnSecondThread(BarReading reading, std::size_t lines) {
    switch (reading) {
    case BarReading::OnCallerThread:
        return false;
    case BarReading::OnSecondThread:
        return true;
    case BarReading::Automatic:
        break;
    }
    return lines >= kLinesWorthAThread && std::thread::hardware_concurrency() > 1;
}

} // namespace

BarFeed::BarFeed(const TListBox& lines, int first, int last, BarReading reading)
    : lines_(lines)
    , first_(first)
    , last_(last)
    , blocks_((static_cast<std::size_t>(std::max(0, last - first + 1)) + kBlockLines - 1) /
              kBlockLines) {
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

BarFeed::~BarFeed() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (readerThread_.joinable()) {
        readerThread_.join();
    }
}

void BarFeed::FillBlock(std::size_t block) {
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
void BarFeed::ReadAhead() {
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
void BarFeed::TakeBlock() {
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

void BarFeed::ReleaseBlock() {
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
