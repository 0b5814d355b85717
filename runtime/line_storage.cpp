#include "runtime/line_storage.h"

#include "runtime/errors.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace vorlix {

namespace {

std::uint32_t CheckedLength(std::size_t length) {
    if (length > std::numeric_limits<std::uint32_t>::max()) {
        throw EOutOfResources::CannotInsertLine();
    }
    return static_cast<std::uint32_t>(length);
}

} // namespace

void LineStorage::Add(std::string_view line) {
    const std::uint32_t length = CheckedLength(line.size());
    const std::size_t start = buffer_.size();
    buffer_.insert(buffer_.end(), line.begin(), line.end());
    AddSpan(start, length);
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

void LineStorage::Reserve(std::size_t lines) {
    starts_.reserve(lines);
    lengths_.reserve(lines);
}

void LineStorage::Put(std::size_t index, std::string_view line) {
    const std::uint32_t length = CheckedLength(line.size());
    const std::size_t start = starts_[index];
    const bool atBufferEnd = start + lengths_[index] == buffer_.size();
    if (atBufferEnd) {
        buffer_.resize(start);
        buffer_.insert(buffer_.end(), line.begin(), line.end());
    } else if (length <= lengths_[index]) {
        std::memcpy(buffer_.data() + start, line.data(), length);
        deadBytes_ += lengths_[index] - length;
    } else {
        deadBytes_ += lengths_[index];
        starts_[index] = buffer_.size();
        buffer_.insert(buffer_.end(), line.begin(), line.end());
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
    buffer_.clear();
    buffer_.shrink_to_fit();
    starts_.clear();
    starts_.shrink_to_fit();
    lengths_.clear();
    lengths_.shrink_to_fit();
    deadBytes_ = 0;
}

void LineStorage::DeleteFlagged(const std::vector<bool>& flags) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        if (flags[i]) {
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
    compacted.reserve(buffer_.size() - deadBytes_);
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        const std::size_t start = compacted.size();
        compacted.insert(compacted.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(starts_[i]),
                         buffer_.begin() + static_cast<std::ptrdiff_t>(starts_[i] + lengths_[i]));
        starts_[i] = start;
    }
    buffer_.swap(compacted);
    deadBytes_ = 0;
}

} // namespace vorlix
