// The Reports page of the report options: each report's title, page usage,
// paging and place limits, the pick-sheet instructions, the pick colours,
// the listing filter, the summary sort, the package members and the thirteen
// field grids. The page's controls are mirrored here as plain values so that
// loading, the checks with their repairs, the defaults and saving need no
// widget; the window copies its controls into a ReportsScreen and back.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Records.h"
#include "model/Template.h"
#include "model/Messages.h"

namespace zb {

constexpr int kReportOptionReports = 17;  // reports 0-16 of the report list
constexpr int kFieldGrids = 13;           // grids 0-12
constexpr int kPackageReports = 16;       // reports 0-15 can be package members
constexpr int kReportPackage = 16;

// The list text of report 0-16, which is also its default title.
std::string_view ReportListText(int report);

// Which controls a report's frame carries.
bool HasPageUsage(int report);
bool HasPageBreak(int report);
bool HasPlaceLimit(int report);

enum class GridKind { IncludeOnly, Layout };

struct FieldGridRow {
    std::string Caption;
    bool Included = false;
    std::string Align;  // the Align cell as shown
    std::string Pos;    // as typed
    std::string Width;  // as typed
    bool Hidden = false;
};

struct FieldGrid {
    GridKind Kind = GridKind::IncludeOnly;
    std::vector<FieldGridRow> Rows;  // row r - 1 is field id r
};

// A pick-colour or instructions element: its list index and the working
// custom colour, with the font for the instructions.
struct WorkingColor {
    int Index = 0;
    std::int32_t Custom = 0;
};
struct WorkingFont {
    std::string Name;
    bool Bold = false;
    bool Italic = false;
    std::int16_t Size = 0;
};

struct ReportPaging {
    bool Break = false;
    std::string BreakCount;
    bool ShowAll = true;  // "Show All Players"; else "Show Only The First"
    std::string PlaceCount;
};

struct ReportsScreen {
    std::array<std::string, kReportOptionReports> Titles;
    std::array<std::string, kReportOptionReports> PageUsage;
    std::array<ReportPaging, kReportOptionReports> Paging;

    std::string Instructions1, Instructions2;
    WorkingColor Instructions;
    WorkingFont InstructionsFont;

    // Correct, wrong, not played.
    std::array<WorkingColor, 3> PickColors;
    bool StrikeOut = false;

    char ListingFilter = 'A';  // 'A', '4' or '5'
    int Info4Choice = 0;       // 0 Yes, 1 No
    int Info5Choice = 0;
    std::array<std::string, 2> FilterCaptions;  // "Print where: " + flag label

    std::vector<std::string> SortEntries;
    std::vector<int> SortCodes;  // the stored code of each entry
    int SortIndex = 0;  // -1: the stored code has no entry in this pool's list

    std::array<FieldGrid, kFieldGrids> Grids;
    std::array<bool, kPackageReports> Package{};
};

// What the page reads of the pool besides the report record.
struct ReportsContext {
    const SetupRecord& Setup;
    const TemplateRecord& Template;
};

// The sort list of the pool's size and the list index of a stored sort
// code; -1 when the code names a round the pool does not play (or none).
std::vector<std::string> SummarySortEntries(const SetupRecord& setup);
int SummarySortIndex(int code, const SetupRecord& setup);

// Record to screen. `handedTitle`, when given, replaces the stored title of
// report `handedReport` (the title typed in the report selection dialog).
ReportsScreen LoadReportsTab(const ReportRecord& record, const ReportsContext& context,
                             std::optional<int> handedReport = std::nullopt, std::string_view handedTitle = {});

// Screen to record; true when a value it compares differed from the record.
bool SaveReportsTab(const ReportsScreen& screen, ReportRecord& record);

// The Defaults button: every control of the page to its default.
void SetReportsTabDefaults(ReportsScreen& screen, const ReportsContext& context);

// Where a failed check sends the organiser.
enum class ReportsFocus { None, Title, PageUsage, BreakCount, PlaceCount, GridPos, GridWidth };
struct ReportsFailure {
    int Report = 0;
    ReportsFocus Focus = ReportsFocus::None;
    int Row = 0;  // grid row (field id) for the grid cells
    std::string Message;
};

// The questions of the grid checks. `ShowReport` runs before each question
// so that the grid concerned is in view; `Ask` returns true for Yes.
struct ReportsPrompts {
    std::function<void(int report)> ShowReport;
    std::function<bool(std::string_view title, std::string_view text)> Ask;
};

// The page's checks in their order; repairs (renumbered positions, adjusted
// widths, counts not in force reset to their defaults) are made in `screen`.
// A failure carries the message still to be shown; a No to a question fails
// with an empty message.
std::optional<ReportsFailure> ValidateReportsTab(ReportsScreen& screen, const ReportsPrompts& prompts);

// The grid checks alone for one grid (part of the above).
std::optional<ReportsFailure> CheckFieldGrid(ReportsScreen& screen, int grid, const ReportsPrompts& prompts);

// Editing rules of an Include box about to be clicked.
enum class IncludeClick { Allowed, NotDefined, NeedsScenarios };
IncludeClick IncludeClickRule(const ReportsScreen& screen, int grid, int row);
inline constexpr std::string_view kNotDefinedFieldText = "You cannot include a field that has not been defined.";

// The notice shown when a report is chosen in the list, if any.
std::optional<std::string> ReportChoiceNotice(int report, const ReportsContext& context);
// The refusal of a package member just checked, if any.
std::optional<std::string> PackageCheckRefusal(int item, const ReportsContext& context);
inline constexpr std::string_view kUndefinedFilterText =
    "This field currently has no defintion.  You can select this as your criteria but this data will not be "
    "printed on the report as it has not been defined.  To do so, go to the Players tab in the options dialog.";

}  // namespace zb
