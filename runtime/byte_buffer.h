#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace vorlix {

// A growable run of bytes, as std::vector<char> is, except that new bytes are left
// uninitialised, so a buffer about to be filled from a file is not cleared first, and that
// growing moves the bytes with one copy. Room doubles as it grows, so appending costs amortised
// constant time. A failed allocation throws std::bad_alloc and leaves the buffer as it was.
class ByteBuffer {
public:
    ByteBuffer() = default;
    ByteBuffer(ByteBuffer&& other) noexcept { swap(other); }
    ByteBuffer& operator=(ByteBuffer&& other) noexcept {
        ByteBuffer taken(std::move(other));
        swap(taken);
        return *this;
    }
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    char* data() { return bytes_.get(); }
    const char* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }

    // Bytes beyond the old size are uninitialised. Shrinking keeps the room; assigning an empty
    // buffer gives it back.
    void resize(std::size_t size) {
        if (size > capacity_) {
            Reallocate(size > 2 * capacity_ ? size : 2 * capacity_);
        }
        size_ = size;
    }
    void reserve(std::size_t capacity) {
        if (capacity > capacity_) {
            Reallocate(capacity);
        }
    }
    // bytes must not lie in this buffer: growing may free them first.
    void append(const char* bytes, std::size_t count);
    void swap(ByteBuffer& other) noexcept;

private:
    void Reallocate(std::size_t capacity);

    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace vorlix
