/*
 * Checks how the pool organizer's list is read from FOLDERS.DAT, changed in memory and written
 * back, and how the details of a single pool are shown. Most tests write raw bytes, turn them into
 * a tree through LoadFolders or ParseFolders, and then compare the tree, the saved bytes and the
 * two start-up settings. In the file a line "HX" or "HC" plus a name opens an expanded or
 * collapsed folder, and a line "D" plus a path puts a pool in the folder above it. The fixture's
 * settings feed the load and are rewritten by the save, while message boxes pile up in its fake
 * port for the tests to inspect.
 */
#include <gtest/gtest.h>

#include "shell/OrganizerPools.h"
#include "platform/StoredText.h"
#include "shell/PoolOrganizer.h"
#include "support/FakeMessages.h"
#include "support/HardNames.h"
#include "support/Files.h"
#include "support/TestEnv.h"
#include "support/StoredPathBytes.h"

using zbtest::ReadFile;
using zbtest::WriteFile;

namespace zb {
namespace {

// Member order matters: folders is built from home and messages from port, so each must stay
// declared after the member it uses. GoogleTest builds a new fixture for each test, so settings
// and recorded boxes don't carry over.
struct Organizer : ::testing::Test {
    std::filesystem::path home = zbtest::MakeTempDir("home");
    std::filesystem::path folders = home / "FOLDERS.DAT";
    zbtest::FakeMessagePort port;
    Messages messages{port};
    SourceFiles files;
    Settings settings;

    // Uses the settings as they stand at the call, so a test that wants a start-up pool marked
    // sets PrefStartupFile first. Boxes raised by an earlier call stay in the port.
    OrganizerTree Load() { return LoadFolders(home, settings, files, messages); }
};

// An absent file counts as an empty organizer, not an error: loading creates it with zero bytes
// and raises no box.
TEST_F(Organizer, MissingFileIsCreatedEmpty) {
    const OrganizerTree tree = Load();
    EXPECT_TRUE(tree.Folders.empty());
    EXPECT_TRUE(std::filesystem::exists(folders));
    EXPECT_EQ(ReadFile(folders), "");
    EXPECT_TRUE(port.boxes.empty());
}

TEST_F(Organizer, ReadsFoldersAndPoolsAndWritesThemBackUnchanged) {
    WriteFile(home / "pools" / "office.zb", "");
    zbtest::WriteOrganizerPool(home / "pools" / "office.zb", {.tourney = "Office Pool"});
    zbtest::WriteOrganizerPool(home / "league.zb", {.tourney = "League"});
    const std::string absolute = (home / "league.zb").string();
    // The blank line and "Xjunk" start with neither H nor D. They are skipped on reading and so
    // are gone from the saved text below; the remaining lines come back byte for byte.
    const std::string text = "HXWork\r\nDpools/office.zb\r\n\r\nXjunk\r\nHCHome\r\nD" + absolute + "\r\n";
    WriteFile(folders, text);
    settings.PrefStartupFile = zbtest::StoredPathOfBytes("pools/office.zb");
    settings.PrefStartupFileIndex = "2";

    const OrganizerTree tree = Load();
    ASSERT_EQ(tree.Folders.size(), 2u);
    EXPECT_EQ(tree.Folders[0].Name, "Work");
    EXPECT_TRUE(tree.Folders[0].Expanded);
    EXPECT_FALSE(tree.Folders[1].Expanded);
    ASSERT_EQ(tree.Folders[0].Entries.size(), 1u);
    const OrganizerEntry& office = tree.Folders[0].Entries[0];
    EXPECT_EQ(zbtest::BytesOf(office.Key), "pools/office.zb");  // kept relative, in its own letter case
    EXPECT_EQ(OrganizerTree::NodeText(office).StoredForm(), "office.zb - Office Pool (startup)");
    EXPECT_EQ(OrganizerFullPath(office.Key, home), home / "pools" / "office.zb");
    EXPECT_EQ(OrganizerTree::NodeText(tree.Folders[1].Entries[0]).StoredForm(), "league.zb - League");

    // Both settings are wiped so that the values checked after the save can only have come from
    // the mark held in the tree.
    settings.PrefStartupFile = {};
    settings.PrefStartupFileIndex = "0";
    ASSERT_TRUE(SaveFolders(tree, home, settings, messages));
    EXPECT_EQ(ReadFile(folders), "HXWork\r\nDpools/office.zb\r\nHCHome\r\nD" + absolute + "\r\n");
    EXPECT_EQ(zbtest::BytesOf(settings.PrefStartupFile), "pools/office.zb");
    EXPECT_EQ(settings.PrefStartupFileIndex.RTrimmed(), "2");
}

// A pool whose name ends in a blank beside the same name without it: the
// organiser writes the blank so that it reads back as the name's, while a
// key an older version padded still names its pool.
TEST_F(Organizer, KeyEndingInABlankNamesItsOwnPoolAndOlderPaddingStillReads) {
    const std::string blank = "\u041f\u0443\u043b 2027.zb ";
    const std::string plain = "\u041f\u0443\u043b 2027.zb";
    zbtest::WriteOrganizerPool(home / blank, {.tourney = "Blank"});
    zbtest::WriteOrganizerPool(home / plain, {.tourney = "Plain"});
    const StoredPath blankKey = StoredPathFromUtf8(blank);
    const StoredPath plainKey = StoredPathFromUtf8(plain);
    // Six blanks of padding follow the key. Reading strips them, so the entry's key equals
    // plainKey and the pool without the blank is opened.
    WriteFile(folders, "HXF\r\nD" + zbtest::BytesOf(plainKey) + "      \r\n");
    OrganizerTree tree = Load();
    ASSERT_EQ(tree.Folders.at(0).Entries.size(), 1u);
    EXPECT_EQ(tree.Folders[0].Entries[0].Key, plainKey);
    EXPECT_EQ(tree.Folders[0].Entries[0].Title.StoredForm(), zbtest::BytesOf(plainKey) + " - Plain");

    // Only the key is filled in. That is enough for saving, and the title appears once the file is
    // loaded again.
    OrganizerEntry added;
    added.Key = blankKey;
    tree.Folders[0].Entries.push_back(added);
    ASSERT_TRUE(SaveFolders(tree, home, settings, messages));
    // The name's own last blank is written as "&#32;", the character reference for code 32. A bare
    // blank there would be stripped as padding and the line would then name the plain pool.
    EXPECT_EQ(ReadFile(folders), "HXF\r\nD" + zbtest::BytesOf(plainKey) + "\r\nD" + zbtest::BytesOf(plainKey) + "&#32;\r\n");
    const OrganizerTree again = Load();
    ASSERT_EQ(again.Folders.at(0).Entries.size(), 2u);
    EXPECT_EQ(again.Folders[0].Entries[1].Key, blankKey);
    EXPECT_EQ(OrganizerFullPath(again.Folders[0].Entries[1].Key, home), home / blank);
    EXPECT_EQ(again.Folders[0].Entries[1].Title.StoredForm(), zbtest::BytesOf(blankKey) + " - Blank");
    EXPECT_TRUE(port.boxes.empty()) << port.LastText();
}

// A pool that can't be read keeps its entry, so a missing file doesn't drop it from the list. Both
// failures share one caption; only the boxes, raised in file order, tell them apart.
TEST_F(Organizer, MissingOrDamagedPoolShowsFileError) {
    WriteFile(home / "bad.zb", "not a pool");
    WriteFile(folders, "HXF\r\nDgone.zb\r\nDbad.zb\r\n");
    const OrganizerTree tree = Load();
    ASSERT_EQ(tree.Folders.at(0).Entries.size(), 2u);
    EXPECT_EQ(tree.Folders[0].Entries[0].Title.StoredForm(), "gone.zb - File Error");
    EXPECT_EQ(tree.Folders[0].Entries[1].Title.StoredForm(), "bad.zb - File Error");
    ASSERT_EQ(port.boxes.size(), 2u);
    EXPECT_EQ(port.boxes[0].text, "File " + (home / "gone.zb").string() + " was not found.");
    EXPECT_EQ(port.boxes[1].text, "File " + (home / "bad.zb").string() + " is not in Zembrook format.");
}

// The mark belongs to the entry: a tournament called "... (startup)" is no start-up pool.
TEST_F(Organizer, StartupMarkIsTheEntryNotItsCaption) {
    zbtest::WriteOrganizerPool(home / "a.zb", {.tourney = "Spring (startup)"});
    zbtest::WriteOrganizerPool(home / "b.zb", {.tourney = "Autumn"});
    WriteFile(folders, "HXF\r\nDa.zb\r\nDb.zb\r\n");
    OrganizerTree tree = Load();
    EXPECT_FALSE(tree.Folders[0].Entries[0].Startup);
    ASSERT_TRUE(SaveFolders(tree, home, settings, messages));
    EXPECT_EQ(zbtest::BytesOf(settings.PrefStartupFile), "");
    EXPECT_EQ(settings.PrefStartupFileIndex.RTrimmed(), "0");

    // Marking moves the mark; marking the marked entry takes it off.
    EXPECT_TRUE(tree.ToggleStartup(0, 1));
    // ToggleStartup takes the folder and entry positions and returns whether that entry is marked
    // afterwards. Entry 1 was marked just before, so this call has to clear it as well as mark
    // entry 0.
    EXPECT_TRUE(tree.ToggleStartup(0, 0));
    EXPECT_FALSE(tree.Folders[0].Entries[1].Startup);
    ASSERT_TRUE(SaveFolders(tree, home, settings, messages));
    EXPECT_EQ(zbtest::BytesOf(settings.PrefStartupFile), "a.zb");
    EXPECT_EQ(settings.PrefStartupFileIndex.RTrimmed(), "2");
    EXPECT_FALSE(tree.ToggleStartup(0, 0));
    ASSERT_TRUE(SaveFolders(tree, home, settings, messages));
    // With no entry marked, saving stores an empty path and index "0".
    EXPECT_EQ(zbtest::BytesOf(settings.PrefStartupFile), "");
    EXPECT_EQ(settings.PrefStartupFileIndex.RTrimmed(), "0");
}

TEST_F(Organizer, StartupEntryPastLine999KeepsItsMark) {
    std::string text = "HXMany\r\n";
    for (int i = 1; i <= 1200; ++i) text += "Dp" + std::to_string(i) + ".zb\r\n";
    // The callback returns the key's bytes instead of opening a pool, so none of the 1200 pools
    // has to exist on disk.
    const OrganizerTree read = ParseFolders(text, true, StoredPath{}, [](const StoredPath& k) { return zbtest::BytesOf(k); });
    OrganizerTree tree = read;
    tree.ToggleStartup(0, 1099);  // line 1101
    ASSERT_TRUE(SaveFolders(tree, home, settings, messages));
    EXPECT_EQ(zbtest::BytesOf(settings.PrefStartupFile), "p1100.zb");
    EXPECT_EQ(settings.PrefStartupFileIndex.RTrimmed(), "999");
    // Only the stored path is passed here, not the index, and it must be enough to find the one
    // marked entry.
    const OrganizerTree again = ParseFolders(ReadFile(folders), true, settings.PrefStartupFile,
                                             [](const StoredPath& k) { return zbtest::BytesOf(k); });
    int marked = 0;
    for (const OrganizerEntry& e : again.Folders[0].Entries) marked += e.Startup ? 1 : 0;
    EXPECT_EQ(marked, 1);
    EXPECT_TRUE(again.Folders[0].Entries[1099].Startup);
}

// A folder of 50 letters and a pool's path of 255 keep them all, however
// many places their letters take.
TEST_F(Organizer, NamesInAnotherAlphabetKeepTheirColumnsInLetters) {
    // Each "&#1046;" takes 7 bytes but counts as one letter. The name is 50 letters in 350 bytes,
    // and the key is "/" plus 254 letters, 255 in 1779 bytes. The "x" added to each line is one
    // letter over the limit and must be cut off, while a limit counted in bytes would cut far
    // earlier.
    std::string name, key = "/";
    for (int i = 0; i < 50; ++i) name += "&#1046;";
    for (int i = 0; i < 254; ++i) key += "&#1046;";
    const OrganizerTree read = ParseFolders("HX" + name + "x\r\nD" + key + "x\r\n", true, StoredPath{},
                                            [](const StoredPath& k) { return zbtest::BytesOf(k); });
    ASSERT_EQ(read.Folders.size(), 1u);
    EXPECT_EQ(read.Folders[0].Name, name);
    ASSERT_EQ(read.Folders[0].Entries.size(), 1u);
    EXPECT_EQ(zbtest::BytesOf(read.Folders[0].Entries[0].Key), key);
}

TEST_F(Organizer, PartlyReadFileIsNeverWrittenOver) {
    const std::string full = "HXA\r\nDa.zb\r\nHXB\r\nDb.zb\r\n";
    WriteFile(folders, full);
    settings.PrefStartupFile = zbtest::StoredPathOfBytes("b.zb");
    settings.PrefStartupFileIndex = "4";
    // The first 14 characters are the 12 of "HXA" and "Da.zb" with their line ends, plus the "HX"
    // of the second heading. The false argument says the text is not the whole file, which sets
    // ReadInPart. Saving such a tree would lose folder B, so SaveFolders refuses and leaves both
    // the file and the settings alone.
    const OrganizerTree tree = ParseFolders(full.substr(0, 14), false, StoredPath{}, [](const StoredPath& k) { return zbtest::BytesOf(k); });
    EXPECT_TRUE(tree.ReadInPart);
    EXPECT_FALSE(SaveFolders(tree, home, settings, messages));
    EXPECT_EQ(ReadFile(folders), full);
    EXPECT_EQ(zbtest::BytesOf(settings.PrefStartupFile), "b.zb");
    EXPECT_EQ(settings.PrefStartupFileIndex.RTrimmed(), "4");
    // rfind with position 0 matches only at the start, so this checks how the message begins.
    EXPECT_EQ(port.LastText().rfind("The organizer file (FOLDERS.DAT) could not be written to", 0), 0u);
}

// A pool line before any heading goes into a folder named kUnfiledFolderName, placed first. The
// later "Dloose.zb" under A is then the repeat and is dropped, leaving A with a.zb alone.
TEST_F(Organizer, OrphanAndRepeatedPoolLinesAreKeptOnce) {
    const OrganizerTree tree =
        ParseFolders("Dloose.zb\r\nHXA\r\nDa.zb\r\nDloose.zb\r\n", true, StoredPath{}, [](const StoredPath& k) { return zbtest::BytesOf(k); });
    ASSERT_EQ(tree.Folders.size(), 2u);
    EXPECT_EQ(tree.Folders[0].Name, kUnfiledFolderName);
    EXPECT_EQ(zbtest::BytesOf(tree.Folders[0].Entries.at(0).Key), "loose.zb");
    EXPECT_EQ(tree.Folders[1].Entries.size(), 1u);
    EXPECT_TRUE(tree.ContainsPool(zbtest::StoredPathOfBytes("loose.zb"), home));
    // No pool file is created in this test, so the match rests on the paths: the relative key is
    // resolved against home before comparing.
    EXPECT_TRUE(tree.ContainsPool(StoredFromPath(home / "a.zb"), home));  // the same file by its full path
    EXPECT_FALSE(tree.ContainsPool(StoredFromPath(home / "b.zb"), home));
}

TEST_F(Organizer, RepeatedPoolLinesAreNamedOnceAndTheFirstIsKept) {
    // Repeats are found across folders as well as within one. Folder B loses b.zb and both of its
    // a.zb lines, and a.zb is still named only once in the notice.
    WriteFile(folders, "HXA\r\nDa.zb\r\nDb.zb\r\nHCB\r\nDa.zb\r\nDc.zb\r\nDb.zb\r\nDa.zb\r\n");
    OrganizerTree tree = Load();
    ASSERT_EQ(tree.Folders.size(), 2u);
    ASSERT_EQ(tree.Folders[0].Entries.size(), 2u);
    EXPECT_EQ(zbtest::BytesOf(tree.Folders[0].Entries[0].Key), "a.zb");
    EXPECT_EQ(zbtest::BytesOf(tree.Folders[0].Entries[1].Key), "b.zb");
    ASSERT_EQ(tree.Folders[1].Entries.size(), 1u);
    EXPECT_EQ(zbtest::BytesOf(tree.Folders[1].Entries[0].Key), "c.zb");
    // One notice, each left-out pool named once, after the file checks of the pools.
    const std::string notice = RepeatedPoolsText({zbtest::StoredPathOfBytes("a.zb"), zbtest::StoredPathOfBytes("b.zb")}).StoredForm();
    EXPECT_EQ(notice,
              "The organizer file (FOLDERS.DAT) lists a pool more than once.  Only its first entry is kept; left "
              "out:\na.zb\nb.zb");
    EXPECT_EQ(port.LastText(), notice);
    int notices = 0;
    // The pools don't exist, so the port also holds their not-found boxes; the notice is therefore
    // counted by its text.
    for (const auto& box : port.boxes) notices += box.text == notice ? 1 : 0;
    EXPECT_EQ(notices, 1);

    // Saved, the file holds each pool once and says nothing more when read again.
    ASSERT_TRUE(SaveFolders(tree, home, settings, messages));
    EXPECT_EQ(ReadFile(folders), "HXA\r\nDa.zb\r\nDb.zb\r\nHCB\r\nDc.zb\r\n");
    // Without this the notice from the first load would still be in the port and fail the loop
    // below.
    port.boxes.clear();
    EXPECT_TRUE(Load().Repeated.empty());
    for (const auto& box : port.boxes) EXPECT_NE(box.text, notice);
}

// A pool whose path holds letters beyond the code page is kept by its stored
// form: it is found, read, recognised by its full path and written back as
// the same bytes.
TEST_F(Organizer, PoolsWithHardNamesAreFoundByExactlyTheirNames) {
    std::string text = "HXF\r\n";
    std::vector<std::filesystem::path> pools;
    for (const zbtest::HardName& n : zbtest::kHardNames) {
        // The hard name is used for the directory as well as the file, so both parts of the path
        // must survive storing.
        const std::filesystem::path pool = home / n.name / (n.name + ".zb");
        std::filesystem::create_directories(pool.parent_path());
        zbtest::WriteOrganizerPool(pool, {.tourney = n.label});
        // The look-alike is a real pool with its own tournament name. If a lossy conversion opened
        // it instead, the caption check below would show the wrong name.
        if (!n.lookalike.empty()) {
            std::filesystem::create_directories(home / n.lookalike);
            zbtest::WriteOrganizerPool(home / n.lookalike / (n.lookalike + ".zb"), {.tourney = "look-alike"});
        }
        // Pools are added in the order of kHardNames, so one index serves both lists in the loop
        // below.
        pools.push_back(pool);
        text += "D" + zbtest::BytesOf(StoredFromPath(pool)) + "\r\n";
    }
    WriteFile(folders, text);
    const OrganizerTree tree = Load();
    EXPECT_TRUE(port.boxes.empty()) << port.LastText();
    ASSERT_EQ(tree.Folders.at(0).Entries.size(), pools.size());
    for (std::size_t i = 0; i < pools.size(); ++i) {
        const OrganizerEntry& e = tree.Folders[0].Entries[i];
        SCOPED_TRACE(zbtest::kHardNames[i].label);
        EXPECT_EQ(OrganizerFullPath(e.Key, home), pools[i]);
        // The tree shows the file's own name, set apart from the tournament's
        // when it runs right to left.
        EXPECT_EQ(FromMessage(OrganizerTree::NodeText(e)).toStdString(),
                  zbtest::ShownInAMessage(zbtest::kHardNames[i], zbtest::kHardNames[i].name + ".zb") + " - " +
                      zbtest::kHardNames[i].label);
        EXPECT_TRUE(tree.ContainsPool(StoredFromPath(pools[i]), home));
    }
    ASSERT_TRUE(SaveFolders(tree, home, settings, messages));
    EXPECT_EQ(ReadFile(folders), text);
}

TEST(OrganizerDetails, PlayerCounts) {
    struct Case {
        std::int64_t length;
        const char* version;
        const char* shown;
    };
    // The count is (length - 35000) / 500: 36000 gives 2 and 35250 gives 0.5. A shorter file gives
    // 0, not a negative number. Blanks after the version are ignored, and version "6" gives "N/A"
    // whatever the length.
    for (const Case& c : {Case{35000, "7", "0"}, Case{20000, "7", "0"}, Case{36000, "7", "2"},
                          Case{35250, "7", "0.5"}, Case{36000, "7  ", "2"}, Case{36000, "6", "N/A"}}) {
        EXPECT_EQ(PoolPlayerCountText(c.length, c.version), c.shown) << c.length << " " << c.version;
    }
}

TEST_F(Organizer, DetailsOfAPool) {
    const auto pool = home / "office.zb";
    zbtest::WriteOrganizerPool(pool, {.tourney = "Office", .contact = "", .year = "2025", .players = 3});
    const auto d = ReadPoolDetails(files, pool, messages);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->ContactName, "(None)");
    EXPECT_EQ(d->TournamentYear, "2025");
    EXPECT_EQ(d->Players, "3");
    // Three players make 35000 + 3 * 500 = 36500 bytes.
    EXPECT_EQ(d->FileSize, "36500 bytes");
    // The modification time changes from run to run, so only the joining word is checked.
    EXPECT_NE(d->LastModified.find(" at "), std::string::npos);
    // Reading the details must leave PoolOrgFile closed, because files is shared with whatever is
    // read next.
    EXPECT_FALSE(files.PoolOrgFile.IsOpen());
    EXPECT_FALSE(ReadPoolDetails(files, home / "gone.zb", messages));
}

TEST(OrganizerDetails, LongDateForm) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so 11 is December.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 15;
    t.tm_hour = 13;
    t.tm_min = 5;
    // A negative value lets mktime work out whether daylight saving applies, so the hour isn't
    // shifted on machines in other zones.
    t.tm_isdst = -1;
    EXPECT_EQ(LongDateAtTime(std::mktime(&t)), "Tuesday, December 15, 2026 at 1:05 PM");
    // Midnight is the edge of the 12-hour clock: hour 0 must be shown as 12 AM, just as 13 is
    // shown as 1 PM.
    t.tm_hour = 0;
    EXPECT_EQ(LongDateAtTime(std::mktime(&t)), "Tuesday, December 15, 2026 at 12:05 AM");
}

}  // namespace
}  // namespace zb
