/*
 * Follows the settings between memory and the stored name and text pairs. Most tests write raw
 * text through Env, load it into a Settings object and look at the result, or save and read the
 * stored text back. Settings::Fields walks over the fields together with their rows, which lets a
 * test find one by name or by type; the player limit lies outside that walk and is handled
 * separately. Later tests cover the proxy password, path names in older and current form, and
 * saves that fail part way.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "platform/SecretStore.h"
#include "platform/SettingsRegistry.h"
#include "shell/Settings.h"
#include "support/FakeMessages.h"
#include "support/HardNames.h"
#include "support/TestEnv.h"
#include "support/Files.h"
#include "support/StoredPathBytes.h"

using zbtest::ReadFile;
using zbtest::WriteFile;

namespace zb {
namespace {

constexpr auto HKCU = RegistryRoot::CurrentUser;

// The stored text of one setting, found by its value name.
std::string ValueOf(const Settings& s, std::string_view name) {
    std::string out;
    // The branches are chosen at compile time because the field types differ: plain text is taken
    // as it is, a path by its stored bytes, and the fixed-width kinds with their padding. A name
    // that matches no row gives empty text, the same as an empty setting.
    Settings::Fields(s, [&](const SettingRow& row, const auto& member) {
        if (row.name == name) {
            if constexpr (std::is_same_v<std::decay_t<decltype(member)>, std::string>) {
                out = member;
            } else if constexpr (std::is_same_v<std::decay_t<decltype(member)>, StoredPath>) {
                out = zbtest::BytesOf(member);
            } else {
                out = member.Str();
            }
        }
    });
    return out;
}

// A settings file, a key and the message port of one test.
struct Env {
    // The order of the members matters: the folder comes first because the settings file and the
    // key are placed in it, and each port stands above the object built from it.
    std::filesystem::path dir = zbtest::MakeTempDir("settings");
    SettingsRegistry port{dir / "zembrook.ini"};
    Registry registry{port};
    SecretStore secrets{dir / "secret.key"};
    zbtest::FakeMessagePort messagePort;
    Messages messages{messagePort};
    SettingsServices services() { return {registry, secrets, messages}; }
    // Writes the text as given, past the checks and encodings of a normal save, so a test can
    // plant values that a save would not produce.
    void Store(std::string_view name, std::string_view text) {
        registry.WriteRegistry(HKCU, registry.SettingsKeyPath, name, text);
    }
    std::string Stored(std::string_view name, std::string_view def = "<none>") {
        return registry.ReadRegistry(HKCU, registry.SettingsKeyPath, name, def);
    }
};

TEST(Settings, WithNothingStoredEveryValueIsItsDefault) {
    Env env;
    Settings s;
    // These start away from their defaults, so the load has to overwrite them, not just skip what
    // it does not find.
    s.PrefFirstTime = "N";
    s.PrefTimeout = "5";
    s.PlayerCapacity = 7;
    ASSERT_TRUE(LoadSettingsFromRegistry(s, env.services()));
    EXPECT_TRUE(s == Settings{});
    EXPECT_EQ(s.PrefFirstTime.Str(), "Y");
    // The field is three characters wide, hence the blank after "60".
    EXPECT_EQ(s.PrefTimeout.Str(), "60 ");
    EXPECT_EQ(s.PrefRotate.Str(), "5  ");
    EXPECT_EQ(s.PrefStartupFileIndex.Str(), "0  ");
    EXPECT_EQ(zbtest::BytesOf(s.PrefStartupFile), "");
    EXPECT_EQ(s.PrefExportFieldDelimiter.RTrimmed(), ",");
    EXPECT_EQ(s.PrefExportTextSeparator.RTrimmed(), "\"");
    EXPECT_EQ(s.PrefFavoriteTeam.RTrimmed(), "My Team");
    EXPECT_EQ(s.PrefBackgroundColor.RTrimmed(), "8421504");
    EXPECT_EQ(s.PlayerCapacity, 1000);
    EXPECT_TRUE(env.messagePort.boxes.empty());
    int values = 0;
    Settings::Fields(s, [&](const SettingRow&, const auto&) { ++values; });
    // The walk counts 75 fields; the player limit makes 76, the number of writes a save is
    // expected to make further down.
    EXPECT_EQ(values + 1, 76);  // and "PlayerMax"
}

struct LoadCase {
    const char* name;
    const char* stored;
    const char* loaded;  // the setting without its trailing blanks
};

TEST(Settings, LoadKeepsOnlyWhatEachValueAccepts) {
    // A refused value gives way to the default of its setting. Limits are tested from both sides,
    // as with "5" and "6" for Report Default or "32767" and "40000" for Verify Left. The default
    // 99999 of that last one is itself above the limit, yet it reads back the same, since refusing
    // it gives 99999 again. Letters must match in case, so "c" becomes "D". The team name is cut
    // to 20 characters.
    const LoadCase cases[] = {
        {"Timeout", "0", "60"},
        {"Timeout", "1000", "100"},  // cut to three characters first
        {"Timeout", "999", "999"},
        {"Timeout", " 30", " 30"},
        {"Timeout", "-5", "60"},
        {"Rotate", "abc", "5"},
        {"Autosave Players", "100", "10"},
        {"Autosave Players", "abc", "10"},
        {"Autosave Players", "-3", "-3"},
        {"MDI State", "3", "2"},
        {"MDI State", "0", "0"},
        {"Verify Left", "40000", "99999"},
        {"Verify Left", "32767", "32767"},
        {"MDI Left", "-200", "-200"},
        {"MDI Top", "1.5", "1.5"},
        {"MDI Width", "12a", "9780"},
        {"Report Default", "6", "0"},
        {"Report Default", "5", "5"},
        {"Browser Type", "c", "D"},
        {"Browser Type", "C", "C"},
        {"First Time", "y", "Y"},
        {"First Time", "N", "N"},
        {"Graph Type", "P", "P"},
        {"Export Type", "X", "X"},
        {"Export Type", "Q", "D"},
        {"Background Color", "abc", "8421504"},
        {"Background Color", "255", "255"},
        {"Background Style", "I", "I"},
        {"Pointer", "99", "99"},
        {"Pointer", "", "1"},
        {"Tool Bar Style", "", "1"},
        {"Favorite Team", "A very long favourite team name", "A very long favourit"},
        {"Export Field Delimiter", "{tab}", "\t"},
        {"Export Field Delimiter", "{space}", ""},
        {"Export Field Delimiter", ";", ";"},
        {"Export Text Separator", "{none}", ""},
        {"Export Text Separator", "'", "'"},
        {"Startup File Index", "12", "12"},
        {"Startup File Index", "x", "0"},
        {"Recent File2", "/pools/a.zb", "/pools/a.zb"},
    };
    for (const LoadCase& c : cases) {
        // A new store for each row, so that no value from an earlier row can affect the next.
        Env env;
        env.Store(c.name, c.stored);
        Settings s;
        ASSERT_TRUE(LoadSettingsFromRegistry(s, env.services()));
        // Trailing blanks are dropped before comparing, so "{space}" and "{none}" both show as
        // empty in this table. The save test below tells them apart.
        EXPECT_EQ(std::string(TrimRight(ValueOf(s, c.name))), c.loaded) << c.name << " = \"" << c.stored << "\"";
        EXPECT_TRUE(env.messagePort.boxes.empty());
    }
}

TEST(Settings, StartupFileNeedsANumericIndex) {
    Env env;
    env.Store("Startup File", "/pools/office.zb");
    env.Store("Startup File Index", "3");
    Settings s;
    LoadSettingsFromRegistry(s, env.services());
    EXPECT_EQ(zbtest::BytesOf(s.PrefStartupFile), "/pools/office.zb");
    // The path is still stored and only the index is spoiled. The load must then give up both,
    // leaving an empty path and index 0, even though the object held the path a moment ago.
    env.Store("Startup File Index", "three");
    LoadSettingsFromRegistry(s, env.services());
    EXPECT_EQ(zbtest::BytesOf(s.PrefStartupFile), "");
    EXPECT_EQ(s.PrefStartupFileIndex.RTrimmed(), "0");
}

TEST(Settings, PlayerMax) {
    struct Case {
        const char* stored;
        int capacity;
        bool message;
    };
    // Bad values fall back to 1000 in two ways. 250 is a proper number and is replaced without a
    // word, while text, zero, a negative, a fraction and 40000 bring up a message. Blanks around
    // 2000 do no harm.
    const Case cases[] = {{"250", 1000, false}, {"500", 500, false}, {" 2000 ", 2000, false},
                          {"x", 1000, true},    {"0", 1000, true},   {"-5", 1000, true},
                          {"1.5", 1000, true},  {"40000", 1000, true}};
    for (const Case& c : cases) {
        Env env;
        env.Store("PlayerMax", c.stored);
        Settings s;
        ASSERT_TRUE(LoadSettingsFromRegistry(s, env.services()));
        EXPECT_EQ(s.PlayerCapacity, c.capacity) << c.stored;
        ASSERT_EQ(env.messagePort.boxes.size(), c.message ? 1u : 0u) << c.stored;
        if (c.message) {
            EXPECT_EQ(env.messagePort.boxes[0].text,
                      "The PLAYERMAX value is not a valid number.\n\nZembrook is defaulting to 1000 players as the maximum.");
            EXPECT_EQ(env.messagePort.boxes[0].icon, MessageIcon::Information);
        }
    }
}

TEST(Settings, SaveWritesEveryValueWithItsEncodings) {
    Env env;
    Settings s;
    // A tab and an empty text are hard to keep as they are in a stored line, so both are expected
    // back as words in braces.
    s.PrefExportFieldDelimiter = "\t";
    s.PrefExportTextSeparator = "";
    s.PrefFavoriteTeam = "Blue Devils";
    s.PlayerCapacity = 2000;
    s.PrefRecentFile[1] = zbtest::StoredPathOfBytes("/pools/one.zb");
    ASSERT_TRUE(SaveSettingsToRegistry(s, env.services()));
    // The field still holds its default "Y" when saved; a save stores "N" whatever the field says,
    // which marks the first start as over.
    EXPECT_EQ(env.Stored("First Time"), "N");
    EXPECT_EQ(env.Stored("Export Field Delimiter"), "{tab}");
    EXPECT_EQ(env.Stored("Export Text Separator"), "{none}");
    EXPECT_EQ(env.Stored("Favorite Team"), "Blue Devils");  // no padding
    EXPECT_EQ(env.Stored("Timeout"), "60");
    EXPECT_EQ(env.Stored("PlayerMax"), "2000");
    EXPECT_EQ(env.Stored("Recent File1"), "/pools/one.zb");
    EXPECT_EQ(env.Stored("ProxyPassword"), "");
    EXPECT_EQ(env.Stored("Background Image"), "");

    // A single blank would look like no delimiter once trailing blanks are dropped, so it has a
    // word of its own.
    s.PrefExportFieldDelimiter = " ";
    SaveSettingsToRegistry(s, env.services());
    EXPECT_EQ(env.Stored("Export Field Delimiter"), "{space}");
    Settings back;
    LoadSettingsFromRegistry(back, env.services());
    // The accessors give the meaning of the field, not its padded text: one blank for the
    // delimiter, nothing for the separator.
    EXPECT_EQ(back.ExportFieldDelimiterText(), " ");
    EXPECT_EQ(back.ExportTextSeparatorText(), "");
}

TEST(Settings, SavedSettingsLoadAgainUnchanged) {
    Env env;
    Settings s;
    s.PrefGraphType = "P";
    // Slot 3 is empty between two used ones, and the gap has to survive the round trip.
    s.PrefRecentFile = {StoredPath{}, zbtest::StoredPathOfBytes("/a.zb"), zbtest::StoredPathOfBytes("/b.zb"), StoredPath{},
                        zbtest::StoredPathOfBytes("/d.zb")};
    s.PrefStartupFile = zbtest::StoredPathOfBytes("/a.zb");
    s.PrefStartupFileIndex = "2";
    s.PrefExportFieldDelimiter = "\t";
    s.PrefExportTextSeparator = "'";
    s.PrefMDILeft = "-120";
    s.PrefProxy = "proxy.example:8080";
    s.PrefProxyUserName = "me";
    // Blanks, an ampersand and angle brackets are in the password to show that protecting and
    // reading it changes none of them.
    s.PrefProxyPassword = "s3cret & <b>";
    s.PrefCustomBrowser = zbtest::StoredPathOfBytes("/usr/bin/browser --new-window");
    s.PlayerCapacity = 3000;
    ASSERT_TRUE(SaveSettingsToRegistry(s, env.services()));
    Settings back;
    ASSERT_TRUE(LoadSettingsFromRegistry(back, env.services()));
    // The saved object itself keeps "Y", so the expected copy is adjusted by hand before the two
    // are compared.
    s.PrefFirstTime = "N";  // the one value a save changes
    EXPECT_TRUE(back == s);
    EXPECT_EQ(back.PrefProxyPassword.RTrimmed(), "s3cret & <b>");
}

TEST(Settings, ProxyPasswordIsNeverStoredInClear) {
    Env env;
    Settings s;
    s.PrefProxyPassword = "Tr0ub4dor";
    ASSERT_TRUE(SaveSettingsToRegistry(s, env.services()));
    // Searches the whole file, so the password would be found under any name, not just its own.
    EXPECT_EQ(ReadFile(env.dir / "zembrook.ini").find("Tr0ub4dor"), std::string::npos);
    EXPECT_TRUE(IsProtectedText(env.Stored("ProxyPassword")));
}

TEST(Settings, PlainProxyPasswordFromAnOlderVersionIsReadAndProtectedAtTheNextSave) {
    Env env;
    // Stored past the save, so the text is plain, as the load must still accept it.
    env.Store("ProxyPassword", "oldplain");
    Settings s;
    ASSERT_TRUE(LoadSettingsFromRegistry(s, env.services()));
    EXPECT_EQ(s.PrefProxyPassword.RTrimmed(), "oldplain");
    // The load leaves the stored text alone in this test's terms; it is the save that must put the
    // protected form in place of the plain one.
    ASSERT_TRUE(SaveSettingsToRegistry(s, env.services()));
    EXPECT_TRUE(IsProtectedText(env.Stored("ProxyPassword")));
    EXPECT_EQ(ReadFile(env.dir / "zembrook.ini").find("oldplain"), std::string::npos);
}

TEST(Settings, AnotherUsersProxyPasswordReadsBlank) {
    Env env;
    // The text is properly protected, but with a different key. The load still succeeds and leaves
    // the password blank, so one unreadable value does not cost the user the other settings.
    SecretStore other(env.dir / "other.key");
    env.Store("ProxyPassword", ProtectText(other, "theirs"));
    Settings s;
    ASSERT_TRUE(LoadSettingsFromRegistry(s, env.services()));
    EXPECT_TRUE(s.PrefProxyPassword.IsBlank());
}

TEST(Settings, WithoutAKeyThePasswordIsNotStoredAndTheSaveSaysSo) {
    Env env;
    { std::ofstream(env.dir / "blocker"); }
    // "blocker" is a plain file, so nothing can be created beneath it and this store cannot get a
    // key.
    SecretStore nowhere(env.dir / "blocker" / "secret.key");
    Settings s;
    s.PrefProxyPassword = "Tr0ub4dor";
    s.PrefRotate = "7";
    EXPECT_FALSE(SaveSettingsToRegistry(s, {env.registry, nowhere, env.messages}));
    // The value is written as empty text: the entry exists, but neither the password nor a
    // protected form of it is in there.
    EXPECT_EQ(env.Stored("ProxyPassword"), "");
    EXPECT_EQ(env.Stored("Rotate"), "7");  // the other values are still kept
    ASSERT_EQ(env.messagePort.boxes.size(), 1u);
    EXPECT_TRUE(env.messagePort.LastText().starts_with("An error occurred trying to write to the registry.\n\nError: "));
    EXPECT_EQ(ReadFile(env.dir / "zembrook.ini").find("Tr0ub4dor"), std::string::npos);
}

TEST(Settings, OlderSettingsComeWithoutTheFileEntries) {
    Env env;
    env.Store("Recent File1", "/pools/a.zb");
    env.Store("Startup File", "/pools/a.zb");
    env.Store("Startup File Index", "1");
    env.Store("Timeout", "0");
    Settings s;
    // Set beforehand because leaving the file entries out means clearing them, not keeping what
    // the object already held.
    s.PrefRecentFile[2] = zbtest::StoredPathOfBytes("/pools/b.zb");
    ASSERT_TRUE(LoadSettingsFromRegistry(s, env.services(), false));
    EXPECT_TRUE(s.PrefRecentFile[1].empty());
    EXPECT_TRUE(s.PrefRecentFile[2].empty());
    EXPECT_TRUE(s.PrefStartupFile.empty());
    EXPECT_EQ(s.PrefStartupFileIndex.RTrimmed(), "0");
    // Only the file entries are left out; other values are read and checked as usual, so a timeout
    // of "0" still becomes 60.
    EXPECT_EQ(s.PrefTimeout.RTrimmed(), "60");
}

// An earlier version kept a recent file as the pool's own UTF-8 path. Such an
// entry is read as that file once and saved in the stored form; an entry
// that names a file as it is stays as it is.
TEST(Settings, RecentFileOfAnEarlierVersionIsReadAsItsFileAndStoredBack) {
    for (const zbtest::HardName& n : zbtest::kHardNames) {
        SCOPED_TRACE(n.label);
        Env env;
        const std::filesystem::path older = env.dir / (n.name + ".zb");
        WriteFile(older, "pool");
        const std::string olderBytes = older.string();
        const StoredPath stored = StoredFromPath(older);
        // The stored form of an existing file stays, though its bytes read as
        // UTF-8 name another file: "\u00c3\u00b3" is stored as the UTF-8 of "\u00f3".
        const std::filesystem::path kept = env.dir / "kept-\u00c3\u00b3.zb";
        // Both files exist, so either reading of the stored bytes finds one. Taken one byte per
        // character, C3 B3 is the two-letter name; taken as UTF-8 it is the single letter U+00F3.
        // The assertion below confirms that the two really share the same bytes, without which the
        // test would prove nothing.
        WriteFile(kept, "pool");
        WriteFile(env.dir / "kept-\u00f3.zb", "pool");
        ASSERT_EQ(zbtest::BytesOf(StoredFromPath(kept)), (env.dir / "kept-\u00f3.zb").string());
        // Three entries, three outcomes: the old UTF-8 path is converted, the current form is kept
        // even though it could be read the other way, and a name that leads to no file stays byte
        // for byte.
        env.Store("Recent File1", olderBytes);
        env.Store("Recent File2", zbtest::BytesOf(StoredFromPath(kept)));
        env.Store("Recent File3", (env.dir / "gone-\u00f3.zb").string());  // names nothing either way
        Settings s;
        ASSERT_TRUE(LoadSettingsFromRegistry(s, env.services()));
        EXPECT_EQ(s.PrefRecentFile[1], stored);
        EXPECT_EQ(PathFromStored(s.PrefRecentFile[1]), older);
        EXPECT_EQ(s.PrefRecentFile[2], StoredFromPath(kept));
        EXPECT_EQ(zbtest::BytesOf(s.PrefRecentFile[3]), (env.dir / "gone-\u00f3.zb").string());
        ASSERT_TRUE(SaveSettingsToRegistry(s, env.services()));
        // The conversion lasts: after the save the entry is in the stored form and need not be
        // guessed at again.
        EXPECT_EQ(env.Stored("Recent File1"), zbtest::BytesOf(stored));
    }
}

// Every path setting: a blank at either end of the name is the name's and
// comes back from a save; the padding an older version left around a path
// is not, and a value of nothing but blanks is no path.
TEST(Settings, PathSettingsKeepTheirEdgeBlanksAndReadOlderPaddingAsBefore) {
    Env env;
    Settings s;
    std::vector<std::string> names;
    Settings::Fields(s, [&](const SettingRow& row, auto& member) {
        if constexpr (std::is_same_v<std::decay_t<decltype(member)>, StoredPath>) {
            // Each path field gets the same name with a blank at both ends, and the row names are
            // collected for the loops below.
            member = StoredPathFromUtf8(" /pools/Pool 2027.zb ");
            names.emplace_back(row.name);
        }
    });
    // With no names the loops would run zero times and the test would pass without checking
    // anything.
    ASSERT_FALSE(names.empty());
    ASSERT_TRUE(SaveSettingsToRegistry(s, env.services()));
    Settings back;
    ASSERT_TRUE(LoadSettingsFromRegistry(back, env.services()));
    for (const std::string& name : names) {
        // Only the edge blanks are written as "&#32;"; the one inside the name stays a blank. That
        // is how a load can tell blanks of the name from padding.
        EXPECT_EQ(env.Stored(name), "&#32;/pools/Pool 2027.zb&#32;") << name;
        EXPECT_EQ(ValueOf(back, name), " /pools/Pool 2027.zb ") << name;
    }

    struct Older {
        const char* stored;
        const char* loaded;
    };
    for (const Older& o : {Older{"/pools/Pool 2027.zb   ", "/pools/Pool 2027.zb"}, Older{"  /pools/a.zb", "/pools/a.zb"},
                           Older{"   ", ""}}) {
        Env older;
        ASSERT_TRUE(SaveSettingsToRegistry(Settings{}, older.services()));  // a file whose entries are read
        // Bare blanks, not the "&#32;" form, so the load takes them for padding and strips them at
        // either end.
        for (const std::string& name : names) older.Store(name, o.stored);
        Settings loaded;
        ASSERT_TRUE(LoadSettingsFromRegistry(loaded, older.services()));
        for (const std::string& name : names) EXPECT_EQ(ValueOf(loaded, name), o.loaded) << name << " = \"" << o.stored << "\"";
    }
}

// Records the writes of a save and refuses one value.
class RecordingPort : public RegistryPort {
public:
    std::optional<std::string> ReadValue(RegistryRoot, std::string_view, std::string_view) override {
        return std::nullopt;
    }
    std::optional<Failure> WriteValue(RegistryRoot, std::string_view, std::string_view name,
                                      std::string_view) override {
        // A refused name returns before it is recorded, so the last entry of the list is the last
        // value that was kept.
        if (name == refuse) return Failure{61, "Disk full"};
        written.emplace_back(name);
        return std::nullopt;
    }
    // One by one, stopping at the first value not kept.
    std::optional<Failure> WriteValues(RegistryRoot root, std::string_view keyPath, const Values& values) override {
        // A failure is handed back at once and the remaining values are not tried, which lets the
        // test see where a save came to a halt.
        for (const auto& [name, text] : values) {
            if (auto f = WriteValue(root, keyPath, name, text)) return f;
        }
        return std::nullopt;
    }
    std::optional<Failure> DeleteKey(RegistryRoot, std::string_view) override { return std::nullopt; }
    std::optional<Failure> DeleteValue(RegistryRoot, std::string_view, std::string_view) override {
        return std::nullopt;
    }
    std::vector<std::string> written;
    std::string refuse;
};

TEST(Settings, SaveStopsAtAFailedWriteAndSaysSo) {
    Env env;
    RecordingPort port;
    Registry registry(port);
    Settings s;
    ASSERT_TRUE(SaveSettingsToRegistry(s, {registry, env.secrets, env.messages}));
    // Stops here if the count is off, as the lines below index into the list. Positions count from
    // 0, so "Recent File1" is the fifth write; they pin the order in which the values are handed
    // over.
    ASSERT_EQ(port.written.size(), 76u);
    EXPECT_EQ(port.written.front(), "First Time");
    EXPECT_EQ(port.written[4], "Recent File1");
    EXPECT_EQ(port.written[39], "ProxyPassword");
    EXPECT_EQ(port.written.back(), "PlayerMax");

    port.written.clear();
    port.refuse = "MDI State";
    EXPECT_FALSE(SaveSettingsToRegistry(s, {registry, env.secrets, env.messages}));
    // "MDI Width" comes just before the refused "MDI State", and nothing may follow it. The number
    // and text in the message are those of the refusing port.
    EXPECT_EQ(port.written.back(), "MDI Width");
    EXPECT_EQ(env.messagePort.LastText(), "An error occurred trying to write to the registry.\n\nError: 61/Disk full");
    EXPECT_EQ(env.messagePort.boxes.back().title, "Zembrook Error");
}

TEST(Settings, SaveIntoAnUnwritableFileSaysSo) {
    const auto dir = zbtest::MakeTempDir("settings");
    // A folder in the place of the settings file makes the write fail, whatever the values are.
    std::filesystem::create_directory(dir / "zembrook.ini");
    SettingsRegistry port(dir / "zembrook.ini");
    Registry registry(port);
    SecretStore secrets(dir / "secret.key");
    zbtest::FakeMessagePort fake;
    Messages messages(fake);
    EXPECT_FALSE(SaveSettingsToRegistry(Settings{}, {registry, secrets, messages}));
    EXPECT_EQ(fake.LastText(), "An error occurred trying to write to the registry.\n\nError: 70/Permission denied");
}

TEST(Settings, StoreSettingTextValidatesByNameWithoutRegardToCase) {
    zbtest::FakeMessagePort fake;
    Messages messages(fake);
    Settings s;
    // The names here differ in case from the table's and are still found. A true result means that
    // the name is known, not that the text was accepted: "0" returns true and leaves the default
    // 60.
    EXPECT_TRUE(StoreSettingText(s, "AutoSave Warn", "N", messages));
    EXPECT_EQ(s.PrefAutosaveWarn.Str(), "N");
    EXPECT_TRUE(StoreSettingText(s, "Timeout", "0", messages));
    EXPECT_EQ(s.PrefTimeout.RTrimmed(), "60");
    EXPECT_TRUE(StoreSettingText(s, "PLAYERMAX", "250", messages));
    EXPECT_EQ(s.PlayerCapacity, 1000);
    // An unknown name is reported through the result alone, with no message box.
    EXPECT_FALSE(StoreSettingText(s, "No Such Value", "x", messages));
    EXPECT_TRUE(fake.boxes.empty());
}

}  // namespace
}  // namespace zb
