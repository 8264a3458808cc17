// Importing players from a second pool file. IDs and information always
// come over; brackets come too unless the user asked for the information
// only, and are translated region by region through the chosen region
// mapping. Clashing IDs go through the common duplicate handling.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/IncomingPlayers.h"
#include "model/Pool.h"
#include "model/SourceFiles.h"

namespace zb {

class Messages;

// The import region (1-4) that current regions 1-4 take their picks from.
using RegionPairing = std::array<int, 4>;

// The refusal of a pairing, or "" when it passes: each current region takes
// its own import region (a repeated choice shown as "N/A" passes), and the
// regions that meet in a semifinal stay together. `shown` are the chosen
// entries' texts; `term` is "Region" or "Quadrant".
std::string PairingRefusal(const RegionPairing& pairing, const std::array<std::string, 4>& shown,
                           std::string_view term);

// The picks of `incoming` as the open pool codes them under the pairing:
// each current region takes its import region's games, and a semifinal or
// final pick that no region copy set is "no pick". The tie-breaker comes along.
void PairRegionPicks(const PlayerRecord& incoming, const RegionPairing& pairing, PlayerRecord& out);

// The empty bracket of the pool's size: skipped rounds hold their results
// (the bye winners), played games hold "no pick".
std::array<std::int16_t, 63> EmptyBracket(const Pool& pool);

// The list order of the import file's players: by ID ignoring letter case,
// file order among equal IDs. Numbers 1..ImportListCount.
std::vector<int> SortedImportList(const PlayerTable& players);

std::string ImportStatisticsText(int imported, int skipped, int errors);

// The player tree's part of an import.
class PlayerImportTree : public PlayerIntakeWindow {
public:
    // Before the first player: the Players node collapsed, its children left unsorted.
    virtual void BeginImport() = 0;
    // After the last: the children sorted, the node expanded and clicked.
    virtual void EndImport() = 0;
};

// The dialog's progress display.
class ImportProgress {
public:
    virtual ~ImportProgress() = default;
    virtual void ShowImported(int imported) = 0;
    // `number`: the player of the selection (1-based) just done.
    virtual void ShowProgress(int number) = 0;
};

struct PlayerImportRun {
    Pool& pool;
    SourceFiles& files;
    Messages& messages;
    IncomingPlayerState& incoming;
    DuplicateDialogPort& duplicateDialog;
    PlayerImportTree& tree;
    ImportProgress& progress;
};

struct PlayerImportChoice {
    RegionPairing Pairing{1, 2, 3, 4};
    // Only ID and information fields: new players start with an empty
    // bracket, players that exist keep theirs.
    bool InfoOnly = false;
};

struct PlayerImportCounts {
    int Selected = 0;  // less the players skipped by duplicate resolution
    int Imported = 0;
    bool Failed = false;  // the file could not be opened or read; the failure was shown
};

// Imports the players at the record positions pool.Players.ImportListPositions[1..count]
// of the file at files.ImportPath, in that order. A failure to open or read
// stops the import; players already imported stay.
PlayerImportCounts RunPlayerImport(PlayerImportRun& run, const PlayerImportChoice& choice, int count);

}  // namespace zb
