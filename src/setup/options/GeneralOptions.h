// The options dialog's General and Locations tabs without widgets: what they
// show for the pool, the year check, the stores (with the switch between the
// men's and the women's tournament) and the General defaults.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "model/NewPool.h"
#include "model/PairingsStatus.h"
#include "model/Pool.h"
#include "model/Messages.h"

namespace zb {

inline constexpr std::string_view kYearInvalid = "The current year is invalid.";
inline constexpr std::string_view kTypeSwitchMessage =
    "You have switched your tournament type so the existing pairings information will be reset to accomodate the "
    "new format.";
inline constexpr std::array<std::string_view, 2> kTourneyTypes = {"Men's Tourney", "Women's Tourney"};

struct GeneralForm {
    std::string TourneyName, Year, ContactName, ContactEmail;
    // The men's/women's list (templates 1 and 51) or the template's name.
    bool TypeListShown = false;
    bool TypeListEnabled = false;
    int TypeIndex = 0;  // 0 men's (template 1), 1 women's (template 51)
    std::string TypeLabel;
    std::string SizeLabel;   // "64 Teams"
    bool YearNoteShown = false;
    std::string EntryStyle;  // the entry method's name
};

// "2026 Tournament".
std::string DefaultTourneyName(int currentYear);

// The tab's values; the pairings status is taken for the two switchable templates.
GeneralForm LoadGeneral(const Pool& pool, int currentYear, PairingsStatus& openingPairingsStatus);

// The year must read as a number.
bool GeneralYearValid(std::string_view year);

// What the General store reaches outside the pool.
struct GeneralStoreContext {
    std::filesystem::path ProgramFolder;
    Messages* Msgs = nullptr;
    PoolWindow* Window = nullptr;            // history menus, bracket display
    std::function<void()> SetMainCaption;    // the main window's caption from the title
};

// Stores the tab; a switch of the tournament type resets the pairings and
// reapplies the template. True when that switch happened.
bool StoreGeneral(const GeneralForm& form, Pool& pool, PairingsStatus openingPairingsStatus, int currentYear,
                  const GeneralStoreContext& context);

// Contact emptied, this year's title and year; the type list stays.
void DefaultGeneral(GeneralForm& form, int currentYear);

// The Locations tab: rows region 1, 3, 4, 2 and the finals.
struct LocationsForm {
    std::array<std::string, 4> RegionCaption;   // by region number 1-4 at [0]-[3]: "East:"
    std::array<std::string, 4> RegionLocation;  // by region number
    std::array<std::string, 4> RegionDate;      // by region number
    std::string FinalsLocation, FinalsDate;
};

LocationsForm LoadLocations(const SetupRecord& setup);
void StoreLocations(const LocationsForm& form, SetupRecord& setup);

}  // namespace zb
