// The pick-entry page (report code TE): the form players fill in. The body
// routine prepares every game cell, player input and the tie-breaker input
// before the page is opened; the form routine writes the form tag and its
// hidden configuration fields; the versus routine the first-round matchups.
// Field names, order and values are what the entry scripts and the web pick
// import read.
#pragma once

#include <array>
#include <string>

#include "model/Pool.h"
#include "reports/framework/HtmlFrame.h"
#include "reports/writers/BracketReportData.h"
#include "web/EntryPageSettings.h"

namespace zb {

// The round the page asks for and its games.
struct EntryShownRange {
    int Round = 6;
    int FirstGame = 63;
    int LastGame = 63;
};
EntryShownRange EntryShownRangeOf(int shownRound);

// What the body routine leaves for the head, the form and the versus fields.
struct EntryPageBody {
    EntryShownRange Shown;
    int FieldFirstGame = 1;      // first game the field plays
    int FieldFirstRoundLast = 32;  // last game of the field's first round
    bool IncludeTies = false;    // the final's points are asked for
    // Games 1..63 written as hidden, already decided picks.
    std::array<bool, 64> EntryDecidedGames{};
    // By position 1..32 in the field's first round: the slot its stored
    // result names; -1 when none.
    std::array<int, 33> EntryDecidedSlots{};
    // Per region the teams entering the field's first round (fields of 8 to
    // 32 lines, and 4 and 2) and their absolute slots; a name "" ends a list.
    std::array<std::array<std::string, 17>, 4> EntryRegionTeams;
    std::array<std::array<int, 17>, 4> EntryRegionSlots{};
    // Games 1..63: the cell's team as plain text, before markup.
    std::array<std::string, 64> PlainCellText;
};

// The field's entrants and the slots of decided first-round games.
void LayoutEntryTeams(const Pool& pool, const BracketReportData& d, EntryPageBody& b);

// The two team options of later game `game`'s select; `position` counts
// 1, 3, 5 ... along the later games.
Html BuildLaterRoundOptions(const EntryPageBody& b, int game, int position);

// Fills the game cells (CellHtml, CellCloseTag around the plain CellTeamText, the 64-line
// point-click line cells), the player inputs of the heading and the
// tie-breaker input. `d` comes from LoadBracketTeams, LoadPrintTeams and
// InitBracketGameCells.
void WritePickEntryBody(const Pool& pool, const EntryPageSettings& s, BracketReportData& d, EntryPageBody& b);

// Player field 1-3 is a box the player types into. The hosted variant
// shows field 3 in the first row, always, and keeps field 1 hidden.
bool PlayerFieldTyped(const EntryPageSettings& s, int field);
// The hosted variant has the send-to input (ADMINEMAIL) in the second
// row, when field 2 is left out.
bool SendToOnPage(const EntryPageSettings& s);

// Where the form posts.
std::string EntryFormAction(const Pool& pool, const EntryPageSettings& s);

// The form tag and the hidden configuration fields.
void WritePickEntryForm(HtmlFrame& frame, const EntryPageSettings& s, const EntryPageBody& b);

// The hidden VERSUS fields; a failure shows its message and sets CancelFlag
// Stopped.
void WriteVersusFields(HtmlFrame& frame, const EntryPageSettings& s, const BracketReportData& d,
                       const EntryPageBody& b);

}  // namespace zb
