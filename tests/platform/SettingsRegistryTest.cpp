/*
 * Checks a registry emulated over an INI file. The tests build a SettingsRegistry port on a path
 * in a temporary folder and wrap it in a Registry, whose calls then read, write and delete values
 * in that file. Some tests go round the Registry: they write raw INI text beforehand, call the
 * port directly, or look at the result through QSettings. Where persistence matters, the first
 * port and Registry end with their block before a second pair opens the same path.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <fstream>

#include "platform/SettingsRegistry.h"
#include "shell/Registry.h"
#include "support/TestEnv.h"
#include "support/Files.h"

using zbtest::ReadFile;
using zbtest::WriteFile;

namespace zb {
namespace {

constexpr auto HKCU = RegistryRoot::CurrentUser;
constexpr auto HKLM = RegistryRoot::LocalMachine;

// Covers three ways a value can be absent: unset with a default, unset with no default, which
// gives "", and a key path that does not exist. None of them counts as a write failure.
TEST(SettingsRegistry, MissingValuesGiveTheDefault) {
    const auto ini = zbtest::MakeTempDir("reg") / "z.ini";
    SettingsRegistry port(ini);
    Registry reg(port);
    EXPECT_EQ(reg.ReadRegistry(HKCU, reg.SettingsKeyPath, "Timeout", "60"), "60");
    EXPECT_EQ(reg.ReadRegistry(HKCU, reg.SettingsKeyPath, "Timeout"), "");
    reg.WriteRegistry(HKCU, reg.SettingsKeyPath, "Timeout", "");
    // An empty string value is not a missing one.
    EXPECT_EQ(reg.ReadRegistry(HKCU, reg.SettingsKeyPath, "Timeout", "60"), "");
    EXPECT_EQ(reg.ReadRegistry(HKCU, "Software\\Nowhere", "Timeout", "d"), "d");
    EXPECT_FALSE(reg.LastWriteFailure);
}

TEST(SettingsRegistry, WritesCreateTheKeyPathAndDropTrailingBlanks) {
    // The test does not create "sub", so the first write has to make the folder as well as the
    // file.
    const auto ini = zbtest::MakeTempDir("reg") / "sub" / "z.ini";
    {
        SettingsRegistry port(ini);
        Registry reg(port);
        reg.WriteRegistry(HKCU, "Software\\A\\B\\C", "Flag", "Y   ");
        reg.WriteRegistry(HKLM, reg.ProductKeyPath, "VersionLetter", "a");
    }
    SettingsRegistry port(ini);  // a fresh reader sees what was written
    Registry reg(port);
    EXPECT_EQ(reg.ReadRegistry(HKCU, "Software\\A\\B\\C", "Flag"), "Y");
    // The "NONE" default differs from the stored "a", so a lost value cannot pass for a kept one.
    EXPECT_EQ(reg.ReadRegistry(HKLM, reg.ProductKeyPath, "VersionLetter", "NONE"), "a");
    // The roots are apart.
    EXPECT_EQ(reg.ReadRegistry(HKCU, reg.ProductKeyPath, "VersionLetter", "NONE"), "NONE");
}

TEST(SettingsRegistry, NamesMatchWithoutRegardToCase) {
    const auto ini = zbtest::MakeTempDir("reg") / "z.ini";
    SettingsRegistry port(ini);
    Registry reg(port);
    reg.WriteRegistry(HKCU, reg.SettingsKeyPath, "Autosave Warn", "N");
    EXPECT_EQ(reg.ReadRegistry(HKCU, reg.SettingsKeyPath, "AutoSave Warn", "Y"), "N");
    EXPECT_EQ(reg.ReadRegistry(HKCU, "SOFTWARE\\velmora software\\ZEMBROOK 2002\\settings", "autosave warn"), "N");
    // Writing under another spelling changes the one value; it keeps its first name.
    reg.WriteRegistry(HKCU, "software\\Velmora Software\\Zembrook 2002\\SETTINGS", "AUTOSAVE WARN", "Y");
    EXPECT_EQ(reg.ReadRegistry(HKCU, reg.SettingsKeyPath, "Autosave Warn"), "Y");
    // Looks at the file past the port: a second entry differing only in case would show up in
    // childKeys. The root's name is the outermost group, and the key path's backslashes become
    // slashes.
    QSettings raw(QString::fromStdString(ini.string()), QSettings::IniFormat);
    raw.beginGroup("HKEY_CURRENT_USER/Software/Velmora Software/Zembrook 2002/Settings");
    EXPECT_EQ(raw.childKeys(), QStringList{"Autosave Warn"});
}

TEST(SettingsRegistry, ValuesThatAreNotStringsGiveTheDefault) {
    const auto ini = zbtest::MakeTempDir("reg") / "z.ini";
    {
        std::ofstream out(ini);
        // QSettings reads these as a byte array, a string list and a point; only the quoted line
        // is one string, comma included. The byte array could be converted to "abc", so getting
        // "d" back shows that the stored type decides.
        out << "[HKEY_CURRENT_USER]\n"
               "K\\Bytes=@ByteArray(abc)\n"
               "K\\List=a, b\n"
               "K\\Point=@Point(1 2)\n"
               "K\\Text=\"a, b\"\n";
    }
    SettingsRegistry port(ini);
    Registry reg(port);
    EXPECT_EQ(reg.ReadRegistry(HKCU, "K", "Bytes", "d"), "d");
    EXPECT_EQ(reg.ReadRegistry(HKCU, "K", "List", "d"), "d");
    EXPECT_EQ(reg.ReadRegistry(HKCU, "K", "Point", "d"), "d");
    EXPECT_EQ(reg.ReadRegistry(HKCU, "K", "Text", "d"), "a, b");
}

TEST(SettingsRegistry, TextRoundTripsExactly) {
    const auto ini = zbtest::MakeTempDir("reg") / "z.ini";
    // Each text holds something INI syntax or QSettings could take as its own, such as a comma, a
    // leading @, quotes, a semicolon or a percent sign, or bytes above 127 that are not valid
    // UTF-8. None ends in blanks, since writing drops those.
    const std::vector<std::string> texts = {
        "C:\\pools\\office, 2002.zb", "@ByteArray(x)", "\"quoted\"", "a=b;c#d", "{protected}QUJD+/==",
        "Caf\xe9 \x93quotes\x94", "  leading blanks", "tab\there", "semi;colon", "%20 percent"};
    {
        SettingsRegistry port(ini);
        Registry reg(port);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            reg.WriteRegistry(HKCU, "Software\\T", "V" + std::to_string(i), texts[i]);
        }
    }
    SettingsRegistry port(ini);
    Registry reg(port);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(reg.ReadRegistry(HKCU, "Software\\T", "V" + std::to_string(i)), texts[i]) << i;
    }
}

TEST(SettingsRegistry, TextEndsAtItsFirstNul) {
    const auto ini = zbtest::MakeTempDir("reg") / "z.ini";
    SettingsRegistry port(ini);
    Registry reg(port);
    // The length 4 keeps the NUL in the string; built from the literal alone it would already end
    // at "abc" and test nothing.
    port.WriteValue(HKCU, "K", "WithNul", std::string("abc\0", 4));
    reg.WriteRegistry(HKCU, "K", "Without", "abc");
    EXPECT_EQ(reg.ReadRegistry(HKCU, "K", "WithNul"), "abc");
    EXPECT_EQ(reg.ReadRegistry(HKCU, "K", "Without"), "abc");
}

TEST(SettingsRegistry, DeletesValuesAndEmptyKeys) {
    const auto ini = zbtest::MakeTempDir("reg") / "z.ini";
    SettingsRegistry port(ini);
    Registry reg(port);
    reg.WriteRegistry(HKCU, "A\\B", "X", "1");
    reg.WriteRegistry(HKCU, "A\\B", "Y", "2");
    // Deleting ignores case in both the key path and the name, and leaves the key's other value
    // alone.
    reg.DeleteRegistryValue(HKCU, "a\\b", "x");
    EXPECT_EQ(reg.ReadRegistry(HKCU, "A\\B", "X", "gone"), "gone");
    EXPECT_EQ(reg.ReadRegistry(HKCU, "A\\B", "Y"), "2");
    // A key with subkeys stays, as in the registry.
    reg.DeleteRegistryKey(HKCU, "A");
    EXPECT_EQ(reg.ReadRegistry(HKCU, "A\\B", "Y"), "2");
    // B has no subkeys, so it goes even though it still holds Y.
    reg.DeleteRegistryKey(HKCU, "A\\B");
    EXPECT_EQ(reg.ReadRegistry(HKCU, "A\\B", "Y", "gone"), "gone");
}

TEST(SettingsRegistry, AWriteThatCannotBeKeptIsRememberedNotRaised) {
    const auto dir = zbtest::MakeTempDir("reg");
    const auto ini = dir / "z.ini";
    // A directory takes the INI file's own path, so the port cannot store anything there.
    std::filesystem::create_directory(ini);  // nothing can be written there
    SettingsRegistry port(ini);
    Registry reg(port);
    EXPECT_NO_THROW(reg.WriteRegistry(HKCU, "K", "V", "x"));
    // Stops the test here if no failure was kept, because the next line dereferences it.
    ASSERT_TRUE(reg.LastWriteFailure);
    EXPECT_EQ(reg.LastWriteFailure->number, static_cast<int>(ErrorNumber::PermissionDenied));
    reg.ClearWriteFailure();
    EXPECT_FALSE(reg.LastWriteFailure);
}

TEST(SettingsRegistry, DamagedFileStillReadsItsGoodLinesAndTakesWrites) {
    const auto ini = zbtest::MakeTempDir("reg") / "z.ini";
    {
        std::ofstream out(ini, std::ios::binary);
        // The explicit length 11 is needed because the third byte is a NUL, which would otherwise
        // end the string after two bytes. The damage is an unclosed section header with stray
        // bytes, a lone "=" and another unclosed header, all after the good line.
        out << "[HKEY_CURRENT_USER]\nK\\Good=yes\n" << std::string("[\xff\0zz\n=\n[c\n", 11);
    }
    SettingsRegistry port(ini);
    Registry reg(port);
    EXPECT_EQ(reg.ReadRegistry(HKCU, "K", "Good"), "yes");
    // The damaged tail must not make the port refuse the file: the write has to succeed and read
    // back.
    reg.WriteRegistry(HKCU, "K", "New", "kept");
    EXPECT_FALSE(reg.LastWriteFailure);
    EXPECT_EQ(reg.ReadRegistry(HKCU, "K", "New"), "kept");
}

// Only the path is compared; no port is opened on it.
TEST(SettingsRegistry, DefaultPathIsInTheUsersConfigFolder) {
    // TestMain points XDG_CONFIG_HOME at the test's own folder.
    EXPECT_EQ(DefaultSettingsPath(), zbtest::ProgramFolder() / "config" / "zembrook" / "zembrook.ini");
}

}  // namespace
}  // namespace zb
