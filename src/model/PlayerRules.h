// Rules of the player tree and the player dialog that need no widget: node
// keys, the checks on a player ID and on the point adjustments, a new
// player's start from the default picks, and the e-mail addresses of players.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/Pool.h"

namespace zb {

// Node keys: "P" + player number, "W" + site number, "Results", "Default".
std::string PlayerNodeKey(int index);
std::string SiteNodeKey(int site);
// The number of a key: the key without its first character; 0 when that is no number.
int NodeNumber(std::string_view key);

constexpr std::size_t kPlayerIdLimit = 50;

// The first player (1..PlayerCount) other than `except` whose ID equals `id`,
// ignoring letter case and outer blanks; 0 when none.
int FindOtherPlayerWithId(const PlayerTable& t, std::string_view id, int except);

// The refusal of an ID typed in the dialog or in the tree (stored text), or
// nothing when it may be kept: one with no letter that shows is refused as
// a blank one. `self` is the player being renamed (0 for a new player): his
// own ID in another letter case is no duplicate.
std::optional<std::string> PlayerIdRefusal(const Pool& pool, std::string_view id, int self);

// The new ID the duplicate dialog suggests: the incoming ID and " (2)", the
// ID shortened by whole letters where the whole would not fit its places.
std::string DuplicateIdSuggestion(std::string_view id);

// The refusal of an ID left empty: "A " + the ID caption + " must be entered."
std::string EmptyPlayerIdText(const Pool& pool);

// A point adjustment as typed: a number (sign, decimals and exponent
// allowed, blanks around it ignored) not above 9999, rounded to the nearest
// whole number with halves to the even neighbour.
enum class AdjustmentCheck { Accepted, NotNumeric, TooLarge };
struct Adjustment {
    AdjustmentCheck check = AdjustmentCheck::NotNumeric;
    std::int32_t value = 0;
};
Adjustment ReadAdjustment(std::string_view text);

// The caption under the route box: "(Route Using:  PlayerInfo2)".
std::string RouteUsingCaption(int routeUsing);

// Gives player `index` the pool's default picks and tie-breaker and clears
// his carried points.
void StartFromDefaultPicks(PlayerTable& t, int index, const SetupRecord& setup);

// The trimmed field that holds a player's e-mail address by RouteUsing
// (0 ID, 1-3 Info1-Info3); empty for "no routing".
std::string PlayerEmailAddress(const Pool& pool, int index);

// The addresses of every routed player with one, in player order, joined
// with "; ".
std::string JoinEmailIds(const Pool& pool);

}  // namespace zb
