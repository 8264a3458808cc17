// The rules of the report selection dialog that need no window: each
// report's purpose text and extras, the default and disabled destination
// buttons, the configurable standings' sort fields and their dependency
// checks, the captions of the player listing filter and the package
// members, and what the dialog stores when a destination is chosen.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Pool.h"
#include "model/ReportCodes.h"
#include "shell/RunFlags.h"

namespace zb {

enum class SelectionButton { Print, Preview, Web, Export, Mail, Pdf };

// What the dialog shows besides the title and the purpose.
enum class SelectionExtra {
    None,
    Comments,        // PS, PP, TR
    SortFields,      // configurable standings
    FilterCaption,   // PL
    ScenarioCount,   // F4, BF
    SortCaption,     // TS
    SelectedPlayers, // PP (besides the comments)
    PackageMembers,  // RP
};

struct SelectionReport {
    std::string Purpose;  // "" for a code without a row
    bool Comments = false;
    bool SortFields = false;
    // The caption under the purpose: the filter, scenario count or sort caption.
    bool ScenariosLabel = false;
    // The list: the selected players (PP) or the package members (RP).
    bool PlayerList = false;
    // Twips the dialog loses from its configurable-standings height.
    int Shrink = 0;
};

SelectionReport DescribeSelectionReport(ReportCode code, StandingsKind standingsMode);

// The default button by the "Report Default" setting ("0".."5").
SelectionButton DefaultSelectionButton(char reportDefault, ReportCode code);
// The OutputCode of a destination button; Web by the "Web Display" setting.
int SelectionOutputCode(SelectionButton button, char webDisplay);

// The entries of each sort list for the pool's bracket size.
std::vector<std::string> SortFieldEntries(const SetupRecord& setup);
// List position <-> stored code ("0" none; the codes of the 64-line list).
std::int16_t SortCodeOfPosition(int position, int poolSize);
int SortPositionOfCode(const Text<2>& stored, int poolSize, int entries);

// A sort list's click checked against the other two (positions, 0 = "None").
struct SortCheck {
    enum class Then { Accept, Revert, ToNone };
    Then then = Then::Accept;
    std::string message;  // shown before the list is put back
    bool orderEnabled = false;  // the list's order buttons after an accepted click
};
SortCheck CheckSortChoice(int list, const std::array<int, 3>& positions);

// "with no filter", or "where " + flag caption + " = YES"/" = NO".
std::string PlayerListingFilterCaption(const Pool& pool);
// The titles of the package members, as stored (25 characters), in member order.
std::vector<std::string> PackageMemberTitles(const ReportRecord& report);
// "(n scenarios exist)": the tournament scenarios plainly, the player
// scenarios with thousands separators.
std::string ScenarioCountCaption(ReportCode code, long count);
// The IDs (as stored) of the players whose print flag is "Y".
std::vector<std::string> PrintPlayerIds(const PlayerTable& players);

// What a destination button stores.
struct SelectionChoice {
    std::string Title;     // trimmed text of the title box
    std::string Comments;  // trimmed comments (PS, PP, TR)
    std::array<int, 3> SortPositions{};
    std::array<bool, 3> SortAscending{true, true, true};
    bool Changed = false;  // title or comments edited
};
// SaveReportSelection's steps on the pool; returns the working title.
std::string StoreReportSelection(Pool& pool, ReportCode code, StandingsKind standingsMode, const SelectionChoice& choice);

// The caption of the summary sort code; nothing for a code without one.
std::optional<std::string> SortCaption(int code, const SetupRecord& setup);

}  // namespace zb
