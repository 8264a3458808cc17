// Test entry point: the offscreen platform, a QApplication for GUI tests,
// a private program folder and settings file for the whole process, and a
// box that no test answers failing the test that shows it.
#include <QApplication>
#include <QStandardPaths>
#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TestEnv.h"
#include "support/UnansweredBoxes.h"

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const auto home = zbtest::ProgramFolder();
    ::setenv("ZEMBROOK_HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / "xdgdata").c_str(), 1);
    // A test that shows what the program shows runs with the fonts it finds.
    if (std::getenv("ZB_TEST_PROGRAM_FONTS") == nullptr) zbtest::UseTestFonts();
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    const zbtest::UnansweredBoxes unanswered;
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
