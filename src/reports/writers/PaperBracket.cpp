/*
 * Draws the bracket on paper, column by column, from the sizes kept in Geometry. These must be
 * filled first: SetBracketPaperMetrics takes the stored ones, BracketWidths and
 * SetupBracketGeometry replace them by fitted ones when asked, and PrintBracketPaper then draws.
 * Vertical positions are counted from top_, the cursor position when printing starts. Team labels
 * and picks come from Data, and the text height measured in VerifyBracketFits sets them on their
 * lines.
 */
#include "reports/writers/PaperBracket.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "model/Bracket.h"
#include "model/Cp1252.h"
#include "model/StoredUpperCase.h"
#include "model/Errors.h"
#include "model/Template.h"
#include "reports/export/BracketExport.h"
#include "reports/framework/PaperRecorder.h"
#include "scoring/TournamentStatus.h"
#include "model/ReportCodes.h"

namespace zb {

namespace {

// The first round a pool of `size` lines plays (6: only the final).
int FirstShownRound(int size) {
    switch (size) {
        case 64: return 1;
        case 32: return 2;
        case 16: return 3;
        case 8: return 4;
        case 4: return 5;
        default: return 6;
    }
}

// Code 1 is the tie-break on the total points of the final, and it counts in whichever place it
// stands.
bool TieBreakOnFinalPoints(const SetupRecord& s) {
    return std::any_of(s.TieBreaker.begin(), s.TieBreaker.end(), [](std::int16_t code) { return code == 1; });
}

// The whole trimmed text has to be one decimal number that fits 32 bits. An empty text, trailing
// characters as in "12x" or an overflow gives 0.
std::int32_t ColourNumber(std::string_view text) {
    text = Trim(text);
    std::int32_t v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && ptr == text.data() + text.size() ? v : 0;
}

}  // namespace

PaperBracket::PaperBracket(PaperReport& paper, Pool& pool, const Settings& settings, RunFlags& flags,
                           Messages& messages)
    : paper_(paper), vp_(paper.Surface()), pool_(pool), settings_(settings), flags_(flags), msg_(messages) {}

// Any style but "S" draws dual-sided, as the headings over it do.
bool PaperBracket::SingleSided() const { return pool_.Report.PaperBracketStyle.Is('S'); }

int PaperBracket::PoolSize() const { return BracketPoolSize(pool_.Setup.PoolSize); }

// ---- geometry ----

void PaperBracket::SetBracketPaperMetrics() {
    const ReportRecord& r = pool_.Report;
    BracketGeometry& g = Geometry;
    if (SingleSided()) {
        g.RoundWidth = {double(r.Round1WidthS), double(r.Round2WidthS), double(r.Round3WidthS),
                        double(r.Round4WidthS), double(r.Round5WidthS), double(r.Round6WidthS)};
        g.ChampionWidth = r.ChampionWidthS;
        g.GameHeight = r.GameHeightS;
        g.GameSpacing = r.GameSpacingS;
        g.RegionSpacing = r.RegionSpacingS;
    } else {
        g.RoundWidth = {double(r.Round1WidthD), double(r.Round2WidthD), double(r.Round3WidthD),
                        double(r.Round4WidthD), double(r.Round5WidthD), double(r.Round6WidthD)};
        g.ChampionWidth = 0;
        g.GameHeight = r.GameHeightD;
        g.GameSpacing = r.GameSpacingD;
        g.RegionSpacing = r.RegionSpacingD;
    }
    // A round the pool does not play takes no room, whatever a pool stored.
    for (int round = 1; round < FirstShownRound(PoolSize()); ++round) g.RoundWidth[static_cast<std::size_t>(round - 1)] = 0;
    // A region is eight boxes with seven gaps; the pitch, from one region's top to the next, adds
    // one more gap and the region spacing. With height 400, spacing 25 and region spacing 50 the
    // region is 3375 high and the pitch 3450.
    g.RegionHeight = 8 * g.GameHeight + 7 * g.GameSpacing;
    g.RegionPitch = 8 * g.GameHeight + 8 * g.GameSpacing + g.RegionSpacing;
}

// Mode 'W' fits the widths, any other mode the heights. The height branch sets both spacings
// before fitting, because FitBracketGameHeight subtracts them, and then renews the region height
// and pitch, which depend on the new box height.
void PaperBracket::ComputeBracketBoxSizes(char mode) {
    if (mode == 'W') {
        FitBracketColumnWidths();
        return;
    }
    BracketGeometry& g = Geometry;
    g.GameSpacing = 25;
    g.RegionSpacing = 50;
    FitBracketGameHeight();
    g.RegionHeight = 8 * g.GameHeight + 7 * g.GameSpacing;
    g.RegionPitch = 8 * g.GameHeight + 8 * g.GameSpacing + g.RegionSpacing;
}

// Shares the page width among the shown columns. The first shown round gets the width of the
// widest team label and the others split the rest evenly; if they would come out wider than the
// first, all columns become equal. Single-sided with 64 lines, 11900 available and a label of
// 1500, the other six would get 1733, so all seven get 1700.
void PaperBracket::FitBracketColumnWidths() {
    BracketGeometry& g = Geometry;
    const bool single = SingleSided();
    const double available = vp_.PageWidth() - vp_.MarginRight() - static_cast<double>(paper_.PaperBodyLeft) -
                             g.RegionColumnWidth * (single ? 1 : 2) - 50;
    paper_.SetDataStyle();
    double c = 0;
    if (Data != nullptr) {
        for (std::size_t line = 1; line <= 64; ++line)
            c = std::max(c, vp_.TextWidth(TrimRight(Data->TeamLabelText[line])));
    }
    // Also covers missing data and blank labels, which leave c at 0.
    if (c < 1000) c = 1500;

    const int first = FirstShownRound(PoolSize());
    const auto at = [](int round) { return static_cast<std::size_t>(round - 1); };
    if (single) {
        const int n = 8 - first;  // the shown rounds, the final and the champion
        double e = (available - c) / (n - 1);
        if (c < e) c = e = available / n;
        g.RoundWidth[at(first)] = RoundTwips(c);
        for (int round = first + 1; round <= 6; ++round) g.RoundWidth[at(round)] = RoundTwips(e);
        g.ChampionWidth = RoundTwips(e);
        return;
    }
    g.ChampionWidth = 0;
    // Has to leave before the division below, where n would be 1 and n - 2 negative.
    if (first == 6) {  // a 2-line pool is its final
        g.RoundWidth[at(6)] = RoundTwips(available);
        return;
    }
    const int n = 2 * (6 - first) + 1;  // both halves' shown rounds and the final
    double e = (available - 2 * c) / (n - 2);
    if (c < e) c = e = available / n;
    g.RoundWidth[at(first)] = RoundTwips(c);
    for (int round = first + 1; round <= 6; ++round) g.RoundWidth[at(round)] = RoundTwips(e);
}

void PaperBracket::FitBracketGameHeight() {
    BracketGeometry& g = Geometry;
    const double bottom = static_cast<double>(paper_.GetRemainingPageHeight());
    // The bracket starts at the cursor. The gaps and 50 to spare come off the free height, and the
    // rest is divided by the stacked boxes, 32 single-sided or 16 dual-sided. Single-sided with
    // 13775 free, spacing 25 and region spacing 50, 12800 remains and a box is 400 high.
    const double top = static_cast<double>(paper_.PaperCursorY);
    g.GameHeight = SingleSided()
                       ? RoundTwips((bottom - top - g.GameSpacing * 31 - g.RegionSpacing * 3 - 50) / 32)
                       : RoundTwips((bottom - top - g.GameSpacing * 15 - g.RegionSpacing - 50) / 16);
}

void PaperBracket::VerifyBracketFits() {
    try {
        paper_.SetDataStyle();
        // Measured before the early return, since the drawing methods need the text height even
        // when no check is made.
        Geometry.TextHeight = vp_.TextHeight("X");
        if (paper_.DataFontFitAsked || settings_.PrefBracketDoesNotFit.Is('N')) return;
        const double h = Geometry.GameHeight;
        double allowed = 0;
        // The fewer lines the pool has, the more room a label has: with a box height of 400 the
        // limit is 200 for 64 or 32 lines, 400 for 16 and 3200 for 2.
        switch (PoolSize()) {
            case 64:
            case 32: allowed = h / 2; break;  // two labels share a box
            case 16: allowed = h; break;
            case 8: allowed = 2 * h; break;
            case 4: allowed = 4 * h; break;
            case 2: allowed = 8 * h; break;
            default: break;
        }
        paper_.FitFontSize(
            pool_.Report.DataSize,
            "It appears that your current data font size is too large to allow the entire bracket to print on one "
            "page.\r\n\r\nWould you like Zembrook to automatically adjust the data font size in order to fit the "
            "bracket on one page?",
            "Adjust Data Font Size?",
            [&] {
                // Measures again at each call, so Geometry.TextHeight follows a changed font size
                // and the picks still sit on their lines.
                Geometry.TextHeight = vp_.TextHeight("X");
                return Geometry.TextHeight > allowed;
            },
            {});
        paper_.DataFontFitAsked = true;
    } catch (const std::exception& e) {
        msg_.ShowInfoMessage(
            FailureText("An error occurred trying to verify the bracket will fit on one page.", FailureOf(e)));
        paper_.DataFontFitAsked = true;
    }
}

BracketColumnWidths PaperBracket::BracketWidths(const ReportRecord&, bool automatic, double regionWidth) {
    // Stored first, because the automatic fit takes the region columns off the available width.
    // Without the fit, the widths already in Geometry are handed back.
    Geometry.RegionColumnWidth = regionWidth;
    if (automatic) ComputeBracketBoxSizes('W');
    BracketColumnWidths w;
    w.region = regionWidth;
    w.round = Geometry.RoundWidth;
    w.champion = Geometry.ChampionWidth;
    return w;
}

// Heights come before the check, which compares the text height with GameHeight. The fit starts at
// the current cursor, so whatever stands above the bracket must already be printed.
void PaperBracket::SetupBracketGeometry(bool automaticHeights) {
    if (automaticHeights) ComputeBracketBoxSizes('H');
    VerifyBracketFits();
}

// ---- columns ----

double PaperBracket::ColumnWidth(int column) const {
    // Column 0 holds the region names and 1 to 6 the rounds. Single-sided, 7 is the champion;
    // dual-sided, 7 to 11 mirror rounds 5 to 1 and 12 is the second region column, so column 7
    // reads RoundWidth[4].
    const BracketGeometry& g = Geometry;
    if (column == 0 || (!SingleSided() && column == 12)) return g.RegionColumnWidth;
    if (column <= 6) return g.RoundWidth[static_cast<std::size_t>(column - 1)];
    if (SingleSided()) return g.ChampionWidth;
    return g.RoundWidth[static_cast<std::size_t>(12 - column - 1)];  // the mirrored half
}

double PaperBracket::ColumnX(int column) const {
    double x = static_cast<double>(paper_.PaperBodyLeft);
    for (int c = 0; c < column; ++c) x += ColumnWidth(c);
    return x;
}

// Clears the strike and colour that PrintPick may have left, which would otherwise carry over into
// the next texts.
void PaperBracket::StartColumn() {
    paper_.SetDataStyle();
    vp_.SetFontStrikethru(false);
    vp_.SetTextColor(PaperColor(pool_.Report.DataOddForeColor, pool_.Report.DataOddForeCustomColor));
}

void PaperBracket::SetCellPrintMarks(bool struck, std::string_view colour) {
    vp_.SetFontStrikethru(struck);
    vp_.SetTextColor(ColourNumber(colour));
}

// Text is cut to the given width, and when nothing is left the cursor stays where it was.
void PaperBracket::PrintAt(double x, double y, std::string_view text, double width) {
    const std::string fitted = CutToWidth(vp_, text, width);
    if (fitted.empty()) return;
    vp_.SetCurrentX(x);
    vp_.SetCurrentY(y);
    vp_.PrintText(fitted);
}

void PaperBracket::PrintPick(int game, double x, double top, double width) {
    if (Data == nullptr) return;
    const BracketCell cell = DescribeBracketCell(*Data, game);
    SetCellPrintMarks(cell.Struck, cell.Color);
    PrintAt(x, top, cell.Text + cell.Points, width);
}

// Draws two picks and the connector between them: a line at y, one at y + d, and an upright
// joining them on the side of the next round, which is the right end on the left half and the left
// end on the right half. Each text starts one text height above its line, so it stands on it. The
// inset shortens the lines and the room for the text alike.
void PaperBracket::PrintPair(int upper, int lower, double x, double width, double y, double d, BracketSide side,
                             double inset) {
    const double end = x + width - inset;
    const double edge = side == BracketSide::Left ? end : x;
    vp_.DrawLine(x, y, end, y);
    vp_.DrawLine(edge, y, edge, y + d);
    vp_.DrawLine(x, y + d, end, y + d);
    const double h = Geometry.TextHeight;
    PrintPick(upper, x, y - h, end - x);
    PrintPick(lower, x, y + d - h, end - x);
}

// Runs one column and catches its failure, so PrintBracketPaper still draws the columns after it,
// although the flag is then Stopped.
void PaperBracket::Column(std::string_view failure, void (PaperBracket::*draw)(BracketSide, int), BracketSide side,
                          int base) {
    try {
        (this->*draw)(side, base);
    } catch (const std::exception& e) {
        msg_.ShowInfoMessage(FailureText(std::string(failure), FailureOf(e)));
        flags_.CancelFlag = CancelState::Stopped;
    }
}

void PaperBracket::PrintBracketPaper() {
    try {
        // Taken once, before anything is drawn, as the columns all measure from it. The background
        // fills come next because they would cover text printed earlier.
        top_ = static_cast<double>(paper_.PaperCursorY);
        PrintBracketGridColors();
        if (flags_.CancelFlag == CancelState::Stopped) return;
        const auto L = BracketSide::Left;
        const auto R = BracketSide::Right;
        const std::string term = AsciiLower(GetRegionTerm(pool_.Template));
        const std::string regions = "An error occurred trying to print the " + term + "s.";
        auto round = [](int n) { return "An error occurred trying to print the round " + std::to_string(n) + " report."; };
        // Must run before PrintFinalPaper, as it sets the ChampionLineY and TieBreakerY used
        // there.
        Column(regions, &PaperBracket::PrintRegionNamesPaper, L, 0);
        Column(round(1), &PaperBracket::PrintRound1Paper, L, 0);
        Column(round(2), &PaperBracket::PrintRound2Paper, L, 0);
        // The last argument is the number just before the column's first pick. Round 3 shows the
        // winners of round 2, games 33 to 48, so its base is 32.
        Column(round(3), &PaperBracket::PrintRound3Paper, L, 32);
        Column(round(4), &PaperBracket::PrintRound4Paper, L, 48);
        Column(round(5), &PaperBracket::PrintRound5Paper, L, 56);
        Column(round(6), &PaperBracket::PrintFinalPaper, L, 60);
        if (SingleSided()) {
            Column("An error occurred trying to print the Champion report.", &PaperBracket::PrintChampionPaper, L, 0);
        } else {
            // The right half takes the second half of each round: games 59 and 60 for round 5,
            // then 53 to 56, 41 to 48 and 17 to 32. For round 1 the base counts bracket lines
            // instead, 33 to 64.
            Column(round(5), &PaperBracket::PrintRound5Paper, R, 58);
            Column(round(4), &PaperBracket::PrintRound4Paper, R, 52);
            Column(round(3), &PaperBracket::PrintRound3Paper, R, 40);
            Column(round(2), &PaperBracket::PrintRound2Paper, R, 16);
            Column(round(1), &PaperBracket::PrintRound1Paper, R, 32);
            Column(regions, &PaperBracket::PrintRegionNamesPaper, R, 0);
        }
        // What follows on the page (the footer) is no pick.
        vp_.SetFontStrikethru(false);
        vp_.SetTextAlign(PaperAlign::Left);
    } catch (const std::exception& e) {
        msg_.ShowInfoMessage(FailureText("An error occurred moving the tourney data2 paper.", FailureOf(e)));
        flags_.CancelFlag = CancelState::Stopped;
    }
}

void PaperBracket::PrintBracketGridColors() {
    try {
        const BracketGeometry& g = Geometry;
        const ReportRecord& r = pool_.Report;
        const bool single = SingleSided();
        const double bottom = top_ + (single ? 32 * g.GameHeight + 31 * g.GameSpacing + 3 * g.RegionSpacing
                                             : 16 * g.GameHeight + 15 * g.GameSpacing + g.RegionSpacing);
        const int size = PoolSize();
        // The region column takes the colour that differs from the first shown round beside it.
        const bool regionEven = size == 32 || size == 8 || size == 2;
        const std::int32_t odd = PaperColor(r.DataOddBackColor, r.DataOddBackCustomColor);
        const std::int32_t even = PaperColor(r.DataEvenBackColor, r.DataEvenBackCustomColor);
        vp_.SetFillStyle(FillStyle::Solid);
        vp_.SetPenStyle(PenStyle::None);
        for (int c = 0; c < ColumnCount(); ++c) {
            const bool region = c == 0 || (!single && c == 12);
            if (region && !r.IncludeRegions.Is('Y')) continue;
            const double width = ColumnWidth(c);
            if (width <= 0) continue;
            // Colours alternate, starting with odd at column 0. In a 32-line pool round 1 has no
            // width, so column 2 stands beside the region names and is odd as well; the region
            // column then turns even.
            const bool oddColumn = (c + 1) % 2 == 1 && !(region && regionEven);
            vp_.SetFillColor(oddColumn ? odd : even);
            const double x = ColumnX(c);
            vp_.DrawRectangle(x, top_, x + width + 1, bottom);
        }
        // Back to outlines only, or the boxes drawn later would be filled and hide the column
        // colours.
        vp_.SetFillStyle(FillStyle::Transparent);
        vp_.SetPenStyle(PenStyle::Solid);
    } catch (const std::exception& e) {
        msg_.ShowInfoMessage(FailureText("An error occurred trying to setup the report grid color.", FailureOf(e)));
        flags_.CancelFlag = CancelState::Stopped;
    }
}

void PaperBracket::PrintRegionNamesPaper(BracketSide side, int) {
    StartColumn();
    BracketGeometry& g = Geometry;
    const bool single = SingleSided();
    const double T = top_, P = g.RegionPitch, RH = g.RegionHeight;
    // Where the bracket ends on this page, whatever the region setting.
    paper_.PaperNextLineBottom = RoundTwips(single ? T + 3 * P + RH + g.RegionSpacing + 50
                                                   : T + P + RH + g.RegionSpacing + 50);
    if (!single) {
        // The champion line lies one box height below the middle of the lower region, and the
        // tie-breaker two more below that. With a top of 1000, height 400, pitch 3450 and region
        // height 3375 they are at 6537.5 and 7337.5.
        g.ChampionLineY = T + P + RH / 2 + g.GameHeight;
        g.TieBreakerY = g.ChampionLineY + 2 * g.GameHeight;
    }
    if (!pool_.Report.IncludeRegions.Is('Y')) return;

    struct Box {
        double top, bottom;
        int region;
    };
    std::vector<Box> boxes;
    const bool left = side == BracketSide::Left;
    if (PoolSize() == 2) {
        // One box per half-bracket.
        boxes.push_back({T, T + P + RH, left ? 1 : 3});
        if (single) boxes.push_back({T + 2 * P, T + 3 * P + RH, 3});
    } else {
        const int first = left ? 1 : 3;
        const int count = single ? 4 : 2;
        for (int j = 0; j < count; ++j) boxes.push_back({T + j * P, T + j * P + RH, first + j});
    }
    const double x = ColumnX(left ? 0 : 12);
    const double w = g.RegionColumnWidth;
    const double hx = vp_.TextHeight("X");
    for (const Box& b : boxes) {
        vp_.DrawRectangle(x, b.top, x + w, b.bottom);
        const std::vector<std::string_view> letters =
            StoredLetters(TrimRight(pool_.Setup.RegionName[static_cast<std::size_t>(b.region - 1)].View()));
        // Centres the stack of letters in the box: five letters of height 240 in a box from 0 to
        // 3375 start at 1687.5 - 600 = 1087.5.
        const double y0 = (b.top + b.bottom) / 2 - static_cast<double>(letters.size()) * hx / 2;
        for (std::size_t k = 0; k < letters.size(); ++k) {
            const std::string ch = UpperVerticalLetter(letters[k]);
            PrintAt(x + std::max(0.0, (w - vp_.TextWidth(ch)) / 2), y0 + static_cast<double>(k) * hx, ch, w);
        }
    }
    paper_.PaperLineHeight = hx;
}

void PaperBracket::PrintRound1Paper(BracketSide side, int base) {
    StartColumn();
    if (PoolSize() != 64 || Data == nullptr) return;
    const BracketGeometry& g = Geometry;
    const double x = ColumnX(RoundColumn(1, side));
    const double w = g.RoundWidth[0], H = g.GameHeight, h = g.TextHeight;
    // The loop counter is the upper line of a game, so 32 boxes are drawn single-sided and 16 for
    // each half dual-sided.
    const int last = SingleSided() ? 63 : 31;
    double y = top_;
    for (int i = 1; i <= last; i += 2) {
        vp_.DrawRectangle(x, y, x + w, y + H);
        vp_.DrawLine(x, y + H / 2, x + w, y + H / 2);
        // Each label is centred in its half of the box, around a quarter and three quarters of the
        // height. With a box of 400 and text of 200 they start at 0 and 200 from its top.
        PrintAt(x, y + H / 4 - h / 2, Trim(Data->TeamLabelText[static_cast<std::size_t>(base + i)]), w);
        PrintAt(x, y + 3 * H / 4 - h / 2, Trim(Data->TeamLabelText[static_cast<std::size_t>(base + i + 1)]), w);
        y += H + g.GameSpacing;
        if (i == 15 || i == 31 || i == 47) y += g.RegionSpacing;
    }
}

void PaperBracket::PrintRoundPaper(int round, BracketSide side, int base) {
    StartColumn();
    const int fewest = 128 >> round;  // round 2 from 32 lines, 3 from 16, 4 from 8, 5 from 4
    if (PoolSize() < fewest) return;
    const BracketGeometry& g = Geometry;
    const double x = ColumnX(RoundColumn(round, side));
    const double w = g.RoundWidth[static_cast<std::size_t>(round - 1)];
    const double unit = g.GameHeight + g.GameSpacing;
    const double k = 1 << (round - 2);  // boxes a cell spans: 1, 2, 4, 8
    const bool five = round == 5;
    // The first line meets the middle of the boxes that lead to it. With height 400 and spacing
    // 25, round 2 starts at 200 with its partner 425 below; round 3 starts at 412.5, midway
    // between 200 and 625, with its partner 850 below.
    const double first = five ? g.RegionHeight / 2 : (k * g.GameHeight + (k - 1) * g.GameSpacing) / 2;
    // The two cells of a round 5 pair lie in different regions, so they are a whole pitch apart,
    // region spacing included. Pairs of the earlier rounds stay inside one region.
    const double pair = five ? g.RegionPitch : k * unit;
    const double step = five ? 2 * g.RegionPitch : 2 * k * unit;
    const int perRegion = five ? 0 : GamesPerRegion(round - 1);  // cells of one region in this column
    const int cells = (SingleSided() ? 64 : 32) >> (round - 1);
    // Round 2's connector on the left half stands inside the column edge.
    const double inset = round == 2 && side == BracketSide::Left ? 5 : 0;
    double y = top_ + first;
    for (int c = 1; c < cells; c += 2) {
        PrintPair(base + c, base + c + 1, x, w, y, pair, side, inset);
        y += step;
        // perRegion is 0 for round 5, and testing it first avoids a modulo by zero; the step of
        // that round already holds the region spacing.
        if (perRegion != 0 && (c + 1) % perRegion == 0) y += g.RegionSpacing;
    }
}

void PaperBracket::TieBreakerLines(double x, double y, double width, bool dual) {
    if (Data == nullptr || !TieBreakOnFinalPoints(pool_.Setup) || GetCurrentRound(pool_) != 6) return;
    StartColumn();
    const double hx = vp_.TextHeight("X");
    const std::string line = "Tie Breaker: " + Data->BracketTieBreakerText;
    // Italic goes back to the data font's own setting at the end and not simply off, as the data
    // may be set in italics.
    const bool italic = pool_.Report.DataItalic.Is('Y');
    if (dual) {
        PrintAt(x, y, line, width);
        paper_.PaperLineHeight = hx;
        vp_.SetFontItalic(true);
        PrintAt(x, y + hx, "(Total points in final game)", width);
    } else {
        PrintAt(x, y + 4 * hx, line, width);
        vp_.SetFontItalic(true);
        PrintAt(x, y + 6 * hx, "(Total points", width);
        PrintAt(x, y + 7 * hx, "in final game)", width);
    }
    vp_.SetFontItalic(italic);
}

void PaperBracket::PrintFinalPaper(BracketSide, int) {
    StartColumn();
    const BracketGeometry& g = Geometry;
    const double x = ColumnX(6);
    const double w6 = g.RoundWidth[5], h = g.TextHeight;
    const double y = top_ + (16 * g.GameHeight + 15 * g.GameSpacing) / 2;
    if (SingleSided()) {
        PrintPair(61, 62, x, w6, y, 2 * g.RegionPitch, BracketSide::Left, 0);
        return;
    }
    // The finalists' lines are staggered by the width of one X: the upper stops short on the right
    // and the lower starts later on the left. With a text height of 200 they lie 400 above and
    // below y.
    const double w = vp_.TextWidth("X");
    vp_.DrawLine(x, y - 2 * h, x + w6 - w, y - 2 * h);
    PrintPick(61, x, y - 3 * h, w6 - w);
    vp_.DrawLine(x + w, y + 2 * h, x + w6, y + 2 * h);
    PrintPick(62, x + w, y + h, w6 - w);

    // Drops the strike and colour of the second finalist before the name under the champion line
    // is printed.
    StartColumn();
    vp_.DrawLine(x, g.ChampionLineY, x + w6, g.ChampionLineY);
    vp_.SetTextAlign(PaperAlign::Center);
    vp_.TextBox(CutToWidth(vp_, pool_.Setup.RoundName[6].RTrimmed(), w6), x, g.ChampionLineY, w6, 0, false, false,
                false);
    vp_.SetTextAlign(PaperAlign::Left);
    if (Code != ReportCode::PickSheet) PrintPick(63, x, g.ChampionLineY - h, w6);
    TieBreakerLines(x, g.TieBreakerY, w6, true);
}

void PaperBracket::PrintChampionPaper(BracketSide, int) {
    StartColumn();
    const BracketGeometry& g = Geometry;
    const double x = ColumnX(7);
    // Two pitches down is the top of the third region, so the champion stands between the two
    // halves of the stacked bracket.
    const double y = top_ + 2 * g.RegionPitch;
    vp_.DrawLine(x, y, x + g.ChampionWidth, y);
    PrintPick(63, x, y - g.TextHeight, g.ChampionWidth);
    TieBreakerLines(x, y, g.ChampionWidth, false);
}

}  // namespace zb
