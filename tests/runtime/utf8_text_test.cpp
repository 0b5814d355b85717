/*
 * Checks IsUtf8 against a table of byte strings, well-formed and malformed, each with the verdict
 * it must give.
 */
#include "runtime/utf8_text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vorlix {
namespace {

struct Utf8Case {
    // Printed when the case fails, so it should tell the rows apart.
    const char* what;
    // Built from a literal, so it ends at the first zero byte; a case containing one needs an
    // explicit length.
    std::string bytes;
    bool valid;
};

TEST(Utf8Text, TellsWellFormedUtf8FromEverythingElse) {
    // Between ASCII runs longer than the eight bytes checked at once.
    const auto amidAscii = [](std::string_view middle) {
        // 29 is no multiple of eight: counted from the start in eights, middle begins five bytes
        // into the fourth group.
        std::string bytes(29, 'a');
        bytes.append(middle);
        bytes.append(29, 'a');
        return bytes;
    };
    // The overlong forms all encode '/' (0x2F), the surrogate is U+D800, and F4 90 80 80 would be
    // U+110000. The last literal is split because "\xD0a" would read the a as another hex digit.
    const std::vector<Utf8Case> cases = {
        {"empty", "", true},
        {"ASCII", "2019.01.01,00:00,1.2345", true},
        {"two-byte Cyrillic", "\xD0\x94\xD0\xB0\xD1\x82\xD0\xB0", true},
        {"three-byte euro sign", "\xE2\x82\xAC", true},
        {"four-byte, the last code point", "\xF4\x8F\xBF\xBF", true},
        {"amid long ASCII runs", amidAscii("\xD0\x94"), true},
        {"Windows-1251 Cyrillic", "\xC4\xE0\xF2\xE0", false},
        {"Windows-1251 amid long ASCII runs", amidAscii("\xC4"), false},
        {"stray continuation byte", "a\x80", false},
        {"sequence cut at the end", "a\xD0", false},
        {"three-byte sequence cut short", "\xE2\x82", false},
        {"overlong two-byte form", "\xC0\xAF", false},
        {"overlong three-byte form", "\xE0\x80\xAF", false},
        {"overlong four-byte form", "\xF0\x80\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"lead byte F5", "\xF5\x80\x80\x80", false},
        {"lead followed by ASCII",
         "\xD0"
         "a",
         false},
    };
    for (const Utf8Case& test : cases) {
        // EXPECT, not ASSERT, so one failing case doesn't hide the later ones.
        EXPECT_EQ(IsUtf8(test.bytes), test.valid) << test.what;
    }
}

} // namespace
} // namespace vorlix
