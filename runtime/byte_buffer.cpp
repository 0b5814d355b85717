#include "runtime/byte_buffer.h"

#include <cstring>
#include <utility>

namespace vorlix {

void ByteBuffer::append(const char* bytes, std::size_t count) {
    const std::size_t start = size_;
    resize(size_ + count);
    // memcpy must not be given a null pointer, which an empty buffer holds, even for no bytes.
    if (count != 0) {
        std::memcpy(bytes_.get() + start, bytes, count);
    }
}

void ByteBuffer::swap(ByteBuffer& other) noexcept {
    bytes_.swap(other.bytes_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
}

void ByteBuffer::Reallocate(std::size_t capacity) {
    std::unique_ptr<char[]> moved = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ != 0) {
        std::memcpy(moved.get(), bytes_.get(), size_);
    }
    bytes_ = std::move(moved);
    capacity_ = capacity;
}

} // namespace vorlix
