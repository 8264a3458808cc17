/*
 * Plays out the open games and notes for each player the best and worst place, the points there
 * and the teams that lead to the best one. CalculateBestFinish stores a baseline from the current
 * standings, then picks the start round from the scenario count. Enumerate writes each combination
 * of outcomes into ScenarioResultsString, Apply parses that text into table_, Rank folds the full
 * table, and UpdateBestFinish with RecordRootFor copies the folds into finish_. A cancel or
 * failure is kept in stopped_ and CancelFlag, and ScenariosComputed then stays unset.
 */
#include "scoring/BestFinish.h"

#include <algorithm>
#include <new>
#include <system_error>

#include "model/Bracket.h"
#include "model/Errors.h"
#include "scoring/Champions.h"

namespace zb {

namespace {

constexpr const char* kCalculateFailure =
    "An error occurred calculating the best finish.  The tournament results may not be reset correctly.";
constexpr const char* kUpdateFailure =
    "An error occurred setting the best finish results.  The tournament results may not be reset correctly.";
// By start round 3-6.
constexpr const char* kEnumerateFailure[7] = {
    nullptr,
    nullptr,
    nullptr,
    "An error occurred calculating the best finish for round 3.  The tournament results may not be reset correctly.",
    "An error occurred calculating the best finish for round 4.  The tournament results may not be reset correctly.",
    "An error occurred calculating the best finish for round 5.  The tournament results may not be reset correctly.",
    "An error occurred calculating the best finish for round 6.  The tournament results may not be reset correctly.",
};
// Indexed by start round like the table above; entries 0 to 2 are null, so a start round below 3
// must not be used here.
constexpr const char* kApplyFailure[7] = {
    nullptr,
    nullptr,
    nullptr,
    "An error occurred interpreting the round 3 results string.  The tournament results may not be reset correctly.",
    "An error occurred interpreting the round 4 results string.  The tournament results may not be reset correctly.",
    "An error occurred interpreting the results string for round 5.  The tournament results may not be reset "
    "correctly.",
    "An error occurred interpreting the results string for round 6.  The tournament results may not be reset "
    "correctly.",
};

// Error numbers of the failures a calculation can meet besides the file ones.
constexpr int kTypeMismatch = 13;

// First open game of a start round: 3 from game 49, 4 from 57, 5 from 61, 6 only the final.
int FirstOpenGame(int startRound) {
    // The last game is 63, so these starts leave 15, 7, 3 and 1 games open, which makes 32768,
    // 128, 8 and 2 scenarios.
    switch (startRound) {
        case 3: return 49;
        case 4: return 57;
        case 5: return 61;
        default: return 63;
    }
}

// The final's enumeration writes one character per scenario, the others two per game.
int FieldWidth(int startRound) { return startRound == 6 ? 1 : 2; }

}  // namespace

void BestFinish::Reset(int players) {
    // One entry more than there are players, since player numbers start at 1; a negative count is
    // taken as no players. The scenario flag, text and number are not touched by this method.
    const auto size = static_cast<std::size_t>(std::max(players, 0)) + 1;
    BestFinishPlace.assign(size, std::string());
    WorstFinishPlace.assign(size, std::string());
    BestFinishRank.assign(size, 0);
    WorstFinishRank.assign(size, 0);
    BestFinishTied.assign(size, 0);
    WorstFinishTied.assign(size, 0);
    BestFinishPoints.assign(size, 0);
    WorstFinishPoints.assign(size, 0);
    BaselinePlace.assign(size, std::string());
    BaselinePoints.assign(size, 0);
    RootForFinalWinner.assign(size, {});
    RootForFinalLoser.assign(size, {});
    RootForSemifinalLoser.assign(size, {});
    RootForRegionalFinalLoser.assign(size, {});
    RootForCount.assign(size, 0);
}

// The references are kept, so the pool, standings, finish, flags and messages must outlive the
// calculation. `task` may be null: then no status is shown and a stop can come only through
// CancelFlag or a failure.
BestFinishCalculation::BestFinishCalculation(Pool& pool, Standings& standings, BestFinish& finish, RunFlags& flags,
                                             Messages& messages, LongTask* task)
    : pool_(pool), standings_(standings), finish_(finish), flags_(flags), messages_(messages), task_(task) {}

void BestFinishCalculation::Status(const std::string& text) {
    if (task_ != nullptr) task_->Status(text);
}

bool BestFinishCalculation::Cancelled() {
    // A cancel in the dialog is copied to CancelFlag so that code outside this class sees it too.
    // Once stopped_ is true it stays so until the next CalculateBestFinish, even if the flag is
    // cleared meanwhile.
    if (task_ != nullptr && task_->Cancelled()) flags_.CancelFlag = CancelState::Stopped;
    stopped_ = stopped_ || flags_.CancelFlag == CancelState::Stopped;
    return stopped_;
}

void BestFinishCalculation::Fail(const char* sentence, const std::exception& e) {
    stopped_ = true;
    flags_.CancelFlag = CancelState::Stopped;
    messages_.ShowInfoMessage(FailureText(sentence, FailureOf(e)));
}

void BestFinishCalculation::CalculateBestFinish(std::int32_t scenarioCount) {
    try {
        // A finished run is reused whatever scenario count is asked for now, so a caller who wants
        // a new one must clear the flag first.
        if (finish_.ScenariosComputed) return;
        stopped_ = false;
        ranking_.reset();
        finish_.Reset(pool_.Players.PlayerCount);
        finish_.BestFinishScenarioNumber = 0;

        Status("Calculating current standings baseline");
        flags_.StandingsMode = StandingsKind::Current;
        flags_.StandingsCalcMode = StandingsCalc::AllPlayers;
        flags_.ScoreOnlyPlayer = 0;
        StandingsRequest request;
        request.BuildingWebSite = flags_.BuildingWebSite;
        // This run is the last standings run of the calculation: it is not
        // cancellable (it takes milliseconds), so whatever happens next the
        // rows and the players' totals are those of the current results.
        CalculateStandings(pool_, standings_, request);
        if (Cancelled()) return;
        const auto& rows = standings_.Rows;
        for (int row = 1; row <= rows.Count; ++row) {
            // Rows are in standings order but the baseline is kept by player number: if row 1
            // holds player 7, its place goes to BaselinePlace[7]. Numbers outside the arrays are
            // skipped.
            const int player = rows.StandingsPlayerIndex[static_cast<std::size_t>(row)];
            if (player < 1 || static_cast<std::size_t>(player) >= finish_.BaselinePlace.size()) continue;
            finish_.BaselinePlace[static_cast<std::size_t>(player)] = rows.StandingsPlaces(row);
            finish_.BaselinePoints[static_cast<std::size_t>(player)] = rows.StandingsTotalPoints[static_cast<std::size_t>(row)];
        }

        bool complete = true;
        switch (scenarioCount) {
            case 32768: complete = EnumerateFromRound3(); break;
            case 128: complete = EnumerateFromRound4(); break;
            case 8: complete = EnumerateFromRound5(); break;
            case 2: complete = EnumerateFinal(); break;
            // Any other count leaves `complete` true, so a run that gives only the baseline also
            // counts as finished.
            default: break;
        }
        // Arrays left by a Cancel or a failure are not a finished calculation.
        if (complete) finish_.ScenariosComputed = true;
    } catch (const std::exception& e) {
        Fail(kCalculateFailure, e);
    }
}

bool BestFinishCalculation::EnumerateFromRound3() { return Enumerate(3, kEnumerateFailure[3]); }
bool BestFinishCalculation::EnumerateFromRound4() { return Enumerate(4, kEnumerateFailure[4]); }
bool BestFinishCalculation::EnumerateFromRound5() { return Enumerate(5, kEnumerateFailure[5]); }
bool BestFinishCalculation::EnumerateFinal() { return Enumerate(6, kEnumerateFailure[6]); }

// These run a single step on whatever ScenarioResultsString holds; every successful call appends
// one more scenario to table_.
bool BestFinishCalculation::ApplyRound3Scenario() { return Apply(3, kApplyFailure[3]); }
bool BestFinishCalculation::ApplyRound4Scenario() { return Apply(4, kApplyFailure[4]); }
bool BestFinishCalculation::ApplyRound5Scenario() { return Apply(5, kApplyFailure[5]); }
bool BestFinishCalculation::ApplyFinalScenario() { return Apply(6, kApplyFailure[6]); }

bool BestFinishCalculation::Enumerate(int startRound, const char* failure) {
    try {
        // The table starts empty, so the scenario with counter value `s` ends up at index `s` of
        // the table, the number by which the folds refer to it.
        table_ = ScenarioTable{};
        const int first = FirstOpenGame(startRound);
        const int open = kGames + 1 - first;
        const int width = FieldWidth(startRound);
        std::array<int, 64> r{};
        // Decided games keep these results in all scenarios; the entries of the open games are
        // overwritten in each pass.
        for (int g = 1; g <= kGames; ++g) r[static_cast<std::size_t>(g)] = ResultOf(pool_, g);
        std::string& text = finish_.ScenarioResultsString;
        // A binary counter over the open games, the first one its most
        // significant digit: 0 the upper outcome, 1 the lower. The upper
        // outcome of games 49-60 is the winner of the lower-numbered game
        // feeding it, whose line the scenario (or the results) gives.
        for (int s = 0; s < (1 << open); ++s) {
            text.assign(static_cast<std::size_t>(open * width), ' ');
            for (int j = 0; j < open; ++j) {
                const int g = first + j;
                // With games 61 to 63 open and s = 5, binary 101, the outcomes are 1, 0 and 1, and
                // the text becomes "1 0 1 ".
                const int lower = (s >> (open - 1 - j)) & 1;
                // Games must be filled in ascending order: game 57 takes its line from a feeding
                // game that this same loop may just have set. From game 61 on, the value is the
                // side itself, 0 or 1, not a line.
                const int v = g <= 60 ? r[static_cast<std::size_t>(FeedingGame(g, lower))] : lower;
                r[static_cast<std::size_t>(g)] = v;
                const auto at = static_cast<std::size_t>(j * width);
                if (v >= 10) {
                    text[at] = static_cast<char>('0' + v / 10);
                    text[at + 1] = static_cast<char>('0' + v % 10);
                } else {
                    text[at] = static_cast<char>('0' + v);
                }
            }
            if (!Apply(startRound, kApplyFailure[startRound])) return false;
        }
        if (Cancelled()) return false;
        ranking_ = std::make_unique<ScenarioRanking>(pool_, table_);
        // The result is not needed here: after a cancel the scenarios ranked so far are still
        // recorded below, and stopped_ makes the return value false.
        Rank(startRound);
        return UpdateBestFinish(startRound) && !stopped_;
    } catch (const std::exception& e) {
        Fail(failure, e);
        return false;
    }
}

bool BestFinishCalculation::Apply(int startRound, const char* failure) {
    try {
        const int first = FirstOpenGame(startRound);
        // A change of start round drops the scenarios collected so far, because all rows of the
        // table must cover the same open games.
        if (table_.StartRound != startRound || table_.OpenGames.empty()) {
            table_ = ScenarioTable{};
            table_.StartRound = startRound;
            for (int g = first; g <= kGames; ++g) table_.OpenGames.push_back(g);
        }
        const int width = FieldWidth(startRound);
        const std::string_view text = finish_.ScenarioResultsString;
        // Room for the longest case, the 15 games open from round 3.
        std::array<std::int8_t, 15> values{};
        for (int g = first; g <= kGames; ++g) {
            const auto at = static_cast<std::size_t>((g - first) * width);
            // A text that is too short gives an empty field, which is rejected below like a blank
            // one. Only trailing blanks are trimmed, so " 5" fails while "5 " is read as 5.
            const std::string_view field = at < text.size() ? TrimRight(text.substr(at, static_cast<std::size_t>(width))) : "";
            if (field.empty() || !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                throw ZbError(kTypeMismatch, "Type mismatch");
            }
            int v = 0;
            for (char c : field) v = 10 * v + (c - '0');
            values[static_cast<std::size_t>(g - first)] = static_cast<std::int8_t>(CleanPickValue(g, v));
        }
        // Values lie one scenario after another, as many per scenario as there are open games.
        // They are added only after all fields have parsed, so a bad text leaves no partial
        // scenario behind.
        table_.Values.insert(table_.Values.end(), values.begin(), values.begin() + (kGames + 1 - first));
        return true;
    } catch (const std::exception& e) {
        Fail(failure, e);
        return false;
    }
}

bool BestFinishCalculation::Rank(int startRound) {
    const int total = table_.Count();
    // The flag is true for start round 5 alone, the one case in which UpdateBestFinish reads the
    // final slots. The callback reports progress and answers whether to stop; `min` keeps the
    // number shown within the total after the last scenario.
    const int folded = ranking_->Run(Threads, startRound == 5, [&](int ranked) {
        Status("Calculating current standings for scenario # " + std::to_string(std::min(ranked + 1, total)));
        return Cancelled();
    });
    finish_.BestFinishScenarioNumber = folded;
    return folded == total;
}

bool BestFinishCalculation::UpdateBestFinish(int startRound) {
    try {
        if (!ranking_) return true;
        // Limited by the arrays as well as by the ranking; arrays that were never sized give -1,
        // and the loop does not run.
        const int players = std::min(ranking_->Players(), static_cast<int>(finish_.RootForCount.size()) - 1);
        for (int player = 1; player <= players; ++player) {
            const FinishFold& f = ranking_->Fold(player);
            // A key of 0 means no scenario was folded for this player, so the blank and zero
            // entries made by Reset stay.
            if (f.BestKey == 0) continue;
            const auto p = static_cast<std::size_t>(player);
            // A key is twice the rank plus 1 if the place is shared: key 7 gives rank 3, shared,
            // and key 6 gives rank 3 alone.
            const int best = f.BestKey >> 1, worst = f.WorstKey >> 1;
            const bool bestShared = (f.BestKey & 1U) != 0, worstShared = (f.WorstKey & 1U) != 0;
            finish_.BestFinishRank[p] = static_cast<std::int16_t>(best);
            finish_.BestFinishTied[p] = bestShared ? 1 : 0;
            finish_.BestFinishPlace[p] = PlaceText(best, bestShared);
            finish_.BestFinishPoints[p] = f.BestPoints;
            finish_.WorstFinishRank[p] = static_cast<std::int16_t>(worst);
            finish_.WorstFinishTied[p] = worstShared ? 1 : 0;
            finish_.WorstFinishPlace[p] = PlaceText(worst, worstShared);
            finish_.WorstFinishPoints[p] = f.WorstPoints;
            finish_.RootForCount[p] = f.RootForCount();
            if (startRound == 5) {
                for (int slot = 1; slot <= 8; ++slot) {
                    // A negative scenario marks an unused slot. Three open games make eight
                    // scenarios, so eight slots are enough.
                    const int scenario = ranking_->Slot(player, slot);
                    if (scenario >= 0) RecordRootFor(player, 5, table_.Results(pool_, scenario), slot);
                }
            } else {
                RecordRootFor(player, startRound, table_.Results(pool_, f.BestScenario));
            }
        }
        return true;
    } catch (const std::exception& e) {
        Fail(kUpdateFailure, e);
        return false;
    }
}

void BestFinishCalculation::RecordRootFor(int player, int startRound, const std::array<int, 64>& results, int slot) {
    const auto p = static_cast<std::size_t>(player);
    const auto team = [&](int region, int game) {
        return TallyTeamAt(pool_, tally_, region, results[static_cast<std::size_t>(game)]);
    };
    // The champion of the region on that side of semifinal 61 or 62.
    const auto champion = [&](int semifinal, int side) {
        const int region = RegionOfSemifinalSide(semifinal, side);
        return team(region, RegionalFinal(region));
    };
    if (startRound == 3) {
        // The regional final's loser: the feeding team whose line is not its result.
        for (int region = 1; region <= 4; ++region) {
            const int upper = FeedingGame(RegionalFinal(region), 0);
            const int loser = results[static_cast<std::size_t>(upper)] == results[static_cast<std::size_t>(RegionalFinal(region))]
                                  ? upper + 1
                                  : upper;
            finish_.RootForRegionalFinalLoser[p][static_cast<std::size_t>(region)] = team(region, loser);
        }
    }
    if (startRound == 3 || startRound == 4) {
        // Result 0 means the upper side won, so the loser is side 1; the finalists below take the
        // opposite side.
        finish_.RootForSemifinalLoser[p][1] = champion(61, results[61] == 0 ? 1 : 0);
        finish_.RootForSemifinalLoser[p][2] = champion(62, results[62] == 0 ? 1 : 0);
    }
    // The final slot is checked only here, since the losers recorded above do not depend on it.
    if (startRound < 3 || startRound > 6 || slot < 1 || slot > 8) return;
    const Text<20> finalist1 = champion(61, results[61] == 1 ? 1 : 0);
    const Text<20> finalist2 = champion(62, results[62] == 1 ? 1 : 0);
    // Result 0 of the final goes to the winner of game 61. With 1, 0 and 1 for games 61 to 63, the
    // finalists are the lower side of 61 and the upper side of 62, and the second one is champion.
    const bool firstWins = results[63] == 0;
    // For start rounds other than 5 the passed slot is ignored and slot 1 is written.
    const auto s = static_cast<std::size_t>(startRound == 5 ? slot : 1);
    finish_.RootForFinalWinner[p][s] = firstWins ? finalist1 : finalist2;
    finish_.RootForFinalLoser[p][s] = firstWins ? finalist2 : finalist1;
}

}  // namespace zb
