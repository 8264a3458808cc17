/*
 * Checks when a report that depends on scenarios may run, and the exact wording of each refusal or
 * question. The two table tests build a new pool per case, decide some rounds with DecideRounds,
 * queue the answer No, and call CheckScenarioPrerequisites. They then compare its return value and
 * the boxes recorded by the fake port. The first uses the default speed, while the second passes a
 * speed that produces a chosen run length. The last test covers the shorter wording for a single
 * field, and which standings fields call for scenarios at all.
 */
#include <gtest/gtest.h>

#include "ReportsFixture.h"
#include "reports/framework/ScenarioPrerequisites.h"

using namespace zb;

namespace {

// Starts with a space because it is joined straight onto the preceding word in the expected
// messages.
const std::string kStandingsDetail =
    " because you have selected fields on this report that require running the Player Scenarios calculation.";

}  // namespace

TEST(ScenarioPrerequisites, RefusalsAndQuestionsByRoundAndPlayers) {
    struct Case {
        int roundsDone, extraGames, players;
        zb::ReportCode code;
        StandingsKind kind;
        bool result;
        std::int32_t count;  // 0: not set
        const char* text;    // exact text of the one box, or "" for none
        bool question, defaultNo;
    };
    // Expected when round 1 is done and only four games of round 2 are decided.
    const std::string bfEarly = "The Player Scenarios report is only available after Round 2 has been completed.";
    // Three full rounds plus one game of the fourth: enough rounds are complete, but a started
    // round blocks the report until it ends.
    const std::string bfRound4 =
        "The Player Scenarios report is only available after the completion of a full round.\n\nCurrently, Round 4 "
        "is in-progress.";
    const std::string stChampion =
        "A tournament champion has already been selected.  The Current Standings report is only available if a "
        "champion has not yet been selected" + kStandingsDetail +
        "\n\nYou'll need to remove these fields from the report field list under Report Options in order to run "
        "this report now.\n\nNo scenarios exist anymore!";
    // The counts are 2 to the power of the games left. After round 2, 8 + 4 + 2 + 1 = 15 games
    // remain, giving 32768; after round 3, 7 games give 128; after round 4, 3 give 8; after round
    // 5, 1 gives 2.
    const Case cases[] = {
        {1, 4, 10, zb::ReportCode::PlayerScenarios, StandingsKind::Current, false, 0, bfEarly.c_str(), false, false},
        {3, 1, 10, zb::ReportCode::PlayerScenarios, StandingsKind::Current, false, 0, bfRound4.c_str(), false, false},
        {6, 0, 10, zb::ReportCode::Standings, StandingsKind::Current, false, 0, stChampion.c_str(), false, false},
        // This program ranks these in well under a minute: no question.
        {2, 0, 150, zb::ReportCode::PlayerScenarios, StandingsKind::Current, true, 32768, "", false, false},
        {2, 0, 5000, zb::ReportCode::Standings, StandingsKind::Projected, true, 32768, "", false, false},
        {3, 0, 150, zb::ReportCode::PlayerScenarios, StandingsKind::Current, true, 128, "", false, false},
        {3, 0, 100, zb::ReportCode::PlayerScenarios, StandingsKind::Current, true, 128, "", false, false},
        {4, 0, 500, zb::ReportCode::PlayerScenarios, StandingsKind::Current, true, 8, "", false, false},
        {5, 0, 10, zb::ReportCode::Standings, StandingsKind::Configurable, true, 2, "", false, false},
    };
    for (const Case& c : cases) {
        Pool pool = zbtest::ReportPool();
        zbtest::DecideRounds(pool, c.roundsDone, c.extraGames);
        // Only the count is set and no player is entered, as the check is about how many there
        // are. The field is 16 bits wide, so case values must stay within 32767.
        pool.Players.PlayerCount = static_cast<std::int16_t>(c.players);
        zbtest::FakeMessagePort port;
        // With No queued, a question that shouldn't appear would also be likely to turn an
        // expected true into false.
        port.answers.push_back(kAnswerNo);
        Messages messages(port);
        // Starts at 0 so that a refusal can be seen to leave no scenario count behind.
        std::int32_t count = 0;
        const bool go = CheckScenarioPrerequisites(pool, messages, c.code, c.kind, "", ScenarioAsker::Report, count);
        const std::string label = std::string(zb::ReportCodeText(c.code)) + " rounds " + std::to_string(c.roundsDone) + " players " +
                                  std::to_string(c.players);
        EXPECT_EQ(go, c.result) << label;
        EXPECT_EQ(count, c.count) << label;
        // Cases that may run must do so silently, so a single box of any kind fails them.
        if (*c.text == '\0') {
            EXPECT_TRUE(port.boxes.empty()) << label;
            continue;
        }
        ASSERT_EQ(port.boxes.size(), 1u) << label;
        EXPECT_EQ(port.boxes[0].text, c.text) << label;
        EXPECT_EQ(port.boxes[0].question, c.question) << label;
        EXPECT_EQ(port.boxes[0].defaultNo, c.defaultNo) << label;
        if (c.question) { EXPECT_EQ(port.boxes[0].title, "Scenario Warning") << label; }
    }
}

// A run estimated at a minute or more asks first, saying the estimate; the
// speed is given so that each wording can be reached.
TEST(ScenarioPrerequisites, LongRunsAskWithTheirEstimate) {
    struct Case {
        int roundsDone, players;
        zb::ReportCode code;
        StandingsKind kind;
        double seconds;     // the run's length at the speed given
        const char* text;   // "" for no question
        bool defaultNo;
    };
    // The advice to wait for the next round appears with 150 players and 32,768 scenarios. It is
    // also the one case here where No is the default button.
    const std::string manyPlayers =
        "There are currently 32,768 scenarios that need to be calculated for the Player Scenarios report.  Because "
        "you have more than 100 players in your pool, this may take an extremely long time (probably about 30 "
        "minutes).\n\nWe suggest you wait and run this report after the next round instead.\n\nDo you want to "
        "continue anyway?";
    const std::string fewPlayers =
        "There are currently 32,768 scenarios that need to be calculated for the Projected Standings report" +
        kStandingsDetail +
        "  Depending on the number of players in your pool, this may take an extremely long time (probably over an "
        "hour).\n\nDo you want to continue anyway?";
    // This case has 150 players too, yet gets the general wording: with 128 scenarios the size of
    // the pool doesn't bring in the stronger warning.
    const std::string round3 =
        "There are currently 128 scenarios that need to be calculated for the Player Scenarios report.  Depending "
        "on the number of players in your pool, this may take an extremely long time (probably about 2 "
        "minutes).\n\nDo you want to continue anyway?";
    // The seconds sit around the wording limits: 1800 reads as 30 minutes, 7200 as over an hour,
    // 90 rounds up to 2 minutes, and 59 falls just short of the minute at which the question
    // starts.
    const Case cases[] = {
        {2, 150, zb::ReportCode::PlayerScenarios, StandingsKind::Current, 1800, manyPlayers.c_str(), true},
        {2, 50, zb::ReportCode::Standings, StandingsKind::Projected, 7200, fewPlayers.c_str(), false},
        {3, 150, zb::ReportCode::PlayerScenarios, StandingsKind::Current, 90, round3.c_str(), false},
        {3, 150, zb::ReportCode::PlayerScenarios, StandingsKind::Current, 59, "", false},
    };
    for (const Case& c : cases) {
        Pool pool = zbtest::ReportPool();
        zbtest::DecideRounds(pool, c.roundsDone, 0);
        pool.Players.PlayerCount = static_cast<std::int16_t>(c.players);
        zbtest::FakeMessagePort port;
        port.answers.push_back(kAnswerNo);
        Messages messages(port);
        std::int32_t count = 0;
        // Must agree with the rounds decided above. The table uses only 2 and 3 rounds, so a case
        // with another number needs its own count here.
        const double scenarios = c.roundsDone == 2 ? 32768 : 128;
        // Works backwards from the wanted length: 150 players times 32768 scenarios is 4,915,200,
        // and over 1800 seconds that is about 2731 per second. Dividing the same work by this
        // speed gives the 1800 seconds again.
        const double speed = c.players * scenarios / c.seconds;
        const bool go = CheckScenarioPrerequisites(pool, messages, c.code, c.kind, "", ScenarioAsker::Report, count, speed);
        const std::string label = std::string(zb::ReportCodeText(c.code)) + " " + std::to_string(c.seconds);
        if (*c.text == '\0') {
            // The queued No must go unused, so the run is allowed.
            EXPECT_TRUE(go) << label;
            EXPECT_TRUE(port.boxes.empty()) << label;
            continue;
        }
        EXPECT_FALSE(go) << label;  // the scripted answer is No
        ASSERT_EQ(port.boxes.size(), 1u) << label;
        EXPECT_EQ(port.boxes[0].text, c.text) << label;
        EXPECT_TRUE(port.boxes[0].question) << label;
        EXPECT_EQ(port.boxes[0].defaultNo, c.defaultNo) << label;
        EXPECT_EQ(port.boxes[0].title, "Scenario Warning") << label;
    }
    EXPECT_EQ(DescribeScenarioTime(60), "about a minute");
    // Just under the hour still rounds to 60 minutes; the wording changes at exactly 3600.
    EXPECT_EQ(DescribeScenarioTime(3599), "about 60 minutes");
    EXPECT_EQ(DescribeScenarioTime(3600), "over an hour");
    // A pool with no players has no work to do, whatever the number of scenarios.
    EXPECT_DOUBLE_EQ(EstimateScenarioSeconds(0, 32768), 0);
}

TEST(ScenarioPrerequisites, FieldContextAndTheStandingsFieldsThatNeedScenarios) {
    Pool pool = zbtest::ReportPool();
    zbtest::DecideRounds(pool, 1);
    zbtest::FakeMessagePort port;
    Messages messages(port);
    std::int32_t count = 0;
    // The same early refusal as for a whole report, but a Field asker gets "This field" as the
    // subject, without the report's name or the advice about selected fields.
    EXPECT_FALSE(CheckScenarioPrerequisites(pool, messages, zb::ReportCode::Standings, StandingsKind::Current, "", ScenarioAsker::Field, count));
    EXPECT_EQ(port.LastText(), "This field is only available after Round 2 has been completed.");

    ReportRecord& r = pool.Report;
    // Clears the default field list, so that only the entries set below decide the answer.
    r.ProjectedStandingsFieldOrder.fill(0);
    r.ProjectedStandingsFieldOrder[0] = 1;
    EXPECT_FALSE(ReportNeedsScenarios(r, 3));
    // Slots 1 to 23 are still 0, so the search must not stop at the first empty slot.
    r.ProjectedStandingsFieldOrder[24] = 2;  // Root For
    EXPECT_TRUE(ReportNeedsScenarios(r, 3));
    // The list is unchanged and only the second argument differs, so the projected field order
    // must not count for 5.
    EXPECT_FALSE(ReportNeedsScenarios(r, 5));
}
