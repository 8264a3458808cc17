// Entering picks, results and default picks on the bracket: the slot click
// with its cascade, drag and drop, storing into the pick set of the view,
// the locks, the round-by-round limit, the history offer and the
// tie-breaker box. The bracket widget drives it; it knows slots only by the
// team index they show.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "mainwindow/bracket/BracketView.h"
#include "mainwindow/bracket/PickGrading.h"
#include "model/Bracket.h"
#include "model/Pool.h"
#include "model/Messages.h"
#include "shell/Settings.h"

namespace zb {

// What pick entry needs of the main window and of later dialogs.
class PickEntryHost {
public:
    virtual ~PickEntryHost() = default;
    virtual BracketView CurrentView() const = 0;
    virtual int CurrentPlayer() const = 0;
    virtual const Settings& ProgramSettings() const = 0;
    virtual void PlaySound(std::string_view name) = 0;
    // Counts the decided results again and updates Pool::RoundsCompleted.
    virtual void RefreshTournamentStatus() = 0;
    // The game summary of slot `slot` of the games of round `round` (1-6).
    virtual void ShowGameInfo(int round, int slot) = 0;
    // The History dialog, modal, opened on the new champion and runner-up.
    virtual void ShowHistoryForChampion(std::string_view winner, std::string_view runnerUp) = 0;
};

// What a left press on a slot asks of the widget.
enum class PressAction { None, Highlight, Drag };

// Key handling of the tie-breaker box: a refusal without a champion also
// selects the box's text; other keys are dropped silently.
enum class TieKey { Accept, Refuse, NoChampion };

constexpr int kNoDragPath = 99;  // rounds before the drag's source round
constexpr int kBackspace = 8;

int GetOpponentSlot(int slot);
int NextRoundSlot(int round, int slot);

class PickEntry {
public:
    PickEntry(Pool& pool, PickBoard& board, Messages& messages, PickEntryHost& host);

    // Left press and release on a slot of rounds 1-6, or on the champion
    // (round 7). The release tells whether a highlight is to be undone.
    PressAction LeftPress(int round, int slot);
    bool ReleaseRestoresHighlight(int round, int slot) const;

    // The click on a slot of rounds 1-6: advance the team, or take it back.
    void Click(int round, int slot);

    // A press of another button: the game summary of the game that slot
    // decided, or its refusal. Round 7 takes the right button alone.
    void OtherButtonPress(int round, int slot, bool rightButton);

    // Drag and drop.
    void StartTeamDrag(int round, int slot);
    bool AcceptsDrop(int round, int slot) const;
    // A drop on a slot; a slot that refuses the team changes nothing.
    void Drop(int round, int slot);
    void ReplayDrop(int targetRound, int targetSlot);

    // Stores of the game decided by a slot of round 2 .. 7.
    void StoreRound2Pick(int slot, int value);
    void StoreRound3Pick(int slot, int value);
    void StoreRound4Pick(int slot, int value);
    void StoreRound5Pick(int slot, int value);
    void StoreRound6Pick(int slot, int value, int sourceSlot);
    void StoreRound7Pick(int slot, int value, int sourceSlot);

    bool CheckViewLock();
    // The change handling of a slot of rounds 2-7 whose team changed.
    void SlotChanged(int round, int slot);
    void CheckRoundLimit(int round);
    void OpenHistoryForChampion();
    // Colours every filled slot of rounds 2-7 as a fresh display does, in
    // the order in which later columns can read earlier ones.
    void ColourDisplayedBracket();

    // The tie-breaker box: a typed key, and a change of its text.
    TieKey TieBreakerKey(int key);
    void TieBreakerChanged();

    // Form-level state of the main window that entry keeps.
    bool PickMade = false;
    bool ViewLocked = false;
    int DragSourceRound = 0;
    int DragSourceIndex = 0;
    int DraggedTeam = kUndecided;
    std::array<int, 7> DragPathSlots{};  // rounds 1-6 used
    int DropTargetRound = 0;

    PickGrading& Grading() { return grading_; }

private:
    bool DragDropMode() const;
    bool IsEmptySlot(int round, int slot) const;
    bool IsByeSlot(int round, int slot) const;
    bool Blocked(int round, int slot) const;
    std::string TeamCaption(int team) const;
    void SetSlotTeam(int round, int slot, int team);
    void StorePick(int game, int value);
    void StoreForNextSlot(int round, int nextSlot, int value, int sourceSlot);
    void ColourSlot(int round, int slot);
    void OfferHistoryUpdate();
    void FavoriteTeamMessage(int round, int team);
    std::int16_t* PickSetEntry(int entry);

    Pool& pool_;
    PickBoard& board_;
    Messages& messages_;
    PickEntryHost& host_;
    PickGrading grading_;
};

}  // namespace zb
