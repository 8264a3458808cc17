// The facts of a report live in its row of the report table: a changed row
// changes what the report list, the options' notices and package defaults,
// the package run and the clearing of a package's folder do.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "ReportsFixture.h"
#include "model/ReportCodes.h"
#include "reports/framework/ReportFolder.h"
#include "reports/framework/ReportPackage.h"
#include "reports/options/ReportsTab.h"

using namespace zb;
namespace fs = std::filesystem;

namespace {

// What each reader of the table makes of the Tournament Results report
// (report 6, package position 7) in a round-by-round pool.
struct ResultsReportSeen {
    std::string listText;
    std::optional<std::string> choiceNotice, packageRefusal;
    bool packageDefault = false, needsPlayers = false;
    bool oldPageCleared = false, renamedPageCleared = false;

    static ResultsReportSeen Now() {
        Pool pool = zbtest::ReportPool();
        pool.Setup.RoundByRound = "Y";
        const ReportsContext context{pool.Setup, pool.Template};
        ResultsReportSeen seen;
        seen.listText = ReportListText(6);
        seen.choiceNotice = ReportChoiceNotice(6, context);
        seen.packageRefusal = PackageCheckRefusal(6, context);
        ReportsScreen screen = LoadReportsTab(pool.Report, context);
        SetReportsTabDefaults(screen, context);
        seen.packageDefault = screen.Package[6];
        seen.needsPlayers = PackageNeedsPlayers(7);

        ReportRun run;
        RunFlags flags;
        flags.BuildingReportPackage = true;
        zbtest::FakeMessagePort port;
        Messages messages{port};
        const fs::path folder = fs::path(pool.Setup.OutputFolder.Trimmed()) / "reportpackage";
        fs::create_directories(folder);
        for (const char* name : {"tournamentresults.html", "resultssofar2.html"}) std::ofstream(folder / name) << "x";
        PrepareReportFolder(pool, run, flags, messages, "");
        seen.oldPageCleared = !fs::exists(folder / "tournamentresults.html");
        seen.renamedPageCleared = !fs::exists(folder / "resultssofar2.html");
        return seen;
    }
};

}  // namespace

TEST(ReportFacts, EveryReaderFollowsAChangedRow) {
    const ResultsReportSeen before = ResultsReportSeen::Now();
    EXPECT_EQ(before.listText, "Tournament Results");
    EXPECT_FALSE(before.choiceNotice);
    EXPECT_FALSE(before.packageRefusal);
    EXPECT_TRUE(before.packageDefault);
    EXPECT_FALSE(before.needsPlayers);
    EXPECT_TRUE(before.oldPageCleared);
    EXPECT_FALSE(before.renamedPageCleared);

    std::vector<ReportCodeInfo> rows(ReportCodeTable().begin(), ReportCodeTable().end());
    ReportCodeInfo& results = rows.at(6);
    ASSERT_EQ(results.Id, ReportCode::TournamentResults);
    results.DisplayName = "Results So Far";
    results.RoundByRound = false;
    results.NeedsPlayers = true;
    results.PageBaseName = "resultssofar";
    const ResultsReportSeen after = [&] {
        const ReportCodeTableSwap swap(rows);
        return ResultsReportSeen::Now();
    }();
    EXPECT_EQ(after.listText, "Results So Far");
    const std::string notice = "The Results So Far report is not available for Round-by-Round tournaments.";
    EXPECT_EQ(after.choiceNotice, notice);
    EXPECT_EQ(after.packageRefusal, notice);
    EXPECT_FALSE(after.packageDefault);
    EXPECT_TRUE(after.needsPlayers);
    EXPECT_FALSE(after.oldPageCleared);
    EXPECT_TRUE(after.renamedPageCleared);

    // The swap ends with its scope.
    EXPECT_EQ(ReportListText(6), "Tournament Results");
}

// What a pool without players loses from its package.
TEST(ReportFacts, ThePlayersColumnNamesThePackagesPlayerReports) {
    std::vector<int> needing;
    for (int position = 1; position <= kPackagePositionCount; ++position)
        if (PackageNeedsPlayers(position)) needing.push_back(position);
    EXPECT_EQ(needing, (std::vector<int>{2, 3, 4, 5, 6, 8, 9, 11, 12, 13}));
    EXPECT_FALSE(PackageNeedsPlayers(0));
    EXPECT_FALSE(PackageNeedsPlayers(17));
}
