// One entry line of web pick data read into the pool's incoming player
// record and checked against the bracket: every pick must be a team that the
// entry itself sends into that game, so a hand-edited or damaged line never
// puts an impossible bracket into the pool.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/IncomingPlayers.h"
#include "model/Pool.h"

namespace zb {

class Messages;

enum class EntryStatus {
    Good,      // "N"
    Warned,    // "W": good, with a message in the list
    Rejected,  // "Y": listed, counted and copied to the error file
};

struct WebEntryResult {
    EntryStatus Status = EntryStatus::Good;
    std::string EntryMessage;  // the list's line for Warned and Rejected
};

// What an entry is read against.
struct WebEntryContext {
    Pool& pool;
    IncomingPlayerState& incoming;
    DuplicateDialogPort& duplicates;
    Messages& messages;
    bool FileIncludesTies = false;  // the header's INCLUDETIES was "Y"
};

// Reads the entry `line` (number `lineNumber` in its source) into
// pool.Players.RecordBuffer: resolves the player as a duplicate by the
// pool's policy, checks each round the pool plays and takes the rounds it
// does not play from the results, reads the tie-breaker and, while the
// pool imports comments, shows the player's comment. Never throws for a
// fault of the entry; adding or updating the player is the caller's work.
WebEntryResult ParseWebEntry(std::string_view line, std::int64_t lineNumber, WebEntryContext& context);

}  // namespace zb
