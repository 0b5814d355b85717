#pragma once

#include <cstdint>

namespace vorlix {

// A decimal whose digits, read as a whole number, are at most kExactDecimalDigits and which has
// at most kExactDecimalPlaces decimals: both the digits and the power of ten fit a double
// exactly, so one division gives the correctly rounded value, the one the full conversion of
// its text gives.
inline constexpr std::uint64_t kExactDecimalDigits = std::uint64_t{1} << 53;
inline constexpr int kExactDecimalPlaces = 22;

inline constexpr double kExactPowersOfTen[kExactDecimalPlaces + 1] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The value of digits with places decimals, within the limits above.
inline double ExactShortDecimal(std::uint64_t digits, int places) {
    return static_cast<double>(digits) / kExactPowersOfTen[places];
}

} // namespace vorlix
