// One player's bracket on the player picks report: the picked teams, each
// pick judged correct, wrong or not played yet, wrong picks struck, the
// points of correct picks and the player's heading fields.
#pragma once

#include "reports/writers/BracketReportData.h"
#include "scoring/PlayerScoring.h"

namespace zb {

// The cells and heading of player `player` (1..PlayerCount). `carryForward`
// is the "Carry Forward Wrong Picks" setting.
void BuildPlayerBracketHtml(const Pool& pool, int player, bool carryForward, BracketReportData& d);

// Judges game 1..63 from its result and the pick; earlier games first, as
// the semifinals, the final and the carry-forward read their feeding games.
void SetPickCellColor(const Pool& pool, BracketReportData& d, int result, int pick, int game, bool carryForward);

// " (standard,seed,underdog)" after each correct pick from the pool's first
// shown game on, with the points of the switched-on scoring kinds.
void SetPickPointsTexts(const Pool& pool, const GamePoints& points, BracketReportData& d);

}  // namespace zb
