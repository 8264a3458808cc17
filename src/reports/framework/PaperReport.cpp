/*
 * Lays out printed pool reports on a PaperSurface: page headings, column bands, long text and
 * footers, with positions in twips from the page corner. StartPaperReport opens the document, and
 * PrintPaperHeader then sets the left edges and the cursor that the column headings and rows build
 * on. A finished row only marks the page as full; the footer, new page and heading wait until
 * StartRowPage is called for the next one. Most methods leave their font, colour and alignment on
 * the surface, so the order of calls matters. Failures end in CancelFlag, which is checked before
 * drawing goes on.
 */
#include "reports/framework/PaperReport.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

#include "model/ColorTable.h"
#include "model/Cp1252.h"
#include "model/StoredUpperCase.h"
#include "model/Errors.h"
#include "model/Template.h"
#include "reports/framework/PaperRecorder.h"
#include "scoring/TournamentStatus.h"
#include "model/ReportCodes.h"

namespace zb {

namespace {

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
long Round(double v) { return static_cast<long>(std::nearbyint(v)); }

// A stored point size below 1 (a damaged or foreign pool) draws at 1 point.
double Points(std::int16_t size) { return std::max<double>(1, size); }

// A stored page usage outside 1-100 uses the whole width.
double Usage(std::int16_t usage) { return (usage < 1 || usage > 100) ? 100 : usage; }

}  // namespace

std::int32_t PaperColor(int index, std::int32_t custom) { return PrintColor(NormaliseColorIndex(index), custom); }

// Finds the longest head that fits by a binary search over the letter count, measured in the font
// now set on the surface. Text that fits comes back unchanged, while a cut text loses its trailing
// blanks. The result is empty when the width is zero or less, or when not even one letter fits.
std::string CutToWidth(PaperSurface& vp, std::string_view text, double width) {
    if (width <= 0) return {};
    if (vp.TextWidth(text) <= width) return std::string(text);
    // Whole letters: a cut inside a stored reference would print its digits.
    std::size_t lo = 0, hi = StoredLetterCount(text);
    while (lo < hi) {
        // Rounded up so that the search ends: with lo 3 and hi 4, mid is 4 and either bound moves.
        // Rounded down it would be 3, and lo = mid would repeat forever.
        const std::size_t mid = (lo + hi + 1) / 2;
        if (vp.TextWidth(StoredLettersHead(text, mid)) <= width) lo = mid; else hi = mid - 1;
    }
    return std::string(TrimRight(StoredLettersHead(text, lo)));
}

// Tries the current size, then smaller sizes in half-point steps, then two lines at the smallest
// size. Only the choice is returned: the surface has its old font size back afterwards, so a
// caller must set fit.points itself before it measures or draws the lines. A width of zero or less
// leaves the text in one line at the current size.
CellFit FitToCell(PaperSurface& vp, std::string_view text, double width) {
    const double size = vp.Font().size;
    CellFit fit{size, {std::string(text)}};
    if (width <= 0 || vp.TextWidth(text) <= width) return fit;
    // The destructor puts the size back on each return below, and also when measuring throws.
    struct Restore {
        PaperSurface& vp;
        double size;
        ~Restore() { vp.SetFontSize(size); }
    } restore{vp, size};
    // Starts at the largest half point below the current size: 10 gives ceil(19) / 2 = 9.5, and
    // 10.25 gives ceil(19.5) / 2 = 10. The first size at which the whole text fits is taken.
    for (double points = std::ceil(size * 2 - 1) / 2; points >= kSmallestCellPoints; points -= 0.5) {
        vp.SetFontSize(points);
        fit.points = points;
        if (vp.TextWidth(text) <= width) return fit;
    }
    // Two lines at the smallest size, broken after the last word that fits.
    vp.SetFontSize(kSmallestCellPoints);
    fit.points = kSmallestCellPoints;
    std::string first;
    // Each blank ends a candidate head, and the last one that fits is kept. For "Round of Sixteen"
    // the heads are "Round" and "Round of"; the full text is not tried again, since it has just
    // failed at this size. Empty heads come from leading blanks and are passed over.
    for (std::size_t space = text.find(' '); space != std::string_view::npos; space = text.find(' ', space + 1)) {
        const std::string_view head = TrimRight(text.substr(0, space));
        if (!head.empty() && vp.TextWidth(head) <= width) first = std::string(head);
        else if (!head.empty()) break;
    }
    // Without a word that fits, the first line is cut between letters instead.
    if (first.empty()) first = CutToWidth(vp, text, width);
    // The first line is a head of the text, so its length is where the remainder starts; Trim
    // removes the blank at the break.
    const std::string_view rest = Trim(text.substr(std::min(first.size(), text.size())));
    fit.lines = {first};
    // There is no third line: what does not fit in the second is dropped.
    if (!rest.empty()) fit.lines.push_back(CutToWidth(vp, rest, width));
    return fit;
}

// Style 'S' takes the widths ending in S; any other stored letter takes those ending in D. The
// region width is not read from the record but handed in by the caller.
BracketColumnWidths StoredBracketWidths(const ReportRecord& r, double regionWidth) {
    BracketColumnWidths w;
    w.region = regionWidth;
    const bool single = r.PaperBracketStyle.Is('S');
    w.round = single ? std::array<double, 6>{double(r.Round1WidthS), double(r.Round2WidthS), double(r.Round3WidthS),
                                             double(r.Round4WidthS), double(r.Round5WidthS), double(r.Round6WidthS)}
                     : std::array<double, 6>{double(r.Round1WidthD), double(r.Round2WidthD), double(r.Round3WidthD),
                                             double(r.Round4WidthD), double(r.Round5WidthD), double(r.Round6WidthD)};
    w.champion = single ? r.ChampionWidthS : r.ChampionWidthD;
    return w;
}

PaperReport::PaperReport(PaperSurface& vp, Pool& pool, const Settings& settings, RunFlags& flags,
                         Messages& messages)
    : vp_(vp), pool_(pool), settings_(settings), flags_(flags), msg_(messages) {}

// Only shows the message. A caller whose failure must end the run sets CancelFlag itself; the
// footer measurement and the title fit go on without doing so.
void PaperReport::ShowFailure(std::string_view sentence, const std::exception& e) {
    msg_.ShowInfoMessage(FailureText(std::string(sentence), FailureOf(e)));
}

// A Today function, when set, replaces the clock. Otherwise the date is in local time with leading
// zeros, such as 03/09/2024, which takes 10 of the 16 characters.
std::string PaperReport::TodayText() const {
    if (Today) return Today();
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%m/%d/%Y", &local);
    return text;
}

// ---- styles ----

void PaperReport::SetStyle(const Style& s) {
    // The font name is trimmed here because the styles carry it as stored. Strikethrough, fill and
    // pen are not part of a style and stay as they were.
    vp_.SetTextColor(s.color);
    vp_.SetFontSize(s.size);
    vp_.SetFontName(TrimRight(s.font));
    vp_.SetFontBold(s.bold);
    vp_.SetFontItalic(s.italic);
}

// A flag counts as on only when it holds 'Y'; a blank or any other letter reads as off. The size
// is read from the pool at each call, so a size lowered by FitTitleFont holds for the following
// pages too.
PaperReport::Style PaperReport::TitleStyle() const {
    const ReportRecord& r = pool_.Report;
    return {r.TitleFontName.View(), r.TitleBold.Is('Y'), r.TitleItalic.Is('Y'), Points(r.TitleSize),
            PaperColor(r.TitleColor, r.TitleCustomColor)};
}
PaperReport::Style PaperReport::SubTitleStyle() const {
    const ReportRecord& r = pool_.Report;
    return {r.SubTitleFontName.View(), r.SubTitleBold.Is('Y'), r.SubTitleItalic.Is('Y'), Points(r.SubTitleSize),
            PaperColor(r.SubTitleColor, r.SubTitleCustomColor)};
}
PaperReport::Style PaperReport::AsOfStyle() const {
    const ReportRecord& r = pool_.Report;
    return {r.AsOfTitleFontName.View(), r.AsOfTitleBold.Is('Y'), r.AsOfTitleItalic.Is('Y'), Points(r.AsOfTitleSize),
            PaperColor(r.AsOfTitleColor, r.AsOfTitleCustomColor)};
}
PaperReport::Style PaperReport::FooterStyle() const {
    const ReportRecord& r = pool_.Report;
    return {r.FooterFontName.View(), r.FooterBold.Is('Y'), r.FooterItalic.Is('Y'), Points(r.FooterSize),
            PaperColor(r.FooterColor, r.FooterCustomColor)};
}

// Leaves the style set on the surface. The headings depend on that: they call this for the height
// and then print in the same style without another SetStyle.
double PaperReport::StyleHeight(const Style& s) {
    SetStyle(s);
    return vp_.TextHeight("X");
}

// Changes only size and name, so the height is taken with the bold and italic of the style set
// before. The caller has to set its own font again before printing.
double PaperReport::HeightOfX(std::string_view font, double size) {
    vp_.SetFontSize(size);
    vp_.SetFontName(font);
    return vp_.TextHeight("X");
}

// Run before a document or page is opened through PaperReportAction, so that pen and fill settings
// from earlier drawing do not carry over.
void PaperReport::ResetDrawing() {
    vp_.SetFontStrikethru(false);
    vp_.SetFillStyle(FillStyle::Transparent);
    vp_.SetPenStyle(PenStyle::Solid);
    vp_.SetPenWidth(1);
    vp_.SetPenColor(0);
}

// The stored line size counts in steps of 15 twips, so a size of 2 draws with a pen of 30. The pen
// goes back to width 1 and colour 0 afterwards; otherwise the comments box on the next page would
// be drawn with the rule's pen, because NewReportPage does not reset the drawing state.
void PaperReport::DrawRule(double y) {
    const ReportRecord& r = pool_.Report;
    vp_.SetPenWidth(15.0 * r.LineSize);
    vp_.SetPenColor(PaperColor(r.LineColor, r.LineCustomColor));
    vp_.DrawLine(PaperHeadingLeft, y, vp_.PageWidth() - vp_.MarginRight(), y);
    vp_.SetPenWidth(1);
    vp_.SetPenColor(0);
}

// Sets the font only and leaves the colours alone. PrintPickSheetHeadings uses this to draw round
// names in the data font on the heading's colours, while rows get their colours from
// SetPaperColors.
void PaperReport::SetDataStyle() {
    const ReportRecord& r = pool_.Report;
    vp_.SetFontName(r.DataFontName.RTrimmed());
    vp_.SetFontSize(Points(r.DataSize));
    vp_.SetFontBold(r.DataBold.Is('Y'));
    vp_.SetFontItalic(r.DataItalic.Is('Y'));
}

// A stored value outside 0 to 2 keeps whatever alignment the surface already has.
void PaperReport::SetHeadingAlignment() {
    switch (pool_.Report.HeadingAlign) {
        case 0: vp_.SetTextAlign(PaperAlign::Left); break;
        case 1: vp_.SetTextAlign(PaperAlign::Right); break;
        case 2: vp_.SetTextAlign(PaperAlign::Center); break;
        default: break;
    }
}

// ---- document life ----

void PaperReport::PaperReportAction(PaperAction action) {
    const ReportRecord& r = pool_.Report;
    try {
        const bool reportSpecific = r.OrientationMode.Is('R');
        const PaperOrientation wanted = ReportOrientation;
        if (action == PaperAction::Start) {
            // Has to come before CalculateFooterHeight, since it sets PaperFooterHeight to zero
            // along with the rest of the layout.
            StartRunState();
            if (reportSpecific) vp_.SetOrientation(wanted);
            vp_.SetPhysicalPage(r.UsePhysicalPage.Is('Y'));
            vp_.SetPreviewGuides(r.ShowGuides.Is('Y') && flags_.CurrentReportCode != ReportCode::ReportPackage);
            vp_.SetDocumentTitle(Trim(WorkingReportTitle));
            ResetDrawing();
            vp_.StartDoc();
            // Must be done before the first row: the page limit in GetRemainingPageHeight
            // subtracts this height.
            CalculateFooterHeight();
        } else if (action == PaperAction::NewPage) {
            pageFull_ = false;
            if (reportSpecific) vp_.SetOrientation(wanted);
            ResetDrawing();
            vp_.NewPage();
        } else if (action == PaperAction::Close) {
            // A stopped run discards its open document; any other cancel state still ends it
            // normally.
            if (flags_.CancelFlag != CancelState::Stopped) {
                vp_.EndDoc();
            } else {
                vp_.KillDoc();
            }
        }
        // The surface can report trouble through its code instead of an exception. Here each
        // nonzero code stops the run, kPaperIgnorable included.
        if (vp_.ErrorCode() != 0) flags_.CancelFlag = CancelState::Stopped;
    } catch (const std::exception& e) {
        ShowFailure("An error occurred trying to initialize the paper report.", e);
        flags_.CancelFlag = CancelState::Stopped;
    }
}

void PaperReport::StartRunState() {
    // The frame serves run after run: what the last run left (a full last
    // page, the questions asked, the page layout) must not reach this one.
    PaperHeadingTop = PaperHeadingLeft = PaperBodyLeft = PaperCursorY = PaperNextLineBottom = 0;
    PaperRowHeight = PaperLineHeight = PaperColumnX = PaperBodyWidth = PaperFooterHeight = 0;
    SummaryColumnWidth = SummaryColumnX = 0;
    OddRow = true;
    DataFontFitAsked = false;
    TitleFontFitAsked = false;
    tooWideWarned_ = false;
    tooManyPlayersWarned_ = false;
    pageFull_ = false;
}

// The orientation is saved first, because the Start action overwrites it with ReportOrientation
// when the pool's OrientationMode is 'R'.
void PaperReport::StartPaperReport() {
    SavedPrinterOrientation = vp_.Orientation();
    PaperReportAction(PaperAction::Start);
}

// Needs an earlier StartPaperReport, which fills the saved value. It restores the orientation
// whether or not the report changed it.
void PaperReport::RestorePrinterOrientation() {
    vp_.SetOrientation(SavedPrinterOrientation);
}

void PaperReport::CalculateFooterHeight() {
    try {
        // Sets the font piece by piece instead of through SetStyle, so the text colour stays as it
        // was. The footer font remains set afterwards.
        const Style footer = FooterStyle();
        vp_.SetFontSize(footer.size);
        vp_.SetFontName(TrimRight(footer.font));
        vp_.SetFontBold(footer.bold);
        vp_.SetFontItalic(footer.italic);
        // Fixed room of 250 twips, 15 more for a rule, and one line of footer text: with the rule
        // on and a line of 180 the height is 445.
        PaperFooterHeight = 250 + (pool_.Report.LineOn.Is('Y') ? 15 : 0) + vp_.TextHeight("X");
    } catch (const std::exception& e) {
        ShowFailure("An error occurred trying to calculate the paper footer height.", e);
        // A usable height is still needed after a failure, since page breaks are worked out from
        // it.
        PaperFooterHeight = 720;
    }
}

// ---- page geometry ----

long PaperReport::GetRemainingPageHeight() {
    // This is the lowest y a row may reach, measured from the top of the page, and not the room
    // left under the cursor. A page of 15840 with a bottom margin of 720 and a footer of 445 gives
    // 14675 wherever the cursor stands.
    return Round(vp_.PageHeight() - vp_.MarginBottom() - PaperFooterHeight);
}

// Compares the bottom of the next line with the page limit: at a limit of 14675 a line ending at
// 14675 still fits and one ending at 14676 does not. Only the flag is set, so a report that ends
// exactly here gets no empty last page.
void PaperReport::MarkPageIfFull() { pageFull_ = GetRemainingPageHeight() < PaperNextLineBottom; }

// To be called before a row is drawn; on false the row must not be drawn, because the run has
// stopped. The footer goes first, while PaperNextLineBottom still belongs to the old page.
// NewReportPage then clears the flag and the heading places the cursor for the new page.
bool PaperReport::StartRowPage() {
    if (pageFull_) {
        PrintPaperFooter(flags_.CurrentReportCode);
        NewReportPage();
        if (flags_.CancelFlag == CancelState::Stopped) return false;
        PrintPaperHeader(flags_.CurrentReportCode);
    }
    return flags_.CancelFlag != CancelState::Stopped;
}

void PaperReport::AdjustBottomMargin() {
    try {
        // Closes a row: the cursor moves down by the row's height, and the line after it is
        // measured in the font now set. With the cursor at 3000, a row of 240 and a line of 220,
        // the cursor becomes 3240 and the next line ends at 3460.
        PaperCursorY += Round(PaperRowHeight);
        PaperLineHeight = vp_.TextHeight("X");
        PaperNextLineBottom = Round(PaperCursorY + PaperLineHeight);
        vp_.SetTextAlign(PaperAlign::Left);
        MarkPageIfFull();
    } catch (const std::exception& e) {
        ShowFailure("An error occurred trying to adjust the bottom paper margins.", e);
        flags_.CancelFlag = CancelState::Stopped;
    }
}

void PaperReport::NewReportPage() {
    // Unlike the NewPage action, this neither sets the orientation again nor resets pen and fill.
    pageFull_ = false;
    try {
        vp_.NewPage();
        if (vp_.ErrorCode() != 0) flags_.CancelFlag = CancelState::Stopped;
    } catch (const std::exception& e) {
        ShowFailure("An error occurred trying to create a new page.", e);
        flags_.CancelFlag = CancelState::Stopped;
    }
}

// Centres between left and the right margin, in the font now set, so the style has to be set
// first. With left 720, a page of 12240, a right margin of 720 and a text of 2000, x is 720 + 5400
// - 1000 = 5120. A text wider than that space starts left of it.
double PaperReport::CenterTextX(std::string_view text, double left) {
    return left + (vp_.PageWidth() - vp_.MarginRight() - left) / 2 - vp_.TextWidth(Trim(text)) / 2;
}

// ---- heading ----

void PaperReport::PrintPaperHeader(ReportCode code) {
    try {
        const ReportRecord& r = pool_.Report;
        // The first row of each page takes the odd colours, whatever the last page ended with.
        OddRow = true;
        PaperHeadingTop = Round(vp_.MarginTop() + r.HeadingTop);
        PaperHeadingLeft = Round(vp_.MarginLeft() + r.HeadingLeft);
        PaperCursorY = r.BodyTop;
        // Worked out anew for each page, because SetupPaperBody adds its centring shift to this
        // field; without that the pick sheet would drift sideways from page to page.
        PaperBodyLeft = Round(vp_.MarginLeft() + r.BodyLeft);
        if (IsTabularReport(code)) {
            PrintListHeading(code);
        } else if (IsBracketReport(code)) {
            PrintBracketHeading();
        }
    } catch (const std::exception& e) {
        ShowFailure("An error occurred writing the paper header.", e);
        flags_.CancelFlag = CancelState::Stopped;
        // No column headings are drawn under a heading that failed. Those below catch their own
        // exceptions and show their own sentence, so they stand outside this try.
        return;
    }
    // Bracket reports do not appear here: PrintBracketHeading calls PrintPickSheetHeadings itself.
    if (IsOneOf(code, {ReportCode::Standings, ReportCode::TournamentScenarios})) PrintStandingsHeadings();
    else if (code == ReportCode::PlayerListing) PrintPlayerListingHeadings();
    else if (code == ReportCode::ChampionsSummary) PrintChampionsSummaryHeadings();
    else if (code == ReportCode::TournamentHistory) PrintHistoryHeadings();
    else if (code == ReportCode::TournamentSummary) PrintTournamentSummaryHeadings();
    else if (code == ReportCode::PlayerSummary) PrintPlayerSummaryHeadings();
    else if (code == ReportCode::PlayerScenarios) PrintPlayerScenarioHeadings();
    else if (IsOneOf(code, {ReportCode::TournamentRules, ReportCode::TournamentPrizes, ReportCode::TournamentNews})) PrintTournamentTextHeadings();
    else if (code == ReportCode::ReportPackage) PrintReportPackageHeadings();
}

void PaperReport::PrintListHeading(ReportCode code) {
    const std::string title(Trim(WorkingReportTitle));
    const double y1 = PaperHeadingTop;
    SetStyle(TitleStyle());
    const double titleHeight = vp_.TextHeight("X");
    vp_.SetCurrentX(CenterTextX(title, PaperHeadingLeft));
    vp_.SetCurrentY(y1);
    vp_.PrintText(title);

    // One line of 10-point Arial separates title and tournament name, measured with the title's
    // bold and italic still on. StyleHeight then also sets the style in which the name is printed.
    const double y2 = y1 + titleHeight + HeightOfX("Arial", 10);
    const double subHeight = StyleHeight(SubTitleStyle());
    const std::string tourney = pool_.Setup.TourneyName.RTrimmed();
    vp_.SetCurrentX(CenterTextX(tourney, PaperHeadingLeft));
    vp_.SetCurrentY(y2);
    vp_.PrintText(tourney);

    const double y3 = y2 + subHeight;
    std::string asOf;
    if (IsOneOf(code, {ReportCode::Standings, ReportCode::PlayerScenarios})) {
        asOf = "As of " + TodayText() + std::string(TrimRight(GetTournamentStatus(pool_)));
    } else if (code == ReportCode::TournamentScenarios) {
        asOf = "If " + std::string(TrimRight(ScenarioWinnerTeam)) + " beats " + std::string(TrimRight(ScenarioLoserTeam));
    }
    if (!asOf.empty()) {
        SetStyle(AsOfStyle());
        vp_.SetCurrentX(CenterTextX(asOf, PaperHeadingLeft));
        vp_.SetCurrentY(y3);
        vp_.PrintText(asOf);
    }
    PaperLineHeight = HeightOfX("Arial", 12);
    // The line at y3 keeps its room even when no third line is printed, so the body starts at the
    // same height either way. With y3 at 1650, a line of 276 and BodyTop 100, the cursor is 2026.
    PaperCursorY = Round(y3 + PaperLineHeight + pool_.Report.BodyTop);
}

void PaperReport::PrintBracketHeading() {
    const ReportRecord& r = pool_.Report;
    const double top = PaperHeadingTop;
    const double left = PaperHeadingLeft;
    // Prints in whatever style is set, so each block below sets its style first, mostly through
    // StyleHeight.
    auto printAt = [this](double x, double y, std::string_view text) {
        vp_.SetCurrentX(x);
        vp_.SetCurrentY(y);
        vp_.PrintText(text);
    };
    auto blank = [](const std::string& s) { return Trim(s).empty(); };

    // Left block: instructions, tie-breaks, scoring.
    const double hi = StyleHeight({r.InstructionsFontName.View(), r.InstructionsBold.Is('Y'),
                                   r.InstructionsItalic.Is('Y'), Points(r.InstructionsSize),
                                   PaperColor(r.InstructionsColor, r.InstructionsCustomColor)});
    // A blank line is not printed but keeps its place: the second instruction stays one line below
    // the top even when the first is blank.
    if (!blank(Bracket.EntryInstructions1)) printAt(left, top, Trim(Bracket.EntryInstructions1));
    if (!blank(Bracket.EntryInstructions2)) printAt(left, top + hi, Trim(Bracket.EntryInstructions2));

    const double ht = StyleHeight({r.TieBreakFontName.View(), r.TieBreakBold.Is('Y'), r.TieBreakItalic.Is('Y'),
                                   Points(r.TieBreakSize), PaperColor(r.TieBreakColor, r.TieBreakCustomColor)});
    // Measured in the tie-break font and used again for the scoring lines, so both lists start at
    // the same x even when their fonts differ.
    const double w = vp_.TextWidth("Tie Breaks:  ");
    // Positions come from line heights alone and not from what was printed. With top 500, hi 200
    // and ht 180 the tie-breaks start at 1060; with hs 200 the scoring starts at 1060 + 360 + 400
    // = 1820.
    const double yT = top + hi + 2 * ht;
    // The caption belongs to the first line: when that is blank, "Tie Breaks:" is left out even if
    // later lines are shown. Scoring works the same way.
    if (!blank(Bracket.TieBreakLine[0])) {
        printAt(left, yT, "Tie Breaks:");
        printAt(left + w, yT, Trim(Bracket.TieBreakLine[0]));
    }
    if (!blank(Bracket.TieBreakLine[1])) printAt(left + w, yT + ht, Trim(Bracket.TieBreakLine[1]));
    if (!blank(Bracket.TieBreakLine[2])) printAt(left + w, yT + 2 * ht, Trim(Bracket.TieBreakLine[2]));

    const double hs = StyleHeight({r.ScoringFontName.View(), r.ScoringBold.Is('Y'), r.ScoringItalic.Is('Y'),
                                   Points(r.ScoringSize), PaperColor(r.ScoringColor, r.ScoringCustomColor)});
    const double yS = yT + 2 * ht + 2 * hs;
    if (!blank(Bracket.ScoringLine[0])) {
        printAt(left, yS, "Scoring:");
        printAt(left + w, yS, Trim(Bracket.ScoringLine[0]));
    }
    if (!blank(Bracket.ScoringLine[1])) printAt(left + w, yS + hs, Trim(Bracket.ScoringLine[1]));
    if (!blank(Bracket.ScoringLine[2])) printAt(left + w, yS + 2 * hs, Trim(Bracket.ScoringLine[2]));
    // From here on yEnd is the top of the lowest line of any block, not its bottom; the line
    // height is added once at the end.
    double yEnd = yS + 2 * hs;

    // Right block: the six player fields, captions ending at R.
    const double right =
        vp_.PageWidth() - vp_.MarginRight() - (r.PaperBracketStyle.Is('S') ? r.PlayerInfoPosS : r.PlayerInfoPosD);
    const Style heading{r.PlayerHeadingFontName.View(), r.PlayerHeadingBold.Is('Y'), r.PlayerHeadingItalic.Is('Y'),
                        Points(r.PlayerHeadingSize), PaperColor(r.PlayerHeadingColor, r.PlayerHeadingCustomColor)};
    const Style data{r.PlayerDataFontName.View(), r.PlayerDataBold.Is('Y'), r.PlayerDataItalic.Is('Y'),
                     Points(r.PlayerDataSize), PaperColor(r.PlayerDataColor, r.PlayerDataCustomColor)};
    const double hph = StyleHeight(heading);
    // A value is shown whole between R and the right margin.
    const double valueWidth = vp_.PageWidth() - vp_.MarginRight() - right;
    // Becomes the leftmost start of the six captions, which is the limit for the title. It begins
    // at the largest double so that the first caption replaces it.
    double lx = std::numeric_limits<double>::max();
    vp_.SetTextAlign(PaperAlign::Left);
    for (std::size_t k = 0; k < 6; ++k) {
        const double yk = top + static_cast<double>(k) * hph;
        const std::string caption(Trim(Bracket.Captions[k]));
        // Set again in each pass, because the value below leaves the data style on the surface.
        SetStyle(heading);
        const double captionHeight = vp_.TextHeight("X");
        // The caption is measured with one blank after it, which leaves that gap between caption
        // and value.
        const double cx = right - vp_.TextWidth(caption + " ");
        printAt(cx, yk, caption);
        lx = std::min(lx, cx);
        const std::string value(Trim(Bracket.Values[k]));
        SetStyle(data);
        const CellFit fit = FitToCell(vp_, value, valueWidth);
        // FitToCell has put the old size back, so the chosen one is set here before measuring and
        // printing.
        vp_.SetFontSize(fit.points);
        // Two lines can be taller than the caption and then start above it: with a caption of 200
        // and two lines of 130, y is yk - 30.
        const double lineHeight = vp_.TextHeight("X");
        // One line stands on the caption's middle; two lines share it.
        double y = yk + (captionHeight - static_cast<double>(fit.lines.size()) * lineHeight) / 2;
        for (const std::string& line : fit.lines) {
            printAt(right, y, line);
            y += lineHeight;
        }
    }

    // Title, fitted left of the captions, and the tournament's name.
    const std::string title(Trim(WorkingReportTitle));
    SetStyle(TitleStyle());
    // FitTitleFont compares the surface's current x plus the title's width with lx, so x must be
    // set before the call. The title is centred once more when printed, since its size may have
    // changed.
    vp_.SetCurrentX(CenterTextX(title, PaperHeadingLeft));
    FitTitleFont(lx);
    printAt(CenterTextX(title, PaperHeadingLeft), top, title);

    const double hsub = StyleHeight(SubTitleStyle());
    const std::string tourney = pool_.Setup.TourneyName.RTrimmed();
    const double ySub = top + 2 * hsub;
    printAt(CenterTextX(tourney, PaperHeadingLeft), ySub, tourney);
    PaperLineHeight = 2 * hsub;
    yEnd = std::max(yEnd, ySub);

    // Comments box under the player fields.
    const double y6 = top + 5 * hph;
    // y6 is the top of the sixth player field, which stays the lowest point of this block when no
    // comments are shown.
    double lowest = y6;
    if (Bracket.CommentsShown) {
        const std::string comments(Trim(pool_.Setup.ReportComments.View()));
        // Cut at the first two line feeds; the carriage return before each goes.
        std::array<std::string, 3> lines;
        // Returns the text from one position up to a line feed. In "A\r\nB" the line feed is at 2
        // and the carriage return at 1 is dropped, leaving "A". The test end > from keeps an empty
        // line from looking at a character before its own start.
        auto upTo = [&comments](std::size_t from, std::size_t lf) {
            std::size_t end = lf;
            if (end > from && comments[end - 1] == '\r') --end;
            return comments.substr(from, end - from);
        };
        const std::size_t lf1 = comments.find('\n');
        if (lf1 == std::string::npos) {
            lines[0] = comments;
        } else {
            lines[0] = upTo(0, lf1);
            const std::size_t lf2 = comments.find('\n', lf1 + 1);
            if (lf2 == std::string::npos) {
                lines[1] = comments.substr(lf1 + 1);
            } else {
                lines[1] = upTo(lf1 + 1, lf2);
                // The third line takes all that is left, further line feeds included.
                lines[2] = comments.substr(lf2 + 1);
            }
        }
        const double hc = StyleHeight({r.CommentsFontName.View(), r.CommentsBold.Is('Y'), r.CommentsItalic.Is('Y'),
                                       Points(r.CommentsSize), PaperColor(r.CommentsColor, r.CommentsCustomColor)});
        const double pageRight = vp_.PageWidth() - vp_.MarginRight();
        // The box covers the right half of the heading, from its middle to the right margin.
        const double mid = PaperHeadingLeft + (pageRight - PaperHeadingLeft) / 2;
        // The box is three lines high and holds the three comment lines: with y6 at 2000 and hc
        // 200 it runs from 2400 to 3000, with lines at 2400, 2600 and 2800. The last of these is
        // handed on as the lowest point.
        vp_.DrawRectangle(mid, y6 + 2 * hc, pageRight, y6 + 5 * hc);
        for (std::size_t i = 0; i < 3; ++i) printAt(mid, y6 + (2 + static_cast<double>(i)) * hc, lines[i]);
        lowest = y6 + 4 * hc;
    }
    yEnd = std::max(yEnd, lowest);

    const double h12 = HeightOfX("Arial", 12);
    // Moves from the top of the lowest line to below it, by a line of 12-point Arial. The rule is
    // drawn there, and the body starts BodyTop further down.
    yEnd += h12;
    PaperLineHeight = h12;
    if (r.LineOn.Is('Y')) DrawRule(yEnd);
    PaperCursorY = Round(yEnd + r.BodyTop);
    // Needs PaperCursorY from the line above, as the band of round names is drawn at the cursor.
    // It sets its own font, so the Arial left by HeightOfX does not matter.
    PrintPickSheetHeadings();
}

void PaperReport::FitFontSize(std::int16_t& size, std::string_view question, std::string_view caption,
                              const std::function<bool()>& tooLarge, const std::function<void()>& resized) {
    // Lowers the size one point at a time until tooLarge says no, asking the user once before the
    // first step. An answer other than yes leaves the size as it is. If 18 is too large and 15
    // fits, there is one question and three steps. The size is changed in place through the
    // reference, and resized lets the caller place the text again before the next test.
    bool lowered = false;
    bool asked = false;
    while (tooLarge()) {
        if (!asked) {
            asked = true;
            const int answer = msg_.AskYesNo(question, MessageIcon::Question, caption);
            if (answer != kAnswerYes) break;
        }
        // At the floor the text is drawn as it is, however large.
        if (size <= kFontFitFloorPoints) break;
        size = static_cast<std::int16_t>(size - 1);
        lowered = true;
        vp_.SetFontSize(size);
        if (resized) resized();
    }
    // The smaller size is part of the pool's report settings from now on.
    if (lowered) pool_.PoolChanged = true;
}

void PaperReport::FitTitleFont(double lx) {
    // Checked once per run, so a second page asks nothing. The preference value 'N' turns the
    // check off altogether.
    if (TitleFontFitAsked || settings_.PrefBracketDoesNotFit.Is('N')) return;
    try {
        const std::string title(Trim(WorkingReportTitle));
        // The title has to end at least 100 twips left of the captions. With lx 7000 and a title
        // centred on 5000, a width of 4000 ends at 7000 and is too large, while 3800 ends at 6900
        // and passes. The x is centred anew after each step because the test reads it.
        FitFontSize(
            pool_.Report.TitleSize,
            "It appears that your current title font size is too large to fit in the heading area.\r\n\r\n"
            "Would you like Zembrook to automatically adjust the title font size in order to fit correctly?",
            "Adjust Title Font Size?", [&] { return vp_.CurrentX() + vp_.TextWidth(title) > lx - 100; },
            [&] { vp_.SetCurrentX(CenterTextX(title, PaperHeadingLeft)); });
        // Set even when the title fitted and no question was shown.
        TitleFontFitAsked = true;
    } catch (const std::exception& e) {
        ShowFailure("An error occurred trying to verify the bracket title will fit on one page.", e);
        TitleFontFitAsked = true;
    }
}

// ---- footer, package headings, colours ----

void PaperReport::PrintPaperFooter(ReportCode /*code*/) {
    try {
        // The footer stands one line below the cursor, so on a short page it follows the last row
        // and not the bottom edge. It has to be printed before the new page's heading changes
        // these positions.
        vp_.SetCurrentX(PaperHeadingLeft);
        vp_.SetCurrentY(PaperNextLineBottom);
        if (pool_.Report.LineOn.Is('Y')) DrawRule(vp_.CurrentY());
        SetStyle(FooterStyle());
        // Without a FooterCredit function an empty text is printed.
        vp_.PrintText(FooterCredit ? FooterCredit() : std::string());
    } catch (const std::exception& e) {
        ShowFailure("An error occurred writing the paper footer.", e);
        flags_.CancelFlag = CancelState::Stopped;
    }
}

void PaperReport::PackageReportHeading(std::string_view text) {
    try {
        // Relies on the column position and width that SetupPaperBody left from the page's
        // heading. The band is 1.5 lines high, so a line of 200 moves the cursor by 300.
        if (!StartRowPage()) return;
        SetPaperColors();
        const double d = 1.5 * vp_.TextHeight("X");
        vp_.TextBox(Trim(text), PaperColumnX, PaperCursorY, PaperBodyWidth, d, false, false, true);
        PaperCursorY += Round(d);
        PaperLineHeight = vp_.TextHeight("X");
        PaperNextLineBottom = Round(PaperCursorY + PaperLineHeight);
        MarkPageIfFull();
    } catch (const std::exception& e) {
        ShowFailure("An error occurred trying to package the report heading.", e);
        flags_.CancelFlag = CancelState::Stopped;
    }
}

void PaperReport::SetPaperColors() {
    const ReportRecord& r = pool_.Report;
    // Only reads OddRow. Switching it between rows is left to the code that writes them, and
    // PrintPaperHeader sets it back to odd.
    if (OddRow) {
        vp_.SetTextColor(PaperColor(r.DataOddForeColor, r.DataOddForeCustomColor));
        vp_.SetFillColor(PaperColor(r.DataOddBackColor, r.DataOddBackCustomColor));
    } else {
        vp_.SetTextColor(PaperColor(r.DataEvenForeColor, r.DataEvenForeCustomColor));
        vp_.SetFillColor(PaperColor(r.DataEvenBackColor, r.DataEvenBackCustomColor));
    }
}

// ---- column headings ----

void PaperReport::SetupPaperBody(double usage, bool checkWidth, double neededWidth) {
    const ReportRecord& r = pool_.Report;
    const double usable = vp_.PageWidth() - vp_.MarginLeft() - vp_.MarginRight();
    // With 10800 usable twips and a usage of 80 the body is 8640 wide, and the remaining 2160 is
    // split evenly, so the columns start 1080 to the right of PaperBodyLeft.
    PaperBodyWidth = usable * usage / 100;
    if (usage >= 100) {
        if (checkWidth) {
            // Shown once per run and not once per page; drawing goes on afterwards.
            if (PaperBodyWidth < neededWidth && !tooWideWarned_) {
                tooWideWarned_ = true;
                const std::string term = GetRegionTerm(pool_.Template);
                msg_.ShowInfoMessage(
                    "It appears that the Pick Sheet is too wide to fit on the page based on your page settings.\n\n"
                    "Here are some suggestions to make the Pick Sheet fit on the page:\n\n"
                    "1)  Try reducing your left and right page margins.  Select File...Page Setup to modify your "
                    "margin settings.\n\n"
                    "2) If you are printing in Portrait mode, try changing the mode to Landscape.  Select "
                    "File...Page Orientation to modify the page orientation.\n\n"
                    "3) Try reducing the size of the " +
                    term +
                    " columns or the body left setting.  Select Reports...Report Options... Paper/PDF tab to modify "
                    "these settings.\n\n"
                    "Your report will try to be displayed anyway.");
            }
            // Centres the sheet in the body. A sheet that is too wide gives a negative shift and
            // sticks out equally on both sides: 10800 available and 11400 needed moves the left
            // edge by -300.
            PaperBodyLeft += Round((PaperBodyWidth - neededWidth) / 2);
        }
        PaperColumnX = PaperBodyLeft;
    } else {
        PaperColumnX = PaperBodyLeft + (usable - PaperBodyWidth) / 2;
    }
    // The heading's font and colours stay set on return, so the callers can measure their line
    // height directly after the call.
    vp_.SetFillColor(PaperColor(r.HeadingBackColor, r.HeadingBackCustomColor));
    vp_.SetTextColor(PaperColor(r.HeadingForeColor, r.HeadingForeCustomColor));
    vp_.SetFontName(r.HeadingFontName.RTrimmed());
    vp_.SetFontSize(Points(r.HeadingSize));
    vp_.SetFontBold(r.HeadingBold.Is('Y'));
    vp_.SetFontItalic(r.HeadingItalic.Is('Y'));
    SetHeadingAlignment();
}

void PaperReport::PrintTabularHeadings(ReportCode code, double usage, int positions,
                                       std::string_view failure) {
    // Asks the data for each position from 1 upwards and draws the columns side by side, each as a
    // percentage of the body width. The failure sentence comes from the caller, so that the
    // message names its report.
    try {
        SetupPaperBody(usage, false, 0);
        const double h = vp_.TextHeight("X");
        PaperWriterData& data = Data ? *Data : noData_;
        double x = PaperColumnX;
        const bool standings = IsOneOf(code, {ReportCode::Standings, ReportCode::TournamentScenarios});
        for (int pos = 1; pos <= positions; ++pos) {
            const PaperHeadingColumn c = data.HeadingColumn(code, pos);
            // A position with field 0 is not shown and takes no width, so the next column moves up
            // to its place.
            if (c.field == 0) continue;
            const double w = PaperBodyWidth * c.widthPercent / 100;
            if (standings && c.field == 8) {
                // Pick Breakdown: "Final" over one sub-heading per round shown.
                vp_.TextBox(Trim(c.text), x, PaperCursorY, w, 1.5 * h, false, false, true);
                static constexpr std::string_view kLeft[] = {"32", "16", "8", "4", "2"};
                int n = 0;
                // Picks how many rounds to show, and the index below takes that many entries from
                // the end of kLeft. A size of 16 gives n = 3 and the entries "8", "4" and "2"; a
                // column of 900 then has cells of 300. Any other size gives 0, so the loop does
                // not run and nothing is divided by n.
                switch (pool_.Setup.ReportPoolSize) {
                    case 4: n = 1; break;
                    case 8: n = 2; break;
                    case 16: n = 3; break;
                    case 32: n = 4; break;
                    case 64: n = 5; break;
                    default: n = 0; break;
                }
                vp_.SetTextAlign(PaperAlign::Center);
                for (int k = 0; k < n; ++k) {
                    vp_.TextBox(kLeft[5 - n + k], x + k * w / n, PaperCursorY + 1.5 * h, w / n, 1.5 * h, false,
                                false, true);
                }
                // The sub-headings were centred, so the stored alignment is set again for the
                // columns that follow.
                SetHeadingAlignment();
            } else {
                vp_.TextBox(Trim(c.text), x, PaperCursorY, w, 3 * h, false, false, true);
            }
            x += w;
        }
        // The extra 15 twips keep the first row clear of the band: a line of 200 moves the cursor
        // by 615.
        PaperLineHeight = 3 * h + 15;
        PaperCursorY += Round(PaperLineHeight);
        SetDataStyle();
    } catch (const std::exception& e) {
        ShowFailure(failure, e);
        flags_.CancelFlag = CancelState::Stopped;
    }
}

void PaperReport::PrintStandingsHeadings() {
    const ReportRecord& r = pool_.Report;
    const bool scenarios = flags_.CurrentReportCode == ReportCode::TournamentScenarios;
    // The scenarios report has its own page usage and ignores StandingsMode. A mode that is
    // neither current nor projected uses the configurable standings' value.
    double usage = r.ConfigurableStandingsPageUsage;
    if (scenarios) usage = r.TournamentScenariosPageUsage;
    else if (flags_.StandingsMode == StandingsKind::Current) usage = r.CurrentStandingsPageUsage;
    else if (flags_.StandingsMode == StandingsKind::Projected) usage = r.ProjectedStandingsPageUsage;
    PrintTabularHeadings(scenarios ? ReportCode::TournamentScenarios : ReportCode::Standings, Usage(static_cast<std::int16_t>(usage)), scenarios ? 20 : 25,
                         "An error occurred trying to setup the standings headings.");
}

void PaperReport::PrintPlayerListingHeadings() {
    PrintTabularHeadings(ReportCode::PlayerListing, Usage(pool_.Report.PlayerListingPageUsage), 7,
                         "An error occurred trying to setup the player listing headings.");
}

void PaperReport::PrintPlayerScenarioHeadings() {
    PrintTabularHeadings(ReportCode::PlayerScenarios, Usage(pool_.Report.PlayerScenariosPageUsage), 13,
                         "An error occurred trying to setup the player scenario headings.");
}

void PaperReport::PrintTournamentSummaryHeadings() {
    PrintTabularHeadings(ReportCode::TournamentSummary, Usage(pool_.Report.TournamentSummaryPageUsage), 7,
                         "An error occurred trying to setup the tournament summary headings.");
}

void PaperReport::PrintChampionsSummaryHeadings() {
    PrintTabularHeadings(ReportCode::ChampionsSummary, Usage(pool_.Report.ChampionsSummaryPageUsage), 2,
                         "An error occurred trying to setup the champion summary headings.");
}

void PaperReport::PrintHistoryHeadings() {
    PrintTabularHeadings(ReportCode::TournamentHistory, Usage(pool_.Report.TournamentHistoryPageUsage), 6,
                         "An error occurred trying to setup the tournament history headings.");
}

void PaperReport::PrintTournamentTextHeadings() {
    const ReportRecord& r = pool_.Report;
    const ReportCode code = flags_.CurrentReportCode;
    // Any code other than prizes and news counts as the rules. The word stands outside the try
    // because the failure message uses it too.
    const std::string word = code == ReportCode::TournamentPrizes ? "Prizes" : (code == ReportCode::TournamentNews ? "News" : "Rules");
    const std::int16_t usage = code == ReportCode::TournamentPrizes   ? r.TournamentPrizesPageUsage
                               : code == ReportCode::TournamentNews ? r.TournamentNewsPageUsage
                                              : r.TournamentRulesPageUsage;
    try {
        SetupPaperBody(Usage(usage), false, 0);
        const double h = vp_.TextHeight("X");
        vp_.TextBox(word, PaperColumnX, PaperCursorY, PaperBodyWidth, 3 * h, false, false, true);
        PaperLineHeight = 3 * h + 15;
        PaperCursorY += Round(PaperLineHeight);
        SetDataStyle();
    } catch (const std::exception& e) {
        ShowFailure("An error occurred trying to setup the Tournament " + word + ".", e);
        flags_.CancelFlag = CancelState::Stopped;
    }
}

void PaperReport::PrintReportPackageHeadings() {
    try {
        SetupPaperBody(Usage(pool_.Report.ReportPackagePageUsage), false, 0);
        const double h = vp_.TextHeight("X");
        vp_.TextBox("Report Name", PaperColumnX, PaperCursorY, PaperBodyWidth, 2 * h, false, false, true);
        PaperLineHeight = 2 * h + 15;
        PaperCursorY += Round(PaperLineHeight);
        SetDataStyle();
        // PackageReportHeading does not set an alignment of its own, so without this the report
        // names would follow the heading's.
        vp_.SetTextAlign(PaperAlign::Left);
    } catch (const std::exception& e) {
        ShowFailure("An error occurred trying to setup the report package headings.", e);
        flags_.CancelFlag = CancelState::Stopped;
    }
}

void PaperReport::PrintPlayerSummaryHeadings() {
    try {
        PaperWriterData& data = Data ? *Data : noData_;
        const std::vector<std::string> ids = data.SummaryPagePlayerIds();
        SetupPaperBody(100, false, 0);
        std::size_t longest = 0;
        // Counts letters and not bytes, since each letter gets a line of its own in the heading.
        for (const std::string& id : ids) longest = std::max(longest, StoredLetterCount(TrimRight(id)));
        // One column more than there are players: the first stays free of an id and also keeps the
        // division valid for an empty list. With 35 ids and a body of 10800 each column is 300
        // wide.
        SummaryColumnWidth = PaperBodyWidth / static_cast<double>(ids.size() + 1);
        if (vp_.TextWidth("X") > SummaryColumnWidth && !tooManyPlayersWarned_) {
            tooManyPlayersWarned_ = true;
            msg_.ShowInfoMessage(
                "There are too many players to fit on one page and the report will not print correctly.\r\n\r\n"
                "Please go to the Report Options for this report and add a page break for the number of players "
                "that will fit on one page or reduce the font size of the Body Data information.");
        }
        SummaryColumnX = PaperColumnX;
        const double h = vp_.TextHeight("X");
        // Each letter is followed by a line feed, so an id of 8 letters needs 8 lines plus the
        // empty one at the end, and the band is 9 lines high. Shorter ids get the same height,
        // which keeps the band level.
        const double bandHeight = h * static_cast<double>(longest + 1);
        vp_.TextBox("", PaperColumnX, PaperCursorY, SummaryColumnWidth, bandHeight, false, false, true);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            std::string vertical;
            for (std::string_view letter : StoredLetters(TrimRight(ids[i]))) vertical += UpperVerticalLetter(letter) + '\n';
            vp_.TextBox(vertical, PaperColumnX + static_cast<double>(i + 1) * SummaryColumnWidth, PaperCursorY,
                        SummaryColumnWidth, bandHeight, false, false, true);
        }
        // No extra 15 twips here, unlike the other headings: the rows start directly at the band.
        PaperCursorY += Round(bandHeight);
        SetDataStyle();
    } catch (const std::exception& e) {
        ShowFailure("An error occurred trying to setup the player summary headings.", e);
        flags_.CancelFlag = CancelState::Stopped;
    }
}

void PaperReport::PrintPickSheetHeadings() {
    try {
        const ReportRecord& r = pool_.Report;
        PaperWriterData& data = Data ? *Data : noData_;
        // Set before the region width is measured, because "XX" has to be taken in the body's
        // font.
        SetDataStyle();
        const bool automatic = r.CustomBracket.Is('N');
        const double region = r.IncludeRegions.Is('Y') ? vp_.TextWidth("XX") : 0;
        BracketColumnWidths w = data.BracketWidths(r, automatic, region);
        // The measured width overrides whatever region width BracketWidths returned, so the total
        // and the cells agree with each other.
        w.region = region;
        const bool dual = !r.PaperBracketStyle.Is('S');
        // Adds up the columns in the order in which they are drawn. The two-sided sheet has the
        // sixth round once in the middle and the first five on both sides: a region of 300 and
        // rounds of 900 need 300 + 5400 + 4500 + 300 = 10500. The single one ends with the
        // champion column instead.
        double needed = w.region;
        for (double round : w.round) needed += round;
        if (dual) {
            for (int k = 4; k >= 0; --k) needed += w.round[static_cast<std::size_t>(k)];
            needed += w.region;
        } else {
            needed += w.champion;
        }
        SetupPaperBody(100, true, needed);
        // The round names stand in the body data font on the heading band's
        // colours; a round the pool does not play has no cell.
        SetDataStyle();
        const double h = vp_.TextHeight("X");
        // Each name whole in its cell; the band is as tall as its tallest cell.
        struct BandCell {
            double width;
            CellFit fit;
        };
        std::vector<BandCell> band;
        // Must add the same columns in the same order as the total above, or the band would not
        // line up with the centred sheet. The region columns get cells without text.
        auto cell = [&](std::string_view text, double width) {
            if (width > 0) band.push_back({width, FitToCell(vp_, text, width)});
        };
        const auto& names = pool_.Setup.RoundName;
        cell("", w.region);
        for (std::size_t k = 0; k < 6; ++k) cell(names[k].RTrimmed(), w.round[k]);
        if (dual) {
            for (int k = 4; k >= 0; --k) {
                cell(names[static_cast<std::size_t>(k)].RTrimmed(), w.round[static_cast<std::size_t>(k)]);
            }
            cell("", w.region);
        } else {
            cell(names[6].RTrimmed(), w.champion);
        }
        // FitToCell has restored the size, so this is still the data size; the loops below change
        // it cell by cell and it is put back after them.
        const double size = vp_.Font().size;
        // At least one normal line high: with h 200, a cell of two lines of 130 raises the band to
        // 260 for all cells.
        double bandHeight = h;
        for (const BandCell& c : band) {
            vp_.SetFontSize(c.fit.points);
            bandHeight = std::max(bandHeight, static_cast<double>(c.fit.lines.size()) * vp_.TextHeight("X"));
        }
        for (const BandCell& c : band) {
            vp_.SetFontSize(c.fit.points);
            std::string text;
            for (const std::string& line : c.fit.lines) text += (text.empty() ? "" : "\n") + line;
            vp_.TextBox(text, PaperColumnX, PaperCursorY, c.width, bandHeight, false, false, true);
            // The field itself moves along, so after the band it stands at the right end and no
            // longer at the left edge of the body.
            PaperColumnX += c.width;
        }
        vp_.SetFontSize(size);
        vp_.SetTextAlign(PaperAlign::Left);
        PaperLineHeight = bandHeight + 15;
        PaperCursorY += Round(PaperLineHeight);
        // Called last, when PaperBodyLeft and PaperCursorY have their final values for this page.
        data.SetupBracketGeometry(automatic);
    } catch (const std::exception& e) {
        ShowFailure("An error occurred trying to setup the pick sheet headings.", e);
        flags_.CancelFlag = CancelState::Stopped;
    }
}


void PaperReport::PrintTextBlocks(std::string_view text) {
    if (!StartRowPage()) return;
    // The text runs from the left on every page, whatever the heading band set.
    vp_.SetTextAlign(PaperAlign::Left);
    SetPaperColors();
    // Lines are gathered into one block per page and drawn as a single shaded box, with
    // blockBottom growing by each line's measured height. Nothing is drawn until the page is full
    // or the text ends.
    const std::vector<std::string_view> lines = SplitPaperLines(text);
    std::string block;
    bool blockEmpty = true;
    double blockTop = PaperCursorY;
    double blockBottom = blockTop;
    // Only measures: the height of the text when wrapped to the body width, with no box drawn.
    auto measure = [this](const std::string& s) {
        return vp_.TextBox(s, PaperColumnX, 0, PaperBodyWidth, 0, true, true, false);
    };
    // Keeps a further PaperLineHeight free below the piece. With the block ending at 14000, a
    // piece of 240 and a line height of 615, the sum 14855 is over a limit of 14675, so the piece
    // goes to the next page.
    auto fits = [this, &blockBottom](double height) {
        return blockBottom + height + PaperLineHeight <= static_cast<double>(GetRemainingPageHeight());
    };
    auto add = [&](const std::string& piece, double height) {
        block += blockEmpty ? piece : "\n" + piece;
        blockEmpty = false;
        blockBottom += height;
    };
    // Must run before nextPage: it moves PaperNextLineBottom below the block, and that is where
    // the footer is printed.
    auto drawBlock = [&] {
        if (!blockEmpty) {
            vp_.TextBox(block, PaperColumnX, blockTop, PaperBodyWidth, blockBottom - blockTop, true, false, true);
        }
        PaperCursorY = Round(blockBottom);
        PaperNextLineBottom = Round(PaperCursorY + PaperLineHeight);
        block.clear();
        blockEmpty = true;
    };
    // The heading sets its own alignment and colours, so both are set again for the text, and the
    // next block starts at the cursor it left. False means the run has stopped and nothing more
    // may be drawn.
    auto nextPage = [&] {
        PrintPaperFooter(flags_.CurrentReportCode);
        NewReportPage();
        if (flags_.CancelFlag == CancelState::Stopped) return false;
        PrintPaperHeader(flags_.CurrentReportCode);
        vp_.SetTextAlign(PaperAlign::Left);
        SetPaperColors();
        blockTop = PaperCursorY;
        blockBottom = blockTop;
        return flags_.CancelFlag != CancelState::Stopped;
    };

    for (std::string_view raw : lines) {
        // The added blank gives an empty line something to measure and puts a break after the last
        // word: "one two " can be broken at 3 and at 7.
        std::string line = std::string(raw) + " ";
        // Runs until the whole line is placed. A line that does not fit under other lines is tried
        // again whole on the next page; it is split only when it would be the first of its block.
        for (;;) {
            const double h = measure(line);
            if (fits(h)) {
                add(line, h);
                break;
            }
            if (blockEmpty) {
                // Alone too tall for the rest of the page: as many words as
                // fit go here (at least one), the rest to the next page.
                std::vector<std::size_t> breaks;
                for (std::size_t i = 1; i < line.size(); ++i) {
                    if (line[i] == ' ' && line[i - 1] != ' ') breaks.push_back(i);
                }
                // Searches for the largest number of words that fits; mid counts words, so its
                // break is at mid - 1. The rounding up again makes sure that lo moves.
                std::size_t lo = 0, hi = breaks.size();
                while (lo < hi) {
                    const std::size_t mid = (lo + hi + 1) / 2;
                    if (fits(measure(line.substr(0, breaks[mid - 1])))) lo = mid; else hi = mid - 1;
                }
                // When not even one word fits, the first goes here all the same, and a line
                // without a break goes whole. Each pass thus uses up some text, and the loop ends
                // even on a page without room.
                const std::size_t cut = lo > 0 ? breaks[lo - 1] : (breaks.empty() ? line.size() : breaks.front());
                const std::string head = line.substr(0, cut);
                add(head, measure(head));
                std::size_t rest = cut;
                while (rest < line.size() && line[rest] == ' ') ++rest;
                // The blanks at the cut are skipped so that the next page starts with a word:
                // cutting "one two " at 3 leaves "two ". When nothing is left, the block stays
                // open for the next line.
                line = line.substr(rest);
                if (line.empty()) break;
            }
            drawBlock();
            if (!nextPage()) return;
        }
    }
    // Draws what the last page still holds and leaves the cursor below it. The page is not marked
    // as full here.
    drawBlock();
}

}  // namespace zb
