// Every HTML page the reports write, loaded in Chromium from a pool whose
// every text field holds markup: the browser builds no element from it and
// shows each text as it was typed.
#include <gtest/gtest.h>

#include "BracketFixture.h"
#include "support/DevToolsBrowser.h"
#include "reports/framework/StyleSheet.h"
#include "shell/PoolTrust.h"
#include "support/TextCount.h"
#include "support/StoredPathBytes.h"

namespace fs = std::filesystem;

namespace {

// 14 characters: fits the shortest text field (15).
constexpr const char* kHostileMark = "<b class=z>'\"&";
// How Chromium serialises that text when it stays text.
constexpr const char* kHostileShown = "&lt;b class=z&gt;'\"&amp;";
constexpr const char* kHostileRound = "<svg/onload=q=1";

void HostileFill(zb::Pool& pool) {
    zb::SetupRecord& s = pool.Setup;
    zb::ReportRecord& r = pool.Report;
    s.TourneyName = std::string(kHostileMark) + " Pool";
    for (auto& region : s.RegionName) region = kHostileMark;
    for (auto& round : s.RoundName) round = kHostileRound;
    for (auto& label : s.PlayerInfoLabel) label = kHostileMark;
    s.PlayerIdLabel = kHostileMark;
    s.ReportComments = kHostileMark;
    for (auto& team : pool.Pairings.TeamName) team = kHostileMark;
    zbtest::SizePlayers(pool, 3);
    for (std::size_t p = 1; p <= 3; ++p) {
        pool.Players.PlayerIds[p] = std::string(kHostileMark) + std::to_string(p);
        pool.Players.PlayerInfo1Values[p] = kHostileMark;
        pool.Players.PlayerInfo2Values[p] = kHostileMark;
        pool.Players.PlayerInfo3Values[p] = kHostileMark;
    }
    pool.Players.PlayerPrintFlags.assign(pool.Players.Length(), zb::Text<1>("Y"));
    for (zb::Text<25>* title :
         {&r.PickSheetTitle, &r.CurrentStandingsTitle, &r.ProjectedStandingsTitle, &r.ConfigurableStandingsTitle,
          &r.PlayerListingTitle, &r.PlayerPicksTitle, &r.TournamentResultsTitle, &r.ChampionsSummaryTitle,
          &r.TournamentScenariosTitle, &r.TournamentHistoryTitle, &r.TournamentSummaryTitle, &r.PlayerSummaryTitle,
          &r.ReportPackageTitle})
        *title = kHostileMark;
    const std::string font = "Arial'</style><b class=z>/*";
    for (zb::Text<50>* name : {&r.TitleFontName, &r.SubTitleFontName, &r.AsOfTitleFontName, &r.HeadingFontName,
                               &r.DataFontName, &r.FooterFontName, &r.InstructionsFontName})
        *name = font;
    r.FooterStyle = "C";
    r.CustomFooter = kHostileMark;
    // The organiser's own HTML, in a pool from someone else.
    for (auto [source, text] : {std::pair{&s.RulesSource, &s.RulesText}, std::pair{&s.PrizesSource, &s.PrizesText},
                                std::pair{&s.NewsSource, &s.NewsText}}) {
        *source = "T";
        *text = kHostileMark;
    }
    pool.TypedTextsFromOthers = {true, true, true};
    zbtest::DecideRounds(pool, 1, 3);  // the As-of line names a round
}

std::vector<fs::path> HostilePages(const fs::path& folder) {
    std::vector<fs::path> pages;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".html") pages.push_back(e.path());
    std::sort(pages.begin(), pages.end());
    return pages;
}

}  // namespace

TEST(HostileTextPages, EveryPageShowsThePoolsTextAsTyped) {
    zbtest::DriverHarness h;
    h.pool = zbtest::BracketPool();
    HostileFill(h.pool);
    h.pool.Setup.WebFolder = h.pool.Setup.OutputFolder.Path();
    for (zb::ReportCode code : {zb::ReportCode::TournamentRules, zb::ReportCode::TournamentPrizes, zb::ReportCode::TournamentNews, zb::ReportCode::PlayerListing, zb::ReportCode::PlayerSummary, zb::ReportCode::TournamentHistory, zb::ReportCode::PickSheet, zb::ReportCode::TournamentResults, zb::ReportCode::PlayerPicks, zb::ReportCode::ReportPackage, zb::ReportCode::TournamentScenarios, zb::ReportCode::PlayerScenarios, zb::ReportCode::TournamentSummary, zb::ReportCode::ChampionsSummary, zb::ReportCode::TournamentEntry})
        h.Print(code);
    for (zb::StandingsKind mode :
         {zb::StandingsKind::Current, zb::StandingsKind::Projected, zb::StandingsKind::Configurable}) {
        h.flags.StandingsMode = mode;
        h.Print(zb::ReportCode::Standings);
    }
    const std::vector<fs::path> pages = HostilePages(zbtest::BytesOf(h.pool.Setup.OutputFolder.Path()));
    std::string names;
    for (const fs::path& p : pages) names += " " + p.filename().string() + " ";
    for (const char* page : {"currentstandings.html", "projectedstandings.html", "configurablestandings.html",
                             "playerlisting.html", "playerscenarios.html", "tournamentrules.html", "tournamentpicksheet.html",
                             "tournamentresults.html", "playerpicks.html", "reportpackage.html"})
        EXPECT_NE(names.find(" " + std::string(page) + " "), std::string::npos) << page << " missing from: " << names;

    // One browser for every page: each page is loaded and asked what it built.
    zbtest::DevToolsBrowser browser;
    ASSERT_TRUE(browser.Ok()) << browser.Error();
    const auto text = [&browser](const char* expression) { return browser.Eval(expression).toString().toStdString(); };
    for (const fs::path& page : pages) {
        if (page.filename().string().starts_with("tournamentscenarios") && page.filename() != "tournamentscenarios.html")
            continue;  // the other scenarios' pages are written the same way
        ASSERT_TRUE(browser.Open(page)) << page << ": " << browser.LastError();
        const std::string dom = text("document.documentElement.outerHTML");
        EXPECT_EQ(zbtest::Count(dom, "<svg"), 0u) << page;
        EXPECT_EQ(zbtest::Count(dom, "class=\"z\""), 0u) << page << "\n" << dom;
        EXPECT_EQ(text("typeof q"), "undefined") << page;
        EXPECT_NE(text("document.body.innerText").find(std::string(kHostileMark).substr(0, 11)), std::string::npos)
            << page << "\n" << dom;
        EXPECT_NE(dom.find(kHostileShown), std::string::npos) << page << "\n" << dom;
        // The style sheet survived its font names: the title rule still applies.
        EXPECT_EQ(text("(t => t ? getComputedStyle(t).textAlign : 'center')(document.querySelector('.title'))"), "center")
            << page;
    }
    // The standings and best-finish pages' As-of line names the round as text.
    ASSERT_TRUE(browser.Open(zb::PathFromStored(h.pool.Setup.OutputFolder.Path()) / "currentstandings.html"));
    EXPECT_NE(text("document.querySelector('.asoftitle').innerText").find(kHostileRound), std::string::npos);

    // The same rules once this user set them: the organiser's markup works.
    h.pool.TypedTextsFromOthers[0] = false;
    h.Print(zb::ReportCode::TournamentRules);
    ASSERT_TRUE(browser.Open(zb::PathFromStored(h.pool.Setup.OutputFolder.Path()) / "tournamentrules.html"));
    EXPECT_EQ(text("String(document.querySelectorAll('b.z').length)"), "1");
}

// A font name cannot end its rule, the style block or open a comment.
TEST(HostileTextPages, FontNamesStayInsideTheirRule) {
    const struct {
        const char* name;
        const char* family;
    } cases[] = {
        {"Arial", "Arial"},
        {"Times New Roman", "'Times New Roman'"},
        {"O'Neil Sans", "'O\\'Neil Sans'"},
        {"Arial'</style>/*", "'Arial\\'/style/*'"},
        {"Ari;al} .x{", "'Arial .x'"},
    };
    for (const auto& c : cases) {
        zb::ReportRecord r;
        r.TitleFontName = c.name;
        const zb::StyleRules rules = zb::WriteStyleSheet(r, zb::ReportCode::Standings);
        const std::string& rule = rules.TitleStyleRule.Markup();
        EXPECT_NE(rule.find(";FONT-FAMILY: " + std::string(c.family) + ";FONT-WEIGHT"), std::string::npos)
            << c.name << " -> " << rule;
    }
}
