// The program-wide settings: one member per stored value, named Pref + the
// value's name without blanks, each of its fixed width (Text<N>; std::string
// where any length goes; StoredPath for a file's path). A default-constructed
// Settings holds the values that a first run, with nothing stored, loads.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/StoredPath.h"
#include "model/Text.h"
#include "model/Messages.h"
#include "model/ServerAddress.h"
#include "shell/Registry.h"
#include "shell/Secrets.h"

namespace zb {

// What the load keeps of a stored value; anything else becomes the row's fallback.
enum class Accept {
    Anything,
    Chars,             // one of the characters of `chars`, exactly (no lower case)
    Number,            // a decimal number, blanks around it allowed
    NumberNotAbove,    // such a number not above `max` (negative numbers pass)
    NumberFromTo,      // such a number from `min` to `max`
    FieldDelimiter,    // anything; "{space}" is one blank and "{tab}" the tab
    TextSeparator,     // anything; "{none}" is the empty text
    StartupFile,       // anything; emptied when "Startup File Index" is not a number
    ProxyPassword,     // anything; stored protected
};

struct SettingRow {
    std::string_view name;         // the stored value's name
    std::string_view defaultText;  // read when the value is missing
    Accept accept = Accept::Anything;
    std::string_view chars = {};
    double min = 0;
    double max = 0;
    std::string_view fallback = {};  // kept when the text is not accepted; the default when empty
};

struct Settings {
    Text<1> PrefFirstTime{"Y"};
    Text<1> PrefGraph3D{"Y"};
    Text<1> PrefGraphType{"B"};
    Text<1> PrefImportIDsOnly{"N"};
    std::array<StoredPath, 5> PrefRecentFile{};  // 1..4, newest first; 0 unused
    StoredPath PrefStartupFile;  // an organiser key
    Text<3> PrefStartupFileIndex{"0"};
    Text<1> PrefTipOfTheDay{"Y"};
    Text<1> PrefStatusBar{"Y"};
    Text<1> PrefToolBar{"Y"};
    Text<1> PrefToolBarStyle{"1"};
    Text<1> PrefPickStyle{"0"};
    Text<1> PrefReportDefault{"0"};
    Text<1> PrefWebDisplay{"0"};
    Text<1> PrefAttachType{"0"};
    Text<1> PrefMailType{"0"};
    Text<1> PrefExportType{"D"};
    Text<10> PrefExportFieldDelimiter{","};
    Text<10> PrefExportTextSeparator{"\""};
    Text<1> PrefAutosave{"N"};
    Text<2> PrefAutosavePlayers{"10"};
    Text<5> PrefVerifyLeft{"99999"};
    Text<5> PrefVerifyTop{"99999"};
    Text<5> PrefMDITop{"1110"};
    Text<5> PrefMDILeft{"990"};
    Text<5> PrefMDIHeight{"7050"};
    Text<5> PrefMDIWidth{"9780"};
    Text<1> PrefMDIState{"2"};
    Text<5> PrefSplitterLeft{"500"};
    Text<1> PrefPlayerTreeExpanded{"Y"};
    Text<50> PrefBackgroundColor{"8421504"};
    Text<1> PrefBackgroundStyle{"D"};
    StoredPath PrefBackgroundImage;
    Text<1> PrefAccessType{"0"};
    std::string PrefProxy;
    Text<50> PrefProxyUserName{};
    Text<50> PrefProxyPassword{};  // the clear password in memory only
    Text<3> PrefTimeout{"60"};
    std::string PrefMakerWebHost;    // the maker's web server; read strictly where it is used
    std::string PrefProductWebSite;  // root address of the product's web site; blank = none
    Text<3> PrefRotate{"5"};
    Text<20> PrefFavoriteTeam{"My Team"};
    Text<1> PrefFavoriteTeamMessages{"Y"};
    Text<1> PrefDeletePlayerConfirmation{"Y"};
    Text<1> PrefDeleteSiteConfirmation{"Y"};
    Text<1> PrefDeleteNetworkEntryConfirmation{"Y"};
    Text<1> PrefDeleteOrganizerFolderConfirmation{"Y"};
    Text<1> PrefDeleteOrganizerEntryConfirmation{"Y"};
    Text<1> PrefAutosaveWarn{"Y"};
    Text<1> PrefNetworkerPickAlreadyProcessedWarn{"Y"};
    Text<1> PrefPairingsNotFromTemplate{"Y"};
    Text<1> PrefBracketDoesNotFit{"Y"};
    Text<1> PrefRemotePickAlreadyProcessedWarn{"Y"};
    Text<1> PrefWebPickAlreadyProcessedWarn{"Y"};
    Text<1> PrefImportStatsWarning{"Y"};
    Text<1> PrefMailWarning{"Y"};
    Text<1> PrefAttachWarning{"Y"};
    Text<1> PrefNoBrowserWarning{"Y"};
    Text<1> PrefNoTextEditorWarning{"Y"};
    Text<1> PrefDisplayReportSelection{"Y"};
    Text<1> PrefDisplayPrinterSetup{"Y"};
    Text<1> PrefStandingsCalculationStatus{"Y"};
    Text<1> PrefCarryForwardWrongPicks{"Y"};
    Text<1> PrefDisplayPairings{"Y"};
    Text<1> PrefLaunchMiniPool{"Y"};
    Text<1> PrefCarryOverPlayers{"N"};
    Text<2> PrefPointer{"1"};
    StoredPath PrefMouseIcon;
    StoredPath PrefCustomBrowser;
    Text<1> PrefBrowserType{"D"};
    Text<1> PrefTextEditorType{"D"};
    StoredPath PrefCustomTextEditor;
    std::int16_t PlayerCapacity = 1000;  // value "PlayerMax"

    // The delimiter a delimited export writes: one blank when the setting is blank.
    std::string ExportFieldDelimiterText() const;
    // The qualifier around exported text; empty for none.
    std::string ExportTextSeparatorText() const { return PrefExportTextSeparator.RTrimmed(); }

    // Every text value with its row, in the order the save writes them
    // ("PlayerMax", a number, is handled apart and comes last).
    template <class S, class V>
    static void Fields(S& s, V&& v);
};

bool operator==(const Settings& a, const Settings& b);

// What the load and save reach.
struct SettingsServices {
    Registry& registry;
    SecretKeyPort& secrets;
    Messages& messages;
};

// Reads and validates every value under the registry's SettingsKeyPath. With
// readFileEntries false (carrying over an older version's settings) the recent
// files and the start-up pool are not read: they come out empty, index "0".
// False after a failure, which was shown; the caller sets ErrorFlag.
bool LoadSettingsFromRegistry(Settings& s, SettingsServices services, bool readFileEntries = true);

// Writes every value in the table's order and in one go, "First Time" as "N",
// the proxy password protected. False after a failure, which was shown; the
// caller sets ErrorFlag.
bool SaveSettingsToRegistry(const Settings& s, SettingsServices services);

// Stores the text of one value, found by its name without regard to case,
// cut or padded to the setting's width and validated as the load does ("PlayerMax"
// included, with its message). The proxy password is taken as clear text.
// False when no setting has that name.
bool StoreSettingText(Settings& s, std::string_view valueName, std::string_view text, Messages& messages);

// A recent file as an earlier version kept it, the pool's own UTF-8 path:
// when its bytes as a stored path name no file but as UTF-8 name one, the
// stored form of that file; any other entry as it is.
StoredPath RecentFileFromOlderForm(const StoredPath& entry);

// A decimal number with optional sign and fraction, blanks around it allowed.
bool IsSettingNumber(std::string_view text, double* value = nullptr);

namespace setting_rows {
constexpr SettingRow Flag(std::string_view name, std::string_view def) {
    return {name, def, Accept::Chars, "YN"};
}
constexpr SettingRow OneOf(std::string_view name, std::string_view def, std::string_view chars) {
    return {name, def, Accept::Chars, chars};
}
constexpr SettingRow Any(std::string_view name, std::string_view def = "") { return {name, def}; }
constexpr SettingRow NotAbove(std::string_view name, std::string_view def, double max) {
    return {name, def, Accept::NumberNotAbove, {}, 0, max};
}
}  // namespace setting_rows

template <class S, class V>
void Settings::Fields(S& s, V&& v) {
    using namespace setting_rows;
    v(Flag("First Time", "Y"), s.PrefFirstTime);
    v(Flag("Graph 3D", "Y"), s.PrefGraph3D);
    v(OneOf("Graph Type", "B", "BP"), s.PrefGraphType);
    v(Flag("Import IDs Only", "N"), s.PrefImportIDsOnly);
    v(Any("Recent File1"), s.PrefRecentFile[1]);
    v(Any("Recent File2"), s.PrefRecentFile[2]);
    v(Any("Recent File3"), s.PrefRecentFile[3]);
    v(Any("Recent File4"), s.PrefRecentFile[4]);
    v(SettingRow{"Startup File", "", Accept::StartupFile}, s.PrefStartupFile);
    v(SettingRow{"Startup File Index", "", Accept::Number, {}, 0, 0, "0"}, s.PrefStartupFileIndex);
    v(Flag("Tip Of The Day", "Y"), s.PrefTipOfTheDay);
    v(Flag("Status Bar", "Y"), s.PrefStatusBar);
    v(Flag("Tool Bar", "Y"), s.PrefToolBar);
    v(OneOf("Tool Bar Style", "1", "01"), s.PrefToolBarStyle);
    v(OneOf("Pick Style", "0", "01"), s.PrefPickStyle);
    v(OneOf("Report Default", "0", "012345"), s.PrefReportDefault);
    v(OneOf("Web Display", "0", "01"), s.PrefWebDisplay);
    v(OneOf("Attach Type", "0", "01"), s.PrefAttachType);
    v(OneOf("Mail Type", "0", "012"), s.PrefMailType);
    v(OneOf("Export Type", "D", "DFXE"), s.PrefExportType);
    v(SettingRow{"Export Field Delimiter", ",", Accept::FieldDelimiter}, s.PrefExportFieldDelimiter);
    v(SettingRow{"Export Text Separator", "\"", Accept::TextSeparator}, s.PrefExportTextSeparator);
    v(Flag("Autosave", "N"), s.PrefAutosave);
    v(NotAbove("Autosave Players", "10", 99), s.PrefAutosavePlayers);
    v(NotAbove("Verify Left", "99999", 32767), s.PrefVerifyLeft);
    v(NotAbove("Verify Top", "99999", 32767), s.PrefVerifyTop);
    v(NotAbove("MDI Top", "1110", 32767), s.PrefMDITop);
    v(NotAbove("MDI Left", "990", 32767), s.PrefMDILeft);
    v(NotAbove("MDI Height", "7050", 32767), s.PrefMDIHeight);
    v(NotAbove("MDI Width", "9780", 32767), s.PrefMDIWidth);
    v(OneOf("MDI State", "2", "012"), s.PrefMDIState);
    v(NotAbove("Splitter Left", "500", 32767), s.PrefSplitterLeft);
    v(Flag("Player Tree Expanded", "Y"), s.PrefPlayerTreeExpanded);
    v(SettingRow{"Background Color", "8421504", Accept::Number}, s.PrefBackgroundColor);
    v(OneOf("Background Style", "D", "DIC"), s.PrefBackgroundStyle);
    v(Any("Background Image"), s.PrefBackgroundImage);
    v(OneOf("Access Type", "0", "012"), s.PrefAccessType);
    v(Any("Proxy"), s.PrefProxy);
    v(Any("ProxyUserName"), s.PrefProxyUserName);
    v(SettingRow{"ProxyPassword", "", Accept::ProxyPassword}, s.PrefProxyPassword);
    v(SettingRow{"Timeout", "", Accept::NumberFromTo, {}, 1, 999, "60"}, s.PrefTimeout);
    v(Any(kMakerWebHostName), s.PrefMakerWebHost);
    v(Any(kProductWebSiteName), s.PrefProductWebSite);
    v(SettingRow{"Rotate", "", Accept::NumberFromTo, {}, 1, 999, "5"}, s.PrefRotate);
    v(Any("Favorite Team", "My Team"), s.PrefFavoriteTeam);
    v(Flag("Favorite Team Messages", "Y"), s.PrefFavoriteTeamMessages);
    v(Flag("Delete Player Confirmation", "Y"), s.PrefDeletePlayerConfirmation);
    v(Flag("Delete Site Confirmation", "Y"), s.PrefDeleteSiteConfirmation);
    v(Flag("Delete Network Entry Confirmation", "Y"), s.PrefDeleteNetworkEntryConfirmation);
    v(Flag("Delete Organizer Folder Confirmation", "Y"), s.PrefDeleteOrganizerFolderConfirmation);
    v(Flag("Delete Organizer Entry Confirmation", "Y"), s.PrefDeleteOrganizerEntryConfirmation);
    v(Flag("Autosave Warn", "Y"), s.PrefAutosaveWarn);
    v(Flag("Networker Pick Already Processed Warn", "Y"), s.PrefNetworkerPickAlreadyProcessedWarn);
    v(Flag("Pairings Not From Template", "Y"), s.PrefPairingsNotFromTemplate);
    v(Flag("Bracket Does Not Fit", "Y"), s.PrefBracketDoesNotFit);
    v(Flag("Remote Pick Already Processed Warn", "Y"), s.PrefRemotePickAlreadyProcessedWarn);
    v(Flag("Web Pick Already Processed Warn", "Y"), s.PrefWebPickAlreadyProcessedWarn);
    v(Flag("Import Stats Warning", "Y"), s.PrefImportStatsWarning);
    v(Flag("Mail Warning", "Y"), s.PrefMailWarning);
    v(Flag("Attach Warning", "Y"), s.PrefAttachWarning);
    v(Flag("No Browser Warning", "Y"), s.PrefNoBrowserWarning);
    v(Flag("No Text Editor Warning", "Y"), s.PrefNoTextEditorWarning);
    v(Flag("Display Report Selection", "Y"), s.PrefDisplayReportSelection);
    v(Flag("Display Printer Setup", "Y"), s.PrefDisplayPrinterSetup);
    v(Flag("Standings Calculation Status", "Y"), s.PrefStandingsCalculationStatus);
    v(Flag("Carry Forward Wrong Picks", "Y"), s.PrefCarryForwardWrongPicks);
    v(Flag("Display Pairings", "Y"), s.PrefDisplayPairings);
    v(Flag("Launch MiniPool", "Y"), s.PrefLaunchMiniPool);
    v(Flag("Carry Over Players", "N"), s.PrefCarryOverPlayers);
    v(SettingRow{"Pointer", "1", Accept::Number}, s.PrefPointer);
    v(Any("Mouse Icon"), s.PrefMouseIcon);
    v(Any("Custom Browser"), s.PrefCustomBrowser);
    v(OneOf("Browser Type", "D", "DC"), s.PrefBrowserType);
    v(OneOf("Text Editor Type", "D", "DC"), s.PrefTextEditorType);
    v(Any("Custom Text Editor"), s.PrefCustomTextEditor);
}

}  // namespace zb
