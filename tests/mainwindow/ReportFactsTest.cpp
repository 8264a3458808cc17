// The facts of a report live in its row of the report table: a changed row
// changes what the report list, the options' notices and package defaults,
// the package run and the clearing of a package's folder, the menu's
// refusals and the entry page's name do.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "CommandHarness.h"
#include "model/ReportCodes.h"
#include "reports/ReportsFixture.h"
#include "reports/framework/ReportFolder.h"
#include "reports/framework/ReportPackage.h"
#include "reports/options/ReportsTab.h"
#include "shell/Warnings.h"
#include "support/DeployedPage.h"
#include "support/ReportTableSwap.h"
#include "web/SiteFixture.h"
#include "web/WebSite.h"

using namespace zb;
namespace fs = std::filesystem;

namespace {

// What each reader of the table makes of the Tournament Results report
// (report 6, package position 7), the Champions Summary and the entry page
// in a round-by-round pool.
struct ResultsReportSeen {
    std::string listText;
    std::optional<std::string> choiceNotice, packageRefusal;
    bool packageDefault = false, needsPlayers = false;
    bool oldPageCleared = false, renamedPageCleared = false;
    std::vector<std::string> packageFiles;   // the results' and the entry page's, by either name
    std::vector<std::string> packageNotices;  // the package's round-by-round skips
    std::string indexEntryLink;
    std::string resultsMenu, summaryMenu;     // what the menu says or runs
    std::string mailedEntryPage;

    // Asks each reader in turn and keeps the answers as copies, so that they outlast a swapped
    // table. It reads whichever table is in force at the time of the call, so everything under
    // test has to run inside it.
    static ResultsReportSeen Now() {
        Pool pool = zbtest::ReportPool();
        // The row's RoundByRound column makes a difference in such a pool, so it is set here and
        // again for the site and menu pools below.
        pool.Setup.RoundByRound = "Y";
        const ReportsContext context{pool.Setup, pool.Template};
        ResultsReportSeen seen;
        seen.listText = ReportListText(6);
        seen.choiceNotice = ReportChoiceNotice(6, context);
        seen.packageRefusal = PackageCheckRefusal(6, context);
        ReportsScreen screen = LoadReportsTab(pool.Report, context);
        SetReportsTabDefaults(screen, context);
        // The list of package choices is read at index 6, while PackageNeedsPlayers takes the
        // position 7; both mean Tournament Results.
        seen.packageDefault = screen.Package[6];
        seen.needsPlayers = PackageNeedsPlayers(7);

        ReportRun run;
        RunFlags flags;
        flags.BuildingReportPackage = true;
        zbtest::FakeMessagePort port;
        Messages messages{port};
        const fs::path folder = zb::PathFromStored(pool.Setup.OutputFolder.Path()) / "reportpackage";
        fs::create_directories(folder);
        // One page under each name, so that clearing shows which name the table currently claims.
        // The 2 in the second name checks that a numbered further page is recognised from its base
        // name too. Each stream closes at the end of its statement, before the clearing starts.
        for (const char* name : {"tournamentresults.html", "resultssofar2.html"}) std::ofstream(folder / name) << "x";
        PrepareReportFolder(pool, run, flags, messages, "");
        seen.oldPageCleared = !fs::exists(folder / "tournamentresults.html");
        seen.renamedPageCleared = !fs::exists(folder / "resultssofar2.html");

        // The package run, with the entry page Deploy via Web left under either name.
        zbtest::SiteHarness site;
        site.pool.Setup.RoundByRound = "Y";
        const fs::path web = zbtest::MakeTempDir("factsweb");
        site.pool.Setup.WebFolder = zb::StoredFromPath(web);
        site.pool.Setup.WebEntryInPackage = "Y";
        site.pool.Setup.WebDeployType = "B";
        for (const char* name : {"tournamententry.html", "poolentry.html"}) {
            zbtest::WriteFile(web / name, name);
            // Both pages have to be recorded as deployed, so that the row's name alone decides
            // which one the package takes. ADD_FAILURE is used because the fatal assertions cannot
            // appear in a function that returns a value.
            if (!zbtest::RecordAsDeployed(site.trust, web, name)) ADD_FAILURE() << name;
        }
        site.driver.RunReportPackage();
        const fs::path package = site.Output("reportpackage");
        // The order of these names is the order of packageFiles, which the test compares as a
        // whole list.
        for (const char* name : {"tournamentresults.html", "resultssofar.html", "tournamententry.html", "poolentry.html"})
            if (fs::exists(package / name)) seen.packageFiles.push_back(name);
        // The match is case-sensitive: the package writes "Round-by-Round", while the menu's
        // refusals write "Round-By-Round".
        for (const std::string& text : site.Texts())
            if (text.find("Round-by-Round") != std::string::npos) seen.packageNotices.push_back(text);
        const std::string index = zbtest::ReadPage(package / "reportpackage.html");
        const auto end = index.find("\">Tournament Entry</a>");
        // Searches backwards from the link's text to the href that opens it. For
        // href="tournamententry.html" at position 0, end is 26, so the name is the 20 characters
        // from position 6. Either search may fail, and the link then stays empty.
        const auto start = index.rfind("href=\"", end);
        if (end != std::string::npos && start != std::string::npos) seen.indexEntryLink = index.substr(start + 6, end - start - 6);

        // The menu, in a pool with results.
        for (const char* item : {"MNU_Print_Tourney_Results", "MNU_Print_Champion_Summary"}) {
            // A fresh harness for each item, so that neither messages nor recorded calls carry
            // over from the first to the second.
            zbtest::CommandHarness h;
            Pool p = zbtest::MakePool(64);
            zbtest::AddFullPlayer(p, "Smith,Ann");
            p.Setup.RoundByRound = "Y";
            h.Open(p);
            h.commands.roundsCompleted = 1.0;
            // Counted after the pool is opened, so that a message from opening it is not taken for
            // the menu's answer.
            const auto boxes = h.port.boxes.size();
            h.Menu(item);
            std::string& said = std::string(item) == "MNU_Print_Tourney_Results" ? seen.resultsMenu : seen.summaryMenu;
            // A message box takes precedence over a recorded run: a refusal is reported by its
            // text, a run as "ran", and a command that did neither as "nothing".
            said = h.port.boxes.size() > boxes ? h.LastText() : h.commands.Called("Report TR") ? "ran" : "nothing";
        }

        // The page that Deploy via E-mail asks the organiser to attach.
        pool.Setup.EmailDeployMode = "W";
        pool.Setup.WebDeployType = "B";
        // The context holds pointers to the local pool, which must stay alive until the text has
        // been made.
        WarningContext warning;
        warning.ProgramFolder = "/home/pool";
        warning.Setup = &pool.Setup;
        warning.Report = &pool.Report;
        const std::string text = WarningText(WarningKind::WizardAttach, warning).StoredForm();
        // Keeps what follows the last slash, the file name at the end of the path. Without a
        // slash, rfind gives npos, adding 1 wraps to 0, and the whole text is kept.
        seen.mailedEntryPage = text.substr(text.rfind('/') + 1);
        return seen;
    }
};

}  // namespace

// Takes the same snapshot twice, first with the real table and then with three changed rows, and
// expects each answer to follow. A reader with a name or rule of its own would give the first
// answer again.
TEST(ReportFacts, EveryReaderFollowsAChangedRow) {
    const ResultsReportSeen before = ResultsReportSeen::Now();
    EXPECT_EQ(before.listText, "Tournament Results");
    EXPECT_FALSE(before.choiceNotice);
    EXPECT_FALSE(before.packageRefusal);
    EXPECT_TRUE(before.packageDefault);
    EXPECT_FALSE(before.needsPlayers);
    EXPECT_TRUE(before.oldPageCleared);
    EXPECT_FALSE(before.renamedPageCleared);
    EXPECT_EQ(before.packageFiles, (std::vector<std::string>{"tournamentresults.html", "tournamententry.html"}));
    EXPECT_EQ(before.packageNotices.size(), 3u) << ::testing::PrintToString(before.packageNotices);
    EXPECT_EQ(before.indexEntryLink, "tournamententry.html");
    EXPECT_EQ(before.resultsMenu, "ran");
    EXPECT_EQ(before.summaryMenu, "The Champions Summary report is not available on Round-By-Round tournaments.");
    EXPECT_EQ(before.mailedEntryPage, "tournamententry.html");

    // A copy, so the edits below touch nothing until the swap puts the rows in force.
    std::vector<ReportCodeInfo> rows(ReportCodeRows().begin(), ReportCodeRows().end());
    ReportCodeInfo& results = rows.at(6);
    // Ties the index to the report it is meant to be, so that a reordered table stops the test
    // here instead of changing the wrong row.
    ASSERT_EQ(results.Id, ReportCode::TournamentResults);
    results.DisplayName = "Results So Far";
    results.RoundByRound = false;
    results.NeedsPlayers = true;
    results.PageBaseName = "resultssofar";
    ReportCodeInfo& summary = rows.at(7);
    ASSERT_EQ(summary.Id, ReportCode::ChampionsSummary);
    summary.DisplayName = "Champion Picks";
    ReportCodeInfo& entry = rows.at(17);
    ASSERT_EQ(entry.Id, ReportCode::TournamentEntry);
    entry.PageBaseName = "poolentry";
    // The lambda keeps the swap as short as the snapshot: the result is complete before the swap
    // is destroyed on return.
    const ResultsReportSeen after = [&] {
        const zbtest::ReportCodeTableSwap swap(rows);
        return ResultsReportSeen::Now();
    }();
    EXPECT_EQ(after.listText, "Results So Far");
    const std::string notice = "The Results So Far report is not available for Round-by-Round tournaments.";
    EXPECT_EQ(after.choiceNotice, notice);
    EXPECT_EQ(after.packageRefusal, notice);
    EXPECT_FALSE(after.packageDefault);
    EXPECT_TRUE(after.needsPlayers);
    // The table no longer claims the old name, so the clearing leaves that file alone and removes
    // the renamed one.
    EXPECT_FALSE(after.oldPageCleared);
    EXPECT_TRUE(after.renamedPageCleared);
    EXPECT_EQ(after.packageFiles, std::vector<std::string>{"poolentry.html"});
    // One more than before: Tournament Results is now skipped as well, and its notice comes ahead
    // of the Champions Summary's.
    ASSERT_EQ(after.packageNotices.size(), 4u) << ::testing::PrintToString(after.packageNotices);
    EXPECT_EQ(after.packageNotices[0], notice + "\n\nThis report will be skipped.");
    EXPECT_EQ(after.packageNotices[1],
              "The Champion Picks report is not available for Round-by-Round tournaments.\n\nThis report will be skipped.");
    EXPECT_EQ(after.indexEntryLink, "poolentry.html");
    EXPECT_EQ(after.resultsMenu, "The Results So Far report is not available on Round-By-Round tournaments.");
    EXPECT_EQ(after.summaryMenu, "The Champion Picks report is not available on Round-By-Round tournaments.");
    EXPECT_EQ(after.mailedEntryPage, "poolentry.html");

    // The swap ends with its scope.
    EXPECT_EQ(ReportListText(6), "Tournament Results");
}

// What a pool without players loses from its package.
TEST(ReportFacts, ThePlayersColumnNamesThePackagesPlayerReports) {
    std::vector<int> needing;
    for (int position = 1; position <= kPackagePositionCount; ++position)
        if (PackageNeedsPlayers(position)) needing.push_back(position);
    // Position 7, Tournament Results, is absent, which agrees with needsPlayers being false in the
    // unchanged table above.
    EXPECT_EQ(needing, (std::vector<int>{2, 3, 4, 5, 6, 8, 9, 11, 12, 13}));
    EXPECT_FALSE(PackageNeedsPlayers(0));
    EXPECT_FALSE(PackageNeedsPlayers(17));
}

// Every page a package or a web site writes, and every link between them,
// takes its name from the report's row.
TEST(ReportFacts, EveryPageAndLinkIsNamedByItsRow) {
    std::vector<ReportCodeInfo> rows(ReportCodeRows().begin(), ReportCodeRows().end());
    std::vector<std::string> names;
    // Reserving up front keeps the strings from moving as more are added, so a PageBaseName that
    // refers to one of them stays valid. The vector is also declared before the swap and so
    // outlives it.
    names.reserve(rows.size());
    for (ReportCodeInfo& row : rows) {
        // A report without a page name keeps none; otherwise its name would become a lone "z".
        if (row.PageBaseName.empty()) continue;
        names.push_back("z" + std::string(row.PageBaseName));
        row.PageBaseName = names.back();
    }
    // Stays in force to the end of the test, so both the package and the web site are built from
    // the renamed rows.
    const zbtest::ReportCodeTableSwap swap(rows);
    for (const bool site : {false, true}) {
        SCOPED_TRACE(site ? "web site" : "package");
        zbtest::SiteHarness h;
        h.sites.CustomSiteCount = 0;  // links the organiser typed name no report
        if (site)
            h.driver.BuildWebSite([] { return true; });
        else
            h.driver.RunReportPackage();
        // An unfinished run could leave few or no files, and the search for wrongly named pages
        // would then pass for the wrong reason.
        ASSERT_EQ(h.flags.CancelFlag, CancelState::Finished) << ::testing::PrintToString(h.Texts());
        const fs::path folder = h.Output(site ? "website" : "reportpackage");
        std::set<std::string> unnamed;
        // The prefix was given to the rows alone, so a file that does not start with z got its
        // name from somewhere else.
        for (const std::string& name : zbtest::SiteFileNames(folder))
            if (name[0] != 'z') unnamed.insert(name);
        // The web site's home page is the one exception, since HomePageName derives its name from
        // the pool's setup.
        EXPECT_EQ(unnamed, site ? std::set<std::string>{HomePageName(h.pool.Setup) + ".html"} : std::set<std::string>{});
        EXPECT_GT(zbtest::SiteFileNames(folder).size(), 20u);
        // A link that still used an unprefixed name would point to a file that was not written, so
        // it would be listed here as broken.
        EXPECT_EQ(zbtest::BrokenLocalLinks(folder), std::vector<std::string>{});
    }
}
