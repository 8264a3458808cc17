/*
 * Brings chosen players from a second pool file into the open pool, one record at a time.
 * RunPlayerImport reads a record and hands it to AddImportedPlayer, which settles a clash of IDs,
 * completes the picks and has the player stored. Both work through the player table's
 * RecordBuffer, so the buffer must be complete before StoreIncomingPlayer is called. The pairing
 * functions work on region numbers and picks alone and do not touch the file.
 */
#include "model/ImportPlayers.h"

#include <algorithm>

#include "model/Bracket.h"
#include "model/Cp1252.h"
#include "model/FieldSize.h"
#include "model/PlayerTable.h"
#include "model/RecordCodec.h"
#include "model/Messages.h"
#include "model/Text.h"

namespace zb {

namespace {

std::int16_t& Pick(std::array<std::int16_t, 63>& picks, int game) { return picks[static_cast<std::size_t>(game - 1)]; }
std::int16_t Pick(const std::array<std::int16_t, 63>& picks, int game) {
    return picks[static_cast<std::size_t>(game - 1)];
}

enum class Added { Imported, Skipped, TableFull };

Added AddImportedPlayer(PlayerImportRun& run, const PlayerImportChoice& choice, const PlayerRecord& incoming) {
    PlayerTable& t = run.pool.Players;
    PlayerRecord& buffer = t.RecordBuffer;
    // The record is copied and incoming stays as read, because PairRegionPicks writes to the
    // buffer while reading incoming. With regions 1 and 2 swapped, a single record would lose
    // region 1's picks before region 2 took them.
    buffer = incoming;
    // This comes before the picks are chosen: the code below needs to know whether the player is
    // skipped, new or an update, and which slot he has.
    ResolveIncomingPlayer("Import", run.pool, run.incoming, run.duplicateDialog, run.messages);
    if (run.incoming.DuplicateSkip) return Added::Skipped;

    const bool update = run.incoming.DuplicateIsUpdate;
    if (!choice.InfoOnly) {
        PairRegionPicks(incoming, choice.Pairing, buffer);
        // Picks from another file that do not fit the bracket are no picks.
        CleanPickSet(buffer.Picks);
    } else if (update) {
        // Only the information is taken: the player keeps his own bracket.
        const auto p = static_cast<std::size_t>(run.incoming.DuplicateIndex);
        // A player's stored picks start at index 1 and the record's at index 0, hence the shift by
        // one.
        std::copy_n(t.PlayerPicks[p].begin() + 1, 63, buffer.Picks.begin());
        buffer.TieBreaker = t.PlayerTieBreakers[p];
    } else {
        // The buffer still holds the import file's picks, tie-breaker, adjustments and carried
        // values, so each is reset for a new player.
        buffer.Picks = EmptyBracket(run.pool);
        buffer.TieBreaker = 0;
        buffer.StandardAdjust = buffer.SeedAdjust = buffer.UnderdogAdjust = 0;
        buffer.CarriedStandardPoints = buffer.CarriedSeedPoints = buffer.CarriedUnderdogPoints = 0;
        buffer.CarriedCorrect = {};
    }

    // A new player takes the record as it now stands; an existing one keeps
    // his adjustments, carried values and the information the record leaves blank.
    const bool stored = StoreIncomingPlayer(run.pool, run.incoming, run.tree, run.messages,
                                            [](PlayerTable& table, bool isUpdate) {
                                                if (isUpdate) StorePlayerRecord(table, true);
                                                else MovePlayerRecordToArrays(table);
                                            });
    return stored ? Added::Imported : Added::TableFull;
}

void ReadImportRecord(FileHandle& file, std::int32_t position, PlayerRecord& record) {
    std::array<std::uint8_t, PlayerRecord::kSize> bytes{};
    // A record cut off by the end of the file is an error, so half-filled bytes are never decoded.
    if (!file.ReadAt(position, bytes)) throw ZbError(ErrorNumber::ReadPastEnd, DescribeError(ErrorNumber::ReadPastEnd));
    DecodeRecord(std::span<const std::uint8_t, PlayerRecord::kSize>(bytes), record);
}

}  // namespace

std::string PairingRefusal(const RegionPairing& pairing, const std::array<std::string, 4>& shown,
                           std::string_view term) {
    const std::string lower = AsciiLower(term);
    for (std::size_t a = 0; a < 4; ++a) {
        for (std::size_t b = a + 1; b < 4; ++b) {
            // Only the later of two equal entries may be "N/A". The pairing 1, 1, 3, 3 passes this
            // loop when the second and fourth entries show "N/A", but not when only the first and
            // third do.
            if (pairing[a] == pairing[b] && shown[b] != "N/A") {
                return std::string(term) + "s must be paired up to a unique " + lower + " from the import file.";
            }
        }
    }
    if (!KeepsSemifinalPairs(pairing)) {
        return "You have made invalid " + lower + " assignments because you have mixed " + lower +
               "s that do not meet in the finals.\n\nIf the " + lower +
               "s are not correctly matched up you will end up with invalid game results.  Each " + lower +
               " should be matched with the same " + lower +
               " from the bracket file (eg. West <===> West, South <===> South, etc.)";
    }
    return {};
}

void PairRegionPicks(const PlayerRecord& incoming, const RegionPairing& pairing, PlayerRecord& out) {
    const auto& from = incoming.Picks;
    auto& to = out.Picks;
    bool semiSet[2] = {false, false};
    bool finalSet = false;
    for (int c = 1; c <= 4; ++c) {
        const int s = pairing[static_cast<std::size_t>(c - 1)];
        // A region without a valid partner is passed over, and out keeps whatever it held for that
        // region's fifteen games.
        if (s < 1 || s > 4) continue;
        const std::array<int, 15> toGames = RegionGames(c);
        const std::array<int, 15> fromGames = RegionGames(s);
        for (std::size_t j = 0; j < toGames.size(); ++j) Pick(to, toGames[j]) = Pick(from, fromGames[j]);
        // Import region s won its semifinal, and perhaps the final, in the record.
        const int semi = SemifinalOfRegion(c) - 61;
        // A semifinal pick is a side, not a region, so it is set anew for the region's own place.
        // If current region 1 takes import region 2 and the record has region 2 winning, the pick
        // becomes region 1's side.
        if (Pick(from, SemifinalOfRegion(s)) == SemifinalSideOfRegion(s)) {
            Pick(to, SemifinalOfRegion(c)) = static_cast<std::int16_t>(SemifinalSideOfRegion(c));
            semiSet[semi] = true;
            // The final's pick is 0 for the winner of game 61 and 1 for the winner of game 62,
            // hence the subtraction. It is looked at only for a region that won its semifinal.
            if (Pick(from, 63) == SemifinalOfRegion(s) - 61) {
                Pick(to, 63) = static_cast<std::int16_t>(semi);
                finalSet = true;
            }
        }
    }
    // Without these resets, out could keep the import file's own values, which may name the wrong
    // side under the new pairing.
    if (!semiSet[0]) Pick(to, 61) = kNoPickLate;
    if (!semiSet[1]) Pick(to, 62) = kNoPickLate;
    if (!finalSet) Pick(to, 63) = kNoPickLate;
    out.TieBreaker = incoming.TieBreaker;
}

std::array<std::int16_t, 63> EmptyBracket(const Pool& pool) {
    // A size that is no bracket size counts as skipping nothing, so its games 1 to 60 all start
    // without a pick.
    const int skipped = std::max(SkippedRounds(pool.Setup.PoolSize), 0);
    std::array<std::int16_t, 63> picks{};
    for (int g = 1; g <= 60; ++g) {
        Pick(picks, g) = RoundOfGame(g) <= skipped ? pool.Pairings.Result[static_cast<std::size_t>(g - 1)]
                                                   : static_cast<std::int16_t>(kNoPickEarly);
    }
    // In a two-team pool the semifinals are already decided, as side 0, the value PreDecidedValue
    // gives them. The final is played at every size, so it starts without a pick.
    const std::int16_t semifinal = pool.Setup.PoolSize < 4 ? 0 : kNoPickLate;
    Pick(picks, 61) = semifinal;
    Pick(picks, 62) = semifinal;
    Pick(picks, 63) = kNoPickLate;
    return picks;
}

std::vector<int> SortedImportList(const PlayerTable& players) {
    // Slot 0 of the list is unused, so the highest usable number is one less than its size.
    const int count = std::min<int>(players.ImportListCount, static_cast<int>(players.ImportListIds.size()) - 1);
    std::vector<int> order;
    // The one empty key at index 0 lets player number k find his key at keys[k].
    std::vector<std::u32string> keys(1);
    for (int k = 1; k <= count; ++k) {
        order.push_back(k);
        keys.push_back(StoredUpperKey(players.ImportListIds[static_cast<std::size_t>(k)].RTrimmed()));
    }
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
        return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
    });
    return order;
}

std::string ImportStatisticsText(int imported, int skipped, int errors) {
    return "Import statistics...\n\nImported:  " + std::to_string(imported) + "\nSkipped:   " +
           std::to_string(skipped) + "\nErrors:      " + std::to_string(errors);
}

PlayerImportCounts RunPlayerImport(PlayerImportRun& run, const PlayerImportChoice& choice, int count) {
    PlayerImportCounts counts;
    // Starts as the whole selection and drops by one for a skipped player, so what remains above
    // Imported at the end counts as errors.
    counts.Selected = count;
    SourceFiles& files = run.files;
    files.ErrorFlag = false;
    // Failing here returns before BeginImport, so the tree needs no EndImport.
    if (!OpenImportFile(files, run.messages)) {
        counts.Failed = true;
        return counts;
    }
    run.tree.BeginImport();
    RefillSortedPlayers(run.pool.Players, run.incoming.SortedPlayers);

    const std::vector<std::int32_t>& positions = run.pool.Players.ImportListPositions;
    // Positions are read from index 1, and a count larger than the list stops at its end.
    for (int n = 1; n <= count && static_cast<std::size_t>(n) < positions.size(); ++n) {
        PlayerRecord incoming;
        try {
            ReadImportRecord(files.ImportFile, positions[static_cast<std::size_t>(n)], incoming);
        } catch (const std::exception& e) {
            run.messages.ShowErrorMessage(
                FailureText("Error trying to read player data from " + PathText(files.ImportPath) + ".", FailureOf(e)));
            files.ErrorFlag = true;
            counts.Failed = true;
            break;
        }
        const Added added = AddImportedPlayer(run, choice, incoming);
        // The player who found no room stays in Selected without being counted as imported, and so
        // do those after him; all of them show up as errors.
        if (added == Added::TableFull) break;
        if (added == Added::Skipped) {
            --counts.Selected;
        } else {
            ++counts.Imported;
            run.progress.ShowImported(counts.Imported);
        }
        run.progress.ShowProgress(n);
    }

    // The tree is put in order even after a failure: the players imported stay.
    run.tree.EndImport();
    CloseImportFile(files, run.messages);
    run.tree.ShowPlayerCount();
    if (!counts.Failed) {
        // With 10 players in the file, 6 selected, 1 skipped as a duplicate and 3 imported before
        // the table was full, Selected is 5. The text then shows 3 imported, 10 - 5 = 5 skipped
        // and 5 - 3 = 2 errors, so players not selected count as skipped.
        run.messages.ShowInfoMessage(ImportStatisticsText(counts.Imported, run.pool.Players.ImportListCount - counts.Selected,
                                                          counts.Selected - counts.Imported));
    }
    return counts;
}

}  // namespace zb
