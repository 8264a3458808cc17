/*
 * Brings a user's older settings into the current registry key, guarded by a per-user marker that
 * ends the work early on later starts. The older registry key is tried first and the INI file only
 * when that key shows no set-up. Whichever source is found fills the same Settings object, which
 * is then saved, and the marker is written last. The Registry object holds the key paths as shared
 * state, so the switches between older and current paths must stay in their order around the reads
 * and writes.
 */
#include "shell/Migration.h"

#include <exception>
#include <system_error>

#include "model/Errors.h"
#include "shell/IniFile.h"

namespace zb {

namespace fs = std::filesystem;

namespace {

struct IniKey {
    std::string_view name;
    std::string_view defaultText;
    // The limit cuts the default text as well as a value from the file, so a default must fit
    // within it.
    std::size_t maxChars;
};

// The keys of section "Zembrook", in the order they are read.
constexpr IniKey kIniKeys[] = {
    {"First Time", "Y", 1},
    {"Graph 3D", "Y", 1},
    {"Graph Type", "B", 1},
    {"Import IDs Only", "N", 1},
    {"Recent File1", "", 254},
    {"Recent File2", "", 254},
    {"Recent File3", "", 254},
    {"Recent File4", "", 254},
    {"Tip Of The Day", "Y", 1},
    {"Status Bar", "Y", 1},
    {"Tool Bar", "Y", 1},
    {"Favorite Team", "My Team", 20},
    {"Favorite Team Messages", "Y", 1},
    {"Autosave", "N", 1},
    {"Autosave Players", "10", 2},
    {"Verify Left", "99999", 5},
    {"Verify Top", "99999", 5},
    {"MDI Width", "9780", 5},
    {"MDI Left", "990", 5},
    {"MDI Top", "1110", 5},
    {"MDI Height", "7050", 5},
    {"MDI State", "2", 1},
    {"Player Tree Expanded", "Y", 1},
    {"Splitter Left", "500", 5},
    {"Background Color", "8421504", 50},
    {"Background Image", "", 254},
    {"Background Style", "D", 1},
    {"Access Type", "0", 1},
    {"Proxy", "", 254},
    {"Timeout", "", 3},
    {"Tool Bar Style", "1", 1},
    {"Report Default", "0", 1},
    {"Mail Type", "0", 1},
    {"Export Type", "D", 1},
    {"Export Field Delimiter", ",", 10},
    {"Export Text Separator", "\"", 10},
    {"Display Pairings", "Y", 1},
    {"Pointer", "1", 2},
    {"Mouse Icon", "", 254},
    {"Custom Browser", "", 254},
    {"Browser Type", "D", 1},
    {"Text Editor Type", "D", 1},
    {"Custom Text Editor", "", 254},
    {"Delete Player Confirmation", "Y", 1},
    {"Delete Site Confirmation", "Y", 1},
    {"Delete Network Entry Confirmation", "Y", 1},
    {"Delete Organizer Folder Confirmation", "Y", 1},
    {"Delete Organizer Entry Confirmation", "Y", 1},
    {"AutoSave Warn", "Y", 1},
    {"Networker Pick Already Processed Warn", "Y", 1},
    {"Remote Pick Already Processed Warn", "Y", 1},
    {"Web Pick Already Processed Warn", "Y", 1},
    {"Mail Warning", "Y", 1},
    {"Attach Warning", "Y", 1},
    {"No Browser Warning", "Y", 1},
    {"No Text Editor Warning", "Y", 1},
    {"Display Report Selection", "Y", 1},
    {"Display Printer Setup", "Y", 1},
    {"Standings Calculation Status", "Y", 1},
    {"Carry Forward Wrong Picks", "Y", 1},
    {"PlayerMax", "1000", 9},
};

}  // namespace

bool MigrateIniSettings(Settings& settings, const fs::path& windowsDir, Messages& messages, RunFlags& flags) {
    std::error_code ec;
    fs::path file = windowsDir / "ZB50.INI";
    // The error_code form of exists does not throw; a lookup that fails counts as a missing file.
    if (!fs::exists(file, ec)) file = windowsDir / "ZB.INI";
    if (!fs::exists(file, ec)) return false;

    // What the file does not carry keeps the defaults of a first run.
    settings = Settings{};
    // A throw part way leaves the keys stored so far in place, and the rest keep the values of
    // Settings{}.
    try {
        const IniFile ini = IniFile::Load(file);
        // A key missing from the file is stored too, with the default from this table rather than
        // the one in Settings{}.
        for (const IniKey& key : kIniKeys) {
            std::string text = ini.GetString("Zembrook", key.name, key.defaultText, key.maxChars);
            // The older version knew only these two export forms.
            if (key.name == "Export Type" && text != "D" && text != "F") text = "D";
            // The export form is corrected before this call because the text is what gets stored;
            // the report default is checked after it because that test reads the stored field.
            StoreSettingText(settings, key.name, text, messages);
            // Its report default 3 meant something else; it starts as 0 here.
            if (key.name == "Report Default" && settings.PrefReportDefault.Is('3')) settings.PrefReportDefault = "0";
        }
    } catch (const std::exception& e) {
        // The failure is shown but not passed on: the function still returns true, so
        // SetupRegistry goes on to save.
        messages.ShowErrorMessage(FailureText("An error occurred trying to read the INI file.", FailureOf(e)));
        flags.ErrorFlag = true;
    }
    // The start-up pool is never carried over; the recent files are.
    settings.PrefStartupFile = {};
    // Runs after a failed read as well, so both outcomes leave the start-up pool blank.
    settings.PrefStartupFileIndex = "0";
    return true;
}

void SetupRegistry(Settings& settings, SettingsServices services, const fs::path& windowsDir, RunFlags& flags) {
    Registry& reg = services.registry;
    try {
        reg.SetRegistryKeyPaths();
        // "NONE" is the answer for an absent marker, so any other stored value means this user is
        // already set up.
        if (reg.ReadRegistry(RegistryRoot::CurrentUser, reg.ProductKeyPath, kVersionLetterName, "NONE") != "NONE") {
            return;
        }
        // From here ProductKeyPath names the older version's key, for both the probe below and the
        // load.
        reg.SetOlderRegistryKeyPaths();
        const bool olderSetUp =
            reg.ReadRegistry(RegistryRoot::LocalMachine, reg.ProductKeyPath, kVersionLetterName, "NONE") != "NONE";
        // Starts as true so that the INI route, which loads nothing from the registry, does not
        // raise ErrorFlag.
        bool loaded = true;
        if (olderSetUp) loaded = LoadSettingsFromRegistry(settings, services, false);
        // Must come before the save and the marker, which would otherwise be written with the
        // older paths set.
        reg.SetRegistryKeyPaths();
        if (!loaded) flags.ErrorFlag = true;
        // The INI file is looked for only when no older key was found. With neither source the
        // marker stays unset, so the search is repeated at the next start.
        if (!olderSetUp && !MigrateIniSettings(settings, windowsDir, services.messages, flags)) return;

        // The marker is set only once the carried settings are kept, so a
        // failed write is tried again at the next start rather than lost.
        if (!SaveSettingsToRegistry(settings, services)) {
            flags.ErrorFlag = true;
            return;
        }
        reg.WriteRegistry(RegistryRoot::CurrentUser, reg.ProductKeyPath, kVersionLetterName, "a");
    } catch (const std::exception& e) {
        // The exception may have come while the older paths were set; later users of the registry
        // need the current ones.
        reg.SetRegistryKeyPaths();
        services.messages.ShowErrorMessage(FailureText("An error occurred trying to setup the registry.", FailureOf(e)));
        flags.ErrorFlag = true;
    }
}

}  // namespace zb
