/*
 * Moves the general and location settings between the pool's setup record and plain form
 * structures. Loading trims the texts and decides what the form shows; storing writes them back
 * and, when the tournament type changed, rebuilds the parts of the pool that depend on the
 * template. The pairings status taken by LoadGeneral has to be kept by the caller and handed to
 * StoreGeneral.
 */
#include "setup/options/GeneralOptions.h"

#include "model/EntryStyle.h"
#include "model/FieldSize.h"
#include "model/PairingsStatus.h"
#include "model/Template.h"
#include "setup/SetupRows.h"

namespace zb {

namespace {

// The record keeps the locations in the order region 1, 3, 4, 2.
constexpr std::array<std::size_t, 4> kLocationSlot = {0, 3, 1, 2};

// These two codes can be exchanged for each other through the type list; for others the form shows
// the template's name instead.
bool Switchable(int templateCode) { return templateCode == 1 || templateCode == 51; }

}  // namespace

std::string DefaultTourneyName(int currentYear) { return std::to_string(currentYear) + " Tournament"; }

GeneralForm LoadGeneral(const Pool& pool, int currentYear, PairingsStatus& openingPairingsStatus) {
    const SetupRecord& s = pool.Setup;
    GeneralForm f;
    f.Year = s.Year.RTrimmed();
    f.ContactName = s.ContactName.RTrimmed();
    f.ContactEmail = s.ContactEmail.RTrimmed();
    f.TourneyName = s.TourneyName.RTrimmed();
    if (f.TourneyName.empty()) f.TourneyName = DefaultTourneyName(currentYear);
    if (Switchable(s.TemplateCode)) {
        f.TypeListShown = true;
        f.TypeIndex = s.TemplateCode == 51 ? 1 : 0;
        // Set only when the type can be switched, which is also the only case where StoreGeneral
        // reads it.
        openingPairingsStatus = GetPairingsStatus(pool);
        // The type is locked once picks or results are entered or prior games are recorded.
        f.TypeListEnabled = !PicksOrResultsEntered(pool) && s.PriorGamesPlayed <= 0;
    } else {
        f.TypeLabel = pool.Template.Name;
    }
    f.SizeLabel = Trim(pool.Template.PlayIn) == "Y" && !s.PlayInRegion.Is('0') ? "65 Teams"
                                                                       : std::to_string(s.RealTeamCount) + " Teams";
    f.YearNoteShown = s.TemplateCode >= 500 && s.TemplateCode <= 550;
    f.EntryStyle = GetEntryMethodName(s);
    return f;
}

bool GeneralYearValid(std::string_view year) { return ReadNumeric(year).has_value(); }

// Returns true only when the type was switched. The Msgs pointer must be set for a switch, while
// the window and the caption callback may be missing.
bool StoreGeneral(const GeneralForm& form, Pool& pool, PairingsStatus openingPairingsStatus, int currentYear,
                  const GeneralStoreContext& context) {
    SetupRecord& s = pool.Setup;
    s.Year = form.Year;
    s.ContactName = form.ContactName;
    s.ContactEmail = form.ContactEmail;
    s.TourneyName = TrimRight(form.TourneyName).empty() ? DefaultTourneyName(currentYear) : form.TourneyName;
    bool switched = false;
    if (Switchable(s.TemplateCode)) {
        const std::int16_t code = form.TypeIndex == 1 ? 51 : 1;
        if (code != s.TemplateCode) {
            s.TemplateCode = code;
            // Judged by the status at opening, and told before the pairings are cleared.
            if (PairingsEntered(openingPairingsStatus)) {
                context.Msgs->ShowInfoMessage(kTypeSwitchMessage);
            }
            ClearPairings(pool);
            // The new definition has to be in the pool before its fields are applied from it.
            LoadTemplateDefinition(pool, s.TemplateCode, context.ProgramFolder, *context.Msgs);
            ApplyTemplateFields(pool);
            SetHistoryMenus(pool, context.Window);
            ApplyDefaultScoring(pool);
            ApplyFieldSize(pool, s.PoolSize, s.PoolSize, 0, s.ReportPoolSize);
            if (context.Window) context.Window->ClearBracketDisplay();
            switched = true;
        }
    }
    if (context.SetMainCaption) context.SetMainCaption();
    return switched;
}

// Leaves the type, size and entry style in the form as they are.
void DefaultGeneral(GeneralForm& form, int currentYear) {
    form.ContactName.clear();
    form.ContactEmail.clear();
    form.TourneyName = DefaultTourneyName(currentYear);
    form.Year = std::to_string(currentYear);
}

LocationsForm LoadLocations(const SetupRecord& setup) {
    LocationsForm f;
    for (std::size_t r = 0; r < 4; ++r) {
        f.RegionCaption[r] = setup.RegionName[r].RTrimmed() + ":";
        // Only the locations are stored out of order: region 2 reads slot 3, region 3 slot 1 and
        // region 4 slot 2. Names and dates use the region's own index.
        f.RegionLocation[r] = setup.RegionLocation[kLocationSlot[r]].RTrimmed();
        f.RegionDate[r] = setup.RegionDate[r].RTrimmed();
    }
    f.FinalsLocation = setup.FinalsLocation.RTrimmed();
    f.FinalsDate = setup.FinalsDate.RTrimmed();
    return f;
}

void StoreLocations(const LocationsForm& form, SetupRecord& setup) {
    for (std::size_t r = 0; r < 4; ++r) {
        // Must use the same slots as LoadLocations, or a load and store would move locations
        // between regions.
        setup.RegionLocation[kLocationSlot[r]] = form.RegionLocation[r];
        setup.RegionDate[r] = form.RegionDate[r];
    }
    setup.FinalsLocation = form.FinalsLocation;
    setup.FinalsDate = form.FinalsDate;
}

}  // namespace zb
