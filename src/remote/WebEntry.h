// Parses a single web entry line into the incoming player record. The picks
// must form a consistent bracket (each winner reached the game through the
// entry's own earlier picks); a line that was edited by hand or damaged is
// refused rather than stored.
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
    // For a refusal the entry itself cannot show (a value too long to
    // store), the line the error file holds before the entry; else empty.
    std::string Reason;
};

// What a reason line of the error file begins with; the import passes over
// such lines when the file is taken in again.
inline constexpr std::string_view kEntryReasonLead = "ERROR - ";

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
