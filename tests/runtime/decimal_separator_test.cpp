/*
 * Checks how the shared decimal separator is chosen from the locale environment variables and how
 * the number conversions then use it. The fixture saves and clears LC_ALL, LC_NUMERIC and LANG
 * before each test. ReadWith sets one variable, rereads the separator and returns it, so variables
 * set earlier in a test stay in force for the later lines. Tests that need a comma ask CommaLocale
 * for an installed locale and skip, or leave out that part, when there is none.
 */
#include "runtime/decimal_separator.h"
#include "runtime/float_text.h"

#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>
#include <locale.h>
#include <optional>
#include <string>

namespace vorlix {
namespace {

// Gives each test a clean environment for the three locale variables and restores them, the C
// library's locale and the separator afterwards.
class DecimalSeparatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            // The value is copied into a string before the variable is cleared, because getenv's
            // pointer may not outlive a change to the environment. An empty optional keeps "unset"
            // apart from "set to an empty string".
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }

    void TearDown() override {
        for (std::size_t i = 0; i < std::size(kVariables); ++i) {
            if (saved_[i]) {
                setenv(kVariables[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(kVariables[i]);
            }
        }
        std::setlocale(LC_ALL, "C");
        SetDecimalSeparator('.');
    }

    static char ReadWith(const char* variable, const char* value) {
        setenv(variable, value, 1);
        ReadDecimalSeparator();
        return DecimalSeparator();
    }

    // A locale with the comma, if the machine has one generated.
    static std::optional<std::string> CommaLocale() {
        // The spelling of locale names differs between systems, so several are tried and the first
        // that loads wins. newlocale gives a null locale for a name that is not installed, and it
        // leaves the process's current locale alone.
        for (const char* name : {"ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8", "de_DE.utf8",
                                 "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.CP1251", "de_DE", "fr_FR"}) {
            if (locale_t locale = newlocale(LC_NUMERIC_MASK, name, locale_t{})) {
                freelocale(locale);
                return name;
            }
        }
        return std::nullopt;
    }

    static constexpr const char* kVariables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(DecimalSeparatorTest, PointWhenTheLocaleGivesNone) {
    ReadDecimalSeparator();
    EXPECT_EQ(DecimalSeparator(), '.');
    EXPECT_EQ(ReadWith("LANG", "C.utf8"), '.');
    EXPECT_EQ(ReadWith("LC_ALL", "xx_NOWHERE.bogus"), '.');
    EXPECT_EQ(ReadWith("LC_ALL", ""), '.');
}

// A separator set by hand holds while the environment changes under it, until ReadDecimalSeparator
// is called.
TEST_F(DecimalSeparatorTest, PinnedUntilReadAgain) {
    SetDecimalSeparator(',');
    setenv("LC_ALL", "C.utf8", 1);
    EXPECT_EQ(DecimalSeparator(), ',');
    EXPECT_EQ(FloatToStrF(1.5L, ffFixed, 8, 2), "1,50");
    ReadDecimalSeparator();
    EXPECT_EQ(DecimalSeparator(), '.');
}

TEST_F(DecimalSeparatorTest, FollowsTheEnvironmentNotTheCurrentCLocale) {
    const auto comma = CommaLocale();
    if (!comma) {
        GTEST_SKIP() << "no locale with a decimal comma is generated here";
    }
    // The process's C locale says the opposite of the environment in both directions.
    ASSERT_NE(std::setlocale(LC_ALL, "C.utf8"), nullptr);
    EXPECT_EQ(ReadWith("LC_ALL", comma->c_str()), ',');
    EXPECT_EQ(FloatToStrF(1.25L, ffFixed, 8, 2), "1,25");
    EXPECT_EQ(StrToFloat("1,25"), 1.25);

    // Now the C library has the comma and the environment asks for the point. A conversion that
    // went through the current C locale would print 1,25 here.
    ASSERT_NE(std::setlocale(LC_ALL, comma->c_str()), nullptr);
    EXPECT_EQ(ReadWith("LC_ALL", "C.utf8"), '.');
    EXPECT_EQ(FloatToStrF(1.25L, ffFixed, 8, 2), "1.25");
    EXPECT_EQ(FloatToStr(0.5L), "0.5");
    EXPECT_EQ(StrToFloat("1.25"), 1.25);
    EXPECT_EQ(StrToFloat("1.5e3"), 1500.0);
}

TEST_F(DecimalSeparatorTest, VariablesInTheCLibrarysOrder) {
    const auto comma = CommaLocale();
    if (!comma) {
        GTEST_SKIP() << "no locale with a decimal comma is generated here";
    }
    // Each line overrides the one before: LANG gives the comma, LC_NUMERIC beats it with the
    // point, and LC_ALL beats both with the comma.
    EXPECT_EQ(ReadWith("LANG", comma->c_str()), ',');
    EXPECT_EQ(ReadWith("LC_NUMERIC", "C"), '.');
    EXPECT_EQ(ReadWith("LC_ALL", comma->c_str()), ',');

    // With LC_ALL gone and LANG giving the point, a comma can come from LC_NUMERIC alone.
    unsetenv("LC_ALL");
    setenv("LANG", "C.utf8", 1);
    EXPECT_EQ(ReadWith("LC_NUMERIC", comma->c_str()), ',');
    // A set but unusable LC_ALL does not fall back to the later variables.
    EXPECT_EQ(ReadWith("LC_ALL", "xx_NOWHERE.bogus"), '.');
}

TEST_F(DecimalSeparatorTest, SetlocaleDoesNotChangeNumberText) {
    SetDecimalSeparator('.');
    ASSERT_NE(std::setlocale(LC_ALL, "C.utf8"), nullptr);
    EXPECT_EQ(FloatToStrF(2.5L, ffFixed, 8, 1), "2.5");
    EXPECT_EQ(StrToFloat("2.5"), 2.5);
    if (const auto comma = CommaLocale()) {
        ASSERT_NE(std::setlocale(LC_ALL, comma->c_str()), nullptr);
        EXPECT_EQ(FloatToStrF(2.5L, ffFixed, 8, 1), "2.5");
        EXPECT_EQ(FloatToStr(1e-5L), "1E-5");
        EXPECT_EQ(StrToFloat("2.5"), 2.5);
        EXPECT_THROW(StrToFloat("2,5"), std::exception);
    }
}

} // namespace
} // namespace vorlix
