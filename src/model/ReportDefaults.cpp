/*
 * Puts the starting report settings into a ReportRecord, in nine steps that run in a fixed order.
 * The grids are emptied before single rows are switched on, placed or aligned, and the colour
 * indices are set before the custom colours are worked out from them. The setup record decides two
 * things only: which player columns are listed, by its captions, and whether the player summary
 * shows its tie row, by its tie breakers. Small helpers write grid rows, column positions with
 * widths, left alignment and text styles.
 */
#include "model/ReportDefaults.h"

#include <initializer_list>

#include "model/ColorTable.h"

namespace zb {
namespace {

using Order = std::array<std::int16_t, 40>;
using Align = std::array<Text<6>, 40>;

// Grid rows count from 1.
template <class A>
auto& Row(A& grid, int row) {
    // The row isn't checked: 0 would wrap round to a huge index, so callers must pass 1 up to the
    // grid's size. The reference returned lets callers assign to the row.
    return grid[static_cast<std::size_t>(row - 1)];
}

// Rows 1, 2, ... get positions 1, 2, ... and the given widths.
void Columns(Order& order, Order& width, std::initializer_list<int> widths) {
    // The row number serves as both index and position. The list {75, 25} gives row 1 position 1
    // and width 75, and row 2 position 2 and width 25. Later rows aren't touched, so they keep the
    // position 0 from step 2 and whatever width they had.
    int row = 1;
    for (const int w : widths) {
        Row(order, row) = static_cast<std::int16_t>(row);
        Row(width, row) = static_cast<std::int16_t>(w);
        ++row;
    }
}

// Changes the named rows only. The others rely on the "Center" fill of step 2, which must
// therefore run first.
void AlignLeft(Align& align, std::initializer_list<int> rows) {
    for (const int r : rows) Row(align, r) = "Left";
}

// The record keeps each text style as separate fields, so they are passed one by one. No colour is
// set here; each style's colour has its own line in ResetReportDefaults.
void Style(Text<50>& font, Text<1>& bold, Text<1>& italic, std::int16_t& size, const char* b, const char* i, int s) {
    font = "Arial";
    bold = b;
    italic = i;
    size = static_cast<std::int16_t>(s);
}

// The caption is trimmed first, so blanks around the marker text don't make an unused field count
// as used.
bool Used(const Text<15>& caption) { return Trim(caption.View()) != kNotUsedCaption; }

std::int32_t ColorNumber(int index) { return PrintColor(index, 0); }

}  // namespace

// Overwrites the record in place. A field or row not named here keeps its old value, as the widths
// of columns left out do, so the result partly depends on the record passed in. The setup is only
// read.
void ResetReportDefaults(ReportRecord& r, const SetupRecord& setup) {
    // 1. Paging, filter and sort fields, package members, the colour block.
    r.CurrentStandingsBreak = "N";
    r.CurrentStandingsShow = "C";
    r.ProjectedStandingsBreak = "N";
    r.ProjectedStandingsShow = "C";
    r.ConfigurableStandingsBreak = "N";
    // The player summary is the one report that starts with its break on, and its break count
    // below is 20 where the others have 100.
    r.PlayerSummaryBreak = "Y";
    r.CondenseTeams = "N";
    r.PlayerListingBreak = "N";
    r.Reserved10 = "N";
    r.Reserved11 = 10;
    r.PlayerListingFilter = "A";
    r.PlayerListingInfo4Choice = 0;
    r.PlayerListingInfo5Choice = 0;
    r.SummarySort = 1;
    r.CurrentStandingsPlaces = 10;
    r.CurrentStandingsBreakCount = 100;
    r.HeaderTableBorderSize = 1;
    r.ProjectedStandingsPlaces = 10;
    r.ProjectedStandingsBreakCount = 100;
    r.ConfigurableStandingsBreakCount = 100;
    r.PlayerListingBreakCount = 100;
    r.TournamentScenariosShow = "C";
    r.TournamentScenariosPlaces = 10;
    r.ConfigurableSort1 = "0";
    r.ConfigurableSort2 = "0";
    r.ConfigurableSort3 = "0";
    r.ConfigurableSortAscending1 = "Y";
    r.ConfigurableSortAscending2 = "Y";
    r.ConfigurableSortAscending3 = "Y";
    // The colour fields hold indices, not colour values. Step 9 turns them into numbers, so a new
    // default index here also changes the matching custom colour.
    r.HeadingBackColor = 9;
    r.HeadingForeColor = 15;
    r.DataOddForeColor = 1;
    r.DataOddBackColor = 13;
    r.DataEvenForeColor = 1;
    r.DataEvenBackColor = 15;
    r.TitleColor = 9;
    r.CorrectPickColor = 1;
    r.WrongPickColor = 12;
    r.NotPlayedColor = 2;
    r.PlayerSummaryBreakCount = 20;
    r.WrongPickStrikeOut = "N";
    r.CellPadding = 0;
    r.CellSpacing = 0;
    r.BackgroundImage.Clear();
    // One letter for each package position, 1 to 16, so the package starts with every member
    // report in it. The length goes with kPackagePositionCount and must grow with it.
    r.PackageMembers = "YYYYYYYYYYYYYYYY";
    r.PlayerScenariosBreak = "N";
    r.PlayerScenariosBreakCount = 100;
    r.PlayerScenariosShow = "C";
    r.PlayerScenariosPlaces = 10;

    // 2. Every grid empty; widths stay as they were.
    r.PickSheetFieldOn = {};
    r.PlayerPicksFieldOn = {};
    r.TournamentResultsFieldOn = {};
    // A position of 0 leaves the row out. Without this reset, a row placed earlier, say row 12 at
    // position 3, would stay and share its position with a default column. The player summary is
    // missing here because it has on/off flags and no positions.
    for (Order* order : {&r.CurrentStandingsFieldOrder, &r.ProjectedStandingsFieldOrder,
                         &r.ConfigurableStandingsFieldOrder, &r.PlayerListingFieldOrder,
                         &r.ChampionsSummaryFieldOrder, &r.TournamentScenariosFieldOrder,
                         &r.TournamentHistoryFieldOrder, &r.TournamentSummaryFieldOrder,
                         &r.PlayerScenariosFieldOrder}) {
        order->fill(0);
    }
    // Every row is centred, unused ones too, so a column added later already has an alignment.
    for (Align* align : {&r.CurrentStandingsFieldAlign, &r.ProjectedStandingsFieldAlign,
                         &r.ConfigurableStandingsFieldAlign, &r.PlayerListingFieldAlign,
                         &r.ChampionsSummaryFieldAlign, &r.TournamentScenariosFieldAlign,
                         &r.TournamentHistoryFieldAlign, &r.TournamentSummaryFieldAlign,
                         &r.PlayerScenariosFieldAlign}) {
        align->fill(Text<6>("Center"));
    }

    // 3. The player summary shows every game.
    r.PlayerSummaryFieldOn.fill(1);

    // 4. The ID and the player fields in use.
    Row(r.PickSheetFieldOn, 1) = 1;
    Row(r.PlayerPicksFieldOn, 1) = 1;
    Row(r.ProjectedStandingsFieldOrder, 1) = 1;
    Row(r.ConfigurableStandingsFieldOrder, 1) = 1;
    Row(r.PlayerListingFieldOrder, 1) = 1;
    // The order of this array fixes the grid rows: the three info labels belong to rows 2 to 4 and
    // the two flag labels to rows 5 and 6.
    const std::array<const Text<15>*, 5> captions = {&setup.PlayerInfoLabel[0], &setup.PlayerInfoLabel[1],
                                                     &setup.PlayerInfoLabel[2], &setup.PlayerFlagLabel[0],
                                                     &setup.PlayerFlagLabel[1]};
    // Remembers which captions are in use for the player listing in step 5, which needs the same
    // answer.
    std::array<bool, 5> listed{};
    for (std::size_t i = 0; i < captions.size(); ++i) {
        if (!Used(*captions[i])) continue;
        // Row 1 is the ID, so index 0 goes to row 2 and index 4, the second flag, to row 6.
        const int row = static_cast<int>(i) + 2;
        Row(r.PickSheetFieldOn, row) = 1;
        Row(r.PlayerPicksFieldOn, row) = 1;
        listed[i] = true;
    }
    // These rows are on whatever the captions say; the loop above reaches row 6 at most.
    for (int row = 7; row <= 10; ++row) Row(r.PickSheetFieldOn, row) = 1;

    // 5. The standings columns, the player listing, picks, results and the
    // four summary-type grids.
    const std::initializer_list<int> standings = {6, 22, 8, 8, 16, 8, 8, 16, 8};
    // The nine widths add up to 100: 6 + 22 + 8 + 8 + 16 + 8 + 8 + 16 + 8. A change to one must be
    // made up by another, and it also reaches the tournament scenarios below, which share the
    // list.
    Columns(r.CurrentStandingsFieldOrder, r.CurrentStandingsFieldWidth, standings);
    Columns(r.ProjectedStandingsFieldOrder, r.ProjectedStandingsFieldWidth, standings);
    Columns(r.ConfigurableStandingsFieldOrder, r.ConfigurableStandingsFieldWidth, standings);

    // Player listing: the ID takes what the used fields leave of 100.
    constexpr std::array<int, 5> kListingWidths = {12, 12, 26, 12, 12};
    // Starts at 1 because the ID holds the first position; each used field takes the next one.
    int position = 1;
    int given = 0;
    Row(r.PlayerListingFieldOrder, 1) = 1;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        // An unused field doesn't advance the position, so the columns have no gaps. With only the
        // first and third labels used, rows 2 and 4 get positions 2 and 3 and widths 12 and 26,
        // and the ID gets 100 - 38 = 62.
        if (!listed[i]) continue;
        const int row = static_cast<int>(i) + 2;
        Row(r.PlayerListingFieldOrder, row) = static_cast<std::int16_t>(++position);
        Row(r.PlayerListingFieldWidth, row) = static_cast<std::int16_t>(kListingWidths[i]);
        given += kListingWidths[i];
    }
    // With all five fields used, 74 is given away and the ID keeps 26; with none it has all 100.
    // The widths in kListingWidths must add up to less than 100, or nothing is left for the ID.
    Row(r.PlayerListingFieldWidth, 1) = static_cast<std::int16_t>(100 - given);

    Row(r.PlayerPicksFieldOn, 7) = 0;
    // The rows after the player fields differ from the pick sheet's: there 7 to 10 are on, here 8
    // to 11, with 7 off.
    for (int row = 8; row <= 11; ++row) Row(r.PlayerPicksFieldOn, row) = 1;
    for (int row = 1; row <= 3; ++row) Row(r.TournamentResultsFieldOn, row) = 0;
    // Rows 4 and 5 are the only ones this reset leaves on in the results grid.
    Row(r.TournamentResultsFieldOn, 4) = 1;
    Row(r.TournamentResultsFieldOn, 5) = 1;

    Columns(r.ChampionsSummaryFieldOrder, r.ChampionsSummaryFieldWidth, {75, 25});
    Columns(r.TournamentScenariosFieldOrder, r.TournamentScenariosFieldWidth, standings);
    // Each list from here on also adds up to 100, as 5 + 16 + 20 + 7 + 16 + 36 does.
    Columns(r.TournamentHistoryFieldOrder, r.TournamentHistoryFieldWidth, {5, 16, 20, 7, 16, 36});
    Columns(r.TournamentSummaryFieldOrder, r.TournamentSummaryFieldWidth, {28, 12, 12, 12, 12, 12, 12});

    // 6. The tie row of the player summary, player scenarios, page usage.
    bool totalPointsBreaker = false;
    // Code 1 counts in any tie breaker place, not just the first.
    for (const std::int16_t code : setup.TieBreaker) totalPointsBreaker = totalPointsBreaker || code == 1;
    // Step 3 switched this row on with all the others, so it must be set after that fill, and the
    // 0 has to be written out.
    Row(r.PlayerSummaryFieldOn, 64) = totalPointsBreaker ? 1 : 0;
    Columns(r.PlayerScenariosFieldOrder, r.PlayerScenariosFieldWidth, {20, 5, 5, 5, 5, 5, 5, 50});
    // These are the percentages that ReportPageUsage hands out through the report table.
    r.CurrentStandingsPageUsage = 100;
    r.ProjectedStandingsPageUsage = 100;
    r.ConfigurableStandingsPageUsage = 100;
    r.PlayerListingPageUsage = 100;
    r.TournamentScenariosPageUsage = 100;
    r.TournamentHistoryPageUsage = 100;
    r.TournamentSummaryPageUsage = 100;
    r.PlayerScenariosPageUsage = 100;
    r.ChampionsSummaryPageUsage = 40;
    r.ReportPackagePageUsage = 40;
    r.TournamentRulesPageUsage = 75;
    r.TournamentPrizesPageUsage = 75;
    r.TournamentNewsPageUsage = 75;

    // 7. Left-aligned rows.
    AlignLeft(r.CurrentStandingsFieldAlign, {1, 2, 5, 9, 25});
    // Row 25 has no place among the nine default columns; it is aligned now so that it is already
    // left-aligned if it gets a position later.
    AlignLeft(r.ProjectedStandingsFieldAlign, {1, 2, 5, 9, 25});
    AlignLeft(r.ConfigurableStandingsFieldAlign, {1, 2, 5, 9, 25});
    AlignLeft(r.TournamentScenariosFieldAlign, {1, 2, 5, 9});
    // All six possible columns are aligned, also those whose caption isn't in use at the moment.
    AlignLeft(r.PlayerListingFieldAlign, {1, 2, 3, 4, 5, 6});
    AlignLeft(r.ChampionsSummaryFieldAlign, {1});
    AlignLeft(r.TournamentHistoryFieldAlign, {1, 2, 3, 5, 6});
    AlignLeft(r.TournamentSummaryFieldAlign, {1});
    AlignLeft(r.PlayerScenariosFieldAlign, {1, 8});

    // 8. Text styles, rule, footer, instructions, paper geometry,
    // orientations and titles.
    Style(r.TitleFontName, r.TitleBold, r.TitleItalic, r.TitleSize, "Y", "Y", 18);
    // The last three arguments are bold, italic and size: bold, not italic, 12. A colour line
    // follows where step 1 hasn't set the colour already, as it has for the title.
    Style(r.SubTitleFontName, r.SubTitleBold, r.SubTitleItalic, r.SubTitleSize, "Y", "N", 12);
    r.SubTitleColor = 1;
    Style(r.AsOfTitleFontName, r.AsOfTitleBold, r.AsOfTitleItalic, r.AsOfTitleSize, "N", "Y", 10);
    r.AsOfTitleColor = 1;
    Style(r.HeadingFontName, r.HeadingBold, r.HeadingItalic, r.HeadingSize, "N", "N", 8);
    r.HeadingAlign = 2;
    Style(r.DataFontName, r.DataBold, r.DataItalic, r.DataSize, "N", "N", 8);
    r.BodyBackgroundColor = kColorDefault;
    r.FooterStyle = "D";
    r.CustomFooter = "";
    r.FooterColor = 9;
    Style(r.FooterFontName, r.FooterBold, r.FooterItalic, r.FooterSize, "N", "Y", 10);
    r.HeaderHtmlFile.Clear();
    r.FooterHtmlFile.Clear();
    r.LineColor = 1;
    r.LineSize = 2;
    r.LineOn = "Y";
    // The two instruction lines read on as one sentence, so they should be changed together.
    r.Instructions1 = "Return to me when done";
    r.Instructions2 = "before the tourney begins";
    r.InstructionsColor = 1;
    Style(r.InstructionsFontName, r.InstructionsBold, r.InstructionsItalic, r.InstructionsSize, "N", "Y", 10);
    r.TieBreakColor = 1;
    Style(r.TieBreakFontName, r.TieBreakBold, r.TieBreakItalic, r.TieBreakSize, "N", "N", 8);
    r.ScoringColor = 1;
    Style(r.ScoringFontName, r.ScoringBold, r.ScoringItalic, r.ScoringSize, "N", "N", 8);
    r.CommentsColor = 1;
    Style(r.CommentsFontName, r.CommentsBold, r.CommentsItalic, r.CommentsSize, "N", "N", 8);
    r.PlayerHeadingColor = 1;
    Style(r.PlayerHeadingFontName, r.PlayerHeadingBold, r.PlayerHeadingItalic, r.PlayerHeadingSize, "N", "N", 10);
    r.PlayerDataColor = 1;
    Style(r.PlayerDataFontName, r.PlayerDataBold, r.PlayerDataItalic, r.PlayerDataSize, "N", "N", 10);
    r.HyperlinkLocation = 0;
    r.HyperlinkStyle = 1;
    r.HyperlinkColor = 1;
    Style(r.HyperlinkFontName, r.HyperlinkBold, r.HyperlinkItalic, r.HyperlinkSize, "N", "N", 8);

    r.HeadingTop = 0;
    r.HeadingLeft = 0;
    r.BodyTop = 0;
    r.BodyLeft = 0;
    // The S and D sets start with equal numbers, but only S has a champion width. The S widths add
    // up to 1500 + 5 x 1000 + 1000 = 7500.
    r.Round1WidthS = 1500;
    r.Round2WidthS = 1000;
    r.Round3WidthS = 1000;
    r.Round4WidthS = 1000;
    r.Round5WidthS = 1000;
    r.Round6WidthS = 1000;
    r.ChampionWidthS = 1000;
    r.PlayerInfoPosS = 2000;
    r.GameHeightS = 250;
    r.GameSpacingS = 25;
    r.RegionSpacingS = 50;
    r.Round1WidthD = 1500;
    r.Round2WidthD = 1000;
    r.Round3WidthD = 1000;
    r.Round4WidthD = 1000;
    r.Round5WidthD = 1000;
    r.Round6WidthD = 1000;
    r.PlayerInfoPosD = 2000;
    r.GameHeightD = 250;
    r.GameSpacingD = 25;
    r.RegionSpacingD = 50;
    r.UsePhysicalPage = "Y";
    r.ShowGuides = "Y";
    r.OrientationMode = "R";
    // The bracket reports have no orientation field in the report table, so their orientation is
    // kept here by bracket style.
    r.DualSidedBracketsOrientation = "L";
    r.SingleSidedBracketsOrientation = "P";
    r.CurrentStandingsOrientation = "L";
    r.ProjectedStandingsOrientation = "L";
    r.ConfigurableStandingsOrientation = "L";
    r.PlayerListingOrientation = "L";
    r.ChampionsSummaryOrientation = "P";
    r.TournamentScenariosOrientation = "L";
    r.TournamentHistoryOrientation = "P";
    r.TournamentSummaryOrientation = "P";
    r.PlayerSummaryOrientation = "P";
    r.ReportPackageOrientation = "P";
    r.PlayerScenariosOrientation = "L";
    r.TournamentRulesOrientation = "P";
    r.TournamentPrizesOrientation = "P";
    r.TournamentNewsOrientation = "P";
    // The dot belongs to the value: IsWebPageExtension refuses "html". With this default the entry
    // page is "tournamententry.html".
    r.WebExtension = ".html";
    r.CustomBracket = "N";

    // The titles repeat the DisplayName texts of the report table by hand, so a renamed report
    // needs both changed. They have to fit Text<25>; the longest, "Configurable Standings", has 22
    // characters.
    r.PickSheetTitle = "Tournament Pick Sheet";
    r.CurrentStandingsTitle = "Current Standings";
    r.ProjectedStandingsTitle = "Projected Standings";
    r.ConfigurableStandingsTitle = "Configurable Standings";
    r.PlayerListingTitle = "Player Listing";
    r.PlayerPicksTitle = "Player Picks";
    r.TournamentResultsTitle = "Tournament Results";
    r.ChampionsSummaryTitle = "Champions Summary";
    r.TournamentScenariosTitle = "Tournament Scenarios";
    r.TournamentHistoryTitle = "Tournament History";
    r.TournamentSummaryTitle = "Tournament Summary";
    r.PlayerSummaryTitle = "Player Summary";
    r.ReportPackageTitle = "Report Package";
    r.PlayerScenariosTitle = "Player Scenarios";
    r.TournamentRulesTitle = "Tournament Rules";
    r.TournamentPrizesTitle = "Tournament Prizes";
    r.TournamentNewsTitle = "Tournament News";

    // 9. Each custom colour starts as its style's colour, so choosing Custom
    // later starts from what was shown; the page background starts white.
    r.HeadingBackCustomColor = ColorNumber(r.HeadingBackColor);
    r.HeadingForeCustomColor = ColorNumber(r.HeadingForeColor);
    r.DataOddForeCustomColor = ColorNumber(r.DataOddForeColor);
    r.DataOddBackCustomColor = ColorNumber(r.DataOddBackColor);
    r.DataEvenForeCustomColor = ColorNumber(r.DataEvenForeColor);
    r.DataEvenBackCustomColor = ColorNumber(r.DataEvenBackColor);
    r.TitleCustomColor = ColorNumber(r.TitleColor);
    r.CorrectPickCustomColor = ColorNumber(r.CorrectPickColor);
    r.WrongPickCustomColor = ColorNumber(r.WrongPickColor);
    r.NotPlayedCustomColor = ColorNumber(r.NotPlayedColor);
    r.SubTitleCustomColor = ColorNumber(r.SubTitleColor);
    r.AsOfTitleCustomColor = ColorNumber(r.AsOfTitleColor);
    // The one custom colour not taken from its own style field: BodyBackgroundColor holds
    // kColorDefault, so the index for white is given directly.
    r.BodyBackgroundCustomColor = ColorNumber(15);
    r.FooterCustomColor = ColorNumber(r.FooterColor);
    r.LineCustomColor = ColorNumber(r.LineColor);
    r.InstructionsCustomColor = ColorNumber(r.InstructionsColor);
    r.TieBreakCustomColor = ColorNumber(r.TieBreakColor);
    r.ScoringCustomColor = ColorNumber(r.ScoringColor);
    r.CommentsCustomColor = ColorNumber(r.CommentsColor);
    r.PlayerHeadingCustomColor = ColorNumber(r.PlayerHeadingColor);
    r.PlayerDataCustomColor = ColorNumber(r.PlayerDataColor);
    r.HyperlinkCustomColor = ColorNumber(r.HyperlinkColor);
}

}  // namespace zb
