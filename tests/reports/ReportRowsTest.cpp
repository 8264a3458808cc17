/*
 * Checks how report rows are picked and ordered, which values label a report page, and how the
 * root-for text is worded. The row tests fill a pool, run SelectAndSortReportPlayers through the
 * fixture's context, and read the outcome from the same ReportRows object. The page label test
 * passes such filled rows on to GetPageRangeValue, then gives it standings and scenario captions
 * built by hand. The root-for test needs no pool, only a BestFinish filled directly. Player, row
 * and page numbers count from 1, so slot 0 of the arrays stays unused.
 */
#include <gtest/gtest.h>

#include "ReportsFixture.h"
#include "../scoring/SizePlayers.h"
#include "reports/writers/ReportRows.h"
#include "reports/writers/RootForText.h"

using namespace zb;

namespace {

// Accepts every call, so a false result from a selection can't come from the sink.
struct NullSink : ReportSink {
    bool PrepareFolder(std::string_view) override { return true; }
    bool BeginPage(const ReportPage&) override { return true; }
    bool Row(const ReportPage&, const ReportRow&) override { return true; }
    bool EndPage(const ReportPage&) override { return true; }
    PaperReport* PaperFrame() override { return nullptr; }
    bool Record(const ReportPage&, const ReportRow&) override { return true; }
};

// Members initialise in declaration order: messages takes port, and context takes the members
// above it, so both must stay below what they use. Tests change pool and flags after construction
// and expect the context to see it.
struct RowsFixture {
    Pool pool = zbtest::ReportPool();
    ReportRun run;
    RunFlags flags;
    zbtest::FakeMessagePort port;
    Messages messages{port};
    Settings settings;
    ReportData data;
    NullSink sink;
    ReportContext context{pool, run, flags, messages, settings, data, sink};
    ReportRows rows;
};

// Row 1 lands at index 0 of the result, so row 201 is read as Ids(rows)[200]. Trimming lets the
// stored IDs compare equal to plain literals.
std::vector<std::string> Ids(const ReportRows& rows) {
    std::vector<std::string> ids;
    for (int k = 1; k <= rows.ReportPlayerCount; ++k) ids.push_back(rows.ReportRowIds[static_cast<std::size_t>(k)].RTrimmed());
    return ids;
}

}  // namespace

TEST(ReportRows, FilterKeepsPlayersByTheirFlag) {
    RowsFixture f;
    zbtest::SizePlayers(f.pool, 3);
    f.pool.Players.PlayerInfo4Flags[1] = "Y";
    f.pool.Players.PlayerInfo4Flags[2] = "N";
    f.pool.Players.PlayerInfo4Flags[3] = "N";
    f.pool.Report.PlayerListingFilter = "4";
    // Choice 1 keeps flag "N", so players 2 and 3 stay.
    f.pool.Report.PlayerListingInfo4Choice = 1;  // "No"
    ASSERT_TRUE(SelectAndSortReportPlayers(f.context, f.rows));
    EXPECT_EQ(Ids(f.rows), (std::vector<std::string>{"Player 2", "Player 3"}));
    f.pool.Report.PlayerListingInfo4Choice = 0;  // "Yes"
    // The rows object is reused on purpose: a selection must replace the earlier rows, and
    // appending would give three IDs here.
    ASSERT_TRUE(SelectAndSortReportPlayers(f.context, f.rows));
    EXPECT_EQ(Ids(f.rows), (std::vector<std::string>{"Player 1"}));
    // Every player, whatever the stored filter says.
    ASSERT_TRUE(SelectAndSortReportPlayers(f.context, f.rows, ReportPlayerFilter::EveryPlayer));
    EXPECT_EQ(f.rows.ReportPlayerCount, 3);
    // The override applies to one call only and must leave the user's stored filter alone.
    EXPECT_EQ(f.pool.Report.PlayerListingFilter.Str(), "4");
}

TEST(ReportRows, SortIsStableOnTheUpperCasedId) {
    RowsFixture f;
    zbtest::SizePlayers(f.pool, 3);
    // Players 1 and 3 have IDs that differ only in case, so they tie once upper-cased and must
    // keep their player order.
    f.pool.Players.PlayerIds[1] = "smith, ann";
    f.pool.Players.PlayerIds[2] = "Adams, Bo";
    f.pool.Players.PlayerIds[3] = "SMITH, ANN";
    f.pool.Players.PlayerInfo1Values[3] = "third";
    ASSERT_TRUE(SelectAndSortReportPlayers(f.context, f.rows));
    EXPECT_EQ(Ids(f.rows), (std::vector<std::string>{"Adams, Bo", "smith, ann", "SMITH, ANN"}));
    // ReportRowPlayer leads from a sorted row back to the player number: row 1 shows player 2.
    EXPECT_EQ(f.rows.ReportRowPlayer[1], 2);
    EXPECT_EQ(f.rows.ReportRowPlayer[2], 1);
    EXPECT_EQ(f.rows.ReportRowPlayer[3], 3);
    EXPECT_EQ(f.rows.ReportRowInfo1[3].RTrimmed(), "third");

    // The best-finish results stay in player order, so a standings report
    // of the same run still finds each player's own.
    f.flags.CurrentReportCode = zb::ReportCode::PlayerScenarios;
    f.data.finish.Reset(3);
    for (int p = 1; p <= 3; ++p) f.data.finish.BestFinishPoints[static_cast<std::size_t>(p)] = 100 * p;
    ASSERT_TRUE(SelectAndSortReportPlayers(f.context, f.rows));
    // Had the points been moved along with the rows, this would read 0, 200, 100, 300.
    EXPECT_EQ(f.data.finish.BestFinishPoints, (std::vector<std::int32_t>{0, 100, 200, 300}));
}

TEST(ReportRows, CancelStopsTheSelection) {
    RowsFixture f;
    zbtest::SizePlayers(f.pool, 5);
    zbtest::DirectWorking working;
    // Cancelled writes through this pointer, so it must be set before the first poll. The driver
    // can stay null because StartWorkingDialog isn't used here.
    working.flags = &f.flags;
    working.cancelAtFirstPoll = true;
    f.context.task = &working;
    // Set by hand because StartWorkingDialog, which normally does it, is bypassed.
    f.flags.WorkingDialogActive = true;
    EXPECT_FALSE(SelectAndSortReportPlayers(f.context, f.rows));
}

TEST(ReportRows, PageRangeValues) {
    RowsFixture f;
    zbtest::SizePlayers(f.pool, 230);
    ASSERT_TRUE(SelectAndSortReportPlayers(f.context, f.rows, ReportPlayerFilter::EveryPlayer));
    // With 230 rows at 100 per page, page 3 runs from row 201 to 300 and is cut off at 230. Page 4
    // would start at row 301, so it has no value.
    PageRangeSource pl{zb::ReportCode::PlayerListing, zb::StandingsKind::Current, 230, 100, &f.rows};
    // Rows sort by ID: row 201 and row 230 of the sorted list.
    EXPECT_EQ(Trim(GetPageRangeValue(pl, true, 3)), Ids(f.rows)[200]);
    EXPECT_EQ(Trim(GetPageRangeValue(pl, false, 3)), Ids(f.rows)[229]);
    EXPECT_EQ(GetPageRangeValue(pl, true, 4), "");
    pl.PlayersPerPage = 0;  // a damaged record: no value rather than a division by zero
    EXPECT_EQ(GetPageRangeValue(pl, true, 1), "");

    // Configurable standings label pages by the first sort key.
    StandingsRows s;
    s.Reset(3);
    // Three rows at two per page: page 1 runs from 90 to 75, and page 2 holds only 60.
    s.StandingsTotalPoints = {0, 90, 75, 60};
    s.StandingsCorrect[2][6] = 2;
    f.pool.Report.ConfigurableSort1 = " 2";
    PageRangeSource st{zb::ReportCode::Standings, zb::StandingsKind::Configurable, 3, 2, nullptr, &s, nullptr, &f.pool.Report, &f.pool.Players};
    EXPECT_EQ(GetPageRangeValue(st, true, 1), "90");
    EXPECT_EQ(GetPageRangeValue(st, false, 1), "75");
    EXPECT_EQ(GetPageRangeValue(st, true, 2), "60");
    f.pool.Report.ConfigurableSort1 = "12";
    EXPECT_EQ(GetPageRangeValue(st, false, 1), "??");

    TournamentScenarios sc;
    sc.ScenarioCaptions[3] = "Duke over Kansas";
    // The page size of 0 does no harm here, since the page number itself picks the caption. A page
    // has one caption, so asking for its last value gives nothing.
    PageRangeSource f4{zb::ReportCode::TournamentScenarios, zb::StandingsKind::Current, 3, 0, nullptr, nullptr, &sc};
    EXPECT_EQ(GetPageRangeValue(f4, true, 3), "Duke over Kansas");
    EXPECT_EQ(GetPageRangeValue(f4, false, 3), "");
}

TEST(RootForText, ByScenarioCount) {
    BestFinish f;
    f.Reset(1);
    auto team = [](int n) { return Text<20>("Team " + std::to_string(n)); };
    // The team numbers show which table a name came from: 1 to 8 are final winners, 11 to 18 final
    // losers, 21 and 22 semifinal losers, 31 to 34 regional final losers.
    for (std::size_t k = 1; k <= 8; ++k) {
        f.RootForFinalWinner[1][k] = team(static_cast<int>(k));
        f.RootForFinalLoser[1][k] = team(static_cast<int>(10 + k));
    }
    f.RootForSemifinalLoser[1] = {Text<20>(), team(21), team(22)};
    f.RootForRegionalFinalLoser[1] = {Text<20>(), team(31), team(32), team(33), team(34)};
    EXPECT_EQ(GetRootForText(f, 1, 8), "") << "no scenario ranked for the player yet";
    f.BestFinishRank[1] = 1;
    struct Case { std::int32_t scenarios, others; std::string text; };
    // RootForCount acts differently by scenario count. At 2, any other choice means the result
    // doesn't matter. At 8 it adds pairs, so 2 others give 1 + 2 = 3 pairs. At 128 and 32768 the
    // names stay fixed and the count is only appended, and left out when it is 0.
    for (const Case& c : {Case{2, 0, "Team 1"}, Case{2, 1, "Doesn't matter"},
                          Case{8, 2, "Team 1 over Team 11, Team 2 over Team 12, Team 3 over Team 13"},
                          Case{128, 5, "Team 1, Team 11, Team 21, Team 22 (+5 others)"},
                          Case{32768, 0, "Team 1, Team 11, Team 21, Team 22, Team 31, Team 32, Team 33, Team 34"},
                          Case{32768, 3, "Team 1, Team 11, Team 21, Team 22, Team 31, Team 32, Team 33, Team 34 (+3 others)"}}) {
        f.RootForCount[1] = c.others;
        EXPECT_EQ(GetRootForText(f, 1, c.scenarios), c.text) << c.scenarios;
    }
    // Reset(1) made room for one player, so player 2 must give an empty text.
    EXPECT_EQ(GetRootForText(f, 2, 8), "");
}
