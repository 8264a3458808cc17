// The frame of every HTML report page: the page file, the head with its
// style sheet, the body tag, the title block, the report's heading row and
// the organiser's custom header and footer files.
#pragma once

#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Errors.h"
#include "model/Pool.h"
#include "shell/HtmlText.h"
#include "reports/framework/ReportContent.h"
#include "reports/framework/ReportRun.h"
#include "reports/framework/StyleSheet.h"
#include "model/Messages.h"
#include "model/ReportCodes.h"
#include "shell/RunFlags.h"
#include "shell/HtmlPageFile.h"

namespace zb {

struct BracketHeadingValues;

// The Jump-To navigation of paged reports, written by the package layer.
class PageNavigation {
public:
    virtual ~PageNavigation() = default;
    virtual void WriteJumpToNavigation(class HtmlFrame& frame) = 0;
};

// The entry page's own parts of the page head, written by the web layer.
class EntryPageHead {
public:
    virtual ~EntryPageHead() = default;
    // Lines before "<html>".
    virtual void WriteOpening(HtmlFrame& frame) = 0;
    // Lines right after "<head>".
    virtual void WriteHeadStart(HtmlFrame& frame) = 0;
    // Rules before the report classes.
    virtual void WriteEntryStyles(HtmlFrame& frame) = 0;
    // Lines after "</style>".
    virtual void WriteScripts(HtmlFrame& frame) = 0;
};

class HtmlFrame {
public:
    HtmlFrame(const Pool& pool, ReportRun& run, RunFlags& flags, Messages& messages)
        : pool_(pool), run_(run), flags_(flags), messages_(messages) {}
    ~HtmlFrame();
    HtmlFrame(const HtmlFrame&) = delete;
    HtmlFrame& operator=(const HtmlFrame&) = delete;

    // The date of the As-of line, "MM/DD/YYYY".
    std::string Today;
    // The product's web site, linked from the default credit; blank: no link.
    std::string ProductWebSite;
    // The scenario of a tournament scenarios page ("If winner beats loser").
    std::string ScenarioWinnerTeam, ScenarioLoserTeam;
    PageNavigation* Navigation = nullptr;
    // The heading values of a bracket report page (PS, TR, PP, TE).
    const BracketHeadingValues* Bracket = nullptr;
    // The entry page's state, set by the web deployment.
    bool PairingsIncomplete = false;
    char EntryPickStyle = 'D';
    EntryPageHead* EntryHead = nullptr;

    // Opens the page in the folder the run writes to. A name or folder that
    // cannot be used shows the message and sets CancelFlag Stopped here; a
    // file that cannot be made there is told the same way once the page is
    // settled (PageNotWritten).
    void OpenReportHtmlFile(std::string_view fileName);
    // Writes the page from its first line down to the report's heading row;
    // `page` gives the heading columns of a tabular report.
    void WriteHtmlReportHeader(ReportCode code, const ReportPage* page = nullptr);
    // Copies the organiser's "header" or "footer" file into the page.
    void IncludeCustomHtml(std::string_view kind);

    // One line of the page; throws ZbError when it cannot be written.
    void WriteLine(const Html& line) { file_.WriteLine(line.Markup()); }
    // A line built in place, piece by piece, then EndLine(): nothing is
    // built apart and copied.
    template <std::size_t N>
    void Append(const char (&literal)[N]) {
        file_.Text().append(literal, N - 1);
    }
    template <std::size_t N>
    void Append(char (&)[N]) = delete;
    void Append(const Html& markup) { file_.Text() += markup.Markup(); }
    void AppendEscaped(std::string_view text) { AppendEscapedHtml(file_.Text(), text); }
    void EndLine() { file_.EndLine(); }
    char* Room(std::size_t n) { return file_.Room(n); }
    void Keep(const char* end) { file_.Keep(end); }
    // Hands the finished page to be put on disk; a failure of a page closed
    // before it, which gives this one up.
    std::optional<PageFailure> ClosePage();
    // Waits until every closed page is on disk; one that could not be put
    // there is told by PageNotWritten. The frame's end does it too, unless
    // the run is ending with an error of its own.
    void FinishPages();
    // Gives the open page up, tells why a page could not be made or
    // written and stops the run.
    void PageNotWritten(const PageFailure& failure);
    // The same for a failure while the page's end is built.
    void FooterNotWritten(const Failure& failure);
    void DiscardPage() { file_.Discard(); }
    bool PageOpen() const { return file_.IsOpen(); }

    // The rule above the credit and between a bracket heading and its table.
    Html RuleLine() const;
    bool Paged() const { return run_.ReportPageNumber < kSinglePage; }

    HtmlRowState Rows;
    StyleRules Rules;

    const Pool& pool() const { return pool_; }
    ReportRun& run() { return run_; }
    RunFlags& flags() { return flags_; }
    Messages& messages() { return messages_; }

private:
    void WriteHead(ReportCode code);
    void WriteTitleBlock(ReportCode code, const Html& bodyTag);
    void WriteHeadingRow(ReportCode code, const ReportPage* page);
    // The player summary's: a corner cell, then one upright player ID per
    // column after the page's first (the label column).
    void WriteSummaryHeadingRow(const ReportPage& page);

    // Whether Rules were built for this code from a report record with
    // these fields; a long report's pages share one style sheet.
    bool RulesBuiltFor(ReportCode code, const ReportRecord& report) const;
    void NoteRulesBuiltFor(ReportCode code, const ReportRecord& report);

    // The custom header or footer file, read once for the run.
    const RunIncludedFile& IncludedFile(bool header);

    const Pool& pool_;
    ReportRun& run_;
    RunFlags& flags_;
    Messages& messages_;
    HtmlPageFile file_;
    ReportCode rulesCode_ = ReportCode::PickSheet;
    std::vector<std::uint8_t> rulesRecord_;  // the record as stored
};

}  // namespace zb
