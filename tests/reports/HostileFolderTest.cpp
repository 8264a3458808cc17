// Someone who can write the report folder's share changes it while a run
// goes on: the folder swapped for a link, the header file flipped to a link.
// The changes are made from the run's own progress polls, so each lands at
// a known step. What the run checked at its start is what it uses to its
// end: nothing outside the confirmed folder is read, written or deleted.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "ReportsFixture.h"
#include "scoring/SizePlayers.h"
#include "support/Files.h"
#include "support/StoredPathBytes.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> FolderFiles(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) files[e.path().filename().string()] = ReadFile(e.path());
    return files;
}

// Twelve players, one a page: twelve player listing pages.
void TwelvePages(DriverHarness& h) {
    SizePlayers(h.pool, 12);
    h.pool.Report.PlayerListingBreak = "Y";
    h.pool.Report.PlayerListingBreakCount = 1;
}

TEST(HostileFolder, ReportFolderSwappedForALinkDuringTheRunLosesAndGetsNothingThere) {
    enum class When { WhileEarlierPagesGo, AfterThreePages };
    for (const When when : {When::WhileEarlierPagesGo, When::AfterThreePages}) {
        SCOPED_TRACE(static_cast<int>(when));
        DriverHarness h;
        TwelvePages(h);
        const fs::path out = zbtest::BytesOf(h.pool.Setup.OutputFolder.Path());
        const fs::path moved = out.parent_path() / "moved";
        for (const char* name : {"playerlisting.html", "playerlisting2.html", "playerlisting3.html",
                                 "playerlisting4.html", "playerlisting500.html"})
            WriteFile(out / name, "earlier page");
        const fs::path documents = MakeTempDir("documents");
        for (const char* name : {"playerlisting2.html", "playerlisting3.html", "playerlisting999.html", "letter.txt"})
            WriteFile(documents / name, "my own file");
        const auto before = FolderFiles(documents);

        bool swapped = false;
        h.working.onPoll = [&] {
            if (swapped) return;
            // The clearing has taken one earlier page, or the third new page is written.
            const bool now = when == When::WhileEarlierPagesGo
                                 ? FolderFiles(out).size() < 5
                                 : fs::exists(out / "playerlisting3.html") && ReadFile(out / "playerlisting3.html") != "earlier page";
            if (!now) return;
            fs::rename(out, moved);
            fs::create_symlink(documents, out);
            swapped = true;
        };
        h.Print(zb::ReportCode::PlayerListing);
        ASSERT_TRUE(swapped);
        EXPECT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << ::testing::PrintToString(h.Texts());

        EXPECT_EQ(FolderFiles(documents), before);
        // Every page went to the folder the run opened, where it now stands.
        const auto pages = FolderFiles(moved);
        EXPECT_EQ(pages.size(), 12u);
        for (int p = 1; p <= 12; ++p) {
            const std::string name = p == 1 ? "playerlisting.html" : "playerlisting" + std::to_string(p) + ".html";
            ASSERT_TRUE(pages.count(name)) << name;
            EXPECT_NE(pages.at(name).find("</html>"), std::string::npos) << name;
        }
    }
}

TEST(HostileFolder, HeaderFileFlippedToALinkEveryPageKeepsTheBytesReadAtTheStart) {
    DriverHarness h;
    TwelvePages(h);
    const fs::path share = MakeTempDir("share");
    const fs::path own = MakeTempDir("own");
    WriteFile(own / "private.html", "PRIVATE BYTES");
    WriteFile(share / "notes.html", "SHARED HEADER");
    h.pool.Report.HeaderHtmlFile = zb::StoredFromPath((share / "notes.html"));
    h.pool.Report.FooterHtmlFile = zb::StoredFromPath((share / "notes.html"));

    // At every poll the file becomes a link to the private file, or a file again.
    int flips = 0;
    h.working.onPoll = [&] {
        fs::remove(share / "notes.html");
        if (++flips % 2 == 1)
            fs::create_symlink(own / "private.html", share / "notes.html");
        else
            WriteFile(share / "notes.html", "SHARED HEADER");
    };
    h.Print(zb::ReportCode::PlayerListing);
    EXPECT_GE(flips, 12);
    EXPECT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << ::testing::PrintToString(h.Texts());
    const auto pages = FolderFiles(zbtest::BytesOf(h.pool.Setup.OutputFolder.Path()));
    EXPECT_EQ(pages.size(), 12u);
    for (const auto& [name, page] : pages) {
        EXPECT_EQ(page.find("PRIVATE"), std::string::npos) << name;
        // The header and the footer, on every page.
        const auto first = page.find("SHARED HEADER");
        ASSERT_NE(first, std::string::npos) << name;
        EXPECT_NE(page.find("SHARED HEADER", first + 1), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace zbtest
