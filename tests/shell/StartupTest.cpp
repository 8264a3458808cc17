/*
 * Tests what happens before the main window exists: the entry checks on the command line and
 * program folder, the reader for old INI settings, and the splash. The checks run against a fake
 * message port, so boxes and the pointer are recorded rather than shown. They copy the shipped
 * files to the program folder, settle the command line and return whether start-up may go on. The
 * splash then starts its timer when shown and calls the given steps one time.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMetaObject>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QTimer>
#include <fstream>

#include "model/Errors.h"
#include "shell/IniFile.h"
#include "model/ProgramFolder.h"
#include "shell/Startup.h"
#include "shell/ui/Splash.h"
#include "support/FakeMessages.h"
#include "support/TestEnv.h"
#include "support/Files.h"

using zbtest::ReadFile;
using zbtest::WriteFile;

namespace fs = std::filesystem;

namespace {

}  // namespace

// Blanks around the line and letter case don't count. The dot isn't needed either, as "a zbp"
// shows, but something must stand before the ending: "zbp" alone passes as an ordinary name.
TEST(CommandLine, RemotePickFilesAreRefusedInAnyCase) {
    for (const char* line : {"picks.zbp", "/home/u/My Picks.ZBP", "  x.zBp  ", "a zbp"}) {
        EXPECT_TRUE(zb::IsRemotePickCommandLine(line)) << line;
    }
    for (const char* line : {"zbp", " ZBP ", "pool.zb", "", "pool.zbpx", "zbp.zb"}) {
        EXPECT_FALSE(zb::IsRemotePickCommandLine(line)) << line;
    }
    EXPECT_EQ(zb::JoinCommandLine({"/tmp/My Pool.zb"}), "/tmp/My Pool.zb");
    EXPECT_EQ(zb::JoinCommandLine({}), "");
}

// googletest builds a new fixture for each test, so flags, boxes and folders don't carry over. The
// home folder is a name inside a fresh temporary folder and doesn't exist yet, which makes each
// run a first run.
struct MainChecks : ::testing::Test {
    zbtest::FakeMessagePort port;
    zb::Messages messages{port};
    zb::RunFlags flags;
    fs::path shipped = zbtest::MakeTempDir("shipped");
    fs::path home = zbtest::MakeTempDir("home") / "zembrook";
};

TEST_F(MainChecks, APoolOnTheCommandLineGoesOnUnchanged) {
    WriteFile(shipped / "TEMPLATE.DAT", "T");
    // Set beforehand so that the test can see the checks clear them.
    flags.WorkingDialogActive = true;
    flags.BuildingWebSite = true;
    EXPECT_TRUE(zb::RunMainChecks(flags, messages, {"/pools/Office 2024.zb"}, shipped, home));
    EXPECT_EQ(flags.CommandLine, "/pools/Office 2024.zb");
    EXPECT_FALSE(flags.WorkingDialogActive);
    EXPECT_FALSE(flags.BuildingWebSite);
    EXPECT_EQ(port.pointer, zb::kPointerHourglass);
    EXPECT_TRUE(port.boxes.empty());
    EXPECT_TRUE(fs::exists(home / "TEMPLATE.DAT"));  // first run: the shipped files are copied
}

// The shell splits an unquoted name at its blanks. The checks join "Office" and "Pool" to "Office
// Pool" and make it absolute against the current folder, leaving the ending off. This has to
// happen early, as the start-up later changes to home, where the relative name would point
// elsewhere.
TEST_F(MainChecks, ARelativePoolNameMeansTheFolderTheProgramStartedIn) {
    WriteFile(shipped / "TEMPLATE.DAT", "T");
    const fs::path started = zbtest::MakeTempDir("started");
    WriteFile(started / "Office Pool.zb", "pool");
    const fs::path before = fs::current_path();
    fs::current_path(started);
    EXPECT_TRUE(zb::RunMainChecks(flags, messages, {"Office", "Pool"}, shipped, home));
    fs::current_path(home);  // as the start-up does before the pool is opened
    EXPECT_EQ(flags.CommandLine, started / "Office Pool");
    EXPECT_TRUE(fs::exists(flags.CommandLine.string() + ".zb"));
    // The current folder is shared by the whole process, so it is put back for later tests.
    fs::current_path(before);
}

// A refusal isn't fatal: the command line is emptied, one box is shown, and the result is still
// true.
TEST_F(MainChecks, ARemotePickFileIsRefusedAndStartUpGoesOn) {
    WriteFile(shipped / "TEMPLATE.DAT", "T");
    EXPECT_TRUE(zb::RunMainChecks(flags, messages, {"/tmp/Entry.ZbP"}, shipped, home));
    EXPECT_EQ(flags.CommandLine, "");
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].title, "Zembrook Message");
    EXPECT_EQ(port.boxes[0].icon, zb::MessageIcon::Critical);
    EXPECT_EQ(port.boxes[0].text,
              "You cannot directly load Zembrook Remote picks files through the command line.\n\nPlease use the Load "
              "Player Picks option under the Remote menu item.");
}

TEST_F(MainChecks, WithoutTheTemplateFileTheProgramEnds) {
    // The shipped folder has a file to copy but no template, so the copying itself gives no error
    // box and only the missing template ends the run.
    WriteFile(shipped / "TIPS.DAT", "tips");
    EXPECT_FALSE(zb::RunMainChecks(flags, messages, {}, shipped, home));
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].text,
              "The templates definition file was not found so the program cannot continue.\r\n\r\nPlease re-install "
              "Zembrook.");
    EXPECT_EQ(port.boxes[0].title, "Zembrook Message");
}

TEST_F(MainChecks, AProgramFolderThatCannotBeMadeIsReported) {
    WriteFile(shipped / "TEMPLATE.DAT", "T");
    // A plain file stands where the parent folder should be, so no folder can be created beneath
    // it, whatever rights the test runs with.
    const fs::path blocker = zbtest::MakeTempDir("blocked") / "file";
    WriteFile(blocker, "x");
    EXPECT_FALSE(zb::RunMainChecks(flags, messages, {}, shipped, blocker / "home"));
    // The failed copy is reported first and start-up then ends with a second box; only the first
    // one's text is compared.
    ASSERT_EQ(port.boxes.size(), 2u);
    EXPECT_EQ(port.boxes[0].text, "An error occurred trying to copy the program's files to " +
                                      (blocker / "home").string() + ".\n\nError: 76/Path not found");
}

// GetString takes section, key, default and the greatest length. Section and key names match in
// any case with the blanks around them ignored, so "[ zembrook ]" serves for "Zembrook". Of two
// equal keys the first counts: "No" is found before the later "Y".
TEST(IniFile, FollowsTheOldPlatformsRules) {
    const auto ini = zb::IniFile::Parse(
        "; settings of the older version\r\n"
        "[Other]\r\n"
        "Autosave=Y\r\n"
        "[ zembrook ]\r\n"
        "  first time = No  \r\n"
        "Favorite Team=\"  Blue Devils  \"\r\n"
        "Export Text Separator=\"\r\n"
        "Proxy=\r\n"
        "Recent File1=C:\\POOLS\\OFFICE.ZB\r\n"
        "MDI Width=123456789\r\n"
        "novalue\r\n"
        "first time=Y\r\n"
        "[Zembrook]\r\n"
        "Tool Bar=N\r\n");
    EXPECT_EQ(ini.GetString("Zembrook", "First Time", "Y", 1), "N");            // "No" read as one character
    // One pair of enclosing quotes is taken off and the blanks inside are kept.
    EXPECT_EQ(ini.GetString("Zembrook", "FAVORITE TEAM", "My Team", 20), "  Blue Devils  ");
    EXPECT_EQ(ini.GetString("Zembrook", "Export Text Separator", "\"", 10), "\"");  // a lone quote stays
    EXPECT_EQ(ini.GetString("Zembrook", "Proxy", "default", 254), "");            // present but empty
    EXPECT_EQ(ini.GetString("Zembrook", "Recent File1", "", 254), "C:\\POOLS\\OFFICE.ZB");
    // Values are cut to the length asked for: 123456789 at 5 becomes 12345.
    EXPECT_EQ(ini.GetString("Zembrook", "MDI Width", "9780", 5), "12345");
    EXPECT_EQ(ini.GetString("Zembrook", "Autosave", "N", 1), "N");               // only in another section
    EXPECT_EQ(ini.GetString("Zembrook", "Tool Bar", "Y", 1), "Y");               // a second section is not read
    EXPECT_EQ(ini.GetString("Missing", "First Time", "Y", 1), "Y");
    // The default is cut in the same way as a stored value.
    EXPECT_EQ(ini.GetString("Zembrook", "Missing", "toolong", 3), "too");
}

// A missing file is an error to the caller and must not look like an empty one, which would
// quietly give defaults.
TEST(IniFile, AnUnreadableFileThrows) {
    EXPECT_THROW(zb::IniFile::Load("/nonexistent/ZB50.INI"), zb::ZbError);
    const fs::path dir = zbtest::MakeTempDir("ini");
    WriteFile(dir / "ZB.INI", "[Zembrook]\nTool Bar=N\n");
    EXPECT_EQ(zb::IniFile::Load(dir / "ZB.INI").GetString("Zembrook", "Tool Bar", "Y", 1), "N");
}

TEST(SplashWindow, ShowsThePictureAndRunsTheStepsOnceFromItsTimer) {
    int runs = 0;
    zb::Splash splash([&] { ++runs; });
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    const qreal dpi = splash.screen()->logicalDotsPerInch();
    // The sizes are in twips, 1440 to the inch. At 96 dpi 5715 becomes 381 pixels and 3375 becomes
    // 225.
    EXPECT_EQ(splash.width(), qRound(5715 * dpi / 1440));
    EXPECT_EQ(splash.height(), qRound(3375 * dpi / 1440));
    auto* pic = splash.findChild<QLabel*>("SplashPic");
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->geometry(), QRect(0, qRound(120 * dpi / 1440), qRound(5625 * dpi / 1440), qRound(3150 * dpi / 1440)));
    EXPECT_FALSE(pic->pixmap().isNull());

    auto* timer = splash.findChild<QTimer*>("STart_Timer");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 4000);
    EXPECT_FALSE(timer->isActive());  // waits for the window's load
    splash.show();
    EXPECT_TRUE(timer->isActive());
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);  // nothing runs before the 4000 ms

    // Stands in for the 4000 ms passing. The steps run within the call, and the timer must stop or
    // it would fire again.
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(timer->isActive());
    splash.hide();
    // Neither a second show nor another timeout may run the steps again, since they are meant for
    // one start-up.
    splash.show();
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_EQ(runs, 1);
}

TEST(SplashWindow, PictureIsDrawn) {
    // 375 by 210 is the size the picture label has at 96 dpi.
    const QImage img = zb::Splash::ProductPicture(QSize(375, 210), 1.0).toImage();
    // The picture is more than a blank page: count the ink.
    int ink = 0;
    for (int y = 0; y < img.height(); ++y) {
        // A pixel darker than grey 160 counts as ink; the 1000 asked for are a little over one
        // percent of the 78750.
        for (int x = 0; x < img.width(); ++x) ink += qGray(img.pixel(x, y)) < 160 ? 1 : 0;
    }
    EXPECT_GT(ink, 1000);
}
