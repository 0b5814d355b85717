#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorlix {

// A flag for each line of a list, packed 64 to a word: ten million lines cost 1.25 MB, and
// finding the next set or clear flag, counting the set ones or setting a range of them goes a
// word at a time, so a selection of ten million lines is read in a fraction of a millisecond.
// Growing may throw std::bad_alloc and then leaves the flags as they were.
class LineFlags {
public:
    std::size_t Size() const { return size_; }
    bool Get(std::size_t index) const { return (words_[index / kBits] >> (index % kBits)) & 1u; }
    void Set(std::size_t index, bool value);
    // Sets the flags from first up to, not including, end.
    void Fill(std::size_t first, std::size_t end, bool value);
    // Flags beyond the old size come clear.
    void Resize(std::size_t size);
    void Reserve(std::size_t size);
    void Add(bool value);
    void RemoveLast();
    // Removes the flag at index; the later ones move down by one.
    void Remove(std::size_t index);
    // No flags, and their memory given back.
    void Clear();

    std::size_t Count() const;
    // The first flag at from or later that equals value; Size() when there is none.
    std::size_t Find(std::size_t from, bool value) const;
    // The last set flag; Size() when none is set.
    std::size_t FindLastSet() const;

private:
    static constexpr std::size_t kBits = 64;
    static std::size_t WordsFor(std::size_t size) { return (size + kBits - 1) / kBits; }
    // Clears the bits past the last flag, which every search and count may then read.
    void ClearTail();

    std::vector<std::uint64_t> words_;
    std::size_t size_ = 0;
};

} // namespace vorlix
