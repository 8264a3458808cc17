/*
 * Moves whole brackets between the pool and the copy buffer in the main window's state. Each
 * operation first resolves the current view to a bracket that can be used, then reads or writes
 * its 64 entries through one accessor that hides how each kind is stored. Cutting is a copy
 * followed by a reset, and pasting cleans the picks before it writes them. The lock options stop
 * changes but not copying, and a change to the pool sets PoolChanged.
 */
#include "mainwindow/bracket/BracketClipboard.h"

#include <span>

#include "model/Bracket.h"
#include "model/Byes.h"
#include "model/FieldSize.h"
#include "model/Messages.h"

namespace zb {

namespace {

struct ViewFacts {
    const char* sourceName;  // "" for a player: his ID
    const char* gridName;    // as the lock messages name the grid
    const char* what;        // what the lock messages say is cleared or pasted
    const char* lockOption;
    int byeTarget;           // SetByeWinners target
};

ViewFacts FactsOf(BracketView view) {
    switch (view) {
        case BracketView::Results:
            return {"Results", "Results", "the results", "Lock Results", kTargetResults};
        case BracketView::Default:
            return {"Default Picks", "Default Picks", "the Default Picks", "Lock Default Picks", kTargetDefaults};
        default:
            return {"", "Players", "the player picks", "Lock Players", kTargetPlayers};
    }
}

// The player lock is one switch for all players, so no player number is needed.
bool Locked(const Pool& pool, BracketView view) {
    switch (view) {
        case BracketView::Results: return pool.Setup.LockResults.Is('Y');
        case BracketView::Default: return pool.Setup.LockDefaultPicks.Is('Y');
        default: return pool.Setup.LockPlayers.Is('Y');
    }
}

// Players count from 1, so element 0 of the arrays is not a player. With five players the valid
// numbers are 1 to 5, and each array needs at least six elements; checking the sizes too keeps
// Value from reading past an end.
bool ValidPlayer(const Pool& pool, int player) {
    return player >= 1 && player <= pool.Players.PlayerCount &&
           static_cast<std::size_t>(player) < pool.Players.PlayerPicks.size() &&
           static_cast<std::size_t>(player) < pool.Players.PlayerTieBreakers.size() &&
           static_cast<std::size_t>(player) < pool.Players.PlayerIds.size();
}

// Game g (1-63) or the tie-breaker (64) of the view's bracket.
template <class P>
decltype(auto) Value(P& pool, BracketView view, int player, int entry) {
    const auto e = static_cast<std::size_t>(entry);
    // Returns a reference into the pool, so callers can assign through it. Results and default
    // picks keep entry 1 at index 0 and the tie-breaker at index 63. A player's row is indexed by
    // the game number itself, and his tie-breaker sits in an array of its own.
    switch (view) {
        case BracketView::Results: return pool.Pairings.Result[e - 1];
        case BracketView::Default: return pool.Setup.DefaultPicks[e - 1];
        default:
            return entry == 64 ? pool.Players.PlayerTieBreakers[static_cast<std::size_t>(player)]
                               : pool.Players.PlayerPicks[static_cast<std::size_t>(player)][e];
    }
}

std::optional<BracketView> Usable(const Pool& pool, const MainWindowState& state) {
    const std::optional<BracketView> view = BracketViewOf(state.CurrentView);
    // The player number matters for the picks view alone; the results and the default picks can be
    // used with no player shown.
    if (view == BracketView::Picks && !ValidPlayer(pool, state.CurrentPlayer)) return std::nullopt;
    return view;
}

// True means the change is refused and the user has been told, so the caller must stop without
// touching the pool.
bool RefuseLocked(const Pool& pool, BracketView view, std::string_view verb, Messages& messages) {
    if (!Locked(pool, view)) return false;
    const ViewFacts f = FactsOf(view);
    messages.ShowInfoMessage(std::string("The ") + f.gridName + " grid is locked.  To " + std::string(verb) + " " + f.what +
                             ", you must unlock the grid first.\n\nYou can do this by going to the Tournament menu and "
                             "unselect the " + f.lockOption + " option.");
    return true;
}

}  // namespace

std::optional<BracketView> BracketViewOf(BracketView currentView) {
    if (currentView == BracketView::Clear || currentView == BracketView::WebSites) return std::nullopt;
    return currentView;
}

bool CopyBracket(const Pool& pool, MainWindowState& state) {
    const std::optional<BracketView> view = Usable(pool, state);
    if (!view) return false;
    for (int entry = 1; entry <= 64; ++entry) {
        // The buffer uses the entry number as its index: 1-63 are games and 64 is the tie-breaker.
        // PasteBracket relies on the same numbering.
        state.CopyBuffer[static_cast<std::size_t>(entry)] = Value(pool, *view, state.CurrentPlayer, entry);
    }
    state.CopySourceName = *view == BracketView::Picks
                               ? pool.Players.PlayerIds[static_cast<std::size_t>(state.CurrentPlayer)].View()
                               : std::string_view(FactsOf(*view).sourceName);
    state.BracketCopied = true;
    return true;
}

bool CutClearBracket(Pool& pool, MainWindowState& state, Messages& messages) {
    // The copy comes first, because the reset below destroys the values. On a locked grid the
    // buffer is therefore filled although nothing is cleared and the result is false.
    if (!CopyBracket(pool, state)) return false;
    // Can be dereferenced without a test: CopyBracket has just succeeded, which it does only when
    // the view has a bracket.
    const BracketView view = *BracketViewOf(state.CurrentView);
    if (RefuseLocked(pool, view, "clear", messages)) return false;
    const int player = state.CurrentPlayer;
    const int skipped = SkippedRounds(pool.Setup.PoolSize);
    if (skipped < 0) return false;
    const int firstRound = skipped + 1;
    const int firstGame = FirstGameOfRound(firstRound);
    // The field's first round gets its bye winners; fields of 4 and 2 have none.
    int resetFrom = firstGame;
    if (firstRound <= 4) {
        SetByeWinners(pool, FactsOf(view).byeTarget, view == BracketView::Picks ? player : 0);
        // The reset starts after the field's first round, or it would overwrite the bye winners
        // just set. With a first round of 3, that round is games 49-56 and the reset begins at
        // game 57.
        resetFrom = LastGameOfRound(firstRound) + 1;
    }
    // The no-pick value depends on the game, so it is asked for each one.
    for (int g = resetFrom; g <= 63; ++g) Value(pool, view, player, g) = static_cast<std::int16_t>(NoPickValue(g));
    Value(pool, view, player, 64) = 0;
    if (view == BracketView::Results) {
        // Starts at firstGame and not at resetFrom, since the scores of the field's first round
        // must go as well.
        for (int g = firstGame; g <= 63; ++g) {
            pool.Pairings.Team1Score[static_cast<std::size_t>(g - 1)] = "";
            pool.Pairings.Team2Score[static_cast<std::size_t>(g - 1)] = "";
        }
    }
    pool.PoolChanged = true;
    return true;
}

bool PasteBracket(Pool& pool, const MainWindowState& state, Messages& messages) {
    if (!state.BracketCopied) return false;
    const std::optional<BracketView> view = Usable(pool, state);
    if (!view) return false;
    if (RefuseLocked(pool, *view, "paste", messages)) return false;
    // The buffer is written as copied; a value outside the pick coding is no pick.
    std::array<std::int16_t, kGames> picks{};
    // Shifts from the buffer's numbering to a set that starts at 0, so CopyBuffer[1] becomes
    // picks[0]. Cleaning this local set leaves the buffer as it was, ready for another paste.
    for (int g = 1; g <= 63; ++g) picks[static_cast<std::size_t>(g - 1)] = state.CopyBuffer[static_cast<std::size_t>(g)];
    CleanPickSet(std::span<std::int16_t, kGames>(picks));
    for (int g = 1; g <= 63; ++g) Value(pool, *view, state.CurrentPlayer, g) = picks[static_cast<std::size_t>(g - 1)];
    // The tie-breaker is a number and not a pick, so it bypasses the cleaning.
    Value(pool, *view, state.CurrentPlayer, 64) = state.CopyBuffer[64];
    if (*view == BracketView::Results) {
        // Clears the scores of all games, whatever the field's size, because they belonged to the
        // results just replaced.
        for (auto& s : pool.Pairings.Team1Score) s = "";
        for (auto& s : pool.Pairings.Team2Score) s = "";
    }
    pool.PoolChanged = true;
    return true;
}

}  // namespace zb
