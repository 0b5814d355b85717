/*
 * Keeps flag i in bit i % 64 of word i / 64, with the bits past the last flag clear. Resize
 * restores that through ClearTail, also for both removals, because Count and FindLastSet read
 * whole words unmasked. Set, Fill and Remove check no bounds, so their callers must stay within
 * the size.
 */
#include "runtime/line_flags.h"

#include <bit>

namespace vorlix {

namespace {

// Bits from `from` (0 to 63) up to the word's top.
std::uint64_t BitsFrom(std::size_t from) {
    return ~std::uint64_t{0} << from;
}

} // namespace

void LineFlags::Set(std::size_t index, bool value) {
    const std::uint64_t bit = std::uint64_t{1} << (index % kBits);
    std::uint64_t& word = words_[index / kBits];
    word = value ? word | bit : word & ~bit;
}

void LineFlags::Fill(std::size_t first, std::size_t end, bool value) {
    if (first >= end) {
        return;
    }
    const std::size_t firstWord = first / kBits;
    // Taking end - 1 keeps a range that stops on a word boundary out of the next word: end 128
    // gives word 1.
    const std::size_t lastWord = (end - 1) / kBits;
    for (std::size_t word = firstWord; word <= lastWord; ++word) {
        std::uint64_t mask = ~std::uint64_t{0};
        if (word == firstWord) {
            mask &= BitsFrom(first % kBits);
        }
        // When end % 64 is 0 the last word is wanted whole, and ~BitsFrom(0) would empty the mask.
        if (word == lastWord && end % kBits != 0) {
            mask &= ~BitsFrom(end % kBits);
        }
        words_[word] = value ? words_[word] | mask : words_[word] & ~mask;
    }
}

void LineFlags::Resize(std::size_t size) {
    words_.resize(WordsFor(size), 0);
    size_ = size;
    ClearTail();
}

void LineFlags::Reserve(std::size_t size) {
    words_.reserve(WordsFor(size));
}

void LineFlags::Add(bool value) {
    // A multiple of 64 means the words are full; the size grows only after push_back, which may
    // throw.
    if (size_ % kBits == 0) {
        words_.push_back(0);
    }
    ++size_;
    Set(size_ - 1, value);
}

void LineFlags::RemoveLast() {
    Resize(size_ - 1);
}

void LineFlags::Remove(std::size_t index) {
    const std::size_t first = index / kBits;
    const std::uint64_t below = ~BitsFrom(index % kBits);
    std::uint64_t& word = words_[first];
    // The bits above index move down one; each word takes the next one's lowest bit as its top.
    word = (word & below) | ((word >> 1) & ~below);
    // The shift left each word's top bit clear for the OR: flag 128, bit 0 of word 2, becomes bit
    // 63 of word 1, flag 127.
    for (std::size_t at = first; at + 1 < words_.size(); ++at) {
        words_[at] |= words_[at + 1] << (kBits - 1);
        words_[at + 1] >>= 1;
    }
    Resize(size_ - 1);
}

void LineFlags::Clear() {
    words_.clear();
    words_.shrink_to_fit();
    size_ = 0;
}

std::size_t LineFlags::Count() const {
    std::size_t count = 0;
    for (const std::uint64_t word : words_) {
        count += static_cast<std::size_t>(std::popcount(word));
    }
    return count;
}

std::size_t LineFlags::Find(std::size_t from, bool value) const {
    if (from >= size_) {
        return size_;
    }
    // Flipping turns the search for a clear flag into one for a set bit.
    const std::uint64_t flip = value ? 0 : ~std::uint64_t{0};
    std::size_t word = from / kBits;
    std::uint64_t bits = (words_[word] ^ flip) & BitsFrom(from % kBits);
    while (bits == 0) {
        if (++word == words_.size()) {
            return size_;
        }
        bits = words_[word] ^ flip;
    }
    // A clear flag searched for may be found among the bits past the last flag.
    const std::size_t found = word * kBits + static_cast<std::size_t>(std::countr_zero(bits));
    return found < size_ ? found : size_;
}

std::size_t LineFlags::FindLastSet() const {
    for (std::size_t word = words_.size(); word-- > 0;) {
        if (words_[word] != 0) {
            return word * kBits + kBits - 1 -
                   static_cast<std::size_t>(std::countl_zero(words_[word]));
        }
    }
    return size_;
}

void LineFlags::ClearTail() {
    // At a multiple of 64 there is no tail, and at size 0 no back() either.
    if (size_ % kBits != 0) {
        words_.back() &= ~BitsFrom(size_ % kBits);
    }
}

} // namespace vorlix
