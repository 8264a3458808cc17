// A run of report pages on the organiser's disk: a page that cannot be made
// or written is told with its folder, its cause and what the run did there
// (the report's earlier pages it removed, which of its own it wrote); the
// organiser's own page modes come back on the new pages, another account's
// planted page lends none.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "ReportsFixture.h"
#include "scoring/SizePlayers.h"
#include "support/Files.h"
#include "support/StoredPathBytes.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;

// Twelve players, one a page: twelve player listing pages.
void TwelveListingPages(DriverHarness& h) {
    SizePlayers(h.pool, 12);
    h.pool.Report.PlayerListingBreak = "Y";
    h.pool.Report.PlayerListingBreakCount = 1;
}

std::string ListingPage(int number) {
    return number == 1 ? "playerlisting.html" : "playerlisting" + std::to_string(number) + ".html";
}

TEST(PageRun, APageThatCannotBeWrittenIsToldWithItsFolderItsCauseAndWhatTheRunDidThere) {
    enum class Fault { Folder, FullDisk };
    struct Case {
        int failing;
        Fault fault;
        std::string told;  // after the page's path
    };
    const std::string folderStands = "\n\nError: 75/A folder stands at the page's name.\n\n";
    const std::string removed = "The 3 pages this report had in the folder from its last run were removed.";
    const Case cases[] = {
        // Found when the folder is prepared: nothing of last week's goes.
        {1, Fault::Folder, folderStands + "No earlier page of this report was removed from the folder. This run wrote none of its pages there."},
        {2, Fault::Folder, folderStands + removed + " This run wrote only playerlisting.html there."},
        {6, Fault::Folder, folderStands + removed + " This run wrote 5 of its pages there, playerlisting.html to playerlisting5.html."},
        {12, Fault::Folder, folderStands + removed + " This run wrote 11 of its pages there, playerlisting.html to playerlisting11.html."},
        {1, Fault::FullDisk, "\n\nError: 61/Disk full\n\n" + removed + " This run wrote none of its pages there."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ListingPage(c.failing) + (c.fault == Fault::Folder ? " folder" : " full disk"));
        DriverHarness h;
        TwelveListingPages(h);
        const fs::path out = BytesOf(h.pool.Setup.OutputFolder.Path());
        for (const char* name : {"playerlisting3.html", "playerlisting7.html", "playerlisting500.html"})
            WriteFile(out / name, "last week's page");
        if (c.fault == Fault::Folder) fs::create_directories(out / ListingPage(c.failing) / "x");
        {
            std::optional<FileSizeLimit> full;
            if (c.fault == Fault::FullDisk) full.emplace(100);
            h.Print(zb::ReportCode::PlayerListing);
        }
        const auto texts = h.Texts();
        ASSERT_EQ(texts.size(), 2u);
        const bool atPreparation = c.failing == 1 && c.fault == Fault::Folder;
        EXPECT_EQ(texts[0], std::string(atPreparation ? "An error occurred opening the HTML file at "
                                                      : "An error occurred writing the HTML file at ") +
                                (out / ListingPage(c.failing)).string() + "." + c.told);
        EXPECT_EQ(texts[1], "The report was not printed.");
        EXPECT_EQ(h.flags.CancelFlag, zb::CancelState::Stopped);

        // What the message says is what the folder holds.
        if (atPreparation) {
            EXPECT_EQ(ReadFile(out / "playerlisting500.html"), "last week's page");
            EXPECT_EQ(ReadFile(out / "playerlisting7.html"), "last week's page");
        } else {
            EXPECT_FALSE(fs::exists(out / "playerlisting500.html"));
        }
        for (int p = 1; p <= 12; ++p) {
            const fs::path page = out / ListingPage(p);
            if (p < c.failing) {
                EXPECT_NE(ReadFile(page).find("</html>"), std::string::npos) << page;
            } else if (p > c.failing || c.fault == Fault::FullDisk) {
                EXPECT_EQ(fs::exists(page), atPreparation && (p == 3 || p == 7)) << page;
            }
        }
        if (c.fault == Fault::Folder) {
            EXPECT_TRUE(fs::is_directory(out / ListingPage(c.failing) / "x"));
        }
    }
}

// Cancel pressed once a page of the run is closed: the organiser is told
// which of last week's pages went and which of this run's were written, and
// the folder holds exactly those.
TEST(PageRun, ACancelledRunSaysWhatItLeftInTheFolder) {
    for (const int cancelAfter : {1, 6, 12}) {
        SCOPED_TRACE(cancelAfter);
        DriverHarness h;
        TwelveListingPages(h);
        const fs::path out = BytesOf(h.pool.Setup.OutputFolder.Path());
        for (const char* name : {"playerlisting3.html", "playerlisting7.html", "playerlisting500.html"})
            WriteFile(out / name, "last week's page");
        h.working.onPoll = [&] {
            if (PageClosed(h.driver, ListingPage(cancelAfter))) {
                h.flags.CancelFlag = zb::CancelState::Stopped;
                h.flags.WorkingCancelPressed = true;
            }
        };
        h.Print(zb::ReportCode::PlayerListing);

        // However far the run got past that page, the message and the disk agree.
        int written = 0;
        while (written < 12 && fs::exists(out / ListingPage(written + 1))) ++written;
        ASSERT_GE(written, cancelAfter);
        for (int p = written + 1; p <= 12; ++p) EXPECT_FALSE(fs::exists(out / ListingPage(p))) << ListingPage(p);
        EXPECT_FALSE(fs::exists(out / "playerlisting500.html"));
        const std::string wrote = written == 1 ? " This run wrote only playerlisting.html there."
                                               : " This run wrote " + std::to_string(written) +
                                                     " of its pages there, playerlisting.html to " +
                                                     ListingPage(written) + ".";
        ASSERT_EQ(h.Texts().size(), 1u) << ::testing::PrintToString(h.Texts());
        EXPECT_EQ(h.Texts()[0], "The Player Listing report was cancelled while its pages were written to " +
                                    out.string() +
                                    ".\n\nThe 3 pages this report had in the folder from its last run were removed." +
                                    wrote);
    }
}

TEST(PageRun, ThisUsersPageModesComeBackAndAnotherAccountsPageLendsNone) {
    const UmaskScope umaskScope(022);
    DriverHarness h;
    TwelveListingPages(h);
    h.Print(zb::ReportCode::PlayerListing);
    ASSERT_TRUE(h.port.boxes.empty()) << h.port.LastText();
    const fs::path out = BytesOf(h.pool.Setup.OutputFolder.Path());
    ASSERT_EQ(ModeOf(out / "playerlisting.html") & 07777, 0644u);
    ASSERT_EQ(::chmod((out / "playerlisting.html").c_str(), 0600), 0);
    ASSERT_EQ(::chmod((out / "playerlisting2.html").c_str(), 0444), 0);
    ASSERT_EQ(::chmod((out / "playerlisting3.html").c_str(), 0664), 0);
    ASSERT_EQ(::chmod((out / "playerlisting4.html").c_str(), 04640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        // Another account's page in a shared report folder.
        ASSERT_EQ(::chown((out / "playerlisting5.html").c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chmod((out / "playerlisting5.html").c_str(), 0666), 0);
    }

    h.port.boxes.clear();
    h.Print(zb::ReportCode::PlayerListing);
    ASSERT_TRUE(h.port.boxes.empty()) << h.port.LastText();
    EXPECT_EQ(ModeOf(out / "playerlisting.html") & 07777, 0600u);
    EXPECT_EQ(ModeOf(out / "playerlisting2.html") & 07777, 0444u);
    EXPECT_EQ(ModeOf(out / "playerlisting3.html") & 07777, 0644u) << "within the umask";
    EXPECT_EQ(ModeOf(out / "playerlisting4.html") & 07777, 0640u) << "no set-ID bit";
    for (int p = 5; p <= 12; ++p) EXPECT_EQ(ModeOf(out / ListingPage(p)) & 07777, 0644u) << ListingPage(p);
    for (int p = 1; p <= 12; ++p) {
        struct stat st {};
        ASSERT_EQ(::lstat((out / ListingPage(p)).c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, ::geteuid()) << ListingPage(p);
        EXPECT_NE(ReadFile(out / ListingPage(p)).find("</html>"), std::string::npos) << ListingPage(p);
    }
}

}  // namespace
}  // namespace zbtest
