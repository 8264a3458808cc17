// Scoring one player's picks against the results: standard, seed and underdog
// points of every correct pick, correct picks per round, which picks are still
// alive and the possible points they can add, the champion status and the
// pick percentage. Everything here is recomputed by every standings run.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "model/Pool.h"
#include "scoring/GameFacts.h"
#include "scoring/RunPoller.h"
#include "scoring/PointRules.h"
#include "shell/RunFlags.h"

namespace zb {

// What a standings run is asked to do (the run flags the callers set).
struct StandingsRequest {
    StandingsKind StandingsMode = StandingsKind::Current;
    StandingsCalc StandingsCalcMode = StandingsCalc::AllPlayers;
    int ScoreOnlyPlayer = 0;
    bool BuildingWebSite = false;  // collect the leaders list

    // The request the session's run flags make.
    static StandingsRequest From(const RunFlags& flags) {
        return {flags.StandingsMode, flags.StandingsCalcMode, flags.ScoreOnlyPlayer, flags.BuildingWebSite};
    }
};

// Work arrays of the player being scored, indexed by game 1..63.
struct PlayerWork {
    std::array<std::int32_t, 64> PickedSeed{};
    std::array<char, 64> PickUpsetMark{};
    std::array<std::int32_t, 64> PickSeedDiff{};
};

// Points each game gave the single player of mode "I", by game 1..63.
struct GamePoints {
    std::array<std::int32_t, 64> GameStandardPoints{};
    std::array<std::int32_t, 64> GameSeedPoints{};
    std::array<std::int32_t, 64> GameUnderdogPoints{};
};

// One player's totals, as the player table stores them.
struct PlayerScore {
    std::int32_t StandardPoints = 0, SeedPoints = 0, UnderdogPoints = 0, TotalPoints = 0;
    std::int32_t PossibleStandardPoints = 0, PossibleSeedPoints = 0, PossibleUnderdogPoints = 0, PossiblePoints = 0;
    std::array<std::int16_t, 7> Correct{};  // rounds 1..6; 6 is the champion status
    float PickPercentage = 0;

    bool operator==(const PlayerScore&) const = default;
};

// Sums of a weight per game over the games of a bit mask, read a byte of the
// mask at a time.
class MaskSums {
public:
    void Set(const std::array<std::int64_t, 64>& weight) {
        for (std::size_t k = 0; k < 8; ++k) {
            for (std::size_t b = 1; b < 256; ++b) {
                // A byte's sum: its lowest bit's weight plus the rest's.
                const auto low = static_cast<std::size_t>(std::countr_zero(b));
                byByte_[k][b] = weight[8 * k + low] + byByte_[k][b & (b - 1)];
            }
        }
    }
    std::int64_t Of(std::uint64_t games) const {
        std::int64_t sum = 0;
        for (std::size_t k = 0; k < 8; ++k) sum += byByte_[k][(games >> (8 * k)) & 0xFF];
        return sum;
    }

private:
    std::array<std::array<std::int64_t, 256>, 8> byByte_{};
};

// Scores players of one pool against one set of game facts. The points a
// correct or still-alive pick is worth depend only on the pick and the game,
// so each game's standard, seed and underdog points are worked out once per
// player and added to the current or the possible totals as the game allows.
class PlayerScorer {
public:
    PlayerScorer(const Pool& pool, const GameFacts& facts);

    // Mode "I": also fill the per-game points of the players scored.
    void SetGamePoints(GamePoints* perGame) { perGame_ = perGame; }

    // Scores player `player` of the pool; the run's decided-game count gives
    // the pick percentage, `standingsMode` "P" exchanges the two totals.
    PlayerScore Score(const Pool& pool, int player, int gamesDecided, StandingsKind standingsMode);

    // The steps of scoring, on the current player.
    void BeginPlayer(const PickRow& picks);
    void GetPlayerPickedSeeds();
    void MarkPickedUpsets();
    // The round steps: correct, alive and bye picks. Rounds 5 and 6 go
    // together, along each region's chain.
    void ScoreRounds();
    // The kill passes of every round and the picks they leave to pay.
    void CalculatePossiblePoints();

    // Points one pick of `game` in `round` is worth, by kind: standard
    // points, seed points of the picked team's seed, and the underdog bonus
    // when the pick is an underdog pick and the game was, or can still be,
    // an upset from that side.
    std::int32_t StandardPointsOf(int round) const { return rules_.Standard[static_cast<std::size_t>(round)]; }
    std::int32_t SeedPointsOf(int seed, int round) const { return rules_.SeedPoints(seed, round); }
    std::int32_t UpsetBonusOf(int game) const;

    const PlayerWork& Work() const { return work_; }
    const PointRules& Rules() const { return rules_; }

private:
    void ScoreSemifinalsAndFinal();
    void AddGamePoints();
    struct GamePay {
        std::int32_t Seed, Underdog;
    };
    // What a right pick of `seed` pays in game g, as an underdog pick or not
    // by `upset`, `diff` the seed difference of the teams that met.
    GamePay PayOf(std::size_t g, int seed, PickUpset upset, int diff) const;
    // The picked team's seed in game g: its line's for games 1-60, followed
    // along the sides for games 61-63 (FollowPickedSides sets those).
    int SeedOfPick(std::size_t g) const {
        return seedTable_[static_cast<std::size_t>(seedIndex_[g] + (pick_[g] & lineMask_[g]))];
    }
    void FollowPickedSides();
    PlayerScore Finish(const Pool& pool, int player, int gamesDecided, StandingsKind standingsMode);

    const GameFacts& facts_;
    const PointRules rules_;
    GamePoints* perGame_ = nullptr;
    // Each game's underdog bonus by side, laid out for the scoring loop.
    std::array<std::array<std::int32_t, 64>, 2> upsetFixed_{}, upsetByDiff_{};
    std::uint64_t bonusGames_ = 0;  // bit g: an underdog pick of game g can pay
    std::array<std::int32_t, 65> teamSeed_{};   // by team index 0..64
    std::array<std::int32_t, 33> upperSeed_{};  // first-round pairings
    std::array<std::int32_t, 33> lowerSeed_{};
    std::array<int, 64> roundOf_{};
    // Seeds by region and line (a region's no pick value last), then the
    // player's seeds of games 61-63; each game's start in it.
    static constexpr std::size_t kSideSeeds = 4 * (kLinesPerRegion + 1);
    std::array<std::int32_t, kSideSeeds + 3> seedTable_{};
    std::array<std::int16_t, 64> seedIndex_{}, lineMask_{};
    std::array<GamePay, 66> firstRoundPay_{};  // by 2 x game + side
    // What the right picks of a mask's games pay: seed points, and underdog
    // points in the first round.
    MaskSums rightSeedSums_, rightFirstRoundBonusSums_;
    // What a clean pick of game g is compared with: its result where a team
    // won it (-1, no pick value, elsewhere), and the first value and the
    // width of the lines that come from its upper feeding game.
    std::array<std::int16_t, 64> resultValue_{}, upperFirst_{}, halfWidth_{}, noPick_{};
    std::uint64_t unplayed_ = 0, byes_ = 0, paidGames_ = 0;  // bit g: undecided, decided by a bye, in a paying round

    std::array<std::int16_t, 64> pick_{};
    PlayerWork work_;
    // Bit g of the current player: the pick is a team, is right, names a
    // team of the upper or of the lower feeding game.
    std::uint64_t valid_ = 0, right_ = 0, upper_ = 0, lower_ = 0;
    std::uint64_t paidCurrent_ = 0, paidPossible_ = 0;  // bit g: game g pays as current / possible
    std::uint64_t alive_ = 0;                           // bit g: the pick of game g is alive
    std::array<std::int64_t, 2> seed_{}, underdog_{};        // current, possible
    std::array<std::int16_t, 7> correct_{}, possibleCount_{};
};

// Scores the players the request names (every player for "G", else only
// ScoreOnlyPlayer) into the player table's score columns. A large "G" run scores blocks of players on up to `threads` threads (0:
// as many as pay at its size); a player's score is his own, so the columns
// come out the same on any number. Returns false when the run was
// cancelled; players not reached keep their former values.
bool CalculatePlayerPoints(Pool& pool, const GameFacts& facts, int gamesDecided, const StandingsRequest& request,
                           GamePoints* perGame, RunPoller& poller, int threads = 0);

// Threads a "G" run of `players` shares its scoring and its tie-break
// ordering with, by the helper threads' one rule: `requested` when set, else
// one for every few thousand players.
int StandingsThreads(int requested, int players);

// Players whose every table column exists (a short column never indexes past).
int UsablePlayerCount(const PlayerTable& table);

// Makes the score columns long enough for `count` players.
void EnsureScoreColumns(PlayerTable& table, int count);

// Puts a player's score into his score columns, which must be long enough.
void StorePlayerScore(PlayerTable& table, int player, const PlayerScore& score);

}  // namespace zb
