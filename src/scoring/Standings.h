// The standings run: every player scored, ranked by total points, ties broken
// by up to three tie-breakers, places numbered with shared places ("2t"), and
// the leaders list of the web site's home page.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/Pool.h"
#include "model/Text.h"
#include "scoring/ClassRotation.h"
#include "scoring/GameFacts.h"
#include "scoring/PlayerScoring.h"
#include "scoring/RunPoller.h"
#include "scoring/Champions.h"

namespace zb {

// One row per player, row 1 first in the standings; every field indexed by
// row 1..Count (entry 0 unused). The player's own texts are not copied: the
// row reads them from the player table through its player's number.
struct StandingsRows {
    int Count = 0;
    std::vector<std::int32_t> StandingsSeedPoints, StandingsUnderdogPoints, StandingsStandardPoints,
        StandingsTotalPoints;
    std::vector<std::int16_t> StandingsTieBreakers;
    std::vector<float> StandingsSortKey1, StandingsSortKey2, StandingsSortKey3;
    // The place: its number and whether it is shared; StandingsPlaces gives the text.
    std::vector<std::int32_t> StandingsPlaceNumbers;
    std::vector<std::uint8_t> StandingsPlaceTied;
    std::vector<Text<20>> StandingsChampions;
    std::vector<std::array<std::int16_t, 7>> StandingsCorrect;  // rounds 1..6
    std::vector<std::int32_t> StandingsPossibleStandardPoints, StandingsPossibleSeedPoints,
        StandingsPossibleUnderdogPoints, StandingsPossiblePoints;
    std::vector<float> StandingsPickPercentages;
    std::vector<std::int32_t> StandingsPlayerIndex;

    // Place text: a blank, the number, "t" when shared, blank-padded to 6
    // characters (longer only for places past 9999, which keep their "t").
    std::string StandingsPlaces(int row) const;

    // The ID, information texts and flags of the row's player in `players`
    // (the table the run ranked); blank when the player is not in it.
    const Text<50>& StandingsIds(const PlayerTable& players, int row) const;
    const Text<50>& StandingsInfo1(const PlayerTable& players, int row) const;
    const Text<50>& StandingsInfo2(const PlayerTable& players, int row) const;
    const Text<50>& StandingsInfo3(const PlayerTable& players, int row) const;
    const Text<1>& StandingsInfo4Flags(const PlayerTable& players, int row) const;
    const Text<1>& StandingsInfo5Flags(const PlayerTable& players, int row) const;

    // Count rows, every one blank and zero.
    void Reset(int count);
    // Sizes the rows for `count` without clearing them; the caller fills them.
    void Resize(int count);
    // Reorders whole rows: new row k is old row from[k] (k = 1..Count).
    void Permute(const std::vector<int>& from);

    template <class F>
    void ForEachField(F&& f) {
        f(StandingsSeedPoints), f(StandingsUnderdogPoints), f(StandingsStandardPoints);
        f(StandingsTotalPoints), f(StandingsTieBreakers), f(StandingsSortKey1), f(StandingsSortKey2);
        f(StandingsSortKey3), f(StandingsPlaceNumbers), f(StandingsPlaceTied), f(StandingsChampions);
        f(StandingsCorrect), f(StandingsPossibleStandardPoints), f(StandingsPossibleSeedPoints);
        f(StandingsPossibleUnderdogPoints), f(StandingsPossiblePoints), f(StandingsPickPercentages);
        f(StandingsPlayerIndex);
    }

private:
    // The row's player in `players`, 0 (the unused entry) when it is not there.
    std::size_t PlayerOf(const PlayerTable& players, int row) const;
};

// Places 1 to 10 of the current standings, for the web site's home page;
// fields indexed 1..LeaderCount.
struct LeadersList {
    int LeaderCount = 0;
    std::vector<Text<6>> LeaderPlaces;
    std::vector<Text<50>> LeaderIds;
    std::vector<std::int32_t> LeaderTotals;
    std::vector<Text<6>> LeaderTieCounts;  // the player's number from 2 on, blank for player 1
};

// The state of the standings runs of one session: what the last run left,
// for the dialogs, reports and scenario calculations that read it.
class Standings {
public:
    GameFacts Facts;
    int GamesDecided = 0;
    std::int32_t HighestTotalPoints = 0;
    GamePoints PerGame;  // the single player of mode "I"
    StandingsRows Rows;
    LeadersList Leaders;
    TeamTally Tally;     // counts the champion lookups of the rows add
    // Threads a run may share its work with; 0 lets it choose by the size.
    int Threads = 0;

private:
    friend bool CalculateStandings(Pool&, Standings&, const StandingsRequest&, ProgressBars*, LongTask*);

    // The ranking steps of a run; order_[row] is the player of that row.
    void SortStandingsByPoints(const PlayerTable& table, int count);
    void CalculateTieBreakers(Pool& pool, int count);
    // The three tie-break keys as unsigned numbers in the same order, the
    // first two in High: one integer compare instead of three float ones.
    struct TieKey {
        std::uint64_t High = 0;
        std::uint32_t Low = 0;
        auto operator<=>(const TieKey&) const = default;
    };
    // What one thread needs to order tie groups, kept between runs.
    struct GroupWork {
        std::vector<int> pos, start, order, scratch;
        std::vector<TieKey> keys;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> sorted;  // a key's words, its position in the low bits
        ClassRotation rotation;
    };
    // Orders the rows of every group of equal totals by the tie-break keys,
    // numbers their places and fills them; parts of whole groups go to
    // helper threads in a large run.
    void SortStandingsTieBreak(const Pool& pool, int count);
    void SortTiedGroup(GroupWork& work, int first, int rowsAfter);
    void FillRows(const Pool& pool, const std::array<Text<20>, 66>& names, int first, int last, TeamTally& tally);
    void BuildLeaders(const PlayerTable& players);

    // Ranking work, kept between runs so that repeated runs reuse it.
    std::vector<int> order_, bucketStart_, groupFirst_;
    std::vector<TieKey> keys_, playerKeys_;
    std::vector<std::int32_t> place_;
    std::vector<std::uint8_t> tied_;
    GroupWork groupWork_;
    std::vector<std::int8_t> champion_;  // by player: PickedChampionTeam
};

// Runs the standings: scores the players the request names; for mode "G"
// also ranks them into Rows (and the leaders list while the web site is
// built). `bars`: the progress form's, while it shows the run. `task`: the
// working dialog's, while it runs the task; only then can the run yield and
// be cancelled. Returns false when the run was cancelled.
bool CalculateStandings(Pool& pool, Standings& standings, const StandingsRequest& request,
                        ProgressBars* bars = nullptr, LongTask* task = nullptr);

// One player at a time, as CalculateStandings scores a request for one
// player's points by game (mode "I"), for runs that score many in turn (a
// report page each): what the results tell and the scorer are worked out
// once, not for every player. The results must not change meanwhile.
class OnePlayerStandings {
public:
    OnePlayerStandings(Pool& pool, Standings& standings);
    // Scores `player` into his score columns and standings.PerGame.
    void Score(int player);

private:
    Pool& pool_;
    Standings& standings_;
    int players_;
    PlayerScorer scorer_;
};

// Place text: a blank, the number, "t" when shared, blank-padded to 6
// characters (longer only for places past 9999, which keep their "t").
std::string PlaceText(int place, bool shared);

// The largest total of players 1..count, at least 0.
std::int32_t FindHighestTotalPoints(const PlayerTable& table, int count);

// Key value of tie-break method `code` (0-8) for one player, larger ranks
// higher; `actualTotal` is the entered total points of the final game.
float TieBreakKey(int code, const PlayerTable& table, int player, int actualTotal);

}  // namespace zb
