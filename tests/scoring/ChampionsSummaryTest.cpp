// The champions summary count and the texts the standings windows show.
#include <gtest/gtest.h>

#include "ScoringFixture.h"
#include "scoring/ChampionsSummary.h"
#include "scoring/StandingsDisplay.h"

namespace zb {
namespace {

using namespace zbtest;

// A player counts for a champion when his final pick is backed by his picks in the earlier rounds.
// Eight of the ten players do, 3 + 2 + 2 + 1, and the rows come with the highest count first.
TEST(ChampionsSummary, CountsOrderAndTexts) {
    Pool p = MakePool();
    SizePlayers(p, 10);
    p.Pairings.TeamName[39] = "A Very Long Team Nam";  // all 20 characters
    // Team numbers are 1-based: index 39 is team 40.
    for (int player : {1, 2, 3}) PickToWin(p, player, 39, 6);
    for (int player : {4, 5}) PickToWin(p, player, 4, 6);   // team 5
    for (int player : {6, 7}) PickToWin(p, player, 0, 6);   // team 1
    PickToWin(p, 8, 63, 5);                                 // no final pick: nobody
    PickToWin(p, 9, 20, 6);
    // Team 20 plays its semifinal in game 61, so a different winner there contradicts the final
    // pick.
    SetPick(p, 9, 61, 2);                                   // broken chain behind the final: nobody
    PickToWin(p, 10, 63, 6);                                // team 64, once

    TeamTally tally;
    tally.TeamPickCounts[12] = 99;  // left over from an earlier lookup
    ChampionsSummary s;
    CalculateChampionsSummary(p, tally, s);

    ASSERT_EQ(s.SummaryTeamCount, 4);
    // Counts are right-aligned in five characters. Teams 1 and 5 both have two picks, and team 1
    // comes first although its pickers are later in the player list.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"A Very Long Team Nam", "    3"}, {"Team 1", "    2"}, {"Team 5", "    2"}, {"Team 64", "    1"}};
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        EXPECT_EQ(s.SummaryTeamNames[k].Trimmed(), expected[k].first) << i;
        EXPECT_EQ(s.SummaryPickTexts[k], expected[k].second) << i;
        EXPECT_EQ(SummaryPickCount(s, i), std::stoi(expected[k].second));
    }
    // The tally is indexed by team number, from 1: the old count of team 12 is cleared, and team
    // index 39 is counted under 40.
    EXPECT_EQ(tally.TeamPickCounts[12], 0);
    EXPECT_EQ(tally.TeamPickCounts[40], 3);
    EXPECT_EQ(ChampionPointLabel(s, 1), "Team 1(    2)");
    // Points count from 0, so 4 is one past the last of the four rows and gives an empty label
    // rather than a read beyond the end.
    EXPECT_EQ(ChampionPointLabel(s, 4), "");

    // A second run over the same tally gives the same counts, not double.
    CalculateChampionsSummary(p, tally, s);
    EXPECT_EQ(s.SummaryPickTexts[0], "    3");
}

TEST(ChampionsSummary, NoChampionPickedLeavesNoRows) {
    Pool p = MakePool();
    SizePlayers(p, 3);
    ChampionsSummary s;
    // Has to be set back to 0 even though no row is written.
    s.SummaryTeamCount = 5;  // from an earlier pool
    TeamTally tally;
    CalculateChampionsSummary(p, tally, s);
    EXPECT_EQ(s.SummaryTeamCount, 0);
    EXPECT_TRUE(s.SummaryTeamNames.empty());
}

TEST(ChampionsSummary, ChartTypeFromStyle) {
    // The type is 1, plus 2 for the first flag, plus 1 for the second.
    EXPECT_EQ(SummaryChartType(false, false), 1);
    EXPECT_EQ(SummaryChartType(false, true), 2);
    EXPECT_EQ(SummaryChartType(true, false), 3);
    EXPECT_EQ(SummaryChartType(true, true), 4);
}

TEST(StandingsDisplay, PickPercentages) {
    // The fraction times 100, rounded to the nearest whole number and right-aligned in three
    // characters: 0.456 gives 45.6 and then " 46%", 0.004 gives 0.4 and then "  0%". PercentText
    // rounds the same way without the padding.
    const std::pair<float, const char*> cases[] = {
        {0.05f, "  5%"}, {0.456f, " 46%"}, {1.0f, "100%"}, {0.0f, "  0%"}, {0.1f, " 10%"}, {0.004f, "  0%"}};
    for (const auto& [fraction, text] : cases) EXPECT_EQ(PickPercentText(fraction), text) << fraction;
    EXPECT_EQ(PercentText(0.456f), "46%");
    EXPECT_EQ(PercentText(0.0f), "0%");
    EXPECT_EQ(PercentText(1.0f), "100%");
}

TEST(StandingsDisplay, ColumnsByMode) {
    SetupRecord setup;
    // The leading blank must not reach the caption, which is expected as "Employee".
    setup.PlayerIdLabel = " Employee";
    setup.RoundName[6] = "Champ";
    const auto current = StandingsColumns(setup, zb::StandingsKind::Current);
    const auto projected = StandingsColumns(setup, zb::StandingsKind::Projected);
    const char* currentCaptions[6] = {"Place", "Employee", "Total Pts", "Possible Pts", "Pick Pct.", "Predicted Champ"};
    const int widths[6] = {600, 2400, 1100, 1100, 850, 1600};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(current[i].Caption, currentCaptions[i]);
        EXPECT_EQ(current[i].WidthTwips, widths[i]);
    }
    // The projected standings swap the two points columns, so code that finds a column by position
    // has to know the kind.
    EXPECT_EQ(projected[2].Caption, "Possible Pts");
    EXPECT_EQ(projected[3].Caption, "Total Pts");
}

TEST(StandingsDisplay, CorrectPicksLinesBySize) {
    const std::array<std::int16_t, 7> correct = {0, 20, 11, 6, 3, 1, 2};
    struct Case {
        int size;
        std::vector<std::pair<std::string, std::string>> lines;
    };
    const Case cases[] = {
        {64, {{"Final 32:", "20"}, {"Final 16:", "11"}, {"Final 8:", "6"}, {"Final 4:", "3"}, {"Final 2:", "1"},
              {"Picked Champ:", "??"}}},
        {32, {{"Final 16:", "11"}, {"Final 8:", "6"}, {"Final 4:", "3"}, {"Final 2:", "1"}, {"Picked Champ:", "??"}}},
        {16, {{"Final 8:", "6"}, {"Final 4:", "3"}, {"Final 2:", "1"}, {"Picked Champ:", "??"}}},
        {8, {{"Final 4:", "3"}, {"Final 2:", "1"}, {"Picked Champ:", "??"}}},
        {4, {{"Final 2:", "1"}, {"Picked Champ:", "??"}}},
        {2, {{"Picked Champ:", "??"}}},
    };
    for (const Case& c : cases) {
        const auto lines = CorrectPicksLines(c.size, "Champ", correct);
        // Must hold before the lines are read, since a size that is no bracket size gives no lines
        // at all, as 0 and 12 do below.
        ASSERT_TRUE(lines) << c.size;
        for (std::size_t i = 0; i < 6; ++i) {
            // There are always six lines; a smaller field leaves the ones at the end blank,
            // caption and value alike.
            const auto want = i < c.lines.size() ? c.lines[i] : std::pair<std::string, std::string>{};
            EXPECT_EQ((*lines)[i].Caption, want.first) << c.size << " line " << i;
            EXPECT_EQ((*lines)[i].Value, want.second) << c.size << " line " << i;
        }
    }
    EXPECT_FALSE(CorrectPicksLines(0, "Champ", correct));
    EXPECT_FALSE(CorrectPicksLines(12, "Champ", correct));
    EXPECT_EQ(ChampionStatusText(1), "YES");
    EXPECT_EQ(ChampionStatusText(0), "No");
    EXPECT_EQ(ChampionStatusText(2), "??");
}

}  // namespace
}  // namespace zb
