/*
 * Writes the bracket as rows of an HTML table, region by region, from prepared bracket data. The
 * left, right and bottom entry points each build a TableWriter and have it write region blocks;
 * for every row it works out which cells begin there and sends their content to the frame. The
 * dual-sided style sets regions 1 and 3, then 2 and 4, side by side around a centre cell, while
 * the single-sided style stacks all four and needs the bottom call as well. Cells span rows across
 * these calls, so left, right and bottom must follow in that order within one table. The row spans
 * and class suffixes have to be set beforehand.
 */
#include "reports/writers/BracketTable.h"

#include <array>
#include <cctype>
#include <vector>

#include "model/Cp1252.h"
#include "model/StoredUpperCase.h"

#include "shell/HtmlText.h"
#include "scoring/TournamentStatus.h"
#include "model/Bracket.h"
#include "model/ReportCodes.h"

#include "reports/framework/HtmlFrame.h"

namespace zb {

namespace {

// Rows of each region: 8 for 64 and 32 lines, 4 for 16, 2 for 8, else 1.
int RegionRows(int poolSize) {
    // These counts must agree with the spans from SetBracketRowspans. If they differ, cells reach
    // into rows where others begin and the columns shift.
    switch (poolSize) {
        case 64:
        case 32: return 8;
        case 16: return 4;
        case 8: return 2;
        default: return 1;
    }
}

// The lines of a region name written downwards.
std::vector<Html> VerticalLetters(const SetupRecord& setup, std::string_view storedName) {
    const int length = LongestRegionNameLength(setup);
    const std::string c(TrimRight(CenterRegionName(setup, storedName)));
    const std::vector<std::string_view> letters = StoredLetters(c);
    std::vector<Html> lines;
    // Every region gets as many lines as the longest name has letters, so all names stand equally
    // high. Places past the end of the text are bare line breaks.
    for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(length, 0)); ++i) {
        Html letter;
        if (i < letters.size()) letter = HtmlEscaped(UpperVerticalLetter(letters[i]));
        lines.push_back(letter + HtmlLineBreak());
    }
    return lines;
}

// A cell as its markup, for the callers that want it apart.
struct MarkupOut {
    Html markup;
    // Takes a character array, so a std::string does not match it and plain text has to go through
    // AppendEscaped. The function names are those of HtmlFrame, which lets the cell templates
    // below write to either one.
    template <std::size_t N>
    void Append(const char (&literal)[N]) {
        markup += literal;
    }
    void Append(const Html& more) { markup += more; }
    void AppendEscaped(std::string_view text) { markup += HtmlEscaped(text); }
};

// Each piece between line feeds is escaped on its own and the breaks are added as markup, so
// "A\nB" gives A, a break, B. A feed at the end still gives its break, followed by an empty piece.
// A blank cell gets a non-breaking space so that it is not left without content.
template <class Out>
void EmitCellText(const BracketCell& cell, Out& out) {
    if (cell.Blank()) {
        out.Append("&nbsp;");
        return;
    }
    const std::string_view t = cell.Text;
    std::size_t start = 0;
    for (;;) {
        const std::size_t feed = t.find('\n', start);
        out.AppendEscaped(t.substr(start, feed == std::string_view::npos ? std::string_view::npos : feed - start));
        if (feed == std::string_view::npos) break;
        out.Append(HtmlLineBreak());
        start = feed + 1;
    }
}

// A cell's content, see BracketCellHtml; `out` takes the program's markup
// (Append) and plain text (AppendEscaped), so a page's cells go straight
// into the page.
template <class Out>
void EmitCellContent(const BracketCell& cell, bool withPoints, Out& out) {
    // The strike marks enclose the text alone and the centring closes before the points, so the
    // points stand outside both.
    if (cell.Centered) out.Append("<center>");
    if (cell.Struck) {
        // Wrong picks only: the text is built apart to be struck through.
        MarkupOut text;
        EmitCellText(cell, text);
        out.Append(HtmlStruck(text.markup));
    } else {
        EmitCellText(cell, out);
    }
    if (cell.Centered) out.Append("</center>");
    if (withPoints) out.AppendEscaped(TrimRight(cell.Points));
}

// Lives for one entry point call and keeps references to the frame, the setup and the bracket
// data, which must outlive it. The row counts and spans are taken once at construction, so a later
// change to the data's spans would not reach all of its cells.
class TableWriter {
public:
    // A round without a span counts as 1, because RegionCells divides by these values.
    TableWriter(HtmlFrame& frame, ReportCode code, const BracketReportData& d)
        : f_(frame), d_(d), s_(frame.pool().Setup), rows_(RegionRows(d.PoolSize)),
          single_(frame.pool().Report.WebBracketStyle.Is('S')),
          entry_(code == ReportCode::TournamentEntry) {
        // The rows a cell of rounds 2 to 4 spans, the same for every cell of the round.
        for (std::size_t i = 0; i < std::size(kSpannedRoundFirstGame); ++i)
            roundSpan_[i] = std::max(1, DescribeBracketCell(d_, kSpannedRoundFirstGame[i]).RowSpan);
    }

    // Rows of region `left` and, dual-sided, of `right` beside it.
    void Block(int left, int right) {
        // A two-line pool has its teams in regions 1 and 3, so the other two regions get no rows.
        if (d_.PoolSize == 2 && (left == 2 || left == 4)) return;
        for (int row = 1; row <= rows_; ++row) {
            f_.WriteLine("  <tr>");
            const RowCells cells = RegionCells(left, row);
            for (std::size_t i = 0; i < cells.count; ++i) WriteCell(left, row, cells.cell[i]);
            // The semifinal beside region 1 spans regions 1 and 2, and the champion's cell spans
            // the whole table, so both must begin in the very first row. The champion's td is
            // opened here and closed by ChampionCell.
            if (single_ && row == 1 && left == 1) {
                WriteGameCell(61, "odd", true);
                f_.WriteLine("    <td class=\"evenrow\" rowspan=\"" + HtmlEscaped(d_.FinalRowspan) + "\" nowrap>");
                ChampionCell("even");
            }
            // The second semifinal covers regions 3 and 4 and therefore begins with region 3.
            if (single_ && row == 1 && left == 3) WriteGameCell(62, "odd", true);
            // In the dual-sided style one cell between the halves holds both semifinals and the
            // champion. It begins in the first row and spans the rows of the right call too.
            if (!single_ && row == 1 && left == 1) CentreCell();
            if (right != 0) {
                const RowCells mirrored = RegionCells(right, row);
                // The right half is written back to front, so its region name ends up at the outer
                // edge and the latest round next to the centre.
                for (std::size_t i = mirrored.count; i-- > 0;) WriteCell(right, row, mirrored.cell[i]);
            }
            f_.WriteLine("  </tr>");
        }
    }

    bool Single() const { return single_; }

private:
    Html Content(int game, bool points) const {
        if (entry_) return EntryContent(game, points);
        return BracketCellHtml(DescribeBracketCell(d_, game), points);
    }

    // The entry page's inputs and links around the team, cut to a cell's length.
    Html EntryContent(int game, bool points) const {
        const auto g = static_cast<std::size_t>(game);
        const bool blank = Trim(d_.CellTeamText[g]).empty();
        // The non-breaking space is written only when the cell has neither a team nor markup of
        // its own; an input already fills the cell. The closing markup comes before the points,
        // which keeps them outside a link.
        Html s = d_.CellHtml[g];
        if (!blank) s += HtmlEscaped(Trim(CellText(d_.CellTeamText[g])));
        else if (d_.CellHtml[g].Empty()) s += "&nbsp;";
        s += d_.CellCloseTag[g];
        if (points) s += HtmlEscaped(TrimRight(d_.CellPointsText[g]));
        return s;
    }

    // A game's cell, one line, written straight into the page.
    void WriteGameCell(int game, const char* parity, bool withSpan) {
        const BracketCell cell = DescribeBracketCell(d_, game);
        // The class joins the column's parity with the suffix from PickCellClass: "odd" and "row"
        // give "oddrow", "odd" and "wrongpick" give "oddwrongpick".
        f_.Append("    <td class=\"");
        f_.AppendEscaped(parity);
        f_.AppendEscaped(cell.ClassSuffix);
        if (withSpan && cell.RowSpan > 0) {
            f_.Append("\" rowspan=\"");
            f_.Append(HtmlNumber(cell.RowSpan));
        }
        f_.Append("\" nowrap>");
        if (entry_) f_.Append(EntryContent(game, true));
        else EmitCellContent(cell, true, f_);
        f_.Append("</td>");
        f_.EndLine();
    }

    // A cell that begins in a row of a region: the region's name, the
    // first-round lines of a 64-line pool, or a game's winner.
    struct CellRef {
        enum class Kind { RegionName, Lines, Game } kind = Kind::Game;
        int game = 0;
        const char* parity = "";
        bool withSpan = false;
    };
    // At most a region's name, the first-round lines and a game of each of
    // the four rounds in a region.
    struct RowCells {
        std::array<CellRef, 6> cell;
        std::size_t count = 0;
        // There is no bounds check, so a further kind of cell or another round needs a larger
        // array.
        void Add(const CellRef& c) { cell[count++] = c; }
    };

    void WriteCell(int r, int row, const CellRef& c) {
        switch (c.kind) {
            case CellRef::Kind::Game: WriteGameCell(c.game, c.parity, c.withSpan); return;
            case CellRef::Kind::RegionName: {
                const int size = d_.PoolSize;
                // The name takes the opposite shade of the column beside it: the first game column
                // is odd for 32 and 8 lines, as is the semifinal for 2, while 64 lines have the
                // even line column next to it.
                const bool even = size == 32 || size == 8 || size == 2;
                f_.WriteLine((even ? Html("    <td class=\"evenrow\"") : Html("    <td class=\"oddrow\"")) +
                             " align=\"Center\" rowspan=\"" + HtmlEscaped(d_.RegionRowspan) + "\" nowrap>");
                for (const Html& l : VerticalLetters(s_, s_.RegionName[static_cast<std::size_t>(r - 1)].View()))
                    f_.WriteLine(l);
                f_.WriteLine("    </td>");
                return;
            }
            case CellRef::Kind::Lines: {
                const auto a = static_cast<std::size_t>(TeamOfRegionLine(r, 2 * row - 1));
                auto line = [&](std::size_t n) {
                    // Ready markup from the entry page replaces the label and goes out as it is; a
                    // plain label is escaped first.
                    if (d_.EntryLineHtml[n].Empty()) f_.AppendEscaped(Trim(d_.TeamLabelText[n]));
                    else f_.Append(d_.EntryLineHtml[n]);
                };
                f_.Append("    <td class=\"evenrow\" nowrap>");
                line(a);
                f_.Append(MatchupSeparatorHtml(d_));
                line(a + 1);
                f_.Append("</td>");
                f_.EndLine();
                return;
            }
        }
    }

    // The cells that begin in `row` of region `r`, in the left side's order.
    RowCells RegionCells(int r, int row) const {
        RowCells cells;
        const int size = d_.PoolSize;
        if (row == 1 && f_.pool().Report.IncludeRegions.Is('Y')) cells.Add({CellRef::Kind::RegionName});
        if (size == 64) cells.Add({CellRef::Kind::Lines});
        struct Column {
            bool shown;
            int firstGame, cellsPerRegion;
            const char* parity;
            const std::string* rowspan;  // null: the first round, written without one
            int span;
        };
        // The columns run from the outside in. Smaller pools drop the early rounds, and the parity
        // alternates so that neighbouring columns differ in shade.
        const Column columns[] = {
            {size == 64 || size == 32, 1, 8, "odd", nullptr, 1},
            {size >= 16, kSpannedRoundFirstGame[0], 4, "even", &d_.Round2Rowspan, roundSpan_[0]},
            {size >= 8, kSpannedRoundFirstGame[1], 2, "odd", &d_.Round3Rowspan, roundSpan_[1]},
            {size >= 4, kSpannedRoundFirstGame[2], 1, "even", &d_.Round4Rowspan, roundSpan_[2]},
        };
        for (const Column& c : columns) {
            if (!c.shown) continue;
            const int span = c.span;
            // A cell begins only in the first row of its span; the rows below are covered by it.
            // With 64 lines, row 5 of region 2 starts a round 2 cell (span 2): k = 3 and the game
            // is 33 + 4 * 1 + 3 - 1 = 39. In round 3 (span 4) k = 2 gives game 52, and round 4
            // (span 8) starts nothing there.
            if ((row - 1) % span != 0) continue;
            const int k = (row - 1) / span + 1;
            if (k > c.cellsPerRegion) continue;
            const int game = c.firstGame + c.cellsPerRegion * (r - 1) + k - 1;
            cells.Add({CellRef::Kind::Game, game, c.parity, c.rowspan != nullptr});
        }
        return cells;
    }

    void CentreCell() {
        // The td stays open after the two semifinals; ChampionCell adds the winner and closes it.
        f_.WriteLine("    <td class=\"oddrow\" rowspan=\"" + HtmlEscaped(d_.Round5Rowspan) + "\" nowrap><br><span class=\"odd" +
                     HtmlEscaped(d_.CellClassSuffix[61]) + "\">" + Content(61, true) + "</span><br><span class=\"odd" +
                     HtmlEscaped(d_.CellClassSuffix[62]) + "\">" + Content(62, true) + "</span>");
        ChampionCell("odd");
    }

    // Expects an open td from the caller and closes it on both paths. The prefix is the shade of
    // that cell, so the champion and the tie-breaker text match it.
    void ChampionCell(const char* prefix) {
        bool finalPoints = false;
        for (std::int16_t c : s_.TieBreaker) finalPoints = finalPoints || c == 1;
        const Html champion = HtmlEscaped(prefix) + HtmlEscaped(d_.CellClassSuffix[63]);
        // The labelled tie breaker needs both conditions: code 1 among the tie-breaker settings
        // and a current round of 6. Otherwise just the champion is shown.
        if (finalPoints && GetCurrentRound(f_.pool()) == 6) {
            for (int i = 0; i < 3; ++i) f_.WriteLine("    <p>&nbsp;</p>");
            f_.WriteLine("    <p><span class=\"" + champion + "\">" + Content(63, true) + "</span></p>");
            f_.WriteLine("    <p>&nbsp;</p>");
            if (d_.PoolSize == 2) f_.WriteLine("    <center>");
            f_.WriteLine("    <p><span class=\"" + HtmlEscaped(prefix) + "row\">Tie Breaker: " +
                         (entry_ ? d_.EntryTieBreakerInput : HtmlEscaped(TrimRight(d_.BracketTieBreakerText))) +
                         "</span></p>");
            f_.WriteLine("    <p><span class=\"" + HtmlEscaped(prefix) + "row\">(Total points<br>in final game)</span>");
            if (d_.PoolSize == 2) f_.WriteLine("    </center>");
        } else {
            // The empty paragraphs push the champion down in the dual-sided centre cell; the
            // single-sided cell goes without them.
            if (!single_)
                for (int i = 0; i < 3; ++i) f_.WriteLine("    <p>&nbsp;</p>");
            // The entry page still receives its tie-breaker input here, without a label and ahead
            // of the champion, and the points are left out.
            if (entry_)
                f_.WriteLine(d_.EntryTieBreakerInput + "    <span class=\"" + champion + "\">" + Content(63, false) + "</span>");
            else
                f_.WriteLine("    <span class=\"" + champion + "\">" + Content(63, true) + "</span>");
        }
        f_.WriteLine("  </td>");
    }

    HtmlFrame& f_;
    const BracketReportData& d_;
    const SetupRecord& s_;
    int rows_;
    bool single_;
    bool entry_;
    static constexpr int kSpannedRoundFirstGame[] = {33, 49, 57};
    int roundSpan_[3] = {1, 1, 1};
};

// A std::exception ends here: it is shown as a message and the run is marked as stopped. Nothing
// is rethrown, so callers learn of the failure from CancelFlag.
template <class Body>
void Trapped(HtmlFrame& frame, const char* failure, Body&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        frame.messages().ShowInfoMessage(FailureText(failure, FailureOf(e)));
        frame.flags().CancelFlag = CancelState::Stopped;
    }
}

}  // namespace

// Must run before the table is written, and for player picks after CellStatus is filled. On the
// other reports every game gets the same suffix, whatever its status.
void PickCellClass(ReportCode code, BracketReportData& d) {
    for (std::size_t g = 1; g <= 63; ++g) {
        if (code != ReportCode::PlayerPicks) {
            d.CellClassSuffix[g] = "row";
            continue;
        }
        switch (d.CellStatus[g]) {
            case PickStatus::Correct: d.CellClassSuffix[g] = "correctpick"; break;
            case PickStatus::Wrong: d.CellClassSuffix[g] = "wrongpick"; break;
            case PickStatus::NotPlayed: d.CellClassSuffix[g] = "notplayed"; break;
            // A cell with no verdict keeps the bare "odd" or "even" class.
            default: d.CellClassSuffix[g].clear(); break;
        }
        // On player picks the class already tells a wrong pick apart, so the strike mark is taken
        // off and EmitCellContent adds none.
        d.CellStruck[g] = false;
    }
}

Html BracketCellHtml(const BracketCell& cell, bool withPoints) {
    MarkupOut out;
    EmitCellContent(cell, withPoints, out);
    // A member of a local object is not moved by a plain return, so the move is spelled out to
    // spare a copy of the markup.
    return std::move(out.markup);
}

Html MatchupSeparatorHtml(const BracketReportData& d) { return d.CondensedMatchups ? Html(" vs. ") : Html("<br> "); }

int LongestRegionNameLength(const SetupRecord& setup) {
    std::size_t longest = 0;
    // Counts letters of the trimmed name rather than bytes, in step with the cutting and padding
    // in CenterRegionName.
    for (const auto& name : setup.RegionName) longest = std::max(longest, StoredLetterCount(Trim(name.View())));
    return static_cast<int>(longest);
}

std::string CenterRegionName(const SetupRecord& setup, std::string_view storedName) {
    const int length = LongestRegionNameLength(setup);
    // An odd gap is rounded to an even indent: 3 gives 1 and then 2, 5 stays at 2, and 1 stays at
    // 0.
    const int gap = length - static_cast<int>(StoredLetterCount(Trim(storedName)));
    // Half the gap, a half going to the even neighbour.
    int n = gap / 2;
    if (gap > 0 && gap % 2 != 0 && n % 2 != 0) ++n;
    // The name in its 15-place field, padded to 15 letters so the centring
    // never runs short of blanks.
    std::string field(storedName.substr(0, StoredCutAt(storedName, 15)));
    // The inner min keeps the unsigned subtraction from wrapping when the field already has 15
    // letters or more.
    field.append(15 - std::min<std::size_t>(15, StoredLetterCount(field)), ' ');
    const std::string centred = std::string(static_cast<std::size_t>(std::max(n, 0)), ' ') + field;
    // Cutting at the longest name's length drops the spare padding. With a longest name of 7,
    // "East" has a gap of 3 and becomes two blanks, the name and one blank.
    return centred.substr(0, StoredLettersPrefix(centred, static_cast<std::size_t>(std::max(length, 0))));
}

void WriteRegionNameVertical(HtmlFrame& frame, const SetupRecord& setup, std::string_view storedName) {
    for (const Html& line : VerticalLetters(setup, storedName)) frame.WriteLine(line);
}

void WriteBracketTableLeft(HtmlFrame& frame, ReportCode code, const BracketReportData& d) {
    Trapped(frame, "An error occurred moving the tourney data2A HTML.", [&] {
        TableWriter w(frame, code, d);
        // A right region of 0 means none, so the single-sided style writes region 1 alone here.
        w.Block(1, w.Single() ? 0 : 3);
    });
}

void WriteBracketTableRight(HtmlFrame& frame, ReportCode code, const BracketReportData& d) {
    Trapped(frame, "An error occurred moving the tourney data2B HTML.", [&] {
        TableWriter w(frame, code, d);
        w.Block(2, w.Single() ? 0 : 4);
    });
}

void WriteBracketTableBottom(HtmlFrame& frame, ReportCode code, const BracketReportData& d) {
    Trapped(frame, "An error occurred moving the tourney data3S.", [&] {
        // Meant for the single-sided style: in the dual-sided one, regions 3 and 4 already stand
        // beside 1 and 2, and this call would write them a second time.
        TableWriter w(frame, code, d);
        w.Block(3, 0);
        w.Block(4, 0);
    });
}

void WritePairingsNotReadyRow(HtmlFrame& frame) {
    // Takes the place of the bracket rows as a single cell, inside a table the caller has open.
    // The report title and tournament name are stored text and are escaped.
    frame.WriteLine("  <tr><td class=\"oddrow\" align=\"Center\">");
    frame.WriteLine("The " + HtmlEscaped(Trim(frame.run().WorkingReportTitle)) +
                    " is not available yet as the pairings for the " +
                    HtmlEscaped(frame.pool().Setup.TourneyName.RTrimmed()) +
                    " have not been established yet.<p>Please try back again later.");
    frame.WriteLine("    </td></tr>");
}

}  // namespace zb
