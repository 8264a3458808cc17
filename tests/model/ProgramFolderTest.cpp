#include <gtest/gtest.h>

#include <fstream>

#include "model/ProgramFolder.h"
#include "support/TestEnv.h"
#include "support/Files.h"
#include "support/StoredPathBytes.h"

using zbtest::ReadFile;
using zbtest::WriteFile;

namespace fs = std::filesystem;

namespace {

}  // namespace

TEST(ProgramFolder, HomeVariableWinsUnlessEmpty) {
    EXPECT_EQ(zb::ResolveProgramFolder("/tmp/zbhome", "/home/u/.local/share"), fs::path("/tmp/zbhome"));
    EXPECT_EQ(zb::ResolveProgramFolder("", "/home/u/.local/share"), fs::path("/home/u/.local/share/zembrook"));
    EXPECT_EQ(zb::ResolveProgramFolder(nullptr, "/data"), fs::path("/data/zembrook"));
}

TEST(ProgramFolder, SeedCopiesWhatIsMissingAndKeepsWhatIsThere) {
    const fs::path shipped = zbtest::MakeTempDir("shipped");
    const fs::path home = zbtest::MakeTempDir("home") / "new" / "folder";
    WriteFile(shipped / "TEMPLATE.DAT", "shipped template");
    WriteFile(shipped / "TIPS.DAT", "shipped tips");
    WriteFile(shipped / "help" / "index.html", "<html>");
    WriteFile(shipped / ".hidden" / "x", "not shipped");
    WriteFile(shipped / ".gitkeep", "");

    // First run: the folder does not exist yet and everything is copied.
    EXPECT_TRUE(zb::SeedProgramFolder(shipped, home).empty());
    EXPECT_EQ(ReadFile(home / "TEMPLATE.DAT"), "shipped template");
    EXPECT_EQ(ReadFile(home / "help" / "index.html"), "<html>");
    EXPECT_FALSE(fs::exists(home / ".hidden"));
    EXPECT_FALSE(fs::exists(home / ".gitkeep"));

    // Later runs never replace the user's copy, but bring back a lost file.
    WriteFile(home / "TEMPLATE.DAT", "downloaded template");
    fs::remove(home / "TIPS.DAT");
    EXPECT_TRUE(zb::SeedProgramFolder(shipped, home).empty());
    EXPECT_EQ(ReadFile(home / "TEMPLATE.DAT"), "downloaded template");
    EXPECT_EQ(ReadFile(home / "TIPS.DAT"), "shipped tips");
}

TEST(ProgramFolder, SeedReportsAFolderItCannotCreate) {
    const fs::path shipped = zbtest::MakeTempDir("shipped");
    WriteFile(shipped / "TEMPLATE.DAT", "t");
    const fs::path blocker = zbtest::MakeTempDir("blocked") / "a-file";
    WriteFile(blocker, "not a folder");
    const auto failures = zb::SeedProgramFolder(shipped, blocker / "home");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].path, blocker / "home");
    EXPECT_EQ(failures[0].failure.number, 76);
}

TEST(ProgramFolder, SeedFromAMissingShippedFolderCreatesTheFolderOnly) {
    const fs::path home = zbtest::MakeTempDir("home") / "h";
    EXPECT_TRUE(zb::SeedProgramFolder("/nonexistent/zembrook/data", home).empty());
    EXPECT_TRUE(fs::is_directory(home));
    EXPECT_FALSE(zb::TemplateFileExists(home));
}

TEST(ProgramFolder, TemplateCheckWantsTheExactFile) {
    const fs::path home = zbtest::MakeTempDir("home");
    EXPECT_FALSE(zb::TemplateFileExists(home));
    fs::create_directories(home / "TEMPLATE.DAT");  // a folder of that name is not the file
    EXPECT_FALSE(zb::TemplateFileExists(home));
    fs::remove(home / "TEMPLATE.DAT");
    WriteFile(home / "TEMPLATE.DAT", "x");
    EXPECT_TRUE(zb::TemplateFileExists(home));
}

TEST(ProgramFolder, WindowsDirEndsInExactlyOneSlash) {
    EXPECT_EQ(zb::GetWindowsDir("/home/u/zb"), "/home/u/zb/");
    EXPECT_EQ(zb::GetWindowsDir("/home/u/zb/"), "/home/u/zb/");
    EXPECT_EQ(zb::GetWindowsDir("/home/u/zb//"), "/home/u/zb/");
    EXPECT_EQ(zb::GetWindowsDir("/"), "/");
}

TEST(ProgramFolder, StoredPathsConvertBothWays) {
    const zb::StoredPath stored = zbtest::StoredPathOfBytes("/tmp/Pools/Caf\xE9.zb");  // Windows-1252 e acute
    EXPECT_EQ(zb::PathFromStored(stored).string(), "/tmp/Pools/Caf\xC3\xA9.zb");
    EXPECT_EQ(zb::StoredFromPath(zb::PathFromStored(stored)), stored);
    // A letter the code page lacks names the file by that letter.
    const zb::StoredPath lettered = zbtest::StoredPathOfBytes("/tmp/&#1055;&#1091;&#1083;/\xC9t\xE9 &amp; &#1;.zb");
    EXPECT_EQ(zb::PathFromStored(lettered).string(), "/tmp/\u041f\u0443\u043b/\u00c9t\u00e9 &amp; &#1;.zb");
    EXPECT_EQ(zb::StoredFromPath(zb::PathFromStored(lettered)), lettered);
    EXPECT_EQ(zb::PathText("/tmp/a\xFF\xC3").StoredForm(), "/tmp/a??");  // not UTF-8
    EXPECT_EQ(zb::SoundFilePath("/p", "TADA"), fs::path("/p/sounds/TADA.wav"));
}

// Every name a disk can hold comes back as the same code points, and two
// names never share a stored form: joiners, direction marks and
// noncharacters are kept, a typed "?" and text that looks like a reference
// stay what they are.
TEST(ProgramFolder, APathCrossesStoredTextOneToOne) {
    const struct {
        std::string path;
        std::string stored;
    } cases[] = {
        {"/d/\u00f3-\u041e\u0442\u0447\u0451\u0442", "/d/\xF3-&#1054;&#1090;&#1095;&#1105;&#1090;"},
        {"/d/\u06af\u0632\u0627\u0631\u0634\u200c\u0647\u0627", "/d/&#1711;&#1586;&#1575;&#1585;&#1588;&#8204;&#1607;&#1575;"},
        {"/d/a\u200fb", "/d/a&#8207;b"},
        {"/d/\U0001F468\u200d\U0001F469", "/d/&#128104;&#8205;&#128105;"},
        {"/d/\ufeff\ufdd0\U0010FFFF", "/d/&#65279;&#64976;&#1114111;"},
        {"/d/\u0080\u0081\u20ac", "/d/&#128;\x81\x80"},
        {"/d/what?.zb", "/d/what?.zb"},
        {"/d/&#1040;.zb", "/d/&#38;#1040;.zb"},
        {"/d/&#38;#1040;", "/d/&#38;#38;#1040;"},
        // "&#38;" is itself escaped only where a reference follows it.
        {"/d/&#38;&#8204;", "/d/&#38;&#38;#8204;"},
        {"/d/&#38;", "/d/&#38;"},
        {"/d/&#65; &#01040; & &#x410;", "/d/&#65; &#01040; & &#x410;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(zbtest::BytesOf(zb::StoredFromPath(std::filesystem::path(c.path))), c.stored);
        EXPECT_EQ(zb::PathFromStored(zbtest::StoredPathOfBytes(c.stored)).string(), c.path);
    }
}

// Whatever bytes a record or a setting holds, they read as one name and
// that name is stored as the same bytes: a box that merely shows a stored
// path stores it back unchanged.
TEST(ProgramFolder, EveryStoredPathIsWrittenBackAsTheSameBytes) {
    const std::string pieces[] = {"&", "#", "38", ";", "1040", "65", "0", "8207", "a", "/", "\xE9", "\x81", "\x80",
                                  "&#38;", "&#1040;", "&#8204;", "&#65;", "&#55296;", "&#1114112;", "&#"};
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int n = 0; n < 200000; ++n) {
        std::string v;
        for (std::uint32_t k = next() % 9; k > 0; --k) v += pieces[(next() >> 8) % std::size(pieces)];
        const zb::StoredPath stored = zbtest::StoredPathOfBytes(v);
        ASSERT_EQ(zbtest::BytesOf(zb::StoredPathFromUtf8(zb::StoredPathToUtf8(stored))), v);
    }
}
