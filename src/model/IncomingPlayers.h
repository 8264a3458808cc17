// Players that arrive in batches from outside (another pool, web entries,
// network and remote pick files): matched by ID against the pool and then
// skipped, added or made an update by the pool's duplicate settings or the
// organiser's answer in the duplicate dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/Pool.h"
#include "model/Text.h"

namespace zb {

class Messages;

// The ordered index of the pool's IDs that the duplicate search runs over.
// Order and matching ignore letter case and trailing blanks; leading blanks
// count.
class SortedPlayerList {
public:
    void Clear() {
        keys_.clear();
        last_.clear();
    }
    // Replaces the entries by these IDs, the first being player 1.
    void Fill(std::span<const Text<50>> ids);
    // `index`: the player's number in the table.
    void Add(const Text<50>& id, int index);
    bool Contains(std::string_view id) const;
    // The highest player number whose ID equals `id` ignoring letter case
    // and outer blanks; 0 when none does.
    int LastIndexOf(std::string_view id) const;
    std::size_t Count() const { return keys_.size(); }

private:
    // Keys are the IDs' upper-cased letters: equal keys are exactly the matching IDs.
    std::multiset<std::u32string> keys_;
    std::unordered_map<std::u32string, int> last_;  // by the ID without outer blanks
};

// The duplicate dialog as the intake reaches it.
class DuplicateDialogPort {
public:
    virtual ~DuplicateDialogPort() = default;
    // Shows the dialog modally. On entry duplicateNewId holds the incoming ID
    // (a player with it exists) or blanks (none does); on return "ADD/UPDATE",
    // blanks (Skip, or the window closed) or the ID typed for Try Again. The
    // dialog shows the ID of pool.Players.RecordBuffer and may change the
    // pool's two duplicate settings and PoolChanged.
    virtual void ShowDuplicateDialog(Pool& pool, Text<50>& duplicateNewId) = 0;
};

// What the main window does for an intake path.
class PlayerIntakeWindow {
public:
    virtual ~PlayerIntakeWindow() = default;
    // A node for a new player under the tree's Players node.
    virtual void AddPlayerNode(std::string_view id, int index) = 0;
    // An updated player's node shows his ID as now stored: the incoming
    // record may write the name it matched in other letter case.
    virtual void SetPlayerNodeText(int index, std::string_view id) = 0;
    // Selects the player's node; forceRedisplay redraws the bracket even when
    // that player is shown already.
    virtual void SelectPlayerNode(int index, bool forceRedisplay) = 0;
    virtual void ShowPlayerCount() = 0;
};

// The outcome of the last ResolveIncomingPlayer and the dialog's hand-over field.
struct IncomingPlayerState {
    SortedPlayerList SortedPlayers;
    bool DuplicateSkip = false;
    bool DuplicateIsUpdate = false;
    std::int16_t DuplicateIndex = 0;
    Text<50> DuplicateNewId;
    // The incoming ID shows no letter (blank, or only letters that show as
    // nothing); the player is skipped.
    bool DuplicateRefused = false;
};

// Every player's ID into the sorted index; once per batch, before the first player.
void RefillSortedPlayers(const PlayerTable& players, SortedPlayerList& sorted);

// Decides for the player in pool.Players.RecordBuffer: skip, update
// (DuplicateIndex) or add. May ask through the dialog and the skip question,
// and may give the record the ID typed for Try Again. `source` names the
// intake path ("Import", "Network", "WebLoad", "PickLoad") and decides nothing.
void ResolveIncomingPlayer(std::string_view source, Pool& pool, IncomingPlayerState& state,
                           DuplicateDialogPort& dialog, Messages& messages);

// The rest of the intake protocol for a player that is not skipped: the
// target entry (the duplicate, or a new entry at the end), PoolChanged,
// StorePlayerRecord, and for a new player its tree node and its place in
// the sorted index. False when the table is full (the message was shown).
bool StoreIncomingPlayer(Pool& pool, IncomingPlayerState& state, PlayerIntakeWindow& window, Messages& messages);
// The same with `store` putting RecordBuffer into the target entry in place
// of StorePlayerRecord, for an intake path that copies a record its own way.
using IncomingRecordStore = std::function<void(PlayerTable& table, bool isUpdate)>;
bool StoreIncomingPlayer(Pool& pool, IncomingPlayerState& state, PlayerIntakeWindow& window, Messages& messages,
                         const IncomingRecordStore& store);

}  // namespace zb
