// Ranks every scenario of a best-finish run exactly as a full standings run
// on that scenario's results would, without writing the results: the decided
// games are scored once per player, the open games round by round as the
// scenarios change them (one pass per game over every player), and each
// scenario's places come from one number per player that holds his total
// and tie-break keys, counted or sorted by its digits. Each player keeps only
// what his outcomes amount to (FinishFold), so runs of scenarios are ranked
// on several threads and their folds merged in order.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "model/Pool.h"

namespace zb {

// The scenarios of a run: the open games, and for each scenario, in the order
// they are enumerated, the values its results give them.
struct ScenarioTable {
    int StartRound = 0;
    std::vector<int> OpenGames;       // ascending
    std::vector<std::int8_t> Values;  // Count() rows of OpenGames.size() values

    int Count() const {
        return OpenGames.empty() ? 0 : static_cast<int>(Values.size() / OpenGames.size());
    }
    // The pool's results of games 1-63 (cleaned, index = game), the open
    // games as scenario `scenario` decides them.
    std::array<int, 64> Results(const Pool& pool, int scenario) const;
};

// What one player's outcomes so far amount to. An outcome is a place key
// (2 x place number, + 1 when the place is shared; smaller is better) and
// the player's total points.
struct FinishFold {
    std::uint16_t BestKey = 0;  // 0 before the first scenario
    std::uint16_t WorstKey = 0;
    std::int32_t BestPoints = 0, WorstPoints = 0;
    std::int32_t BestScenario = -1;
    // Scenarios at the best place number: the shared ones up to the first
    // untied one, and the untied ones.
    std::int32_t SharedAtBest = 0, UntiedAtBest = 0;

    // Folds the next outcome in scenario order. True when it equals the
    // best place and tie state or beats the best: the root-for teams are
    // recorded for it.
    bool Note(std::uint16_t key, std::int32_t points, std::int32_t scenario) {
        // Most outcomes lie strictly between the best place and the worst.
        if ((key >> 1) > (BestKey >> 1) && key < WorstKey) return false;
        return NoteEdge(key, points, scenario);
    }
    // Appends the fold of the scenarios that follow this one's.
    void Merge(const FinishFold& later);
    // Scenarios after the first that reached the best place number with the
    // tie state the best had at that moment, since that place was first reached.
    std::int32_t RootForCount() const {
        return (SharedAtBest > 0 ? SharedAtBest - 1 : 0) + (UntiedAtBest > 0 ? UntiedAtBest - 1 : 0);
    }

private:
    bool NoteEdge(std::uint16_t key, std::int32_t points, std::int32_t scenario);
};

class ScenarioRanking {
public:
    // Scores the decided games of the pool's players once. The pool is not
    // read again after this, nor changed; the table must outlive the ranking.
    ScenarioRanking(const Pool& pool, const ScenarioTable& table);
    ~ScenarioRanking();

    // Ranks the scenarios on up to `threads` threads (0: as many as suit the
    // machine and the work) and folds every player's outcomes. `poll` runs on
    // the calling thread now and then (at least every 50 ms) with the number
    // of scenarios ranked so far; true stops the run. With `slots`, the
    // scenarios of each player's first eight root-for records are kept, on
    // one thread. Returns how many scenarios, from the first on, the folds
    // hold: all of them unless the run was stopped.
    int Run(int threads, bool slots, const std::function<bool(int)>& poll);

    int Players() const;
    const FinishFold& Fold(int player) const;  // player 1..Players()
    // Scenario recorded in root-for slot 1..8 of a player, -1 for none.
    int Slot(int player, int slot) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zb
