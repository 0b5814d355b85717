#include "toolkit/qt/qt_application.h"

#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Test discovery runs this program at build time without the test environment, and with no
    // display Qt would abort.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    vorlix::qt::QtApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
