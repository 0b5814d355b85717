#include "runtime/line_storage.h"

#include "runtime/errors.h"
#include "runtime/page_advice.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <new>

namespace vorlix {

namespace {

std::uint32_t CheckedLength(std::size_t length) {
    if (length > std::numeric_limits<std::uint32_t>::max()) {
        throw EOutOfResources::CannotInsertLine();
    }
    return static_cast<std::uint32_t>(length);
}

// memcpy and memmove must not be given a null pointer, which an empty buffer or an empty view
// may hold, even for no bytes.
void CopyBytes(char* to, const char* from, std::size_t count) {
    if (count != 0) {
        std::memmove(to, from, count);
    }
}

// Lengthens the buffer by extra bytes and returns text again: when text lay in the buffer (a
// line copied from this storage), it points to the same bytes at their new place. On failure
// the buffer is unchanged.
std::string_view Grow(ByteBuffer& buffer, std::size_t extra, std::string_view text) {
    const char* oldData = buffer.data();
    const std::less<const char*> before;
    const bool inside = !text.empty() && !before(text.data(), oldData) &&
                        before(text.data(), oldData + buffer.size());
    buffer.resize(buffer.size() + extra);
    if (inside) {
        return {buffer.data() + (text.data() - oldData), text.size()};
    }
    return text;
}

} // namespace

void LineStorage::Add(std::string_view line) {
    const std::uint32_t length = CheckedLength(line.size());
    const std::size_t start = buffer_.size();
    line = Grow(buffer_, length, line);
    CopyBytes(buffer_.data() + start, line.data(), length);
    try {
        AddSpan(start, length);
    } catch (...) {
        buffer_.resize(start);
        throw;
    }
}

// Both tables grow together or not at all, so a failed append leaves every line readable.
void LineStorage::AddSpan(std::size_t start, std::size_t length) {
    const std::uint32_t checked = CheckedLength(length);
    starts_.push_back(start);
    try {
        lengths_.push_back(checked);
    } catch (...) {
        starts_.pop_back();
        throw;
    }
}

void LineStorage::AddSpans(const std::uint64_t* starts, const std::uint32_t* lengths,
                           std::size_t count) {
    starts_.insert(starts_.end(), starts, starts + count);
    try {
        lengths_.insert(lengths_.end(), lengths, lengths + count);
    } catch (...) {
        starts_.resize(starts_.size() - count);
        throw;
    }
}

void LineStorage::Reserve(std::size_t lines) {
    starts_.reserve(lines);
    lengths_.reserve(lines);
    AdviseHugePages(starts_.data() + starts_.size(),
                    (starts_.capacity() - starts_.size()) * sizeof(std::uint64_t));
    AdviseHugePages(lengths_.data() + lengths_.size(),
                    (lengths_.capacity() - lengths_.size()) * sizeof(std::uint32_t));
}

// The buffer changes before the line's entry does, so a Put that cannot get memory leaves the
// line as it was. The new text may be a part of this storage, even of the line it replaces.
void LineStorage::Put(std::size_t index, std::string_view line) {
    const std::uint32_t length = CheckedLength(line.size());
    const std::size_t start = starts_[index];
    const std::uint32_t oldLength = lengths_[index];
    const bool atBufferEnd = start + oldLength == buffer_.size();
    if (length <= oldLength) {
        CopyBytes(buffer_.data() + start, line.data(), length);
        if (atBufferEnd) {
            buffer_.resize(start + length);
        } else {
            deadBytes_ += oldLength - length;
        }
    } else if (atBufferEnd) {
        line = Grow(buffer_, length - oldLength, line);
        CopyBytes(buffer_.data() + start, line.data(), length);
    } else {
        const std::size_t newStart = buffer_.size();
        line = Grow(buffer_, length, line);
        CopyBytes(buffer_.data() + newStart, line.data(), length);
        starts_[index] = newStart;
        deadBytes_ += oldLength;
    }
    lengths_[index] = length;
    CompactIfWasteful();
}

void LineStorage::Delete(std::size_t index) {
    deadBytes_ += lengths_[index];
    starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(index));
    lengths_.erase(lengths_.begin() + static_cast<std::ptrdiff_t>(index));
    if (starts_.empty()) {
        Clear();
    }
}

void LineStorage::Clear() {
    buffer_ = ByteBuffer();
    starts_.clear();
    starts_.shrink_to_fit();
    lengths_.clear();
    lengths_.shrink_to_fit();
    deadBytes_ = 0;
}

void LineStorage::DeleteFlagged(const LineFlags& flags) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        if (flags.Get(i)) {
            deadBytes_ += lengths_[i];
            continue;
        }
        starts_[kept] = starts_[i];
        lengths_[kept] = lengths_[i];
        ++kept;
    }
    starts_.resize(kept);
    lengths_.resize(kept);
    if (kept == 0) {
        Clear();
    }
}

// Rewriting rows of a small list in place leaves dead bytes behind; once they outweigh the live
// ones the buffer is rebuilt, which keeps the cost of a rewrite amortised constant.
void LineStorage::CompactIfWasteful() {
    const std::size_t minimumWaste = 4096;
    if (deadBytes_ < minimumWaste || deadBytes_ < buffer_.size() / 2) {
        return;
    }
    ByteBuffer compacted;
    try {
        compacted.reserve(buffer_.size() - deadBytes_);
    } catch (const std::bad_alloc&) {
        return; // the dead bytes stay until a later rewrite finds the memory
    }
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        const std::size_t start = compacted.size();
        compacted.append(buffer_.data() + starts_[i], lengths_[i]);
        starts_[i] = start;
    }
    buffer_.swap(compacted);
    deadBytes_ = 0;
}

} // namespace vorlix
