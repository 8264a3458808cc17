// Test entry point for logic tests: no QApplication, so the suite builds and
// runs without the window layer (also under the sanitizers). A private program
// folder and settings file for the whole process, as for every test.
#include <QStandardPaths>
#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TestEnv.h"

int main(int argc, char** argv) {
    const auto home = zbtest::ProgramFolder();
    ::setenv("ZEMBROOK_HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / "xdgdata").c_str(), 1);
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
