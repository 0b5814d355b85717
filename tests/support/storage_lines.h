/*
 * Copies the lines of a LineStorage, in index order, into strings that tests can compare as one
 * vector.
 */
#pragma once

#include "runtime/line_storage.h"

#include <string>
#include <vector>

namespace vorlix::testing {

inline std::vector<std::string> Contents(const LineStorage& storage) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < storage.Count(); ++i) {
        lines.emplace_back(storage.Line(i));
    }
    return lines;
}

} // namespace vorlix::testing
