/*
 * Turns the stored pool into the texts, colours and row spans that the bracket renderers read from
 * BracketReportData. PoolSize and Paper must be set first, then the region names and line labels
 * loaded, because the page preparation looks teams up in both. Each page preparation empties the
 * cells and heading, fills the cells from the stored results or byes, overwrites the rounds a
 * small pool does not play with its starting teams, and turns cells of mere blanks into empty
 * ones. Short names share the region arrays with full names, so whichever was loaded last is what
 * later steps see.
 */
#include "reports/writers/BracketReportData.h"

#include <cctype>

#include "model/Bracket.h"
#include "model/Cp1252.h"
#include "model/ColorTable.h"
#include "shell/HtmlText.h"
#include "reports/writers/DescriptionLines.h"
#include "model/GameLabels.h"
#include "model/ReportCodes.h"
#include "model/Byes.h"

namespace zb {

namespace {

// The first `length` letters: a stored reference is never split.
std::string Cut(std::string_view text, std::size_t length) { return std::string(StoredLettersHead(text, length)); }

// Entry `n` (1-based) of a report's field-include grid.
template <std::size_t N>
bool FieldOn(const std::array<std::int16_t, N>& grid, std::size_t n) {
    // The range test comes first, so a field number outside the grid reads as switched off instead
    // of indexing past it.
    return n >= 1 && n <= N && grid[n - 1] != 0;
}

bool TieBreakOnFinalPoints(const SetupRecord& s) {
    for (std::int16_t code : s.TieBreaker)
        if (code == 1) return true;
    return false;
}

// A stored result or pick of games 1-60 that names a position of its region.
bool IsPosition(int value) { return value >= 0 && value <= 15; }

// The text of game 61, 62 or 63 from the side chosen (0 upper, 1 lower).
std::string SideText(const BracketReportData& d, int game, int side) {
    // Reads a cell filled earlier, so the feeding game must already have its text. A result other
    // than 0 or 1 gives a blank and FeedingGame is not asked.
    if (side != 0 && side != 1) return "";
    return d.CellTeamText[static_cast<std::size_t>(FeedingGame(game, side))];
}

std::string WithScore(std::string_view cell, std::string_view score) {
    // A blank score returns the cell untouched. Otherwise "Lions" and "78" become "Lions (78)",
    // and the cut to 30 letters comes after joining, so with a long name it is the score that gets
    // shortened.
    const std::string_view s = Trim(score);
    if (s.empty()) return std::string(cell);
    return CellText(std::string(Trim(cell)) + " (" + std::string(s) + ")");
}

}  // namespace

std::string CellText(std::string_view text) { return Cut(text, kCellTextLength); }

bool BracketCell::Blank() const { return Trim(Text).empty(); }

BracketCell DescribeBracketCell(const BracketReportData& d, int game) {
    const auto g = static_cast<std::size_t>(game);
    BracketCell c;
    c.Text = std::string(Trim(d.CellTeamText[g]));
    c.Points = std::string(TrimRight(d.CellPointsText[g]));
    c.Struck = d.CellStruck[g];
    c.Centered = d.CellCentered[g];
    c.Color = d.CellColor[g];
    c.ClassSuffix = d.CellClassSuffix[g];
    // Reads the leading digits, so "16" gives 16. Text without a leading digit gives 0, which the
    // table takes as no rowspan at all.
    auto span = [](const std::string& text) {
        int n = 0;
        for (char ch : text) {
            if (ch < '0' || ch > '9') break;
            n = n * 10 + (ch - '0');
        }
        return n;
    };
    // Games 1 to 32 match no branch and keep RowSpan 0, because a first-round cell is one row
    // high.
    if (game >= 33 && game <= 48) c.RowSpan = span(d.Round2Rowspan);
    else if (game >= 49 && game <= 56) c.RowSpan = span(d.Round3Rowspan);
    else if (game >= 57 && game <= 60) c.RowSpan = span(d.Round4Rowspan);
    else if (game == 61 || game == 62) c.RowSpan = span(d.Round5Rowspan);
    else if (game == 63) c.RowSpan = span(d.FinalRowspan);
    return c;
}

// Colour, status and class suffix are left alone: they belong to the run, not to the page, and
// InitBracketGameCells sets them.
void ClearCells(BracketReportData& d) {
    for (std::size_t g = 1; g <= 63; ++g) {
        d.CellStruck[g] = false;
        d.CellCentered[g] = false;
        d.CellTeamText[g].clear();
        d.CellHtml[g] = {};
        d.CellCloseTag[g] = {};
        d.CellPointsText[g].clear();
    }
}

void ClearHeadingFields(BracketReportData& d) {
    BracketHeadingValues& h = d.Heading;
    // Both lines are copied out before the reset, since assigning a fresh heading would lose them
    // for the following pages.
    auto tie = h.TieBreakLine;
    auto scoring = h.ScoringLine;
    h = BracketHeadingValues{};
    h.TieBreakLine = tie;
    h.ScoringLine = scoring;
}


std::string SeasonRecordSuffix(const SetupRecord& setup, std::string_view wins, std::string_view losses,
                               std::string_view ties) {
    // With ties kept, one filled part is enough to show all three, so wins "12", losses "3" and
    // blank ties give " (12-3-)". Without ties, the ties value is ignored even when it is the one
    // part filled.
    const std::string w(TrimRight(wins)), l(TrimRight(losses)), t(TrimRight(ties));
    if (setup.IncludeTies.Is('Y')) {
        if (w.empty() && l.empty() && t.empty()) return "";
        return " (" + w + "-" + l + "-" + t + ")";
    }
    if (w.empty() && l.empty()) return "";
    return " (" + w + "-" + l + ")";
}

void LoadBracketTeams(const Pool& pool, BracketReportData& d) {
    for (std::size_t r = 0; r < 4; ++r) {
        // The pairings hold the regions one after another, 16 teams each: region index 2, position
        // 5 is entry 37.
        for (std::size_t k = 0; k < 16; ++k) d.RegionTeamNames[r][k] = pool.Pairings.TeamName[16 * r + k].RTrimmed();
        d.RegionTeamNames[r][16].clear();
    }
}

void LoadBracketShortNames(const Pool& pool, BracketReportData& d) {
    for (std::size_t r = 0; r < 4; ++r) {
        // Overwrites the arrays that LoadBracketTeams fills. Cells prepared after this would show
        // short names until the full names are loaded again.
        for (std::size_t k = 0; k < 16; ++k) d.RegionTeamNames[r][k] = pool.Pairings.TeamShortName[16 * r + k].Str();
        d.RegionTeamNames[r][16].clear();
    }
}

std::string PickShortName(const BracketReportData& d, const PickRow& picks, int game) {
    if (game < 1 || game > 63) return "";
    const int pick = picks[static_cast<std::size_t>(game)];
    // Up to game 60 a pick is a position within the region. From 61 on it is a side, so the final
    // steps down to a semifinal and from there to a regional game, where the name is found. A pick
    // out of range at any step makes the whole result empty.
    if (game <= 60) {
        if (!IsPosition(pick)) return "";
        return Cut(d.RegionTeamNames[static_cast<std::size_t>(RegionOfGame(game) - 1)][static_cast<std::size_t>(pick)], 3);
    }
    if (pick != 0 && pick != 1) return "";
    return PickShortName(d, picks, FeedingGame(game, pick));
}

void LoadPlayerPickShortNames(const Pool& pool, BracketReportData& d, int player) {
    const PlayerTable& t = pool.Players;
    const auto i = static_cast<std::size_t>(player);
    // The at() calls throw for a player number outside the tables, so a wrong number does not read
    // another row.
    const PickRow& picks = t.PlayerPicks.at(i);
    d.Heading.HeaderPlayerId = t.PlayerIds.at(i).RTrimmed();
    for (int g = 1; g <= 63; ++g) d.PickShortNames[static_cast<std::size_t>(g)] = PickShortName(d, picks, g);
    d.BracketTieBreakerText =
        TieBreakOnFinalPoints(pool.Setup) ? Cut(std::to_string(t.PlayerTieBreakers.at(i)), 5) : "0";
}

void LoadPrintTeams(const Pool& pool, ReportCode code, BracketReportData& d) {
    const PairingsRecord& p = pool.Pairings;
    const bool results = code == ReportCode::TournamentResults;
    for (std::size_t line = 1; line <= 64; ++line) {
        // The seed label and name are joined first; what follows depends on the report. Results
        // pages carry game scores and leave out the season record, while the other reports may
        // show the record.
        std::string label = SeedLabel(pool, static_cast<int>(line), true, true) + p.TeamName[line - 1].RTrimmed();
        // Any setting other than N adds the record, a blank one included.
        if (!pool.Setup.UseTeamRecords.Is('N') && !results)
            label = std::string(TrimRight(label)) + SeasonRecordSuffix(pool.Setup, p.TeamWins[line - 1].View(),
                                                                       p.TeamLosses[line - 1].View(),
                                                                       p.TeamTies[line - 1].View());
        d.TeamLabelText[line] = Cut(label, kLineLabelLength);
    }
    // Only a 64-line pool plays its first round on these lines. For smaller pools
    // FillPoolStartSlots puts the scores of the first shown round into the cells instead.
    if (results && FieldOn(pool.Report.TournamentResultsFieldOn, 5) && pool.Setup.PoolSize == 64) {
        for (std::size_t k = 1; k <= 32; ++k) {
            for (std::size_t side = 0; side < 2; ++side) {
                const std::string score = (side == 0 ? p.Team1Score : p.Team2Score)[k - 1].Trimmed();
                std::string& label = d.TeamLabelText[2 * k - 1 + side];
                if (!score.empty()) label = Cut(std::string(Trim(label)) + " (" + score + ")", kLineLabelLength);
            }
        }
    }
    d.CondensedMatchups = pool.Report.CondenseTeams.Is('Y');
}

void InitBracketGameCells(const Pool& pool, BracketReportData& d) {
    const ReportRecord& r = pool.Report;
    // Paper takes a colour number and HTML a colour text, so d.Paper must be settled before this
    // call.
    const std::string data = d.Paper ? std::to_string(PrintColor(r.DataOddForeColor, r.DataOddForeCustomColor))
                                     : HtmlColor(r.DataOddForeColor, r.DataOddForeCustomColor);
    for (std::size_t g = 1; g <= 63; ++g) {
        d.CellColor[g] = data;
        d.CellStatus[g] = PickStatus::Data;
        d.CellClassSuffix[g].clear();
    }
    ClearCells(d);
}

void SetBracketRowspans(BracketReportData& d) {
    struct Spans {
        int size;
        const char *region, *r2, *r3, *r4, *r5, *final;
    };
    // Spans are counted in table rows. With 64 lines a region has 8 rows, so a round 4 cell spans
    // 8, a semifinal the 16 rows of two regions, and the final the 32 rows of all four. With 2
    // lines two regions have a row each, hence 1 and 2. A round the pool does not show has no
    // span.
    static const Spans kSpans[] = {{64, "8", "2", "4", "8", "16", "32"}, {32, "8", "2", "4", "8", "16", "32"},
                                   {16, "4", "1", "2", "4", "8", "16"},  {8, "2", "", "1", "2", "4", "8"},
                                   {4, "1", "", "", "1", "2", "4"},      {2, "1", "", "", "", "1", "2"}};
    for (const Spans& s : kSpans) {
        // A size missing from the table matches no entry and leaves the spans as they were.
        if (s.size != d.PoolSize) continue;
        d.RegionRowspan = s.region;
        d.Round2Rowspan = s.r2;
        d.Round3Rowspan = s.r3;
        d.Round4Rowspan = s.r4;
        d.Round5Rowspan = s.r5;
        d.FinalRowspan = s.final;
    }
}

void PrepareBracketCells(const Pool& pool, BracketReportData& d, bool exportOutput) {
    const ReportRecord& rep = pool.Report;
    const PairingsRecord& p = pool.Pairings;
    ClearCells(d);
    ClearHeadingFields(d);
    if (FieldOn(rep.TournamentResultsFieldOn, 1)) {
        d.Heading.EntryInstructions1 = rep.Instructions1.Str();
        d.Heading.EntryInstructions2 = rep.Instructions2.Str();
    }
    d.Heading.CommentsShown = FieldOn(rep.TournamentResultsFieldOn, 4);

    // The stored result is a position in the game's region, looked up in the region names. A value
    // outside 0 to 15 leaves the cell empty.
    for (int g = 1; g <= 60; ++g) {
        const int result = p.Result[static_cast<std::size_t>(g - 1)];
        d.CellTeamText[static_cast<std::size_t>(g)] =
            IsPosition(result) ? d.RegionTeamNames[static_cast<std::size_t>(RegionOfGame(g) - 1)][static_cast<std::size_t>(result)]
                               : std::string();
    }
    // Ascending order matters: the final copies the text of cell 61 or 62, which this loop has
    // just filled.
    for (int g = 61; g <= 63; ++g)
        d.CellTeamText[static_cast<std::size_t>(g)] = SideText(d, g, p.Result[static_cast<std::size_t>(g - 1)]);

    d.BracketTieBreakerText = TieBreakOnFinalPoints(pool.Setup) ? Cut(std::to_string(p.Result[63]), 5) : "0";

    if (!exportOutput && FieldOn(rep.TournamentResultsFieldOn, 5)) {
        // A cell shows a winner, and its score comes from the next game that team plays: cells 1
        // and 2 take the scores of game 33, cells 61 and 62 those of game 63. This runs after the
        // semifinal and final cells are copied, otherwise they would carry a score from the round
        // before.
        for (std::size_t k = 1; k <= 31; ++k) {
            d.CellTeamText[2 * k - 1] = WithScore(d.CellTeamText[2 * k - 1], p.Team1Score[32 + k - 1].View());
            d.CellTeamText[2 * k] = WithScore(d.CellTeamText[2 * k], p.Team2Score[32 + k - 1].View());
        }
    }
    // Comes after the result cells because it replaces those of games a small pool does not play,
    // using the line labels.
    FillPoolStartSlots(pool, ReportCode::TournamentResults, d);
    FinishCellTexts(d);
}

void PrepareBlankPickSheet(const Pool& pool, BracketReportData& d) {
    const ReportRecord& rep = pool.Report;
    const SetupRecord& s = pool.Setup;
    ClearCells(d);
    ClearHeadingFields(d);
    const std::string line = "____________________";
    BracketHeadingValues& h = d.Heading;
    if (FieldOn(rep.PickSheetFieldOn, 1)) {
        h.ReportLabelPlayerId = s.PlayerIdLabel.Str();
        h.HeaderPlayerId = line;
    }
    // Fields 2 to 4 switch the three info labels and fields 5 and 6 the two flag labels, so k = 3
    // tests field 5 and takes PlayerFlagLabel[0].
    for (std::size_t k = 0; k < 5; ++k) {
        if (!FieldOn(rep.PickSheetFieldOn, k + 2)) continue;
        h.ReportLabelInfo[k] = k < 3 ? s.PlayerInfoLabel[k].Str() : s.PlayerFlagLabel[k - 3].Str();
        h.HeaderInfo[k] = line;
    }
    if (FieldOn(rep.PickSheetFieldOn, 7)) {
        h.EntryInstructions1 = rep.Instructions1.Str();
        h.EntryInstructions2 = rep.Instructions2.Str();
    }
    h.CommentsShown = FieldOn(rep.PickSheetFieldOn, 10);

    // The byes go into the first round shown, while FillPoolStartSlots fills just the rounds
    // before it, so neither overwrites the other.
    if (d.PoolSize > 4) AdvanceByes(d);
    FillPoolStartSlots(pool, ReportCode::PickSheet, d);
    FinishCellTexts(d);

    if (rep.WebBracketStyle.Is('D') && !d.Paper) {
        for (std::size_t g = 61; g <= 63; ++g) d.CellCentered[g] = true;
        // With two lines, cells 61 and 62 already hold the two teams and must keep them, so only
        // larger pools get blanks to write on.
        if (d.PoolSize > 2) {
            d.CellTeamText[61] = "__________\nvs.\n";
            d.CellTeamText[62] = "__________";
        }
        d.CellTeamText[63] = "__________\n" + s.RoundName[6].RTrimmed();
    }
    d.BracketTieBreakerText = "_____";
}

void AdvanceByes(BracketReportData& d) {
    int distance = 0, game = 0;
    // The distance is how far apart in a region the two teams of a first shown game stand, and the
    // game is where that round begins. With 16 lines positions 0 and 4 meet in game 49, positions
    // 8 and 12 in game 50.
    switch (d.PoolSize) {
        case 64: distance = 1, game = 1; break;
        case 32: distance = 2, game = 33; break;
        case 16: distance = 4, game = 49; break;
        case 8: distance = 8, game = 57; break;
        default: return;
    }
    const auto dd = static_cast<std::size_t>(distance);
    for (const auto& region : d.RegionTeamNames) {
        for (std::size_t i = 0; i < 16; i += 2 * dd) {
            std::string& cell = d.CellTeamText[static_cast<std::size_t>(game)];
            // The pick sheet also takes a bye written with leading blanks.
            if (IsByeName(Trim(region[i]))) cell = CellText(region[i + dd]);
            else if (IsByeName(Trim(region[i + dd]))) cell = CellText(region[i]);
            ++game;
        }
    }
}

void FillPoolStartSlots(const Pool& pool, ReportCode code, BracketReportData& d) {
    const int size = d.PoolSize;
    // A 64-line pool plays every round, so it has no cells to fill beforehand.
    if (size != 32 && size != 16 && size != 8 && size != 4 && size != 2) return;
    const PairingsRecord& p = pool.Pairings;
    // A result that names no position leaves its cell blank: never the
    // first team of the next region, never a line past the bracket.
    auto fill = [&](int first, int last) {
        for (int g = first; g <= last; ++g) {
            const int result = p.Result[static_cast<std::size_t>(g - 1)];
            d.CellTeamText[static_cast<std::size_t>(g)] =
                IsPosition(result)
                    ? CellText(d.TeamLabelText[static_cast<std::size_t>(FirstLineOfRegion(RegionOfGame(g)) + result)])
                    : std::string();
        }
    };
    // The ranges add up as the pool shrinks: 16 lines fill games 1 to 48, 8 lines games 1 to 56.
    // The last range filled feeds the first round shown.
    fill(1, 32);
    if (size <= 16) fill(33, 48);
    if (size <= 8) fill(49, 56);
    if (size <= 4) fill(57, 60);
    if (size == 2) {
        d.CellTeamText[61] = CellText(d.TeamLabelText[1]);
        d.CellTeamText[62] = CellText(d.TeamLabelText[33]);
    }

    if (code != ReportCode::TournamentResults || !FieldOn(pool.Report.TournamentResultsFieldOn, 5)) return;
    // The fill above replaced any scores already in these cells, so they are added again here.
    // Each game scores two neighbouring cells: with 16 lines game 49 scores cells 33 and 34, and
    // game 56 cells 47 and 48.
    int firstGame = 0, lastGame = 0, cell = 0;
    switch (size) {
        case 32: firstGame = 33, lastGame = 48, cell = 1; break;
        case 16: firstGame = 49, lastGame = 56, cell = 33; break;
        case 8: firstGame = 57, lastGame = 60, cell = 49; break;
        case 4: firstGame = 61, lastGame = 62, cell = 57; break;
        default: firstGame = 63, lastGame = 63, cell = 61; break;
    }
    for (int g = firstGame; g <= lastGame; ++g, cell += 2) {
        auto& upper = d.CellTeamText[static_cast<std::size_t>(cell)];
        auto& lower = d.CellTeamText[static_cast<std::size_t>(cell + 1)];
        upper = WithScore(upper, p.Team1Score[static_cast<std::size_t>(g - 1)].View());
        lower = WithScore(lower, p.Team2Score[static_cast<std::size_t>(g - 1)].View());
    }
}

void FinishCellTexts(BracketReportData& d) {
    for (std::size_t g = 1; g <= 63; ++g) {
        std::string& text = d.CellTeamText[g];
        if (Trim(text).empty()) text.clear();
    }
}

}  // namespace zb
