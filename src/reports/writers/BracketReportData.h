// The data of one bracket report page (pick sheet, results, player picks):
// the label of every bracket line, the text, colour and markup of every
// game's winner cell, the heading values and the rowspans of the HTML
// table. The HTML table and the paper bracket only read it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/Pool.h"
#include "reports/framework/BracketHeading.h"
#include "model/ReportCodes.h"

namespace zb {

// How a game's cell stands on the player picks report. The colour, the style
// class and the strike marks all follow from it.
enum class PickStatus { Data, Correct, Wrong, NotPlayed };

constexpr std::size_t kCellTextLength = 30;
constexpr std::size_t kLineLabelLength = 60;

struct BracketReportData {
    bool Paper = false;   // drawn on paper; else written as HTML
    int PoolSize = 64;

    // Bracket lines 1..64 (entry 0 unused): seed label, name and season
    // record or game score; plain text.
    std::array<std::string, 65> TeamLabelText;
    // The two teams of a first-round game on one line ("A vs. B") rather
    // than one above the other.
    bool CondensedMatchups = false;
    // Per region 1..4 (index 0..3) the names of positions 0-15; entry 16 is
    // always empty, so "no result" reads as an empty name.
    std::array<std::array<std::string, 17>, 4> RegionTeamNames;

    // Games 1..63 (entry 0 unused), read by every renderer through
    // DescribeBracketCell. CellTeamText is plain text ("" when blank, a line
    // feed between lines) of at most 30 characters a line; CellPointsText the
    // points of a correct pick, " (3, 2)"; CellStruck a wrong pick struck
    // through; CellCentered a cell centred in its column.
    std::array<std::string, 64> CellTeamText;
    std::array<std::string, 64> CellColor;
    std::array<PickStatus, 64> CellStatus{};
    std::array<std::string, 64> CellPointsText, CellClassSuffix;
    std::array<bool, 64> CellStruck{}, CellCentered{};
    // The web entry page's own inputs and links around a cell; its cell texts
    // stay plain, cut and escaped by the table.
    std::array<Html, 64> CellHtml, CellCloseTag;
    std::string CorrectPickColorText, WrongPickColorText, NotPlayedColorText;

    BracketHeadingValues Heading;
    std::string BracketTieBreakerText;
    Html EntryTieBreakerInput;  // the entry page's tie-breaker field
    // The entry page's first-round line cells 1..64 as markup (links of a
    // point-click page); empty: the escaped label.
    std::array<Html, 65> EntryLineHtml;

    std::string RegionRowspan, Round2Rowspan, Round3Rowspan, Round4Rowspan, Round5Rowspan, FinalRowspan;

    // One player's pick of games 1..63 (entry 0 unused) as short names of up
    // to three characters; empty where the player made no pick.
    std::array<std::string, 64> PickShortNames;
};

// " (w-l)" or, when ties are kept, " (w-l-t)"; "" when every part is blank.
std::string SeasonRecordSuffix(const SetupRecord& setup, std::string_view wins, std::string_view losses,
                               std::string_view ties);

// The per-run part: region names, line labels, separator, cell colours,
// description lines and rowspans. `code` is PS, TR or PP.
void LoadBracketTeams(const Pool& pool, BracketReportData& d);
void LoadPrintTeams(const Pool& pool, ReportCode code, BracketReportData& d);
void InitBracketGameCells(const Pool& pool, BracketReportData& d);
void SetBracketRowspans(BracketReportData& d);

// The per-page cells of the tournament results and of the blank pick sheet.
// `exportOutput` leaves the game scores out of the cells.
void PrepareBracketCells(const Pool& pool, BracketReportData& d, bool exportOutput);
void PrepareBlankPickSheet(const Pool& pool, BracketReportData& d);

// Puts the real team of each bye game of the first shown round into its cell.
void AdvanceByes(BracketReportData& d);
// The cells of the pre-decided games of a pool under 64 lines; on TR with
// game scores also the scores of the first shown round.
void FillPoolStartSlots(const Pool& pool, ReportCode code, BracketReportData& d);
// A cell whose text is only blanks is blank.
void FinishCellTexts(BracketReportData& d);

// One cell of the bracket as the HTML table, the paper bracket and the
// player summary draw it. Every text is plain; each renderer escapes or
// measures it itself.
struct BracketCell {
    std::string Text;    // the team as shown, with its seed or score where the report adds them; lines split at line feeds
    std::string Points;  // the points of a correct pick: " (3, 2)"
    bool Struck = false;
    bool Centered = false;
    std::string Color;        // the paper colour number or the HTML colour
    std::string ClassSuffix;  // the style class stem of the HTML cell
    int RowSpan = 0;          // rows the HTML cell spans; 0: written without
    bool Blank() const;
};

// Game `game`'s cell (1..63) of the bracket data.
BracketCell DescribeBracketCell(const BracketReportData& d, int game);

// LoadBracketShortNames: the region arrays hold the teams' short names.
void LoadBracketShortNames(const Pool& pool, BracketReportData& d);
// The short name (at most three characters) of a player's pick of game
// 1..63 from the region arrays; games 61-63 take the feeding game on the
// side picked. Empty when the player made no pick there.
std::string PickShortName(const BracketReportData& d, const PickRow& picks, int game);
// LoadPlayerPickShortNames: PickShortNames, Heading.HeaderPlayerId and
// BracketTieBreakerText of pool player `player` (1..PlayerCount), read
// through the region arrays that LoadBracketShortNames filled. The final
// follows the side the player's semifinal picks took.
void LoadPlayerPickShortNames(const Pool& pool, BracketReportData& d, int player);

// Empties the game cells of a page.
void ClearCells(BracketReportData& d);
// The heading of a page without player values; the description lines of
// the run stay.
void ClearHeadingFields(BracketReportData& d);

// Cuts a cell text to its 30 characters.
std::string CellText(std::string_view text);

}  // namespace zb
