/*
 * Prints the picks as a turned grid: rows are games and columns are players, so paging splits the
 * players and each page repeats the switched-on rows. The sink opens and closes the pages, but the
 * grid rows are written straight to the paper surface or the HTML frame. Every row needs its
 * start, one pick per player of the page and its end in that order, since the cell position and
 * the row class carry over between these calls. Each step returns false to end the run, and an
 * export adds one record per player after the grid.
 */
#include "reports/writers/PlayerSummaryReport.h"

#include <cmath>
#include <exception>
#include <memory>

#include "model/Errors.h"
#include "model/ReportCodes.h"
#include "reports/export/BracketExport.h"
#include "reports/framework/HtmlFrame.h"
#include "shell/HtmlText.h"
#include "reports/framework/PageNavigation.h"
#include "reports/framework/PaperReport.h"
#include "reports/writers/BracketReportData.h"
#include "reports/writers/BracketTable.h"
#include "model/GameLabels.h"
#include "reports/writers/ReportGrid.h"
#include "reports/writers/ReportRows.h"

namespace zb {

namespace {

constexpr int kTieRow = 64;

// One run of the report: where its rows go and what every page shares.
class SummaryRun {
public:
    explicit SummaryRun(ReportContext& c) : c_(c), report_(c.pool.Report) {}
    void PrintPlayerSummary();

private:
    // Rows count from 1 and the stored switches from 0, so the tie-breaker row reads switch 63.
    bool RowOn(int row) const { return report_.PlayerSummaryFieldOn[static_cast<std::size_t>(row - 1)] != 0; }
    bool Stopped() const { return c_.flags.CancelFlag == CancelState::Stopped; }
    // Shows the message and marks the run stopped; it doesn't throw, so each caller must still
    // return false itself.
    void Fail(std::string_view sentence, const std::exception& e) {
        c_.messages.ShowInfoMessage(FailureText(std::string(sentence), FailureOf(e)));
        c_.flags.CancelFlag = CancelState::Stopped;
    }

    bool WritePlayerSummaryBody(int first, int last);
    bool StartPlayerSummaryRow(int row);
    bool WritePlayerSummaryPick(const std::string& text);
    bool EndPlayerSummaryRow();
    bool WritePlayerRecords(int first, int last);
    std::string CellText(int player, int row) const;

    ReportContext& c_;
    const ReportRecord& report_;
    PaperReport* paper_ = nullptr;  // drawn on paper (also beside an export)
    HtmlFrame* html_ = nullptr;     // written as HTML pages
    GameLabelArray labels_{};
    BracketReportData names_;  // the region arrays hold short names
    ReportRows rows_;
};

void SummaryRun::PrintPlayerSummary() {
    Pool& pool = c_.pool;
    const bool pageBreakOn = report_.PlayerSummaryBreak.Is('Y');
    const int perPage = report_.PlayerSummaryBreakCount;
    LoadBracketShortNames(pool, names_);
    BuildGameLabels(BracketPoolSize(pool.Setup.PoolSize), labels_);

    // The summary lists every player, whatever the listing filter says.
    if (!SelectAndSortReportPlayers(c_, rows_, ReportPlayerFilter::EveryPlayer) || Stopped()) return;
    const int count = rows_.ReportPlayerCount;
    // A per-page count below 1 (a damaged record) means one page.
    const int pages = PageCountOf(pageBreakOn, perPage, count);
    c_.run.ReportPageNumber = pages > 1 ? 1 : kSinglePage;
    if (!c_.sink.PrepareFolder(ReportFacts(ReportCode::PlayerSummary).PageBaseName)) return;
    paper_ = c_.sink.PaperFrame();
    // The row methods try paper first, then HTML. When both are null they write nothing, and only
    // the page calls and the export records remain.
    html_ = c_.run.PaperOutput ? nullptr : c_.html;

    ReportPage page;
    page.Code = ReportCode::PlayerSummary;
    if (pages > 1) {
        const PageRangeSource source{ReportCode::PlayerSummary, StandingsKind::Current, count, perPage, &rows_, nullptr, nullptr, &report_};
        page.Navigation.Pages = std::make_shared<const std::vector<PageLink>>(PagedReportLinks(
            report_, ReportCode::PlayerSummary, StandingsKind::Current, pages, [&source](bool first, int n) { return GetPageRangeValue(source, first, n); }));
    }

    for (int n = 1; n <= pages; ++n) {
        if (c_.Cancelled()) return;
        if (pages > 1) c_.run.ReportPageNumber = n;
        const PageRows span = RowsOfPage(n, pages, perPage, count);
        page.FileName = ReportPageFileName(ReportFacts(ReportCode::PlayerSummary).PageBaseName, n, report_);
        page.Navigation.Current = static_cast<std::size_t>(n - 1);
        // The label column, then one column per player of the page.
        page.Columns.assign(1, ReportColumn{});
        // The span starts at 0 and report rows at 1. With 45 players at 20 per page, page 3 has
        // the span 40 to 45 and gets columns for rows 41 to 45, in sorted order.
        for (int k = span.first + 1; k <= span.last; ++k) {
            // Built whole: GCC 12 sees a false size in assigning "3" afterwards.
            page.Columns.push_back(
                ReportColumn{.Heading = rows_.ReportRowIds[static_cast<std::size_t>(k)].RTrimmed(), .Width = "3"});
        }
        if (!c_.sink.BeginPage(page)) return;
        // Passes the row range counted from 1 with both ends included; an empty list gives 1 to 0,
        // so the rows hold only their label.
        if (!WritePlayerSummaryBody(span.first + 1, span.last)) return;
        if (!c_.sink.EndPage(page)) return;
    }
}

// The text of a player's cell in a row: the picked team's short name, or
// the tie-breaker number.
std::string SummaryRun::CellText(int player, int row) const {
    const PlayerTable& t = c_.pool.Players;
    const auto i = static_cast<std::size_t>(player);
    // The at() calls throw for a player number outside the tables, which the catch in
    // WritePlayerSummaryBody turns into a message and a stop.
    if (row == kTieRow) return std::to_string(t.PlayerTieBreakers.at(i));
    return std::string(TrimRight(PickShortName(names_, t.PlayerPicks.at(i), row)));
}

bool SummaryRun::WritePlayerSummaryBody(int first, int last) {
    try {
        for (int row = 1; row <= kTieRow; ++row) {
            // A switched-off row is left out of the grid only; the export records below still
            // carry all 63 games.
            if (!RowOn(row)) continue;
            if (!StartPlayerSummaryRow(row)) return false;
            for (int k = first; k <= last; ++k) {
                const int player = rows_.ReportRowPlayer[static_cast<std::size_t>(k)];
                if (!WritePlayerSummaryPick(CellText(player, row))) return false;
            }
            if (!EndPlayerSummaryRow()) return false;
        }
    } catch (const std::exception& e) {
        Fail("An error occurred printing the player summary data.", e);
        return false;
    }
    // Reached only when the whole grid of the page went through, so a stopped page adds no
    // records.
    return WritePlayerRecords(first, last);
}

bool SummaryRun::StartPlayerSummaryRow(int row) {
    try {
        const std::string label(Trim(labels_[static_cast<std::size_t>(row)]));
        if (paper_ != nullptr) {
            if (!paper_->StartRowPage()) return false;
            PaperSurface& vp = paper_->Surface();
            paper_->PaperColorsHook();
            vp.SetTextAlign(PaperAlign::Left);
            vp.TextBox(label, paper_->SummaryColumnX, paper_->PaperCursorY, paper_->SummaryColumnWidth,
                       1.1 * vp.TextHeight("X"), false, false, true);
            // Leaves the position at the first player column. Each pick moves it one column
            // further, and EndPlayerSummaryRow sets it back.
            paper_->SummaryColumnX += paper_->SummaryColumnWidth;
            vp.SetTextAlign(PaperAlign::Center);
        } else if (html_ != nullptr) {
            HtmlRowState& rows = html_->Rows;
            // Called before RowClass is read; the pick cells of this row then reuse that class
            // without calling it again.
            rows.GetRowClass();
            html_->WriteLine("<tr>");
            html_->WriteLine("<td class=\"" + HtmlEscaped(rows.RowClass) + "\"" + rows.GetFirstRowWidth("3") + ">" +
                             HtmlEscaped(label) + "</td>");
        }
    } catch (const std::exception& e) {
        Fail("An error occurred printing the player summary start.", e);
        return false;
    }
    return true;
}

bool SummaryRun::WritePlayerSummaryPick(const std::string& text) {
    try {
        BracketCell cell;
        cell.Text = text;
        if (paper_ != nullptr) {
            PaperSurface& vp = paper_->Surface();
            // Cut to the column width first, so a long name can't run into the next player's
            // column.
            vp.TextBox(CutToWidth(vp, cell.Text, paper_->SummaryColumnWidth), paper_->SummaryColumnX, paper_->PaperCursorY, paper_->SummaryColumnWidth,
                       1.1 * vp.TextHeight("X"), false, false, true);
            paper_->SummaryColumnX += paper_->SummaryColumnWidth;
        } else if (html_ != nullptr) {
            const HtmlRowState& rows = html_->Rows;
            html_->WriteLine("<td class=\"" + HtmlEscaped(rows.RowClass) + "\"" + rows.GetFirstRowWidth("3") +
                             " align=\"center\">" + BracketCellHtml(cell) + "</td>");
        }
    } catch (const std::exception& e) {
        Fail("An error occurred printing the player summary pick.", e);
        return false;
    }
    return true;
}

bool SummaryRun::EndPlayerSummaryRow() {
    try {
        if (paper_ != nullptr) {
            PaperSurface& vp = paper_->Surface();
            const double h = vp.TextHeight("X");
            paper_->SummaryColumnX = paper_->PaperColumnX;
            paper_->PaperLineHeight = h;
            // A row advances one line while its cells stand 1.1 lines high.
            paper_->PaperCursorY += std::lround(h);
            // With a cursor at 100 and a height of 12.4, the cursor goes to 112 and the next
            // line's bottom to 124, as 124.4 rounds down. MarkPageIfFull below runs after both are
            // set.
            paper_->PaperNextLineBottom = std::lround(static_cast<double>(paper_->PaperCursorY) + h);
            vp.SetTextAlign(PaperAlign::Left);
            paper_->OddRow = !paper_->OddRow;
            paper_->MarkPageIfFull();
        } else if (html_ != nullptr) {
            html_->WriteLine("  </tr>");
            html_->Rows.OddRow = !html_->Rows.OddRow;
        }
    } catch (const std::exception& e) {
        Fail("An error occurred in the wrapup process.", e);
        return false;
    }
    // Also ends the grid when CancelFlag was set to Stopped during the row without an exception.
    return !Stopped();
}

// One PLAYER record per pool player r of the page's row range, in the
// pool's own order: together the pages export every player once.
bool SummaryRun::WritePlayerRecords(int first, int last) {
    if (c_.run.OutputCode != kOutputExport) return true;
    try {
        BracketReportData& d = names_;
        // The range is used as pool numbers, not looked up through ReportRowPlayer. With 20 per
        // page, page 2 exports pool players 21 to 40 whoever its columns show. This covers the
        // pool because the selection keeps everyone, so rows and players are equal in number.
        for (int player = first; player <= last; ++player) {
            LoadPlayerPickShortNames(c_.pool, d, player);
            BracketExportTexts texts;
            for (std::size_t g = 1; g <= 63; ++g) texts.CellTeamText[g - 1] = d.PickShortNames[g];
            texts.HeaderPlayerId = d.Heading.HeaderPlayerId;
            texts.BracketTieBreakerText = d.BracketTieBreakerText;
            const BracketExportRecord record = MakeBracketExport(c_.pool, ReportCode::PlayerSummary, texts);
            if (!c_.sink.Record(record.page, record.row)) return false;
        }
    } catch (const std::exception& e) {
        Fail("An error occurred printing the player summary data.", e);
        return false;
    }
    return true;
}

}  // namespace

void PlayerSummaryWriter::Write(ReportContext& context) {
    try {
        SummaryRun(context).PrintPlayerSummary();
    } catch (const std::exception& e) {
        // Takes failures from outside the row methods, such as loading the names or opening a
        // page; those inside are already reported and come back as false.
        context.messages.ShowInfoMessage(
            FailureText("An error occurred trying to print the player summary.", FailureOf(e)));
        context.flags.CancelFlag = CancelState::Stopped;
    }
}

}  // namespace zb
