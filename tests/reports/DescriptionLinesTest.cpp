/*
 * Checks the short texts that describe a pool's tie-breakers and scoring options. Both functions
 * read the settings from the pool and return three lines, with unused ones empty. The report code
 * matters too, since a report can have these lines switched off by a field flag of its own.
 */
#include <gtest/gtest.h>

#include "ReportsFixture.h"
#include "reports/writers/DescriptionLines.h"

using namespace zb;

TEST(DescriptionLines, TieBreakLines) {
    Pool pool = zbtest::ReportPool();
    // The trailing blanks must not reach the text, which reads "Championship Game" with a single
    // blank.
    pool.Setup.RoundName[5] = "Championship   ";
    pool.Setup.RoundName[6] = "Champion";
    pool.Setup.RoundName[4] = "Final Four";
    struct Case {
        std::array<std::int16_t, 3> codes;
        zb::ReportCode code;
        DescriptionLines lines;
    };
    // The first 0 ends the list: {1, 0, 5} gives one line and {0, 1, 2} none, whatever follows the
    // 0.
    const Case cases[] = {
        {{1, 0, 5}, zb::ReportCode::TournamentRules, {"Total pts in Championship Game", "", ""}},
        {{2, 4, 8}, zb::ReportCode::TournamentRules, {"Picked Champion", "Most Teams in Final Four", "Pick Percentage"}},
        {{3, 9, 0}, zb::ReportCode::TournamentRules, {"Most Teams in Championship", "", ""}},
        {{0, 1, 2}, zb::ReportCode::TournamentRules, {"", "", ""}},
    };
    for (const Case& c : cases) {
        pool.Setup.TieBreaker = c.codes;
        EXPECT_EQ(DescribeTieBreakers(pool, c.code), c.lines) << c.codes[0] << c.codes[1] << c.codes[2];
    }
    pool.Setup.TieBreaker = {1, 0, 0};
    // The flag belongs to one report: the same codes give nothing on the pick sheet and the full
    // line on the tournament results below.
    pool.Report.PickSheetFieldOn[7] = 0;  // "Tie Breaker Rules" off on the pick sheet
    EXPECT_EQ(DescribeTieBreakers(pool, zb::ReportCode::PickSheet), (DescriptionLines{"", "", ""}));
    pool.Report.TournamentResultsFieldOn[1] = 1;
    EXPECT_EQ(DescribeTieBreakers(pool, zb::ReportCode::TournamentResults)[0], "Total pts in Championship Game");
}

TEST(DescriptionLines, ScoringLines) {
    Pool pool = zbtest::ReportPool();
    SetupRecord& s = pool.Setup;
    struct Case {
        int size;
        const char* standard;
        const char* seed;
        const char* underdog;
        int seedType;
        const char* mode;
        DescriptionLines lines;
    };
    // Points are stored for the six rounds of a 64-line pool, and smaller pools start further in
    // while their rounds are still numbered from R1. With 16 lines R1 is the third value, 1; with
    // 2 lines it is the last, 8.
    s.StandardPoints = {0, 0, 1, 2, 4, 8};
    s.UnderdogPoints = {1, 1, 2, 2, 3, 3};
    // Options that are off take no line, so seed scoring moves up to the first. Seed type 7 has no
    // text but keeps its line, which leaves the underdog text on the third. A size of 12 gives no
    // text at all.
    const Case cases[] = {
        {16, "Y", "N", "N", 0, "R", {"Standard by Round (R1=1, R2=2, R3=4, R4=8)", "", ""}},
        {64, "N", "N", "N", 0, "R", {"No scoring options set", "", ""}},
        {64, "N", "Y", "Y", 3, "R", {"Seed (Seed# x Pts/Round)", "Underdog by Round (R1=1, R2=1, R3=2, R4=2, R5=3, R6=3)", ""}},
        {2, "Y", "Y", "Y", 7, "S", {"Standard by Round (R1=8)", "", "Underdog using Seed Difference"}},
        {64, "N", "N", "Y", 0, "S", {"Underdog using Seed Difference", "", ""}},
        {12, "Y", "N", "N", 0, "R", {"", "", ""}},
    };
    for (const Case& c : cases) {
        s.PoolSize = static_cast<std::int16_t>(c.size);
        s.StandardScoring = c.standard;
        s.SeedScoring = c.seed;
        s.UnderdogScoring = c.underdog;
        s.SeedScoringType = static_cast<std::int16_t>(c.seedType);
        s.UnderdogMode = c.mode;
        EXPECT_EQ(DescribeScoringOptions(pool, zb::ReportCode::TournamentRules), c.lines) << c.size << c.standard << c.seed << c.underdog;
    }
    s.StandardScoring = "N";
    s.SeedScoring = "N";
    s.UnderdogScoring = "N";
    pool.Report.PlayerPicksFieldOn[8] = 0;  // "Scoring Rules" off on player picks
    EXPECT_EQ(DescribeScoringOptions(pool, zb::ReportCode::PlayerPicks), (DescriptionLines{"", "", ""}));
}
