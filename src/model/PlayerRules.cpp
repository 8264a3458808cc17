/*
 * Holds the checks and conversions behind the player tree and player dialog. Texts and results go
 * back to the caller, and only StartFromDefaultPicks changes the player table. Players are
 * numbered from 1, so 0 is free to mean no player, no match or no number. RouteUsing picks the
 * field that serves as e-mail address, and JoinEmailIds builds its list through that choice.
 */
#include "model/PlayerRules.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "model/Cp1252.h"
#include "model/Numeric.h"
#include "model/StoredRoom.h"
#include "model/Text.h"

namespace zb {

std::string PlayerNodeKey(int index) { return "P" + std::to_string(index); }
std::string SiteNodeKey(int site) { return "W" + std::to_string(site); }

// Ignores the first character, so "P12" and "W12" both give 12 and the caller must tell them
// apart. "Results" and "Default" give 0 at their second letter.
int NodeNumber(std::string_view key) {
    if (key.size() < 2) return 0;
    int n = 0;
    for (char c : key.substr(1)) {
        // The bound is tested before multiplying, so n cannot pass 1000009 and the int cannot
        // overflow.
        if (c < '0' || c > '9' || n > 100000) return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

int FindOtherPlayerWithId(const PlayerTable& t, std::string_view id, int except) {
    const std::string_view wanted = Trim(id);
    // Limited by the table's length as well as the count, so a count larger than the table does
    // not read past its end.
    const int last = std::min<int>(t.PlayerCount, static_cast<int>(t.Length()) - 1);
    for (int p = 1; p <= last; ++p) {
        if (p == except) continue;
        if (Cp1252EqualsNoCase(Trim(t.PlayerIds[static_cast<std::size_t>(p)].View()), wanted)) return p;
    }
    return 0;
}

std::string EmptyPlayerIdText(const Pool& pool) {
    return "A " + pool.Setup.PlayerIdLabel.Trimmed() + " must be entered.";
}

// The order decides which message shows: a blank ID is reported as missing before it could match
// anything on file, and length is judged last.
std::optional<std::string> PlayerIdRefusal(const Pool& pool, std::string_view id, int self) {
    if (ShowsNoLetter(id)) return EmptyPlayerIdText(pool);
    if (FindOtherPlayerWithId(pool.Players, id, self) != 0)
        return std::string(TrimRight(id)) + " is already on file.\nPlease change the " +
               pool.Setup.PlayerIdLabel.Trimmed() + " and try again.";
    // The player dialog's reason: a letter outside the code page takes more
    // than one of the 50 places.
    return StoredRoomRefusal(pool.Setup.PlayerIdLabel.View(), id, kPlayerIdLimit);
}

std::string DuplicateIdSuggestion(std::string_view id) {
    constexpr std::string_view kSecond = " (2)";
    std::string_view stem = TrimRight(id);
    // The suffix takes 4 of the 50 places. A 48-byte ID would need 52, so its stem is cut to at
    // most 46 and trimmed again to avoid two blanks before "(2)". The result is not compared with
    // the IDs on file.
    if (stem.size() + kSecond.size() > kPlayerIdLimit)
        stem = TrimRight(stem.substr(0, StoredCutAt(stem, kPlayerIdLimit - kSecond.size())));
    return std::string(stem) + std::string(kSecond);
}

Adjustment ReadAdjustment(std::string_view text) {
    const std::optional<double> number = ReadNumber(text);
    if (!number) return {};
    const double value = *number;
    // Tested before rounding, so 9999.4 is too large although it would round to 9999. There is no
    // matching lower limit except the stored range below.
    if (value > 9999) return {AdjustmentCheck::TooLarge, 0};
    const double whole = WholeNumber(value);
    // A negative number in exponent form can leave the stored range.
    if (!(whole >= static_cast<double>(std::numeric_limits<std::int32_t>::min()))) return {};
    return {AdjustmentCheck::Accepted, static_cast<std::int32_t>(whole)};
}

// The numbers 0 to 3 must stay in step with the cases in PlayerEmailAddress.
std::string RouteUsingCaption(int routeUsing) {
    switch (routeUsing) {
        case 0: return "(Route Using:  PlayerID)";
        case 1: return "(Route Using:  PlayerInfo1)";
        case 2: return "(Route Using:  PlayerInfo2)";
        case 3: return "(Route Using:  PlayerInfo3)";
        default: return "(Route Using:  No Routing)";
    }
}

void StartFromDefaultPicks(PlayerTable& t, int index, const SetupRecord& setup) {
    const auto p = static_cast<std::size_t>(index);
    // A player's picks are indexed by game from 1, the defaults from 0, hence the shift. The 64th
    // default is the tie-breaker. The index is not checked here, so the player's row must already
    // exist.
    for (std::size_t g = 1; g <= 63; ++g) t.PlayerPicks[p][g] = setup.DefaultPicks[g - 1];
    t.PlayerTieBreakers[p] = setup.DefaultPicks[63];
    t.PlayerCarriedStandardPoints[p] = 0;
    t.PlayerCarriedSeedPoints[p] = 0;
    t.PlayerCarriedUnderdogPoints[p] = 0;
    t.PlayerCarriedCorrect[p] = {};
}

std::string PlayerEmailAddress(const Pool& pool, int index) {
    const PlayerTable& t = pool.Players;
    const auto p = static_cast<std::size_t>(index);
    switch (pool.Setup.RouteUsing) {
        case 0: return t.PlayerIds[p].Trimmed();
        case 1: return t.PlayerInfo1Values[p].Trimmed();
        case 2: return t.PlayerInfo2Values[p].Trimmed();
        case 3: return t.PlayerInfo3Values[p].Trimmed();
        default: return {};
    }
}

std::string JoinEmailIds(const Pool& pool) {
    std::string joined;
    for (int p = 1; p <= pool.Players.PlayerCount; ++p) {
        if (!pool.Players.PlayerRouteMailFlags[static_cast<std::size_t>(p)].Is('Y')) continue;
        const std::string address = PlayerEmailAddress(pool, p);
        if (address.empty()) continue;
        // The separator depends on what has been joined, not on the player number, so skipped
        // players leave no stray "; ".
        if (!joined.empty()) joined += "; ";
        joined += address;
    }
    return joined;
}

}  // namespace zb
