// The body rows of the HTML bracket table: one row per bracket line pair,
// one column per round, every game cell spanning the rows of the two cells
// that feed it; single-sided (regions stacked) or dual-sided (regions 3
// and 4 mirrored on the right of a centre cell).
#pragma once

#include <string>
#include <string_view>

#include "reports/framework/HtmlFrame.h"
#include "reports/writers/BracketReportData.h"
#include "model/ReportCodes.h"

namespace zb {

// The style class stem of every game cell: "row" on the pick sheet and the
// results; on the player picks report the pick status, and the strike marks
// go (the wrong-pick class strikes the text through).
void PickCellClass(ReportCode code, BracketReportData& d);

// A bracket cell's content in the HTML table: its text escaped, lines
// joined by line breaks, "&nbsp;" when blank, struck or centred as the cell
// says, and with `withPoints` the points of a correct pick after it.
Html BracketCellHtml(const BracketCell& cell, bool withPoints = true);
// Between the two teams of a first-round game: a line break, or " vs. "
// when the matchups are condensed.
Html MatchupSeparatorHtml(const BracketReportData& d);

// Greatest trimmed length of the four region names.
int LongestRegionNameLength(const SetupRecord& setup);
// The stored 15-character name behind blanks that centre it in that length.
std::string CenterRegionName(const SetupRecord& setup, std::string_view storedName);
// One upper-case letter per line, as many lines as the longest name has letters.
void WriteRegionNameVertical(HtmlFrame& frame, const SetupRecord& setup, std::string_view storedName);

// The rows of regions 1 (and 3 beside it when dual-sided), of region 2 (and
// 4), and of regions 3 and 4 below when single-sided. Each traps its
// failures: the message, CancelFlag Stopped.
void WriteBracketTableLeft(HtmlFrame& frame, ReportCode code, const BracketReportData& d);
void WriteBracketTableRight(HtmlFrame& frame, ReportCode code, const BracketReportData& d);
void WriteBracketTableBottom(HtmlFrame& frame, ReportCode code, const BracketReportData& d);

// The one row an entry page shows while its pairings are not complete.
void WritePairingsNotReadyRow(HtmlFrame& frame);

}  // namespace zb
