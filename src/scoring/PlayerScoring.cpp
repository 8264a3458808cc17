#include "scoring/PlayerScoring.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "model/Bracket.h"
#include "model/FieldSize.h"
#include "reports/writers/GameLabels.h"

namespace zb {

namespace {

template <class T>
void AtLeast(std::vector<T>& v, std::size_t n) {
    if (v.size() < n) v.resize(n);
}

// Region v reaches semifinal 61 (regions 1-2) or 62 (3-4) as side 0 or 1,
// and the final as side 0 (regions 1-2) or 1 (3-4).
int SemifinalOf(int region) { return region <= 2 ? 61 : 62; }
int SemifinalSide(int region) { return (region - 1) % 2; }
int FinalSide(int region) { return region <= 2 ? 0 : 1; }

constexpr std::uint64_t Bit(std::size_t g) { return std::uint64_t{1} << g; }

// Bits of games 1..lastGame (lastGame below 63).
constexpr std::uint64_t GamesUpTo(int lastGame) { return (Bit(static_cast<std::size_t>(lastGame) + 1) - 1) & ~std::uint64_t{1}; }

// Bits 0, 2, 4, ... of x packed into bits 0, 1, 2, ...
constexpr std::uint64_t EvenBitsPacked(std::uint64_t x) {
    x &= 0x5555555555555555ULL;
    x = (x | (x >> 1)) & 0x3333333333333333ULL;
    x = (x | (x >> 2)) & 0x0F0F0F0F0F0F0F0FULL;
    x = (x | (x >> 4)) & 0x00FF00FF00FF00FFULL;
    x = (x | (x >> 8)) & 0x0000FFFF0000FFFFULL;
    return (x | (x >> 16)) & 0x00000000FFFFFFFFULL;
}

}  // namespace

PlayerScorer::PlayerScorer(const Pool& pool, const GameFacts& facts) : facts_(facts), rules_(pool.Setup) {
    for (int g = 1; g <= kGames; ++g) {
        const UnderdogPay pay = rules_.UnderdogPayOf(g, facts);
        for (std::size_t side = 0; side < 2; ++side) {
            upsetFixed_[side][static_cast<std::size_t>(g)] = pay.Fixed[side];
            upsetByDiff_[side][static_cast<std::size_t>(g)] = pay.ByDiff[side];
        }
    }
    for (int i = 0; i < 64; ++i) teamSeed_[static_cast<std::size_t>(i)] = SeedLabelNumber(pool, i + 1);
    teamSeed_[64] = kNoSeed;
    for (std::size_t g = 1; g <= 32; ++g) {
        upperSeed_[g] = teamSeed_[2 * g - 2];
        lowerSeed_[g] = teamSeed_[2 * g - 1];
    }
    for (std::size_t r = 1; r <= 6; ++r) {
        roundFirst_[r] = FirstGameOfRound(static_cast<int>(r));
        for (int g = roundFirst_[r]; g <= LastGameOfRound(static_cast<int>(r)); ++g) roundGames_[r] |= Bit(static_cast<std::size_t>(g));
    }
    for (int g = 1; g <= kGames; ++g) {
        const auto gi = static_cast<std::size_t>(g);
        const int round = RoundOfGame(g);
        result_[gi] = ResultOf(pool, g);
        roundOf_[gi] = round;
        gameSeedMul_[gi] = rules_.SeedMul[static_cast<std::size_t>(round)];
        gameSeedAdd_[gi] = rules_.SeedAdd[static_cast<std::size_t>(round)];
        region_[gi] = RegionOfGame(g);
        regionBase_[gi] = kLinesPerRegion * std::max(region_[gi] - 1, 0);
        if (g <= 60) {
            byeResult_[gi] = rules_.ByeRound[static_cast<std::size_t>(round)] && IsDecided(g, result_[gi]) &&
                             ClassifyPickValue(pool, result_[gi], region_[gi]) == PickClass::Bye;
        }
        if (g >= 33 && g <= 60) {
            const int width = 1 << round;
            linesFrom_[gi] = FirstLineOfGame(g);
            linesMid_[gi] = linesFrom_[gi] + width / 2;
            linesTo_[gi] = linesFrom_[gi] + width;
        }
    }
}

void PlayerScorer::BeginPlayer(const PickRow& picks) {
    for (std::size_t g = 1; g <= 63; ++g) pick_[g] = CleanPickValue(static_cast<int>(g), picks[g]);
    alive_ = bye_ = 0;
    paidCurrent_ = paidPossible_ = 0;
}

void PlayerScorer::GetPlayerPickedSeeds() {
    auto& seed = work_.PickedSeed;
    for (std::size_t g = 1; g <= 60; ++g) {
        const int p = pick_[g];
        seed[g] = p >= kNoPickEarly ? kNoSeed : teamSeed_[static_cast<std::size_t>(regionBase_[g] + p)];
    }
    seed[61] = seed[62] = seed[63] = 0;
    FollowSideSeeds(seed, pick_[61], pick_[62], pick_[63]);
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

// What a right pick of game g pays in seed and underdog points, from the
// picked seeds alone: worked out only for the games that pay at all.
inline PlayerScorer::GamePay PlayerScorer::PayOf(std::size_t g) const {
    const auto& seed = work_.PickedSeed;
    const int s = seed[g];
    int d = 0;
    PickUpset m{};
    if (g <= 32) {
        const int u = upperSeed_[g], l = lowerSeed_[g];
        m = FirstRoundPickUpset(s, u, l);
        d = u > l ? u - l : l - u;
    } else {
        const std::size_t a = FeedingGame(g, 0);
        const int sa = seed[a], sb = seed[a + 1];
        m = LaterRoundPickUpset(s, sa, sb);
        d = sa > sb ? sa - sb : sb - sa;
    }
    return {(s != kNoSeed) * (s * gameSeedMul_[g] + gameSeedAdd_[g]),
            m.Upper * (upsetFixed_[0][g] + upsetByDiff_[0][g] * d) + m.Lower * (upsetFixed_[1][g] + upsetByDiff_[1][g] * d)};
}

std::int32_t PlayerScorer::UpsetBonusOf(int game) const {
    const auto g = static_cast<std::size_t>(game);
    const char pickMark = work_.PickUpsetMark[g];
    const int upper = pickMark == kUpsetUpper, lower = pickMark == kUpsetLower;
    const std::int32_t d = work_.PickSeedDiff[g];
    return upper * (upsetFixed_[0][g] + upsetByDiff_[0][g] * d) + lower * (upsetFixed_[1][g] + upsetByDiff_[1][g] * d);
}

void PlayerScorer::PropagateGameFlags(int value, int game) {
    if (game < 33 || game > 63) return;
    const auto g = static_cast<std::size_t>(game);
    int from = 0;
    if (game <= 60) {
        const int a = FeedingGame(game, 0);
        if (value >= linesFrom_[g] && value < linesMid_[g]) from = a;
        else if (value >= linesMid_[g] && value < linesTo_[g]) from = a + 1;
    } else if (game == 61) {
        if (value == 0 || value == 1) from = 57 + value;
    } else if (game == 62) {
        if (value == 0 || value == 1) from = 59 + value;
    } else {
        from = value == 1 ? 61 : 62;
    }
    if (from != 0) alive_ |= ((alive_ >> from) & 1U) << g;
}

void PlayerScorer::ScoreGames(int firstGame, int lastGame) {
    const int first = std::max(firstGame, 1), last = std::min(lastGame, 56);
    // Each game's bit is still clear here: set bits go into one register.
    std::uint64_t aliveBits = alive_;
    for (int game = first; game <= last; ++game) {
        const auto g = static_cast<std::size_t>(game);
        const int pick = pick_[g];
        std::uint64_t alive = 0;
        if (result_[g] == kNoPickEarly) {
            // Unplayed: a first-round pick of a team is alive; a later pick is
            // alive when the game its team played before is.
            if (game <= 32) {
                alive = pick < kNoPickEarly;
            } else {
                const std::size_t a = FeedingGame(g, 0);
                const std::uint64_t fromUpper = (pick >= linesFrom_[g]) & (pick < linesMid_[g]);
                const std::uint64_t fromLower = (pick >= linesMid_[g]) & (pick < linesTo_[g]);
                alive = (fromUpper & (aliveBits >> a)) | (fromLower & (aliveBits >> (a + 1)));
            }
        } else if (byeResult_[g]) {
            alive = 1;
            bye_ |= Bit(g);
        } else {
            const bool correct = pick == result_[g];
            alive = correct;
            paidCurrent_ |= static_cast<std::uint64_t>(correct & rules_.PaidRound[static_cast<std::size_t>(roundOf_[g])]) << g;
        }
        aliveBits |= (alive & 1U) << g;
    }
    alive_ = aliveBits;
    // The semifinals and the final are scored along each region's chain.
    for (int region = 1; region <= 4; ++region) {
        if (56 + region >= firstGame && 56 + region <= lastGame) ScoreRegionalFinal(region);
    }
}

void PlayerScorer::ScoreRegionalFinal(int region) {
    const int game = 56 + region;
    const auto g = static_cast<std::size_t>(game);
    const int semi = SemifinalOf(region), side = SemifinalSide(region), fside = FinalSide(region);
    if (result_[g] == kNoPickEarly) {
        PropagateGameFlags(pick_[g], game);
        if (pick_[static_cast<std::size_t>(semi)] == side) {
            PropagateGameFlags(side, semi);
            if (pick_[63] == fside) PropagateGameFlags(fside + 1, 63);
        }
        return;
    }
    if (byeResult_[g]) {
        alive_ |= Bit(g);
        bye_ |= Bit(g);
        return;
    }
    if (pick_[g] != result_[g]) return;
    alive_ |= Bit(g);
    Pay(game);
    ScoreSemifinal(region);
}

void PlayerScorer::ScoreSemifinal(int region) {
    const int semi = SemifinalOf(region), side = SemifinalSide(region), fside = FinalSide(region);
    const auto s = static_cast<std::size_t>(semi);
    if (pick_[s] != side) return;
    if (result_[s] == kNoPickLate) {
        PropagateGameFlags(side, semi);
        if (pick_[63] == fside && result_[kGames] == kNoPickLate) PropagateGameFlags(fside + 1, 63);
    }
    if (result_[s] != side) return;
    alive_ |= Bit(s);
    Pay(semi);
    ScoreFinal(region);
}

void PlayerScorer::ScoreFinal(int region) {
    const int fside = FinalSide(region);
    if (pick_[63] != fside) return;
    if (result_[kGames] == kNoPickLate) PropagateGameFlags(fside + 1, 63);
    if (result_[63] != fside) return;
    alive_ |= Bit(63);
    Pay(63);
}

void PlayerScorer::CalculatePossiblePoints(int firstRound, int lastRound) {
    for (int r = std::max(firstRound, 1); r <= std::min(lastRound, 6); ++r) {
        const auto ri = static_cast<std::size_t>(r);
        const std::uint64_t games = roundGames_[ri];
        // A pick stays alive only when the team came through one of the
        // games feeding it, played or not: the feeding games are the
        // previous round's, two a game, in order.
        if (r >= 2) {
            const std::uint64_t feed = (alive_ & roundGames_[ri - 1]) >> roundFirst_[ri - 1];
            alive_ &= ~games | (EvenBitsPacked(feed | (feed >> 1)) << roundFirst_[ri]);
        }
        // Bye games never pay; the semifinals and the final have none.
        if (rules_.PaidRound[ri]) paidPossible_ |= alive_ & ~bye_ & games;
    }
}

void PlayerScorer::AddGamePoints(int firstGame) {
    const auto& seed = work_.PickedSeed;
    const std::uint64_t from = ~std::uint64_t{0} << std::max(firstGame, 1);
    const std::uint64_t current = paidCurrent_ & from, possible = paidPossible_ & from;
    // Only the games that pay at all: about half of them for most players.
    // Counts by round go packed 8 bits a round (at most 32 games each).
    std::uint64_t currentByRound = 0, possibleByRound = 0;
    std::int64_t seedCurrent = 0, seedPossible = 0, bonusCurrent = 0, bonusPossible = 0;
    for (std::uint64_t games = current | possible; games != 0; games &= games - 1) {
        const int game = std::countr_zero(games);
        const auto g = static_cast<std::size_t>(game);
        const std::uint64_t c = (current >> game) & 1U, p = (possible >> game) & 1U;
        const int shift = 8 * roundOf_[g];
        currentByRound += c << shift;
        possibleByRound += p << shift;
        const GamePay pay = PayOf(g);
        const std::int64_t points = pay.Seed;
        const std::int64_t bonus = pay.Underdog;
        const std::int64_t cm = -static_cast<std::int64_t>(c), pm = -static_cast<std::int64_t>(p);
        seedCurrent += points & cm;
        seedPossible += points & pm;
        bonusCurrent += bonus & cm;
        bonusPossible += bonus & pm;
    }
    for (std::size_t r = 1; r <= 6; ++r) {
        correct_[r] = static_cast<std::int16_t>(correct_[r] + ((currentByRound >> (8 * r)) & 0xFF));
        possibleCount_[r] = static_cast<std::int16_t>(possibleCount_[r] + ((possibleByRound >> (8 * r)) & 0xFF));
    }
    seed_[0] += seedCurrent;
    seed_[1] += seedPossible;
    underdog_[0] += bonusCurrent;
    underdog_[1] += bonusPossible;
    if (perGame_ != nullptr) {
        for (int game = std::max(firstGame, 1); game <= kGames; ++game) {
            const auto g = static_cast<std::size_t>(game);
            const int round = roundOf_[g];
            const bool paid = (current >> game) & 1U;
            perGame_->GameStandardPoints[g] = paid ? StandardPointsOf(round) : 0;
            perGame_->GameSeedPoints[g] = paid ? SeedPointsOf(seed[g], round) : 0;
            perGame_->GameUnderdogPoints[g] = paid ? UpsetBonusOf(game) : 0;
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
    if (result_[kGames] == kNoPickLate) s.Correct[6] = (alive_ >> 63) != 0 ? 2 : 0;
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
    GetPlayerPickedSeeds();
    if (perGame_ != nullptr) MarkPickedUpsets();
    ScoreGames();
    CalculatePossiblePoints();
    seed_ = underdog_ = {};
    correct_ = possibleCount_ = {};
    AddGamePoints(1);
    return Finish(pool, player, gamesDecided, standingsMode);
}

PlayerScore PlayerScorer::ScoreRecording(const Pool& pool, int player, int gamesDecided, StandingsKind standingsMode,
                                         int rounds, ScoredPrefix& into) {
    const int lastGame = LastGameOfRound(rounds);
    BeginPlayer(pool.Players.PlayerPicks[static_cast<std::size_t>(player)]);
    GetPlayerPickedSeeds();
    ScoreGames(1, lastGame);
    into.AliveAfterSteps = alive_ & GamesUpTo(lastGame);
    ScoreGames(lastGame + 1);
    CalculatePossiblePoints(1, rounds);
    into.AliveAfterPossible = alive_ & GamesUpTo(lastGame);
    CalculatePossiblePoints(rounds + 1, 6);
    seed_ = underdog_ = {};
    correct_ = possibleCount_ = {};
    AddGamePoints(1);
    // What the first rounds gave: everything but the later games' share.
    const PlayerScore full = Finish(pool, player, gamesDecided, standingsMode);
    const auto seed = seed_, underdog = underdog_;
    const auto correct = correct_, possible = possibleCount_;
    seed_ = underdog_ = {};
    correct_ = possibleCount_ = {};
    AddGamePoints(lastGame + 1);
    for (std::size_t k = 0; k < 2; ++k) {
        into.Seed[k] = seed[k] - seed_[k];
        into.Underdog[k] = underdog[k] - underdog_[k];
    }
    into.Correct = {};
    into.Possible = {};
    for (std::size_t r = 1; r <= static_cast<std::size_t>(rounds); ++r) {
        into.Correct[r] = correct[r];
        into.Possible[r] = possible[r];
    }
    return full;
}

PlayerScore PlayerScorer::ScoreResuming(const Pool& pool, int player, int gamesDecided, StandingsKind standingsMode, int rounds,
                                        const ScoredPrefix& from) {
    const int lastGame = LastGameOfRound(rounds);
    BeginPlayer(pool.Players.PlayerPicks[static_cast<std::size_t>(player)]);
    GetPlayerPickedSeeds();
    alive_ = (alive_ & ~GamesUpTo(lastGame)) | (from.AliveAfterSteps & GamesUpTo(lastGame));
    ScoreGames(lastGame + 1);
    // The kill passes of the resumed rounds ran after every round step.
    alive_ = (alive_ & ~GamesUpTo(lastGame)) | (from.AliveAfterPossible & GamesUpTo(lastGame));
    CalculatePossiblePoints(rounds + 1, 6);
    seed_ = from.Seed;
    underdog_ = from.Underdog;
    correct_ = possibleCount_ = {};
    for (std::size_t r = 1; r <= 3; ++r) {
        correct_[r] = from.Correct[r];
        possibleCount_[r] = from.Possible[r];
    }
    AddGamePoints(lastGame + 1);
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

namespace {
void Store(PlayerTable& t, int player, const PlayerScore& s) {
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
}  // namespace

bool CalculatePlayerPoints(Pool& pool, const GameFacts& facts, int gamesDecided, const StandingsRequest& request,
                           GamePoints* perGame, RunPoller& poller, const std::vector<ScoredPrefix>* prefixes,
                           int prefixRounds) {
    const int n = UsablePlayerCount(pool.Players);
    EnsureScoreColumns(pool.Players, n);
    PlayerScorer scorer(pool, facts);
    poller.Range(StandingsBar::Points, 1, n);
    if (request.StandingsCalcMode == StandingsCalc::AllPlayers) {
        const bool resume = prefixes != nullptr && prefixRounds >= 1 && prefixRounds <= 3 &&
                            prefixes->size() > static_cast<std::size_t>(n);
        for (int p = 1; p <= n; ++p) {
            if (poller.Tick(StandingsBar::Points, p)) return false;
            const PlayerScore s = resume ? scorer.ScoreResuming(pool, p, gamesDecided, request.StandingsMode,
                                                                 prefixRounds, (*prefixes)[static_cast<std::size_t>(p)])
                                         : scorer.Score(pool, p, gamesDecided, request.StandingsMode);
            Store(pool.Players, p, s);
        }
        poller.Done(StandingsBar::Points, n);
        return true;
    }
    const int p = request.ScoreOnlyPlayer;
    if (p < 1 || p > n) return true;  // nobody to score
    if (poller.PollNow()) return false;
    scorer.SetGamePoints(request.StandingsCalcMode == StandingsCalc::OnePlayer ? perGame : nullptr);
    Store(pool.Players, p, scorer.Score(pool, p, gamesDecided, request.StandingsMode));
    poller.Done(StandingsBar::Points, p);
    return true;
}

}  // namespace zb
