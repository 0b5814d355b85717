#pragma once

#include "runtime/byte_buffer.h"
#include "runtime/line_flags.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vorlix {

// An ordered list of byte lines kept in one buffer with an offset table, so that ten million
// lines cost their bytes plus twelve bytes each and no allocation per line.
//
// Lines are views into the buffer; a view stays valid until the next change of the storage.
class LineStorage {
public:
    std::size_t Count() const { return starts_.size(); }
    std::string_view Line(std::size_t index) const {
        return {buffer_.data() + starts_[index], lengths_[index]};
    }

    void Add(std::string_view line);
    // Replaces a line. The last line written is rewritten in place, which keeps repeated
    // rewrites of a growing list's tail from piling up dead bytes.
    void Put(std::size_t index, std::string_view line);
    void Delete(std::size_t index);
    void Clear();
    // Removes every line whose flag is set, in one pass; flags must have Count() entries.
    void DeleteFlagged(const LineFlags& flags);

    // Bulk loading: the caller fills the buffer with raw bytes, then records the lines that lie
    // in it. Bytes between lines (line breaks) simply stay unused.
    ByteBuffer& Buffer() { return buffer_; }
    void AddSpan(std::size_t start, std::size_t length);
    // Records count lines at once, all of them or none.
    void AddSpans(const std::uint64_t* starts, const std::uint32_t* lengths, std::size_t count);
    void Reserve(std::size_t lines);

private:
    void CompactIfWasteful();

    ByteBuffer buffer_;
    std::vector<std::uint64_t> starts_;
    std::vector<std::uint32_t> lengths_;
    std::size_t deadBytes_ = 0;
};

} // namespace vorlix
