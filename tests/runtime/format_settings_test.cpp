#include "runtime/float_text.h"
#include "runtime/format_settings.h"

#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>
#include <locale.h>
#include <optional>
#include <string>

namespace vorlix {
namespace {

// Gives each test a clean environment for the three locale variables and restores them and the
// C library's locale afterwards.
class LocaleFormatSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVariables) {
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
    }

    static char ReadWith(const char* variable, const char* value) {
        setenv(variable, value, 1);
        return LocaleFormatSettings().DecimalSeparator;
    }

    // A locale with the comma, if the machine has one generated.
    static std::optional<std::string> CommaLocale() {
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

TEST_F(LocaleFormatSettingsTest, PointWhenTheLocaleGivesNone) {
    EXPECT_EQ(LocaleFormatSettings().DecimalSeparator, '.');
    EXPECT_EQ(ReadWith("LANG", "C.utf8"), '.');
    EXPECT_EQ(ReadWith("LC_ALL", "xx_NOWHERE.bogus"), '.');
    EXPECT_EQ(ReadWith("LC_ALL", ""), '.');
}

TEST_F(LocaleFormatSettingsTest, FollowsTheEnvironmentNotTheCurrentCLocale) {
    const auto comma = CommaLocale();
    if (!comma) {
        GTEST_SKIP() << "no locale with a decimal comma is generated here";
    }
    // The process's C locale says the opposite of the environment in both directions, and each
    // call sees the environment as it is then.
    ASSERT_NE(std::setlocale(LC_ALL, "C.utf8"), nullptr);
    EXPECT_EQ(ReadWith("LC_ALL", comma->c_str()), ',');
    ASSERT_NE(std::setlocale(LC_ALL, comma->c_str()), nullptr);
    EXPECT_EQ(ReadWith("LC_ALL", "C.utf8"), '.');
    EXPECT_EQ(ReadWith("LC_ALL", comma->c_str()), ',');
}

TEST_F(LocaleFormatSettingsTest, VariablesInTheCLibrarysOrder) {
    const auto comma = CommaLocale();
    if (!comma) {
        GTEST_SKIP() << "no locale with a decimal comma is generated here";
    }
    EXPECT_EQ(ReadWith("LANG", comma->c_str()), ',');
    EXPECT_EQ(ReadWith("LC_NUMERIC", "C"), '.');
    EXPECT_EQ(ReadWith("LC_ALL", comma->c_str()), ',');

    unsetenv("LC_ALL");
    setenv("LANG", "C.utf8", 1);
    EXPECT_EQ(ReadWith("LC_NUMERIC", comma->c_str()), ',');
    // A set but unusable LC_ALL does not fall back to the later variables.
    EXPECT_EQ(ReadWith("LC_ALL", "xx_NOWHERE.bogus"), '.');
}

// The conversions use the settings they are given, never the C library's locale, which the
// toolkit's start-up switches to the user's.
TEST_F(LocaleFormatSettingsTest, SetlocaleDoesNotChangeNumberText) {
    const TFormatSettings point{'.'};
    ASSERT_NE(std::setlocale(LC_ALL, "C.utf8"), nullptr);
    EXPECT_EQ(FloatToStrF(2.5L, ffFixed, 8, 1, point), "2.5");
    EXPECT_EQ(StrToFloat("2.5", point), 2.5);
    if (const auto comma = CommaLocale()) {
        ASSERT_NE(std::setlocale(LC_ALL, comma->c_str()), nullptr);
        EXPECT_EQ(FloatToStrF(2.5L, ffFixed, 8, 1, point), "2.5");
        EXPECT_EQ(FloatToStr(1e-5L, point), "1E-5");
        EXPECT_EQ(StrToFloat("2.5", point), 2.5);
        EXPECT_EQ(StrToFloat("1.5e3", point), 1500.0);
        EXPECT_THROW(StrToFloat("2,5", point), std::exception);
    }
}

} // namespace
} // namespace vorlix
