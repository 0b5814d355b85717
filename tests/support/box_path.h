#pragma once

#include "runtime/float_text.h"

#include <string>
#include <vector>

namespace vorlix::testing {

// Quote bars that draw the columns one wants on a chart with a box of 1 (cell size 10000): with
// whole-number prices every move is an exact number of boxes. Prices are written with two
// decimals and the point, as quote files write them.

// The first bar, then one bar per later price whose high, low, open and close are that price.
struct Path {
    double open;
    double high;
    double low;
    std::vector<double> prices;
};

inline std::string Price(double value) {
    return FloatToStrF(value, ffFixed, 8, 2, TFormatSettings{'.'});
}

inline std::string Bar(int day, double open, double high, double low) {
    return "2024.03." + std::string(day < 10 ? "0" : "") + std::to_string(day) + ",10:00," +
           Price(open) + "," + Price(high) + "," + Price(low) + "," + Price(open) + ",100";
}

inline std::vector<std::string> Bars(const Path& path) {
    std::vector<std::string> bars{Bar(1, path.open, path.high, path.low)};
    for (double price : path.prices) {
        bars.push_back(Bar(static_cast<int>(bars.size()) + 1, price, price, price));
    }
    return bars;
}

// An x first column: opens at its low.
inline Path Rising(double low, double high, std::vector<double> prices) {
    return {low, high, low, std::move(prices)};
}
// An o first column: opens at its high.
inline Path Falling(double high, double low, std::vector<double> prices) {
    return {high, high, low, std::move(prices)};
}

// The twelve columns of the worked example in docs/signals.md, one bar each, so the bar of
// column n is data line n.
inline std::vector<std::string> SignalsExampleBars() {
    return Bars(Rising(110, 120, {114, 118, 112, 116, 110, 116, 112, 118, 114, 120, 113}));
}

} // namespace vorlix::testing
