// The Large Report question's estimate against what real runs write: never
// below it, and within a small factor of it, whatever the report, its page
// breaks, its Jump-To list and its players' names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ReportsFixture.h"
#include "reports/framework/OutputEstimate.h"
#include "scoring/PickRows.h"
#include "scoring/SizePlayers.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;

std::uintmax_t WrittenBytes(const fs::path& dir) {
    std::uintmax_t n = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) n += e.file_size();
    return n;
}

TEST(OutputEstimate, IsNeverBelowWhatARunWritesAndWithinAFactorOfIt) {
    struct Case {
        const char* name;
        zb::ReportCode code;
        int players;
        int perPage;
        int linkStyle;      // 0 links, 1 drop-down, 3 drop-down (none on picks), 4 none
        bool longIds = false;
    };
    const Case cases[] = {
        {"standings, one a page", zb::ReportCode::Standings, 400, 1, 1},
        {"standings, links", zb::ReportCode::Standings, 400, 1, 0},
        {"standings, ten a page", zb::ReportCode::Standings, 400, 10, 1},
        {"standings, no Jump-To", zb::ReportCode::Standings, 400, 1, 4},
        {"listing, one a page", zb::ReportCode::PlayerListing, 1000, 1, 1},
        {"summary, one a page", zb::ReportCode::PlayerSummary, 300, 1, 1},
        {"summary, long names", zb::ReportCode::PlayerSummary, 300, 1, 0, true},
        {"summary, twenty a page", zb::ReportCode::PlayerSummary, 300, 20, 1},
        {"picks", zb::ReportCode::PlayerPicks, 300, 1, 1},
        {"picks, long names", zb::ReportCode::PlayerPicks, 300, 1, 1, true},
        {"picks, no Jump-To", zb::ReportCode::PlayerPicks, 300, 1, 3},
        {"scenarios, one a page", zb::ReportCode::PlayerScenarios, 300, 1, 1},
        {"scenarios, long names", zb::ReportCode::PlayerScenarios, 300, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DriverHarness h;
        SizePlayers(h.pool, c.players);
        for (std::size_t p = 1; p <= static_cast<std::size_t>(c.players); ++p) {
            h.pool.Players.PlayerPrintFlags[p] = "Y";
            PickAllUpper(h.pool.Players.PlayerPicks[p]);
            // Fifty letters, each of the last ten written as "&amp;" on a page.
            if (c.longIds) h.pool.Players.PlayerIds[p] = std::string(35, 'x') + std::to_string(10000 + p) + std::string(10, '&');
        }
        zb::ReportRecord& r = h.pool.Report;
        const auto perPage = static_cast<std::int16_t>(c.perPage);
        r.CurrentStandingsBreak = r.PlayerListingBreak = r.PlayerSummaryBreak = r.PlayerScenariosBreak = "Y";
        r.CurrentStandingsBreakCount = r.PlayerListingBreakCount = r.PlayerSummaryBreakCount =
            r.PlayerScenariosBreakCount = perPage;
        r.HyperlinkStyle = static_cast<std::int16_t>(c.linkStyle);
        h.flags.StandingsMode = zb::StandingsKind::Current;
        h.port.answers = {zb::kAnswerYes};
        if (c.code == zb::ReportCode::PlayerScenarios) {
            DecideRounds(h.pool, 5);  // the final open
            ASSERT_TRUE(h.driver.CheckScenarioPrerequisites(c.code, zb::StandingsKind::Current, "",
                                                            zb::ScenarioAsker::Report));
        }
        const zb::OutputEstimate e = zb::EstimateHtmlOutput(h.pool, c.code, zb::StandingsKind::Current);
        h.Print(c.code);
        ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << h.port.LastText();
        const fs::path out = zb::PathFromStored(h.pool.Setup.OutputFolder.Path());
        const auto written = static_cast<std::int64_t>(WrittenBytes(out));
        EXPECT_EQ(e.pages, std::distance(fs::directory_iterator(out), fs::directory_iterator()));
        EXPECT_GE(e.bytes, written);
        EXPECT_LE(e.bytes, 4 * written);
    }
}

}  // namespace
}  // namespace zbtest
