/*
 * Translates the report options between the flat fields of the report record and a screen model of
 * texts, flags and grids. LoadReportsTab fills the screen, ValidateReportsTab checks it and may
 * repair it after asking, and SaveReportsTab writes it back, so validation belongs before the
 * save. Small lookup functions map a report number to its record fields, and load and save both go
 * through them. Report numbers, grid numbers and title positions are the same numbering. The
 * remaining functions supply defaults and decide which choices call for a notice or a refusal.
 */
#include "reports/options/ReportsTab.h"

#include <algorithm>
#include <cmath>

#include "model/ColorTable.h"
#include "model/Bracket.h"
#include "model/FieldSize.h"
#include "model/Numeric.h"
#include "model/ReportDefaults.h"
#include "model/GameLabels.h"
#include "setup/RoundListMapping.h"
#include "model/ReportCodes.h"

namespace zb {

std::string_view ReportListText(int report) {
    const auto info = FindReportNumber(report);
    return info ? info->DisplayName : std::string_view{};
}

// Has to agree with the cases of PageUsageField, which returns a field for exactly these reports.
bool HasPageUsage(int report) {
    return report >= 1 && report <= 16 && report != 5 && report != 6 && report != 11;
}
// The same reports for which BreakOf returns fields.
bool HasPageBreak(int report) {
    return (report >= 1 && report <= 4) || report == 11 || report == 12;
}
// The same reports for which PlacesOf returns fields. CheckBreakCount also relies on it to decide
// whether a break count matters.
bool HasPlaceLimit(int report) { return report == 1 || report == 2 || report == 8 || report == 12; }

namespace {

using Column = std::array<std::int16_t, 40>;
using AlignColumn = std::array<Text<6>, 40>;
using R = ReportRecord;

// The position is the report number, so an entry inserted or moved here would attach titles to the
// wrong reports.
Text<25> R::*const kTitles[kReportOptionReports] = {
    &R::PickSheetTitle,           &R::CurrentStandingsTitle,   &R::ProjectedStandingsTitle,
    &R::ConfigurableStandingsTitle, &R::PlayerListingTitle,   &R::PlayerPicksTitle,
    &R::TournamentResultsTitle,   &R::ChampionsSummaryTitle,   &R::TournamentScenariosTitle,
    &R::TournamentHistoryTitle,   &R::TournamentSummaryTitle,  &R::PlayerSummaryTitle,
    &R::PlayerScenariosTitle,     &R::TournamentRulesTitle,    &R::TournamentPrizesTitle,
    &R::TournamentNewsTitle,      &R::ReportPackageTitle};

// Null stands for a report without a page usage; load and save test for it before using the field.
std::int16_t R::*PageUsageField(int report) {
    switch (report) {
        case 1: return &R::CurrentStandingsPageUsage;
        case 2: return &R::ProjectedStandingsPageUsage;
        case 3: return &R::ConfigurableStandingsPageUsage;
        case 4: return &R::PlayerListingPageUsage;
        case 7: return &R::ChampionsSummaryPageUsage;
        case 8: return &R::TournamentScenariosPageUsage;
        case 9: return &R::TournamentHistoryPageUsage;
        case 10: return &R::TournamentSummaryPageUsage;
        case 12: return &R::PlayerScenariosPageUsage;
        case 13: return &R::TournamentRulesPageUsage;
        case 14: return &R::TournamentPrizesPageUsage;
        case 15: return &R::TournamentNewsPageUsage;
        case 16: return &R::ReportPackagePageUsage;
        default: return nullptr;
    }
}

// A flag and its count come as a pair: when flag is null, so is count, and callers test only flag.
struct BreakFields {
    Text<1> R::*flag = nullptr;
    std::int16_t R::*count = nullptr;
};
BreakFields BreakOf(int report) {
    switch (report) {
        case 1: return {&R::CurrentStandingsBreak, &R::CurrentStandingsBreakCount};
        case 2: return {&R::ProjectedStandingsBreak, &R::ProjectedStandingsBreakCount};
        case 3: return {&R::ConfigurableStandingsBreak, &R::ConfigurableStandingsBreakCount};
        case 4: return {&R::PlayerListingBreak, &R::PlayerListingBreakCount};
        case 11: return {&R::PlayerSummaryBreak, &R::PlayerSummaryBreakCount};
        case 12: return {&R::PlayerScenariosBreak, &R::PlayerScenariosBreakCount};
        default: return {};
    }
}
// Borrows the shape of BreakFields, but the flag holds other letters: "C" shows all places and "P"
// limits them to the count.
BreakFields PlacesOf(int report) {
    switch (report) {
        case 1: return {&R::CurrentStandingsShow, &R::CurrentStandingsPlaces};
        case 2: return {&R::ProjectedStandingsShow, &R::ProjectedStandingsPlaces};
        case 8: return {&R::TournamentScenariosShow, &R::TournamentScenariosPlaces};
        case 12: return {&R::PlayerScenariosShow, &R::PlayerScenariosPlaces};
        default: return {};
    }
}

// The record fields of grid 0-12.
struct GridFields {
    // The kind decides which pointers may be followed. An include-only grid has either on or
    // onSummary; a layout grid has order, width and align, and neither flag column.
    GridKind kind = GridKind::IncludeOnly;
    int rows = 0;
    Column R::*on = nullptr;                          // include-only grids (40 flags)
    std::array<std::int16_t, 75> R::*onSummary = nullptr;  // the player summary (75 flags)
    Column R::*order = nullptr;
    Column R::*width = nullptr;
    AlignColumn R::*align = nullptr;
};

// The row count says how much of each column the grid uses, for instance 25 of 40 entries. Row i
// of the grid is entry i of every column, and the count must match the number of captions from
// Captions.
GridFields GridOf(int grid) {
    const GridKind L = GridKind::Layout;
    switch (grid) {
        case 0: return {GridKind::IncludeOnly, 10, &R::PickSheetFieldOn};
        case 1: return {L, 25, nullptr, nullptr, &R::CurrentStandingsFieldOrder, &R::CurrentStandingsFieldWidth,
                        &R::CurrentStandingsFieldAlign};
        case 2: return {L, 25, nullptr, nullptr, &R::ProjectedStandingsFieldOrder, &R::ProjectedStandingsFieldWidth,
                        &R::ProjectedStandingsFieldAlign};
        case 3: return {L, 25, nullptr, nullptr, &R::ConfigurableStandingsFieldOrder,
                        &R::ConfigurableStandingsFieldWidth, &R::ConfigurableStandingsFieldAlign};
        case 4: return {L, 7, nullptr, nullptr, &R::PlayerListingFieldOrder, &R::PlayerListingFieldWidth,
                        &R::PlayerListingFieldAlign};
        case 5: return {GridKind::IncludeOnly, 11, &R::PlayerPicksFieldOn};
        case 6: return {GridKind::IncludeOnly, 5, &R::TournamentResultsFieldOn};
        case 7: return {L, 2, nullptr, nullptr, &R::ChampionsSummaryFieldOrder, &R::ChampionsSummaryFieldWidth,
                        &R::ChampionsSummaryFieldAlign};
        case 8: return {L, 20, nullptr, nullptr, &R::TournamentScenariosFieldOrder, &R::TournamentScenariosFieldWidth,
                        &R::TournamentScenariosFieldAlign};
        case 9: return {L, 6, nullptr, nullptr, &R::TournamentHistoryFieldOrder, &R::TournamentHistoryFieldWidth,
                        &R::TournamentHistoryFieldAlign};
        case 10: return {L, 7, nullptr, nullptr, &R::TournamentSummaryFieldOrder, &R::TournamentSummaryFieldWidth,
                         &R::TournamentSummaryFieldAlign};
        case 11: return {GridKind::IncludeOnly, 64, nullptr, &R::PlayerSummaryFieldOn};
        case 12: return {L, 13, nullptr, nullptr, &R::PlayerScenariosFieldOrder, &R::PlayerScenariosFieldWidth,
                         &R::PlayerScenariosFieldAlign};
        default: return {};
    }
}

// For include-only grids alone: a layout grid has neither flag column, and the fallback would
// follow a null pointer.
std::int16_t OnFlag(const ReportRecord& r, const GridFields& g, std::size_t i) {
    return g.on ? (r.*g.on)[i] : (r.*g.onSummary)[i];
}

// Grid 0-12 to the report number of the report list (they are the same).
std::string Label(const Text<15>& t) { return t.RTrimmed(); }

std::array<std::string, 5> InfoLabels(const SetupRecord& s) {
    return {Label(s.PlayerInfoLabel[0]), Label(s.PlayerInfoLabel[1]), Label(s.PlayerInfoLabel[2]),
            Label(s.PlayerFlagLabel[0]), Label(s.PlayerFlagLabel[1])};
}

// Builds the row captions in the order of the record's columns, so a caption added in the middle
// would shift the meaning of stored settings. The standings grids get 15 captions, 5 info labels
// and 5 finish captions, 25 in all; grid 8 leaves out the last five and has 20.
std::vector<std::string> Captions(int grid, const ReportsContext& c) {
    const SetupRecord& s = c.Setup;
    const std::string id = Label(s.PlayerIdLabel);
    const auto info = InfoLabels(s);
    const std::string champion = Label(s.RoundName[6]);
    std::vector<std::string> v;
    auto addInfo = [&] { v.insert(v.end(), info.begin(), info.end()); };
    switch (grid) {
        case 0:
        case 5:
            v.push_back(id);
            addInfo();
            v.insert(v.end(), {"Pick Sheet Instructions", "Tie Breaker Rules", "Scoring Rules", "Comments"});
            if (grid == 5) v.emplace_back("Game Points");
            break;
        case 1:
        case 2:
        case 3:
        case 8: {
            const bool projected = grid == 2;
            // The projected standings swap the third and fourth captions, so the same column index
            // stands for different points there than in grids 1, 3 and 8.
            v = {"Place", id, projected ? "Possible Points" : "Total Points",
                 projected ? "Total Points" : "Possible Points", "Predicted " + champion, "Pick Percentage",
                 "Tie Breaker", "Pick Breakdown", "Picked " + champion + "?", "Standard Points", "Seed Points",
                 "Underdog Points", "Possible Standard Points", "Possible Seed Points", "Possible Underdog Points"};
            addInfo();
            if (grid != 8) {
                v.insert(v.end(), {"Best Finish Place", "Best Finish Points", "Worst Finish Place",
                                   "Worst Finish Points", "Root For"});
            }
            break;
        }
        case 4:
            v.push_back(id);
            addInfo();
            v.emplace_back("Route Mail?");
            break;
        case 6:
            v = {"Pick Sheet Instructions", "Tie Breaker Rules", "Scoring Rules", "Comments",
                 c.Template.ScoreLabel + "s"};
            break;
        case 7: v = {"Team Name", "# Times Picked"}; break;
        case 9: v = {"Year", "Champion", "Coach", "Score", "Runner-Up", "MVP, Team"}; break;
        case 10:
            v.emplace_back("Team Name");
            for (std::size_t r = 0; r < 6; ++r) v.push_back(Label(s.RoundName[r]));
            break;
        case 11: {
            GameLabelArray labels{};
            BuildGameLabels(s.PoolSize, labels);
            // Labels are used from index 1, so game g lands in row g and "Tie" becomes row 64.
            for (int g = 1; g <= 63; ++g) v.emplace_back(TrimRight(labels[static_cast<std::size_t>(g)]));
            v.emplace_back("Tie");
            break;
        }
        case 12:
            v = {id, "Best Finish Place", "Best Finish Points", "Worst Finish Place", "Worst Finish Points",
                 "Current Place", "Current Points", "Root For"};
            addInfo();
            break;
        default: break;
    }
    return v;
}

// Rows count from 1 here. Hiding affects the display flag only; a hidden row keeps its inclusion
// and is saved like the others.
bool RowHidden(int grid, int row, const SetupRecord& s) {
    if ((grid >= 1 && grid <= 3) || grid == 8) {
        if (row == 8 && s.ReportPoolSize == 2) return true;
    }
    if (grid >= 1 && grid <= 3 && row >= 21 && row <= 25 && s.RoundByRound.Is('Y')) return true;
    // Row 1 is the team name and row 2 the first round: with 2 skipped rounds, rows 2 and 3 are
    // hidden.
    if (grid == 10 && row >= 2 && row <= 6) return row - 1 <= SkippedRounds(s.PoolSize);
    // The row is the game number. Game 63 and the tie row lie above the limit and stay visible.
    if (grid == 11 && row <= 62) return RoundOfGame(row) <= SkippedRounds(s.PoolSize);
    return false;
}

// A typed number, or nothing (an overflowing exponent is no number).
std::optional<double> Number(std::string_view text) {
    const auto v = ReadNumber(text);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

// Tests the bounds on the typed value before rounding, so 32767.4 is refused for a limit of 32767
// although it would round into range. Callers take an empty result as "keep the old value".
std::optional<int> WholeIn(std::string_view text, int low, int high) {
    const auto v = Number(text);
    if (!v || *v < low || *v > high) return std::nullopt;
    const double w = WholeNumber(*v);
    if (w < low || w > high) return std::nullopt;
    return static_cast<int>(w);
}

void LoadColor(WorkingColor& c, std::int16_t index, std::int32_t custom) {
    c.Index = NormaliseColorIndex(index);
    c.Custom = custom;
}

}  // namespace

// Three fixed entries, then two for each round played: with 2 skipped rounds that makes 3 + 2 * 4
// = 11. A negative SkippedRounds leaves just the fixed three.
std::vector<std::string> SummarySortEntries(const SetupRecord& setup) {
    std::vector<std::string> v = {"None", "Team Name (Ascending)", "Team Name (Descending)"};
    const int skipped = SkippedRounds(setup.PoolSize);
    if (skipped < 0) return v;
    for (int r = skipped; r < 6; ++r) {
        const std::string name = setup.RoundName[static_cast<std::size_t>(r)].Trimmed();
        v.push_back(name + " (Ascending)");
        v.push_back(name + " (Descending)");
    }
    return v;
}

// Turns a stored sort code into a list position, or -1 when the list has no entry for it. Codes
// run from 0 to 14, three fixed ones and two for each of six rounds; with 2 skipped rounds, codes
// 3 to 6 are turned away before the conversion.
int SummarySortIndex(int code, const SetupRecord& setup) {
    const int entries = static_cast<int>(SummarySortEntries(setup).size());
    const int skipped = SkippedRounds(setup.PoolSize);
    // A code of a round the pool skips would otherwise show as a later round.
    if (code < 0 || code > 14 || (code >= 3 && code < 3 + 2 * std::max(skipped, 0))) return -1;
    const int index = ConvertRoundIndexReport(static_cast<std::int16_t>(code), RoundIndexMode::In, setup.PoolSize);
    return index < entries ? index : -1;
}

namespace {

// The thirteen grids from the record: captions, hidden rows, and each row's
// inclusion, position, width and alignment.
void SetupFieldGrids(const ReportRecord& r, const ReportsContext& c, std::array<FieldGrid, kFieldGrids>& grids) {
    for (int g = 0; g < kFieldGrids; ++g) {
        const GridFields f = GridOf(g);
        FieldGrid& grid = grids[static_cast<std::size_t>(g)];
        grid.Kind = f.kind;
        const auto captions = Captions(g, c);
        grid.Rows.resize(static_cast<std::size_t>(f.rows));
        for (std::size_t i = 0; i < grid.Rows.size(); ++i) {
            FieldGridRow& row = grid.Rows[i];
            row.Caption = i < captions.size() ? captions[i] : std::string();
            row.Hidden = RowHidden(g, static_cast<int>(i) + 1, c.Setup);
            if (f.kind == GridKind::IncludeOnly) {
                row.Included = OnFlag(r, f, i) != 0;
                continue;
            }
            // The stored position doubles as the inclusion mark: 0 means the field is left out.
            // Its position and width then stay empty on the screen, while the alignment is still
            // shown.
            const std::int16_t pos = (r.*f.order)[i];
            row.Included = pos != 0;
            row.Align = (r.*f.align)[i].Trimmed();
            if (pos != 0) {
                row.Pos = std::to_string(pos);
                row.Width = std::to_string((r.*f.width)[i]);
            }
        }
    }
}

}  // namespace

// Builds a complete screen from the record without changing it. A title handed in for a valid
// report number replaces the stored one on the screen and reaches the record with the next save.
ReportsScreen LoadReportsTab(const ReportRecord& r, const ReportsContext& c, std::optional<int> handedReport,
                             std::string_view handedTitle) {
    ReportsScreen s;
    s.StrikeOut = r.WrongPickStrikeOut.Is('Y');
    LoadColor(s.PickColors[0], r.CorrectPickColor, r.CorrectPickCustomColor);
    LoadColor(s.PickColors[1], r.WrongPickColor, r.WrongPickCustomColor);
    LoadColor(s.PickColors[2], r.NotPlayedColor, r.NotPlayedCustomColor);

    s.Instructions1 = r.Instructions1.Trimmed();
    s.Instructions2 = r.Instructions2.Trimmed();
    LoadColor(s.Instructions, r.InstructionsColor, r.InstructionsCustomColor);
    s.InstructionsFont = {r.InstructionsFontName.RTrimmed(), YNToBoolean(r.InstructionsBold.View()),
                          YNToBoolean(r.InstructionsItalic.View()), r.InstructionsSize};

    // A stored value other than 1 reads as 0, and an unknown filter letter below reads as 'A', so
    // the screen always gets a valid choice.
    s.Info4Choice = r.PlayerListingInfo4Choice == 1 ? 1 : 0;
    s.Info5Choice = r.PlayerListingInfo5Choice == 1 ? 1 : 0;
    s.ListingFilter = r.PlayerListingFilter.Is('5') ? '5' : r.PlayerListingFilter.Is('4') ? '4' : 'A';
    s.FilterCaptions = {"Print where: " + c.Setup.PlayerFlagLabel[0].Trimmed(),
                        "Print where: " + c.Setup.PlayerFlagLabel[1].Trimmed()};

    for (int n = 0; n < kReportOptionReports; ++n) {
        ReportPaging& p = s.Paging[static_cast<std::size_t>(n)];
        // Reports without such fields keep the default paging values, which the save skips by the
        // same test.
        if (const BreakFields b = BreakOf(n); b.flag) {
            p.Break = (r.*b.flag).Is('Y');
            p.BreakCount = std::to_string(r.*b.count);
        }
        if (const BreakFields pl = PlacesOf(n); pl.flag) {
            p.ShowAll = (r.*pl.flag).Is('C');
            p.PlaceCount = std::to_string(r.*pl.count);
        }
        if (auto usage = PageUsageField(n)) s.PageUsage[static_cast<std::size_t>(n)] = std::to_string(r.*usage);
    }

    SetupFieldGrids(r, c, s.Grids);

    s.SortEntries = SummarySortEntries(c.Setup);
    s.SortCodes.clear();
    // Keeps the stored code beside each list entry, so that the save can go from the selected
    // position to a code without converting again.
    for (std::size_t i = 0; i < s.SortEntries.size(); ++i) {
        s.SortCodes.push_back(ConvertRoundIndexReport(static_cast<std::int16_t>(i), RoundIndexMode::Out, c.Setup.PoolSize));
    }
    // Can be -1 for a code the list does not offer; the save then leaves the stored code alone.
    s.SortIndex = SummarySortIndex(r.SummarySort, c.Setup);

    for (int n = 0; n < kReportOptionReports; ++n) s.Titles[static_cast<std::size_t>(n)] = (r.*kTitles[n]).Trimmed();
    if (handedReport && *handedReport >= 0 && *handedReport < kReportOptionReports) {
        s.Titles[static_cast<std::size_t>(*handedReport)] = std::string(Trim(handedTitle));
    }
    for (int p = 0; p < kPackageReports; ++p) s.Package[static_cast<std::size_t>(p)] = r.PackageMembers.View()[static_cast<std::size_t>(p)] == 'Y';
    return s;
}

// Writes every group of the screen to the record. The result is true only when a colour index, an
// info choice, the summary sort or the inclusion of a grid row differs; titles, paging, fonts,
// positions and widths are stored without affecting it.
bool SaveReportsTab(const ReportsScreen& s, ReportRecord& r) {
    bool changed = false;
    // Compares before assigning, as the old value is gone afterwards.
    auto compare = [&changed](auto& field, auto value) {
        if (field != value) changed = true;
        field = value;
    };
    r.WrongPickStrikeOut = s.StrikeOut ? "Y" : "N";
    compare(r.CorrectPickColor, static_cast<std::int16_t>(s.PickColors[0].Index));
    compare(r.WrongPickColor, static_cast<std::int16_t>(s.PickColors[1].Index));
    compare(r.NotPlayedColor, static_cast<std::int16_t>(s.PickColors[2].Index));
    r.CorrectPickCustomColor = s.PickColors[0].Custom;
    r.WrongPickCustomColor = s.PickColors[1].Custom;
    r.NotPlayedCustomColor = s.PickColors[2].Custom;

    r.Instructions1 = s.Instructions1;
    r.Instructions2 = s.Instructions2;
    compare(r.InstructionsColor, static_cast<std::int16_t>(s.Instructions.Index));
    r.InstructionsCustomColor = s.Instructions.Custom;
    r.InstructionsFontName = s.InstructionsFont.Name;
    r.InstructionsBold = BooleanToYN(s.InstructionsFont.Bold);
    r.InstructionsItalic = BooleanToYN(s.InstructionsFont.Italic);
    r.InstructionsSize = s.InstructionsFont.Size;

    r.PlayerListingFilter = std::string(1, s.ListingFilter);
    compare(r.PlayerListingInfo4Choice, static_cast<std::int16_t>(s.Info4Choice));
    compare(r.PlayerListingInfo5Choice, static_cast<std::int16_t>(s.Info5Choice));

    // An unknown stored code that nobody chose again is kept.
    if (s.SortIndex >= 0 && s.SortIndex < static_cast<int>(s.SortCodes.size())) {
        compare(r.SummarySort, static_cast<std::int16_t>(s.SortCodes[static_cast<std::size_t>(s.SortIndex)]));
    }

    for (int n = 0; n < kReportOptionReports; ++n) {
        const ReportPaging& p = s.Paging[static_cast<std::size_t>(n)];
        if (const BreakFields pl = PlacesOf(n); pl.flag) {
            r.*pl.flag = p.ShowAll ? "C" : "P";
            // Text that is no number within 16 bits leaves the stored count as it was. The break
            // counts and page usages below follow the same rule.
            if (auto v = WholeIn(p.PlaceCount, -32768, 32767)) r.*pl.count = static_cast<std::int16_t>(*v);
        }
        if (const BreakFields b = BreakOf(n); b.flag) {
            r.*b.flag = p.Break ? "Y" : "N";
            if (auto v = WholeIn(p.BreakCount, -32768, 32767)) r.*b.count = static_cast<std::int16_t>(*v);
        }
        if (auto usage = PageUsageField(n)) {
            if (auto v = WholeIn(s.PageUsage[static_cast<std::size_t>(n)], -32768, 32767)) {
                r.*usage = static_cast<std::int16_t>(*v);
            }
        }
    }

    for (int g = 0; g < kFieldGrids; ++g) {
        const GridFields f = GridOf(g);
        const FieldGrid& grid = s.Grids[static_cast<std::size_t>(g)];
        // Bounded by both sizes, so a screen with fewer or more rows than the record uses stays
        // within both.
        for (std::size_t i = 0; i < grid.Rows.size() && i < static_cast<std::size_t>(f.rows); ++i) {
            const FieldGridRow& row = grid.Rows[i];
            if (f.kind == GridKind::IncludeOnly) {
                std::int16_t& flag = f.on ? (r.*f.on)[i] : (r.*f.onSummary)[i];
                // Compares as yes or no: a stored 2 and a ticked row count as equal, though the
                // flag is then normalised to 1.
                if ((flag != 0) != row.Included) changed = true;
                flag = row.Included ? 1 : 0;
                continue;
            }
            std::int16_t& order = (r.*f.order)[i];
            std::int16_t& width = (r.*f.width)[i];
            if ((order != 0) != row.Included) changed = true;
            // A ticked row takes its typed position and width. An unticked one is zeroed, and that
            // zero position is what makes the next load show it as left out.
            if (row.Included) {
                if (auto v = WholeIn(row.Pos, -32768, 32767)) order = static_cast<std::int16_t>(*v);
                if (auto v = WholeIn(row.Width, -32768, 32767)) width = static_cast<std::int16_t>(*v);
            } else {
                order = 0;
                width = 0;
            }
            (r.*f.align)[i] = row.Align;
        }
    }

    for (int n = 0; n < kReportOptionReports; ++n) r.*kTitles[n] = s.Titles[static_cast<std::size_t>(n)];
    // One letter per report in package order, the form LoadReportsTab reads back by position.
    std::string members;
    for (const bool m : s.Package) members += m ? 'Y' : 'N';
    r.PackageMembers = members;
    return changed;
}

}  // namespace zb

namespace zb {

namespace {

// Row 0 means that no particular grid row is at fault. The message is empty when the user declined
// an automatic repair, as there is nothing more to tell.
ReportsFailure Failed(int report, ReportsFocus focus, std::string message, int row = 0) {
    return {report, focus, row, std::move(message)};
}

// A count outside 1-9999. A fraction below 1 is greater than 0 all the same: it is told the real bounds.
std::string CountRangeMessage(std::string_view what, double value) {
    const std::string subject = "Number of " + std::string(what) + " must be ";
    return subject + (value > 0 && value < 1 ? "from 1 to 9999." : "greater than 0 and less than 9999.");
}

// Complains only when the count is in force: the break is on and, for a report with a place limit,
// all places are shown. Otherwise a bad count is replaced by "100" without a message. For report 1
// with limited places, "abc" simply becomes "100".
std::optional<ReportsFailure> CheckBreakCount(ReportsScreen& s, int n) {
    ReportPaging& p = s.Paging[static_cast<std::size_t>(n)];
    const bool inForce = p.Break && (!HasPlaceLimit(n) || p.ShowAll);
    const auto v = Number(p.BreakCount);
    if (!v) {
        if (inForce) return Failed(n, ReportsFocus::BreakCount, "Number of players must be numeric.");
        p.BreakCount = "100";
        return std::nullopt;
    }
    if (*v < 1 || *v > 9999) {
        if (inForce) {
            return Failed(n, ReportsFocus::BreakCount, CountRangeMessage("players", *v));
        }
        p.BreakCount = "100";
    }
    return std::nullopt;
}

// The count matters only while the places are limited. With all places shown, a bad one is reset
// to "10" instead of stopping the user.
std::optional<ReportsFailure> CheckPlaceCount(ReportsScreen& s, int n) {
    ReportPaging& p = s.Paging[static_cast<std::size_t>(n)];
    const bool inForce = !p.ShowAll;
    const auto v = Number(p.PlaceCount);
    if (!v) {
        if (inForce) return Failed(n, ReportsFocus::PlaceCount, "Number of places must be numeric.");
        p.PlaceCount = "10";
        return std::nullopt;
    }
    // A count that is stored as 0 is refused like 0 itself.
    if (*v <= 0 || *v > 9999 || WholeNumber(*v) < 1) {
        if (inForce) {
            return Failed(n, ReportsFocus::PlaceCount, CountRangeMessage("places", *v));
        }
        p.PlaceCount = "10";
    }
    return std::nullopt;
}

// Unlike the two counts, a page usage is in force at all times, so a bad value is reported and
// never replaced.
std::optional<ReportsFailure> CheckPageUsage(const ReportsScreen& s, int n) {
    const auto v = Number(s.PageUsage[static_cast<std::size_t>(n)]);
    if (!v) return Failed(n, ReportsFocus::PageUsage, "Page usage % must be numeric.");
    if (*v < 1 || *v > 100) return Failed(n, ReportsFocus::PageUsage, "Page usage % must be between 1 and 100.");
    return std::nullopt;
}

constexpr std::string_view kHistoryNotice =
    "There is no history file associated with this type of tournament so the history report will not be available.";

// Empty for an unknown report and for one that is available with round-by-round pools. The zb::
// picks the function of the same name that takes the report's table entry.
std::optional<std::string> RoundByRoundNotice(int report) {
    const auto info = FindReportNumber(report);
    if (!info || info->RoundByRound) return std::nullopt;
    return zb::RoundByRoundNotice(*info);
}

bool NoHistoryFile(const ReportsContext& c) { return c.Template.HistoryFile.empty(); }

}  // namespace

// Checks one layout grid in three passes: numbers in the ticked rows, then positions, then the
// width total. Accepted repairs are written straight into the screen. Include-only grids have no
// positions or widths and pass at once.
std::optional<ReportsFailure> CheckFieldGrid(ReportsScreen& s, int g, const ReportsPrompts& prompts) {
    FieldGrid& grid = s.Grids[static_cast<std::size_t>(g)];
    if (grid.Kind != GridKind::Layout) return std::nullopt;
    int total = 0;
    std::vector<std::size_t> ticked;
    std::vector<int> widths;
    for (std::size_t i = 0; i < grid.Rows.size(); ++i) {
        const FieldGridRow& row = grid.Rows[i];
        if (!row.Included) continue;
        const int id = static_cast<int>(i) + 1;
        if (!Number(row.Pos)) return Failed(g, ReportsFocus::GridPos, "Position must be numeric.", id);
        const auto w = Number(row.Width);
        if (!w) return Failed(g, ReportsFocus::GridWidth, "Width must be numeric.", id);
        // Widths are whole percents: a fraction counts as the whole number it is stored as.
        if (*w < 1 || *w > 100 || WholeNumber(*w) < 1) {
            return Failed(g, ReportsFocus::GridWidth, "Width must be between 1 and 100.", id);
        }
        const int whole = static_cast<int>(WholeNumber(*w));
        total += whole;
        ticked.push_back(i);
        widths.push_back(whole);
    }

    // With n ticked rows, finding each of 1 to n means that every position is used exactly once.
    // Positions 1, 2, 2 fail at 3, and 1.5 matches no number at all. The first pass has refused
    // non-numeric text, so the value can be read without a test.
    for (int k = 1; k <= static_cast<int>(ticked.size()); ++k) {
        bool held = false;
        for (const std::size_t i : ticked) held = held || *Number(grid.Rows[i].Pos) == k;
        if (held) continue;
        prompts.ShowReport(g);
        const std::string text = "Position #" + std::to_string(k) +
                                 " not found.\n\nWould you like Zembrook to automatically position the selected fields?";
        if (!prompts.Ask("Field Positions", text)) return Failed(g, ReportsFocus::None, "");
        // Numbers the ticked rows from top to bottom and drops the typed positions altogether.
        // That leaves no gap, so the search can end.
        for (std::size_t j = 0; j < ticked.size(); ++j) grid.Rows[ticked[j]].Pos = std::to_string(static_cast<int>(j) + 1);
        break;
    }

    if (total == 100) return std::nullopt;
    // An empty grid reaches this point with a total of 0, because the position loop had nothing to
    // look for.
    if (ticked.empty()) return Failed(g, ReportsFocus::None, "You must select at least one column to appear on the report.");
    prompts.ShowReport(g);
    const std::string text = "Total width must equal 100%.\n\nCurrent width is " + std::to_string(total) +
                             "%\n\nWould you like Zembrook to automatically adjust the selected fields?";
    if (!prompts.Ask("Field Widths", text)) return Failed(g, ReportsFocus::None, "");
    // One percent at a time from the top; a width never goes below 1, so a
    // reduction always ends (at most 25 fields, so at least 75 to give).
    const int step = total < 100 ? 1 : -1;
    // Goes round the ticked rows until the total fits. Widths 30, 30, 30 grow to 34, 33, 33;
    // widths 60, 50, 1 shrink to 54, 45, 1, the last being passed over at its minimum.
    while (total != 100) {
        bool moved = false;
        for (std::size_t j = 0; j < widths.size() && total != 100; ++j) {
            if (step < 0 && widths[j] <= 1) continue;
            widths[j] += step;
            total += step;
            moved = true;
        }
        // Ends the loop when a whole round could not change any width.
        if (!moved) break;
    }
    for (std::size_t j = 0; j < ticked.size(); ++j) grid.Rows[ticked[j]].Width = std::to_string(widths[j]);
    return std::nullopt;
}

// Returns the first failure, grids before counts and page usages, colours last. Repairs made on
// the way stay in the screen even when a later check fails, so the caller should show the screen
// again.
std::optional<ReportsFailure> ValidateReportsTab(ReportsScreen& s, const ReportsPrompts& prompts) {
    for (int g = 0; g < kFieldGrids; ++g) {
        if (auto f = CheckFieldGrid(s, g, prompts)) return f;
    }
    using Check = std::function<std::optional<ReportsFailure>()>;
    // The order decides which failure the user sees first. Each check runs only when the loop
    // reaches it, so nothing after a failure is reset or reported. A report that gains a count or
    // a page usage needs an entry here as well.
    const std::vector<Check> checks = {
        [&] { return CheckBreakCount(s, 1); },  [&] { return CheckPlaceCount(s, 1); },
        [&] { return CheckBreakCount(s, 2); },  [&] { return CheckPlaceCount(s, 2); },
        [&] { return CheckBreakCount(s, 3); },  [&] { return CheckBreakCount(s, 4); },
        [&] { return CheckPageUsage(s, 1); },   [&] { return CheckPageUsage(s, 2); },
        [&] { return CheckPageUsage(s, 3); },   [&] { return CheckPageUsage(s, 4); },
        [&] { return CheckPageUsage(s, 7); },   [&] { return CheckPageUsage(s, 8); },
        [&] { return CheckPageUsage(s, 9); },   [&] { return CheckPageUsage(s, 10); },
        [&] { return CheckPageUsage(s, 16); },  [&] { return CheckPlaceCount(s, 8); },
        [&] { return CheckBreakCount(s, 11); }, [&] { return CheckBreakCount(s, 12); },
        [&] { return CheckPlaceCount(s, 12); }, [&] { return CheckPageUsage(s, 12); },
        [&] { return CheckPageUsage(s, 13); },  [&] { return CheckPageUsage(s, 14); },
        [&] { return CheckPageUsage(s, 15); },
    };
    for (const Check& check : checks) {
        if (auto f = check()) return f;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = i + 1; j < 3; ++j) {
            const WorkingColor& a = s.PickColors[i];
            const WorkingColor& b = s.PickColors[j];
            // Table colours are equal when their indexes match. Two custom colours share the
            // index, so their colour values decide.
            if (a.Index == b.Index && (a.Index < kColorCustom || a.Custom == b.Custom)) {
                return Failed(5, ReportsFocus::None, "Correct/Wrong/Not Played colors must be different.");
            }
        }
    }
    return std::nullopt;
}

// Resets a temporary record and loads it like a stored one, so the defaults pass through the usual
// translation. The adjustments that follow exist on the screen only, and the pool's record changes
// with a later save.
void SetReportsTabDefaults(ReportsScreen& s, const ReportsContext& c) {
    ReportRecord r;
    ResetReportDefaults(r, c.Setup);
    ReportsScreen d = LoadReportsTab(r, c);

    // The tournament summary: the rounds the pool plays at 12 each, the team
    // name taking the rest.
    const int skipped = std::max(SkippedRounds(c.Setup.PoolSize), 0);
    auto& summary = d.Grids[10].Rows;
    // Position 1 belongs to the team name, so the first round played gets 2. With 2 skipped
    // rounds, rounds 3 to 6 take positions 2 to 5.
    int position = 1;
    for (int round = 1; round <= 6; ++round) {
        FieldGridRow& row = summary[static_cast<std::size_t>(round)];
        row.Align = "Center";
        row.Included = round > skipped;
        row.Pos = row.Included ? std::to_string(++position) : "";
        row.Width = row.Included ? "12" : "";
    }
    // Gives the team name what the rounds leave: 100 - 12 * 4 = 52 with 2 skipped rounds, and 28
    // when all six are played. The total is 100 either way, as CheckFieldGrid demands.
    summary[0] = {summary[0].Caption, true, "Left", "1", std::to_string(100 - 12 * (6 - skipped)), summary[0].Hidden};

    // The player summary: the games of the rounds the pool plays.
    auto& games = d.Grids[11].Rows;
    for (int game = 1; game <= 63; ++game) {
        // Game numbers start at 1 and rows at 0. The tie row is beyond the loop and keeps the
        // value from the reset record.
        games[static_cast<std::size_t>(game - 1)].Included = RoundOfGame(game) > skipped;
    }

    // Starts with every report in the package and then takes out those this tournament cannot
    // print: the history without its file, and reports not available round by round.
    d.Package.fill(true);
    if (NoHistoryFile(c)) d.Package[9] = false;
    if (c.Setup.RoundByRound.Is('Y')) {
        for (int report = 0; report < kPackageReports; ++report)
            if (!FindReportNumber(report)->RoundByRound) d.Package[static_cast<std::size_t>(report)] = false;
    }
    // Entry 1 of the sort list is the team name in ascending order, present for every pool size.
    d.SortIndex = 1;
    s = std::move(d);
}

// Decides how a click on a row's inclusion is answered, without changing the screen. Rows count
// from 1, and a row outside the grid is allowed.
IncludeClick IncludeClickRule(const ReportsScreen& s, int grid, int row) {
    const FieldGrid& g = s.Grids[static_cast<std::size_t>(grid)];
    if (row < 1 || row > static_cast<int>(g.Rows.size())) return IncludeClick::Allowed;
    const FieldGridRow& r = g.Rows[static_cast<std::size_t>(row - 1)];
    if (Trim(r.Caption) == kNotUsedCaption) return IncludeClick::NotDefined;
    // Rows 21 to 25 of the standings hold the finish and "Root For" fields. Ticking the first of
    // them gives NeedsScenarios; once another is ticked, or when the click clears the row, it is
    // simply allowed.
    if (grid >= 1 && grid <= 3 && row >= 21 && row <= 25 && !r.Included) {
        for (int other = 21; other <= 25; ++other) {
            if (other != row && g.Rows[static_cast<std::size_t>(other - 1)].Included) return IncludeClick::Allowed;
        }
        return IncludeClick::NeedsScenarios;
    }
    return IncludeClick::Allowed;
}

// Tests round by round first, so when both reasons apply to report 9 that notice is returned, not
// the one about the missing history file.
std::optional<std::string> ReportChoiceNotice(int report, const ReportsContext& c) {
    if (c.Setup.RoundByRound.Is('Y')) {
        if (auto notice = RoundByRoundNotice(report)) return notice;
    }
    if (report == 9 && NoHistoryFile(c)) return std::string(kHistoryNotice);
    return std::nullopt;
}

// Takes the reasons in the opposite order to ReportChoiceNotice: for item 9 the missing history
// file wins. An empty result means the item may be checked.
std::optional<std::string> PackageCheckRefusal(int item, const ReportsContext& c) {
    if (item == 9 && NoHistoryFile(c)) return std::string(kHistoryNotice);
    if (c.Setup.RoundByRound.Is('Y')) return RoundByRoundNotice(item);
    return std::nullopt;
}

}  // namespace zb
