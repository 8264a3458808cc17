#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "ReportsFixture.h"
#include "model/ProgramFolder.h"
#include "platform/SecretStore.h"
#include "reports/framework/ReportFolder.h"
#include "shell/PoolTrust.h"
#include "support/StoredPathBytes.h"

using namespace zb;
namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& p) { std::ofstream(p) << "x"; }

struct FolderCase {
    Pool pool = zbtest::ReportPool();
    ReportRun run;
    RunFlags flags;
    zbtest::FakeMessagePort port;
    Messages messages{port};
    fs::path Folder() const { return zbtest::BytesOf(pool.Setup.OutputFolder.Path()); }
    void Prepare(std::string_view prefix, LongTask* task = nullptr) {
        PrepareReportFolder(pool, run, flags, messages, prefix, task);
    }
};

// The working dialog as the clearing sees it: Cancel is clicked on its
// `cancelAt`th poll.
struct FolderClearingTask : LongTask {
    RunFlags& flags;
    int cancelAt;
    int polls = 0;
    FolderClearingTask(RunFlags& f, int at) : flags(f), cancelAt(at) {}
    void Status(std::string_view) override {}
    bool Cancelled() override {
        if (++polls == cancelAt) flags.CancelFlag = CancelState::Stopped;
        return flags.CancelFlag == CancelState::Stopped;
    }
};

}  // namespace

TEST(ReportFolder, CreatesTheFolderAndRemovesOnlyTheReportsOwnPages) {
    FolderCase c;
    ASSERT_FALSE(fs::exists(c.Folder()));
    c.Prepare("tournamentrules");
    EXPECT_TRUE(fs::is_directory(c.Folder()));
    EXPECT_EQ(c.flags.CancelFlag, zb::CancelState::Running);
    EXPECT_EQ(c.run.ReportPagePath, zb::StoredFromPath(c.Folder() / "tournamentrules.html"));
    EXPECT_EQ(c.run.OutputFilePath, zb::StoredFromPath(c.Folder() / "tournamentrules*.html"));

    for (const char* name : {"tournamentrules.html", "tournamentrules2.html", "currentstandings.html",
                             "tournamentrules-notes.html", "tournamentrules2.htm", "mine.txt"})
        Touch(c.Folder() / name);
    c.Prepare("tournamentrules");
    EXPECT_FALSE(fs::exists(c.Folder() / "tournamentrules.html"));
    EXPECT_FALSE(fs::exists(c.Folder() / "tournamentrules2.html"));
    for (const char* kept : {"currentstandings.html", "tournamentrules-notes.html", "tournamentrules2.htm", "mine.txt"})
        EXPECT_TRUE(fs::exists(c.Folder() / kept)) << kept;
    EXPECT_TRUE(c.port.boxes.empty());
}

// The folder is stored as its letters are; the pages go to that folder on
// the disk, and are told by those letters.
TEST(ReportFolder, AFolderNamedOutsideAsciiIsTheOneOnTheDisk) {
    for (const char* name : {"\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82\xD1\x8B", "Caf\xC3\xA9"}) {
        FolderCase c;
        const fs::path real = c.Folder().parent_path() / name;
        c.pool.Setup.OutputFolder = zbtest::StoredPathOfBytes(zbtest::BytesOf(StoredFromPath(real)));
        c.Prepare("tournamentrules");
        EXPECT_TRUE(c.port.boxes.empty()) << c.port.LastText();
        EXPECT_TRUE(fs::is_directory(real)) << name;
        EXPECT_EQ(zbtest::BytesOf(c.run.ReportPagePath), zbtest::BytesOf(StoredFromPath(real)) + "/tournamentrules.html");
        EXPECT_EQ(std::distance(fs::directory_iterator(real.parent_path()), fs::directory_iterator()), 1) << name;
    }
}

// Thousands of earlier pages take a while to go: the working dialog turns
// meanwhile, and its Cancel stops the clearing with the rest left in place.
TEST(ReportFolder, ClearingEarlierPagesLetsTheWorkingDialogTurnAndCancel) {
    FolderCase c;
    c.flags.WorkingDialogActive = true;
    fs::create_directories(c.Folder());
    for (int i = 1; i <= 40; ++i) Touch(c.Folder() / ("playerpicks" + std::to_string(i) + ".html"));
    auto left = [&] {
        int n = 0;
        for (const auto& e : fs::directory_iterator(c.Folder())) n += e.path().extension() == ".html";
        return n;
    };
    FolderClearingTask whole(c.flags, 0);
    c.Prepare("playerpicks", &whole);
    EXPECT_EQ(left(), 0);
    EXPECT_GE(whole.polls, 40);
    EXPECT_EQ(c.flags.CancelFlag, CancelState::Running);

    for (int i = 1; i <= 40; ++i) Touch(c.Folder() / ("playerpicks" + std::to_string(i) + ".html"));
    FolderClearingTask cancelled(c.flags, 11);
    c.Prepare("playerpicks", &cancelled);
    EXPECT_EQ(c.flags.CancelFlag, CancelState::Stopped);
    EXPECT_EQ(left(), 30);
    EXPECT_TRUE(c.port.boxes.empty());
}

// More earlier pages than are held for closing at once, and a page that is
// a link: every page goes, what the link leads to stays, and no handle on a
// removed page is left open.
TEST(ReportFolder, EarlierPagesGoWithNoHandleLeftAndLinksNotFollowed) {
    auto openHandles = [] {
        int n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
        return n;
    };
    FolderCase c;
    fs::create_directories(c.Folder());
    const fs::path outside = c.Folder().parent_path() / "kept.html";
    Touch(outside);
    for (int i = 1; i <= 300; ++i) Touch(c.Folder() / ("playerpicks" + std::to_string(i) + ".html"));
    fs::create_symlink(outside, c.Folder() / "playerpicks301.html");
    const int before = openHandles();
    c.Prepare("playerpicks");
    EXPECT_EQ(c.flags.CancelFlag, CancelState::Running);
    EXPECT_TRUE(fs::is_empty(c.Folder()));
    EXPECT_TRUE(fs::exists(outside));
    // The folder's own handle goes with the run.
    c.run.StartPages(OutputUse::StaysHere);
    // Closed on a helper thread: waited for, not timed.
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (openHandles() > before && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_LE(openHandles(), before);
}

TEST(ReportFolder, PackageModeUsesItsSubfolderAndClearsEveryPackagePage) {
    FolderCase c;
    c.flags.BuildingReportPackage = true;
    fs::create_directories(c.Folder() / "reportpackage");
    Touch(c.Folder() / "reportpackage" / "playerpicks7.html");
    Touch(c.Folder() / "reportpackage" / "notes.html");
    Touch(c.Folder() / "tournamentrules.html");
    c.Prepare("");
    EXPECT_EQ(c.run.ReportPagePath, zb::StoredFromPath(c.Folder() / "reportpackage" / ".html"));
    EXPECT_EQ(c.run.OutputFilePath, zb::StoredFromPath(c.Folder() / "reportpackage" / "*.html"));
    EXPECT_FALSE(fs::exists(c.Folder() / "reportpackage" / "playerpicks7.html"));
    EXPECT_TRUE(fs::exists(c.Folder() / "reportpackage" / "notes.html"));
    EXPECT_TRUE(fs::exists(c.Folder() / "tournamentrules.html"));  // the single reports' folder is left alone

    c.flags.BuildingWebSite = true;
    c.Prepare("tournamentnews");
    EXPECT_EQ(c.run.ReportPagePath, zb::StoredFromPath(c.Folder() / "website" / "tournamentnews.html"));
    EXPECT_TRUE(fs::is_directory(c.Folder() / "website"));
}

// An earlier page that cannot be deleted is named: one that became a
// folder after the folder was listed (as the working dialog turns, before
// its removal), and one in a folder this user may not change (any user may
// be kept from it but root).
struct PageBecomesAFolder : LongTask {
    fs::path page;
    void Status(std::string_view) override {}
    bool Cancelled() override {
        if (fs::is_regular_file(page)) {
            fs::remove(page);
            fs::create_directories(page / "x");
        }
        return false;
    }
};

TEST(ReportFolder, AnEarlierPageThatCannotBeDeletedIsNamed) {
    for (const bool readOnly : {false, true}) {
        if (readOnly && ::geteuid() == 0) continue;
        SCOPED_TRACE(readOnly ? "a folder this user may not change" : "a page that became a folder");
        FolderCase c;
        fs::create_directories(c.Folder());
        Touch(c.Folder() / "playerpicks2.html");
        PageBecomesAFolder task;
        if (readOnly) {
            fs::permissions(c.Folder(), fs::perms::owner_read | fs::perms::owner_exec);
        } else {
            task.page = c.Folder() / "playerpicks2.html";
            c.flags.WorkingDialogActive = true;
        }
        c.Prepare("playerpicks", &task);
        fs::permissions(c.Folder(), fs::perms::owner_all);
        EXPECT_EQ(c.flags.CancelFlag, CancelState::Stopped);
        ASSERT_EQ(c.port.boxes.size(), 1u);
        EXPECT_EQ(c.port.boxes[0].text.rfind("An error occurred initializing the directory at " + c.Folder().string() +
                                                 ": its earlier page playerpicks2.html could not be deleted.\n\nError: ",
                                             0),
                  0u)
            << c.port.boxes[0].text;
        EXPECT_TRUE(fs::exists(c.Folder() / "playerpicks2.html"));
    }
}

TEST(ReportFolder, RefusesFoldersAndExtensionsThatCouldReachOtherFiles) {
    struct Case {
        const char* folder;
        const char* extension;
    };
    for (const Case& k : {Case{"", ".html"}, Case{"reports", ".html"}, Case{nullptr, "*"}, Case{nullptr, ".h/tm"},
                          Case{nullptr, ""}, Case{nullptr, ".pth"}, Case{nullptr, ".desktop"}, Case{nullptr, ".txt"},
                          Case{"/proc/self/cwd/reports", ".html"}, Case{"/dev/shm/reports", ".html"}}) {
        FolderCase c;
        if (k.folder != nullptr) c.pool.Setup.OutputFolder = zbtest::StoredPathOfBytes(k.folder);
        c.pool.Report.WebExtension = k.extension;
        c.Prepare("tournamentrules");
        EXPECT_EQ(c.flags.CancelFlag, zb::CancelState::Stopped) << k.extension;
        ASSERT_EQ(c.port.boxes.size(), 1u);
        EXPECT_EQ(c.port.boxes[0].text.rfind("An error occurred initializing the directory at ", 0), 0u);
        EXPECT_NE(c.port.boxes[0].text.find("Check the Destination Folder specified in the Reports section of the "
                                            "Tournament Options."),
                  std::string::npos);
    }
    for (const char* extension : {".htm", ".HTML", ".shtml", ".xhtml", ".php", ".asp", ".aspx", ".jsp"})
        EXPECT_TRUE(IsWebPageExtension(extension)) << extension;

    FolderCase file;
    fs::create_directories(file.Folder().parent_path());
    Touch(file.Folder());  // the output folder's name is taken by a file
    file.Prepare("tournamentrules");
    EXPECT_EQ(file.flags.CancelFlag, zb::CancelState::Stopped);
    EXPECT_EQ(file.port.boxes.size(), 1u);
}

// A report folder swapped for another after it was confirmed is refused with
// what happened, not as an error to look up.
TEST(ReportFolder, AFolderSwappedSinceItWasConfirmedSaysSo) {
    FolderCase c;
    const fs::path root = zbtest::MakeTempDir("swapped");
    fs::create_directories(root / "out");
    fs::create_directories(root / "mine");
    c.pool.Setup.OutputFolder = zb::StoredFromPath(root / "out");
    zb::SecretStore key{root / "secret.key"};
    zb::PoolTrust trust{root, key};
    zb::ConfirmPoolPaths(c.pool, trust, {zb::PathSetting::OutputFolder});
    fs::rename(root / "out", root / "moved");
    fs::create_directory_symlink(root / "mine", root / "out");
    c.Prepare("tournamentrules");
    EXPECT_EQ(c.flags.CancelFlag, zb::CancelState::Stopped);
    ASSERT_EQ(c.port.boxes.size(), 1u);
    EXPECT_EQ(c.port.boxes[0].text, "The destination folder " + (root / "out").string() +
                                        " is no longer the folder confirmed for this pool when it was opened (something "
                                        "else stands there now), so no report was written there.\n\nCheck the "
                                        "Destination Folder specified in the Reports section of the Tournament Options.");
    EXPECT_TRUE(fs::is_empty(root / "mine"));
}

// A pool from someone else named like one of this user's own ("2026
// Tournament") gets, where this user's default replaces its report folder,
// a folder no other pool uses: its runs leave the own pool's pages alone,
// and a second such pool gets one more. The own pool keeps its folder and
// is asked nothing.
TEST(ReportFolder, APoolFromSomeoneElseGetsAFolderOfItsOwnBesideAnOwnPoolOfItsName) {
    struct Case {
        const char* name;
        const char* value;  // the received pool's report folder; "OTHER": a full path of this computer
        int answer;
    };
    const Case cases[] = {
        {"blank, Use them", "", kAnswerYes},
        {"blank, Use my defaults", "", kAnswerNo},
        {"another system's path", "C:\\ZBPOOL\\2026 Tournament", kAnswerYes},
        {"a folder here, Use my defaults", "OTHER", kAnswerNo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path home = zbtest::MakeTempDir("receivedhome");
        zb::SecretStore key{home / "secret.key"};
        zb::PoolTrust trust{home, key};
        Pool own;
        zb::ResetPoolDefaults(own, home, 2026);
        ASSERT_EQ(own.Setup.TourneyName.Trimmed(), "2026 Tournament");
        const fs::path ownFolder = home / "2026 Tournament";
        ASSERT_EQ(own.Setup.OutputFolder.Path(), zb::StoredFromPath(ownFolder));
        fs::create_directories(ownFolder);
        for (const char* page : {"playerpicks.html", "playerpicks2.html", "currentstandings.html"}) Touch(ownFolder / page);

        const auto receive = [&](FolderCase& r) {
            zb::ResetPoolDefaults(r.pool, home, 2026);
            r.pool.PoolPath = home / "received.zb";
            const std::string value = c.value == std::string("OTHER") ? zbtest::MakeTempDir("sent").string() : c.value;
            r.pool.Setup.OutputFolder = zbtest::StoredPathOfBytes(value);
            r.port.answers = {c.answer};
            zb::AnswerPoolSettings(r.pool, trust, r.messages);
            EXPECT_EQ(r.port.boxes.size(), 1u);
            const std::string asked = r.port.LastText();
            r.port.boxes.clear();
            return asked;
        };
        const auto names = [](const fs::path& folder) {
            std::set<std::string> held;
            for (const auto& e : fs::directory_iterator(folder)) held.insert(e.path().filename().string());
            return held;
        };
        FolderCase first;
        const std::string asked = receive(first);
        // What the question says is used in place of a value no use takes.
        if (c.value != std::string("OTHER")) {
            EXPECT_NE(asked.find((home / "2026 Tournament 2").string() + " is used in its place"), std::string::npos)
                << asked;
        }
        EXPECT_EQ(first.pool.Setup.OutputFolder.Path(), zb::StoredFromPath(home / "2026 Tournament 2"));
        first.Prepare("playerpicks");
        EXPECT_EQ(first.flags.CancelFlag, CancelState::Running) << first.port.LastText();
        EXPECT_TRUE(fs::is_directory(home / "2026 Tournament 2"));
        EXPECT_EQ(names(ownFolder),
                  (std::set<std::string>{"playerpicks.html", "playerpicks2.html", "currentstandings.html"}));
        // Opened again, it keeps that folder and is asked nothing.
        EXPECT_EQ(zb::AnswerPoolSettings(first.pool, trust, first.messages), zb::PoolSettingsAnswer::NothingAsked);
        EXPECT_EQ(first.pool.Setup.OutputFolder.Path(), zb::StoredFromPath(home / "2026 Tournament 2"));

        FolderCase second;
        receive(second);
        EXPECT_EQ(second.pool.Setup.OutputFolder.Path(), zb::StoredFromPath(home / "2026 Tournament 3"));

        // The own pool is asked nothing and keeps its folder.
        own.PoolPath = home / "own.zb";
        zbtest::FakeMessagePort port;
        zb::Messages messages(port);
        EXPECT_EQ(zb::AnswerPoolSettings(own, trust, messages), zb::PoolSettingsAnswer::NothingAsked);
        EXPECT_EQ(own.Setup.OutputFolder.Path(), zb::StoredFromPath(ownFolder));
    }
}
