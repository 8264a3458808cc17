/*
 * Keeps a pool's players as parallel columns that must stay the same length, since one index names
 * the same player in each of them. Two visitor lists name the columns, and sizing, growing and
 * deleting run over both lists. A player travels by way of RecordBuffer: with TargetPlayerIndex
 * set, a copy function moves values between the buffer and the columns at that index.
 * AddPlayerEntry points TargetPlayerIndex at the new entry, so it comes before the copy that fills
 * a new player. The import list is sized apart, by its own count.
 */
#include "model/PlayerTable.h"

#include <algorithm>

#include "model/Cp1252.h"
#include "model/Messages.h"

namespace zb {
namespace {

// The scoring's columns, in table order.
template <class F>
void ForEachComputedColumn(PlayerTable& t, F&& f) {
    f(t.PlayerSeedPoints);
    f(t.PlayerUnderdogPoints);
    f(t.PlayerStandardPoints);
    f(t.PlayerTotalPoints);
    f(t.PlayerPossibleStandardPoints);
    f(t.PlayerPossibleSeedPoints);
    f(t.PlayerPossibleUnderdogPoints);
    f(t.PlayerPossiblePoints);
    f(t.PlayerCorrect);
    f(t.PlayerPickPercentage);
    f(t.PlayerPrintFlags);
}

// The columns copied from and to PlayerRecord, in table order.
template <class F>
void ForEachStoredColumn(PlayerTable& t, F&& f) {
    f(t.PlayerIds);
    f(t.PlayerRouteMailFlags);
    f(t.PlayerInfo1Values);
    f(t.PlayerInfo2Values);
    f(t.PlayerInfo3Values);
    f(t.PlayerInfo4Flags);
    f(t.PlayerInfo5Flags);
    f(t.PlayerPicks);
    f(t.PlayerTieBreakers);
    f(t.PlayerStandardAdjust);
    f(t.PlayerSeedAdjust);
    f(t.PlayerUnderdogAdjust);
    f(t.PlayerCarriedStandardPoints);
    f(t.PlayerCarriedSeedPoints);
    f(t.PlayerCarriedUnderdogPoints);
    f(t.PlayerCarriedCorrect);
}

// A column left out of both lists would keep its old length and its old order after a resize or a
// delete. The columns differ in element type, so f has to be a generic callable.
template <class F>
void ForEachColumn(PlayerTable& t, F&& f) {
    ForEachComputedColumn(t, f);
    ForEachStoredColumn(t, f);
}

// One more than the bound, because entry 0 exists: a count of 5 gives 6 entries, and 0 or a
// negative count gives 1.
std::size_t EntriesFor(int upperBound) { return static_cast<std::size_t>(std::max(upperBound, 0)) + 1; }

// A negative target falls back to entry 0, so the cast cannot turn it into a huge index.
std::size_t Target(const PlayerTable& t) { return static_cast<std::size_t>(std::max<int>(t.TargetPlayerIndex, 0)); }

// The target entry must exist before a copy writes to it.
void EnsureTarget(PlayerTable& t) {
    // A target of 5 needs 6 entries. Columns are lengthened here and never cut, and PlayerCount
    // stays as it was.
    const std::size_t need = Target(t) + 1;
    if (t.Length() < need) {
        ForEachColumn(t, [need](auto& col) { col.resize(need); });
    }
}

// The stored text columns of player p with their record fields.
template <class F>
void PairTextFields(PlayerTable& t, std::size_t p, PlayerRecord& r, F&& f) {
    f(t.PlayerIds[p], r.PlayerId);
    f(t.PlayerRouteMailFlags[p], r.RouteMail);
    f(t.PlayerInfo1Values[p], r.PlayerInfo1);
    f(t.PlayerInfo2Values[p], r.PlayerInfo2);
    f(t.PlayerInfo3Values[p], r.PlayerInfo3);
    f(t.PlayerInfo4Flags[p], r.Info4Flag);
    f(t.PlayerInfo5Flags[p], r.Info5Flag);
}

// The adjustment and carried point columns of player p with their record fields.
template <class F>
void PairPointFields(PlayerTable& t, std::size_t p, PlayerRecord& r, F&& f) {
    f(t.PlayerStandardAdjust[p], r.StandardAdjust);
    f(t.PlayerSeedAdjust[p], r.SeedAdjust);
    f(t.PlayerUnderdogAdjust[p], r.UnderdogAdjust);
    f(t.PlayerCarriedStandardPoints[p], r.CarriedStandardPoints);
    f(t.PlayerCarriedSeedPoints[p], r.CarriedSeedPoints);
    f(t.PlayerCarriedUnderdogPoints[p], r.CarriedUnderdogPoints);
}

// The record's picks of games 1-63 and tie-breaker into player p's columns.
void PutPicks(PlayerTable& t, std::size_t p, const PlayerRecord& r) {
    // The record counts games from 0 and the table from 1, so game 63 comes from Picks[62]; column
    // entry 0 is not written.
    for (std::size_t g = 1; g <= 63; ++g) t.PlayerPicks[p][g] = r.Picks[g - 1];
    t.PlayerTieBreakers[p] = r.TieBreaker;
}

constexpr const char* kTableFullMessage =
    "This pool already holds 32767 players, the most that a pool can hold.  No more players can be added.";

}  // namespace

void InitPlayerCapacity(PlayerTable& t, long playerMax) {
    // The range is tested on the long, before narrowing: 40000 gives the default step instead of
    // wrapping to a negative 16-bit number. No column is resized here.
    t.PlayerCapacity = (playerMax >= 1 && playerMax <= kMaxPlayers) ? static_cast<std::int16_t>(playerMax)
                                                                    : kPlayerGrowthStep;
}

void ClearPlayerArrays(PlayerTable& t) {
    const std::size_t n = EntriesFor(t.PlayerCount);
    ForEachColumn(t, [n](auto& col) {
        // Without the clear, resize would keep the old values in the entries that remain.
        col.clear();
        col.resize(n);
    });
}

void ResizePlayerArrays(PlayerTable& t) {
    const std::size_t n = EntriesFor(t.PlayerCount);
    ForEachColumn(t, [n](auto& col) { col.resize(n); });
}

void GrowPlayerArrays(PlayerTable& t) {
    // The sum is made in int, where 32000 + 1000 = 33000 still fits, and is then held to 32767.
    t.PlayerCapacity = static_cast<std::int16_t>(std::min<int>(t.PlayerCapacity + kPlayerGrowthStep, kMaxPlayers));
    const std::size_t n = EntriesFor(t.PlayerCapacity);
    ForEachColumn(t, [n](auto& col) { col.resize(n); });
}

bool AddPlayerEntry(PlayerTable& t, Messages& messages) {
    if (t.PlayerCount >= kMaxPlayers) {
        messages.ShowInfoMessage(kTableFullMessage);
        return false;
    }
    t.PlayerCount = static_cast<std::int16_t>(t.PlayerCount + 1);
    // With a capacity of 1000, the add that brings the count to 1000 raises the capacity to 2000
    // and the columns to 2001 entries. The resize that follows cuts them to 1001, but the vectors
    // keep the memory, so the next adds need no reallocation.
    if (t.PlayerCount >= t.PlayerCapacity) GrowPlayerArrays(t);
    ResizePlayerArrays(t);
    t.TargetPlayerIndex = t.PlayerCount;
    return true;
}

void DeletePlayerFromArrays(PlayerTable& t, int index) {
    // An index outside the list is ignored without a message, which also protects entry 0.
    // TargetPlayerIndex is not adjusted by a delete.
    if (index < 1 || index > t.PlayerCount) return;
    // The computed columns move with the stored ones, so no later player
    // shows another's totals before the next scoring run.
    ForEachColumn(t, [index](auto& col) {
        if (static_cast<std::size_t>(index) < col.size()) col.erase(col.begin() + index);
    });
    t.PlayerCount = static_cast<std::int16_t>(t.PlayerCount - 1);
    ResizePlayerArrays(t);
}

void MovePlayerRecordToArrays(PlayerTable& t) {
    EnsureTarget(t);
    const std::size_t p = Target(t);
    PlayerRecord& r = t.RecordBuffer;
    // LoadPlayerRecord runs the same field pairs with the assignment turned round, so a field
    // added to the pairs is copied in both directions.
    auto intoColumn = [](auto& column, const auto& field) { column = field; };
    PairTextFields(t, p, r, intoColumn);
    PutPicks(t, p, r);
    PairPointFields(t, p, r, intoColumn);
    for (std::size_t k = 1; k <= 5; ++k) t.PlayerCarriedCorrect[p][k] = r.CarriedCorrect[k - 1];
}

void LoadPlayerRecord(PlayerTable& t, SaveMode mode, const std::array<std::int16_t, 64>& results,
                      bool miniPoolRepick) {
    EnsureTarget(t);
    const std::size_t p = Target(t);
    PlayerRecord& r = t.RecordBuffer;
    auto intoRecord = [](const auto& column, auto& field) { field = column; };
    PairTextFields(t, p, r, intoRecord);

    if (mode == SaveMode::MiniWithPlayers) {
        // A mini pool starts every player from the results so far.
        std::copy_n(results.begin(), 63, r.Picks.begin());
        // Entries 0 to 62 became the picks; the last entry, 63, serves as the tie-breaker.
        r.TieBreaker = results[63];
        if (miniPoolRepick) {
            // This reads the computed columns, so the scoring must have run before. It changes the
            // table as well as the record. Round 6 of PlayerCorrect is not carried, as the carried
            // column ends at round 5.
            t.PlayerCarriedStandardPoints[p] = t.PlayerStandardPoints[p];
            t.PlayerCarriedSeedPoints[p] = t.PlayerSeedPoints[p];
            t.PlayerCarriedUnderdogPoints[p] = t.PlayerUnderdogPoints[p];
            for (std::size_t k = 1; k <= 5; ++k) t.PlayerCarriedCorrect[p][k] = t.PlayerCorrect[p][k];
        } else {
            t.PlayerCarriedStandardPoints[p] = 0;
            t.PlayerCarriedSeedPoints[p] = 0;
            t.PlayerCarriedUnderdogPoints[p] = 0;
            t.PlayerCarriedCorrect[p] = {};
        }
    } else {
        for (std::size_t g = 1; g <= 63; ++g) r.Picks[g - 1] = t.PlayerPicks[p][g];
        r.TieBreaker = t.PlayerTieBreakers[p];
    }

    // Has to follow the branch above, which may just have rewritten the carried columns that are
    // read here.
    PairPointFields(t, p, r, intoRecord);
    for (std::size_t k = 1; k <= 5; ++k) r.CarriedCorrect[k - 1] = t.PlayerCarriedCorrect[p][k];
}

void StorePlayerRecord(PlayerTable& t, bool isUpdate) {
    EnsureTarget(t);
    const std::size_t p = Target(t);
    const PlayerRecord& r = t.RecordBuffer;
    // The ID and the mail flag are replaced even in an update, blank or not.
    t.PlayerIds[p] = r.PlayerId;
    t.PlayerRouteMailFlags[p] = r.RouteMail;

    // An update keeps what the incoming record leaves blank.
    auto info = [isUpdate](auto& column, const auto& incoming) {
        if (!isUpdate || !incoming.IsBlank()) column = incoming;
    };
    info(t.PlayerInfo1Values[p], r.PlayerInfo1);
    info(t.PlayerInfo2Values[p], r.PlayerInfo2);
    info(t.PlayerInfo3Values[p], r.PlayerInfo3);
    info(t.PlayerInfo4Flags[p], r.Info4Flag);
    info(t.PlayerInfo5Flags[p], r.Info5Flag);

    // The bracket is always replaced as a whole.
    PutPicks(t, p, r);

    // An update leaves the player's adjustments and carried points as they stand in the table.
    if (!isUpdate) {
        // Adjustments and carried points belong to this pool, never to the source.
        PairPointFields(t, p, t.RecordBuffer, [](auto& column, const auto&) { column = 0; });
        t.PlayerCarriedCorrect[p] = {};
    }
}

int FindPlayerIndexById(const PlayerTable& t, std::string_view id) {
    const std::string_view wanted = Trim(id);
    // Bounded by the column length too, so a count ahead of the columns reads nothing past their
    // end; with empty columns last is -1 and the loop does not run.
    const int last = std::min<int>(t.PlayerCount, static_cast<int>(t.Length()) - 1);
    int found = 0;
    for (int p = 1; p <= last; ++p) {
        if (Cp1252EqualsNoCase(Trim(t.PlayerIds[static_cast<std::size_t>(p)].View()), wanted)) found = p;
    }
    return found;
}

// The three import columns share one length, taken from ImportListCount and not from PlayerCount.
void ResizeImportArrays(PlayerTable& t) {
    const std::size_t n = EntriesFor(t.ImportListCount);
    t.ImportListIds.resize(n);
    t.ImportListIndex.resize(n);
    t.ImportListPositions.resize(n);
}

// Takes the ID from RecordBuffer, so the listed player's record must be there before the call.
// ImportListCount is left to the caller.
void StoreImportListEntry(PlayerTable& t, int k, std::int32_t position) {
    if (k < 1) return;
    const auto i = static_cast<std::size_t>(k);
    if (t.ImportListIds.size() <= i) {
        t.ImportListIds.resize(i + 1);
        t.ImportListIndex.resize(i + 1);
        t.ImportListPositions.resize(i + 1);
    }
    t.ImportListIds[i] = t.RecordBuffer.PlayerId;
    t.ImportListIndex[i] = position;
}

}  // namespace zb
