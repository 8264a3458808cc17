/*
 * Lays out and writes the standings and the tournament scenarios reports.
 * StandingsReportWriter::Write builds a StandingsLayout, whose constructor settles which field
 * stands at which position and which cells a row has. PageLayout turns that into headings and
 * columns; then, row by row, RowCells fills the shown cells and, in an export, ExportValues the
 * exported ones, both from the ranked rows and best-finish results held by the context. Rows count
 * from 1 and reach their pool player through StandingsPlayerIndex. A configurable report sorts the
 * shared rows before labels or cells are read from them, and ExportLayout has to run before
 * ExportValues.
 */
#include "reports/writers/StandingsReport.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

#include "reports/export/ExportFieldList.h"
#include "shell/HtmlText.h"
#include "reports/framework/PageNavigation.h"
#include "reports/framework/ReportPackage.h"
#include "reports/writers/ReportRows.h"
#include "reports/writers/RootForText.h"
#include "scoring/StandingsDisplay.h"
#include "scoring/StandingsSort.h"
#include "model/ReportCodes.h"

namespace zb {

namespace {

// The number written into `out`'s own room: a long report fills the same
// cell texts row after row.
void AssignNumber(std::string& out, long long v) {
    // 24 characters hold any 64-bit number with its sign (at most 20). to_chars writes no
    // terminator, so the length comes from the returned pointer.
    char digits[24];
    const auto n = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, v).ptr - digits);
    out.resize(n);
    std::memcpy(out.data(), digits, n);
}

// Only the player's ID and information fields can be links.
bool MayLink(int field) { return field == 2 || (field >= 16 && field <= 18); }

// Only the exact words "Center" and "Right" are kept; a blank or any other stored text falls back
// to "Left".
std::string Align(const Text<6>& stored) {
    const std::string a = stored.Trimmed();
    return a == "Center" || a == "Right" ? a : std::string("Left");
}

// A width in percent as text: whole numbers plainly, else up to 7 digits.
std::string WidthText(float width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(width));
    return buf;
}

// `status` is element 6 of a row's StandingsCorrect: 1 and 2 have their own texts, and every other
// value reads as "NO".
std::string PickedChampion(int status) { return status == 1 ? "YES!" : status == 2 ? "??" : "NO"; }

constexpr std::string_view kPickBreakdownRowspan2 = "rowspan=\"2\"";

}  // namespace

// The number of Pick Breakdown sub-columns: 4 teams give 1, 16 give 3, 64 give 5. A size not
// listed gives 0, like a 2-team report, and so turns the breakdown off.
int BracketSizeIndex(std::int16_t size) {
    switch (size) {
        case 2: return 0;
        case 4: return 1;
        case 8: return 2;
        case 16: return 3;
        case 32: return 4;
        case 64: return 5;
        default: return 0;
    }
}

// Gathers the settings of one report kind so that the layout need not ask which kind it is. The
// result points into `r` for order, width and alignment, so `r` must outlive it. What a branch
// does not set keeps the default of StandingsVariant: the scenarios branch sets no paging, and the
// configurable one no limit on places.
StandingsVariant GetStandingsVariant(const ReportRecord& r, ReportCode code, StandingsKind mode) {
    StandingsVariant v;
    if (code == ReportCode::TournamentScenarios) {
        v.FieldOrder = &r.TournamentScenariosFieldOrder, v.FieldWidth = &r.TournamentScenariosFieldWidth;
        v.FieldAlign = &r.TournamentScenariosFieldAlign;
        v.Fields = 20;
        v.FirstPlacesOnly = r.TournamentScenariosShow.Is('P');
        v.PlacesShown = r.TournamentScenariosPlaces;
    } else if (mode == StandingsKind::Current) {
        v.FieldOrder = &r.CurrentStandingsFieldOrder, v.FieldWidth = &r.CurrentStandingsFieldWidth;
        v.FieldAlign = &r.CurrentStandingsFieldAlign;
        v.PageBreakOn = r.CurrentStandingsBreak.Is('Y');
        v.PlayersPerPage = r.CurrentStandingsBreakCount;
        v.FirstPlacesOnly = r.CurrentStandingsShow.Is('P');
        v.PlacesShown = r.CurrentStandingsPlaces;
    } else if (mode == StandingsKind::Projected) {
        v.FieldOrder = &r.ProjectedStandingsFieldOrder, v.FieldWidth = &r.ProjectedStandingsFieldWidth;
        v.FieldAlign = &r.ProjectedStandingsFieldAlign;
        v.PageBreakOn = r.ProjectedStandingsBreak.Is('Y');
        v.PlayersPerPage = r.ProjectedStandingsBreakCount;
        v.FirstPlacesOnly = r.ProjectedStandingsShow.Is('P');
        v.PlacesShown = r.ProjectedStandingsPlaces;
    } else {
        v.FieldOrder = &r.ConfigurableStandingsFieldOrder, v.FieldWidth = &r.ConfigurableStandingsFieldWidth;
        v.FieldAlign = &r.ConfigurableStandingsFieldAlign;
        v.PageBreakOn = r.ConfigurableStandingsBreak.Is('Y');
        v.PlayersPerPage = r.ConfigurableStandingsBreakCount;
    }
    return v;
}

// Settles everything that stays the same from row to row: the field at each position, the list of
// data cells, the headings and the sub-column width. The layout keeps the variant's pointers into
// the pool's report record, so that record has to stay in place while the layout is used.
StandingsLayout::StandingsLayout(const ReportContext& c, ReportCode code, StandingsKind mode, std::int32_t scenarioCount)
    : c_(c), code_(code), mode_(mode), paper_(c.run.PaperOutput),
      picksLinks_(c.flags.BuildingReportPackage && PackageHolds(c.pool.Report, ReportCode::PlayerPicks)),
      extension_(c.pool.Report.WebExtension.Trimmed()), variant_(GetStandingsVariant(c.pool.Report, code, mode)),
      bracketSizeIndex_(BracketSizeIndex(c.pool.Setup.ReportPoolSize)) {
    // The first field at each position; a 2-team report has no round before
    // the final, so its Pick Breakdown has no columns and stays off.
    for (int f = variant_.Fields; f >= 1; --f) {
        // FieldOrder is indexed from 0 by field number less 1, fieldAt_ from 1 by position.
        // Counting down lets the lower field overwrite the higher: if fields 9 and 3 both ask for
        // position 4, field 3 is written last and stays.
        const int pos = (*variant_.FieldOrder)[static_cast<std::size_t>(f - 1)];
        // A position outside 1 to 40 leaves the field out of the report; the check also keeps the
        // write to fieldAt_ in range.
        if (pos < 1 || pos > 40) continue;
        if (f == 8 && bracketSizeIndex_ == 0) continue;
        fieldAt_[static_cast<std::size_t>(pos)] = f;
    }
    // The data cells of every row, decided once: a field, and the Pick
    // Breakdown's sub-column.
    for (int p = 1; p <= variant_.Fields; ++p) {
        const int field = FieldAt(p);
        if (field == 0) continue;
        // Field 8 takes one cell per sub-column: a 16-team report plans (8,0), (8,1) and (8,2),
        // where another field plans a single cell with sub 0. PageLayout adds its CellColumns in
        // this same order, so the two loops must stay in step.
        const int subs = field == 8 ? bracketSizeIndex_ : 1;
        for (int k = 0; k < subs; ++k) cellPlan_.emplace_back(field, k);
    }

    const SetupRecord& s = c.pool.Setup;
    championLabel_ = s.RoundName[6].RTrimmed();
    auto& h = headings_;
    h[1] = "Place";
    h[2] = s.PlayerIdLabel.Trimmed();
    // Projected standings swap the captions of fields 3 and 4. CellText fills both fields from the
    // same two arrays in every mode, so the caption alone depends on the mode.
    h[3] = mode == StandingsKind::Projected && code == ReportCode::Standings ? "Possible\nPoints" : "Total\nPoints";
    h[4] = mode == StandingsKind::Projected && code == ReportCode::Standings ? "Total\nPoints" : "Possible\nPoints";
    h[5] = "Predicted\n" + championLabel_;
    h[6] = "Pick\nPct.";
    h[7] = "Tie\nBreak";
    h[8] = "Final";
    h[9] = "Picked\n" + championLabel_;
    h[10] = "Standard\nPoints";
    h[11] = "Seed\nPoints";
    h[12] = "Underdog\nPoints";
    h[13] = "Possible\nStandard\nPoints";
    h[14] = "Possible\nSeed\nPoints";
    h[15] = "Possible\nUnderdog\nPoints";
    for (int i = 0; i < 3; ++i) h[static_cast<std::size_t>(16 + i)] = s.PlayerInfoLabel[static_cast<std::size_t>(i)].Trimmed();
    for (int i = 0; i < 2; ++i) h[static_cast<std::size_t>(19 + i)] = s.PlayerFlagLabel[static_cast<std::size_t>(i)].Trimmed();
    // The finish fields 21 to 25 get headings only in the standings report; the scenarios variant
    // ends at field 20.
    if (code == ReportCode::Standings) {
        h[21] = "Best\nFinish\nPlace";
        h[22] = "Best\nFinish\nPoints";
        h[23] = "Worst\nFinish\nPlace";
        h[24] = "Worst\nFinish\nPoints";
        h[25] = RootForHeading(s, scenarioCount);
    }
    scenarioCount_ = scenarioCount;
    // The breakdown's width is shared evenly: a width of 30 over 4 sub-columns gives "7.5". The
    // test for an index above 0 keeps a 2-team report from dividing by zero.
    for (int f = 1; f <= variant_.Fields && bracketSizeIndex_ > 0; ++f)
        if (f == 8)
            subColumnWidth_ = WidthText(static_cast<float>((*variant_.FieldWidth)[7]) / static_cast<float>(bracketSizeIndex_));
}

// Looks at the positions and not at the report record, so a breakdown the constructor left out for
// a 2-team report counts as not shown.
bool StandingsLayout::PickBreakdownShown() const {
    for (int p = 1; p <= variant_.Fields; ++p)
        if (fieldAt_[static_cast<std::size_t>(p)] == 8) return true;
    return false;
}

// Writes one data cell's text into `out`, replacing what it held, so a caller may pass the same
// string row after row. `sub` matters only for field 8. `row` must be a valid standings row, since
// the standings arrays are read without a range check.
void StandingsLayout::CellText(int field, int sub, int row, std::string& out) const {
    const StandingsRows& s = c_.data.standings.Rows;
    const PlayerTable& t = c_.pool.Players;
    const auto i = static_cast<std::size_t>(row);
    const BestFinish& f = c_.data.finish;
    const auto player = static_cast<std::size_t>(s.StandingsPlayerIndex[i]);
    switch (field) {
        case 1: out = s.StandingsPlaces(row); return;
        case 2: out.assign(s.StandingsIds(t, row).View()); return;
        case 3: AssignNumber(out, s.StandingsTotalPoints[i]); return;
        case 4: AssignNumber(out, s.StandingsPossiblePoints[i]); return;
        case 5: out.assign(s.StandingsChampions[i].View()); return;
        case 6: out = PercentText(s.StandingsPickPercentages[i]); return;
        case 7: AssignNumber(out, s.StandingsTieBreakers[i]); return;
        // The sub-columns end just before element 6, which field 9 reads. In a 16-team report,
        // with index 3, sub 0 to 2 read elements 3, 4 and 5; in a 64-team report sub 0 to 4 read 1
        // to 5.
        case 8: AssignNumber(out, s.StandingsCorrect[i][static_cast<std::size_t>(6 - bracketSizeIndex_ + sub)]); return;
        case 9: out = PickedChampion(s.StandingsCorrect[i][6]); return;
        case 10: AssignNumber(out, s.StandingsStandardPoints[i]); return;
        case 11: AssignNumber(out, s.StandingsSeedPoints[i]); return;
        case 12: AssignNumber(out, s.StandingsUnderdogPoints[i]); return;
        case 13: AssignNumber(out, s.StandingsPossibleStandardPoints[i]); return;
        case 14: AssignNumber(out, s.StandingsPossibleSeedPoints[i]); return;
        case 15: AssignNumber(out, s.StandingsPossibleUnderdogPoints[i]); return;
        case 16: out.assign(s.StandingsInfo1(t, row).View()); return;
        case 17: out.assign(s.StandingsInfo2(t, row).View()); return;
        case 18: out.assign(s.StandingsInfo3(t, row).View()); return;
        case 19: out.assign(s.StandingsInfo4Flags(t, row).View()); return;
        case 20: out.assign(s.StandingsInfo5Flags(t, row).View()); return;
        // The finish fields belong to the row's pool player; without a
        // best-finish run they are empty.
        case 21: out = player < f.BestFinishPlace.size() ? f.BestFinishPlace[player] : ""; return;
        case 22:
            if (player < f.BestFinishPoints.size()) AssignNumber(out, f.BestFinishPoints[player]);
            else out.clear();
            return;
        case 23: out = player < f.WorstFinishPlace.size() ? f.WorstFinishPlace[player] : ""; return;
        case 24:
            if (player < f.WorstFinishPoints.size()) AssignNumber(out, f.WorstFinishPoints[player]);
            else out.clear();
            return;
        case 25: out = GetRootForText(f, static_cast<int>(player), scenarioCount_); return;
        default: out.clear(); return;
    }
}

// Sets `link` and `indented` only when the cell has a link and otherwise leaves them alone, so the
// caller must hand them over empty and false. Paper output gets no links. For the player ID a
// picks page goes before a mail address, even when the ID is the routing field.
void StandingsLayout::CellLink(int field, std::string_view text, int row, std::string& link, bool& indented) const {
    if (paper_) return;
    const int route = c_.pool.Setup.RouteUsing;
    if (field == 2) {
        if (picksLinks_) {
            // Built in the room the last row's link left.
            const int player = c_.data.standings.Rows.StandingsPlayerIndex[static_cast<std::size_t>(row)];
            link.assign(ReportFacts(ReportCode::PlayerPicks).PageBaseName);
            // Player 1 has the bare base name, player 7 the base name followed by 7; the extension
            // comes last.
            if (player != 1) link += std::to_string(player);
            link += extension_;
            indented = true;
        } else if (route == 0) {
            link = MailtoAddress(Trim(text));
        }
        return;
    }
    // RouteUsing 1 to 3 stands for information fields 16 to 18, so field 17 links when the route
    // is 2. A blank text gets no link, as there would be no address in it.
    if (field >= 16 && field <= 18 && route == field - 15) {
        const std::string_view trimmed = Trim(text);
        if (!trimmed.empty()) link = MailtoAddress(trimmed);
    }
}

// Builds one cell with its width and alignment; PageLayout uses it for headings. An unused
// position returns a cell with no field set, which callers test as Field 0. A heading keeps the
// full width of field 8, while a data cell of that field gets the sub-column's share.
StandingsCell StandingsLayout::GetStandingsColumn(int position, bool heading, int sub, int row) const {
    StandingsCell col;
    const int field = FieldAt(position);
    if (field == 0) return col;
    col.Field = field;
    const auto i = static_cast<std::size_t>(field - 1);
    const std::int16_t width = (*variant_.FieldWidth)[i];
    col.Width = std::to_string(width);
    col.Align = Align((*variant_.FieldAlign)[i]);
    if (heading) {
        col.Text = headings_[static_cast<std::size_t>(field)];
        return col;
    }
    if (field == 8) {
        // A sub-column past the last one returns without text, which keeps CellText from reading
        // beyond the breakdown's elements.
        if (sub >= bracketSizeIndex_) return col;
        col.Width = subColumnWidth_;
    }
    CellText(field, sub, row, col.Text);
    CellLink(field, col.Text, row, col.Link, col.LinkIndented);
    return col;
}

namespace {

// The player's own fields are matched before the fixed captions, so a label
// that reads like one of them takes the label's field.
bool MatchedFirst(int field) { return field == 1 || field == 2 || (field >= 16 && field <= 20); }

// "NO " is padded so that both answers are three characters long.
std::string YesNo(const Text<1>& flag) { return flag.Is('Y') ? "YES" : "NO "; }

// The same choice as PickedChampion, with each text padded to four characters.
std::string PickedChampionExport(int status) { return status == 1 ? "YES!" : status == 2 ? "??  " : "NO  "; }

// A text held in a fixed-length field of n characters: cut or blank-padded.
std::string Held(std::string text, std::size_t n) {
    // With n = 4, "75" becomes "75" and two blanks, and a text of six characters loses its last
    // two.
    text.resize(n, ' ');
    return text;
}

}  // namespace

// Picks the export table, orders it and lists its columns on the page. exportFields_ is filled
// only here, so ExportValues yields nothing until this has run.
void StandingsLayout::ExportLayout(ReportPage& page) {
    const SetupRecord& s = c_.pool.Setup;
    exportFields_ = code_ == ReportCode::TournamentScenarios ? TournamentScenariosExportTable(s) : StandingsExportTable(s, true);
    // The partition must be stable: the player's own fields move to the front, and within both
    // groups the table's order is kept. The columns are copied afterwards, so they and the values
    // of ExportValues share one order.
    std::stable_partition(exportFields_.begin(), exportFields_.end(),
                          [](const StandingsExportField& f) { return MatchedFirst(f.Field); });
    page.ExportColumns.clear();
    for (const auto& f : exportFields_) page.ExportColumns.push_back(f.Column);
}

// The export counterpart of CellText: the same sources by field number, but numbers are
// right-aligned and flags padded. A change to what a field shows usually concerns both methods.
std::string StandingsLayout::ExportValue(const StandingsExportField& e, int row) const {
    const StandingsRows& s = c_.data.standings.Rows;
    const PlayerTable& t = c_.pool.Players;
    const auto i = static_cast<std::size_t>(row);
    const BestFinish& f = c_.data.finish;
    const auto player = static_cast<std::size_t>(s.StandingsPlayerIndex[i]);
    switch (e.Field) {
        case 1: return std::string(TrimLeft(s.StandingsPlaces(row)));
        case 2: return s.StandingsIds(t, row).Str();
        case 3: return RightAligned(s.StandingsTotalPoints[i], 6);
        case 4: return RightAligned(s.StandingsPossiblePoints[i], 6);
        case 5: return s.StandingsChampions[i].Str();
        case 6: return Held(PercentText(s.StandingsPickPercentages[i]), 4);
        case 7: return RightAligned(s.StandingsTieBreakers[i], 4);
        // Round is used directly as the element's index, unlike the `sub` of CellText, which is an
        // offset that depends on the bracket size.
        case 8: return RightAligned(s.StandingsCorrect[i][static_cast<std::size_t>(e.Round)], 2);
        case 9: return PickedChampionExport(s.StandingsCorrect[i][6]);
        case 10: return RightAligned(s.StandingsStandardPoints[i], 6);
        case 11: return RightAligned(s.StandingsSeedPoints[i], 6);
        case 12: return RightAligned(s.StandingsUnderdogPoints[i], 6);
        case 13: return RightAligned(s.StandingsPossibleStandardPoints[i], 6);
        case 14: return RightAligned(s.StandingsPossibleSeedPoints[i], 6);
        case 15: return RightAligned(s.StandingsPossibleUnderdogPoints[i], 6);
        case 16: return s.StandingsInfo1(t, row).Str();
        case 17: return s.StandingsInfo2(t, row).Str();
        case 18: return s.StandingsInfo3(t, row).Str();
        case 19: return YesNo(s.StandingsInfo4Flags(t, row));
        case 20: return YesNo(s.StandingsInfo5Flags(t, row));
        // Without a best-finish run the finish fields are empty.
        case 21: return player < f.BestFinishPlace.size() ? f.BestFinishPlace[player] : "";
        case 22: return player < f.BestFinishPoints.size() ? RightAligned(f.BestFinishPoints[player], 6) : "";
        case 23: return player < f.WorstFinishPlace.size() ? f.WorstFinishPlace[player] : "";
        case 24: return player < f.WorstFinishPoints.size() ? RightAligned(f.WorstFinishPoints[player], 6) : "";
        case 25: return GetRootForText(f, static_cast<int>(player), scenarioCount_);
        case kScenarioExportField: {
            const TournamentScenarios& sc = c_.data.scenarios;
            // The sentence is the same for each row of a scenario and is held to 50 characters, so
            // long team names lose their end.
            return Held("If " + sc.ScenarioWinnerTeam.RTrimmed() + " beats " + sc.ScenarioLoserTeam.RTrimmed(), 50);
        }
        default: return "";
    }
}

void StandingsLayout::ExportValues(int row, std::vector<std::string>& values) const {
    // The caller passes the same vector for each row; without this the values of earlier rows
    // would pile up.
    values.clear();
    values.reserve(exportFields_.size());
    for (const auto& e : exportFields_) values.push_back(ExportValue(e, row));
}

// Describes the page before any row is written. Columns gets one entry per heading, SubColumns the
// second heading line under the Pick Breakdown, and CellColumns one entry per data cell, in the
// order RowCells fills them.
ReportPage StandingsLayout::PageLayout() const {
    ReportPage page;
    page.Code = code_;
    page.ExportElement = "STANDING";
    page.RowOpen = HtmlRowOpen::Deep;
    page.CellText = HtmlCellText::AsStored;
    const bool breakdown = PickBreakdownShown();
    for (int p = 1; p <= variant_.Fields; ++p) {
        const StandingsCell h = GetStandingsColumn(p, true, 0, 0);
        if (h.Field == 0) continue;
        ReportColumn col;
        col.Field = h.Field;
        col.Heading = h.Text;
        col.Width = h.Width;
        col.Align = h.Align;
        if (h.Field == 8) {
            col.Colspan = " colspan=\"" + std::to_string(bracketSizeIndex_) + "\"";
            // The heading spans the sub-columns; each data cell is one of them.
            for (int k = 0; k < bracketSizeIndex_; ++k) {
                // For 16 teams the rounds are 3, 4 and 5, and 64 shifted right by them gives the
                // headings 8, 4 and 2. These rounds are the same elements CellText reads for sub
                // 0, 1 and 2.
                const int round = 6 - bracketSizeIndex_ + k;
                ReportColumn sub;
                sub.Field = 8;
                sub.Heading = std::to_string(64 >> round);
                // The heading cell carries the whole breakdown's width, so it is divided here. Its
                // text was made from a number, so stoi can read it.
                sub.Width = WidthText(static_cast<float>(std::stoi(h.Width)) / static_cast<float>(bracketSizeIndex_));
                sub.Align = h.Align;
                page.SubColumns.push_back(sub);
                page.CellColumns.push_back(sub);
            }
        } else {
            // With a breakdown the heading has two lines, and the other headings must reach over
            // both of them; without one a single line is enough.
            col.Rowspan = breakdown ? std::string(kPickBreakdownRowspan2) : std::string("rowspan=\"1\"");
            page.CellColumns.push_back(col);
        }
        page.Columns.push_back(col);
    }
    return page;
}

// Fills `cells` with the data cells of one row as planned in cellPlan_. The vector is meant to be
// passed again for the next row, so whatever a cell may still hold has to be reset or overwritten
// here.
void StandingsLayout::RowCells(int row, std::vector<ReportCell>& cells) const {
    // The cells of the last row are filled again: their texts keep their
    // room, so a long report does not allocate for every cell.
    std::size_t n = 0;
    // Rows are in standings order, the players' names in entry order: the
    // name some rows on is asked for now, so that it is at hand by then.
    const StandingsRows& s = c_.data.standings.Rows;
    // Row 1 looks ahead to row 17. Near the end of the list there is no such row, and the checks
    // skip the hint instead of reading past the arrays.
    if (const auto ahead = static_cast<std::size_t>(row) + 16; ahead < s.StandingsPlayerIndex.size()) {
        const auto player = static_cast<std::size_t>(s.StandingsPlayerIndex[ahead]);
        if (player < c_.pool.Players.PlayerIds.size()) {
            const char* name = reinterpret_cast<const char*>(&c_.pool.Players.PlayerIds[player]);
            // The first and the last byte are both requested because the text may lie across two
            // cache lines. A prefetch is only a hint and changes no result.
            __builtin_prefetch(name);
            __builtin_prefetch(name + sizeof(Text<50>) - 1);
        }
    }
    for (const auto& [field, sub] : cellPlan_) {
        // A data cell needs only its text and link: width and alignment are the heading's.
        if (n == cells.size()) cells.emplace_back();
        // The reference is taken after emplace_back, which may move the cells; taken before, it
        // could point to freed memory.
        ReportCell& cell = cells[n++];
        // CellLink leaves the link alone when a cell has none, so without this reset a row could
        // show the link of the row before it.
        cell.Link.clear();
        cell.LinkIndented = false;
        if (!cell.Markup.Empty()) cell.Markup = Html();
        CellText(field, sub, row, cell.Text);
        // MayLink has to name every field CellLink handles; a new kind of link must be added to
        // both, or it never appears in a row.
        if (MayLink(field)) CellLink(field, cell.Text, row, cell.Link, cell.LinkIndented);
    }
    // Drops cells left over when the vector came in longer than this row's plan.
    cells.resize(n);
}

// Writes the whole standings report, page by page, or the single page of the current scenario. It
// stops without a message when the run is cancelled or the sink returns false; exceptions are
// shown to the user and stop the run.
void StandingsReportWriter::Write(ReportContext& c) {
    const ReportCode code = c.flags.CurrentReportCode;
    // The scenarios report ignores the mode set in the flags and is always laid out as current
    // standings.
    const StandingsKind mode = code == ReportCode::TournamentScenarios ? StandingsKind::Current : c.flags.StandingsMode;
    try {
        const ReportRecord& r = c.pool.Report;
        const int scenarioIndex = code == ReportCode::TournamentScenarios ? c.data.scenarios.TournamentScenarioIndex : 0;
        StandingsLayout layout(c, code, mode, c.scenarioCount);
        const StandingsVariant& v = layout.Variant();
        StandingsRows& rows = c.data.standings.Rows;
        const int count = rows.Count;

        // A rows-per-page value below 1 means "not paged".
        const bool paged = code == ReportCode::Standings && v.PageBreakOn && !v.FirstPlacesOnly && v.PlayersPerPage >= 1 &&
                           v.PlayersPerPage < count;
        const bool configurable = code == ReportCode::Standings && mode != StandingsKind::Current && mode != StandingsKind::Projected;
        // Sorts the context's own rows in place, so later readers see the new order too. It has to
        // come before the page labels and the rows, which both go by row number.
        if (configurable) SortStandings(rows, c.pool.Players, r);

        // A standings run has index 0 and prepares the folder on each call. The scenarios report
        // does so only for its first scenario, so that the pages of later ones join those already
        // there.
        if (scenarioIndex == 0 && !c.sink.PrepareFolder(ReportFacts(code, mode).PageBaseName)) return;

        ReportPage page = layout.PageLayout();
        const bool exporting = c.run.OutputCode == kOutputExport;
        if (exporting) layout.ExportLayout(page);

        // The Jump-To list: the pages of a paged report, or the scenarios.
        std::shared_ptr<std::vector<PageLink>> links;
        if (paged) {
            const int pages = ReportPageCount(count, v.PlayersPerPage, false);
            // The lambda below holds `source` by reference, and `source` ends with this block, so
            // the labels have to be fetched before PagedReportLinks returns.
            PageRangeSource source{code, mode, count, v.PlayersPerPage, nullptr, &rows, nullptr, &r, &c.pool.Players};
            links = std::make_shared<std::vector<PageLink>>(PagedReportLinks(
                r, code, mode, pages, [&source](bool first, int n) { return GetPageRangeValue(source, first, n); }));
        } else if (code == ReportCode::TournamentScenarios) {
            // Here each scenario is a page of the list, so the page count is the number of
            // scenarios and players per page stays 0.
            PageRangeSource source{code, mode, count, 0, nullptr, nullptr, &c.data.scenarios, &r};
            links = std::make_shared<std::vector<PageLink>>(
                PagedReportLinks(r, code, mode, c.data.scenarios.TournamentScenarioCount,
                                 [&source](bool first, int n) { return GetPageRangeValue(source, first, n); }));
        }
        // Stays null for a standings report on a single page, which has nothing to jump to.
        page.Navigation.Pages = links;

        // Scenario indexes start at 0 and page numbers at 1, so scenario 0 is written as page 1.
        int pageNumber = paged ? 1 : code == ReportCode::TournamentScenarios ? scenarioIndex + 1 : kSinglePage;
        std::vector<ReportCell> cells;
        for (;;) {
            if (c.Cancelled()) return;
            c.run.ReportPageNumber = pageNumber;
            // A report that is not paged takes the file name of page 1.
            page.FileName = GetReportPageFileName(r, code, mode, pageNumber == kSinglePage ? 1 : pageNumber);
            page.Navigation.Current = static_cast<std::size_t>(pageNumber - 1);
            if (!c.sink.BeginPage(page)) return;

            int first = 1, last = count;
            bool lastPage = true;
            if (paged) {
                // With 101 players and 50 to a page, page 2 covers rows 51 to 100. Page 3 starts
                // at 101, and its end of 150 is cut back to 101, which also marks it as the last
                // page.
                first = (pageNumber - 1) * v.PlayersPerPage + 1;
                last = pageNumber * v.PlayersPerPage;
                lastPage = last >= count;
                if (lastPage) last = count;
            }
            // A failure while rows are written gets its own message here, apart from the outer
            // handlers, which cover the preparation and the start and end of a page.
            try {
                // Declared outside the loop so that RowCells can fill the same cells again for
                // each row.
                ReportRow row;
                // With PlacesShown 3 and places 1, 2, 3, 3, 5, four rows are written. Such a
                // report is never paged, so this loop then runs over all rows.
                for (int k = first; k <= last; ++k) {
                    // First places only: a shared place at the limit is in.
                    if (v.FirstPlacesOnly && rows.StandingsPlaceNumbers[static_cast<std::size_t>(k)] > v.PlacesShown)
                        continue;
                    layout.RowCells(k, row.Cells);
                    // Called only for an export, because only then has ExportLayout set up the
                    // fields.
                    if (exporting) layout.ExportValues(k, row.ExportValues);
                    if (!c.sink.Row(page, row)) return;
                }
            } catch (const ZbError& e) {
                c.messages.ShowInfoMessage(FailureText("An error occurred printing the standings data.", e.AsFailure()));
                c.flags.CancelFlag = CancelState::Stopped;
            } catch (const std::exception& e) {
                c.messages.ShowInfoMessage(FailureText("An error occurred printing the standings data.", {0, e.what()}));
                c.flags.CancelFlag = CancelState::Stopped;
            }
            // A cancelled run leaves the page here, before the notice and without EndPage.
            if (c.Cancelled()) return;
            if (count == 0 && !c.run.PaperOutput) {
                // The notice uses a copy of the page with one cell column to match its single
                // cell; `page` keeps its own columns for EndPage.
                ReportPage notice = page;
                ReportColumn cell;
                cell.Width = "26";
                notice.CellColumns = {cell};
                ReportRow row;
                row.Cells.push_back({"No players found", ""});
                if (!c.sink.Row(notice, row)) return;
            }
            if (!c.sink.EndPage(page)) return;
            // A scenario or an unpaged report is finished after one page; only a paged report goes
            // round again.
            if (!paged || lastPage) break;
            ++pageNumber;
        }
    } catch (const ZbError& e) {
        c.messages.ShowInfoMessage(FailureText("An error occurred trying to print the standings.", e.AsFailure()));
        c.flags.CancelFlag = CancelState::Stopped;
    } catch (const std::exception& e) {
        c.messages.ShowInfoMessage(FailureText("An error occurred trying to print the standings.", {0, e.what()}));
        c.flags.CancelFlag = CancelState::Stopped;
    }
}

}  // namespace zb
