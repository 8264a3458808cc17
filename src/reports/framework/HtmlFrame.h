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
#include "model/DigestBehind.h"
#include "model/WholeFile.h"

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

// One page at a time. Lines end with CR LF. The page is built in one buffer,
// kept from page to page, and reaches the disk in one write when the page is
// closed; it is removed when the page is given up.
class HtmlPageFile {
public:
    // The page `name` inside `folder`, which the page keeps open; `use` as the run's pages.
    std::optional<Failure> Open(SharedFolder folder, const std::filesystem::path& name, OutputUse use);
    template <TextNotName T>
    std::optional<Failure> Open(SharedFolder, const T&, OutputUse) = delete;
    // Throws ZbError when the page is not open.
    void WriteLine(std::string_view line) {
        Text().append(line);
        EndLine();
    }
    // The page's text so far, to append the pieces of a line to in place;
    // throws ZbError when the page is not open.
    std::string& Text() {
        if (!file_.IsOpen()) NotOpen();
        return buffer_;
    }
    void EndLine() { buffer_ += "\r\n"; }
    // Room for at most `n` more bytes, written through the pointer; Keep()
    // then says where they end. Lines of many pieces go in without a check
    // of the buffer's size for every piece.
    char* Room(std::size_t n) {
        std::string& text = Text();
        const std::size_t used = text.size();
        text.resize(used + n);
        return text.data() + used;
    }
    void Keep(const char* end) {
        // Past the room the bytes were written over what the buffer holds.
        assert(end >= buffer_.data() && end <= buffer_.data() + buffer_.size());
        buffer_.resize(static_cast<std::size_t>(end - buffer_.data()));
    }
    // Puts the page in place and adds it to `written`. The digest of a page
    // that may be sent is taken on a helper thread while the next page is
    // built; until Settle() (the next Close, or the end of this object) its
    // entry has none, and a page without one is never sent. `written` must
    // outlive this object.
    std::optional<Failure> Close(std::vector<SentFile>& written);
    // Waits for the digest of the page last closed and puts it in its entry.
    void Settle();
    ~HtmlPageFile() { Settle(); }
    HtmlPageFile() = default;
    HtmlPageFile(const HtmlPageFile&) = delete;
    HtmlPageFile& operator=(const HtmlPageFile&) = delete;
    void Discard() {
        buffer_.clear();
        file_.Discard();
    }
    bool IsOpen() const { return file_.IsOpen(); }
    const std::filesystem::path& Name() const { return name_; }

private:
    [[noreturn]] static void NotOpen();

    SharedFolder folder_;  // outlives file_, which is named in it
    ReplacingFile file_;
    std::filesystem::path name_;
    OutputUse use_ = OutputUse::MaySend;
    std::string buffer_;
    // The last page closed, while its digest is taken: its bytes, and the
    // entry the digest goes into (found again by name and identity).
    std::string digesting_;
    std::vector<SentFile>* settleInto_ = nullptr;
    std::size_t settleAt_ = 0;
    SentFile settling_{std::filesystem::path()};
    DigestBehind behind_;  // last: it ends before the bytes it reads
};

class HtmlFrame {
public:
    HtmlFrame(const Pool& pool, ReportRun& run, RunFlags& flags, Messages& messages)
        : pool_(pool), run_(run), flags_(flags), messages_(messages) {}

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

    // Opens the page file in the folder the run writes to; on failure shows
    // the message and sets CancelFlag Stopped.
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
    // Puts the finished page on disk.
    std::optional<Failure> ClosePage();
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
