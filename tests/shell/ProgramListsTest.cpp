/*
 * Covers two lists kept as fixed-column text files, the custom web sites and the tournament
 * history, then the recent-file list and the whole-file helpers. A list test puts a file in a
 * temporary home folder, loads it, looks at the rows and message boxes, and often saves to compare
 * the bytes on disk. Rows count from 1. The lists differ at their caps: a save of the web sites
 * writes just the 20 rows loaded, while a history file that was too long is left as it was.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "shell/ProgramLists.h"
#include "model/WholeFile.h"
#include "support/FakeMessages.h"
#include "support/TestEnv.h"
#include "support/Files.h"
#include "support/StoredPathBytes.h"

using zbtest::ReadFile;
using zbtest::WriteFile;

namespace zb {
namespace {

// Gives text of exactly the asked width: it starts from that many blanks and overwrites the front
// with as much of the text as fits. Pad("Duke", 6) is "Duke" and two blanks; Pad("Michigan", 4) is
// "Mich".
std::string Pad(std::string_view s, std::size_t width) {
    std::string out(width, ' ');
    out.replace(0, std::min(s.size(), width), s.substr(0, width));
    return out;
}

// Each test gets a new folder and an empty list of boxes. The port must stay declared above the
// messages object, which is built from it.
struct Lists : ::testing::Test {
    std::filesystem::path folder = zbtest::MakeTempDir("home");
    zbtest::FakeMessagePort port;
    Messages messages{port};
};

TEST_F(Lists, MissingWebSitesFileIsCreatedEmpty) {
    CustomSites sites;
    // A count left from before shows that the load resets it instead of merely finding it at 0.
    sites.CustomSiteCount = 3;
    LoadWebSites(sites, folder, messages);
    EXPECT_EQ(sites.CustomSiteCount, 0);
    // A missing web sites file is no error: the load creates an empty one and shows no box. The
    // history load, by contrast, reports a missing file.
    ASSERT_TRUE(std::filesystem::exists(folder / "WEBSITES.DAT"));
    EXPECT_EQ(std::filesystem::file_size(folder / "WEBSITES.DAT"), 0u);
    SaveWebSites(sites, folder, messages);
    // Saving no rows writes no bytes at all, not even a line end.
    EXPECT_EQ(std::filesystem::file_size(folder / "WEBSITES.DAT"), 0u);
    EXPECT_TRUE(port.boxes.empty());
}

TEST_F(Lists, WebSitesLoadAtMostTwentyAndSkipBlankLines) {
    // An empty line and a line of blanks come first, and another empty line follows site 3. None
    // of them may take up a row or count towards the limit of 20.
    std::string text = "\r\n   \r\n";
    for (int i = 1; i <= 21; ++i) {
        std::string name = "Site ";
        name += std::to_string(i);
        // The name fills columns 1 to 25, so the address starts at column 26.
        text += Pad(name, 25);
        text += "http://example.test/";
        text += std::to_string(i);
        text += "\r\n";
        if (i == 3) text += "\n";
    }
    WriteFile(folder / "WEBSITES.DAT", text);
    CustomSites sites;
    LoadWebSites(sites, folder, messages);
    EXPECT_EQ(sites.CustomSiteCount, 20);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].text, "More than 20 custom web sites were found.  Only the first 20 will be loaded.");
    // Slot 4 holds site 4 although an empty line stands before it in the file, and slot 20 is the
    // last one filled.
    EXPECT_EQ(sites.CustomSiteNames[4].RTrimmed(), "Site 4");
    EXPECT_EQ(sites.CustomSiteUrls[20].RTrimmed(), "http://example.test/20");

    SaveWebSites(sites, folder, messages);
    const std::string saved = ReadFile(folder / "WEBSITES.DAT");
    // A saved line is 25 characters of name, 200 of address and 2 of line end, 227 in all. Twenty
    // of them make 4540 bytes, so site 21 is gone from the file after this save.
    EXPECT_EQ(saved.size(), 20u * 227u);
    EXPECT_EQ(saved.substr(0, 227), Pad(Pad("Site 1", 25) + "http://example.test/1", 225) + "\r\n");
}

TEST_F(Lists, ShortWebSiteLinesGiveBlankFields) {
    // "Short" ends before column 26 and leaves the address blank. The second line is cut after its
    // 25th character, in the middle of "than", and the rest becomes the address. Lines that end in
    // a bare line feed are read as well.
    WriteFile(folder / "WEBSITES.DAT", "Short\nA name that is longer than 25 characters\n");
    CustomSites sites;
    LoadWebSites(sites, folder, messages);
    ASSERT_EQ(sites.CustomSiteCount, 2);
    EXPECT_EQ(sites.CustomSiteNames[1].RTrimmed(), "Short");
    EXPECT_TRUE(sites.CustomSiteUrls[1].IsBlank());
    EXPECT_EQ(sites.CustomSiteNames[2].Str(), "A name that is longer tha");
    EXPECT_EQ(sites.CustomSiteUrls[2].RTrimmed(), "n 25 characters");
}

TEST_F(Lists, WebSitesReadInPartAreNotWrittenBack) {
    // A folder in the file's place opens but cannot be read.
    std::filesystem::create_directory(folder / "WEBSITES.DAT");
    CustomSites sites;
    LoadWebSites(sites, folder, messages);
    EXPECT_TRUE(sites.ReadInPart);
    ASSERT_EQ(port.boxes.size(), 1u);
    // The read message carries the full path and the write message below just the file name. What
    // follows "Error: " is left open here.
    EXPECT_TRUE(port.boxes[0].text.starts_with("The custom web sites file (" + (folder / "WEBSITES.DAT").string() +
                                               ") could not be read or you do not have appropriate permissions "
                                               "to access this file.\n\nError: "));
    EXPECT_EQ(port.boxes[0].icon, MessageIcon::Information);
    // Adding a row after the failed read must not make the list writable again; the save has to
    // answer with error 75 and leave the folder in place.
    sites.CustomSiteCount = 1;
    sites.CustomSiteNames[1] = "New";
    SaveWebSites(sites, folder, messages);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "WEBSITES.DAT"));
    ASSERT_EQ(port.boxes.size(), 2u);
    EXPECT_TRUE(port.boxes[1].text.starts_with(
        "The custom web sites file (WEBSITES.DAT) could not be written to or you do not have appropriate "
        "permissions to access this file.\n\nError: 75/"));
}

TEST_F(Lists, FailedWebSitesSaveLeavesTheFileAndSaysSo) {
    CustomSites sites;
    sites.CustomSiteCount = 1;
    sites.CustomSiteNames[1] = "X";
    // The folder does not exist and the save does not create it, which gives error 53.
    SaveWebSites(sites, folder / "missing", messages);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.LastText(),
              "The custom web sites file (WEBSITES.DAT) could not be written to or you do not have appropriate "
              "permissions to access this file.\n\nError: 53/File not found");
}

std::string HistoryLine(const std::string& year, const std::string& champ, const std::string& coach,
                        const std::string& runner, const std::string& mvp, const std::string& mvpTeam,
                        const std::string& w, const std::string& l) {
    // The widths add up to 125: year in columns 1 to 4, champion 5 to 24, coach 25 to 54,
    // runner-up 55 to 74, player 75 to 99, that player's team 100 to 119, then the two scores of 3
    // each. A change to one width moves every column after it.
    return Pad(year, 4) + Pad(champ, 20) + Pad(coach, 30) + Pad(runner, 20) + Pad(mvp, 25) + Pad(mvpTeam, 20) +
           Pad(w, 3) + Pad(l, 3);
}

TEST_F(Lists, HistoryLoadsFixedColumnsAndSavesThemBack) {
    const std::string l1 = HistoryLine("2001", "Duke", "Mike K", "Arizona", "Shane B", "Duke", "82", "72");
    const std::string l2 = HistoryLine("2000", "Michigan St", "Tom I", "Florida", "Mateen C", "Michigan St", "89", "76");
    // Three irregular lines in one file: an empty one between rows, one with text past the last
    // column, and one that ends inside the champion field.
    WriteFile(folder / "history" / "NCAAM.HIS", l1 + "\r\n\r\n" + l2 + "EXTRA\r\n" + "1999Connecticut\r\n");
    TournamentHistory h;
    LoadHistory(h, folder, "NCAAM.HIS", messages);
    EXPECT_TRUE(port.boxes.empty());
    ASSERT_EQ(h.HistoryCount, 3);
    EXPECT_EQ(h.HistoryYear[1].Str(), "2001");
    EXPECT_EQ(h.HistoryCoach[1].RTrimmed(), "Mike K");
    EXPECT_EQ(h.HistoryMvpTeam[2].RTrimmed(), "Michigan St");
    EXPECT_EQ(h.HistoryLoserScore[2].Str(), "76 ");  // "EXTRA" past column 125 is ignored
    // "1999" fills the year, so the champion starts at column 5; the fields the line never reaches
    // come out blank.
    EXPECT_EQ(h.HistoryChampion[3].RTrimmed(), "Connecticut");
    EXPECT_TRUE(h.HistoryWinnerScore[3].IsBlank());

    SaveHistory(h, folder, "NCAAM.HIS", messages);
    // A save brings the file to its regular form: the empty line and "EXTRA" are gone, and the
    // short row is filled up to 125 characters.
    EXPECT_EQ(ReadFile(folder / "history" / "NCAAM.HIS"),
              l1 + "\r\n" + l2 + "\r\n" + HistoryLine("1999", "Connecticut", "", "", "", "", "", "") + "\r\n");
    EXPECT_TRUE(port.boxes.empty());
}

TEST_F(Lists, MissingHistoryFileSaysSoAndCanBeWritten) {
    TournamentHistory h;
    LoadHistory(h, folder, "NEW.HIS", messages);
    EXPECT_EQ(h.HistoryCount, 0);
    EXPECT_EQ(port.LastText(),
              "The history file (NEW.HIS) could not be read or you do not have appropriate permissions to access "
              "this file..\n\nError: 53/File not found");
    // The test makes the folder itself, so the save below shows that a missing file can be
    // written, not that a missing folder can.
    std::filesystem::create_directories(folder / "history");
    // Row 1 exists only after the resize; a load that found no file leaves the list without rows.
    h.Resize(1);
    h.HistoryYear[1] = "2002";
    SaveHistory(h, folder, "NEW.HIS", messages);
    EXPECT_EQ(ReadFile(folder / "history" / "NEW.HIS"), HistoryLine("2002", "", "", "", "", "", "", "") + "\r\n");
}

TEST_F(Lists, HistoryReadInPartIsNotWrittenBack) {
    std::filesystem::create_directories(folder / "history" / "BAD.HIS");
    TournamentHistory h;
    LoadHistory(h, folder, "BAD.HIS", messages);
    ASSERT_EQ(port.boxes.size(), 1u);
    // Resizing gives the list a row to save, and the refusal from the failed load must still hold.
    h.Resize(1);
    SaveHistory(h, folder, "BAD.HIS", messages);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "history" / "BAD.HIS"));
    EXPECT_TRUE(port.LastText().starts_with("The history file (BAD.HIS) could not be written to or you do not have "
                                            "appropriate permissions to access this file.\n\nError: "));
}

TEST_F(Lists, LongHistoryFileIsCappedWithAMessageAndKept) {
    // 8 MB of two-character lines: millions of rows if nothing stopped them.
    std::string lines;
    for (int i = 0; i < 4'000'000; ++i) lines += "1\n";
    WriteFile(folder / "history" / "LONG.HIS", lines);
    TournamentHistory h;
    LoadHistory(h, folder, "LONG.HIS", messages);
    EXPECT_EQ(h.HistoryCount, kMaxHistoryEntries);
    // One more than the cap, because slot 0 is there but holds no entry: 10,000 rows need 10,001
    // slots.
    EXPECT_EQ(h.HistoryYear.size(), static_cast<std::size_t>(kMaxHistoryEntries) + 1);
    EXPECT_EQ(port.LastText(), "The history file (LONG.HIS) holds more than 10,000 entries.  Only the first 10,000 "
                               "were loaded, and the file will not be changed.");
    SaveHistory(h, folder, "LONG.HIS", messages);
    // Comparing sizes is enough: 10,000 saved rows of 127 bytes would make 1,270,000 bytes, not
    // the 8,000,000 written above.
    EXPECT_EQ(ReadFile(folder / "history" / "LONG.HIS").size(), lines.size());
}

TEST_F(Lists, HistoryFileNameMustNotLeaveTheHistoryFolder) {
    // Seen from the history folder, "../secret.txt" is this very file. It exists, so a load that
    // followed the name would find it; error 64 shows that the name itself was refused.
    WriteFile(folder / "secret.txt", "keep");
    TournamentHistory h;
    LoadHistory(h, folder, "../secret.txt", messages);
    EXPECT_EQ(h.HistoryCount, 0);
    EXPECT_EQ(port.LastText(),
              "The history file (../secret.txt) could not be read or you do not have appropriate permissions to "
              "access this file..\n\nError: 64/Bad file name");
    h.Resize(1);
    SaveHistory(h, folder, "../secret.txt", messages);
    EXPECT_EQ(ReadFile(folder / "secret.txt"), "keep");
    // One box for the refused load and one for the refused save.
    EXPECT_EQ(port.boxes.size(), 2u);
}

// Records the paths the File menu is given.
class MenuSpy : public RecentFilesMenu {
public:
    void ShowRecentFiles(const std::array<StoredPath, 5>& p) override { paths = p; }
    std::array<StoredPath, 5> paths;
};

// Entries go in as raw stored bytes, without conversion, so a row can hold forms such as "&#1040;"
// exactly as written.
std::array<StoredPath, 5> RecentList(const std::array<const char*, 5>& entries) {
    std::array<StoredPath, 5> out;
    for (std::size_t i = 0; i < entries.size(); ++i) out[i] = zbtest::StoredPathOfBytes(entries[i]);
    return out;
}

TEST(RecentFiles, MovesThePathToTheTop) {
    struct Case {
        std::array<const char*, 5> before;
        const char* entry;
        std::array<const char*, 5> after;
    };
    // Slot 0 stays empty throughout and slots 1 to 4 are the list. An entry found lower down moves
    // to slot 1 and only those above it shift; a new one shifts all four. Empty slots shift along
    // with the rest instead of being closed up, as the row with "d" shows.
    const Case cases[] = {
        {{"", "a", "b", "c", "d"}, "c", {"", "c", "a", "b", "d"}},    // entry 3 to the top, 4 stays
        {{"", "a", "b", "c", "d"}, "e", {"", "e", "a", "b", "c"}},    // old 4 drops off
        {{"", "a", "b", "c", "d"}, "a  ", {"", "a  ", "a", "b", "c"}},  // blanks that end a name are its own
        {{"", "a", "b", "c", "d"}, "A", {"", "A", "a", "b", "c"}},    // case matters
        {{"", "", "", "", ""}, "x", {"", "x", "", "", ""}},
        {{"", "a", "", "c", ""}, "d", {"", "d", "a", "", "c"}},
        // One name, one entry: the stored forms are compared as they are.
        {{"", "&#1040;", "b", "", ""}, "&#38;#1040;", {"", "&#38;#1040;", "&#1040;", "b", ""}},
    };
    for (const Case& c : cases) {
        Settings s;
        s.PrefRecentFile = RecentList(c.before);
        MenuSpy menu;
        UpdateRecentFiles(s, zbtest::StoredPathOfBytes(c.entry), &menu);
        EXPECT_EQ(s.PrefRecentFile, RecentList(c.after)) << c.entry;
        // The menu must be handed the list after the move, not before it.
        EXPECT_EQ(menu.paths, RecentList(c.after)) << c.entry;
    }
}

TEST(WholeFile, ReplacingKeepsPermissionsAndLeavesNoTemporaryFile) {
    const auto dir = zbtest::MakeTempDir("file");
    const auto path = dir / "LIST.DAT";
    WriteFile(path, "old");
    ::chmod(path.c_str(), 0640);
    // The function returns a failure when something went wrong, so an empty result is success.
    ASSERT_FALSE(WriteFileReplacing(path, "new"));
    EXPECT_EQ(ReadFile(path), "new");
    struct stat st {};
    ::stat(path.c_str(), &st);
    // The mask drops the file type bits. 0640 was chosen on the old file, so a replacement that
    // took the usual 0644 of a new file would show.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Counts the entries of the folder; the default-made iterator marks the end. Just LIST.DAT may
    // be left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST(WholeFile, FailedReplaceLeavesTheTargetAndNoTemporaryFile) {
    const auto dir = zbtest::MakeTempDir("file");
    // A folder with something in it cannot be replaced by a file, which makes the last step fail
    // after the new bytes may already have been written elsewhere.
    std::filesystem::create_directories(dir / "target" / "inside");
    const auto failure = WriteFileReplacing(dir / "target", "bytes");
    ASSERT_TRUE(failure);
    EXPECT_TRUE(std::filesystem::exists(dir / "target" / "inside"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST(WholeFile, SplitLines) {
    using V = std::vector<std::string_view>;
    // Both kinds of line end are taken off, and a last line without one still counts. A lone
    // carriage return at the very end goes too. With false as second argument the unfinished last
    // line is dropped, so "a\nb" gives just "a". Empty text has no lines, not one empty line.
    EXPECT_EQ(SplitLines("a\r\nb\nc"), (V{"a", "b", "c"}));
    EXPECT_EQ(SplitLines("a\r\nb\r"), (V{"a", "b"}));
    EXPECT_EQ(SplitLines("a\nb", false), (V{"a"}));
    EXPECT_EQ(SplitLines(""), V{});
}

}  // namespace
}  // namespace zb
