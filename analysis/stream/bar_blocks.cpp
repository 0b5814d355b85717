/*
 * Fills a small ring of slots with blocks of lines and their bars, and gives them out in file
 * order. One thread at a time reads a block from the file, Publish cuts its wanted lines into
 * pieces, and the caller or the second thread claims pieces and reads their bars. The counters,
 * guarded by mutex_, settle who works on what, so the slow reading itself runs without the lock.
 * Next gives a block once all its pieces are done, and its slot is reused only after the following
 * call.
 */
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
    , lastLine_(lastLine) {
    Slot& slot = slots_[0];
    slot.block.lines = std::move(first);
    slot.block.firstLine = 0;
    textEnded_ = lines_.Ended();
    Publish(slot);
    // Automatic reading starts no thread when the first block already reached the end of the text,
    // or when hardware_concurrency() gives 1 or 0 (unknown).
    const bool secondThread =
        reading == BarReading::OnSecondThread || (reading == BarReading::Automatic && !textEnded_ &&
                                                  std::thread::hardware_concurrency() > 1);
    if (secondThread) {
        try {
            readerThread_ = std::thread([this] { ReadAhead(); });
        } catch (const std::system_error&) {
            // No thread to be had: the caller reads everything.
        }
    }
}

BarBlocks::~BarBlocks() {
    {
        // Set under the lock, so ReadAhead cannot test the flag, miss the notification and then
        // wait for good. A piece or block in hand is finished first.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (readerThread_.joinable()) {
        readerThread_.join();
    }
}

const BarBlock* BarBlocks::Next() {
    std::unique_lock lock(mutex_);
    if (holding_) {
        holding_ = false;
        ++current_;
        changed_.notify_all(); // its slot is free for the next block
    }
    for (;;) {
        if (current_ < read_) {
            Slot& slot = SlotOf(current_);
            if (slot.done == slot.pieces) {
                break;
            }
        } else if (readError_) {
            // Blocks read before the failure are given first; the error is raised once current_
            // reaches read_, and again on each later call.
            std::rethrow_exception(readError_);
        } else if (textEnded_ && !reading_) {
            return nullptr;
        }
        // The block given next first, then the file, then the blocks after it.
        Piece piece{};
        if (current_ < read_ && Claim(current_, piece)) {
            ReadPiece(piece, lock);
        } else if (CanRead()) {
            ReadBlock(lock);
        } else if (Claim(current_ + 1, piece)) {
            ReadPiece(piece, lock);
        } else {
            // Reached only while the second thread has a block or a piece in hand. A caller
            // working alone always finds work above, so it cannot wait for itself.
            changed_.wait(lock);
        }
    }
    lock.unlock();
    Slot& slot = SlotOf(current_);
    Settle(slot);
    holding_ = true;
    return &slot.block;
}

void BarBlocks::ReadAhead() {
    std::unique_lock lock(mutex_);
    for (;;) {
        Piece piece{};
        if (stopping_) {
            return;
        }
        if (CanRead()) {
            ReadBlock(lock);
        } else if (Claim(current_, piece)) {
            ReadPiece(piece, lock);
        } else {
            changed_.wait(lock);
        }
    }
}

void BarBlocks::ReadBlock(std::unique_lock<std::mutex>& lock) {
    reading_ = true;
    // The slot is free: its block was given and let go, and every piece of it was read.
    Slot& slot = SlotOf(read_);
    lock.unlock();
    bool read = false;
    std::exception_ptr error;
    try {
        // Taken before Next moves the reader on. No lock is needed for lines_, because reading_
        // keeps the other thread from starting a block.
        slot.block.firstLine = lines_.Lines();
        read = lines_.Next(slot.block.lines);
    } catch (...) {
        error = std::current_exception();
    }
    lock.lock();
    reading_ = false;
    if (error) {
        readError_ = error;
    } else if (read) {
        Publish(slot);
    }
    textEnded_ = textEnded_ || !read || lines_.Ended();
    changed_.notify_all();
}

void BarBlocks::Publish(Slot& slot) {
    BarBlock& block = slot.block;
    const std::size_t count = block.lines.Count();
    const std::size_t first = block.firstLine;
    block.rangeBegin = std::clamp(firstLine_, first, first + count) - first;
    block.rangeEnd = lastLine_ < first ? 0 : std::min(lastLine_ - first + 1, count);
    block.rangeEnd = std::max(block.rangeEnd, block.rangeBegin);
    // The vector only grows, so a reused slot may still hold an earlier block's bars outside the
    // new range.
    if (block.bars.size() < block.rangeEnd) {
        block.bars.resize(block.rangeEnd);
    }
    slot.pieces = (block.rangeEnd - block.rangeBegin + kPieceLines - 1) / kPieceLines;
    slot.ends.resize(slot.pieces);
    slot.claimed = 0;
    slot.done = 0;
    ++read_;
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
    // Declared outside the try so that the handler knows which line failed.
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

void BarBlocks::Settle(Slot& slot) {
    BarBlock& block = slot.block;
    block.readEnd = block.rangeEnd;
    block.error = nullptr;
    // Pieces can finish in any order, so the error of the lowest piece counts, not the earliest in
    // time.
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
