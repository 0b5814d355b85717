/*
 * Packs each fill into a line and a 32-bit count, and sends a count that is negative or at least
 * 4294967295 to a side list that reading searches by index.
 */
#include "analysis/columns/box_fills.h"

#include <algorithm>

namespace vorlix::analysis {

BoxFills::BoxFills(std::initializer_list<BoxFill> fills) {
    for (const BoxFill& fill : fills) {
        push_back(fill);
    }
}

BoxFill BoxFills::operator[](std::size_t index) const {
    const Packed& packed = packed_[index];
    if (packed.boxes != kOnTheSide) {
        return {packed.line, packed.boxes};
    }
    const auto large =
        std::lower_bound(large_.begin(), large_.end(), index,
                         [](const Large& kept, std::size_t wanted) { return kept.index < wanted; });
    return {packed.line, large->boxes};
}

void BoxFills::push_back(const BoxFill& fill) {
    if (fill.boxes >= 0 && fill.boxes < kOnTheSide) {
        packed_.push_back({fill.line, static_cast<std::uint32_t>(fill.boxes)});
        return;
    }
    // The index is taken before packed_ grows, so it names the entry pushed next; as indices only
    // rise, large_ stays sorted for the binary search.
    large_.push_back({packed_.size(), fill.boxes});
    packed_.push_back({fill.line, kOnTheSide});
}

void BoxFills::clear() {
    packed_.clear();
    large_.clear();
}

} // namespace vorlix::analysis
