#include "scoring/ScenarioRanking.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>

#include "model/Bracket.h"
#include "scoring/GameFacts.h"
#include "scoring/PlayerScoring.h"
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

bool FinishFold::Note(std::uint16_t key, std::int32_t points, std::int32_t scenario) {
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

// A player's totals through some of the games of one scenario.
struct Acc {
    std::int64_t standard = 0, seed = 0, underdog = 0;  // with adjustments and carried points
    std::uint32_t counts = 0;  // right picks of rounds 3-6 among the open games, a byte each
    std::uint32_t flags = 0;   // bits 0-3: regional final 57-60 right, 4-5: semifinal 61-62 right
};

// One pick of one player, as the scoring reads it.
struct PickCase {
    std::int32_t seed = 0;  // seed points when it pays
    std::int32_t diff = 0;  // the player's own seed difference of an underdog pick
    std::int8_t pick = 0;
    std::int8_t mark = 0;   // 1 upper, 2 lower underdog pick, 0 none
};

// One game in one scenario.
struct GameCase {
    std::int32_t standard = 0;
    std::array<std::int32_t, 2> fix{}, by{};  // bonus of an upper / lower underdog pick: fix + by x diff
    std::int8_t value = 0;
    std::uint8_t kind = 0;  // 0 rounds 1-3, 1 regional final, 2 semifinal, 3 final
    bool chain = false;     // a right pick counts: decided, and no bye game
    bool pays = false;      // ... and its round pays
    std::uint8_t flagIn = 0, flagOut = 0;
    std::uint8_t countShift = 0;
};

// What one game gives one player. The semifinals and the final count only
// along a region's chain of right picks, as the scoring follows them.
inline bool Apply(const GameCase& g, const PickCase& pk, Acc& a) {
    bool right = g.chain && pk.pick == g.value;
    if (g.kind >= 2) right = right && ((a.flags >> g.flagIn) & 1U) != 0;
    if (g.kind == 1 || g.kind == 2) a.flags |= static_cast<std::uint32_t>(right) << g.flagOut;
    if (!(right && g.pays)) return false;
    a.standard += g.standard;
    a.seed += pk.seed;
    if (pk.mark != 0) {
        const auto side = static_cast<std::size_t>(pk.mark - 1);
        a.underdog += g.fix[side] + g.by[side] * pk.diff;
    }
    return true;
}

std::int32_t Clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t TotalOf(const Acc& a) {
    return Clamp32(std::int64_t{Clamp32(a.standard)} + Clamp32(a.seed) + Clamp32(a.underdog));
}

// The scoring options that decide what a game is worth, as the scorer reads them.
struct Rules {
    std::array<std::int32_t, 7> standard{}, underdogPay{};
    std::array<bool, 7> paidRound{}, byeRound{}, skipped{};
    std::array<std::array<bool, 17>, 61> byeLine{};  // game 1-60, value 0-16
    bool underdog = false, byRound = false, playerBasis = false;

    Rules(const Pool& pool, const PlayerScorer& scorer) {
        const auto& s = pool.Setup;
        static constexpr int kMinSize[7] = {0, 64, 32, 16, 8, 4, std::numeric_limits<int>::min()};
        static constexpr int kByeMaxSize[5] = {0, std::numeric_limits<int>::max(), 32, 16, 8};
        int skippedRounds = 0;
        switch (s.PoolSize) {
            case 32: skippedRounds = 1; break;
            case 16: skippedRounds = 2; break;
            case 8: skippedRounds = 3; break;
            case 4: skippedRounds = 4; break;
            case 2: skippedRounds = 5; break;
            default: break;
        }
        for (std::size_t r = 1; r <= 6; ++r) {
            standard[r] = scorer.StandardPointsOf(static_cast<int>(r));
            underdogPay[r] = s.UnderdogPoints[r - 1];
            paidRound[r] = s.PoolSize >= kMinSize[r];
            byeRound[r] = r <= 4 && s.PoolSize <= kByeMaxSize[r];
            skipped[r] = static_cast<int>(r) <= skippedRounds;
        }
        for (int g = 1; g <= 60; ++g) {
            for (int v = 0; v <= 15; ++v) {
                byeLine[static_cast<std::size_t>(g)][static_cast<std::size_t>(v)] =
                    ClassifyPickValue(pool, v, RegionOfGame(g)) == PickClass::Bye;
            }
        }
        underdog = s.UnderdogScoring.Is('Y');
        byRound = s.UnderdogMode.Is('R');
        playerBasis = s.SeedBasis.Is('P');
    }

    GameCase Case(int game, int value, const GameFacts& f) const {
        GameCase c;
        const auto g = static_cast<std::size_t>(game);
        const auto r = static_cast<std::size_t>(RoundOfGame(game));
        const bool decided = IsDecided(game, value);
        const bool bye = game <= 60 && byeRound[r] && decided && byeLine[g][static_cast<std::size_t>(value)];
        c.value = static_cast<std::int8_t>(value);
        c.kind = game <= 56 ? 0 : game <= 60 ? 1 : game <= 62 ? 2 : 3;
        c.chain = decided && !bye;
        c.pays = c.chain && paidRound[r];
        c.standard = standard[r];
        c.countShift = static_cast<std::uint8_t>(r >= 3 ? 8 * (r - 3) : 0);
        if (c.kind == 1) c.flagOut = static_cast<std::uint8_t>(game - 57);
        if (c.kind == 2) {
            c.flagOut = static_cast<std::uint8_t>(4 + game - 61);
            c.flagIn = static_cast<std::uint8_t>((game == 61 ? 0 : 2) + (value & 1));
        }
        if (c.kind == 3) c.flagIn = static_cast<std::uint8_t>(4 + (value & 1));
        const char mark = f.GameUpsetMark[g];
        for (std::size_t side = 0; side < 2; ++side) {
            const char pickMark = side == 0 ? kUpsetUpper : kUpsetLower;
            if (!underdog || (mark != pickMark && mark != kUpsetEither)) continue;
            if (byRound) c.fix[side] = underdogPay[r];
            else if (playerBasis) c.by[side] = 1;
            else c.fix[side] = side == 0 ? f.UpperUpsetDiff[g] : f.LowerUpsetDiff[g];
        }
        return c;
    }
};

// Tie-break keys are packed into one number per player whose order is that
// of the three keys: 21 bits each, every value offset to stay positive.
constexpr std::int64_t kKeyOffset = std::int64_t{1} << 20;
constexpr int kKeyShift[3] = {42, 21, 0};

// A key level that the open games change: the right picks of a round, or
// (round 0) the pick percentage.
struct KeyPart {
    int shift = 0;
    int round = 0;
};

int ChooseThreads(int requested, int scenarios, int players) {
    if (requested > 0) return std::min(requested, 64);
    const int machine = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    // A thread for every 200,000 player rankings or so: below that, starting
    // threads costs more than it saves.
    const std::int64_t work = std::int64_t{scenarios} * std::max(players, 1);
    return static_cast<int>(std::clamp<std::int64_t>(work / 200000, 1, std::min(machine, 16)));
}

}  // namespace

struct ScenarioRanking::Impl {
    const ScenarioTable& table;
    Pool setup;  // the setup and pairings only, for the scenarios' facts
    int n = 0, k = 0;
    std::vector<PickCase> picks;  // n x k, the open games' picks
    std::vector<Acc> base;        // the decided games
    std::vector<std::uint64_t> staticKey;
    std::vector<std::int64_t> staticShare;  // right picks of rounds 1-5 the open games leave alone
    std::vector<KeyPart> keyParts;
    std::array<bool, 7> shareRound{};  // open rounds the pick percentage counts
    std::vector<int> levelOf;          // open game -> level (its round among the open ones)
    std::vector<std::pair<int, int>> levels;
    std::vector<FinishFold> folds;
    std::vector<std::array<std::int32_t, 9>> slots;
    std::unique_ptr<Rules> rules;

    // What one thread needs to rank scenarios one after the other.
    struct Worker {
        Pool pool;
        GameFacts facts;
        std::vector<GameCase> cases;
        std::vector<std::int8_t> last;
        std::vector<std::vector<Acc>> levels;
        std::uint64_t decided = 0;
        bool known = false, active = false;
        int gamesDecided = 0;
        std::vector<std::int32_t> points;
        std::vector<std::uint64_t> keys;
        std::vector<std::uint16_t> place;
        std::vector<std::int32_t> count, start, cursor;
        std::vector<int> order;
        std::vector<std::pair<std::uint64_t, int>> sorted;
        std::int32_t minPoints = 0, maxPoints = 0;
        std::uint64_t minKey = 0, maxKey = 0;

        explicit Worker(const Impl& m) : cases(static_cast<std::size_t>(m.k)) {
            pool.Setup = m.setup.Setup;
            pool.Pairings = m.setup.Pairings;
            levels.assign(m.levels.size() - 1, std::vector<Acc>(static_cast<std::size_t>(m.n)));
            const auto n = static_cast<std::size_t>(m.n);
            points.resize(n);
            keys.resize(n);
            place.resize(n);
            order.resize(n);
        }
    };

    Impl(const Pool& pool, const ScenarioTable& t) : table(t) {
        setup.Setup = pool.Setup;
        setup.Pairings = pool.Pairings;
        n = UsablePlayerCount(pool.Players);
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
            first.Pairings.Result[static_cast<std::size_t>(g - 1)] =
                static_cast<std::int16_t>(results[static_cast<std::size_t>(g)]);
        }
        GameFacts facts;
        GetActualWinnerSeeds(first, facts);
        MarkResultUpsets(facts);
        PlayerScorer scorer(pool, facts);
        rules = std::make_unique<Rules>(pool, scorer);
        std::array<GameCase, 64> cases{};
        std::array<bool, 64> open{};
        for (int g = 1; g <= kGames; ++g) {
            cases[static_cast<std::size_t>(g)] = rules->Case(g, results[static_cast<std::size_t>(g)], facts);
        }
        for (int g : table.OpenGames) open[static_cast<std::size_t>(g)] = true;

        // Levels: the open games of one round each.
        for (int j = 0; j < k; ++j) {
            const int round = RoundOfGame(table.OpenGames[static_cast<std::size_t>(j)]);
            if (levels.empty() || RoundOfGame(table.OpenGames[static_cast<std::size_t>(levels.back().first)]) != round) {
                levels.emplace_back(j, j);
            }
            levels.back().second = j + 1;
            levelOf.push_back(static_cast<int>(levels.size()) - 1);
        }

        const auto& s = pool.Setup;
        const auto& t2 = pool.Players;
        const int actual = pool.Pairings.Result[63];
        for (std::size_t r = 3; r <= 5; ++r) shareRound[r] = !rules->skipped[r];
        shareRound[6] = true;
        for (std::size_t level = 0; level < 3; ++level) {
            const int code = s.TieBreaker[level];
            const int round = code == 2 ? 6 : (code >= 3 && code <= 7) ? 8 - code : 0;
            if (code == 8) keyParts.push_back({kKeyShift[level], 0});
            else if (round >= 3 && !rules->skipped[static_cast<std::size_t>(round)]) keyParts.push_back({kKeyShift[level], round});
        }

        picks.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(k));
        base.resize(static_cast<std::size_t>(n));
        staticKey.resize(static_cast<std::size_t>(n));
        staticShare.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const auto p = static_cast<std::size_t>(i + 1);
            const PickRow& row = t2.PlayerPicks[p];
            scorer.BeginPlayer(row);
            scorer.GetPlayerPickedSeeds();
            scorer.MarkPickedUpsets();
            const auto& work = scorer.Work();
            Acc a;
            a.standard = std::int64_t{t2.PlayerStandardAdjust[p]} + t2.PlayerCarriedStandardPoints[p];
            a.seed = std::int64_t{t2.PlayerSeedAdjust[p]} + t2.PlayerCarriedSeedPoints[p];
            a.underdog = std::int64_t{t2.PlayerUnderdogAdjust[p]} + t2.PlayerCarriedUnderdogPoints[p];
            std::array<std::int64_t, 7> right{};
            int j = 0;
            for (int g = 1; g <= kGames; ++g) {
                const auto gi = static_cast<std::size_t>(g);
                PickCase pc;
                pc.pick = static_cast<std::int8_t>(CleanPickValue(g, row[gi]));
                pc.seed = scorer.SeedPointsOf(work.PickedSeed[gi], RoundOfGame(g));
                pc.mark = static_cast<std::int8_t>(work.PickUpsetMark[gi] == kUpsetUpper ? 1
                                                   : work.PickUpsetMark[gi] == kUpsetLower ? 2
                                                                                           : 0);
                pc.diff = work.PickSeedDiff[gi];
                if (open[gi]) {
                    picks[static_cast<std::size_t>(i) * static_cast<std::size_t>(k) + static_cast<std::size_t>(j++)] = pc;
                } else if (Apply(cases[gi], pc, a)) {
                    ++right[static_cast<std::size_t>(RoundOfGame(g))];
                }
            }
            base[static_cast<std::size_t>(i)] = a;

            // Correct picks per round as the standings read them: carried for
            // the rounds the field skips.
            std::array<std::int64_t, 7> correct{};
            for (std::size_t r = 1; r <= 6; ++r) {
                correct[r] = r <= 5 && rules->skipped[r] ? std::int64_t{t2.PlayerCarriedCorrect[p][r]} : right[r];
            }
            std::int64_t share = 0;
            for (std::size_t r = 1; r <= 5; ++r) share += correct[r];
            staticShare[static_cast<std::size_t>(i)] = share;
            std::uint64_t key = 0;
            for (std::size_t level = 0; level < 3; ++level) {
                const int code = s.TieBreaker[level];
                std::int64_t v = 0;
                if (code == 1) v = actual == 0 ? 0 : 1000 - std::abs(actual - std::int32_t{t2.PlayerTieBreakers[p]});
                else if (code == 2) v = correct[6];
                else if (code >= 3 && code <= 7) v = correct[static_cast<std::size_t>(8 - code)];
                if (code != 8) key += static_cast<std::uint64_t>(v + kKeyOffset) << kKeyShift[level];
            }
            staticKey[static_cast<std::size_t>(i)] = key;
        }
    }

    void Describe(Worker& w, const std::int8_t* v) const {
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
            w.active = s.TieBreakersOff != 1 && (s.TieBreakTiming != 0 || ReadTournamentStatus(w.pool).RoundsCompleted == 6);
            w.decided = decided;
            w.known = true;
        }
    }

    const Acc* Parent(const Worker& w, std::size_t level) const { return level == 0 ? base.data() : w.levels[level - 1].data(); }

    void Level(Worker& w, std::size_t level) const {
        const Acc* parent = Parent(w, level);
        Acc* out = w.levels[level].data();
        const auto [first, end] = levels[level];
        for (std::size_t p = 0; p < static_cast<std::size_t>(n); ++p) {
            Acc a = parent[p];
            const PickCase* pk = picks.data() + p * static_cast<std::size_t>(k);
            for (int j = first; j < end; ++j) {
                const auto jj = static_cast<std::size_t>(j);
                a.counts += static_cast<std::uint32_t>(Apply(w.cases[jj], pk[jj], a)) << w.cases[jj].countShift;
            }
            out[p] = a;
        }
    }

    std::uint64_t KeyOf(std::size_t p, std::uint32_t counts, int gamesDecided) const {
        std::uint64_t key = staticKey[p];
        for (const KeyPart& part : keyParts) {
            if (part.round != 0) {
                key += static_cast<std::uint64_t>((counts >> (8 * (part.round - 3))) & 0xFFU) << part.shift;
                continue;
            }
            // The pick percentage rises with the right picks up to all games
            // decided; no two counts in that range give the same percentage.
            std::int64_t c = staticShare[p];
            for (int r = 3; r <= 6; ++r) {
                if (shareRound[static_cast<std::size_t>(r)]) c += (counts >> (8 * (r - 3))) & 0xFFU;
            }
            const std::int64_t rank = gamesDecided > 0 ? std::clamp<std::int64_t>(c, 0, gamesDecided) : 0;
            key += static_cast<std::uint64_t>(rank) << part.shift;
        }
        return key;
    }

    void Leaf(Worker& w) const {
        const std::size_t level = levels.size() - 1;
        const Acc* parent = Parent(w, level);
        const auto [first, end] = levels[level];
        w.minPoints = std::numeric_limits<std::int32_t>::max();
        w.maxPoints = 0;
        w.minKey = std::numeric_limits<std::uint64_t>::max();
        w.maxKey = 0;
        for (std::size_t p = 0; p < static_cast<std::size_t>(n); ++p) {
            Acc a = parent[p];
            const PickCase* pk = picks.data() + p * static_cast<std::size_t>(k);
            for (int j = first; j < end; ++j) {
                const auto jj = static_cast<std::size_t>(j);
                a.counts += static_cast<std::uint32_t>(Apply(w.cases[jj], pk[jj], a)) << w.cases[jj].countShift;
            }
            const std::int32_t total = TotalOf(a);
            const std::uint64_t key = w.active ? KeyOf(p, a.counts, w.gamesDecided) : 0;
            w.points[p] = total;
            w.keys[p] = key;
            w.minPoints = std::min(w.minPoints, total);
            w.maxPoints = std::max(w.maxPoints, total);
            w.minKey = std::min(w.minKey, key);
            w.maxKey = std::max(w.maxKey, key);
        }
    }

    static std::uint16_t PlaceKey(std::int64_t place, bool shared) {
        return static_cast<std::uint16_t>(2 * place + (shared ? 1 : 0));
    }

    // Places within a run of players with equal totals starting at row `first` (0-based).
    void PlaceGroup(Worker& w, int first, int m) const {
        const int* who = w.order.data() + first;
        if (m == 1) {
            w.place[static_cast<std::size_t>(who[0])] = PlaceKey(first + 1, false);
        } else if (m <= 16) {
            std::uint64_t key[16];
            for (int a = 0; a < m; ++a) key[a] = w.keys[static_cast<std::size_t>(who[a])];
            for (int a = 0; a < m; ++a) {
                int greater = 0, equal = 0;
                for (int b = 0; b < m; ++b) {
                    greater += key[b] > key[a];
                    equal += key[b] == key[a];
                }
                w.place[static_cast<std::size_t>(who[a])] = PlaceKey(first + 1 + greater, equal > 1);
            }
        } else {
            w.sorted.clear();
            for (int a = 0; a < m; ++a) w.sorted.emplace_back(w.keys[static_cast<std::size_t>(who[a])], who[a]);
            std::sort(w.sorted.begin(), w.sorted.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
            for (int a = 0; a < m;) {
                int b = a + 1;
                while (b < m && w.sorted[static_cast<std::size_t>(b)].first == w.sorted[static_cast<std::size_t>(a)].first) ++b;
                for (int c = a; c < b; ++c) {
                    w.place[static_cast<std::size_t>(w.sorted[static_cast<std::size_t>(c)].second)] = PlaceKey(first + 1 + a, b - a > 1);
                }
                a = b;
            }
        }
    }

    // Places as the standings give them: one more than the players with a
    // higher total or an equal total and higher keys; shared with the
    // players equal on both.
    void Rank(Worker& w) const {
        if (n == 0) return;
        const std::int64_t range = std::int64_t{w.maxPoints} - w.minPoints + 1;
        if (range > 4 * std::int64_t{n} + 4096) {
            RankBySorting(w);
            return;
        }
        const auto buckets = static_cast<std::size_t>(range);
        w.count.assign(buckets, 0);
        for (std::size_t p = 0; p < static_cast<std::size_t>(n); ++p) ++w.count[static_cast<std::size_t>(w.maxPoints - w.points[p])];
        w.start.resize(buckets);
        std::int32_t rows = 0;
        for (std::size_t b = 0; b < buckets; ++b) {
            w.start[b] = rows;
            rows += w.count[b];
        }
        if (w.minKey == w.maxKey) {
            for (std::size_t p = 0; p < static_cast<std::size_t>(n); ++p) {
                const auto b = static_cast<std::size_t>(w.maxPoints - w.points[p]);
                w.place[p] = PlaceKey(w.start[b] + 1, w.count[b] > 1);
            }
            return;
        }
        w.cursor = w.start;
        for (std::size_t p = 0; p < static_cast<std::size_t>(n); ++p) {
            const auto b = static_cast<std::size_t>(w.maxPoints - w.points[p]);
            w.order[static_cast<std::size_t>(w.cursor[b]++)] = static_cast<int>(p);
        }
        for (std::size_t b = 0; b < buckets; ++b) {
            if (w.count[b] > 0) PlaceGroup(w, w.start[b], w.count[b]);
        }
    }

    // Totals too far apart to count: sorted instead.
    void RankBySorting(Worker& w) const {
        for (int p = 0; p < n; ++p) w.order[static_cast<std::size_t>(p)] = p;
        std::sort(w.order.begin(), w.order.end(), [&](int a, int b) {
            const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
            if (w.points[ua] != w.points[ub]) return w.points[ua] > w.points[ub];
            return w.keys[ua] > w.keys[ub];
        });
        for (int a = 0; a < n;) {
            const auto pa = static_cast<std::size_t>(w.order[static_cast<std::size_t>(a)]);
            int b = a + 1;
            while (b < n) {
                const auto pb = static_cast<std::size_t>(w.order[static_cast<std::size_t>(b)]);
                if (w.points[pb] != w.points[pa] || w.keys[pb] != w.keys[pa]) break;
                ++b;
            }
            for (int c = a; c < b; ++c) w.place[static_cast<std::size_t>(w.order[static_cast<std::size_t>(c)])] = PlaceKey(a + 1, b - a > 1);
            a = b;
        }
    }

    void Evaluate(int scenario, Worker& w, FinishFold* into, bool withSlots) {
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
        for (std::size_t level = from; level + 1 < levels.size(); ++level) Level(w, level);
        Leaf(w);
        Rank(w);
        for (std::size_t p = 0; p < static_cast<std::size_t>(n); ++p) {
            if (!into[p].Note(w.place[p], w.points[p], scenario) || !withSlots) continue;
            const std::int32_t count = into[p].RootForCount();
            if (count < 8) slots[p][static_cast<std::size_t>(count + 1)] = scenario;
        }
    }
};

ScenarioRanking::ScenarioRanking(const Pool& pool, const ScenarioTable& table)
    : impl_(std::make_unique<Impl>(pool, table)) {}

ScenarioRanking::~ScenarioRanking() = default;

int ScenarioRanking::Players() const { return impl_->n; }

const FinishFold& ScenarioRanking::Fold(int player) const { return impl_->folds[static_cast<std::size_t>(player - 1)]; }

int ScenarioRanking::Slot(int player, int slot) const {
    const auto& s = impl_->slots;
    if (s.empty() || slot < 1 || slot > 8) return -1;
    return s[static_cast<std::size_t>(player - 1)][static_cast<std::size_t>(slot)];
}

int ScenarioRanking::Run(int threads, bool withSlots, const std::function<bool(int)>& poll) {
    Impl& m = *impl_;
    const int scenarios = m.table.Count();
    const auto n = static_cast<std::size_t>(m.n);
    m.folds.assign(n, FinishFold{});
    m.slots.clear();
    if (withSlots) {
        std::array<std::int32_t, 9> none;
        none.fill(-1);
        m.slots.assign(n, none);
    }
    if (scenarios == 0 || m.k == 0) return 0;

    // Runs of consecutive scenarios go to whichever thread is free; their
    // folds merge in order at the end. Root-for slots need one run.
    const int threadCount = withSlots ? 1 : ChooseThreads(threads, scenarios, m.n);
    const int chunks = withSlots ? 1 : std::min(scenarios, threadCount * 8);
    const auto chunkBegin = [&](int c) { return static_cast<int>(std::int64_t{scenarios} * c / chunks); };
    std::vector<std::vector<FinishFold>> chunkFolds(static_cast<std::size_t>(chunks));
    std::unique_ptr<std::atomic<int>[]> done(new std::atomic<int>[static_cast<std::size_t>(chunks)]);
    for (int c = 0; c < chunks; ++c) done[static_cast<std::size_t>(c)] = 0;
    std::atomic<int> nextChunk{0}, ranked{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable finished;
    int running = threadCount - 1;
    std::exception_ptr failure;

    const auto work = [&](const auto& between) {
        Impl::Worker w(m);
        for (int c = nextChunk++; c < chunks && !stop; c = nextChunk++) {
            auto& folds = chunkFolds[static_cast<std::size_t>(c)];
            folds.assign(n, FinishFold{});
            for (int s = chunkBegin(c); s < chunkBegin(c + 1) && !stop; ++s) {
                m.Evaluate(s, w, folds.data(), withSlots);
                ++done[static_cast<std::size_t>(c)];
                ++ranked;
                between();
            }
        }
    };

    // The calling thread ranks too, and polls between its scenarios: at
    // least every 40 ms, and every 1024 scenarios ranked.
    auto lastPoll = Clock::now();
    int polledAt = 0;
    const auto pollNow = [&] {
        lastPoll = Clock::now();
        polledAt = ranked;
        if (poll && poll(ranked)) stop = true;
    };
    const auto between = [&] {
        if (Clock::now() - lastPoll >= std::chrono::milliseconds(40) || ranked - polledAt >= 1024) pollNow();
    };
    {
        std::vector<std::jthread> helpers;
        // Destroyed before the helpers are joined: stops them when this
        // thread leaves early (a failure of its own or of the poll).
        struct StopOnExit {
            std::atomic<bool>& flag;
            ~StopOnExit() { flag = true; }
        } stopOnExit{stop};
        for (int t = 1; t < threadCount; ++t) {
            helpers.emplace_back([&] {
                try {
                    work([] {});
                } catch (...) {
                    const std::lock_guard<std::mutex> lock(mutex);
                    if (!failure) failure = std::current_exception();
                    stop = true;
                }
                {
                    const std::lock_guard<std::mutex> lock(mutex);
                    --running;
                }
                finished.notify_all();
            });
        }
        pollNow();
        if (!stop) work(between);
        std::unique_lock<std::mutex> lock(mutex);
        while (running > 0) {
            finished.wait_for(lock, std::chrono::milliseconds(40));
            if (running > 0 && !stop) {
                lock.unlock();
                pollNow();
                lock.lock();
            }
        }
    }
    if (failure) std::rethrow_exception(failure);

    // What the folds hold: every scenario up to the first one not ranked.
    int folded = 0;
    for (int c = 0; c < chunks; ++c) {
        const auto& folds = chunkFolds[static_cast<std::size_t>(c)];
        const int d = done[static_cast<std::size_t>(c)];
        if (d > 0) {
            for (std::size_t p = 0; p < n; ++p) m.folds[p].Merge(folds[p]);
        }
        folded += d;
        if (d < chunkBegin(c + 1) - chunkBegin(c)) break;
    }
    return folded;
}

}  // namespace zb
