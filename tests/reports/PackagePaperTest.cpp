// The report package on paper: the package page first, then each report on
// a page of its own, in one document and no page files.
#include <gtest/gtest.h>

#include <cstdio>

#include "PaperRunFixture.h"
#include "scoring/SizePlayers.h"

namespace zbtest {
namespace {

// The driver's steps around the working dialog, with the package as its task.
void PreviewPackage(PaperRun& r) {
    r.flags.BuildingReportPackage = true;
    r.flags.CurrentReportCode = zb::ReportCode::ReportPackage;
    r.driver.Run.OutputCode = kOutputPreview;
    r.driver.Run.PaperOutput = true;
    r.driver.Run.WorkingReportTitle = "Report Package";
    r.destination.StartPaperReport(r.driver.Run);
    r.driver.GenerateReportPackage(nullptr);
    r.destination.PaperReportAction(PaperAction::Close, false);
}

TEST(PackagePaper, PackagePageComesFirstAndEachReportStartsAPage) {
    PaperRun r;
    r.pool.Report.PackageMembers = "NNNNNNNNNNNNNYYYNNNNNNNNN";
    r.pool.Report.OrientationMode = "R";
    r.pool.Report.TournamentPrizesOrientation = "L";
    r.pool.Setup.RulesText = "Short rules.";
    r.pool.Setup.PrizesText = "A trophy.";
    r.pool.Setup.NewsText = "Round 1 is on.";
    PreviewPackage(r);

    // Only the players' reports are skipped, and they are not members here.
    EXPECT_EQ(r.port.LastText(), "There are no players.\n\nAny reports that require players to be entered will be skipped.");
    EXPECT_EQ(r.flags.CancelFlag, CancelState::Finished);
    ASSERT_EQ(r.Doc().pages.size(), 4u);
    const char* titles[] = {"Report Package", "Tournament Rules", "Tournament Prizes", "Tournament News"};
    for (std::size_t p = 0; p < 4; ++p) EXPECT_NE(r.Find(p, titles[p]), nullptr) << "page " << p;
    EXPECT_NE(r.Find(1, "Short rules."), nullptr);
    // Each report keeps its own orientation: only the prizes are landscape.
    for (std::size_t p = 0; p < 4; ++p)
        EXPECT_EQ(r.Doc().pages[p].orientation, p == 2 ? PaperOrientation::Landscape : PaperOrientation::Portrait)
            << "page " << p;
    EXPECT_FALSE(std::filesystem::exists(zb::PathFromStored(r.pool.Setup.OutputFolder.Path()) / "reportpackage"));
    EXPECT_EQ(r.pool.Report.PackageMembers.Str(), "NNNNNNNNNNNNNYYYNNNNNNNNN");
}

// A report of the package that fills its last page: the next one starts on
// a page of its own with its own first row, at every count of players.
TEST(PackagePaper, TheReportAfterOneThatFillsItsLastPageStartsOnItsFirstRow) {
    PaperRun r;
    r.pool.Report.PackageMembers = "NNNNYNNNNNNNNYNNNNNNNNNNN";  // player listing, rules
    r.pool.Setup.RulesText = "Short rules.";
    for (int players = 1; players <= 70; ++players) {
        SCOPED_TRACE(players);
        SizePlayers(r.pool, players);
        for (int p = 1; p <= players; ++p) {
            char id[16];
            std::snprintf(id, sizeof id, "P%03d", p);
            r.pool.Players.PlayerIds[static_cast<std::size_t>(p)] = id;
        }
        PreviewPackage(r);
        ASSERT_EQ(r.flags.CancelFlag, CancelState::Finished) << r.port.LastText();

        // The package page, the listing's pages, the rules' page.
        const ReportDocument& doc = r.Doc();
        ASSERT_GE(doc.pages.size(), 3u);
        EXPECT_NE(r.Find(doc.pages.size() - 1, "Short rules."), nullptr);
        ReportDocument listing;
        listing.pages.assign(doc.pages.begin() + 1, doc.pages.end() - 1);
        ExpectRowsOnEveryPage(listing, "P", 3, players);
    }
}

}  // namespace
}  // namespace zbtest
