#pragma once

#include "analysis/columns/box_grid.h"

#include <optional>
#include <string>
#include <string_view>

namespace vorlix::analysis {

enum class ScaleKind {
    Fixed,       // one box, from --box or --cell
    Traditional, // the box grows with the price by the classic table
};

// How the textbook methods choose their boxes.
struct BoxScale {
    ScaleKind kind = ScaleKind::Fixed;

    // As --scale writes it: "fixed", "traditional".
    std::string Name() const;
};

// "fixed" or "traditional"; nullopt for anything else.
std::optional<BoxScale> ParseBoxScale(std::string_view text);

// The grid of scale for a chart whose fixed box is box.
BoxGrid GridOf(const BoxScale& scale, ExactPrice box);

} // namespace vorlix::analysis
