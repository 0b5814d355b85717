#include "analysis/columns/box_scale.h"

namespace vorlix::analysis {

std::string BoxScale::Name() const {
    return kind == ScaleKind::Traditional ? "traditional" : "fixed";
}

std::optional<BoxScale> ParseBoxScale(std::string_view text) {
    if (text == "fixed") {
        return BoxScale{};
    }
    if (text == "traditional") {
        return BoxScale{ScaleKind::Traditional};
    }
    return std::nullopt;
}

BoxGrid GridOf(const BoxScale& scale, ExactPrice box) {
    return scale.kind == ScaleKind::Traditional ? BoxGrid::Traditional() : BoxGrid(box);
}

} // namespace vorlix::analysis
