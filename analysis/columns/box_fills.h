#pragma once

#include "runtime/chunked_vector.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace vorlix::analysis {

// A bar that filled boxes of a column: the next `boxes` boxes in the column's direction.
struct BoxFill {
    int line = 0; // 1-based data line
    std::int64_t boxes = 0;
};

// The fills of a report in the order they came. A report holds one for every bar that moved a
// column, so each is kept in 8 bytes, in chunks; the rare count that needs more than 32 bits (a
// box far smaller than a bar's range) is kept whole on the side, so every count reads back exact.
class BoxFills {
    // The fills first..first + count, read as BoxFill values.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = BoxFill;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = BoxFill;

        Iterator(const BoxFills* fills, std::size_t index)
            : fills_(fills)
            , index_(index) {}
        BoxFill operator*() const { return (*fills_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        const BoxFills* fills_;
        std::size_t index_;
    };

public:
    class Range {
    public:
        Range(Iterator first, Iterator last)
            : first_(first)
            , last_(last) {}
        Iterator begin() const { return first_; }
        Iterator end() const { return last_; }

    private:
        Iterator first_;
        Iterator last_;
    };

    BoxFills() = default;
    BoxFills(std::initializer_list<BoxFill> fills);

    std::size_t size() const { return packed_.size(); }
    bool empty() const { return packed_.empty(); }
    BoxFill operator[](std::size_t index) const;
    Range Span(std::size_t first, std::size_t count) const {
        return {{this, first}, {this, first + count}};
    }

    void push_back(const BoxFill& fill);
    void clear();

private:
    struct Packed {
        int line;
        std::uint32_t boxes; // kOnTheSide: the count is in large_
    };
    struct Large {
        std::size_t index;
        std::int64_t boxes;
    };
    static constexpr std::uint32_t kOnTheSide = UINT32_MAX;

    ChunkedVector<Packed> packed_;
    std::vector<Large> large_; // in the order of index
};

} // namespace vorlix::analysis
