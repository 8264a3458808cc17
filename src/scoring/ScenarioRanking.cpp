#include "scoring/ScenarioRanking.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <utility>

#include "model/Bracket.h"
#include "model/FieldSize.h"
#include "scoring/GameFacts.h"
#include "scoring/HelperThreads.h"
#include "scoring/PlayerScoring.h"
#include "scoring/PointRules.h"
#include "scoring/Standings.h"
#include "scoring/TournamentStatus.h"

namespace zb {

std::array<int, 64> ScenarioTable::Results(const Pool& pool, int scenario) const {
    std::array<int, 64> r{};
    for (int g = 1; g <= kGames; ++g) r[static_cast<std::size_t>(g)] = ResultOf(pool, g);
    const std::size_t k = OpenGames.size();
    for (std::size_t j = 0; j < k; ++j) {
        r[static_cast<std::size_t>(OpenGames[j])] = Values[static_cast<std::size_t>(scenario) * k + j];
    }
    return r;
}

bool FinishFold::NoteEdge(std::uint16_t key, std::int32_t points, std::int32_t scenario) {
    const bool equal = BestKey != 0 && key == BestKey;
    const bool better = BestKey == 0 || key < BestKey || (equal && points > BestPoints);
    if (better) {
        // A better place number starts the count afresh; a better tie state
        // or more points at the same place do not.
        if (BestKey == 0 || (key >> 1) < (BestKey >> 1)) SharedAtBest = UntiedAtBest = 0;
        BestKey = key;
        BestPoints = points;
        BestScenario = scenario;
    }
    if ((key >> 1) == (BestKey >> 1)) {
        if ((key & 1U) == 0) ++UntiedAtBest;
        else if (UntiedAtBest == 0) ++SharedAtBest;
    }
    if (WorstKey == 0 || key > WorstKey || (key == WorstKey && points < WorstPoints)) {
        WorstKey = key;
        WorstPoints = points;
    }
    return equal || better;
}

void FinishFold::Merge(const FinishFold& later) {
    if (later.BestKey == 0) return;
    if (BestKey == 0) {
        *this = later;
        return;
    }
    const int place = BestKey >> 1, laterPlace = later.BestKey >> 1;
    if (laterPlace < place) {
        SharedAtBest = later.SharedAtBest;
        UntiedAtBest = later.UntiedAtBest;
    } else if (laterPlace == place) {
        if (UntiedAtBest == 0) SharedAtBest += later.SharedAtBest;
        UntiedAtBest += later.UntiedAtBest;
    }
    if (later.BestKey < BestKey || (later.BestKey == BestKey && later.BestPoints > BestPoints)) {
        BestKey = later.BestKey;
        BestPoints = later.BestPoints;
        BestScenario = later.BestScenario;
    }
    if (later.WorstKey > WorstKey || (later.WorstKey == WorstKey && later.WorstPoints < WorstPoints)) {
        WorstKey = later.WorstKey;
        WorstPoints = later.WorstPoints;
    }
}

namespace {

using Clock = std::chrono::steady_clock;

// Flag bits of a player's chain of right picks: 0-3 regional finals 57-60,
// 4-5 semifinals 61-62. Bit 30 takes what nobody reads, bit 31 is always set.
constexpr unsigned kNoFlagOut = 30;
constexpr unsigned kAlwaysSet = 31;

// One game in one scenario.
struct GameCase {
    std::int32_t standard = 0;
    std::array<std::int32_t, 2> fix{}, by{};  // bonus of an upper / lower underdog pick: fix + by x diff
    std::int32_t value = 0;
    bool chain = false;  // a right pick counts: decided, and no bye game
    bool pays = false;   // ... and its round pays
    std::uint8_t flagIn = kAlwaysSet, flagOut = kNoFlagOut;
    std::uint8_t countShift = 0;
};

// The scoring rules laid out for the engine: which first-round to fourth-round
// values of each game are bye lines.
struct Rules {
    PointRules rules;
    std::array<std::array<bool, kNoPickEarly + 1>, 61> byeLine{};  // game 1-60, value 0-16

    explicit Rules(const Pool& pool) : rules(pool.Setup) {
        for (int g = 1; g <= 60; ++g) {
            for (int v = 0; v < kNoPickEarly; ++v) {
                byeLine[static_cast<std::size_t>(g)][static_cast<std::size_t>(v)] =
                    ClassifyPickValue(pool, v, RegionOfGame(g)) == PickClass::Bye;
            }
        }
    }

    GameCase Case(int game, int value, const GameFacts& f) const {
        GameCase c;
        const auto g = static_cast<std::size_t>(game);
        const auto r = static_cast<std::size_t>(RoundOfGame(game));
        const bool decided = IsDecided(game, value);
        const bool bye = game <= 60 && rules.ByeRound[r] && decided && byeLine[g][static_cast<std::size_t>(value)];
        c.value = value;
        c.chain = decided && !bye;
        c.pays = c.chain && rules.PaidRound[r];
        c.standard = rules.Standard[r];
        c.countShift = static_cast<std::uint8_t>(r >= 3 ? 8 * (r - 3) : 0);
        // The semifinals and the final count only along a region's chain of
        // right picks, as the scoring follows them.
        if (game >= 57 && game <= 60) c.flagOut = static_cast<std::uint8_t>(RegionOfGame(game) - 1);
        if (game == 61 || game == 62) {
            c.flagOut = static_cast<std::uint8_t>(4 + game - 61);
            c.flagIn = static_cast<std::uint8_t>(RegionOfSemifinalSide(game, value & 1) - 1);
        }
        if (game == 63) c.flagIn = static_cast<std::uint8_t>(4 + (value & 1));
        const UnderdogPay pay = rules.UnderdogPayOf(game, f);
        c.fix = pay.Fixed;
        c.by = pay.ByDiff;
        return c;
    }
};

// The players' picks of one open game as the scoring reads them.
struct OpenPicks {
    std::vector<std::int32_t> pick, seed, upper, lower, diff;  // upper / lower: all bits set for an underdog pick of that side
};

// Every player's totals through some of the games of one scenario. Sum is
// 32-bit when no total can come near the 32-bit range, else 64-bit.
template <class Sum>
struct Accs {
    std::vector<Sum> standard, seed, underdog;
    std::vector<std::uint32_t> counts;  // right picks of rounds 3-6 among the open games, a byte each
    std::vector<std::uint32_t> flags;

    void Resize(std::size_t n) {
        standard.resize(n);
        seed.resize(n);
        underdog.resize(n);
        counts.resize(n);
        flags.resize(n, 1U << kAlwaysSet);
    }
};

// What one game gives every player; written as one pass without branches
// over arrays that do not overlap, so that it runs several players at a time.
template <class Sum>
void ApplyRows(const GameCase& g, std::size_t n, const std::int32_t* __restrict pick, const std::int32_t* __restrict seed,
               const std::int32_t* __restrict up, const std::int32_t* __restrict low, const std::int32_t* __restrict diff,
               Sum* __restrict st, Sum* __restrict se, Sum* __restrict ud, std::uint32_t* __restrict co,
               std::uint32_t* __restrict fl) {
    const std::int32_t value = g.value, fix0 = g.fix[0], by0 = -g.by[0], fix1 = g.fix[1], by1 = -g.by[1];
    const std::uint32_t chain = g.chain, pays = g.pays;
    const unsigned flagIn = g.flagIn, flagOut = g.flagOut, shift = g.countShift;
    const Sum standard = g.standard;
    for (std::size_t p = 0; p < n; ++p) {
        const std::uint32_t right = chain & static_cast<std::uint32_t>(pick[p] == value) & (fl[p] >> flagIn);
        fl[p] |= (right & 1U) << flagOut;
        const std::uint32_t paid = right & pays & 1U;
        const Sum m = -static_cast<Sum>(paid);
        st[p] += standard & m;
        se[p] += static_cast<Sum>(seed[p]) & m;
        ud[p] += static_cast<Sum>((up[p] & (fix0 + (by0 & diff[p]))) + (low[p] & (fix1 + (by1 & diff[p])))) & m;
        co[p] += paid << shift;
    }
}

template <class Sum>
void ApplyGame(const GameCase& g, const OpenPicks& pk, Accs<Sum>& a, std::size_t n) {
    ApplyRows(g, n, pk.pick.data(), pk.seed.data(), pk.upper.data(), pk.lower.data(), pk.diff.data(), a.standard.data(),
              a.seed.data(), a.underdog.data(), a.counts.data(), a.flags.data());
}

// The total as the scoring floors and caps it. With 32-bit sums every kind
// stays far inside the range, so only the floor at 0 can apply.
inline std::int32_t TotalOf(std::int32_t s, std::int32_t d, std::int32_t u) {
    return std::max(s, 0) + std::max(d, 0) + std::max(u, 0);
}
inline std::int32_t TotalOf(std::int64_t s, std::int64_t d, std::int64_t u) { return TotalOfKinds(s, d, u); }

// The final, always the last open game: totals and right picks of every player.
template <class Sum>
void FinalRows(const GameCase& g, std::size_t n, const std::int32_t* __restrict pick, const std::int32_t* __restrict seed,
               const std::int32_t* __restrict up, const std::int32_t* __restrict low, const std::int32_t* __restrict diff,
               const Sum* __restrict st, const Sum* __restrict se, const Sum* __restrict ud,
               const std::uint32_t* __restrict co, const std::uint32_t* __restrict fl, std::int32_t* __restrict points,
               std::uint32_t* __restrict counts) {
    const std::int32_t value = g.value, fix0 = g.fix[0], by0 = -g.by[0], fix1 = g.fix[1], by1 = -g.by[1];
    const std::uint32_t chain = g.chain, pays = g.pays;
    const unsigned flagIn = g.flagIn, shift = g.countShift;
    const Sum standard = g.standard;
    for (std::size_t p = 0; p < n; ++p) {
        const std::uint32_t paid = chain & static_cast<std::uint32_t>(pick[p] == value) & (fl[p] >> flagIn) & pays & 1U;
        const Sum m = -static_cast<Sum>(paid);
        const Sum bonus = static_cast<Sum>((up[p] & (fix0 + (by0 & diff[p]))) + (low[p] & (fix1 + (by1 & diff[p]))));
        points[p] = TotalOf(static_cast<Sum>(st[p] + (standard & m)), static_cast<Sum>(se[p] + (static_cast<Sum>(seed[p]) & m)),
                            static_cast<Sum>(ud[p] + (bonus & m)));
        counts[p] = co[p] + (paid << shift);
    }
}

template <class Sum>
void ApplyFinal(const GameCase& g, const OpenPicks& pk, const Accs<Sum>& a, std::size_t n, std::int32_t* points,
                std::uint32_t* counts) {
    FinalRows(g, n, pk.pick.data(), pk.seed.data(), pk.upper.data(), pk.lower.data(), pk.diff.data(), a.standard.data(),
              a.seed.data(), a.underdog.data(), a.counts.data(), a.flags.data(), points, counts);
}

// A tie-break level that the open games change: the right picks of a round
// (3-6), or the pick percentage (round 0).
struct KeyPart {
    unsigned offset = 0;
    int round = 0;
};

// Player rankings that pay for a thread of their own.
constexpr std::int64_t kRankingsPerThread = 200000;

// Scenarios a thread ranks between publishing its counts.
constexpr int kPublishEvery = 16;

}  // namespace

struct ScenarioRanking::Impl {
    const ScenarioTable& table;
    Pool setup;  // the setup and pairings only, for the scenarios' facts
    std::size_t n = 0;
    int k = 0;
    std::unique_ptr<Rules> rules;
    std::vector<OpenPicks> picks;  // by open game
    bool narrow = false;           // 32-bit sums will do
    Accs<std::int32_t> base32;
    Accs<std::int64_t> base64;
    std::vector<int> levelOf;                 // open game -> level; the last level is the final alone
    std::vector<std::pair<int, int>> levels;  // open games of each level
    // The tie-break keys packed into one number whose order is theirs: each
    // level takes the bits its values need, counted from its lowest value.
    std::vector<std::uint64_t> staticKey;
    std::vector<std::int32_t> staticShare;  // right picks of rounds 1-5 that the open games leave alone
    std::vector<KeyPart> keyParts;
    std::array<bool, 7> shareRound{};
    unsigned keyBits = 0;
    std::vector<FinishFold> folds;
    std::vector<std::array<std::int32_t, 9>> slots;

    // What one thread needs to rank scenarios one after the other.
    template <class Sum>
    struct Worker {
        Pool pool;
        GameFacts facts;
        std::vector<GameCase> cases;
        std::vector<std::int8_t> last;
        std::vector<Accs<Sum>> levels;
        std::uint64_t decided = 0;
        bool known = false, active = false;
        int gamesDecided = 0;
        std::vector<std::int32_t> points;
        std::vector<std::uint32_t> counts, histogram;
        std::vector<std::uint64_t> keys;
        std::vector<std::uint16_t> place;
        std::vector<std::uint64_t> ranked, spare;  // number and player, packed
        std::vector<std::uint32_t> gate;            // by player, the gate of his fold in the current run

        explicit Worker(const Impl& m) : cases(static_cast<std::size_t>(m.k)) {
            pool.Setup = m.setup.Setup;
            pool.Pairings = m.setup.Pairings;
            levels.resize(m.levels.size() - 1);
            for (auto& level : levels) level.Resize(m.n);
            points.resize(m.n);
            counts.resize(m.n);
            keys.resize(m.n);
            place.resize(m.n);
        }
    };

    Impl(const Pool& pool, const ScenarioTable& t) : table(t) {
        setup.Setup = pool.Setup;
        setup.Pairings = pool.Pairings;
        n = static_cast<std::size_t>(UsablePlayerCount(pool.Players));
        k = static_cast<int>(table.OpenGames.size());

        // The decided games are the same in every scenario; scenario 0 gives
        // their facts (the facts of a game depend only on the games before it).
        std::array<int, 64> results{};
        for (int g = 1; g <= kGames; ++g) results[static_cast<std::size_t>(g)] = ResultOf(pool, g);
        if (table.Count() > 0) results = table.Results(pool, 0);
        Pool first;
        first.Setup = pool.Setup;
        first.Pairings = pool.Pairings;
        for (int g = 1; g <= kGames; ++g) {
            first.Pairings.Result[static_cast<std::size_t>(g - 1)] = static_cast<std::int16_t>(results[static_cast<std::size_t>(g)]);
        }
        GameFacts facts;
        GetActualWinnerSeeds(first, facts);
        MarkResultUpsets(facts);
        PlayerScorer scorer(pool, facts);
        rules = std::make_unique<Rules>(pool);
        std::array<int, 64> openIndex{};
        openIndex.fill(-1);
        std::array<int, 7> openInRound{};
        for (int j = 0; j < k; ++j) {
            const int g = table.OpenGames[static_cast<std::size_t>(j)];
            openIndex[static_cast<std::size_t>(g)] = j;
            const int round = RoundOfGame(g);
            ++openInRound[static_cast<std::size_t>(round)];
            if (levels.empty() || RoundOfGame(table.OpenGames[static_cast<std::size_t>(levels.back().first)]) != round) {
                levels.emplace_back(j, j);
            }
            levels.back().second = j + 1;
            levelOf.push_back(static_cast<int>(levels.size()) - 1);
        }

        picks.resize(static_cast<std::size_t>(k));
        for (auto& pk : picks) {
            for (auto* v : {&pk.pick, &pk.seed, &pk.upper, &pk.lower, &pk.diff}) v->resize(n);
        }
        base64.Resize(n);
        staticShare.resize(n);
        std::vector<std::array<std::int64_t, 7>> correct(n);
        const auto& players = pool.Players;
        OpenPicks one;  // one player's pick of one game
        for (auto* v : {&one.pick, &one.seed, &one.upper, &one.lower, &one.diff}) v->resize(1);
        Accs<std::int64_t> acc;
        acc.Resize(1);
        std::array<GameCase, 64> decidedCases{};
        for (int g = 1; g <= kGames; ++g) {
            decidedCases[static_cast<std::size_t>(g)] = rules->Case(g, results[static_cast<std::size_t>(g)], facts);
            decidedCases[static_cast<std::size_t>(g)].countShift = 0;
        }
        bool fits = true;
        constexpr std::int64_t kNarrow = std::int64_t{1} << 29;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t p = i + 1;
            const PickRow& row = players.PlayerPicks[p];
            scorer.BeginPlayer(row);
            scorer.GetPlayerPickedSeeds();
            scorer.MarkPickedUpsets();
            const auto& work = scorer.Work();
            acc.standard[0] = std::int64_t{players.PlayerStandardAdjust[p]} + players.PlayerCarriedStandardPoints[p];
            acc.seed[0] = std::int64_t{players.PlayerSeedAdjust[p]} + players.PlayerCarriedSeedPoints[p];
            acc.underdog[0] = std::int64_t{players.PlayerUnderdogAdjust[p]} + players.PlayerCarriedUnderdogPoints[p];
            acc.flags[0] = 1U << kAlwaysSet;
            std::int64_t reach = 0;  // what the open games can add at most, in any one kind
            std::array<std::int64_t, 7> right{};
            for (int g = 1; g <= kGames; ++g) {
                const auto gi = static_cast<std::size_t>(g);
                const int round = RoundOfGame(g);
                one.pick[0] = CleanPickValue(g, row[gi]);
                one.seed[0] = scorer.SeedPointsOf(work.PickedSeed[gi], round);
                one.upper[0] = work.PickUpsetMark[gi] == kUpsetUpper ? -1 : 0;
                one.lower[0] = work.PickUpsetMark[gi] == kUpsetLower ? -1 : 0;
                one.diff[0] = work.PickSeedDiff[gi];
                const int j = openIndex[gi];
                if (j >= 0) {
                    auto& pk = picks[static_cast<std::size_t>(j)];
                    pk.pick[i] = one.pick[0];
                    pk.seed[i] = one.seed[0];
                    pk.upper[i] = one.upper[0];
                    pk.lower[i] = one.lower[0];
                    pk.diff[i] = one.diff[0];
                    reach += std::abs(std::int64_t{rules->rules.Standard[static_cast<std::size_t>(round)]}) +
                             std::abs(std::int64_t{one.seed[0]}) + std::abs(std::int64_t{one.diff[0]}) +
                             std::abs(std::int64_t{rules->rules.UnderdogByRound[static_cast<std::size_t>(round)]}) + 65536;
                    continue;
                }
                // A decided game: scored once, its right pick counted by round.
                acc.counts[0] = 0;
                ApplyGame(decidedCases[gi], one, acc, 1);
                right[static_cast<std::size_t>(round)] += acc.counts[0];
            }
            base64.standard[i] = acc.standard[0];
            base64.seed[i] = acc.seed[0];
            base64.underdog[i] = acc.underdog[0];
            base64.flags[i] = acc.flags[0];
            for (const std::int64_t v : {acc.standard[0], acc.seed[0], acc.underdog[0]}) fits = fits && std::abs(v) + reach < kNarrow;
            // Right picks per round as the standings read them: carried for
            // the rounds the field skips.
            for (std::size_t r = 1; r <= 6; ++r) {
                correct[i][r] = rules->rules.Skipped[r] ? std::int64_t{players.PlayerCarriedCorrect[p][r]} : right[r];
            }
            std::int64_t share = 0;
            for (std::size_t r = 1; r <= 5; ++r) share += correct[i][r];
            staticShare[i] = static_cast<std::int32_t>(share);
        }
        narrow = fits;
        if (narrow) {
            base32.Resize(n);
            for (std::size_t i = 0; i < n; ++i) {
                base32.standard[i] = static_cast<std::int32_t>(base64.standard[i]);
                base32.seed[i] = static_cast<std::int32_t>(base64.seed[i]);
                base32.underdog[i] = static_cast<std::int32_t>(base64.underdog[i]);
                base32.flags[i] = base64.flags[i];
            }
            base64 = Accs<std::int64_t>{};
        }
        LayKeys(pool, correct, openInRound);
    }

    // Where each tie-break level sits in the packed key, and every player's
    // part of it that no scenario changes.
    void LayKeys(const Pool& pool, const std::vector<std::array<std::int64_t, 7>>& correct, const std::array<int, 7>& openInRound) {
        const auto& s = pool.Setup;
        const int actual = ActualTieBreakTotal(pool);
        for (std::size_t r = 3; r <= 5; ++r) shareRound[r] = !rules->rules.Skipped[r];
        shareRound[6] = true;
        // The most games a scenario can have decided, for the pick percentage.
        Pool all;
        all.Setup = pool.Setup;
        all.Pairings = pool.Pairings;
        for (int g : table.OpenGames) all.Pairings.Result[static_cast<std::size_t>(g - 1)] = 0;
        const std::int64_t mostDecided = std::max(CountGamesDecided(all), CountGamesDecided(pool));

        std::array<std::vector<std::int64_t>, 3> value;
        std::array<std::int64_t, 3> low{}, high{};
        std::array<int, 3> varRound{};  // 0 static, 3-6 a round the open games change, -1 the pick percentage
        for (std::size_t level = 0; level < 3; ++level) {
            const int code = s.TieBreaker[level];
            value[level].assign(n, 0);
            if (code == kTieBreakPickPercentage) {
                varRound[level] = -1;
                high[level] = mostDecided;
                continue;
            }
            const int round = TieBreakRound(code);
            for (std::size_t i = 0; i < n; ++i) {
                std::int64_t v = 0;
                if (code == kTieBreakGuess) v = TieBreakGuessKey(actual, pool.Players.PlayerTieBreakers[i + 1]);
                else if (round != 0) v = correct[i][static_cast<std::size_t>(round)];
                value[level][i] = v;
            }
            if (n > 0) {
                low[level] = *std::min_element(value[level].begin(), value[level].end());
                high[level] = *std::max_element(value[level].begin(), value[level].end());
            }
            if (round >= 3 && !rules->rules.Skipped[static_cast<std::size_t>(round)]) {
                varRound[level] = round;
                high[level] += openInRound[static_cast<std::size_t>(round)];
            }
        }
        std::array<unsigned, 3> offset{};
        keyBits = 0;
        for (std::size_t level = 3; level-- > 0;) {
            offset[level] = keyBits;
            keyBits += static_cast<unsigned>(std::bit_width(static_cast<std::uint64_t>(high[level] - low[level])));
        }
        staticKey.assign(n, 0);
        for (std::size_t level = 0; level < 3; ++level) {
            for (std::size_t i = 0; i < n; ++i) staticKey[i] += static_cast<std::uint64_t>(value[level][i] - low[level]) << offset[level];
            if (varRound[level] != 0) keyParts.push_back({offset[level], std::max(varRound[level], 0)});
        }
    }

    template <class Sum>
    const Accs<Sum>& Base() const {
        if constexpr (std::is_same_v<Sum, std::int32_t>) return base32;
        else return base64;
    }

    template <class Sum>
    void Describe(Worker<Sum>& w, const std::int8_t* v) const {
        std::uint64_t decided = 0;
        for (std::size_t j = 0; j < static_cast<std::size_t>(k); ++j) {
            const int g = table.OpenGames[j];
            w.pool.Pairings.Result[static_cast<std::size_t>(g - 1)] = v[j];
            decided |= std::uint64_t{IsDecided(g, v[j])} << j;
        }
        GetActualWinnerSeeds(w.pool, w.facts);
        MarkResultUpsets(w.facts);
        for (std::size_t j = 0; j < static_cast<std::size_t>(k); ++j) w.cases[j] = rules->Case(table.OpenGames[j], v[j], w.facts);
        // The decided count and whether the tie-breakers apply follow from
        // which games are decided, the same in every scenario of a sound bracket.
        if (!w.known || decided != w.decided) {
            const auto& s = w.pool.Setup;
            w.gamesDecided = CountGamesDecided(w.pool);
            w.active = TieBreakersApply(s, ReadTournamentStatus(w.pool).RoundsCompleted);
            w.decided = decided;
            w.known = true;
        }
    }

    template <class Sum>
    const Accs<Sum>& Parent(const Worker<Sum>& w, std::size_t level) const {
        return level == 0 ? Base<Sum>() : w.levels[level - 1];
    }

    template <class Sum>
    void Keys(Worker<Sum>& w) const {
        std::uint64_t* __restrict keys = w.keys.data();
        if (!w.active) {
            std::fill(w.keys.begin(), w.keys.end(), 0);
            return;
        }
        std::copy(staticKey.begin(), staticKey.end(), w.keys.begin());
        const std::uint32_t* __restrict counts = w.counts.data();
        for (const KeyPart& part : keyParts) {
            const unsigned offset = part.offset;
            if (part.round != 0) {
                const unsigned shift = 8U * static_cast<unsigned>(part.round - 3);
                for (std::size_t p = 0; p < n; ++p) keys[p] += static_cast<std::uint64_t>((counts[p] >> shift) & 0xFFU) << offset;
                continue;
            }
            // The pick percentage rises with the right picks up to all games
            // decided; no two counts in that range give the same percentage.
            std::uint32_t shareMask = 0;
            for (unsigned r = 3; r <= 6; ++r) shareMask |= shareRound[r] ? 0xFFU << (8 * (r - 3)) : 0;
            const std::int32_t most = std::max(w.gamesDecided, 0);
            const std::int32_t* __restrict share = staticShare.data();
            for (std::size_t p = 0; p < n; ++p) {
                const std::uint32_t c = counts[p] & shareMask;
                const std::int32_t sum = share[p] + static_cast<std::int32_t>((c & 0xFFU) + ((c >> 8) & 0xFFU) + ((c >> 16) & 0xFFU) + (c >> 24));
                keys[p] += static_cast<std::uint64_t>(std::clamp(sum, 0, most)) << offset;
            }
        }
    }

    static std::uint16_t PlaceKey(std::int64_t place, bool shared) {
        return static_cast<std::uint16_t>(2 * place + (shared ? 1 : 0));
    }

    // Places as the standings give them: one more than the players with a
    // higher total, or an equal total and higher keys; shared with the
    // players equal on both. Each player gets one number, smaller for better,
    // with his index in the low bits: counted when few values are possible,
    // else sorted by its digits. Eight bytes a player keep the sort's passes
    // within the core's own cache for longer.
    template <class Sum>
    void Rank(Worker<Sum>& w) const {
        if (n == 0) return;
        std::int32_t minPoints = w.points[0], maxPoints = w.points[0];
        for (const std::int32_t v : w.points) {
            minPoints = std::min(minPoints, v);
            maxPoints = std::max(maxPoints, v);
        }
        const auto spread = static_cast<std::uint64_t>(std::int64_t{maxPoints} - minPoints);
        const unsigned keyShift = w.active ? keyBits : 0;
        const unsigned bits = static_cast<unsigned>(std::bit_width(spread)) + keyShift;
        const unsigned playerBits = static_cast<unsigned>(std::bit_width(n - 1));
        if (bits > 62 || bits + playerBits > 64) {
            RankBySorting(w);
            return;
        }
        const std::uint64_t keyTop = (std::uint64_t{1} << keyShift) - 1;
        const std::uint64_t playerMask = (std::uint64_t{1} << playerBits) - 1;
        w.ranked.resize(n);
        std::uint64_t* __restrict ranked = w.ranked.data();
        const std::int32_t* __restrict points = w.points.data();
        const std::uint64_t* __restrict keys = w.keys.data();
        for (std::size_t p = 0; p < n; ++p) {
            const auto below = static_cast<std::uint64_t>(std::int64_t{maxPoints} - points[p]);
            ranked[p] = (((below << keyShift) | (keyTop - keys[p])) << playerBits) | p;
        }
        const std::uint64_t range = (spread + 1) << keyShift;
        std::uint16_t* __restrict place = w.place.data();
        if (range <= 4 * n + 4096) {
            // Entry v + 1 counts the players with number v, then where they start.
            w.histogram.assign(static_cast<std::size_t>(range) + 1, 0);
            std::uint32_t* __restrict histogram = w.histogram.data();
            for (std::size_t p = 0; p < n; ++p) ++histogram[static_cast<std::size_t>(ranked[p] >> playerBits) + 1];
            for (std::size_t v = 1; v <= range; ++v) histogram[v] += histogram[v - 1];
            for (std::size_t p = 0; p < n; ++p) {
                const auto v = static_cast<std::size_t>(ranked[p] >> playerBits);
                const std::uint32_t start = histogram[v];
                place[p] = PlaceKey(start + 1, histogram[v + 1] - start > 1);
            }
            return;
        }
        // Least significant digits first: the keys' bits, then the totals',
        // each in digits of at most 11 bits, the top digit of each no wider
        // than its values. Equal numbers keep the players' order.
        w.spare.resize(n);
        const auto pass = [&](unsigned shift, unsigned width, std::uint64_t top) {
            const std::uint64_t mask = (std::uint64_t{1} << width) - 1;
            const unsigned at = shift + playerBits;
            w.histogram.assign(static_cast<std::size_t>(std::min(mask, top >> shift)) + 2, 0);
            std::uint32_t* __restrict histogram = w.histogram.data();
            const std::uint64_t* __restrict from = w.ranked.data();
            std::uint64_t* __restrict to = w.spare.data();
            for (std::size_t i = 0; i < n; ++i) ++histogram[static_cast<std::size_t>((from[i] >> at) & mask) + 1];
            for (std::size_t v = 1; v < w.histogram.size(); ++v) histogram[v] += histogram[v - 1];
            for (std::size_t i = 0; i < n; ++i) to[histogram[static_cast<std::size_t>((from[i] >> at) & mask)]++] = from[i];
            w.ranked.swap(w.spare);
        };
        const auto digits = [&](unsigned from, unsigned to, std::uint64_t top) {
            const unsigned count = (to - from + 10) / 11;
            for (unsigned d = 0; d < count; ++d) {
                const unsigned shift = from + (to - from) * d / count, end = from + (to - from) * (d + 1) / count;
                pass(shift, end - shift, top);
            }
        };
        digits(0, keyShift, keyTop);
        digits(keyShift, bits, range - 1);
        // Runs of equal numbers share the place of their first row; written
        // without branches, as runs start and end at random.
        const std::uint64_t* __restrict sorted = w.ranked.data();
        std::size_t first = 0;
        std::uint64_t number = sorted[0] >> playerBits;
        bool withPrevious = false;
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const std::uint64_t next = sorted[i + 1] >> playerBits;
            const bool withNext = next == number;
            first = withPrevious ? first : i;
            place[static_cast<std::size_t>(sorted[i] & playerMask)] =
                PlaceKey(static_cast<std::int64_t>(first) + 1, withPrevious | withNext);
            withPrevious = withNext;
            number = next;
        }
        first = withPrevious ? first : n - 1;
        place[static_cast<std::size_t>(sorted[n - 1] & playerMask)] = PlaceKey(static_cast<std::int64_t>(first) + 1, withPrevious);
    }

    // Totals and keys too wide to pack together: sorted by both.
    template <class Sum>
    void RankBySorting(Worker<Sum>& w) const {
        std::vector<std::int32_t> order(n);
        for (std::size_t p = 0; p < n; ++p) order[p] = static_cast<std::int32_t>(p);
        const auto better = [&](std::int32_t a, std::int32_t b) {
            const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
            if (w.points[ua] != w.points[ub]) return w.points[ua] > w.points[ub];
            return w.active && w.keys[ua] > w.keys[ub];
        };
        std::sort(order.begin(), order.end(), better);
        for (std::size_t a = 0; a < n;) {
            std::size_t b = a + 1;
            while (b < n && !better(order[a], order[b])) ++b;
            for (std::size_t c = a; c < b; ++c) w.place[static_cast<std::size_t>(order[c])] = PlaceKey(static_cast<std::int64_t>(a) + 1, b - a > 1);
            a = b;
        }
    }

    template <class Sum>
    void Evaluate(int scenario, Worker<Sum>& w, FinishFold* into, bool withSlots) {
        const auto row = static_cast<std::size_t>(scenario) * static_cast<std::size_t>(k);
        const std::int8_t* v = table.Values.data() + row;
        // Only the levels from the first open game whose value changed on.
        std::size_t from = 0;
        if (!w.last.empty()) {
            int j = 0;
            while (j < k && v[j] == w.last[static_cast<std::size_t>(j)]) ++j;
            from = j == k ? levels.size() - 1 : static_cast<std::size_t>(levelOf[static_cast<std::size_t>(j)]);
        }
        w.last.assign(v, v + k);
        Describe(w, v);
        for (std::size_t level = from; level + 1 < levels.size(); ++level) {
            Accs<Sum>& out = w.levels[level];
            out = Parent(w, level);
            for (int j = levels[level].first; j < levels[level].second; ++j) {
                ApplyGame(w.cases[static_cast<std::size_t>(j)], picks[static_cast<std::size_t>(j)], out, n);
            }
        }
        const auto final = static_cast<std::size_t>(k - 1);
        ApplyFinal(w.cases[final], picks[final], Parent(w, levels.size() - 1), n, w.points.data(), w.counts.data());
        Keys(w);
        Rank(w);
        // Most places lie strictly between a player's best and worst so far:
        // that test reads four bytes a player (his gate), not his fold.
        const std::uint16_t* __restrict place = w.place.data();
        const std::int32_t* __restrict points = w.points.data();
        std::uint32_t* __restrict gate = w.gate.data();
        for (std::size_t p = 0; p < n; ++p) {
            const std::uint32_t key = place[p], g = gate[p];
            if ((key >> 1) > (g & 0xFFFFU) && key < (g >> 16)) continue;
            const bool noted = into[p].Note(place[p], points[p], scenario);
            gate[p] = GateOf(into[p]);
            if (!noted || !withSlots) continue;
            const std::int32_t count = into[p].RootForCount();
            if (count < 8) slots[p][static_cast<std::size_t>(count + 1)] = scenario;
        }
    }

    // The best place number and the worst place key of a fold, the bounds
    // between which a place leaves it as it is (a fresh fold's gate is 0).
    static std::uint32_t GateOf(const FinishFold& f) {
        return static_cast<std::uint32_t>(f.BestKey >> 1) | (static_cast<std::uint32_t>(f.WorstKey) << 16);
    }

    template <class Sum>
    int Run(int threads, bool withSlots, const std::function<bool(int)>& poll);
};

ScenarioRanking::ScenarioRanking(const Pool& pool, const ScenarioTable& table)
    : impl_(std::make_unique<Impl>(pool, table)) {}

ScenarioRanking::~ScenarioRanking() = default;

int ScenarioRanking::Players() const { return static_cast<int>(impl_->n); }

const FinishFold& ScenarioRanking::Fold(int player) const { return impl_->folds[static_cast<std::size_t>(player - 1)]; }

int ScenarioRanking::Slot(int player, int slot) const {
    const auto& s = impl_->slots;
    if (s.empty() || slot < 1 || slot > 8) return -1;
    return s[static_cast<std::size_t>(player - 1)][static_cast<std::size_t>(slot)];
}

int ScenarioRanking::Run(int threads, bool withSlots, const std::function<bool(int)>& poll) {
    Impl& m = *impl_;
    m.folds.assign(m.n, FinishFold{});
    m.slots.clear();
    if (withSlots) {
        std::array<std::int32_t, 9> none;
        none.fill(-1);
        m.slots.assign(m.n, none);
    }
    if (m.table.Count() == 0 || m.k == 0 || m.table.OpenGames.back() != kGames) return 0;
    return m.narrow ? m.Run<std::int32_t>(threads, withSlots, poll) : m.Run<std::int64_t>(threads, withSlots, poll);
}

template <class Sum>
int ScenarioRanking::Impl::Run(int threads, bool withSlots, const std::function<bool(int)>& poll) {
    const int scenarios = table.Count();
    // Runs of consecutive scenarios go to whichever thread is free; their
    // folds merge in order at the end. Root-for slots need one run.
    const int threadCount =
        withSlots ? 1 : ThreadsForWork(threads, std::int64_t{scenarios} * std::max<std::int64_t>(static_cast<std::int64_t>(n), 1), kRankingsPerThread);
    const int chunks = withSlots ? 1 : std::min(scenarios, threadCount * 8);
    const auto chunkBegin = [&](int c) { return static_cast<int>(std::int64_t{scenarios} * c / chunks); };
    std::vector<std::vector<FinishFold>> chunkFolds(static_cast<std::size_t>(chunks));
    // Scenarios ranked per chunk, each count on a cache line of its own; the
    // threads publish their counts now and then, not after every scenario,
    // so that they do not keep taking the same lines from one another.
    struct alignas(64) ChunkCount {
        std::atomic<int> value{0};
    };
    std::unique_ptr<ChunkCount[]> done(new ChunkCount[static_cast<std::size_t>(chunks)]);
    // Each on a line of its own: every thread reads the stop flag after
    // every scenario, and the count's writes would take that line from them.
    alignas(64) std::atomic<int> rankedCount{0};
    alignas(64) std::atomic<bool> stop{false};

    const auto rankChunk = [&](Worker<Sum>& w, int c, const auto& between) {
        auto& into = chunkFolds[static_cast<std::size_t>(c)];
        into.assign(n, FinishFold{});
        w.gate.assign(n, 0);
        w.last.clear();
        int ranked = 0, published = 0;
        const auto publish = [&] {
            done[static_cast<std::size_t>(c)].value = ranked;
            rankedCount += ranked - published;
            published = ranked;
        };
        for (int s = chunkBegin(c); s < chunkBegin(c + 1) && !stop.load(std::memory_order_relaxed); ++s) {
            Evaluate(s, w, into.data(), withSlots);
            if (++ranked - published >= kPublishEvery) publish();
            between();
        }
        publish();
    };

    // The calling thread ranks too, and polls between its scenarios: at
    // least every 40 ms, and every 1024 scenarios ranked; and while it waits
    // for the helpers' last chunks.
    auto lastPoll = Clock::now();
    int polledAt = 0;
    const auto pollNow = [&] {
        lastPoll = Clock::now();
        polledAt = rankedCount;
        try {
            if (poll && poll(rankedCount)) stop = true;
        } catch (...) {
            stop = true;
            throw;
        }
    };
    const auto between = [&] {
        if (Clock::now() - lastPoll >= std::chrono::milliseconds(40) || rankedCount - polledAt >= 1024) pollNow();
    };
    const auto rankerFor = [&](bool here) {
        return [&, here, w = std::make_unique<Worker<Sum>>(*this)](int c) {
            try {
                if (here) rankChunk(*w, c, between);
                else rankChunk(*w, c, [] {});
            } catch (...) {
                stop = true;  // the other threads leave their chunks too
                throw;
            }
            return !stop.load();
        };
    };
    pollNow();
    if (!stop) {
        ShareParts(chunks, threadCount - 1, rankerFor, [&] {
            if (!stop) pollNow();
        });
    }

    // What the folds hold: every scenario up to the first one not ranked.
    int folded = 0;
    for (int c = 0; c < chunks; ++c) {
        const int d = done[static_cast<std::size_t>(c)].value;
        if (d > 0) {
            const auto& from = chunkFolds[static_cast<std::size_t>(c)];
            for (std::size_t p = 0; p < n; ++p) folds[p].Merge(from[p]);
        }
        folded += d;
        if (d < chunkBegin(c + 1) - chunkBegin(c)) break;
    }
    return folded;
}

}  // namespace zb
