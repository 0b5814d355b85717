#include "analysis/stream/bar_blocks.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace vorlix::analysis {

BarBlocks::BarBlocks(LineBlockReader& lines, LineBlock first, QuoteBarReader reader,
                     std::size_t firstLine, std::size_t lastLine, BarReading reading)
    : lines_(lines)
    , reader_(std::move(reader))
    , firstLine_(firstLine)
    , lastLine_(lastLine)
    , reading_(reading) {
    Slot& slot = slots_[0];
    slot.block.lines = std::move(first);
    slot.block.firstLine = 0;
    Publish(slot);
    if (reading_ == BarReading::OnSecondThread) {
        StartThread();
    }
}

BarBlocks::~BarBlocks() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (readerThread_.joinable()) {
        readerThread_.join();
    }
}

void BarBlocks::StartThread() {
    if (readerThread_.joinable()) {
        return;
    }
    try {
        readerThread_ = std::thread([this] { ReadPieces(); });
    } catch (const std::system_error&) {
        // No thread to be had: the caller reads every piece.
    }
}

const BarBlock* BarBlocks::Next() {
    if (holding_) {
        holding_ = false;
        const std::lock_guard lock(mutex_);
        ++current_;
    }
    ReadAhead();
    std::unique_lock lock(mutex_);
    if (current_ == read_) {
        return nullptr;
    }
    Slot& slot = SlotOf(current_);
    while (slot.done < slot.pieces) {
        Piece piece{};
        if (Claim(current_, piece)) {
            ReadPiece(piece, lock);
        } else {
            changed_.wait(lock);
        }
    }
    lock.unlock();
    Settle(slot);
    holding_ = true;
    return &slot.block;
}

void BarBlocks::ReadAhead() {
    for (;;) {
        {
            const std::lock_guard lock(mutex_);
            if (textEnded_ || read_ == current_ + kSlots) {
                return;
            }
        }
        // The slot is free: its block was given and let go, and every piece of it was read.
        Slot& slot = SlotOf(read_);
        if (!ReadInto(slot)) {
            const std::lock_guard lock(mutex_);
            textEnded_ = true;
            return;
        }
        Publish(slot);
        if (reading_ == BarReading::Automatic && std::thread::hardware_concurrency() > 1) {
            StartThread(); // a file of more than one block
        }
    }
}

bool BarBlocks::ReadInto(Slot& slot) {
    slot.block.firstLine = lines_.Lines();
    return lines_.Next(slot.block.lines);
}

void BarBlocks::Publish(Slot& slot) {
    BarBlock& block = slot.block;
    const std::size_t count = block.lines.Count();
    const std::size_t first = block.firstLine;
    block.rangeBegin = std::clamp(firstLine_, first, first + count) - first;
    block.rangeEnd = lastLine_ < first ? 0 : std::min(lastLine_ - first + 1, count);
    block.rangeEnd = std::max(block.rangeEnd, block.rangeBegin);
    if (block.bars.size() < block.rangeEnd) {
        block.bars.resize(block.rangeEnd);
    }
    const std::size_t pieces = (block.rangeEnd - block.rangeBegin + kPieceLines - 1) / kPieceLines;
    slot.ends.resize(pieces);
    {
        const std::lock_guard lock(mutex_);
        slot.pieces = pieces;
        slot.claimed = 0;
        slot.done = 0;
        ++read_;
    }
    changed_.notify_all();
}

bool BarBlocks::Claim(std::size_t from, Piece& piece) {
    for (std::size_t block = from; block < read_; ++block) {
        Slot& slot = SlotOf(block);
        if (slot.claimed < slot.pieces) {
            piece = {block, slot.claimed++};
            return true;
        }
    }
    return false;
}

void BarBlocks::ReadPiece(Piece piece, std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    Slot& slot = SlotOf(piece.block);
    BarBlock& block = slot.block;
    const std::size_t begin = block.rangeBegin + piece.index * kPieceLines;
    const std::size_t end = std::min(begin + kPieceLines, block.rangeEnd);
    PieceEnd& ended = slot.ends[piece.index];
    std::size_t line = begin;
    try {
        for (; line < end; ++line) {
            block.bars[line] = reader_.Read(block.lines.Line(line));
        }
        ended = {line, nullptr};
    } catch (...) {
        ended = {line, std::current_exception()};
    }
    lock.lock();
    ++slot.done;
    changed_.notify_all();
}

// The second thread: reads the pieces of the blocks ahead of the caller.
void BarBlocks::ReadPieces() {
    std::unique_lock lock(mutex_);
    for (;;) {
        Piece piece{};
        changed_.wait(lock, [&] { return stopping_ || Claim(current_, piece); });
        if (stopping_) {
            return;
        }
        ReadPiece(piece, lock);
    }
}

void BarBlocks::Settle(Slot& slot) {
    BarBlock& block = slot.block;
    block.readEnd = block.rangeEnd;
    block.error = nullptr;
    for (std::size_t index = 0; index < slot.pieces; ++index) {
        const PieceEnd& ended = slot.ends[index];
        if (ended.error) {
            block.readEnd = ended.readEnd;
            block.error = ended.error;
            return;
        }
    }
}

} // namespace vorlix::analysis
