// Draws the bracket body of the PS, TR and PP paper reports, column by
// column from the region names to the champion. It also decides the
// geometry (from the report record or fitted to the page) and checks that
// the data font is small enough for the boxes.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/Pool.h"
#include "reports/framework/PaperReport.h"
#include "reports/writers/BracketReportData.h"
#include "model/Messages.h"
#include "model/ReportCodes.h"
#include "shell/RunFlags.h"
#include "shell/Settings.h"

namespace zb {

// Twips, y downwards.
struct BracketGeometry {
    std::array<double, 6> RoundWidth{};  // rounds 1-5 and the final (round 6)
    double ChampionWidth = 0;            // 0 on the dual-sided style
    double GameHeight = 0;               // H: one first-round box
    double GameSpacing = 0;              // S: between two boxes
    double RegionSpacing = 0;            // RS: more between two regions
    double RegionHeight = 0;             // RH = 8H + 7S
    double RegionPitch = 0;              // P = 8H + 8S + RS
    double RegionColumnWidth = 0;        // "XX" in the data font, or 0 without region names
    double TextHeight = 0;               // h: "X" in the data font the bracket is drawn with
    double ChampionLineY = 0, TieBreakerY = 0;  // dual-sided
};

enum class BracketSide { Left, Right };

class PaperBracket : public PaperWriterData {
public:
    PaperBracket(PaperReport& paper, Pool& pool, const Settings& settings, RunFlags& flags, Messages& messages);

    // The texts of the bracket being drawn and its report code (PS, TR, PP).
    const BracketReportData* Data = nullptr;
    ReportCode Code{};

    BracketGeometry Geometry;
    bool SingleSided() const;
    int PoolSize() const;

    // Once per run: the stored geometry of the style.
    void SetBracketPaperMetrics();
    // 'W' fits the column widths to the page, 'H' the box height.
    void ComputeBracketBoxSizes(char mode);
    void FitBracketColumnWidths();
    void FitBracketGameHeight();
    // The data-font fit check, last step of every bracket page head.
    void VerifyBracketFits();
    // The whole bracket of the page, from PaperCursorY down.
    void PrintBracketPaper();

    // PaperWriterData: what the pick sheet headings ask of the bracket; a
    // bracket has no tabular columns and no player summary.
    PaperHeadingColumn HeadingColumn(ReportCode, int) override { return {}; }
    std::vector<std::string> SummaryPagePlayerIds() override { return {}; }
    BracketColumnWidths BracketWidths(const ReportRecord& report, bool automatic, double regionWidth) override;
    void SetupBracketGeometry(bool automaticHeights) override;

private:
    double ColumnX(int column) const;
    double ColumnWidth(int column) const;
    int ColumnCount() const { return SingleSided() ? 8 : 13; }
    int RoundColumn(int round, BracketSide side) const { return side == BracketSide::Left ? round : 12 - round; }
    void StartColumn();
    void SetCellPrintMarks(bool struck, std::string_view colour);
    // Every text stays inside its cell: cut at the cell's edge.
    void PrintAt(double x, double y, std::string_view text, double width);
    void PrintPick(int game, double x, double top, double width);
    void PrintPair(int upper, int lower, double x, double width, double y, double d, BracketSide side, double inset);
    void TieBreakerLines(double x, double y, double width, bool dual);
    void Column(std::string_view failure, void (PaperBracket::*draw)(BracketSide, int), BracketSide side, int base);

    void PrintBracketGridColors();
    void PrintRegionNamesPaper(BracketSide side, int);
    void PrintRound1Paper(BracketSide side, int base);
    void PrintRound2Paper(BracketSide side, int base) { PrintRoundPaper(2, side, base); }
    void PrintRound3Paper(BracketSide side, int base) { PrintRoundPaper(3, side, base); }
    void PrintRound4Paper(BracketSide side, int base) { PrintRoundPaper(4, side, base); }
    void PrintRound5Paper(BracketSide side, int base) { PrintRoundPaper(5, side, base); }
    void PrintRoundPaper(int round, BracketSide side, int base);
    void PrintFinalPaper(BracketSide, int base);
    void PrintChampionPaper(BracketSide, int);

    PaperReport& paper_;
    PaperSurface& vp_;
    Pool& pool_;
    const Settings& settings_;
    RunFlags& flags_;
    Messages& msg_;
    double top_ = 0;  // T: the bracket's top on this page
};

}  // namespace zb
