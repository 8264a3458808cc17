// Pick verification: every player's missing picks, as lines of the error
// list with the player and the code of the faulty game, and the code's
// target in the bracket for the flash that Fix Errors starts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/Pool.h"
#include "model/Messages.h"

namespace zb {

// One line of the error list. The player is kept by number and by ID, so a
// line whose player was deleted or moved is never taken for another.
struct VerifyLine {
    int player = 0;
    std::string playerId;  // trimmed, as it was at the run
    std::string code;      // round digit + game number in that round; "62" the tie-breaker
    std::string text;
};

struct VerifyRun {
    std::vector<VerifyLine> lines;
    bool listFull = false;  // a line was refused and the run stopped
};

// Lines the error list takes.
inline constexpr std::size_t kVerifyListCapacity = 32767;

// The ID as the lines show it: at most 20 characters, a longer one cut to
// its first 17 followed by "...".
std::string VerifyPlayerName(std::string_view id);

// Runs the check over players 1..PlayerCount up to the round open for picks.
// When the list is full the run says so (pointer back meanwhile) and stops
// after that player.
VerifyRun RunPickVerification(const Pool& pool, Messages& messages, std::size_t capacity = kVerifyListCapacity);

// The player a line names now: its number when that player still has the
// line's ID, else the player with that ID; 0 when he is gone.
int VerifiedPlayer(const Pool& pool, const VerifyLine& line);

// What a verification code flashes: the panel of the slot that shows the
// game's pick (round 2-7, slot from 0), the tie-breaker box, or nothing.
struct FlashTarget {
    enum class Kind { None, Panel, TieBreaker };
    Kind kind = Kind::None;
    int round = 0;
    int slot = 0;
};
FlashTarget VerifyFlashTarget(std::string_view code);

}  // namespace zb
