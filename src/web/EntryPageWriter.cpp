/*
 * Makes the pick-entry page from start to end: it loads the bracket data, prepares the body, opens
 * the file and has the frame and the table writers fill it. The data is complete before the file
 * is opened, because the head's scripts and the form read it while the heading is written.
 * EntryInFrame lends that state to the frame for the length of the writing. Steps report failure
 * through CancelFlag or an exception, so Write looks at the flag between them. CreateEntryPage
 * sets up a run that Write accepts.
 */
#include "web/EntryPageWriter.h"

#include "reports/framework/ReportFolder.h"

#include "reports/framework/HtmlFrame.h"
#include "reports/writers/BracketReportData.h"
#include "reports/writers/BracketTable.h"
#include "reports/writers/DescriptionLines.h"
#include "reports/writers/PageFooter.h"
#include "model/ReportCodes.h"
#include "web/EntryPage.h"
#include "web/EntryPageHead.h"

namespace zb {

namespace {

// The frame carries the entry page's state while the page is written, and
// drops it on every way out.
struct EntryInFrame {
    HtmlFrame& frame;
    EntryInFrame(HtmlFrame& f, const EntryPageSettings& s, const BracketHeadingValues& heading, EntryPageHead& head)
        : frame(f) {
        // The frame gets plain pointers to objects that Write owns; it must not use them after the
        // destructor has run.
        frame.Bracket = &heading;
        frame.PairingsIncomplete = s.PairingsIncomplete;
        frame.EntryPickStyle = s.PickStyle == PickEntryStyle::DropDown ? 'D' : 'P';
        frame.EntryHead = &head;
    }
    // Also runs when an exception leaves the try block, so the frame is not left pointing at
    // destroyed locals.
    ~EntryInFrame() {
        frame.Bracket = nullptr;
        frame.PairingsIncomplete = false;
        frame.EntryPickStyle = 'D';
        frame.EntryHead = nullptr;
    }
    EntryInFrame(const EntryInFrame&) = delete;
    EntryInFrame& operator=(const EntryInFrame&) = delete;
};

bool Stopped(const ReportContext& c) { return c.flags.CancelFlag == CancelState::Stopped; }

}  // namespace

void EntryPageWriter::Write(ReportContext& c) {
    if (c.flags.CurrentReportCode != ReportCode::TournamentEntry) return;
    if (c.run.PaperOutput || c.html == nullptr) {
        // The entry page is a web page only, and only CreateEntryPage asks
        // for it: anything else is an internal failure.
        c.messages.ShowErrorMessage(FailureText("An error occurred trying to print the pick sheet.",
                                                {0, "The entry page is a web page only."}));
        c.flags.CancelFlag = CancelState::Stopped;
        return;
    }
    const Pool& pool = c.pool;
    HtmlFrame& html = *c.html;
    const EntryPageSettings& s = Settings;
    try {
        BracketReportData d;
        d.PoolSize = pool.Setup.PoolSize;
        LoadBracketTeams(pool, d);
        // Caught separately to name the step that failed; no page is open yet, so there is nothing
        // to discard.
        try {
            LoadPrintTeams(pool, ReportCode::TournamentEntry, d);
        } catch (const std::exception& e) {
            c.messages.ShowInfoMessage(FailureText("An error occurred loading the print teams.", FailureOf(e)));
            c.flags.CancelFlag = CancelState::Stopped;
            return;
        }
        InitBracketGameCells(pool, d);
        d.Heading.ScoringLine = DescribeScoringOptions(pool, ReportCode::TournamentEntry);
        d.Heading.TieBreakLine = DescribeTieBreakers(pool, ReportCode::TournamentEntry);
        SetBracketRowspans(d);
        if (c.Cancelled()) return;

        EntryPageBody body;
        WritePickEntryBody(pool, s, d, body);
        // The lambda holds s and body by reference, so it may be called only while both exist.
        d.Heading.WritePickEntryForm = [&](HtmlFrame& frame) { WritePickEntryForm(frame, s, body); };

        const std::string extension = pool.Report.WebExtension.Trimmed();
        const std::optional<std::string> checkedName = EntryPageFileName(extension);
        const std::string fileName = checkedName.value_or(EntryPageShownName(extension));
        EntryPageHeadWriter head(s, body);
        // Declared last and so destroyed first: the frame lets go of head, body and heading before
        // they end. It must come before the header is written, which uses them.
        EntryInFrame inFrame(html, s, d.Heading, head);
        // No folder chosen: never the root of the file system. A pool's
        // extension that is no web page's never makes the page's name.
        if (pool.Setup.WebFolder.IsBlank() || !checkedName) {
            // A bad extension is named as the reason even if the folder is blank as well.
            const Failure why = checkedName ? Failure{static_cast<int>(ErrorNumber::PathNotFound), "Path not found"}
                                            : BadPageExtension(extension);
            c.messages.ShowInfoMessage(FailureText("An error occurred opening the HTML file at " + fileName + ".", why));
            c.flags.CancelFlag = CancelState::Stopped;
            return;
        }
        html.OpenReportHtmlFile(fileName);
        // PageFolder is read next, so a failed open has to leave here.
        if (Stopped(c)) return;
        // Where the page was written: the folder as it resolved for the write.
        c.run.ReportPagePath = StoredFromPath(c.run.PageFolder->path / fileName);

        html.WriteHtmlReportHeader(ReportCode::TournamentEntry);
        if (Stopped(c)) return;
        PickCellClass(ReportCode::TournamentEntry, d);
        // Written ahead of the branch, so the notice page passes through this step too.
        WriteVersusFields(html, s, d, body);
        if (Stopped(c)) return;
        if (s.PairingsIncomplete) {
            WritePairingsNotReadyRow(html);
        } else {
            WriteBracketTableLeft(html, ReportCode::TournamentEntry, d);
            if (!Stopped(c)) WriteBracketTableRight(html, ReportCode::TournamentEntry, d);
            if (!Stopped(c) && pool.Report.WebBracketStyle.Is('S')) WriteBracketTableBottom(html, ReportCode::TournamentEntry, d);
        }
        // One test serves all the table writers: a half-written table is thrown away instead of
        // getting a footer.
        if (Stopped(c)) {
            html.DiscardPage();
            return;
        }
        WriteHtmlFooter(html, ReportCode::TournamentEntry);
    } catch (const std::exception& e) {
        // The entry state has already left the frame here, as unwinding destroyed inFrame before
        // this handler began.
        html.DiscardPage();
        c.messages.ShowInfoMessage(FailureText("An error occurred trying to print the pick sheet.", FailureOf(e)));
        c.flags.CancelFlag = CancelState::Stopped;
    }
}

}  // namespace zb

#include "reports/framework/ReportDriver.h"

namespace zb {

void CreateEntryPage(ReportDriver& driver, RunFlags& flags, LongTask* task) {
    // Write returns at once for another report code and refuses paper output, so both are set
    // before the driver starts.
    flags.CurrentReportCode = ReportCode::TournamentEntry;
    driver.Run.PaperOutput = false;
    driver.Run.WorkingReportTitle = "Tournament Entry";
    driver.CreateReport(task);
}

}  // namespace zb
