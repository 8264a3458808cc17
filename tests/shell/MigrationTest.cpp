/*
 * Checks how a program start carries settings from an earlier version into the current registry
 * keys, either from the older version's key or from an INI file in the home folder. Most tests
 * plant a source in a fresh Env, call Run as one start, then read the stored values back with
 * Current and Marker. The marker ties the starts together: once it is "a", a later Run leaves the
 * sources alone, and while it is unset the next Run looks again. The registry is kept in a
 * settings file inside a temporary folder, which lets a test make writes fail.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/SecretStore.h"
#include "platform/SettingsRegistry.h"
#include "shell/Migration.h"
#include "support/FakeMessages.h"
#include "support/TestEnv.h"
#include "support/Files.h"

using zbtest::ReadFile;
using zbtest::WriteFile;

namespace fs = std::filesystem;

namespace {

constexpr auto HKCU = zb::RegistryRoot::CurrentUser;
constexpr auto HKLM = zb::RegistryRoot::LocalMachine;
constexpr std::string_view kCurrentSettings = "Software\\Velmora Software\\Zembrook 2002\\Settings";
constexpr std::string_view kCurrentProduct = "Software\\Velmora Software\\Zembrook 2002";
constexpr std::string_view kOlderSettings = "Software\\Velmora Software\\Zembrook 6.0\\Settings";
constexpr std::string_view kOlderProduct = "Software\\Velmora Software\\Zembrook 6.0";

// A settings file, a key, the old version's folder and a message port.
struct Env {
    // The members below are built in the order they are declared, and several take an earlier one:
    // the paths need dir, the registry needs port, and messages needs messagePort. Keep that
    // order.
    fs::path dir = zbtest::MakeTempDir("migrate");
    fs::path iniFolder = dir / "home";
    fs::path settingsFile = dir / "zembrook.ini";
    zb::SettingsRegistry port{settingsFile};
    zb::Registry registry{port};
    zb::SecretStore secrets{dir / "secret.key"};
    zbtest::FakeMessagePort messagePort;
    zb::Messages messages{messagePort};
    zb::RunFlags flags;
    zb::Settings settings;

    Env() { fs::create_directories(iniFolder); }
    zb::SettingsServices Services() { return {registry, secrets, messages}; }
    // Stands for one program start. Calling it again on the same Env is the next start, with the
    // stored values, flags and settings left by the first.
    void Run() { zb::SetupRegistry(settings, Services(), iniFolder, flags); }
    std::string Current(std::string_view name) {
        return registry.ReadRegistry(HKCU, kCurrentSettings, name, "<none>");
    }
    // Gives "NONE" until a migration has been completed, then "a".
    std::string Marker() { return registry.ReadRegistry(HKCU, kCurrentProduct, "VersionLetter", "NONE"); }
};

// Most values here differ from what should be stored, so a plain copy would fail: "No" must become
// "N", the quotes around Blue Devils must go, and a Timeout of 0 must become 60. Pick Style and
// Rotate are set away from their defaults to show that they are not taken from the file.
const char* kIni =
    "[Zembrook]\r\n"
    "First Time=Y\r\n"
    "Recent File1=/pools/office.zb\r\n"
    "Report Default=3\r\n"
    "Export Type=X\r\n"
    "Autosave Players=100\r\n"
    "PlayerMax=250\r\n"
    "Tool Bar=No\r\n"
    "Timeout=0\r\n"
    "Favorite Team=\"Blue Devils\"\r\n"
    "Export Field Delimiter={tab}\r\n"
    "Startup File=/pools/start.zb\r\n"
    "Pick Style=1\r\n"
    "Rotate=9\r\n";

}  // namespace

TEST(Migration, FromTheIniFileOnceWithItsExceptions) {
    Env env;
    WriteFile(env.iniFolder / "ZB50.INI", kIni);
    env.Run();
    EXPECT_TRUE(env.messagePort.boxes.empty());
    EXPECT_FALSE(env.flags.ErrorFlag);
    EXPECT_EQ(env.Marker(), "a");

    // What kIni must turn into. Some values are replaced: Report Default 3 becomes 0, Export Type
    // X becomes D, Autosave Players 100 becomes 10 and PlayerMax 250 becomes 1000. The startup
    // file is dropped, while the recent file is kept.
    const std::pair<const char*, const char*> expected[] = {
        {"First Time", "N"},           {"Recent File1", "/pools/office.zb"}, {"Report Default", "0"},
        {"Export Type", "D"},          {"Autosave Players", "10"},           {"PlayerMax", "1000"},
        {"Tool Bar", "N"},             {"Timeout", "60"},                    {"Favorite Team", "Blue Devils"},
        {"Export Field Delimiter", "{tab}"}, {"Startup File", ""},           {"Startup File Index", "0"},
        // Not carried by the INI file: their defaults, whatever the file says.
        {"Pick Style", "0"},           {"Rotate", "5"},                      {"ProxyPassword", ""},
        {"Launch MiniPool", "Y"},      {"Import Stats Warning", "Y"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(env.Current(name), value) << name;

    // Never again: a changed INI file is not looked at once the marker is set.
    WriteFile(env.iniFolder / "ZB50.INI", "[Zembrook]\r\nTool Bar=Y\r\nReport Default=5\r\n");
    // Fresh settings keep the first run's values in memory from hiding a second migration. Report
    // Default=5 is a value the INI step would keep, so finding "0" afterwards shows that the file
    // was not read.
    env.settings = zb::Settings{};
    env.Run();
    EXPECT_EQ(env.Current("Tool Bar"), "N");
    EXPECT_EQ(env.Current("Report Default"), "0");
}

TEST(Migration, InTheIniFileTheOtherReportDefaultsAndExportTypesStay) {
    struct Case {
        const char* reportDefault;
        const char* exportType;
        const char* wantReport;
        const char* wantExport;
    } cases[] = {{"5", "F", "5", "F"}, {"6", "E", "0", "D"}, {"2", "d", "2", "D"}};
    // 5 and F pass unchanged; 6 and E are not kept and fall back to 0 and D; 2 stays, and a small
    // d comes out as D.
    for (const Case& c : cases) {
        Env env;
        WriteFile(env.iniFolder / "ZB.INI", std::string("[Zembrook]\nReport Default=") + c.reportDefault +
                                                "\nExport Type=" + c.exportType + "\n");
        // Calls the INI step directly and looks at the settings in memory, not at stored values.
        // Each case has its own Env, so nothing is left over from the one before.
        EXPECT_TRUE(zb::MigrateIniSettings(env.settings, env.iniFolder, env.messages, env.flags));
        EXPECT_EQ(env.settings.PrefReportDefault.Str(), c.wantReport) << c.reportDefault;
        EXPECT_EQ(env.settings.PrefExportType.Str(), c.wantExport) << c.exportType;
    }
}

TEST(Migration, OnlyTheNewerIniFileIsRead) {
    Env env;
    WriteFile(env.iniFolder / "ZB50.INI", "[Zembrook]\nFavorite Team=Newer\n");
    WriteFile(env.iniFolder / "ZB.INI", "[Zembrook]\nFavorite Team=Older\nGraph Type=P\n");
    env.Run();
    EXPECT_EQ(env.Current("Favorite Team"), "Newer");
    // Graph Type=P stands only in the older file. The default B shows that the two files are not
    // merged, even for a name the newer one lacks.
    EXPECT_EQ(env.Current("Graph Type"), "B");
}

TEST(Migration, FromTheOlderVersionsKeyBeforeAnyIniFile) {
    Env env;
    WriteFile(env.iniFolder / "ZB50.INI", "[Zembrook]\nFavorite Team=From INI\n");
    // The older version's letter is under the local machine root, while its settings below are
    // under the current user.
    env.registry.WriteRegistry(HKLM, kOlderProduct, "VersionLetter", "b");
    for (const auto& [name, value] : {std::pair{"Timeout", "0"}, {"Recent File1", "/old/recent.zb"},
                                      {"Startup File", "/old/start.zb"}, {"Startup File Index", "2"},
                                      {"Favorite Team", "Old Team"}, {"First Time", "Y"}, {"ProxyPassword", "plain"}}) {
        env.registry.WriteRegistry(HKCU, kOlderSettings, name, value);
    }
    env.Run();
    EXPECT_EQ(env.Marker(), "a");
    // The INI file offers "From INI" for the same name, so this value shows that the older key
    // wins.
    EXPECT_EQ(env.Current("Favorite Team"), "Old Team");
    EXPECT_EQ(env.Current("Timeout"), "60");
    // Unlike the INI file, the older key does not pass on its recent files: "/old/recent.zb"
    // arrives as an empty value.
    EXPECT_EQ(env.Current("Recent File1"), "");
    EXPECT_EQ(env.Current("Startup File"), "");
    EXPECT_EQ(env.Current("Startup File Index"), "0");
    EXPECT_EQ(env.Current("First Time"), "N");
    // The old clear password arrives protected.
    EXPECT_NE(env.Current("ProxyPassword"), "plain");
    // The check above would also pass for an empty or absent password. Turning the stored text
    // back into "plain" proves that it was carried over and can be read with this key.
    EXPECT_EQ(zb::UnprotectText(env.secrets, env.Current("ProxyPassword")), "plain");
    // Reading the older key must not leave the registry pointed at it, or later settings would go
    // to the wrong version.
    EXPECT_EQ(env.registry.SettingsKeyPath, kCurrentSettings);
}

TEST(Migration, NothingToCarryOverWritesNothing) {
    Env env;
    env.Run();
    // Without a source the marker stays unset and not even defaults are stored, which is what lets
    // the second Run below find the new file.
    EXPECT_EQ(env.Marker(), "NONE");
    EXPECT_EQ(env.Current("First Time"), "<none>");
    EXPECT_TRUE(env.messagePort.boxes.empty());
    EXPECT_EQ(env.registry.ProductKeyPath, kCurrentProduct);
    // A file that appears later is found at that start.
    WriteFile(env.iniFolder / "ZB.INI", "[Zembrook]\nGraph 3D=N\n");
    env.Run();
    EXPECT_EQ(env.Current("Graph 3D"), "N");
    EXPECT_EQ(env.Marker(), "a");
}

TEST(Migration, AnIniFileThatCannotBeReadGivesDefaultsAndTheMessage) {
    Env env;
    fs::create_directories(env.iniFolder / "ZB50.INI");  // there, but no file to read
    env.Run();
    ASSERT_EQ(env.messagePort.boxes.size(), 1u);
    EXPECT_EQ(env.messagePort.boxes[0].title, "Zembrook Error");
    EXPECT_EQ(env.messagePort.LastText(),
              "An error occurred trying to read the INI file.\n\nError: 75/Path/File access error");
    EXPECT_TRUE(env.flags.ErrorFlag);
    // The defaults are stored and the marker is set despite the error, so the unreadable file is
    // not tried again at the next start. A failed write, in the next test, leaves the marker unset
    // instead.
    EXPECT_EQ(env.Current("Tool Bar"), "Y");
    EXPECT_EQ(env.Marker(), "a");
}

TEST(Migration, AFailedWriteLeavesTheMarkerUnsetForTheNextStart) {
    Env env;
    WriteFile(env.iniFolder / "ZB50.INI", kIni);
    // The settings file's place is taken by a folder: nothing can be written.
    fs::create_directories(env.settingsFile);
    env.Run();
    EXPECT_TRUE(env.flags.ErrorFlag);
    ASSERT_FALSE(env.messagePort.boxes.empty());
    // rfind with position 0 matches only at the start of the text, so whatever follows the first
    // sentence is left open.
    EXPECT_EQ(env.messagePort.LastText().rfind("An error occurred trying to write to the registry.", 0), 0u);
    // The folder must go before the marker can be looked up in the settings file. The remove works
    // only on an empty folder, so nothing may have been written inside it.
    fs::remove(env.settingsFile);
    EXPECT_EQ(env.Marker(), "NONE");
}
