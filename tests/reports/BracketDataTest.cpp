#include <gtest/gtest.h>

#include "BracketFixture.h"

using namespace zb;
using zbtest::SetResult;

namespace {

// Game `game`'s cell as the HTML table writes it.
std::string DataTestCellHtml(const BracketReportData& d, int game) {
    return BracketCellHtml(DescribeBracketCell(d, game), false).Markup();
}

}  // namespace

TEST(BracketData, LineLabelsCarrySeedsRecordsOrScores) {
    Pool pool = zbtest::BracketPool();
    pool.Pairings.TeamSeed[1] = 0;                       // line 2 unseeded
    pool.Pairings.TeamLosses[0] = "5";                   // line 1: losses only
    pool.Pairings.TeamWins[5] = "25";                    // line 6 (seed 12): 25-3
    pool.Pairings.TeamLosses[5] = "3";
    pool.Setup.UseTeamRecords = "Y";
    pool.Setup.IncludeTies = "N";
    BracketReportData ps = zbtest::PreparedData(pool, zb::ReportCode::PickSheet);
    EXPECT_EQ(ps.TeamLabelText[1], "(1) Team 1 (-5)");
    EXPECT_EQ(ps.TeamLabelText[2], "Team 2");
    EXPECT_EQ(ps.TeamLabelText[6], "(12) Team 6 (25-3)");
    EXPECT_EQ(MatchupSeparatorHtml(ps), "<br> ");

    pool.Setup.IncludeTies = "Y";
    pool.Pairings.TeamLosses[0] = "";
    pool.Report.CondenseTeams = "Y";
    ps = zbtest::PreparedData(pool, zb::ReportCode::PickSheet);
    EXPECT_EQ(ps.TeamLabelText[1], "(1) Team 1");       // ties kept, all three parts blank
    EXPECT_EQ(ps.TeamLabelText[6], "(12) Team 6 (25-3-)");
    EXPECT_EQ(MatchupSeparatorHtml(ps), " vs. ");

    // The results never show season records; with game scores on, a 64-line
    // pool puts the round-1 scores on the lines and each later score beside
    // the team in the cell it came from.
    pool.Report.TournamentResultsFieldOn[4] = 1;
    pool.Pairings.Team1Score[0] = "78";
    pool.Pairings.Team2Score[0] = "60";
    pool.Pairings.Team1Score[32] = "65";
    SetResult(pool, 1, 0);
    BracketReportData tr = zbtest::PreparedData(pool, zb::ReportCode::TournamentResults);
    EXPECT_EQ(tr.TeamLabelText[1], "(1) Team 1 (78)");
    EXPECT_EQ(tr.TeamLabelText[2], "Team 2 (60)");
    EXPECT_EQ(tr.TeamLabelText[6], "(12) Team 6");
    PrepareBracketCells(pool, tr, false);
    EXPECT_EQ(tr.CellTeamText[1], "Team 1 (65)");
    EXPECT_EQ(DataTestCellHtml(tr, 2), "&nbsp;");
    PrepareBracketCells(pool, tr, true);  // an export carries no scores in its cells
    EXPECT_EQ(tr.CellTeamText[1], "Team 1");
}

TEST(BracketData, UndecidedOrForeignResultsLeaveBlankCells) {
    // A 32-line pool whose pre-decided games read "not played" (and one
    // value outside the coding), as a foreign pool file can hold them.
    Pool pool = zbtest::BracketPool(32);
    SetResult(pool, 1, 16);
    SetResult(pool, 32, 16);
    SetResult(pool, 31, 99);
    SetResult(pool, 33, 16);
    SetResult(pool, 61, 7);
    BracketReportData d = zbtest::PreparedData(pool, zb::ReportCode::TournamentResults);
    PrepareBracketCells(pool, d, false);
    EXPECT_EQ(DataTestCellHtml(d, 1), "&nbsp;");   // never the next region's first team
    EXPECT_EQ(DataTestCellHtml(d, 32), "&nbsp;");  // never a line past the bracket
    EXPECT_EQ(DataTestCellHtml(d, 31), "&nbsp;");
    EXPECT_EQ(d.CellTeamText[2], "(8) Team 3");
    EXPECT_EQ(DataTestCellHtml(d, 33), "&nbsp;");
    EXPECT_EQ(DataTestCellHtml(d, 61), "&nbsp;");

    BracketReportData paper = zbtest::PreparedData(pool, zb::ReportCode::TournamentResults, true);
    PrepareBracketCells(pool, paper, false);
    EXPECT_EQ(paper.CellTeamText[1], "");
    EXPECT_EQ(paper.CellTeamText[2], "(8) Team 3");
}

TEST(BracketData, PickSheetAdvancesByesAndCutsCellsAtThirtyCharacters) {
    Pool pool = zbtest::BracketPool(32);
    pool.Pairings.TeamName[2] = "bYe";   // line 3 meets line 1 in game 33
    pool.Pairings.TeamName[16] = " BYE";  // line 17 meets line 19 in game 37
    pool.Pairings.TeamName[4] = "Northern Mountain St";  // 20 characters
    pool.Pairings.TeamWins[4] = "25";
    pool.Pairings.TeamLosses[4] = "3";
    pool.Setup.UseTeamRecords = "Y";
    BracketReportData d = zbtest::PreparedData(pool, zb::ReportCode::PickSheet);
    PrepareBlankPickSheet(pool, d);
    EXPECT_EQ(d.CellTeamText[33], "Team 1");
    EXPECT_EQ(d.CellTeamText[37], "Team 19");
    EXPECT_EQ(DataTestCellHtml(d, 34), "&nbsp;");
    EXPECT_EQ(d.CellTeamText[1], "(1) Team 1");
    EXPECT_EQ(d.CellTeamText[2], "(8) bYe");
    // "(5) Northern Mountain St (25-3)" is 31 characters: the cell keeps 30.
    EXPECT_EQ(d.TeamLabelText[5], "(5) Northern Mountain St (25-3)");
    EXPECT_EQ(d.CellTeamText[3], "(5) Northern Mountain St (25-3");
    EXPECT_EQ(d.BracketTieBreakerText, "_____");
}

TEST(BracketData, DualSidedPickSheetWritesInTheFinalists) {
    for (int size : {64, 2}) {
        Pool pool = zbtest::BracketPool(size);
        pool.Report.WebBracketStyle = "D";
        pool.Setup.RoundName[6] = "Champ & Co";
        pool.Report.PickSheetFieldOn.fill(0);
        pool.Report.PickSheetFieldOn[0] = 1;
        pool.Report.PickSheetFieldOn[2] = 1;
        pool.Setup.PlayerIdLabel = "Name";
        pool.Setup.PlayerInfoLabel[1] = "Dept";
        BracketReportData d = zbtest::PreparedData(pool, zb::ReportCode::PickSheet);
        PrepareBlankPickSheet(pool, d);
        EXPECT_EQ(DataTestCellHtml(d, 63), "<center>__________<br>Champ &amp; Co</center>");
        if (size == 64) {
            EXPECT_EQ(DataTestCellHtml(d, 61), "<center>__________<br>vs.<br></center>");
            EXPECT_EQ(DataTestCellHtml(d, 62), "<center>__________</center>");
        } else {
            EXPECT_EQ(DataTestCellHtml(d, 61), "<center>(1) Team 1</center>");
            EXPECT_EQ(DataTestCellHtml(d, 62), "<center>(1) Team 33</center>");
        }
        EXPECT_EQ(d.Heading.ReportLabelPlayerId, std::string("Name") + std::string(11, ' '));
        EXPECT_EQ(d.Heading.HeaderPlayerId, "____________________");
        EXPECT_TRUE(d.Heading.ReportLabelInfo[0].empty());
        EXPECT_EQ(Trim(d.Heading.ReportLabelInfo[1]), "Dept");
        EXPECT_EQ(d.Heading.HeaderInfo[1], "____________________");
    }
}

TEST(BracketData, RowspansAndRegionNameCentring) {
    struct Case {
        int size;
        std::vector<std::string> spans;
    };
    for (const Case& c : std::vector<Case>{{64, {"8", "2", "4", "8", "16", "32"}},
                                           {16, {"4", "1", "2", "4", "8", "16"}},
                                           {8, {"2", "", "1", "2", "4", "8"}},
                                           {2, {"1", "", "", "", "1", "2"}}}) {
        BracketReportData d;
        d.PoolSize = c.size;
        SetBracketRowspans(d);
        EXPECT_EQ((std::vector<std::string>{d.RegionRowspan, d.Round2Rowspan, d.Round3Rowspan, d.Round4Rowspan,
                                            d.Round5Rowspan, d.FinalRowspan}),
                  c.spans)
            << c.size;
    }
    SetupRecord s;
    s.RegionName = {Text<15>("East"), Text<15>("Southwest1"), Text<15>("North"), Text<15>("Mid")};
    EXPECT_EQ(LongestRegionNameLength(s), 10);
    EXPECT_EQ(CenterRegionName(s, s.RegionName[0].View()), "   East   ");  // 6 / 2 = 3
    EXPECT_EQ(CenterRegionName(s, s.RegionName[2].View()), "  North   ");  // 2.5 -> 2
    EXPECT_EQ(CenterRegionName(s, s.RegionName[3].View()), "    Mid   ");  // 3.5 -> 4
    s.RegionName.fill(Text<15>());
    EXPECT_EQ(LongestRegionNameLength(s), 0);
    EXPECT_EQ(CenterRegionName(s, s.RegionName[0].View()), "");
}

namespace {

// A pool where region 1's games 1, 33, 49 and 57 are set up for one player.
struct PicksCase {
    Pool pool = zbtest::BracketPool();
    BracketReportData d;

    PicksCase() {
        zbtest::SizePlayers(pool, 1);
        pool.Report.WrongPickStrikeOut = "Y";
    }
    PickRow& Picks() { return pool.Players.PlayerPicks[1]; }
    void Pick(int game, int value) { Picks()[static_cast<std::size_t>(game)] = static_cast<std::int16_t>(value); }
    void Build(bool carryForward, bool paper = false) {
        d = zbtest::PreparedData(pool, zb::ReportCode::PlayerPicks, paper);
        BuildPlayerBracketHtml(pool, 1, carryForward, d);
    }
    PickStatus At(int game) const { return d.CellStatus[static_cast<std::size_t>(game)]; }
    bool Struck(int game) const { return DescribeBracketCell(d, game).Struck; }
};

}  // namespace

TEST(PlayerPicksCells, StatusesStrikesAndCarryForward) {
    {   // A played game without a pick is wrong and not struck; a side of 2
        // in a played semifinal is wrong and struck.
        PicksCase c;
        SetResult(c.pool, 1, 0);
        SetResult(c.pool, 57, 0);
        SetResult(c.pool, 58, 0);
        SetResult(c.pool, 61, 0);
        c.Pick(1, 16);
        c.Pick(61, 2);
        c.Build(true);
        EXPECT_EQ(c.At(1), PickStatus::Wrong);
        EXPECT_FALSE(c.Struck(1));
        EXPECT_EQ(c.At(61), PickStatus::Wrong);
        EXPECT_TRUE(c.Struck(61));
        EXPECT_EQ(DataTestCellHtml(c.d, 1), "&nbsp;");
    }
    {   // The right semifinal side after a wrong regional final is wrong;
        // with both right it is correct.
        PicksCase c;
        SetResult(c.pool, 57, 0);
        SetResult(c.pool, 61, 0);
        c.Pick(57, 1);
        c.Pick(61, 0);
        c.Build(false);
        EXPECT_EQ(c.At(57), PickStatus::Wrong);
        EXPECT_EQ(c.At(61), PickStatus::Wrong);
        c.Pick(57, 0);
        c.Build(false);
        EXPECT_EQ(c.At(61), PickStatus::Correct);
        EXPECT_EQ(c.d.CellTeamText[61], "Team 1");
    }
    {   // Team 2 lost game 1; the later picks of it are wrong before their
        // games are played only with carry-forward on, up the whole chain.
        PicksCase c;
        SetResult(c.pool, 1, 0);
        for (int g : {1, 33, 49, 57}) c.Pick(g, 1);
        c.Pick(61, 0);
        c.Pick(63, 0);
        c.Build(true);
        for (int g : {1, 33, 49, 57, 61, 63}) {
            EXPECT_EQ(c.At(g), PickStatus::Wrong) << g;
            EXPECT_TRUE(c.Struck(g)) << g;
        }
        EXPECT_EQ(c.d.CellTeamText[63], "Team 2");
        c.Build(false);
        EXPECT_EQ(c.At(1), PickStatus::Wrong);
        for (int g : {33, 49, 57, 61, 63}) {
            EXPECT_EQ(c.At(g), PickStatus::NotPlayed) << g;
            EXPECT_FALSE(c.Struck(g)) << g;
        }
        // A pick of the other half of game 33's lines comes from game 2.
        c.Pick(33, 2);
        c.Build(true);
        EXPECT_EQ(c.At(33), PickStatus::NotPlayed);
    }
}

TEST(PlayerPicksCells, ClassesFollowTheStatusNotTheColour) {
    PicksCase c;
    c.pool.Report.CorrectPickColor = 4;
    c.pool.Report.WrongPickColor = 4;  // the same colour for both
    SetResult(c.pool, 1, 0);
    SetResult(c.pool, 2, 2);
    c.Pick(1, 0);
    c.Pick(2, 3);
    c.Build(true);
    EXPECT_EQ(c.d.CellColor[1], c.d.CellColor[2]);
    PickCellClass(zb::ReportCode::PlayerPicks, c.d);
    EXPECT_EQ(c.d.CellClassSuffix[1], "correctpick");
    EXPECT_EQ(c.d.CellClassSuffix[2], "wrongpick");
    EXPECT_EQ(c.d.CellClassSuffix[3], "notplayed");
    EXPECT_FALSE(c.d.CellStruck[2]);  // the class strikes the HTML cell
    PickCellClass(zb::ReportCode::PickSheet, c.d);
    EXPECT_EQ(c.d.CellClassSuffix[2], "row");
}

TEST(PlayerPicksCells, PointsOfCorrectPicks) {
    struct Case {
        const char *standard, *seed, *underdog;
        std::string text;
    };
    for (const Case& k : std::vector<Case>{{"Y", "N", "Y", " (10,3)"},
                                           {"Y", "Y", "Y", " (10,2,3)"},
                                           {"N", "N", "N", " ()"},
                                           {"N", "Y", "N", " (2)"}}) {
        PicksCase c;
        c.pool.Setup.StandardScoring = k.standard;
        c.pool.Setup.SeedScoring = k.seed;
        c.pool.Setup.UnderdogScoring = k.underdog;
        SetResult(c.pool, 1, 0);
        SetResult(c.pool, 2, 2);
        c.Pick(1, 0);
        c.Pick(2, 2);
        c.Build(false);
        GamePoints points;
        points.GameStandardPoints[1] = 10;
        points.GameSeedPoints[1] = 2;
        points.GameUnderdogPoints[1] = 3;
        SetPickPointsTexts(c.pool, points, c.d);
        EXPECT_EQ(c.d.CellPointsText[1], k.text);
        EXPECT_TRUE(c.d.CellPointsText[3].empty());  // not played
    }
}

TEST(PlayerPicksCells, HeadingFieldsAndMailLinks) {
    struct Case {
        int routeUsing;
        bool paper;
        std::string idOpen, info2Open;
    };
    for (const Case& k : std::vector<Case>{{0, false, "<a href=\"mailto:sam%20o%3Cb%3E@x.invalid\">", ""},
                                           {2, false, "", "<a href=\"mailto:ops%26sales@x.invalid\">"},
                                           {4, false, "", ""},
                                           {0, true, "", ""}}) {
        PicksCase c;
        c.pool.Setup.RouteUsing = static_cast<std::int16_t>(k.routeUsing);
        c.pool.Setup.PlayerIdLabel = "Name";
        c.pool.Report.PlayerPicksFieldOn.fill(1);
        auto& t = c.pool.Players;
        t.PlayerIds[1] = "sam o<b>@x.invalid";
        t.PlayerInfo2Values[1] = "ops&sales@x.invalid";
        t.PlayerTieBreakers[1] = 143;
        c.pool.Setup.TieBreaker = {1, 0, 0};
        c.Build(false, k.paper);
        const BracketHeadingValues& h = c.d.Heading;
        EXPECT_EQ(h.HeaderPlayerId, "sam o<b>@x.invalid");  // plain: the heading escapes it
        EXPECT_EQ(h.HeaderPlayerIdLinkOpen.Markup(), k.idOpen);
        EXPECT_EQ(h.HeaderInfoLinkOpen[1].Markup(), k.info2Open);
        EXPECT_TRUE(h.HeaderInfoLinkOpen[0].Empty());
        EXPECT_TRUE(h.HeaderInfo[0].empty());  // empty Info1: "&nbsp;" in the heading, nothing on paper
        EXPECT_EQ(h.HeaderInfo[1], "ops&sales@x.invalid");
        EXPECT_TRUE(h.CommentsShown);
        EXPECT_EQ(c.d.BracketTieBreakerText, "143");
        EXPECT_EQ(c.d.CellTeamText[1], "");  // blank plain text on both; the HTML writes "&nbsp;"
        EXPECT_EQ(DataTestCellHtml(c.d, 1), "&nbsp;");
    }
}
