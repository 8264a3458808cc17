/*
 * Decides whether a report that depends on the player scenarios may run now, and words the
 * refusals and questions to suit who asks. ReportNeedsScenarios tells whether a standings report
 * depends on them at all. CheckScenarioPrerequisites composes its message parts first, then gets
 * the tournament status, refuses by round, sets the scenario count and last weighs the estimated
 * time against the limit.
 */
#include "reports/framework/ScenarioPrerequisites.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "scoring/TournamentStatus.h"
#include "model/ReportCodes.h"

namespace zb {

bool ReportNeedsScenarios(const ReportRecord& r, int standingsReport) {
    const std::array<std::int16_t, 40>* order = nullptr;
    switch (standingsReport) {
        case 2: order = &r.CurrentStandingsFieldOrder; break;
        case 3: order = &r.ProjectedStandingsFieldOrder; break;
        case 4: order = &r.ConfigurableStandingsFieldOrder; break;
        default: return false;
    }
    // Field numbers count from 1 and the array from 0, so fields 21 to 25 are read at indexes 20
    // to 24. A nonzero entry puts the field on the report.
    for (std::size_t field = 21; field <= 25; ++field)
        if ((*order)[field - 1] != 0) return true;
    return false;
}

namespace {

std::string Grouped(std::int32_t n) {
    std::string digits = std::to_string(n);
    // Commas go in from the right, so the places still to come do not shift: 32768 takes one at
    // index 2 and becomes 32,768, while 128 starts at index 0 and gets none.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return digits;
}

}  // namespace

double EstimateScenarioSeconds(int players, std::int32_t scenarios, double perSecond) {
    // The negated comparison also catches a NaN rate. An estimate of 0 lies below the limit, so
    // the check then goes on without a question.
    if (players <= 0 || scenarios <= 0 || !(perSecond > 0)) return 0;
    return static_cast<double>(players) * static_cast<double>(scenarios) / perSecond;
}

std::string DescribeScenarioTime(double seconds) {
    if (seconds >= 3600) return "over an hour";
    // Rounds to the nearest minute but not below one: 89 seconds give one minute, 90 give two, and
    // 3599 still read as 60 minutes.
    const int minutes = std::max(1, static_cast<int>(std::lround(seconds / 60)));
    return minutes == 1 ? "about a minute" : "about " + std::to_string(minutes) + " minutes";
}

bool CheckScenarioPrerequisites(Pool& pool, Messages& messages, ReportCode code, StandingsKind kind,
                                std::string_view listIn, ScenarioAsker asker, std::int32_t& scenarioCount,
                                double perSecond) {
    const std::string list(TrimRight(listIn));

    std::string S;
    if (code == ReportCode::PlayerScenarios) S = "Player Scenarios report";
    else if (code == ReportCode::Standings) S = kind == StandingsKind::Current     ? "Current Standings report"
                               : kind == StandingsKind::Projected ? "Projected Standings report"
                                                                  : "Configurable Standings report";
    else if (code == ReportCode::ReportPackage) S = "following reports:\n\n" + list + "\n";

    // The message parts: L opens a refusal and R closes its first sentence. In the question S
    // names the report, D follows it, H ends the advice to wait and Q asks for the answer.
    std::string L, R, D, H, Q;
    if (asker == ScenarioAsker::Field) {
        S += " if you include this field";
        L = "This field";
        R = D = H = ".";
        Q = "Do you want to include this field anyway?";
    } else if (code == ReportCode::ReportPackage) {
        L = "The following reports require the calculation of the Player Scenarios because you have either selected "
            "the Player Scenarios report or a report that includes a field derived from the Player Scenarios "
            "calculation:\n\n" + list + "\nThis calculation";
        R = ".  These reports will be skipped.";
        D = "because you have either selected the Player Scenarios report or a report that includes a field derived "
            "from the Player Scenarios calculation.";
        H = " or modify the report setttings under Report Options.";
        Q = "Select YES to continue anyway or NO to skip these reports.";
    } else {
        L = "The " + S;
        Q = "Do you want to continue anyway?";
        if (code == ReportCode::Standings) {
            D = " because you have selected fields on this report that require running the Player Scenarios "
                "calculation.";
            R = D + "\n\nYou'll need to remove these fields from the report field list under Report Options in order "
                    "to run this report now.";
            H = " or remove these fields from the report field list under Report Options.";
        } else {
            R = D = H = ".";
        }
    }
    auto rt = [](const std::string& s) { return std::string(TrimRight(s)); };
    S = rt(S), L = rt(L), R = rt(R), D = rt(D), H = rt(H), Q = rt(Q);

    GetTournamentStatus(pool);
    const double rounds = pool.RoundsCompleted;
    if (rounds < 2) {
        messages.ShowInfoMessage(L + " is only available after Round 2 has been completed" + R);
        return false;
    }
    // A half means a round under way: 2.5 is cut to 2, plus 1, and reported as Round 3 in
    // progress.
    if (rounds == 2.5 || rounds == 3.5 || rounds == 4.5) {
        const int current = static_cast<int>(rounds) + 1;
        messages.ShowInfoMessage(L + " is only available after the completion of a full round" + R +
                                 "\n\nCurrently, Round " + std::to_string(current) + " is in-progress.");
        return false;
    }
    if (rounds >= 6) {
        messages.ShowInfoMessage("A tournament champion has already been selected.  " + L +
                                 " is only available if a champion has not yet been selected" + R +
                                 "\n\nNo scenarios exist anymore!");
        return false;
    }
    // Each undecided game doubles the outcomes, so 15, 7, 3 and 1 games left give these counts.
    // The count is stored before the question and stays set when the answer is no; the refusals
    // above leave it untouched.
    if (rounds == 2) scenarioCount = 32768;
    else if (rounds == 3) scenarioCount = 128;
    else if (rounds == 4) scenarioCount = 8;
    else if (rounds == 5) scenarioCount = 2;
    else return false;  // 5.5 cannot be reached with a champion unknown; refuse rather than guess

    const int players = pool.Players.PlayerCount;
    const double seconds = EstimateScenarioSeconds(players, scenarioCount, perSecond);
    // At the default rate, 32768 scenarios reach the 60 seconds from 7325 players on.
    if (seconds < kLongScenarioSeconds) return true;
    const std::string N = Grouped(scenarioCount);
    const std::string time = "(probably " + DescribeScenarioTime(seconds) + ")";
    int answer = kAnswerYes;
    // Only here is No the default answer, and only here does the text advise waiting for the next
    // round.
    if (scenarioCount == 32768 && players > 100) {
        answer = messages.AskYesNoDefaultNo(
            "There are currently " + N + " scenarios that need to be calculated for the " + S + D +
                "  Because you have more than 100 players in your pool, this may take an extremely long time " + time +
                ".\n\nWe suggest you wait and run this report after the next round instead" + H + "\n\n" + Q,
            MessageIcon::Question, "Scenario Warning");
    } else {
        answer = messages.AskYesNo("There are currently " + N + " scenarios that need to be calculated for the " + S +
                                       D +
                                       "  Depending on the number of players in your pool, this may take an "
                                       "extremely long time " + time + ".\n\n" + Q,
                                   MessageIcon::Question, "Scenario Warning");
    }
    return answer != kAnswerNo;
}

}  // namespace zb
