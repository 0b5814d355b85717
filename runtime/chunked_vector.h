#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace vorlix {

// A vector kept in chunks of kChunkSize elements, for lists that grow to millions of elements
// and are read by index. A vector that doubles holds its old and its new buffer while it copies,
// up to three times its elements at once; here only the last chunk ever moves, so a list never
// holds much more than its elements. Elements do not move once their chunk is full, but they
// are not contiguous: no data() and no span.
template <typename T, std::size_t kChunkSize = 8192> class ChunkedVector {
    static_assert(kChunkSize > 0 && (kChunkSize & (kChunkSize - 1)) == 0,
                  "chunk size must be a power of two, so an index splits by bits");

    template <bool kConst> class Iterator {
        using Owner = std::conditional_t<kConst, const ChunkedVector, ChunkedVector>;

    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<kConst, const T*, T*>;
        using reference = std::conditional_t<kConst, const T&, T&>;

        Iterator() = default;
        Iterator(Owner* owner, std::size_t index)
            : owner_(owner)
            , index_(index) {}
        // A mutable iterator converts to a const one, as std::vector's does.
        operator Iterator<true>() const { return {owner_, index_}; }

        reference operator*() const { return (*owner_)[index_]; }
        pointer operator->() const { return &(*owner_)[index_]; }
        reference operator[](difference_type offset) const { return *(*this + offset); }

        Iterator& operator++() { return *this += 1; }
        Iterator& operator--() { return *this -= 1; }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        Iterator operator--(int) {
            Iterator before = *this;
            --*this;
            return before;
        }
        Iterator& operator+=(difference_type offset) {
            index_ = static_cast<std::size_t>(static_cast<difference_type>(index_) + offset);
            return *this;
        }
        Iterator& operator-=(difference_type offset) { return *this += -offset; }
        friend Iterator operator+(Iterator at, difference_type offset) { return at += offset; }
        friend Iterator operator+(difference_type offset, Iterator at) { return at += offset; }
        friend Iterator operator-(Iterator at, difference_type offset) { return at -= offset; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        friend bool operator==(const Iterator& a, const Iterator& b) {
            return a.index_ == b.index_;
        }
        friend auto operator<=>(const Iterator& a, const Iterator& b) {
            return a.index_ <=> b.index_;
        }

    private:
        Owner* owner_ = nullptr;
        std::size_t index_ = 0;
    };

public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    ChunkedVector() = default;
    ChunkedVector(std::initializer_list<T> elements) {
        for (const T& element : elements) {
            push_back(element);
        }
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    T& operator[](std::size_t index) { return chunks_[index / kChunkSize][index % kChunkSize]; }
    const T& operator[](std::size_t index) const {
        return chunks_[index / kChunkSize][index % kChunkSize];
    }
    const T& at(std::size_t index) const {
        if (index >= size_) {
            throw std::out_of_range("ChunkedVector::at: index out of range");
        }
        return (*this)[index];
    }
    T& front() { return chunks_.front().front(); }
    const T& front() const { return chunks_.front().front(); }
    T& back() { return chunks_.back().back(); }
    const T& back() const { return chunks_.back().back(); }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size_}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }
    std::reverse_iterator<const_iterator> rbegin() const { return std::reverse_iterator(end()); }
    std::reverse_iterator<const_iterator> rend() const { return std::reverse_iterator(begin()); }

    // The last chunk grows as a vector does, up to kChunkSize, so a short list stays small.
    void push_back(const T& element) {
        if (chunks_.empty() || chunks_.back().size() == kChunkSize) {
            chunks_.emplace_back();
        }
        chunks_.back().push_back(element);
        ++size_;
    }
    // Costs the elements after position, as in a vector.
    iterator insert(const_iterator position, const T& element) {
        const auto index = static_cast<std::size_t>(position - begin());
        push_back(element);
        std::rotate(begin() + static_cast<difference_type>(index), end() - 1, end());
        return begin() + static_cast<difference_type>(index);
    }
    void resize(std::size_t count) {
        while (size_ > count) {
            chunks_.back().pop_back();
            --size_;
            if (chunks_.back().empty()) {
                chunks_.pop_back();
            }
        }
        while (size_ < count) {
            push_back(T{});
        }
    }
    void clear() {
        chunks_.clear();
        size_ = 0;
    }

private:
    std::vector<std::vector<T>> chunks_;
    std::size_t size_ = 0;
};

} // namespace vorlix
