#include "tests/support/temp_dir.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Test discovery runs this program at build time without the test environment, and with no
    // display Qt would abort.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // What the window remembers between runs goes to a folder of the tests' own, never to the
    // user's settings.
    const vorlix::testing::TempDir config;
    setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
