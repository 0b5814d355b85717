#pragma once

#include "runtime/format_settings.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace vorlix::testing {

// Runs a test once with the point and once with the comma as decimal separator; expected texts
// are written with the point and translated by Local().
class SeparatorTest : public ::testing::TestWithParam<char> {
protected:
    static TFormatSettings Settings() { return TFormatSettings{GetParam()}; }

    static std::string Local(std::string_view text) {
        std::string out(text);
        for (char& c : out) {
            if (c == '.') {
                c = GetParam();
            }
        }
        return out;
    }
};

inline std::string SeparatorName(const ::testing::TestParamInfo<char>& info) {
    return info.param == '.' ? "Point" : info.param == ',' ? "Comma" : "Other";
}

} // namespace vorlix::testing
