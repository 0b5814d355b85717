// Key releases on an X server of the test's own with no window manager, where the focus goes
// only where the program asks for it and a closed message box hands it to no one. Where no such
// server can start the tests are skipped, saying why.
#include "tests/gui/own_display.h"
#include "toolkit/qt/qt_application.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

class NoServerHere : public ::testing::Environment {
public:
    explicit NoServerHere(std::string why)
        : why_(std::move(why)) {}
    void SetUp() override { GTEST_SKIP() << "no X server of the test's own: " << why_; }

private:
    std::string why_;
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as the build does) needs no display.
    std::optional<vorlix::testing::OwnDisplay> display;
    if (!GTEST_FLAG_GET(list_tests)) {
        display.emplace(vorlix::testing::WindowManager::None);
    }
    const bool bare = display && display->Error().empty();
    if (bare) {
        setenv("DISPLAY", display->Name().c_str(), 1);
    } else if (display) {
        ::testing::AddGlobalTestEnvironment(new NoServerHere(display->Error()));
    }
    // Skipped tests still build their windows, offscreen.
    setenv("QT_QPA_PLATFORM", bare ? "xcb" : "offscreen", 1);
    vorlix::qt::QtApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
