/*
 * Builds the top part of a report page and looks after the page file behind it. OpenReportHtmlFile
 * comes first, then WriteHtmlReportHeader, which writes the head, body tag, optional menu and
 * heading, and leaves tables open for the rows that follow. ClosePage hands the page over, and
 * FinishPages, or the destructor, waits for the handed-over pages. The style rules stay in the
 * frame from page to page, while the custom header and footer files are kept in the run. Failures
 * reach the user as a message and the caller through CancelFlag, so callers check that flag rather
 * than a return value.
 */
#include "reports/framework/HtmlFrame.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "model/ColorTable.h"
#include "model/Cp1252.h"
#include "model/StoredUpperCase.h"
#include "model/ProgramFolder.h"
#include "model/RecordCodec.h"
#include "reports/framework/BracketHeading.h"
#include "shell/HtmlText.h"
#include "reports/framework/ReportFolder.h"
#include "reports/framework/TextFiles.h"
#include "scoring/TournamentStatus.h"
#include "shell/PathFence.h"
#include "shell/PoolTrust.h"
#include "model/ReportCodes.h"

namespace zb {

namespace {

// A heading's lines as text, joined by "<br>".
Html HeadingHtml(std::string_view heading) {
    // Each line is escaped on its own, so the breaks stay markup while the text cannot become any:
    // "Won\nLost" gives Won<br>Lost. A heading without a line feed skips the loop and is escaped
    // whole.
    Html out;
    std::string_view rest = Trim(heading);
    for (auto lf = rest.find('\n'); lf != std::string_view::npos; lf = rest.find('\n')) {
        out += HtmlEscaped(rest.substr(0, lf)) + HtmlLineBreak();
        rest.remove_prefix(lf + 1);
    }
    return out + HtmlEscaped(rest);
}

// The standings' "rowspan=..." and " colspan=..." texts: only that form,
// with a number, goes into the heading cell.
Html SpanAttribute(std::string_view span) {
    std::string_view s = span;
    const bool blank = s.starts_with(' ');
    if (blank) s.remove_prefix(1);
    const bool rows = s.starts_with("rowspan=\"");
    if (!rows && !s.starts_with("colspan=\"")) return {};
    // Both prefixes are 9 characters long, and the closing quote makes 10 that are not digits. For
    // rowspan="2", 11 characters, this takes 1 character from position 9, the 2. The size test
    // keeps the subtraction from wrapping round on a shorter text, which then yields no digits and
    // so no attribute.
    const std::string_view digits = s.substr(9, s.size() > 10 ? s.size() - 10 : 0);
    if (digits.empty() || !s.ends_with('"') || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return {};
    // The leading blank is put back because the heading row sets the colspan text directly behind
    // the rowspan text, and the blank is what separates the two attributes.
    return (blank ? Html(" ") : Html()) + (rows ? Html("rowspan=\"") : Html("colspan=\"")) + HtmlEscaped(digits) + "\"";
}

Html TrimmedColour(int index, std::int32_t custom) { return HtmlEscaped(Trim(HtmlColor(index, custom))); }

}  // namespace

void HtmlFrame::OpenReportHtmlFile(std::string_view fileName) {
    const bool entryPage = flags_.CurrentReportCode == ReportCode::TournamentEntry;
    const RunPageFolder& folder = OpenRunPageFolder(pool_, run_, flags_, entryPage, false);
    const std::string name(Trim(fileName));
    const MessageText path = PathText(folder.path) + "/" + name;
    std::optional<Failure> failure;
    // The first reason found wins: the name, then a refused folder, and only then is the file
    // opened. A bad name therefore never reaches the file system as a path.
    if (!IsOneName(name)) {
        failure = NotOneName();
    } else if (folder.refused) {
        failure = folder.refused;
    } else {
        const std::filesystem::path file(name);
        failure = file_.Open(folder.folder, file, run_.PagesUse, path, NewPageMode(run_, folder, file));
    }
    if (!failure) return;
    // The pages before it are settled first: the message says which are in place.
    if (auto earlier = file_.Finish())
        PageNotWritten(*earlier);
    else
        PageNotWritten({*failure, path, true});
}

// The failure is only returned, neither shown nor flagged here; PageNotWritten does both. With no
// page open there is nothing to do and no failure.
std::optional<PageFailure> HtmlFrame::ClosePage() {
    if (!file_.IsOpen()) return std::nullopt;
    return file_.Close(run_.PagesWritten);
}

void HtmlFrame::FinishPages() {
    if (auto failure = file_.Finish()) PageNotWritten(*failure);
}

void HtmlFrame::PageNotWritten(const PageFailure& failure) {
    // The open page is given up before the message is shown, so it is already gone while the user
    // reads.
    file_.Discard();
    messages_.ShowInfoMessage(PageFailureText(run_, failure));
    flags_.CancelFlag = CancelState::Stopped;
}

void HtmlFrame::FooterNotWritten(const Failure& failure) {
    file_.Discard();
    messages_.ShowInfoMessage(FailureText("An error occurred writing the HTML file footer.", failure));
    flags_.CancelFlag = CancelState::Stopped;
}

HtmlFrame::~HtmlFrame() {
    // A run ending with an error says so itself; its pages are still waited for.
    if (std::uncaught_exceptions() > 0) {
        (void)file_.Finish();
        // Returning here keeps a second message from covering the error that is already on its way
        // up.
        return;
    }
    // A destructor must not let an exception out, as that would end the program, so whatever
    // showing the message throws stops here.
    try {
        FinishPages();
    } catch (...) {
        // A message that cannot be shown changes nothing on disk.
    }
}

Html HtmlFrame::RuleLine() const {
    const ReportRecord& r = pool_.Report;
    // With the rule switched off a plain break stands in, so callers always get something that
    // separates the two parts.
    if (!r.LineOn.Is('Y')) return HtmlLineBreak();
    return "<hr noshade size=\"" + HtmlNumber(r.LineSize) + "\" color=\"" +
           TrimmedColour(r.LineColor, r.LineCustomColor) + "\">";
}

// Compared as the record is stored, field by field: the bytes between its
// fields are never read.
bool HtmlFrame::RulesBuiltFor(ReportCode code, const ReportRecord& report) const {
    // The empty record marks that no rules were built yet. The code alone could not tell, because
    // rulesCode_ starts as PickSheet and would match a first pick sheet page.
    if (rulesRecord_.empty() || rulesCode_ != code) return false;
    const auto stored = EncodeRecord(report);
    return std::equal(stored.begin(), stored.end(), rulesRecord_.begin(), rulesRecord_.end());
}

void HtmlFrame::NoteRulesBuiltFor(ReportCode code, const ReportRecord& report) {
    rulesCode_ = code;
    const auto stored = EncodeRecord(report);
    rulesRecord_.assign(stored.begin(), stored.end());
}

void HtmlFrame::WriteHead(ReportCode code) {
    // Stays null for other reports, and for an entry page whose EntryHead was not set; the four
    // hooks below are then skipped and the plain head is written.
    EntryPageHead* entry = code == ReportCode::TournamentEntry ? EntryHead : nullptr;
    if (entry != nullptr) entry->WriteOpening(*this);
    WriteLine("<html>");
    WriteLine("<head>");
    if (entry != nullptr) entry->WriteHeadStart(*this);
    WriteLine("<title>" + HtmlEscaped(Trim(run_.WorkingReportTitle)) + "</title>");
    WriteLine("");
    WriteLine("<style type=text/css>");
    // The HTML comment around the rules is the old custom that keeps browsers without style sheet
    // support from showing them as text.
    WriteLine("<!--");
    if (entry != nullptr) entry->WriteEntryStyles(*this);
    // The style sheet keeps its values to what a rule can hold.
    for (const Html& rule : PageStyleRules(Rules, code)) WriteLine(rule);
    WriteLine("-->");
    WriteLine("</style>");
    if (entry != nullptr) entry->WriteScripts(*this);
    WriteLine("</head>");
    if (!pool_.Report.HeaderHtmlFile.IsBlank()) IncludeCustomHtml("header");
}

void HtmlFrame::WriteHtmlReportHeader(ReportCode code, const ReportPage* page) {
    try {
        const ReportRecord& r = pool_.Report;
        if (!RulesBuiltFor(code, r)) {
            Rules = WriteStyleSheet(r, code);
            // Noted only after the rules are built: if WriteStyleSheet throws, the note still
            // describes the rules the frame holds.
            NoteRulesBuiltFor(code, r);
        }
        // The row count belongs to one page, so it starts again here while Rules carry over.
        Rows.HtmlRowCount = 0;

        // The body tag is collected in a string instead of being written at once. The menu is
        // added to it, and the heading branch below puts it in front of its first line.
        Html body = "<body";
        // The default colour writes no attribute, which leaves the background to the browser or
        // the style sheet.
        if (NormaliseColorIndex(r.BodyBackgroundColor) != kColorDefault)
            body += " bgcolor=\"" + TrimmedColour(r.BodyBackgroundColor, r.BodyBackgroundCustomColor) + "\"";
        const StoredPath imagePath = r.BackgroundImage.Path();
        const std::string image = WebImageAddress(PathBytesInText::Of(imagePath).Bytes());
        if (!image.empty()) body += " background=\"" + HtmlEscaped(image) + "\"";
        body += ">";

        Rows.OddRow = true;
        WriteHead(code);

        if (Paged() && r.HyperlinkLocation >= 0 && r.HyperlinkLocation <= 2 && r.HyperlinkStyle != 4 &&
            Navigation != nullptr)
            Navigation->WriteJumpToNavigation(*this);

        if (flags_.BuildingWebSite && pool_.Setup.WebSiteMenu.Is('Y')) {
            Rows.OddRow = false;
            Rows.GetRowClass();
            body += "<table border=\"0\" align=\"center\" width=\"100%\"><tr><td class=\"links\"><div align=\"center\">";
            for (std::size_t i = 0; i < run_.SiteMenu.size(); ++i) {
                // The bar goes before each entry but the first, so three entries get two bars and
                // a single one none.
                if (i > 0) body += "&nbsp;&nbsp;|&nbsp;&nbsp;";
                body += HtmlLink(run_.SiteMenu[i].File, HtmlEscaped(run_.SiteMenu[i].Caption));
            }
            body += "</div></td></tr></table><p>";
        }

        // These branches are what writes the collected body string. Bracket must be set before a
        // bracket report's header is asked for, since without it neither the body tag nor the menu
        // reaches the page.
        if (IsTabularReport(code)) {
            WriteTitleBlock(code, body);
            WriteHeadingRow(code, page);
        } else if (code == ReportCode::WebSite) {
            WriteLine(body + "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\"><tr><td>");
            WriteLine("<p class=\"title\">" + HtmlEscaped(Trim(run_.WorkingReportTitle)) + "</p>");
            WriteLine("</td></tr></table>");
        } else if ((IsBracketReport(code)) && Bracket != nullptr) {
            WriteBracketHeading(*this, code, body, *Bracket);
        }
    } catch (const ZbError& e) {
        // Only ZbError is turned into a message; other exceptions pass through to the caller. The
        // page stays open here, unlike in PageNotWritten.
        messages_.ShowInfoMessage(FailureText("An error occurred writing the HTML file header.", e.AsFailure()));
        flags_.CancelFlag = CancelState::Stopped;
    }
}

void HtmlFrame::WriteTitleBlock(ReportCode code, const Html& body) {
    WriteLine(body + "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\"><tr><td>");
    WriteLine("<p class=\"title\">" + HtmlEscaped(Trim(run_.WorkingReportTitle)) + "</p>");
    // The paragraph stays open so that the As-of or scenario line falls inside it; the closing tag
    // comes after the branches.
    WriteLine("<p class=\"subtitle\">" + HtmlEscaped(pool_.Setup.TourneyName.RTrimmed()));
    if (IsOneOf(code, {ReportCode::Standings, ReportCode::PlayerScenarios})) {
        // The status names rounds, which the organiser types.
        WriteLine("<br><span class=\"asoftitle\">As of " + HtmlEscaped(Today) +
                  HtmlEscaped(TrimRight(ReadTournamentStatus(pool_).Caption)) + "</span>");
    } else if (code == ReportCode::TournamentScenarios) {
        WriteLine("<br><span class=\"asoftitle\">If " + HtmlEscaped(TrimRight(ScenarioWinnerTeam)) + " beats " +
                  HtmlEscaped(TrimRight(ScenarioLoserTeam)) + "</span>");
    }
    WriteLine("</p>");
    // Closes the title's table and opens a second one whose first cell stays open: the heading
    // table written next is nested in that cell.
    WriteLine("</td></tr></table><table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">");
    WriteLine("<tr><td valign=\"top\">&nbsp;");
}

void HtmlFrame::WriteHeadingRow(ReportCode code, const ReportPage* page) {
    // Without a page there are no columns to name, so no heading table is opened and the page
    // stops after the title block.
    if (page == nullptr) return;
    const ReportRecord& r = pool_.Report;
    if (code == ReportCode::PlayerSummary) {
        WriteSummaryHeadingRow(*page);
        return;
    }
    WriteLine("<table border=\"" + HtmlNumber(r.HeaderTableBorderSize) + "\" align=\"center\" width=\"" +
              HtmlNumber(ReportPageUsage(r, code, flags_.StandingsMode)) + "%\" cellspacing=\"" +
              HtmlNumber(r.CellSpacing) + "\" cellpadding=\"" + HtmlNumber(r.CellPadding) + "\">");
    WriteLine("  <tr>");
    // These two reports have a second heading row from SubColumns. A first-row cell with a rowspan
    // of 2 reaches down into it, so SubColumns must hold cells only for the places left under the
    // others.
    const bool twoRows = IsOneOf(code, {ReportCode::Standings, ReportCode::TournamentScenarios});
    const bool indented = IsOneOf(code, {ReportCode::TournamentSummary, ReportCode::ChampionsSummary, ReportCode::TournamentHistory, ReportCode::ReportPackage});
    for (const ReportColumn& c : page->Columns) {
        Html cell = indented ? Html("   <th width=\"") : Html("<th width=\"");
        cell += HtmlEscaped(Trim(c.Width)) + "%\"";
        // Rowspan is trimmed on both sides, Colspan only on the right, to keep its leading blank.
        // rowspan="1" and colspan="3" with that blank come out as two separate attributes.
        if (twoRows) cell += " " + SpanAttribute(Trim(c.Rowspan)) + SpanAttribute(TrimRight(c.Colspan));
        cell += ">" + HeadingHtml(c.Heading) + "</th>";
        WriteLine(cell);
    }
    WriteLine("  </tr>");
    if (twoRows) {
        WriteLine("  <tr>");
        // Unlike the first row, this heading is escaped as one text, so a line feed in it does not
        // become a break.
        for (const ReportColumn& c : page->SubColumns)
            WriteLine("<th width=\"" + HtmlEscaped(c.Width) + "%\">" + HtmlEscaped(c.Heading) + "</th>");
        WriteLine("  </tr>");
    }
}

void HtmlFrame::WriteSummaryHeadingRow(const ReportPage& page) {
    const ReportRecord& r = pool_.Report;
    WriteLine("<table border=\"" + HtmlNumber(r.HeaderTableBorderSize) + "\" width=\"100%\" cellspacing=\"" +
              HtmlNumber(r.CellSpacing) + "\" cellpadding=\"" + HtmlNumber(r.CellPadding) + "\">");
    WriteLine("  <tr>");
    WriteLine("<th width=\"3%\">&nbsp;</th>");
    // The label column comes first; each player's ID stands upright, a letter a line.
    for (std::size_t i = 1; i < page.Columns.size(); ++i) {
        Html id;
        // An ID of AB becomes A<br>B<br>, with a break after the last letter too.
        for (std::string_view letter : StoredLetters(TrimRight(page.Columns[i].Heading)))
            id += HtmlEscaped(UpperVerticalLetter(letter)) + HtmlLineBreak();
        WriteLine("<th width=\"3%\">" + id + "</th>");
    }
    WriteLine("  </tr>");
}

const RunIncludedFile& HtmlFrame::IncludedFile(bool header) {
    const StoredPath stored = (header ? pool_.Report.HeaderHtmlFile : pool_.Report.FooterHtmlFile).Path();
    const std::string& path = PathBytesMatched::Of(stored).Bytes();
    std::optional<RunIncludedFile>& kept = header ? run_.IncludedHeader : run_.IncludedFooter;
    // The kept copy counts only while the setting names the same path; a changed path is read
    // anew.
    if (kept && kept->setting == path) return *kept;
    const std::string k = header ? "header" : "footer";
    const PathSetting setting = header ? PathSetting::HeaderHtmlFile : PathSetting::FooterHtmlFile;
    RunIncludedFile file;
    file.setting = path;
    const TextFileRead read =
        path.empty() ? TextFileRead{{}, std::nullopt, true} : ReadConfirmedFile(pool_, setting, run_.Fence);
    if (read.missing) {
        file.message = "Your custom HTML " + k + " file could not be found.\n\n" + PathText(stored) +
                       "\n\nThe report will not include your custom HTML " + k + ".";
    } else if (read.failure) {
        file.message = FailureText("An error occurred trying to include your custom HTML " + k +
                                       " file and will not be included in the report.",
                                   *read.failure);
    } else {
        file.bytes = std::move(read.bytes);
    }
    // A message is kept just like the bytes, so a missing or unreadable file is not tried again
    // for the next page. The returned reference points into the run and holds until this slot is
    // filled again.
    kept = std::move(file);
    return *kept;
}

void HtmlFrame::IncludeCustomHtml(std::string_view kind) {
    // Checked, opened and read once a run: every page gets the same bytes.
    const RunIncludedFile& file = IncludedFile(kind == "header");
    if (!file.message.Empty()) {
        messages_.ShowInfoMessage(file.message);
        // The page goes on without the custom part, and CancelFlag is left alone: a bad custom
        // file does not stop the run.
        return;
    }
    // Only a file this user named for the pool is read at all: its markup
    // goes in as it is.
    for (std::string_view line : SplitLines(file.bytes)) WriteLine(OrganiserHtml(TrimRight(line), true));
}

}  // namespace zb
