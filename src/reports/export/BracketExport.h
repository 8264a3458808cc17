// The export record of a bracket (pick sheet PS, player picks PP,
// tournament results TR) and of one player of the player summary (PX): its
// field captions, tags, widths and values for every pool size. A bracket
// writer fills the texts of the bracket it has prepared and hands them to
// WriteBracketExport.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/Pool.h"
#include "reports/framework/ReportContent.h"
#include "model/ReportCodes.h"

namespace zb {

// The pool size a bracket is drawn for: 64, 32, 16, 8, 4 or 2; anything
// else (a damaged pool) as 64.
int BracketPoolSize(int stored);

// The texts of the bracket just prepared.
struct BracketExportTexts {
    std::array<std::string, 64> TeamLabelText;  // bracket line n at [n - 1]
    // Game g at [g - 1]: pick, winner or the team a bye advances; on PX the
    // pick's short name.
    std::array<std::string, 63> CellTeamText;
    std::string HeaderPlayerId;                 // PP, PX: the right-trimmed ID (PP: when shown); else blank
    std::string BracketTieBreakerText;          // 5 characters; "_____" on the blank pick sheet
};

// The bracket fields the export options offer for PS, PP, PX or TR.
std::vector<std::string> BracketFieldCaptions(const Pool& pool, ReportCode code);

// The winner tag of bracket game g (1-63) and the matchup tag of a first
// pool-round game, for the pool's size.
std::string BracketWinnerTag(int poolSize, int game);
std::string BracketMatchupTag(int poolSize, int game);
// The pick tag of bracket game g in a player summary record; a 64-line
// pool's semifinals carry no round number.
std::string BracketPickTag(int poolSize, int game);

struct BracketExportRecord {
    ReportPage page;  // the export columns, the "BRACKET" element and the record form
    ReportRow row;    // the values, one per export column
};
BracketExportRecord MakeBracketExport(const Pool& pool, ReportCode code, const BracketExportTexts& texts);

// WriteBracketExport: the bracket's record to the export (nothing on other outputs).
bool WriteBracketExport(ReportSink& sink, const Pool& pool, ReportCode code, const BracketExportTexts& texts);

}  // namespace zb
