/*
 * Turns presses, clicks and drops on bracket slots into stored game values. A click either
 * advances a team one round or takes it back; the value goes to the screen and to the pick set of
 * the current view, and then the slot's change handling colours it, marks the pool changed and may
 * warn about the round limit or offer a history update. Drag and drop replays the same clicks
 * along the team's path. A press has to come before its click, because the press checks the view's
 * lock and the click only reads the flag left behind.
 */
#include "mainwindow/bracket/PickEntry.h"

#include <cstdint>

#include "mainwindow/bracket/BracketLayout.h"
#include "model/Text.h"
#include "model/Cp1252.h"
#include "model/Byes.h"
#include "model/EventEntry.h"

namespace zb {

namespace {

constexpr std::string_view kResultsOnly = "You must be in the results screen for this option";
constexpr std::string_view kRightClickWinner = "To see the game summary, right click on the winner of this game.";
constexpr std::string_view kTeamsUnknown =
    "The teams for this game have not yet been determined.\n\n"
    "Once the two teams that play have been entered, this option will be available.";
constexpr std::string_view kByeGame = "This game is a BYE game.\n\nThis option is not applicable for BYE games.";
constexpr std::string_view kNoChampionForTie = "Tie breaker points cannot be entered without a winning team.";

// Upper case as the stored code page has it: ASCII letters, the accented
// letters of 0xE0-0xFE (not the division sign) and the few in 0x9A-0xFF.
// Game decided by slot `slot` of round 2-7 (the winner that slot shows).
int GameOfSlot(int round, int slot) { return round == 7 ? 63 : FirstGameOfRound(round - 1) + slot; }

// Whether a screen value of a slot of round 2-7 is a pick (a line in
// rounds 2-5, a side in rounds 6 and 7).
bool IsDecided(int round, int value) { return round <= 5 ? value >= 0 && value < kNoPickEarly : value == 0 || value == 1; }

// The leading digits of a text, as a 16-bit number (0 when there are none).
std::int16_t LeadingNumber(std::string_view text) {
    // Text that does not start with a digit gives 0, and "12a" gives 12. The cap is tested after
    // each digit, so a long row of digits stops at 32767 before the sum can overflow.
    text = Trim(text);
    long n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
        if (n > 32767) return 32767;
    }
    return static_cast<std::int16_t>(n);
}

}  // namespace

// The two slots of a game are an even one and the odd one after it, so 4 and 5 are each other's
// opponents.
int GetOpponentSlot(int slot) { return slot % 2 != 0 ? slot - 1 : slot + 1; }


// Slots 2k and 2k+1 feed slot k of the next round, so 5 leads to 2. Bad input also gives 0, which
// is a real slot, so callers must check the range themselves.
int NextRoundSlot(int round, int slot) {
    if (round < 1 || round > 6 || slot < 0 || slot >= SlotsInRound(round)) return 0;
    return slot / 2;
}

PickEntry::PickEntry(Pool& pool, PickBoard& board, Messages& messages, PickEntryHost& host)
    : pool_(pool), board_(board), messages_(messages), host_(host), grading_(pool, board) {}

bool PickEntry::DragDropMode() const { return host_.ProgramSettings().PrefPickStyle.Is('1'); }

// An index outside 0-63 gives an empty text. A slot without a team and a slot whose team has a
// blank name therefore both count as empty.
std::string PickEntry::TeamCaption(int team) const {
    if (team < 0 || team > 63) return {};
    return std::string(Trim(pool_.Pairings.TeamName[static_cast<std::size_t>(team)].View()));
}

bool PickEntry::IsEmptySlot(int round, int slot) const { return TeamCaption(board_.Team(round, slot)).empty(); }

bool PickEntry::IsByeSlot(int round, int slot) const {
    if (slot < 0 || slot >= SlotsInRound(round)) return false;
    return IsByeName(TeamCaption(board_.Team(round, slot)));
}

// Empty slots and both teams of a bye game take no entry.
bool PickEntry::Blocked(int round, int slot) const {
    return IsEmptySlot(round, slot) || IsByeSlot(round, slot) || IsByeSlot(round, GetOpponentSlot(slot));
}

// The lock is tested last because that test shows a message: a press on an empty or bye slot stays
// silent even in a locked view. Such a press also leaves ViewLocked as the previous press set it.
// The champion has no later round, so it can only be dragged, never highlighted.
PressAction PickEntry::LeftPress(int round, int slot) {
    const bool dragDrop = DragDropMode();
    if (round == 7) {
        if (!dragDrop || slot != 0 || IsEmptySlot(7, 0)) return PressAction::None;
        if (CheckViewLock()) return PressAction::None;
        StartTeamDrag(7, 0);
        return PressAction::Drag;
    }
    if (round < 1 || round > 6 || slot < 0 || slot >= SlotsInRound(round)) return PressAction::None;
    if (Blocked(round, slot)) return PressAction::None;
    if (CheckViewLock()) return PressAction::None;
    if (dragDrop) {
        StartTeamDrag(round, slot);
        return PressAction::Drag;
    }
    return PressAction::Highlight;
}

// Reads the flag set by the press instead of testing the lock again, which would show the lock
// message a second time.
bool PickEntry::ReleaseRestoresHighlight(int round, int slot) const {
    if (round < 1 || round > 6 || slot < 0 || slot >= SlotsInRound(round)) return false;
    return !Blocked(round, slot) && !ViewLocked;
}

// Works as a toggle: if the next round's slot does not show this team, the team advances,
// otherwise it is taken back. It calls itself for the following round, so a take-back reaches
// every later round in which the team stands.
void PickEntry::Click(int round, int slot) {
    PickMade = false;
    if (round < 1 || round > 6 || slot < 0 || slot >= SlotsInRound(round)) return;
    if (Blocked(round, slot) || ViewLocked) return;

    const int team = board_.Team(round, slot);
    const int next = NextRoundSlot(round, slot);
    if (board_.Team(round + 1, next) != team) {
        // The team it replaces may stand further on: take that one back
        // first, which clears it from every later round it reached.
        if (round <= 5) {
            // A slot two rounds on is found by dividing by 4. For slot 5 of round 1 the next slot
            // is 2 of round 2, the later one is 1 of round 3, and the game's own teams are in
            // slots 4 and 5.
            const int later = board_.Team(round + 2, slot / 4);
            const int k = slot / 2;
            const bool laterHoldsGameTeam =
                later != kUndecided && (later == board_.Team(round, 2 * k) || later == board_.Team(round, 2 * k + 1));
            // Only when the later slot shows a team of this game is the nested click a take-back.
            // If that slot held a team from another game, the same click would advance the
            // replaced team instead.
            if (laterHoldsGameTeam) Click(round + 1, next);
        }
        // Set after the nested click, which resets the flag to false on entry.
        PickMade = true;
        // Rounds 1-4 store the line in the region; the semifinals and the
        // final store the side the team comes from.
        const int value = round <= 4 ? team % 16 : slot % 2;
        StoreForNextSlot(round, next, value, slot);
        SetSlotTeam(round + 1, next, team);
    } else {
        // Later rounds go first. Were the next slot emptied before this call, the nested click
        // would find an empty slot and return, leaving the team standing further on.
        if (round <= 5 && board_.Team(round + 2, slot / 4) == team) Click(round + 1, next);
        // A drop that carries the team on to this round or further leaves it standing.
        if (!DragDropMode() || DropTargetRound < round + 1) {
            // Example: a team standing in rounds 1 to 4 is dragged from round 1 and dropped on
            // round 3. The nested clicks reach round 3, where 3 < 4 clears round 4; at rounds 2
            // and 1 the test fails, so the team stays in rounds 3 and 2.
            StoreForNextSlot(round, next, kNoPickEarly, slot);
            SetSlotTeam(round + 1, next, kUndecided);
            if (round == 6) {
                // Tie-breaker points need a champion, so taking the champion back resets them. The
                // explicit call carries the 0 into the pick set.
                board_.SetTieBreakerText("0");
                TieBreakerChanged();
            }
        }
    }
    if (PickMade && host_.CurrentView() == BracketView::Results) FavoriteTeamMessage(round, team);
}

// The round is the one the clicked slot stands in, that is, the round of the game just won. A
// forward drop over several rounds clicks once per round and can show this message for each of
// them.
void PickEntry::FavoriteTeamMessage(int round, int team) {
    const Settings& settings = host_.ProgramSettings();
    if (settings.PrefFavoriteTeamMessages.Is('N')) return;
    const std::string name(TrimRight(pool_.Pairings.TeamName[static_cast<std::size_t>(team)].View()));
    if (!Cp1252EqualsNoCase(settings.PrefFavoriteTeam.Trimmed(), name)) return;
    host_.PlaySound("DING");
    const std::string roundName(TrimRight(pool_.Setup.RoundName[static_cast<std::size_t>(round - 1)].View()));
    messages_.Port().ShowBox(MessageIcon::Exclamation, "Hooray!!", name + " won their " + roundName + " game!!");
}

void PickEntry::OtherButtonPress(int round, int slot, bool rightButton) {
    const BracketView view = host_.CurrentView();
    if (round == 7) {
        if (!rightButton) return;
        if (IsEmptySlot(6, 0) || IsEmptySlot(6, 1)) {
            messages_.ShowInfoMessage(kTeamsUnknown);
            return;
        }
        // The champion comes from the single game of round 6, so both finalists must be known.
        host_.ShowGameInfo(6, 0);
        return;
    }
    if (round < 1 || round > 6 || slot < 0 || slot >= SlotsInRound(round)) return;
    if (round == 1) {
        messages_.ShowInfoMessage(view == BracketView::Picks || view == BracketView::Default ? kResultsOnly : kRightClickWinner);
        return;
    }
    // The first column of a smaller field holds teams that no game produced.
    if (pool_.Setup.PoolSize == SlotsInRound(round)) {
        messages_.ShowInfoMessage(kRightClickWinner);
        return;
    }
    // The slot shows the winner of a game one round earlier. Slot 2 of round 3 is decided by slots
    // 4 and 5 of round 2, so the summary asked for is round 2, slot 2.
    const int a = 2 * slot, b = 2 * slot + 1;
    // A bye outranks an unknown team.
    const bool bye = IsByeSlot(round - 1, a) || IsByeSlot(round - 1, b);
    const bool unknown = IsEmptySlot(round - 1, a) || IsEmptySlot(round - 1, b);
    if (bye) {
        messages_.ShowInfoMessage(kByeGame);
    } else if (unknown) {
        messages_.ShowInfoMessage(kTeamsUnknown);
    } else {
        host_.ShowGameInfo(round - 1, slot);
    }
}

// Records the one slot per round that the team can reach from here. From round 2, slot 5, the path
// for rounds 1 to 6 is 99, 5, 2, 1, 0, 0. A drag of the champion leaves 99 in all six, so it can
// only go back to slots that show the team.
void PickEntry::StartTeamDrag(int round, int slot) {
    DragSourceIndex = slot;
    DragSourceRound = round;
    for (int r = 1; r <= 6; ++r) {
        auto& path = DragPathSlots[static_cast<std::size_t>(r)];
        if (r < round) path = kNoDragPath;
        else if (r == round) path = slot;
        else path = NextRoundSlot(r - 1, DragPathSlots[static_cast<std::size_t>(r - 1)]);
    }
    DraggedTeam = board_.Team(round, slot);
}

bool PickEntry::AcceptsDrop(int round, int slot) const {
    // The final round has a single slot, which every path ends in.
    if (round == 7) return true;
    if (round < 1 || round > 6 || slot < 0 || slot >= SlotsInRound(round)) return false;
    const int path = DragPathSlots[static_cast<std::size_t>(round)];
    if (path == slot) return true;
    // A dragged team may go back onto a slot it came from.
    return path == kNoDragPath && board_.Team(round, slot) == DraggedTeam;
}

void PickEntry::Drop(int round, int slot) {
    if (AcceptsDrop(round, slot)) ReplayDrop(round, slot);
}

void PickEntry::ReplayDrop(int targetRound, int targetSlot) {
    // Must be set before the clicks, since Click uses it to decide where a take-back stops.
    DropTargetRound = targetRound;
    if (targetRound == DragSourceRound) return;
    if (DragSourceRound < targetRound) {
        // Forward: the clicks of every round on the team's own path.
        int k = DragSourceIndex;
        // A drop from round 2 onto round 5 clicks rounds 2, 3 and 4, each click filling the round
        // after it. Rounds where the team already stands are left as they are.
        Click(DragSourceRound, k);
        for (int r = DragSourceRound + 1; r <= targetRound - 1; ++r) {
            k = NextRoundSlot(r - 1, k);
            Click(r, k);
        }
    } else {
        // Back: one take-back whose cascade stops at the drop's round.
        Click(targetRound, targetSlot);
    }
}

// Returns a pointer into the pool's own storage, or null when there is no valid entry or player.
// Entries 1-63 are games and 64 is the tie-breaker. Player picks are indexed by the entry itself,
// results and default picks by entry - 1, and a player's tie-breaker has its own array. Every view
// other than Picks and Results uses the default picks.
std::int16_t* PickEntry::PickSetEntry(int entry) {
    if (entry < 1 || entry > 64) return nullptr;
    const BracketView view = host_.CurrentView();
    if (view == BracketView::Picks) {
        auto& t = pool_.Players;
        const int p = host_.CurrentPlayer();
        if (p < 1 || p > t.PlayerCount) return nullptr;
        const auto up = static_cast<std::size_t>(p);
        if (entry == 64) return up < t.PlayerTieBreakers.size() ? &t.PlayerTieBreakers[up] : nullptr;
        return up < t.PlayerPicks.size() ? &t.PlayerPicks[up][static_cast<std::size_t>(entry)] : nullptr;
    }
    if (view == BracketView::Results) return &pool_.Pairings.Result[static_cast<std::size_t>(entry - 1)];
    return &pool_.Setup.DefaultPicks[static_cast<std::size_t>(entry - 1)];
}

// The screen value first, then the pick set of the view.
void PickEntry::StorePick(int game, int value) {
    board_.SetScreenValue(game, value);
    // Without a valid current player there is no entry, and only the screen value changes.
    if (std::int16_t* entry = PickSetEntry(game)) *entry = static_cast<std::int16_t>(value);
}

// The five functions below and this one number the games in sequence: 1-32, 33-48, 49-56, 57-60,
// 61-62 and 63, by the round of the slot that shows the winner. An out-of-range slot stores
// nothing.
void PickEntry::StoreRound2Pick(int slot, int value) {
    if (slot >= 0 && slot < 32) StorePick(1 + slot, value);
}
void PickEntry::StoreRound3Pick(int slot, int value) {
    if (slot >= 0 && slot < 16) StorePick(33 + slot, value);
}
void PickEntry::StoreRound4Pick(int slot, int value) {
    if (slot >= 0 && slot < 8) StorePick(49 + slot, value);
}
void PickEntry::StoreRound5Pick(int slot, int value) {
    if (slot >= 0 && slot < 4) StorePick(57 + slot, value);
}
void PickEntry::StoreRound6Pick(int slot, int value, int sourceSlot) {
    if (slot < 0 || slot > 1) return;
    // Source slots 0 and 1 feed slot 0, and 2 and 3 feed slot 1; the odd one is side 1. Source
    // slot 3 thus stores 1 in game 62. The passed value matters only as the no-pick mark, which
    // becomes the late rounds' own mark.
    const int side = sourceSlot == 1 || sourceSlot == 3 ? 1 : 0;
    StorePick(61 + slot, value == kNoPickEarly ? kNoPickLate : side);
}
void PickEntry::StoreRound7Pick(int slot, int value, int sourceSlot) {
    if (slot != 0) return;
    StorePick(63, value == kNoPickEarly ? kNoPickLate : (sourceSlot == 1 ? 1 : 0));
}

// The round is that of the clicked slot, so case 1 stores the pick that round 2 shows.
void PickEntry::StoreForNextSlot(int round, int nextSlot, int value, int sourceSlot) {
    switch (round) {
        case 1: StoreRound2Pick(nextSlot, value); break;
        case 2: StoreRound3Pick(nextSlot, value); break;
        case 3: StoreRound4Pick(nextSlot, value); break;
        case 4: StoreRound5Pick(nextSlot, value); break;
        case 5: StoreRound6Pick(nextSlot, value, sourceSlot); break;
        case 6: StoreRound7Pick(nextSlot, value, sourceSlot); break;
        default: break;
    }
}

void PickEntry::SetSlotTeam(int round, int slot, int team) {
    // An unchanged team triggers no change handling, so the pool is not marked changed for it.
    if (board_.Team(round, slot) == team) return;
    board_.SetTeam(round, slot, team);
    if (round >= 2) SlotChanged(round, slot);
}

// Resets the flag on every call, so ViewLocked describes the view at the latest check. Each lock
// covers its own view, and the remaining views are never locked.
bool PickEntry::CheckViewLock() {
    ViewLocked = false;
    const BracketView view = host_.CurrentView();
    std::string_view text;
    if (view == BracketView::Results && pool_.Setup.LockResults.Is('Y')) {
        text =
            "The Results grid is locked.  To modify the results, you must unlock the grid first.\n\n"
            "You can do this by going to the Tournament menu and unselect the Lock Results option.";
    } else if (view == BracketView::Picks && pool_.Setup.LockPlayers.Is('Y')) {
        text =
            "The Players grid is locked.  To modify player picks, you must unlock the grid first.\n\n"
            "You can do this by going to the Tournament menu and unselect the Lock Players option.";
    } else if (view == BracketView::Default && pool_.Setup.LockDefaultPicks.Is('Y')) {
        text =
            "The Default Picks grid is locked.  To modify the default picks, you must unlock the grid first.\n\n"
            "You can do this by going to the Tournament menu and unselect the Lock Default Picks option.";
    } else {
        return false;
    }
    ViewLocked = true;
    messages_.ShowInfoMessage(text);
    return true;
}

// Grading colour in a player's bracket, black in every other view. A slot
// without a pick keeps its colour: it shows no text.
void PickEntry::ColourSlot(int round, int slot) {
    if (host_.CurrentView() != BracketView::Picks) {
        board_.SetTextColor(round, slot, kGradeBlack);
        return;
    }
    if (!IsDecided(round, board_.ScreenValue(GameOfSlot(round, slot)))) return;
    const bool carryForward = host_.ProgramSettings().PrefCarryForwardWrongPicks.Is('Y');
    board_.SetTextColor(round, slot, GradeColor(grading_.Grade(round, slot, carryForward)));
}

// While a display is in progress the slot is still coloured, but the pool is not marked changed
// and no limit is checked. A take-back leaves no decided value, so it never raises the round limit
// message.
void PickEntry::SlotChanged(int round, int slot) {
    if (round < 2 || round > 7 || slot < 0 || slot >= SlotsInRound(round)) return;
    ColourSlot(round, slot);
    if (round == 7 && host_.CurrentView() != BracketView::Picks) OfferHistoryUpdate();
    if (board_.DisplayInProgress()) return;
    pool_.PoolChanged = true;
    if (pool_.Setup.RoundByRound.Is('Y') && IsDecided(round, board_.ScreenValue(GameOfSlot(round, slot)))) {
        CheckRoundLimit(round - 1);
    }
}

void PickEntry::ColourDisplayedBracket() {
    auto colour = [this](int round, int slot) {
        if (board_.Team(round, slot) != kUndecided) ColourSlot(round, slot);
    };
    for (int region = 0; region < 4; ++region) {
        for (int round = 2; round <= 5; ++round) {
            // Slots per region: round 2 has 8, so region 1 covers slots 8 to 15.
            const int per = SlotsInRound(round) / 4;
            for (int s = region * per; s < (region + 1) * per; ++s) colour(round, s);
        }
    }
    colour(6, 0);
    colour(6, 1);
    colour(7, 0);
}

void PickEntry::CheckRoundLimit(int round) {
    int firstRound = 0;  // the field's first round
    switch (pool_.Setup.PoolSize) {
        case 64: firstRound = 1; break;
        case 32: firstRound = 2; break;
        case 16: firstRound = 3; break;
        case 8: firstRound = 4; break;
        case 4: firstRound = 5; break;
        case 2: firstRound = 6; break;
        default: break;
    }
    // The setting holds one less than the number of rounds allowed, hence the + 1 in the messages.
    // A 16-team field starts in round 3; with a setting of 1 the last allowed round is 4 and the
    // text says 2.
    const int last = firstRound == 0 ? 0 : pool_.Setup.RoundsAtATime + firstRound;
    const std::string n = std::to_string(pool_.Setup.RoundsAtATime + 1);
    if (host_.CurrentView() == BracketView::Results && pool_.Setup.PoolSize > 2) {
        // Brings RoundsCompleted up to date with the result just stored before it is compared.
        host_.RefreshTournamentStatus();
        if (pool_.RoundsCompleted == last) {
            messages_.ShowInfoMessage("You have selected Round-By-Round entry (" + n +
                                      " rounds at a time) so it is now time to create the Repick Pool to move on "
                                      "to the next round.\r\n\r\nThis option (Create RePick Pool) can be found under "
                                      "the Tools menu.");
            return;
        }
    }
    if (round > last) {
        messages_.ShowInfoMessage(
            "You have selected Round-By-Round entry (" + n +
            " rounds at a time) but you have made a selection beyond this number of rounds.\r\n\r\n"
            "You should either remove this selection or change your entry settings to accomodate entering more than "
            "the number of rounds you currently have defined.\r\n\r\n"
            "If you are trying to move on the next round, you should do so using the Repick Pool option found under "
            "the Tools menu.");
    }
}

void PickEntry::OfferHistoryUpdate() {
    if (host_.CurrentView() != BracketView::Results || pool_.Template.HistoryFile.empty()) return;
    if (board_.DisplayInProgress()) return;
    const std::string champion = TeamCaption(board_.Team(7, 0));
    // Entering again the champion that was last displayed brings no offer.
    if (champion.empty() || champion == TrimRight(board_.DisplayedChampion())) return;
    messages_.Port().Beep();
    if (messages_.AskYesNo("Would you like to update the Tournament History file?", MessageIcon::Question,
                           "Save Tournament History") == kAnswerYes) {
        OpenHistoryForChampion();
    }
}

void PickEntry::OpenHistoryForChampion() {
    BusyPointer busy(messages_);
    const int champion = board_.Team(7, 0);
    // The round 6 slots hold the two finalists, so the runner-up is the one that is not the
    // champion.
    const int runnerUp = champion == board_.Team(6, 0) ? board_.Team(6, 1) : board_.Team(6, 0);
    host_.ShowHistoryForChampion(TeamCaption(champion), TeamCaption(runnerUp));
}

TieKey PickEntry::TieBreakerKey(int key) {
    // Tested first, so a wrong key never brings up the message. Without a champion even a
    // backspace is refused with it.
    if ((key < '0' || key > '9') && key != kBackspace) return TieKey::Refuse;
    if (!IsEmptySlot(7, 0)) return TieKey::Accept;
    messages_.ShowInfoMessage(kNoChampionForTie);
    return TieKey::NoChampion;
}

void PickEntry::TieBreakerChanged() {
    if (board_.DisplayInProgress() || !board_.TieBreakerVisible()) return;
    const std::string text = board_.TieBreakerText();
    if (Trim(text).empty()) {
        board_.SetTieBreakerText("0");
        // Runs once more with "0", which is not blank, so the nested call goes on to store it and
        // the recursion ends there.
        TieBreakerChanged();
        return;
    }
    if (std::int16_t* entry = PickSetEntry(64)) *entry = LeadingNumber(text);
    pool_.PoolChanged = true;
}

}  // namespace zb
