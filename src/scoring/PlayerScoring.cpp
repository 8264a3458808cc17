#include "scoring/PlayerScoring.h"

#include <algorithm>
#include <bit>
#include <memory>

#include "model/Bracket.h"
#include "model/FieldSize.h"
#include "model/GameLabels.h"
#include "scoring/HelperThreads.h"
#include "scoring/PickReading.h"

namespace zb {

namespace {

template <class T>
void AtLeast(std::vector<T>& v, std::size_t n) {
    if (v.size() < n) v.resize(n);
}

constexpr std::uint64_t Bit(std::size_t g) { return std::uint64_t{1} << g; }

// Bits 0, 2, 4, ... of x, at most `Width` bits wide, packed into bits 0, 1, 2, ...
template <int Width>
constexpr std::uint64_t EvenBitsPacked(std::uint64_t x) {
    x &= 0x5555555555555555ULL;
    if constexpr (Width > 2) x = (x | (x >> 1)) & 0x3333333333333333ULL;
    if constexpr (Width > 4) x = (x | (x >> 2)) & 0x0F0F0F0F0F0F0F0FULL;
    if constexpr (Width > 8) x = (x | (x >> 4)) & 0x00FF00FF00FF00FFULL;
    if constexpr (Width > 16) x = (x | (x >> 8)) & 0x0000FFFF0000FFFFULL;
    return x;
}

// Bits of the games of round 1-6.
constexpr std::uint64_t RoundBits(int round) {
    return (Bit(static_cast<std::size_t>(GamesInRound(round))) - 1) << FirstGameOfRound(round);
}

// The alive bits of the games feeding each game of `Round` (2-6), moved onto
// that game: of the upper feeding game (side 0), the lower (1), or either (2).
// The feeding games are the previous round's, two a game, in order.
template <int Round>
std::uint64_t FedFrom(std::uint64_t alive, int side) {
    const std::uint64_t feed = (alive & RoundBits(Round - 1)) >> FirstGameOfRound(Round - 1);
    const std::uint64_t picked = side == 2 ? feed | (feed >> 1) : feed >> side;
    return EvenBitsPacked<2 * GamesInRound(Round)>(picked) << FirstGameOfRound(Round);
}

// Calls f with each round From..To in turn, as a constant.
template <int From, int To, class F>
void ForEachRound(F&& f) {
    [&]<int... K>(std::integer_sequence<int, K...>) {
        (f(std::integral_constant<int, From + K>{}), ...);
    }(std::make_integer_sequence<int, To - From + 1>{});
}

// Adds the right picks by round 1-6 among the games of a mask to `counts`,
// from one bit count of all of it: per 2 bits, per 4, per byte, then the
// bytes of each round added.
inline void AddByRound(std::uint64_t games, std::array<std::int16_t, 7>& counts) {
    const std::uint64_t x = games >> 1;  // game g at bit g - 1: round 1 in bytes 0-3
    const std::uint64_t by2 = x - ((x >> 1) & 0x5555555555555555ULL);
    const std::uint64_t by4 = (by2 & 0x3333333333333333ULL) + ((by2 >> 2) & 0x3333333333333333ULL);
    const std::uint64_t by8 = (by4 + (by4 >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    const auto add = [&](std::size_t r, std::uint64_t v) { counts[r] = static_cast<std::int16_t>(counts[r] + static_cast<std::int16_t>(v)); };
    add(1, ((by8 & 0xFFFFFFFFULL) * 0x01010101ULL >> 24) & 0xFF);
    add(2, ((by8 >> 32) & 0xFF) + ((by8 >> 40) & 0xFF));
    add(3, (by8 >> 48) & 0xFF);
    add(4, (by4 >> 56) & 0xF);
    add(5, (by2 >> 60) & 0x3);
    add(6, (x >> 62) & 1);
}

}  // namespace

PlayerScorer::PlayerScorer(const Pool& pool, const GameFacts& facts) : facts_(facts), rules_(pool.Setup) {
    for (int g = 1; g <= kGames; ++g) {
        const UnderdogPay pay = rules_.UnderdogPayOf(g, facts);
        for (std::size_t side = 0; side < 2; ++side) {
            upsetFixed_[side][static_cast<std::size_t>(g)] = pay.Fixed[side];
            upsetByDiff_[side][static_cast<std::size_t>(g)] = pay.ByDiff[side];
            if (pay.Fixed[side] != 0 || pay.ByDiff[side] != 0) bonusGames_ |= Bit(static_cast<std::size_t>(g));
        }
    }
    for (int i = 0; i < 64; ++i) teamSeed_[static_cast<std::size_t>(i)] = SeedLabelNumber(pool, i + 1);
    teamSeed_[64] = kNoSeed;
    for (std::size_t g = 1; g <= 32; ++g) {
        upperSeed_[g] = teamSeed_[2 * g - 2];
        lowerSeed_[g] = teamSeed_[2 * g - 1];
    }
    // Lines by region, each region's no pick value last.
    for (std::size_t region = 0; region < 4; ++region) {
        for (std::size_t line = 0; line < kLinesPerRegion; ++line) {
            seedTable_[region * (kLinesPerRegion + 1) + line] = teamSeed_[region * kLinesPerRegion + line];
        }
        seedTable_[region * (kLinesPerRegion + 1) + kLinesPerRegion] = kNoSeed;
    }
    for (int r = 1; r <= 6; ++r) {
        if (rules_.PaidRound[static_cast<std::size_t>(r)]) paidGames_ |= RoundBits(r);
    }
    resultValue_[0] = -1;
    for (int g = 1; g <= kGames; ++g) {
        const auto gi = static_cast<std::size_t>(g);
        const int round = RoundOfGame(g);
        const int result = ResultOf(pool, g);
        roundOf_[gi] = round;
        const int region = RegionOfGame(g);
        seedIndex_[gi] = static_cast<std::int16_t>(g <= 60 ? (kLinesPerRegion + 1) * (region - 1) : kSideSeeds + g - 61);
        lineMask_[gi] = static_cast<std::int16_t>(g <= 60 ? -1 : 0);
        upperFirst_[gi] = detail::kPickBlocks.First[gi];
        halfWidth_[gi] = static_cast<std::int16_t>(detail::kPickBlocks.Width[gi] / 2);
        noPick_[gi] = static_cast<std::int16_t>(NoPickValue(g));
        const bool decided = IsDecided(g, result);
        const bool bye = g <= 60 && rules_.ByeRound[static_cast<std::size_t>(round)] && decided &&
                         ClassifyPickValue(pool, result, region) == PickClass::Bye;
        unplayed_ |= std::uint64_t{!decided} << g;
        byes_ |= std::uint64_t{bye} << g;
        // A cleaned pick is never -1: a game without a winning team rights no pick.
        resultValue_[gi] = static_cast<std::int16_t>(decided && !bye ? result : -1);
    }
    for (std::size_t g = 1; g <= 32; ++g) {
        const int upper = upperSeed_[g], lower = lowerSeed_[g];
        for (std::size_t side = 0; side < 2; ++side) {
            const int seed = side == 0 ? upper : lower;
            firstRoundPay_[2 * g + side] =
                PayOf(g, seed, FirstRoundPickUpset(seed, upper, lower), upper > lower ? upper - lower : lower - upper);
        }
    }
    // A right pick names the winner, so what it pays in seed points, and in
    // the first round in underdog points, is known before any player.
    std::array<std::int32_t, 64> winnerSeed{};
    for (std::size_t g = 1; g <= 60; ++g) {
        const int result = ResultOf(pool, static_cast<int>(g));
        winnerSeed[g] = seedTable_[static_cast<std::size_t>(seedIndex_[g] + std::min(result, kNoPickEarly))];
    }
    FollowSideSeeds(winnerSeed, ResultOf(pool, 61), ResultOf(pool, 62), ResultOf(pool, 63));
    std::array<std::int64_t, 64> seedWeight{}, bonusWeight{};
    for (std::size_t g = 1; g <= 63; ++g) {
        if (resultValue_[g] < 0) continue;
        seedWeight[g] = rules_.SeedPoints(winnerSeed[g], roundOf_[g]);
        if (g <= 32) bonusWeight[g] = firstRoundPay_[2 * g + static_cast<std::size_t>(resultValue_[g] & 1)].Underdog;
    }
    rightSeedSums_.Set(seedWeight);
    rightFirstRoundBonusSums_.Set(bonusWeight);
}

void PlayerScorer::BeginPlayer(const PickRow& picks) {
    const PickBits bits = ReadPicks(picks, {upperFirst_, halfWidth_, noPick_, resultValue_}, pick_);
    right_ = bits.Right;
    upper_ = bits.Upper;
    lower_ = bits.Lower;
    valid_ = bits.Upper | bits.Lower;
    alive_ = 0;
    paidCurrent_ = paidPossible_ = 0;
}

void PlayerScorer::FollowPickedSides() {
    std::array<std::int32_t, 64> seed;
    for (std::size_t g = 57; g <= 60; ++g) seed[g] = SeedOfPick(g);
    seed[61] = seed[62] = seed[63] = 0;
    FollowSideSeeds(seed, pick_[61], pick_[62], pick_[63]);
    for (std::size_t g = 61; g <= 63; ++g) seedTable_[kSideSeeds + g - 61] = seed[g];
}

void PlayerScorer::GetPlayerPickedSeeds() {
    FollowPickedSides();
    for (std::size_t g = 1; g <= 63; ++g) work_.PickedSeed[g] = SeedOfPick(g);
}

// The marks below are worked out with bitwise logic rather than branches:
// picks are as good as random, so branches would mostly be mispredicted.
void PlayerScorer::MarkPickedUpsets() {
    const auto& seed = work_.PickedSeed;
    auto& mark = work_.PickUpsetMark;
    auto& diff = work_.PickSeedDiff;
    const auto setMark = [&](std::size_t g, int upper, int lower, int d) {
        mark[g] = static_cast<char>(kNoUpset + upper * (kUpsetUpper - kNoUpset) + lower * (kUpsetLower - kNoUpset));
        diff[g] = (upper | lower) * d;
    };
    for (std::size_t g = 1; g <= 32; ++g) {
        const int u = upperSeed_[g], l = lowerSeed_[g];
        const PickUpset m = FirstRoundPickUpset(seed[g], u, l);
        setMark(g, m.Upper, m.Lower, u > l ? u - l : l - u);
    }
    for (std::size_t h = 33; h <= 63; ++h) {
        const std::size_t a = FeedingGame(h, 0), b = FeedingGame(h, 1);
        const int sa = seed[a], sb = seed[b];
        const PickUpset m = LaterRoundPickUpset(seed[h], sa, sb);
        setMark(h, m.Upper, m.Lower, sa > sb ? sa - sb : sb - sa);
    }
}

PlayerScorer::GamePay PlayerScorer::PayOf(std::size_t g, int seed, PickUpset upset, int diff) const {
    return {rules_.SeedPoints(seed, roundOf_[g]),
            upset.Upper * (upsetFixed_[0][g] + upsetByDiff_[0][g] * diff) +
                upset.Lower * (upsetFixed_[1][g] + upsetByDiff_[1][g] * diff)};
}

std::int32_t PlayerScorer::UpsetBonusOf(int game) const {
    const auto g = static_cast<std::size_t>(game);
    const char pickMark = work_.PickUpsetMark[g];
    const PickUpset upset{pickMark == kUpsetUpper, pickMark == kUpsetLower};
    return PayOf(g, work_.PickedSeed[g], upset, work_.PickSeedDiff[g]).Underdog;
}

void PlayerScorer::ScoreRounds() {
    ForEachRound<1, 4>([&](auto round) {
        constexpr int r = decltype(round)::value;
        constexpr std::uint64_t games = RoundBits(r);
        // A bye keeps the team alive, a played game the right pick. Unplayed:
        // a first-round pick of a team is alive, a later one when the
        // feeding game its team came through is.
        std::uint64_t unplayedAlive = valid_;
        if constexpr (r >= 2) unplayedAlive = (upper_ & FedFrom<r>(alive_, 0)) | (lower_ & FedFrom<r>(alive_, 1));
        alive_ = (alive_ & ~games) | ((byes_ | right_ | (unplayed_ & unplayedAlive)) & games);
        paidCurrent_ |= right_ & games & paidGames_;
    });
    ScoreSemifinalsAndFinal();
}

// The semifinals and the final follow the region the player sent in: a
// right pick there pays only when every game of its chain from the regional
// final on was right; while a game of the chain is unplayed the pick is as
// alive as the team's last game. A bye in the regional final sends nobody on.
void PlayerScorer::ScoreSemifinalsAndFinal() {
    const auto bit = [](std::uint64_t bits, int game) { return (bits >> game) & 1U; };
    struct Chain {
        std::uint64_t valid, regionalUnplayed, regionalAlive, regionalRight, unplayed, right;
    };
    const auto chain = [&](int semi) {
        const int regional = FeedingGame(semi, pick_[static_cast<std::size_t>(semi)] & 1);
        return Chain{bit(valid_, semi),   bit(unplayed_, regional), bit(alive_, regional),
                     bit(right_, regional), bit(unplayed_, semi),  bit(right_, semi)};
    };
    const auto aliveOf = [](const Chain& c) {
        return c.valid & ((c.regionalUnplayed & c.regionalAlive) | (c.regionalRight & (c.unplayed | c.right)));
    };
    for (int semi = 61; semi <= 62; ++semi) {
        const Chain c = chain(semi);
        alive_ |= aliveOf(c) << semi;
        paidCurrent_ |= (c.regionalRight & c.right & bit(paidGames_, semi)) << semi;
    }
    const Chain c = chain(61 + (pick_[63] & 1));
    const std::uint64_t finalUnplayed = bit(unplayed_, 63), finalRight = bit(right_, 63);
    const std::uint64_t alive =
        bit(valid_, 63) & c.valid &
        ((c.regionalUnplayed & c.regionalAlive) |
         (c.regionalRight & ((c.unplayed & finalUnplayed) | (c.right & (finalUnplayed | finalRight)))));
    alive_ |= alive << 63;
    paidCurrent_ |= (c.regionalRight & c.right & finalRight & bit(paidGames_, 63)) << 63;
}

void PlayerScorer::CalculatePossiblePoints() {
    ForEachRound<1, 6>([&](auto round) {
        constexpr int r = decltype(round)::value;
        constexpr std::uint64_t games = RoundBits(r);
        // A pick stays alive only when the team came through one of the
        // games feeding it, played or not.
        if constexpr (r >= 2) alive_ &= ~games | FedFrom<r>(alive_, 2);
        // Bye games never pay; the semifinals and the final have none.
        paidPossible_ |= alive_ & ~byes_ & games & paidGames_;
    });
}

void PlayerScorer::AddGamePoints() {
    const std::uint64_t current = paidCurrent_, possible = paidPossible_;
    constexpr std::uint64_t firstRound = RoundBits(1);
    // A current pick is right, so the winner's pay, summed from tables; so
    // is a possible pick that is right. The other possible picks (of
    // unplayed games) and the later rounds' underdog bonus are worked out
    // game by game: the bonus depends on the player's own earlier picks.
    // Right picks nearly always stay possible; then both sums are one.
    const std::uint64_t rightPossible = possible & current;
    std::int64_t seedCurrent = rightSeedSums_.Of(current);
    std::int64_t bonusCurrent = rightFirstRoundBonusSums_.Of(current & firstRound);
    std::int64_t seedPossible = seedCurrent, bonusPossible = bonusCurrent;
    if (rightPossible != current) {
        seedPossible = rightSeedSums_.Of(rightPossible);
        bonusPossible = rightFirstRoundBonusSums_.Of(rightPossible & firstRound);
    }
    for (std::uint64_t games = possible & ~current & firstRound; games != 0; games &= games - 1) {
        const auto g = static_cast<std::size_t>(std::countr_zero(games));
        const GamePay pay = firstRoundPay_[2 * g + static_cast<std::size_t>(pick_[g] & 1)];
        seedPossible += pay.Seed;
        bonusPossible += pay.Underdog;
    }
    // Later, the underdog is the picked team against the one the player
    // sent in from the other side. Only a game that can pay a bonus, or a
    // possible pick of an unplayed game, adds anything.
    const std::uint64_t later = (((current | possible) & bonusGames_) | (possible & ~current)) & ~firstRound;
    if (later >> 61 != 0) FollowPickedSides();
    for (std::uint64_t games = later; games != 0; games &= games - 1) {
        const auto g = static_cast<std::size_t>(std::countr_zero(games));
        const std::size_t a = FeedingGame(g, 0);
        const int seed = SeedOfPick(g), upper = SeedOfPick(a), lower = SeedOfPick(a + 1);
        const GamePay pay =
            PayOf(g, seed, LaterRoundPickUpset(seed, upper, lower), upper > lower ? upper - lower : lower - upper);
        const std::uint64_t c = (current >> g) & 1U, p = (possible >> g) & 1U;
        const std::int64_t cm = -static_cast<std::int64_t>(c), pm = -static_cast<std::int64_t>(p);
        seedPossible += pay.Seed & pm & ~cm;
        bonusCurrent += pay.Underdog & cm;
        bonusPossible += pay.Underdog & pm;
    }
    AddByRound(current, correct_);
    AddByRound(possible, possibleCount_);
    seed_[0] += seedCurrent;
    seed_[1] += seedPossible;
    underdog_[0] += bonusCurrent;
    underdog_[1] += bonusPossible;
    if (perGame_ != nullptr) {
        const auto& seed = work_.PickedSeed;
        for (int game = 1; game <= kGames; ++game) {
            const auto g = static_cast<std::size_t>(game);
            const int round = roundOf_[g];
            const bool paidNow = (current >> game) & 1U;
            perGame_->GameStandardPoints[g] = paidNow ? StandardPointsOf(round) : 0;
            perGame_->GameSeedPoints[g] = paidNow ? SeedPointsOf(seed[g], round) : 0;
            perGame_->GameUnderdogPoints[g] = paidNow ? UpsetBonusOf(game) : 0;
        }
    }
}

PlayerScore PlayerScorer::Finish(const Pool& pool, int player, int gamesDecided, StandingsKind standingsMode) {
    std::int64_t standard[2] = {0, 0};
    for (std::size_t r = 1; r <= 6; ++r) {
        standard[0] += std::int64_t{rules_.Standard[r]} * correct_[r];
        standard[1] += std::int64_t{rules_.Standard[r]} * possibleCount_[r];
    }
    const auto& t = pool.Players;
    const auto p = static_cast<std::size_t>(player);
    const std::int64_t extra[3] = {std::int64_t{t.PlayerStandardAdjust[p]} + t.PlayerCarriedStandardPoints[p],
                                   std::int64_t{t.PlayerSeedAdjust[p]} + t.PlayerCarriedSeedPoints[p],
                                   std::int64_t{t.PlayerUnderdogAdjust[p]} + t.PlayerCarriedUnderdogPoints[p]};
    PlayerScore s;
    // Each kind gets its adjustment and carried points and never goes below 0.
    s.StandardPoints = Clamp32(standard[0] + extra[0]);
    s.SeedPoints = Clamp32(seed_[0] + extra[1]);
    s.UnderdogPoints = Clamp32(underdog_[0] + extra[2]);
    s.TotalPoints = TotalOfKinds(s.StandardPoints, s.SeedPoints, s.UnderdogPoints);
    s.PossibleStandardPoints = Clamp32(standard[1] + extra[0]);
    s.PossibleSeedPoints = Clamp32(seed_[1] + extra[1]);
    s.PossibleUnderdogPoints = Clamp32(underdog_[1] + extra[2]);
    s.PossiblePoints = TotalOfKinds(s.PossibleStandardPoints, s.PossibleSeedPoints, s.PossibleUnderdogPoints);
    // Projected standings rank by the possible total without knowing it.
    if (standingsMode == StandingsKind::Projected) std::swap(s.TotalPoints, s.PossiblePoints);

    s.Correct = correct_;
    if ((unplayed_ >> 63) != 0) s.Correct[6] = (alive_ >> 63) != 0 ? 2 : 0;
    // Rounds the field skips hold the counts carried from the parent pool.
    for (std::size_t r = 1; r <= 6; ++r) {
        if (rules_.Skipped[r]) s.Correct[r] = t.PlayerCarriedCorrect[p][r];
    }
    std::int64_t c = s.Correct[6] == 1 ? 1 : 0;
    for (std::size_t r = 1; r <= 5; ++r) c += s.Correct[r];
    if (gamesDecided > 0) {
        const double pct = static_cast<double>(c) / static_cast<double>(gamesDecided);
        s.PickPercentage = static_cast<float>(std::clamp(pct, 0.0, 1.0));
    }
    return s;
}

PlayerScore PlayerScorer::Score(const Pool& pool, int player, int gamesDecided, StandingsKind standingsMode) {
    BeginPlayer(pool.Players.PlayerPicks[static_cast<std::size_t>(player)]);
    if (perGame_ != nullptr) {
        GetPlayerPickedSeeds();
        MarkPickedUpsets();
    }
    ScoreRounds();
    CalculatePossiblePoints();
    seed_ = underdog_ = {};
    correct_ = possibleCount_ = {};
    AddGamePoints();
    return Finish(pool, player, gamesDecided, standingsMode);
}

int UsablePlayerCount(const PlayerTable& t) {
    std::size_t n = static_cast<std::size_t>(std::max<int>(t.PlayerCount, 0)) + 1;
    for (std::size_t len : {t.PlayerIds.size(), t.PlayerInfo1Values.size(), t.PlayerInfo2Values.size(),
                            t.PlayerInfo3Values.size(), t.PlayerInfo4Flags.size(), t.PlayerInfo5Flags.size(),
                            t.PlayerPicks.size(), t.PlayerTieBreakers.size(), t.PlayerStandardAdjust.size(),
                            t.PlayerSeedAdjust.size(), t.PlayerUnderdogAdjust.size(),
                            t.PlayerCarriedStandardPoints.size(), t.PlayerCarriedSeedPoints.size(),
                            t.PlayerCarriedUnderdogPoints.size(), t.PlayerCarriedCorrect.size()}) {
        n = std::min(n, len);
    }
    return n == 0 ? 0 : static_cast<int>(n - 1);
}

void EnsureScoreColumns(PlayerTable& t, int count) {
    const auto n = static_cast<std::size_t>(count) + 1;
    AtLeast(t.PlayerSeedPoints, n);
    AtLeast(t.PlayerUnderdogPoints, n);
    AtLeast(t.PlayerStandardPoints, n);
    AtLeast(t.PlayerTotalPoints, n);
    AtLeast(t.PlayerPossibleStandardPoints, n);
    AtLeast(t.PlayerPossibleSeedPoints, n);
    AtLeast(t.PlayerPossibleUnderdogPoints, n);
    AtLeast(t.PlayerPossiblePoints, n);
    AtLeast(t.PlayerCorrect, n);
    AtLeast(t.PlayerPickPercentage, n);
}

void StorePlayerScore(PlayerTable& t, int player, const PlayerScore& s) {
    const auto p = static_cast<std::size_t>(player);
    t.PlayerStandardPoints[p] = s.StandardPoints;
    t.PlayerSeedPoints[p] = s.SeedPoints;
    t.PlayerUnderdogPoints[p] = s.UnderdogPoints;
    t.PlayerTotalPoints[p] = s.TotalPoints;
    t.PlayerPossibleStandardPoints[p] = s.PossibleStandardPoints;
    t.PlayerPossibleSeedPoints[p] = s.PossibleSeedPoints;
    t.PlayerPossibleUnderdogPoints[p] = s.PossibleUnderdogPoints;
    t.PlayerPossiblePoints[p] = s.PossiblePoints;
    t.PlayerCorrect[p] = s.Correct;
    t.PlayerPickPercentage[p] = s.PickPercentage;
}

namespace {
// Players a thread claims at a time, and players that pay for a thread.
constexpr int kBlockPlayers = 128;
constexpr int kPlayersPerThread = 2000;

}  // namespace

int StandingsThreads(int requested, int players) { return ThreadsForWork(requested, players, kPlayersPerThread); }

bool CalculatePlayerPoints(Pool& pool, const GameFacts& facts, int gamesDecided, const StandingsRequest& request,
                           GamePoints* perGame, RunPoller& poller, int threads) {
    const int n = UsablePlayerCount(pool.Players);
    EnsureScoreColumns(pool.Players, n);
    PlayerScorer scorer(pool, facts);
    poller.Range(StandingsBar::Points, 1, n);
    if (request.StandingsCalcMode == StandingsCalc::AllPlayers) {
        // Blocks of players go to whichever thread asks next. Only this
        // thread polls the window: blocks are handed out in order, so its
        // player tells how far the run is.
        const int blocks = (n + kBlockPlayers - 1) / kBlockPlayers;
        const auto scorerFor = [&](bool here) {
            return [&, here, own = here ? std::unique_ptr<PlayerScorer>() : std::make_unique<PlayerScorer>(pool, facts)](int b) {
                PlayerScorer& by = here ? scorer : *own;
                const int last = std::min(n, (b + 1) * kBlockPlayers);
                for (int p = b * kBlockPlayers + 1; p <= last; ++p) {
                    if (here && poller.Tick(StandingsBar::Points, p)) return false;
                    StorePlayerScore(pool.Players, p, by.Score(pool, p, gamesDecided, request.StandingsMode));
                }
                return true;
            };
        };
        if (!ShareParts(blocks, StandingsThreads(threads, n) - 1, scorerFor)) return false;
        poller.Done(StandingsBar::Points, n);
        return true;
    }
    const int p = request.ScoreOnlyPlayer;
    if (p < 1 || p > n) return true;  // nobody to score
    if (poller.PollNow()) return false;
    scorer.SetGamePoints(request.StandingsCalcMode == StandingsCalc::OnePlayer ? perGame : nullptr);
    StorePlayerScore(pool.Players, p, scorer.Score(pool, p, gamesDecided, request.StandingsMode));
    poller.Done(StandingsBar::Points, p);
    return true;
}

}  // namespace zb
