// The Large Report question's estimate against what real runs write: never
// below it, and within a small factor of it, whatever the report, its page
// breaks, its Jump-To list and its players' names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "ReportsFixture.h"
#include "support/Files.h"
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
        const zb::OutputEstimate e = zb::EstimateHtmlOutput(h.pool, h.driver.Run.Fence, c.code, zb::StandingsKind::Current);
        h.Print(c.code);
        ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << h.port.LastText();
        const fs::path out = zb::PathFromStored(h.pool.Setup.OutputFolder.Path());
        const auto written = static_cast<std::int64_t>(WrittenBytes(out));
        EXPECT_EQ(e.pages, std::distance(fs::directory_iterator(out), fs::directory_iterator()));
        EXPECT_GE(e.bytes, written);
        EXPECT_LE(e.bytes, 4 * written);
    }
}


// Every report of the code table at its widest: every field on at the widest
// width, names, titles and texts full and made of letters a page escapes, a
// custom header and footer, page breaks and a Jump-To list, and the most
// tournament scenario pages. The estimate is never below what the run
// writes, and at most this many times it, so the question stays honest.
constexpr std::int64_t kWidestFactor = 3;

// A full field of `places` letters, each written as "&quot;" on a page,
// ending in `n` so that names stay apart.
std::string Widest(std::size_t places, int n) {
    const std::string tail = std::to_string(n);
    return std::string(places - tail.size(), '"') + tail;
}

template <std::size_t N>
void FillWidest(std::array<zb::Text<N>, 40>& align) {
    for (auto& a : align) a = "Center";
}

void WidenEveryField(zb::ReportRecord& r) {
    for (auto* order : {&r.CurrentStandingsFieldOrder, &r.ProjectedStandingsFieldOrder, &r.ConfigurableStandingsFieldOrder,
                        &r.PlayerListingFieldOrder, &r.ChampionsSummaryFieldOrder, &r.TournamentScenariosFieldOrder,
                        &r.TournamentHistoryFieldOrder, &r.TournamentSummaryFieldOrder, &r.PlayerScenariosFieldOrder})
        for (std::size_t i = 0; i < order->size(); ++i) (*order)[i] = static_cast<std::int16_t>(i + 1);
    for (auto* width : {&r.CurrentStandingsFieldWidth, &r.ProjectedStandingsFieldWidth, &r.ConfigurableStandingsFieldWidth,
                        &r.PlayerListingFieldWidth, &r.ChampionsSummaryFieldWidth, &r.TournamentScenariosFieldWidth,
                        &r.TournamentHistoryFieldWidth, &r.TournamentSummaryFieldWidth, &r.PlayerScenariosFieldWidth})
        width->fill(100);
    for (auto* align : {&r.CurrentStandingsFieldAlign, &r.ProjectedStandingsFieldAlign, &r.ConfigurableStandingsFieldAlign,
                        &r.PlayerListingFieldAlign, &r.ChampionsSummaryFieldAlign, &r.TournamentScenariosFieldAlign,
                        &r.TournamentHistoryFieldAlign, &r.TournamentSummaryFieldAlign, &r.PlayerScenariosFieldAlign})
        FillWidest(*align);
    for (auto* on : {&r.PickSheetFieldOn, &r.PlayerPicksFieldOn, &r.TournamentResultsFieldOn}) on->fill(1);
    r.PlayerSummaryFieldOn.fill(1);
}

// Every title and typed text full, in escaped letters.
void WidenTexts(zb::Pool& pool, const fs::path& dir) {
    zb::SetupRecord& s = pool.Setup;
    zb::ReportRecord& r = pool.Report;
    s.TourneyName = Widest(30, 0);
    std::string text;
    for (int line = 0; text.size() + 50 <= 1000; ++line) text += Widest(48, line) + "\r\n";
    s.RulesSource = s.PrizesSource = s.NewsSource = "T";
    s.RulesText = s.PrizesText = s.NewsText = text;
    auto& pairings = pool.Pairings;
    for (std::size_t k = 0; k < pairings.TeamName.size(); ++k) {
        pairings.TeamName[k] = Widest(pairings.TeamName[k].size(), static_cast<int>(k));
        pairings.TeamShortName[k] = Widest(pairings.TeamShortName[k].size(), static_cast<int>(k));
    }
    for (const zb::ReportCodeInfo& info : zb::ReportCodeTable())
        if (info.TitleField != nullptr) r.*info.TitleField = Widest(25, info.ReportNumber);
    r.Instructions1 = Widest(50, 1);
    r.Instructions2 = Widest(50, 2);
    r.FooterStyle = "C";
    r.CustomFooter = Widest(200, 3);
    // The organiser's own header and footer, a few KB each.
    std::string markup;
    while (markup.size() < 4000) markup += "<p class=\"note\">Pay by Friday &amp; bring a friend.</p>\n";
    zbtest::WriteFile(dir / "header.html", markup);
    zbtest::WriteFile(dir / "footer.html", markup);
    r.HeaderHtmlFile = zb::StoredFromPath(dir / "header.html");
    r.FooterHtmlFile = zb::StoredFromPath(dir / "footer.html");
}

struct WidestRow {
    zb::ReportCode code;
    zb::StandingsKind mode;
    std::string name;
};

std::vector<WidestRow> WidestRows() {
    std::vector<WidestRow> rows;
    for (const zb::ReportCodeInfo& info : zb::ReportCodeTable()) {
        // The package and the web site sum the estimates of the reports they hold.
        if (IsOneOf(info.Id, {zb::ReportCode::ReportPackage, zb::ReportCode::WebSite})) continue;
        std::string name(info.PageBaseName);
        name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
                   name.end());
        rows.push_back({info.Id, info.StandingsMode, name});
    }
    return rows;
}

void PrintTo(const WidestRow& row, std::ostream* os) { *os << row.name; }

class OutputEstimateWidest : public ::testing::TestWithParam<WidestRow> {};

TEST_P(OutputEstimateWidest, IsNeverBelowWhatTheRunWritesAndWithinAFactorOfIt) {
    const WidestRow& row = GetParam();
    constexpr int kPlayers = 60;
    DriverHarness h;
    SizePlayers(h.pool, kPlayers);
    auto& t = h.pool.Players;
    std::mt19937 rng(7);
    for (std::size_t p = 1; p <= static_cast<std::size_t>(kPlayers); ++p) {
        t.PlayerPrintFlags[p] = "Y";
        // Brackets of their own: many champions, many teams to root for.
        RandomBracket(rng, t.PlayerPicks[p].data(), 0);
        t.PlayerIds[p] = Widest(50, static_cast<int>(p));
        t.PlayerInfo1Values[p] = t.PlayerInfo2Values[p] = t.PlayerInfo3Values[p] = Widest(50, static_cast<int>(p));
        t.PlayerInfo4Flags[p] = t.PlayerInfo5Flags[p] = "Y";
    }
    zb::ReportRecord& r = h.pool.Report;
    WidenEveryField(r);
    WidenTexts(h.pool, MakeTempDir("widest"));
    // Pages of seven rows, each listing every page.
    r.CurrentStandingsBreak = r.ProjectedStandingsBreak = r.ConfigurableStandingsBreak = r.PlayerListingBreak =
        r.PlayerSummaryBreak = r.PlayerScenariosBreak = "Y";
    r.CurrentStandingsBreakCount = r.ProjectedStandingsBreakCount = r.ConfigurableStandingsBreakCount =
        r.PlayerListingBreakCount = r.PlayerSummaryBreakCount = r.PlayerScenariosBreakCount = 7;
    r.HyperlinkStyle = 0;
    // A history of the charged century, every entry full.
    const fs::path program = MakeTempDir("program");
    std::string history;
    for (int year = 1926; year < 2026; ++year)
        history += std::to_string(year) + Widest(20, year) + Widest(30, year) + Widest(20, year) + Widest(25, year) +
                   Widest(20, year) + "100" + " 99\r\n";
    h.pool.Template.HistoryFile = "widest.txt";
    zbtest::WriteFile(program / "history" / "widest.txt", history);
    h.writers.history.ProgramFolder = program;
    h.writers.entryPage.Settings.MakerEntryServer = "https://entries.example";  // the entry page posts there
    h.pool.Setup.WebFolder = zb::StoredFromPath(MakeTempDir("web"));
    h.flags.StandingsMode = row.mode;
    h.port.answers = {zb::kAnswerYes};
    if (row.code == zb::ReportCode::PlayerScenarios) {
        DecideRounds(h.pool, 5);  // the final open
        ASSERT_TRUE(h.driver.CheckScenarioPrerequisites(row.code, row.mode, "", zb::ScenarioAsker::Report));
    } else {
        DecideRounds(h.pool, 4);  // the final four open: eight tournament scenarios
    }
    const zb::OutputEstimate e = zb::EstimateHtmlOutput(h.pool, h.driver.Run.Fence, row.code, row.mode);
    h.Print(row.code);
    std::string said;
    for (const auto& box : h.port.boxes) said += box.text + "\n";
    ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << said;
    EXPECT_TRUE(h.port.boxes.empty()) << said;
    // The entry page goes to the web folder.
    const fs::path out = zb::PathFromStored(
        (row.code == zb::ReportCode::TournamentEntry ? h.pool.Setup.WebFolder : h.pool.Setup.OutputFolder).Path());
    const auto written = static_cast<std::int64_t>(WrittenBytes(out));
    const auto pages = std::distance(fs::directory_iterator(out), fs::directory_iterator());
    EXPECT_GE(e.pages, pages);
    EXPECT_LE(e.pages, kWidestFactor * pages);
    EXPECT_GE(e.bytes, written);
    EXPECT_LE(e.bytes, kWidestFactor * written);
}

INSTANTIATE_TEST_SUITE_P(EveryReport, OutputEstimateWidest, ::testing::ValuesIn(WidestRows()),
                         [](const ::testing::TestParamInfo<WidestRow>& info) { return info.param.name; });

}  // namespace
}  // namespace zbtest
