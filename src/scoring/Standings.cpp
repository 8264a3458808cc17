/*
 * Ranks the pool's players: a full run scores them, orders them by total points, breaks ties by
 * three keys and fills one row per player. The steps depend on their order: the points sort leaves
 * the players in order_, the key step lays keys_ out along it, and the tie sort moves both
 * together before the rows are filled from them. Players, rows and places count from 1. Groups of
 * equal totals do not affect one another, so a large run can share them among threads.
 */
#include "scoring/Standings.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <memory>
#include <numeric>

#include "model/Bracket.h"
#include "scoring/HelperThreads.h"
#include "scoring/PointRules.h"
#include "scoring/TournamentStatus.h"

namespace zb {

namespace {
// A key as an unsigned number in the same order: positive floats above the
// negative ones, whose order the complement reverses. No key is NaN or -0.
std::uint32_t KeyBits(float key) {
    // For example -2, -1, 0 and 1 become 3FFFFFFF, 407FFFFF, 80000000 and BF800000 in hex, which
    // rise as the floats do.
    const auto bits = std::bit_cast<std::uint32_t>(key);
    return (bits & 0x80000000U) != 0 ? ~bits : bits | 0x80000000U;
}
// The inverse of KeyBits: there the top bit is set just for keys that are not negative, so it
// tells which of the two conversions to undo.
float KeyOf(std::uint32_t bits) { return std::bit_cast<float>((bits & 0x80000000U) != 0 ? bits & 0x7FFFFFFFU : ~bits); }

// Only a hint to the processor: results are the same without it, so other compilers get an empty
// body.
inline void Prefetch(const void* address) {
#if defined(__GNUC__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}
}  // namespace

std::string PlaceText(int place, bool shared) {
    std::string s(1, ' ');
    s += std::to_string(place);
    if (shared) s += 't';
    // Pads but never cuts: a shared place 2 becomes a blank, "2t" and three more blanks, while a
    // shared 10000 keeps its seven characters.
    if (s.size() < 6) s.resize(6, ' ');
    return s;
}

std::string StandingsRows::StandingsPlaces(int row) const {
    const auto r = static_cast<std::size_t>(row);
    return PlaceText(StandingsPlaceNumbers[r], StandingsPlaceTied[r] != 0);
}

std::size_t StandingsRows::PlayerOf(const PlayerTable& players, int row) const {
    if (row < 1 || row > Count) return 0;
    const std::int32_t p = StandingsPlayerIndex[static_cast<std::size_t>(row)];
    // The player number dates from the run, so it is checked against the table given now, which
    // may be shorter.
    return p >= 1 && static_cast<std::size_t>(p) < players.Length() ? static_cast<std::size_t>(p) : 0;
}

namespace {
// The texts of a row whose player is not in the table.
template <std::size_t N>
const Text<N>& Blank() {
    // Static because At hands out a reference to it, which has to outlive the call.
    static const Text<N> blank;
    return blank;
}
template <std::size_t N>
const Text<N>& At(const std::vector<Text<N>>& column, std::size_t p) {
    // For a row without a player p is 0, and the column's unused entry 0 is read. Blank steps in
    // when the column is too short for p, even an empty one.
    return p < column.size() ? column[p] : Blank<N>();
}
}  // namespace

const Text<50>& StandingsRows::StandingsIds(const PlayerTable& t, int row) const { return At(t.PlayerIds, PlayerOf(t, row)); }
const Text<50>& StandingsRows::StandingsInfo1(const PlayerTable& t, int row) const {
    return At(t.PlayerInfo1Values, PlayerOf(t, row));
}
const Text<50>& StandingsRows::StandingsInfo2(const PlayerTable& t, int row) const {
    return At(t.PlayerInfo2Values, PlayerOf(t, row));
}
const Text<50>& StandingsRows::StandingsInfo3(const PlayerTable& t, int row) const {
    return At(t.PlayerInfo3Values, PlayerOf(t, row));
}
const Text<1>& StandingsRows::StandingsInfo4Flags(const PlayerTable& t, int row) const {
    return At(t.PlayerInfo4Flags, PlayerOf(t, row));
}
const Text<1>& StandingsRows::StandingsInfo5Flags(const PlayerTable& t, int row) const {
    return At(t.PlayerInfo5Flags, PlayerOf(t, row));
}

void StandingsRows::Reset(int count) {
    Count = count;
    ForEachField([&](auto& v) {
        // One entry more than count, as rows start at 1. The decay strips the reference from the
        // field's type to reach its element type.
        v.assign(static_cast<std::size_t>(count) + 1, typename std::decay_t<decltype(v)>::value_type{});
    });
}

void StandingsRows::Resize(int count) {
    Count = count;
    // Rows that were there before keep their old values, so whoever calls this must write each
    // field that ForEachField lists, as FillRows does.
    ForEachField([&](auto& v) { v.resize(static_cast<std::size_t>(count) + 1); });
}

void StandingsRows::Permute(const std::vector<int>& from) {
    ForEachField([&](auto& v) {
        // Works from a full copy, so no row is overwritten before it is read. With from[1] = 3 the
        // old row 3 becomes row 1; entry 0 stays as it is.
        auto moved = v;
        for (int k = 1; k <= Count; ++k) moved[static_cast<std::size_t>(k)] = v[static_cast<std::size_t>(from[static_cast<std::size_t>(k)])];
        v.swap(moved);
    });
}

std::int32_t FindHighestTotalPoints(const PlayerTable& table, int count) {
    std::int32_t highest = 0;
    for (int p = 1; p <= count; ++p) highest = std::max(highest, table.PlayerTotalPoints[static_cast<std::size_t>(p)]);
    return highest;
}

float TieBreakKey(int code, const PlayerTable& table, int player, int actualTotal) {
    const auto p = static_cast<std::size_t>(player);
    switch (code) {
        case kTieBreakGuess: return static_cast<float>(TieBreakGuessKey(actualTotal, table.PlayerTieBreakers[p]));
        case kTieBreakPickPercentage: return table.PlayerPickPercentage[p];
        default: {
            const int round = TieBreakRound(code);
            // A code that belongs to no round gives every player 0, so that level separates
            // nobody.
            return round == 0 ? 0.0f : table.PlayerCorrect[p][static_cast<std::size_t>(round)];
        }
    }
}

void Standings::SortStandingsByPoints(const PlayerTable& table, int count) {
    HighestTotalPoints = FindHighestTotalPoints(table, count);
    const auto n = static_cast<std::size_t>(count);
    order_.resize(n + 1);
    const auto total = [&](int p) { return table.PlayerTotalPoints[static_cast<std::size_t>(p)]; };
    // Highest total first, equal totals in player order: a counting sort when
    // the totals are few, else a stable sort.
    const auto highest = static_cast<std::size_t>(HighestTotalPoints);
    // The counting sort needs a slot for every total from the highest down to 0, so the limit
    // keeps that table in proportion to the players: 100 players allow a highest total of 4496.
    if (highest <= 4 * n + 4096) {
        bucketStart_.assign(highest + 2, 0);
        // A slot number is the distance below the highest total, so totals must lie between 0 and
        // the highest. Counting one slot further up lets the running sum below turn each slot into
        // the first row of its total.
        for (int p = 1; p <= count; ++p) ++bucketStart_[highest - static_cast<std::size_t>(total(p)) + 1];
        bucketStart_[0] = 1;
        for (std::size_t k = 1; k < bucketStart_.size(); ++k) bucketStart_[k] += bucketStart_[k - 1];
        // Totals 30, 50, 30 for players 1 to 3 give slot 0 the start row 1 and slot 20 the start
        // row 2, so the rows hold players 2, 1, 3. Going through the players in ascending order
        // keeps equal totals in player order.
        for (int p = 1; p <= count; ++p) {
            order_[static_cast<std::size_t>(bucketStart_[highest - static_cast<std::size_t>(total(p))]++)] = p;
        }
    } else {
        // Starting from player order, the stable sort leaves equal totals in that order, so both
        // branches give the same result.
        std::iota(order_.begin() + 1, order_.end(), 1);
        std::stable_sort(order_.begin() + 1, order_.end(), [&](int a, int b) { return total(a) > total(b); });
    }
}

void Standings::CalculateTieBreakers(Pool& pool, int count) {
    GetTournamentStatus(pool);
    const auto& setup = pool.Setup;
    const bool active = TieBreakersApply(setup, pool.RoundsCompleted);
    const int actual = ActualTieBreakTotal(pool);
    // Worked out in player order, then put in row order: the player columns
    // are read front to back rather than all over.
    const auto n = static_cast<std::size_t>(count);
    playerKeys_.resize(n + 1);
    for (int p = 1; p <= count; ++p) {
        std::array<std::uint32_t, 3> k{};
        for (std::size_t level = 0; level < 3; ++level) {
            // While the tie-breakers do not apply, all keys are 0: equal totals then stay level
            // and share their place.
            k[level] = KeyBits(active ? TieBreakKey(setup.TieBreaker[level], pool.Players, p, actual) : 0.0f);
        }
        // The first key sits in the upper half of High and the second in the lower half, so
        // comparing High, then Low, ranks by key 1, key 2 and key 3 in turn.
        playerKeys_[static_cast<std::size_t>(p)] = {std::uint64_t{k[0]} << 32 | k[1], k[2]};
    }
    keys_.resize(n + 1);
    // From here on keys_[row] belongs to player order_[row]; code that moves an entry of one must
    // move the other with it.
    for (std::size_t row = 1; row <= n; ++row) keys_[row] = playerKeys_[static_cast<std::size_t>(order_[row])];
}

namespace {
// Rows a part of the tie-break ordering should have, in a run large enough
// to share it.
constexpr int kRowsPerPart = 512;
}  // namespace

void Standings::SortStandingsTieBreak(const Pool& pool, int count) {
    const auto& table = pool.Players;
    const auto n = static_cast<std::size_t>(count);
    // Everything the parts write is sized before they start, because a vector must not be
    // reallocated while several threads write to it.
    place_.resize(n + 1);
    tied_.resize(n + 1);
    Rows.Resize(count);
    // Champions are looked up in player order, where the picks lie in a row;
    // the rows then take their names from a small table.
    champion_.resize(n + 1);
    for (std::size_t p = 1; p <= n; ++p) champion_[p] = static_cast<std::int8_t>(PickedChampionTeam(table.PlayerPicks[p]));
    std::array<Text<20>, 66> names{};  // by team + 1: blank, "none", teams 1-64
    names[1] = Text<20>("none");
    for (std::size_t team = 1; team <= 64; ++team) names[team + 1] = pool.Pairings.TeamName[team - 1];
    // The groups of equal totals, as the points sort left them.
    const auto total = [&](int row) {
        return table.PlayerTotalPoints[static_cast<std::size_t>(order_[static_cast<std::size_t>(row)])];
    };
    // Holds the first row of each group. Totals 50, 30, 30, 10 give 1, 2, 4 and, with the closing
    // entry added below, 5.
    groupFirst_.clear();
    for (int row = 1; row <= count;) {
        groupFirst_.push_back(row);
        const std::int32_t value = total(row);
        while (++row <= count && total(row) == value) {
        }
    }
    // The closing entry lets the last group find its end like the others. With no players it is
    // the only entry, and the single part fills no rows.
    groupFirst_.push_back(count + 1);
    // Parts of whole groups: a group's rows move only among themselves, so
    // the parts are ordered and filled each on its own.
    const int groups = static_cast<int>(groupFirst_.size()) - 1;
    // There cannot be more parts than groups, since a group is never divided. 2000 players in
    // enough groups make 3 parts.
    const int parts = std::clamp(count / kRowsPerPart, 1, std::max(groups, 1));
    // Ten groups in three parts start at 0, 3 and 6 and end at 10, so neighbouring parts meet
    // without gap or overlap. The 64-bit product cannot overflow.
    const auto firstGroup = [&](int part) { return static_cast<int>(std::int64_t{groups} * part / parts); };
    // Each part counts champions into a tally of its own, so threads never add to the same
    // counter; the sums are formed after the parts are done.
    std::vector<TeamTally> tallies(static_cast<std::size_t>(parts));
    const auto orderFor = [&](bool here) {
        // A worker made with `here` set borrows groupWork_ and so reuses its buffers from run to
        // run; any other owns its scratch space, so that two workers do not write into the same
        // buffers.
        return [&, here, own = here ? std::unique_ptr<GroupWork>() : std::make_unique<GroupWork>()](int part) {
            GroupWork& work = here ? groupWork_ : *own;
            for (int g = firstGroup(part); g < firstGroup(part + 1); ++g) {
                const int first = groupFirst_[static_cast<std::size_t>(g)];
                const int last = groupFirst_[static_cast<std::size_t>(g) + 1] - 1;
                if (last == first) {
                    place_[static_cast<std::size_t>(first)] = first;
                    tied_[static_cast<std::size_t>(first)] = 0;
                } else {
                    SortTiedGroup(work, first, last - first);
                }
            }
            // Follows the loop over the part's groups because the rows are filled from order_,
            // keys_, place_ and tied_, which are final for this part only now.
            FillRows(pool, names, groupFirst_[static_cast<std::size_t>(firstGroup(part))],
                     groupFirst_[static_cast<std::size_t>(firstGroup(part + 1))] - 1, tallies[static_cast<std::size_t>(part)]);
            return true;
        };
    };
    ShareParts(parts, StandingsThreads(Threads, count) - 1, orderFor);
    for (const auto& tally : tallies) {
        // Adds to the counts already there, so those of successive runs accumulate until the tally
        // is cleared.
        for (std::size_t team = 0; team < tally.TeamPickCounts.size(); ++team) Tally.TeamPickCounts[team] += tally.TeamPickCounts[team];
    }
}

void Standings::SortTiedGroup(GroupWork& w, int first, int rowsAfter) {
    constexpr std::size_t kSmallGroup = 8;
    const auto f = static_cast<std::size_t>(first);
    const auto m = static_cast<std::size_t>(rowsAfter) + 1;
    const auto keyAt = [&](std::size_t i) -> const TieKey& { return keys_[f + i]; };
    // Everybody level on all three keys (the start of a tournament): nothing
    // moves, and the whole group shares the first place.
    bool uniform = true;
    for (std::size_t i = 1; i < m && uniform; ++i) uniform = keyAt(i) == keyAt(0);
    if (!uniform && m <= kSmallGroup) {
        // A few rows: the swaps themselves cost less than working out their result.
        for (std::size_t p = 0; p + 1 < m; ++p) {
            for (std::size_t q = p + 1; q < m; ++q) {
                // Level rows never swap with each other, but a swap with a third row can reverse
                // them: keys 1, 1, 2 of players 1, 2, 3 end as players 3, 2, 1. A stable sort
                // would give 3, 1, 2 and so change the listing of players who share a place.
                if (keyAt(p) < keyAt(q)) {
                    std::swap(keys_[f + p], keys_[f + q]);
                    std::swap(order_[f + p], order_[f + q]);
                }
            }
        }
    } else if (!uniform) {
        // The positions grouped by key: each key sorted with its position
        // below it, so that one pair compare orders two.
        w.sorted.resize(m);
        // Keys 5, 7, 5 sort to the positions 0, 2, 1, and the class starts become 0, 2 and the
        // closing 3. Within a class the positions ascend.
        for (std::size_t i = 0; i < m; ++i) w.sorted[i] = {keyAt(i).High, std::uint64_t{keyAt(i).Low} << 32 | i};
        std::sort(w.sorted.begin(), w.sorted.end());
        w.pos.resize(m);
        w.start.assign(1, 0);
        for (std::size_t i = 0; i < m; ++i) {
            const auto& [high, low] = w.sorted[i];
            // The shift drops the position from the comparison; with it left in, each row would
            // start a class of its own.
            if (i > 0 && (high != w.sorted[i - 1].first || (low >> 32) != (w.sorted[i - 1].second >> 32))) {
                w.start.push_back(static_cast<int>(i));
            }
            w.pos[i] = static_cast<int>(low & 0xFFFFFFFFU);
        }
        w.start.push_back(static_cast<int>(m));
        w.rotation.OrderGrouped(w.pos, w.start, 0, w.order);
        w.scratch.resize(m);
        w.keys.resize(m);
        for (std::size_t i = 0; i < m; ++i) {
            // w.order[i] is the old position, counted within the group, of the row that moves to
            // position i. Players and keys are gathered by it into buffers first, since writing in
            // place would destroy rows still to be read.
            w.scratch[i] = order_[f + static_cast<std::size_t>(w.order[i])];
            w.keys[i] = keyAt(static_cast<std::size_t>(w.order[i]));
        }
        std::copy(w.scratch.begin(), w.scratch.end(), order_.begin() + first);
        std::copy(w.keys.begin(), w.keys.end(), keys_.begin() + first);
    }
    // Competition places: rows level on all keys share the first one's number.
    for (std::size_t i = 0; i < m;) {
        std::size_t j = i + 1;
        while (j < m && keyAt(j) == keyAt(i)) ++j;
        for (std::size_t k = i; k < j; ++k) {
            // A group starting at row 4 with keys a, a, b gets the places 4, 4, 6, the first two
            // marked as shared. Rows level on points but not on keys thus get different places.
            place_[f + k] = first + static_cast<int>(i);
            tied_[f + k] = j - i > 1 ? 1 : 0;
        }
        i = j;
    }
}

void Standings::FillRows(const Pool& pool, const std::array<Text<20>, 66>& names, int first, int last, TeamTally& tally) {
    const auto& t = pool.Players;
    auto& r = Rows;
    // Rows take the players in ranking order, which jumps all over the player
    // columns; fetching a few rows ahead hides most of the memory latency.
    constexpr int kAhead = 8;
    const auto fetch = [&](int row) {
        // Rows past `last` belong to another part, whose thread may still be changing their order_
        // entries, so they are not even looked at.
        if (row > last) return;
        const auto p = static_cast<std::size_t>(order_[static_cast<std::size_t>(row)]);
        Prefetch(&t.PlayerCorrect[p]);
        Prefetch(&t.PlayerTotalPoints[p]);
    };
    for (int row = first; row <= std::min(first + kAhead - 1, last); ++row) fetch(row);
    for (int row = first; row <= last; ++row) {
        // The loop above fetched the first eight rows, so this stays eight ahead: filling row 1
        // fetches row 9.
        fetch(row + kAhead);
        const auto k = static_cast<std::size_t>(row);
        const int player = order_[k];
        const auto p = static_cast<std::size_t>(player);
        const int champion = champion_[p];
        // Values of 0 and below stand for no team; they pick the "none" and blank entries of
        // `names` and are not counted.
        if (champion > 0) ++tally.TeamPickCounts[static_cast<std::size_t>(champion)];
        r.StandingsSeedPoints[k] = t.PlayerSeedPoints[p];
        r.StandingsUnderdogPoints[k] = t.PlayerUnderdogPoints[p];
        r.StandingsStandardPoints[k] = t.PlayerStandardPoints[p];
        r.StandingsTotalPoints[k] = t.PlayerTotalPoints[p];
        r.StandingsTieBreakers[k] = t.PlayerTieBreakers[p];
        r.StandingsSortKey1[k] = KeyOf(static_cast<std::uint32_t>(keys_[k].High >> 32));
        // The cast keeps the lower 32 bits of High, which hold the second key.
        r.StandingsSortKey2[k] = KeyOf(static_cast<std::uint32_t>(keys_[k].High));
        r.StandingsSortKey3[k] = KeyOf(keys_[k].Low);
        r.StandingsPlaceNumbers[k] = place_[k];
        r.StandingsPlaceTied[k] = tied_[k];
        r.StandingsChampions[k] = names[static_cast<std::size_t>(champion + 1)];
        r.StandingsCorrect[k] = t.PlayerCorrect[p];
        r.StandingsPossibleStandardPoints[k] = t.PlayerPossibleStandardPoints[p];
        r.StandingsPossibleSeedPoints[k] = t.PlayerPossibleSeedPoints[p];
        r.StandingsPossibleUnderdogPoints[k] = t.PlayerPossibleUnderdogPoints[p];
        r.StandingsPossiblePoints[k] = t.PlayerPossiblePoints[p];
        r.StandingsPickPercentages[k] = t.PlayerPickPercentage[p];
        r.StandingsPlayerIndex[k] = player;
    }
}

void Standings::BuildLeaders(const PlayerTable& players) {
    auto& l = Leaders;
    const auto size = static_cast<std::size_t>(Rows.Count) + 1;
    l.LeaderCount = 0;
    l.LeaderPlaces.assign(size, Text<6>{});
    l.LeaderIds.assign(size, Text<50>{});
    l.LeaderTotals.assign(size, 0);
    l.LeaderTieCounts.assign(size, Text<6>{});
    for (int row = 1; row <= Rows.Count; ++row) {
        const auto k = static_cast<std::size_t>(row);
        // Rows ascend by place, so the first one past 10 ends the list. Ties can make it longer
        // than ten: three players sharing place 10 after nine others give 12 leaders, which is why
        // the columns are sized for all rows.
        if (Rows.StandingsPlaceNumbers[k] > 10) break;
        const auto n = static_cast<std::size_t>(++l.LeaderCount);
        l.LeaderPlaces[n] = Rows.StandingsPlaces(row);
        l.LeaderIds[n] = Rows.StandingsIds(players, row);
        l.LeaderTotals[n] = Rows.StandingsTotalPoints[k];
        const int player = Rows.StandingsPlayerIndex[k];
        l.LeaderTieCounts[n] = player >= 2 ? std::to_string(player) : std::string();
    }
}

namespace {

// What every standings run works out of the results first.
Standings& ReadResults(const Pool& pool, Standings& st) {
    st.GamesDecided = CountGamesDecided(pool);
    GetActualWinnerSeeds(pool, st.Facts);
    MarkResultUpsets(st.Facts);
    // Handing the object back lets OnePlayerStandings run this inside its initializer list.
    return st;
}

}  // namespace

bool CalculateStandings(Pool& pool, Standings& st, const StandingsRequest& request, ProgressBars* bars,
                        LongTask* task) {
    RunPoller poller(bars, task);
    const bool full = request.StandingsCalcMode == StandingsCalc::AllPlayers;
    const int n = UsablePlayerCount(pool.Players);
    ReadResults(pool, st);

    const bool scored = CalculatePlayerPoints(pool, st.Facts, st.GamesDecided, request, &st.PerGame, poller, st.Threads);
    // A cancelled full run leaves the rows as freshly made, blank.
    const auto cancelled = [&] {
        // Rows left by an earlier run would otherwise pass for the result of this one.
        if (full) st.Rows.Reset(n);
        return false;
    };
    if (!scored || poller.PollNow()) return cancelled();
    // A request for less than all players ends with the scores; Rows keeps what the last full run
    // left.
    if (!full) return true;

    auto& table = pool.Players;
    poller.Range(StandingsBar::Sort, 1, n);
    st.SortStandingsByPoints(table, n);
    poller.Done(StandingsBar::Sort, n);
    if (poller.PollNow()) return cancelled();
    poller.Range(StandingsBar::TieBreakCalc, 1, n);
    st.CalculateTieBreakers(pool, n);
    poller.Done(StandingsBar::TieBreakCalc, n);
    if (poller.PollNow()) return cancelled();
    poller.Range(StandingsBar::TieBreakSort, 1, n);
    st.SortStandingsTieBreak(pool, n);
    poller.Done(StandingsBar::TieBreakSort, n);
    // The rows are complete by now, so a stop here keeps them instead of blanking them; just the
    // leaders list is not rebuilt.
    if (poller.PollNow()) return false;
    if (request.BuildingWebSite && request.StandingsMode == StandingsKind::Current) st.BuildLeaders(pool.Players);
    return true;
}

// The members are initialized in their declared order, so the results are read into
// standings.Facts before the scorer is built from them. Both the pool and the standings are held
// by reference and must outlive this object.
OnePlayerStandings::OnePlayerStandings(Pool& pool, Standings& standings)
    : pool_(pool),
      standings_(ReadResults(pool, standings)),
      players_(UsablePlayerCount(pool.Players)),
      scorer_(pool, standings.Facts) {
    EnsureScoreColumns(pool.Players, players_);
    // The scorer gets the address of PerGame, so each call of Score writes its points by game over
    // those of the player before.
    scorer_.SetGamePoints(&standings.PerGame);
}

void OnePlayerStandings::Score(int player) {
    if (player < 1 || player > players_) return;  // nobody to score
    StorePlayerScore(pool_.Players, player,
                     scorer_.Score(pool_, player, standings_.GamesDecided, StandingsKind::Current));
}

}  // namespace zb
