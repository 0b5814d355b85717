#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vorlix::testing {

// Bars of a seeded random walk: a few hundred give columns of both marks, reversals of several
// sizes and bars that move nothing.
inline std::vector<std::string> RandomWalkBars(int count, std::uint32_t seed = 12345) {
    std::vector<std::string> bars;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    int price = 12000; // in units of 0.0001
    for (int i = 0; i < count; ++i) {
        const int open = price;
        const int close = open + next(61) - 30;
        const int high = std::max(open, close) + next(12);
        const int low = std::min(open, close) - next(12);
        char line[96];
        std::snprintf(line, sizeof line, "2020.01.%02d,%02d:00,%d.%04d,%d.%04d,%d.%04d,%d.%04d,%d",
                      1 + i / 24 % 28, i % 24, open / 10000, open % 10000, high / 10000,
                      high % 10000, low / 10000, low % 10000, close / 10000, close % 10000,
                      1 + next(500));
        bars.emplace_back(line);
        price = close;
    }
    return bars;
}

} // namespace vorlix::testing
