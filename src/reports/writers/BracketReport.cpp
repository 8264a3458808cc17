/*
 * Writes the pick sheet, the tournament results and the player picks, the last with one page per
 * selected player, to paper or HTML. Write checks the report code and turns exceptions into a
 * message and a stop; Run selects the players, loads what the pages share and then loops over the
 * pages. Each pass refills the same BracketReportData, which the paper frame or the HTML table
 * writers then draw from. Small guard objects lend pointers to the frames and take them back on
 * every exit. Failures and cancelling travel through CancelFlag, so it is tested between steps.
 */
#include "reports/writers/BracketReport.h"

#include <optional>

#include "reports/export/BracketExport.h"
#include "reports/framework/HtmlFrame.h"
#include "reports/framework/PaperReport.h"
#include "reports/framework/PageNavigation.h"
#include "model/ReportCodes.h"
#include "reports/writers/BracketTable.h"
#include "reports/writers/DescriptionLines.h"
#include "reports/writers/PageFooter.h"
#include "reports/writers/PaperBracket.h"
#include "reports/writers/PlayerPicksCells.h"
#include "reports/writers/ReportRows.h"
#include "scoring/Standings.h"

namespace zb {

namespace {

// The player listing filter as it was before a player picks run borrowed it.
struct KeptListingFilter {
    ReportRecord& report;
    // A copy taken when the guard is created, before Run overwrites the filter in the record.
    Text<1> kept;
    // False for the other reports, whose runs do not touch the filter and so have nothing to put
    // back.
    bool active;
    ~KeptListingFilter() {
        if (active) report.PlayerListingFilter = kept;
    }
};

// The frame's pointers to the heading values and the Jump-To list, cleared
// on every way out.
struct BracketInFrame {
    HtmlFrame& frame;
    // Stores addresses, not copies: heading texts refilled for a later page are seen without
    // setting the pointers again. Both objects must therefore outlive this guard, which is why Run
    // declares navigation first.
    BracketInFrame(HtmlFrame& f, const BracketHeadingValues& v, PageNavigation* navigation) : frame(f) {
        frame.Bracket = &v;
        frame.Navigation = navigation;
    }
    ~BracketInFrame() {
        frame.Bracket = nullptr;
        frame.Navigation = nullptr;
    }
};

// The Jump-To list of the player picks pages, made once for all of them: the
// selected players in ID order, each linked to the page of its picks.
std::vector<PageLink> PicksLinks(const Pool& pool, const ReportRows& rows, const PicksPaging& paging,
                                 std::vector<std::size_t>& linkOfPage) {
    // Links follow the row order while page numbers follow the player order, so linkOfPage
    // translates between them. If players 1 and 3 have pages 1 and 2 but player 3 sorts first,
    // linkOfPage[2] is 0 and linkOfPage[1] is 1. Slot 0 stays unused because pages count from 1.
    std::vector<PageLink> links;
    linkOfPage.assign(static_cast<std::size_t>(paging.ReportPlayerCount) + 1, static_cast<std::size_t>(-1));
    for (int j = 1; j <= rows.ReportPlayerCount; ++j) {
        const auto player = static_cast<std::size_t>(rows.ReportRowPlayer[static_cast<std::size_t>(j)]);
        const int page = player < paging.PlayerPicksPage.size() ? paging.PlayerPicksPage[player] : 0;
        // Page 0 means the player has no page, so there is nothing to link to.
        if (page == 0) continue;
        linkOfPage[static_cast<std::size_t>(page)] = links.size();
        links.push_back({BracketReportWriter::PageFileName(pool, ReportCode::PlayerPicks, page),
                         rows.ReportRowIds[static_cast<std::size_t>(j)].RTrimmed()});
    }
    return links;
}

void ShowStatus(ReportContext& c, const std::string& caption) {
    if (c.task != nullptr) c.task->Status(caption);
    else c.messages.SetStatusPanel(1, caption);
}

// Steps such as OpenReportHtmlFile return nothing, so Run asks this after them to learn whether to
// go on.
bool Stopped(const ReportContext& c) { return c.flags.CancelFlag == CancelState::Stopped; }

// The bracket answers the paper page head's questions while the run draws,
// and the page head's own answers are back on every way out.
struct BracketOnPaper {
    PaperReport& paper;
    PaperWriterData* kept;
    // kept is read in the initializer list, before the body replaces paper.Data. Copying is
    // deleted because a second destructor would restore the pointer at the wrong time.
    BracketOnPaper(PaperReport& p, PaperWriterData& bracket) : paper(p), kept(p.Data) { paper.Data = &bracket; }
    ~BracketOnPaper() { paper.Data = kept; }
    BracketOnPaper(const BracketOnPaper&) = delete;
    BracketOnPaper& operator=(const BracketOnPaper&) = delete;
};

// The paper page head's texts from the bracket's heading values.
BracketHeadingTexts PaperHeadingTexts(const BracketHeadingValues& v) {
    BracketHeadingTexts h;
    h.EntryInstructions1 = v.EntryInstructions1;
    h.EntryInstructions2 = v.EntryInstructions2;
    h.TieBreakLine = v.TieBreakLine;
    h.ScoringLine = v.ScoringLine;
    h.Captions[0] = v.ReportLabelPlayerId;
    h.Values[0] = v.HeaderPlayerId;
    // Slot 0 holds the player ID, so the five info fields move up by one: k = 0 fills slot 1 and k
    // = 4 fills slot 5.
    for (std::size_t k = 0; k < 5; ++k) {
        h.Captions[k + 1] = v.ReportLabelInfo[k];
        h.Values[k + 1] = v.HeaderInfo[k];
    }
    h.CommentsShown = v.CommentsShown;
    return h;
}

// The texts of the bracket just prepared, for its export record.
BracketExportTexts ExportTexts(const BracketReportData& d) {
    BracketExportTexts t;
    for (std::size_t line = 1; line <= 64; ++line) t.TeamLabelText[line - 1] = d.TeamLabelText[line];
    for (std::size_t g = 1; g <= 63; ++g) t.CellTeamText[g - 1] = d.CellTeamText[g];
    t.HeaderPlayerId = d.Heading.HeaderPlayerId;
    t.BracketTieBreakerText = d.BracketTieBreakerText;
    return t;
}

}  // namespace

// A single picks page carries kSinglePage as its number but is named as page 1, which matches the
// link PicksLinks makes for it. The other reports have one page, so their name ignores the number.
std::string BracketReportWriter::PageFileName(const Pool& pool, ReportCode code, int reportPageNumber) {
    if (code == ReportCode::PlayerPicks)
        return GetReportPageFileName(pool.Report, code, StandingsKind::Current, reportPageNumber >= kSinglePage ? 1 : reportPageNumber);
    return std::string(ReportFacts(code).PageBaseName) + pool.Report.WebExtension.Trimmed();
}

void BracketReportWriter::Write(ReportContext& c) {
    const ReportCode code = c.flags.CurrentReportCode;
    if (code != ReportCode::PickSheet && code != ReportCode::TournamentResults && code != ReportCode::PlayerPicks) return;
    if (!c.run.PaperOutput && c.html == nullptr) {
        // The driver hands every run to paper or a page: an internal failure.
        c.messages.ShowErrorMessage(FailureText("An error occurred trying to print the pick sheet.",
                                                {0, "The report has neither paper nor a page to write on."}));
        c.flags.CancelFlag = CancelState::Stopped;
        return;
    }
    // Created outside the try block, so the filter returns to its old value after a normal end, an
    // early return in Run or a caught exception.
    KeptListingFilter filter{c.pool.Report, c.pool.Report.PlayerListingFilter, code == ReportCode::PlayerPicks};
    BracketReportData d;
    PicksPaging paging;
    try {
        Run(c, code, d, paging);
    } catch (const std::exception& e) {
        c.messages.ShowInfoMessage(FailureText("An error occurred trying to print the pick sheet.", FailureOf(e)));
        c.flags.CancelFlag = CancelState::Stopped;
    }
}

void BracketReportWriter::Run(ReportContext& c, ReportCode code, BracketReportData& d, PicksPaging& paging) {
    Pool& pool = c.pool;
    const bool picks = code == ReportCode::PlayerPicks;
    const bool paper = c.run.PaperOutput;
    const PlayerTable& t = pool.Players;
    const int players = UsablePlayerCount(t);

    // Which players get a page, and their page numbers in player order.
    ReportRows rows;
    if (picks) {
        pool.Report.PlayerListingFilter = "A";
        if (!SelectAndSortReportPlayers(c, rows) || c.Cancelled()) return;
        // Indexed by player number, with 0 for "no page". Flags Y, N, Y give the entries 1, 0, 2
        // and a ReportPlayerCount of 2. A player beyond the end of PlayerPrintFlags counts as not
        // selected.
        paging.PlayerPicksPage.assign(static_cast<std::size_t>(players) + 1, 0);
        for (int p = 1; p <= players; ++p) {
            const auto i = static_cast<std::size_t>(p);
            if (i < t.PlayerPrintFlags.size() && t.PlayerPrintFlags[i].Is('Y'))
                paging.PlayerPicksPage[i] = ++paging.ReportPlayerCount;
        }
        if (paging.ReportPlayerCount == 0) {
            c.messages.ShowInfoMessage("No players were selected.");
            c.flags.CancelFlag = CancelState::Stopped;
            return;
        }
    }

    // Two or more players get numbered pages from 1. One player, or another report, gets
    // kSinglePage, which also ends the page loop after its first pass.
    c.run.ReportPageNumber = picks && paging.ReportPlayerCount >= 2 ? 1 : kSinglePage;
    if (!c.sink.PrepareFolder(ReportFacts(code).PageBaseName) || Stopped(c)) return;

    // What every page shares.
    d.Paper = paper;
    d.PoolSize = pool.Setup.PoolSize;
    LoadBracketTeams(pool, d);
    // Caught here so that the message names the print teams; left to Write, it would be the
    // general pick sheet message.
    try {
        LoadPrintTeams(pool, code, d);
    } catch (const std::exception& e) {
        c.messages.ShowInfoMessage(FailureText("An error occurred loading the print teams.", FailureOf(e)));
        c.flags.CancelFlag = CancelState::Stopped;
        return;
    }
    InitBracketGameCells(pool, d);
    d.Heading.ScoringLine = DescribeScoringOptions(pool, code);
    d.Heading.TieBreakLine = DescribeTieBreakers(pool, code);
    SetBracketRowspans(d);

    // On paper the bracket is drawn below the paper page head, which asks
    // it for its column widths and geometry.
    PaperReport* frame = paper ? c.sink.PaperFrame() : nullptr;
    // Declared before onPaper and so destroyed after it: the frame has its former Data pointer
    // back before the bracket it pointed to is gone.
    std::optional<PaperBracket> bracket;
    std::optional<BracketOnPaper> onPaper;
    // Without a frame nothing is drawn, but the loop below still begins and ends the page and
    // writes its export record.
    if (frame != nullptr) {
        bracket.emplace(*frame, pool, c.settings, c.flags, c.messages);
        bracket->Data = &d;
        bracket->Code = code;
        // Data and Code are filled in first, so the metrics are set on a bracket that already
        // knows its report and its teams.
        bracket->SetBracketPaperMetrics();
        onPaper.emplace(*frame, *bracket);
    }

    const bool carryForward = c.settings.PrefCarryForwardWrongPicks.Is('Y');
    const bool gamePoints = pool.Report.PlayerPicksFieldOn[10] != 0;
    const std::string title(Trim(c.run.WorkingReportTitle));
    JumpToNavigation navigation;
    PageNavigationList list;
    std::vector<std::size_t> linkOfPage;
    if (picks && !paper) {
        // Built once and shared by all picks pages. navigation keeps a pointer to list, so
        // changing list.Current in the loop is enough to move the current entry.
        list.Pages = std::make_shared<const std::vector<PageLink>>(PicksLinks(pool, rows, paging, linkOfPage));
        list.PlayerPicks = true;
        navigation.List = &list;
    }
    std::optional<BracketInFrame> inFrame;
    if (!paper) inFrame.emplace(*c.html, d.Heading, picks ? &navigation : nullptr);
    // Kept across passes: each picks page resumes the search after the player written last.
    int player = 0;
    // The results stay as they are while the pages are written.
    std::optional<OnePlayerStandings> onePlayer;
    paging.CurrentPicksPage = 1;
    for (;;) {
        if (c.Cancelled()) return;
        const std::string fileName = PageFileName(pool, code, c.run.ReportPageNumber);

        if (code == ReportCode::TournamentResults) {
            PrepareBracketCells(pool, d, c.run.OutputCode == kOutputExport);
        } else if (code == ReportCode::PickSheet) {
            PrepareBlankPickSheet(pool, d);
        } else {
            // Steps past players without a page. With page entries 1, 0, 2 the first pass stops at
            // player 1 and the second at player 3. The range test comes first, so the array is not
            // read beyond the last player.
            do ++player;
            while (player <= players && paging.PlayerPicksPage[static_cast<std::size_t>(player)] == 0);
            if (player > players) return;
            BuildPlayerBracketHtml(pool, player, carryForward, d);
            if (gamePoints) {
                // Only this player is scored, for the points of each game.
                if (!onePlayer) onePlayer.emplace(pool, c.data.standings);
                // Scoring comes before SetPickPointsTexts, which reads PerGame from the same
                // standings. The scorer is created for the first page that needs it and then
                // reused.
                onePlayer->Score(player);
                if (c.Cancelled()) return;
                SetPickPointsTexts(pool, c.data.standings.PerGame, d);
            }
            ShowStatus(c, "Creating " + title + " report for " +
                              std::string(TrimRight(t.PlayerIds[static_cast<std::size_t>(player)].View())) + " (" +
                              std::to_string(paging.CurrentPicksPage) + " of " +
                              std::to_string(paging.ReportPlayerCount) + ")");
        }

        if (paper) {
            ReportPage page;
            page.Code = code;
            // These texts are a copy, unlike the pointer used for HTML, so they are renewed for
            // each page, and before BeginPage starts it.
            if (frame != nullptr) frame->Bracket = PaperHeadingTexts(d.Heading);
            if (!c.sink.BeginPage(page)) return;
            if (bracket) bracket->PrintBracketPaper();
            if (Stopped(c)) return;
            // The export record belongs between BeginPage and EndPage, and uses the texts prepared
            // for this very page.
            if (!WriteBracketExport(c.sink, pool, code, ExportTexts(d)) || Stopped(c)) return;
            if (!c.sink.EndPage(page)) return;
        } else {
            HtmlFrame& html = *c.html;
            // Pages count in player order but the list is in row order, so the page number cannot
            // serve as the list index.
            if (picks) list.Current = linkOfPage[static_cast<std::size_t>(paging.CurrentPicksPage)];
            html.OpenReportHtmlFile(fileName);
            if (Stopped(c)) return;
            html.WriteHtmlReportHeader(code);
            if (Stopped(c)) return;

            PickCellClass(code, d);
            WriteBracketTableLeft(html, code, d);
            // The page is written from top to bottom, so the order of these calls is the order in
            // the file. A stop in one part skips the rest, footer included; the bottom part is
            // added for bracket style S alone.
            if (!Stopped(c)) WriteBracketTableRight(html, code, d);
            if (!Stopped(c) && pool.Report.WebBracketStyle.Is('S')) WriteBracketTableBottom(html, code, d);
            if (Stopped(c)) return;

            WriteHtmlFooter(html, code);
            if (Stopped(c)) return;
        }

        // The pick sheet and the results leave through the first test, since their
        // ReportPlayerCount stays 0. With three players the numbers run 1, 2, 3 and the second
        // test ends the loop at 3.
        if (c.run.ReportPageNumber == kSinglePage || paging.CurrentPicksPage == paging.ReportPlayerCount) break;
        // Both counters start at 1 in a run of several pages and must advance together: one picks
        // the link and the status text, the other the file name.
        ++paging.CurrentPicksPage;
        ++c.run.ReportPageNumber;
    }
}

}  // namespace zb
