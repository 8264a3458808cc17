// The paper report frame on the printing control: the document's life and
// orientation, the page geometry and page breaks, the page heading with its
// title fit, the footer, the package section headings, the row colours and
// the column heading bands of every paper report.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Pool.h"
#include "reports/framework/PaperSurface.h"
#include "model/Messages.h"
#include "model/ReportCodes.h"
#include "shell/RunFlags.h"
#include "shell/Settings.h"

namespace zb {

// The font fits (title, bracket data) stop shrinking at this size and draw
// as they are, so a page too small for any font still ends.
constexpr std::int16_t kFontFitFloorPoints = 4;

// One heading cell as a report's column accessor gives it (kind "H", row 0):
// field 0 means no field at this position.
struct PaperHeadingColumn {
    int field = 0;
    double widthPercent = 0;  // of the body width
    std::string text;         // lines separated by line feeds
};

// The bracket column widths in twips that the pick sheet band spans.
struct BracketColumnWidths {
    double region = 0;
    std::array<double, 6> round{};
    double champion = 0;
};

// The stored bracket column widths of the report's bracket style;
// `regionWidth` is the region-name column's width.
BracketColumnWidths StoredBracketWidths(const ReportRecord& report, double regionWidth);

// What the paper headings read of the report writers.
class PaperWriterData {
public:
    virtual ~PaperWriterData() = default;
    // The column accessor of ST, F4, PL, BF, TS, SU and TH.
    virtual PaperHeadingColumn HeadingColumn(ReportCode code, int position) = 0;
    // The right-trimmed IDs of the player summary page's players.
    virtual std::vector<std::string> SummaryPagePlayerIds() = 0;
    // The bracket column widths; `automatic` asks the bracket writer to
    // compute them from the page (custom bracket off). Without it, the
    // stored widths of the bracket style. `regionWidth` is the region-name
    // column's width in the data font (0 without region names).
    virtual BracketColumnWidths BracketWidths(const ReportRecord& report, bool automatic, double regionWidth) = 0;
    // After the pick sheet band: row heights (when automatic), the bracket
    // geometry and the data-font fit check.
    virtual void SetupBracketGeometry(bool automaticHeights) = 0;
};

// A report without writer data: no columns, no players, the stored bracket
// widths and no bracket geometry.
class NoWriterData : public PaperWriterData {
public:
    PaperHeadingColumn HeadingColumn(ReportCode, int) override { return {}; }
    std::vector<std::string> SummaryPagePlayerIds() override { return {}; }
    BracketColumnWidths BracketWidths(const ReportRecord& report, bool, double regionWidth) override {
        return StoredBracketWidths(report, regionWidth);
    }
    void SetupBracketGeometry(bool) override {}
};

// The texts of the bracket sheets' heading, filled by their writers.
struct BracketHeadingTexts {
    std::string EntryInstructions1, EntryInstructions2;
    std::array<std::string, 3> TieBreakLine{}, ScoringLine{};
    std::array<std::string, 6> Captions{};  // ReportLabelPlayerId, ReportLabelInfo1..5
    std::array<std::string, 6> Values{};    // HeaderPlayerId, HeaderInfo1..5
    bool CommentsShown = false;
};

class PaperReport {
public:
    PaperReport(PaperSurface& vp, Pool& pool, const Settings& settings, RunFlags& flags, Messages& messages);

    // What the driver sets for the report being made.
    std::string WorkingReportTitle;
    PaperOrientation ReportOrientation = PaperOrientation::Portrait;
    std::string ScenarioWinnerTeam, ScenarioLoserTeam;
    BracketHeadingTexts Bracket;
    PaperWriterData* Data = nullptr;            // null: no writer data
    std::function<std::string()> FooterCredit;  // the credit line on paper
    std::function<std::string()> Today;         // "MM/DD/YYYY"; the clock when unset

    // Layout state, shared with the writers (twips, y downwards).
    long PaperHeadingTop = 0;
    long PaperHeadingLeft = 0;
    long PaperBodyLeft = 0;
    long PaperCursorY = 0;
    double PaperRowHeight = 0;
    double PaperLineHeight = 0;
    long PaperNextLineBottom = 0;
    double PaperColumnX = 0;
    double PaperBodyWidth = 0;
    double PaperFooterHeight = 0;
    bool TitleFontFitAsked = false;
    bool DataFontFitAsked = false;
    bool OddRow = true;
    PaperOrientation SavedPrinterOrientation = PaperOrientation::Portrait;
    double SummaryColumnWidth = 0;
    double SummaryColumnX = 0;

    // Document life.
    void PaperReportAction(PaperAction action);
    void StartPaperReport();
    void RestorePrinterOrientation();

    // Pages.
    void PrintPaperHeader(ReportCode code);
    void PrintPaperFooter(ReportCode code);
    void NewReportPage();
    void AdjustBottomMargin();
    // A row that leaves no room for the next line ends its page only when
    // another row comes: each writer calls StartRowPage before drawing a row
    // (false once the run has stopped), so no page is begun without one.
    void MarkPageIfFull();
    bool StartRowPage();
    long GetRemainingPageHeight();
    void PackageReportHeading(std::string_view text);
    void SetPaperColors();
    void CalculateFooterHeight();
    double CenterTextX(std::string_view text, double left);
    void FitTitleFont(double lx);
    // The font fit of the bracket sheets: while `tooLarge` holds, asks once
    // (Yes/No, `caption`), then lowers `size` one point at a time on the
    // control, calling `resized` after each step, down to the floor; a
    // lowered size marks the pool changed.
    void FitFontSize(std::int16_t& size, std::string_view question, std::string_view caption,
                     const std::function<bool()>& tooLarge, const std::function<void()>& resized);

    // The writers' hooks.
    void PaperHeaderHook(ReportCode code) { PrintPaperHeader(code); }
    void PaperFooterHook(ReportCode code) { PrintPaperFooter(code); }
    void NewPageHook() { NewReportPage(); }
    void PageBottomHook() { AdjustBottomMargin(); }
    void PackageHeadingHook(std::string_view text) { PackageReportHeading(text); }
    void PaperColorsHook() { SetPaperColors(); }

    // A text across the body width in blocks of whole lines (rules, prizes,
    // news): each block on the data colours, continued on the next page after
    // the footer and heading; a paragraph taller than a page is split by lines.
    void PrintTextBlocks(std::string_view text);

    // Column headings.
    void SetupPaperBody(double usage, bool checkWidth, double neededWidth);
    void PrintStandingsHeadings();
    void PrintPlayerListingHeadings();
    void PrintPlayerScenarioHeadings();
    void PrintTournamentSummaryHeadings();
    void PrintChampionsSummaryHeadings();
    void PrintHistoryHeadings();
    void PrintTournamentTextHeadings();
    void PrintReportPackageHeadings();
    void PrintPlayerSummaryHeadings();
    void PrintPickSheetHeadings();

    PaperSurface& Surface() { return vp_; }
    // The report's data font (name, size, bold, italic) on the control.
    void SetDataStyle();

private:
    struct Style {
        std::string_view font;
        bool bold;
        bool italic;
        double size;
        std::int32_t color;
    };
    void SetStyle(const Style& s);
    Style TitleStyle() const;
    Style SubTitleStyle() const;
    Style AsOfStyle() const;
    Style FooterStyle() const;
    double StyleHeight(const Style& s);
    double HeightOfX(std::string_view font, double size);
    void ResetDrawing();
    void StartRunState();
    void DrawRule(double y);
    void SetHeadingAlignment();
    void PrintListHeading(ReportCode code);
    void PrintBracketHeading();
    void PrintTabularHeadings(ReportCode code, double usage, int positions, std::string_view failure);
    void ShowFailure(std::string_view sentence, const std::exception& e);
    std::string TodayText() const;

    PaperSurface& vp_;
    Pool& pool_;
    const Settings& settings_;
    RunFlags& flags_;
    Messages& msg_;
    NoWriterData noData_;
    bool tooWideWarned_ = false;
    bool tooManyPlayersWarned_ = false;
    bool pageFull_ = false;  // a row filled the page; the next one begins a new page
};

// The print colour of a report colour index with its custom colour.
std::int32_t PaperColor(int index, std::int32_t custom);

// The longest start of `text` that fits `width` in the control's current
// font: a text stays inside its cell, cut at the cell's edge.
std::string CutToWidth(PaperSurface& vp, std::string_view text, double width);

// A name shown whole in a cell `width` wide: at the current size when it
// fits, else in smaller type down to 6 points, else on two lines at 6 points
// (only a second line still too long is cut at the edge).
struct CellFit {
    double points = 0;
    std::vector<std::string> lines;
};
inline constexpr double kSmallestCellPoints = 6;
CellFit FitToCell(PaperSurface& vp, std::string_view text, double width);

}  // namespace zb
