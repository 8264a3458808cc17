/*
 * Checks the saving and loading of pool files against the bytes on disk and against the message
 * boxes, flags and window calls that result. A file is three fixed records, options (10000 bytes),
 * pairings (10000) and report data (15000), followed by 500 bytes for each player, so n players
 * make 35000 + 500 * n bytes. A typical test fills the fixture's pool, saves it, alters or cuts
 * the image and loads it again. PoolPath names the file in both directions and has to be set
 * before a call. Pool, flags and recorded boxes carry over between cases, so tests with several
 * cases set them up again for each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include <csignal>
#include <functional>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "model/PoolLayout.h"
#include "shell/PoolFile.h"
#include "shell/PoolTrust.h"
#include "model/RecordCodec.h"
#include "model/Cp1252.h"
#include "shell/Secrets.h"
#include "PoolFileFixture.h"
#include "platform/StoredText.h"
#include "support/Files.h"
#include "support/HardNames.h"
#include "support/StoredPathBytes.h"

namespace zb {
namespace {

using zbtest::ReadFileBytes;
using zbtest::WriteFileBytes;

// Sorted because a directory iterator gives its entries in no set order. Names of subfolders are
// included, their contents are not.
std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A setup record's bytes with another format tag or data version.
void SetTag(std::string& image, std::int16_t tag) {
    // The tag is a 16-bit number at offsets 71 and 72, low byte first: 17175 is stored as 23 and
    // 67.
    image[71] = static_cast<char>(tag & 0xFF);
    image[72] = static_cast<char>((tag >> 8) & 0xFF);
}
// Text<3> widens the version to the three bytes of its field, so "7" replaces three bytes and the
// records behind it keep their offsets.
void SetVersion(std::string& image, std::string_view version) {
    image.replace(75, 3, Text<3>(version).Str());
}

class PoolFileTest : public zbtest::PoolFileFixture {};

// Saves a filled pool, wipes the one in memory, loads the file and compares the records, the
// player table and the window calls, then saves once more and compares the bytes.
TEST_F(PoolFileTest, ASavedPoolLoadsBackRecordForRecord) {
    AddPlayers(3);
    pool.Setup.TourneyName = "Office Pool";
    pool.Setup.StandardPoints = {1, 2, 4, 8, 16, 32};
    pool.Pairings.TeamName[5] = "Sixth Team";
    pool.Pairings.Result[0] = 1;
    pool.Report.Reserved1 = "R";
    // Copies from before the save, to compare with what the load puts in their place.
    const SetupRecord setup = pool.Setup;
    const PairingsRecord pairings = pool.Pairings;
    const ReportRecord report = pool.Report;
    const std::string image = SavedImage(folder / "office.zb");
    ASSERT_EQ(image.size(), 35000u + 500u * 3);
    EXPECT_FALSE(pool.PoolChanged);

    Pool other;
    // Emptying the pool makes sure that what is checked below came from the file and was not left
    // in memory. It is assigned in place because files was built on this very object.
    other.Players.PlayerCapacity = 1000;
    pool = other;
    ASSERT_EQ(Load(folder / "office.zb"), LoadResult::Loaded) << port.LastText();
    EXPECT_FALSE(flags.ErrorFlag);
    EXPECT_TRUE(port.boxes.empty()) << port.LastText();
    // Comparing the encoded records covers the fields not named here, reserved ones included.
    EXPECT_EQ(EncodeRecord(pool.Setup), EncodeRecord(setup));
    EXPECT_EQ(EncodeRecord(pool.Pairings), EncodeRecord(pairings));
    EXPECT_EQ(EncodeRecord(pool.Report), EncodeRecord(report));
    // StandardPointsR is not part of the setup record: the load fills it from the setup's points,
    // counting rounds from 1, so round 6 has the sixth value, 32.
    EXPECT_EQ(pool.StandardPointsR[1], 1);
    EXPECT_EQ(pool.StandardPointsR[6], 32);
    EXPECT_EQ(pool.Template.TemplateId, 1);

    const PlayerTable& t = pool.Players;
    ASSERT_EQ(t.PlayerCount, 3);
    EXPECT_EQ(t.Length(), 4u);  // trimmed to the players read
    EXPECT_EQ(t.PlayerIds[2].Trimmed(), "Player 2");
    EXPECT_EQ(t.PlayerInfo3Values[3].Trimmed(), "p3@example.org");
    EXPECT_EQ(t.PlayerPicks[1][60], zbtest::WholeBracket(1)[60]);
    // Game 63 holds a side and not a team's place: (63 + 3) % 2 = 0 for player 3.
    EXPECT_EQ(t.PlayerPicks[3][63], (63 + 3) % 2);
    // 70000 + 2 needs more than 16 bits, which shows that the field keeps its full width in the
    // file.
    EXPECT_EQ(t.PlayerUnderdogAdjust[2], 70002);
    // Player 3, round 5: 3 + 5 = 8.
    EXPECT_EQ(t.PlayerCarriedCorrect[3][5], 8);
    // The order counts as well as the set of calls, since the whole list is compared.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"refresh", "count", "tree", "clear display"}));

    // Saved again, the file is the same to the byte.
    EXPECT_EQ(SavedImage(folder / "again.zb"), image);
}

TEST_F(PoolFileTest, EveryByteReadIsWrittenBackButTheFirst) {
    // Every record filled with random bytes, reserved fields and filler
    // included; only what a pool file must hold is set.
    std::mt19937 rng(7);
    // The image is for three players, 36500 bytes. The output of mt19937 is fixed by the standard,
    // so seed 7 gives the same bytes on each run and a failure can be repeated.
    std::string image(35000 + 500 * 3, '\0');
    for (char& c : image) c = static_cast<char>(rng() & 0xFF);
    SetTag(image, kPoolFormatTag);
    SetVersion(image, "7");
    // The template number is 16 bits with the low byte first, hence 1 and then 0.
    image[2478] = 1;  // template 1, which the shipped file has
    image[2479] = 0;
    // A setting's bytes in the file, as the trust table places its field.
    auto settingBytes = [&image](PathSetting s) {
        // A field's place is counted from the start of its own record: setup fields from the start
        // of the file, report fields from kReportOffset. The span points into the image, so
        // writing through it changes the file to be.
        const HeldField f = FieldOfSetting(s);
        const std::size_t record = f.record == SettingRecord::Setup ? 0 : kReportOffset;
        return std::span<char>(image).subspan(record + f.place.at, f.place.size);
    };
    // Random bytes here would be read as a password. Blank fields leave the load nothing to
    // unprotect or to keep.
    for (const PathSetting password : {PathSetting::FtpPassword, PathSetting::WebAccountPassword})
        for (char& c : settingBytes(password)) c = ' ';
    image.replace(51, 8, std::string(8, ' '));  // and so no password stamps
    // With the network copy off, the random folder name is neither checked at load nor written to
    // at save.
    settingBytes(PathSetting::NetworkDeploy)[0] = 'N';
    // The settings a load refuses a control character in (the folders, files
    // and addresses the question shows) hold none, wherever their fields lie.
    for (const PathSetting s : kAllSettings) {
        // Settings that are not shown by value keep their random bytes, control characters
        // included.
        if (!ShownAsValue(s)) continue;
        for (char& c : settingBytes(s))
            if (IsControlByte(c)) c = 'x';
    }
    // And none a use would refuse (that one gets the default): the places
    // are full paths, the page extension is one.
    for (const PathSetting s : kAllSettings)
        if (IsLocalPathSetting(s)) settingBytes(s)[0] = '/';
    // Blanks first, then the four characters, so no random byte is left behind ".htm" in the
    // field.
    const std::span<char> extension = settingBytes(PathSetting::WebExtension);
    std::fill(extension.begin(), extension.end(), ' ');
    std::copy_n(".htm", 4, extension.begin());
    // The numbers a pool is checked for: a 64-team field, whole brackets,
    // no page breaks.
    auto set16 = [&image](std::size_t at, int v) {
        // Low byte first, as in the tag and the template number above.
        image[at] = static_cast<char>(v & 0xFF);
        image[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    };
    for (std::size_t at : {78u, 2476u, 3010u}) set16(at, 64);
    set16(3008, 0);
    const auto bracket = zbtest::WholeBracket(0);
    // Games count from 1 but their fields start with game 1 at offset 0, hence g - 1. The result
    // of game 63 lies at 10000 + 1280 + 124 = 11404, the first pick of the second player at 35000
    // + 500 + 150 = 35650.
    for (std::size_t g = 1; g <= 63; ++g) {
        set16(1698 + 2 * (g - 1), bracket[g]);           // default picks
        set16(10000 + 1280 + 2 * (g - 1), bracket[g]);   // results
        for (std::size_t p = 0; p < 3; ++p) set16(35000 + 500 * p + 150 + 2 * (g - 1), bracket[g]);
    }
    set16(10000 + 2288, 65);  // play-in result
    for (std::size_t at : {323u, 325u, 327u, 329u, 331u, 5866u}) image[20000 + at] = 'N';
    // One record buffer carries the players' reserved fields: give every
    // player the same ones.
    for (int p = 1; p < 3; ++p) {
        // Offset and length of the two reserved stretches in a player record. The second runs to
        // the record's end: 396 + 104 = 500.
        for (const auto& [at, len] : {std::pair{278, 31}, std::pair{396, 104}}) {
            image.replace(35000 + 500 * p + at, len, image.substr(35000 + at, len));
        }
    }
    WriteFileBytes(folder / "random.zb", image);

    port.answers = {zb::kAnswerYes};  // its settings used as they are
    ASSERT_EQ(Load(folder / "random.zb"), LoadResult::Loaded) << port.LastText();
    const std::string back = SavedImage(folder / "back.zb");
    ASSERT_EQ(back.size(), image.size());
    EXPECT_EQ(back[0], ' ');  // Reserved1 is written as a blank
    // Compared from the second byte on, with the sizes already known to be equal, so a byte that
    // was lost, moved or normalised anywhere else fails here.
    EXPECT_EQ(back.substr(1), image.substr(1));
}

// A name near the file-name length limit saves (the temporary file has a
// short name of its own), and what a killed save left behind goes at the next
// save of that pool, while another pool's temporary file stays. A folder is
// read for leftovers once per run: the killed saves come before this
// process writes there.
TEST_F(PoolFileTest, LongNamesSaveAndAKilledSavesLeftoverIsRemoved) {
    AddPlayers(2);
    // 250 + 3 = 253 characters, two under the 255 that Linux file systems commonly allow. A
    // temporary name made by adding a suffix to it would not fit.
    const std::string longName = std::string(250, 'p') + ".zb";
    const std::string image = SavedImage(folder / longName);
    ASSERT_EQ(image.size(), 36000u) << port.LastText();
    ASSERT_EQ(Load(folder / longName), LoadResult::Loaded);

    // Two saves killed after writing: one of this pool, one of another.
    const std::filesystem::path leftovers = folder / "leftovers";
    // A fresh folder, in which this process has not saved yet; the killed saves must be the first
    // to leave something there.
    std::filesystem::create_directory(leftovers);
    const std::filesystem::path path = leftovers / longName;
    const std::filesystem::path other = leftovers / "other.zb";
    for (const std::filesystem::path& target : {path, other}) {
        // The child gets as far as a half-written temporary file and leaves through _exit, which
        // runs no destructors. ReplacingFile therefore has no chance to remove it, as in a real
        // kill.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ReplacingFile file;
            // Open and Write give back something that tests true on failure, so success is the
            // negation of both.
            const bool ok = !file.Open(target) && !file.Write("half a pool");
            ::_exit(ok ? 0 : 1);  // killed: nothing runs after this
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Exit status 0 proves that the child did write; without it, a folder with no leftovers
        // might just mean that the child had failed.
        ASSERT_EQ(WEXITSTATUS(status), 0);
    }
    auto temps = [&leftovers] {
        std::vector<std::string> out;
        for (const std::string& name : FilesIn(leftovers)) {
            if (name.ends_with(".tmp")) out.push_back(name);
        }
        return out;
    };
    ASSERT_EQ(temps().size(), 2u);
    // Saving to the long name removes the leftover made for that name, and the image is the same
    // as in the first folder.
    EXPECT_EQ(SavedImage(path), image);
    const std::vector<std::string> left = temps();
    ASSERT_EQ(left.size(), 1u);  // the other pool's
    EXPECT_LT(left[0].size(), 40u);
    // A save of a third pool in the same folder must leave the stranger's temporary file alone,
    // since it might belong to a save still under way.
    EXPECT_EQ(SavedImage(leftovers / "third.zb"), image);
    EXPECT_EQ(temps(), left);
    // Only a save of other.zb itself takes its leftover away, though two saves of other pools in
    // the folder came before.
    pool.PoolPath = other;
    ASSERT_TRUE(files.SavePoolFile(zb::SaveMode::Normal));
    EXPECT_TRUE(temps().empty());
}

// The length depends on the players written: 35000 + 4 * 500 = 37000 for four, and the bare 35000
// when the mode leaves them out or there are none.
TEST_F(PoolFileTest, FileLengthFollowsThePlayersAndTheMode) {
    AddPlayers(4);
    EXPECT_EQ(SavedImage(folder / "four.zb").size(), 35000u + 4 * 500u);

    pool.PoolPath = folder / "mini.zb";
    // The pool in memory still has its four players; this mode just does not write them.
    ASSERT_TRUE(files.SavePoolFile(zb::SaveMode::MiniWithoutPlayers));
    EXPECT_EQ(std::filesystem::file_size(folder / "mini.zb"), 35000u);

    while (pool.Players.PlayerCount > 0) DeletePlayerFromArrays(pool.Players, 1);
    // The players went by deleting row 1 until the count was 0, so this is a normal save of an
    // emptied table.
    EXPECT_EQ(SavedImage(folder / "none.zb").size(), 35000u);
}

// Without player records to size the table by, the load keeps the capacity and makes 1300 + 1
// rows, row 0 being no player. With players, the table is cut to their number plus one.
TEST_F(PoolFileTest, PoolWithoutPlayersKeepsTheCapacity) {
    SavedImage(folder / "empty.zb");
    // Set after the save, so the 1301 rows below can come from memory alone and not from the file.
    pool.Players.PlayerCapacity = 1300;
    ASSERT_EQ(Load(folder / "empty.zb"), LoadResult::Loaded);
    EXPECT_EQ(pool.Players.PlayerCount, 0);
    EXPECT_EQ(pool.Players.Length(), 1301u);
}

TEST_F(PoolFileTest, LoadGrowsTheCapacityForEveryPlayer) {
    AddPlayers(1500);
    SavedImage(folder / "big.zb");
    // Put back under the 1500 players in the file, since adding them may have raised it. The load
    // has to grow it.
    pool.Players.PlayerCapacity = 1000;
    ASSERT_EQ(Load(folder / "big.zb"), LoadResult::Loaded);
    EXPECT_EQ(pool.Players.PlayerCount, 1500);
    // Capacity and length are two things after a load: room for 2000 players is granted, while the
    // arrays hold the 1500 read plus row 0.
    EXPECT_EQ(pool.Players.PlayerCapacity, 2000);
    EXPECT_EQ(pool.Players.Length(), 1501u);
    EXPECT_EQ(pool.Players.PlayerIds[1500].Trimmed(), "Player 1500");
}

TEST_F(PoolFileTest, RecordCutShortAtTheEndIsDropped) {
    AddPlayers(2);
    std::string image = SavedImage(folder / "cut.zb");
    // One byte short of a third record. The 499 bytes copy a valid player from its start, ID
    // included, so it is the length alone that rules the record out.
    image += image.substr(35000, 499);
    WriteFileBytes(folder / "cut.zb", image);
    ASSERT_EQ(Load(folder / "cut.zb"), LoadResult::Loaded);
    EXPECT_EQ(pool.Players.PlayerCount, 2);
}

// Records read past a block's end: those without an ID and a cut last one
// are left out and told, every other one is a player in file order.
TEST_F(PoolFileTest, RecordsWithoutAnIdAnywhereAreLeftOut) {
    AddPlayers(300);
    std::string image = SavedImage(folder / "many.zb");
    // The ID is the first 50 bytes of a record and n counts from 1: player 130 starts at 35000 +
    // 129 * 500 = 99500.
    for (std::size_t n : {130u, 257u}) image.replace(35000 + (n - 1) * 500, 50, std::string(50, ' '));
    // A cut record behind the last player, long enough to hold a whole ID.
    image += image.substr(35000, 120);
    WriteFileBytes(folder / "many.zb", image);
    ASSERT_EQ(Load(folder / "many.zb"), LoadResult::Loaded);
    const zb::PlayerTable& t = pool.Players;
    // 300 records less the two without an ID; the cut one was not among the 300.
    ASSERT_EQ(t.PlayerCount, 298);
    // Later players move up over the gaps: by one after record 130, so row 130 is Player 131, and
    // by two after record 257, so row 256 is Player 258.
    for (const auto& [index, id] : std::vector<std::pair<std::size_t, std::string>>{
             {129, "Player 129"}, {130, "Player 131"}, {255, "Player 256"}, {256, "Player 258"}, {298, "Player 300"}}) {
        EXPECT_EQ(t.PlayerIds[index].Trimmed(), id) << index;
    }
    // Three are told: the two blanked records and the cut one.
    EXPECT_NE(port.LastText().find("holds 3 player records that could not be read"), std::string::npos)
        << port.LastText();
}

// A file with a foreign tag or another data version is refused with one information box, and the
// pool in memory is replaced by a new one instead of being left half loaded.
TEST_F(PoolFileTest, FormatAndVersionRefusalsLeaveANewPool) {
    AddPlayers(2);
    const std::string good = SavedImage(folder / "good.zb");
    // The version messages show the path in capitals, made with the code page's own rules.
    const std::string upper = Cp1252ToUpper((folder / "v.zb").string());
    const std::string older = " was created with an older version of Zembrook.\n\nData File Version: ";
    const std::string convert =
        "\nProgram Version:  2002\n\nYou must first convert this file using the File Upgrade Wizard before you can "
        "load it.";
    struct Case {
        std::int16_t tag;
        std::string version;
        std::string message;
    };
    // The first two cases have a good version, so the tag alone refuses them; the others have a
    // good tag and fail on the version.
    const std::vector<Case> cases = {
        {0, "7", "Data file is not in Zembrook format."},
        {17175, "7", "Data file is not in Zembrook format."},
        {kPoolFormatTag, "6", upper + older + "6.0" + convert},
        {kPoolFormatTag, "10", upper + older + "10.0" + convert},  // compared as text
        {kPoolFormatTag, "8",
         upper + " was created with a newer version of Zembrook.\n\nData File Version: 8.0\nProgram Version:  "
                 "2002\n\nThis file cannot be loaded."},
    };
    for (const Case& c : cases) {
        std::string image = good;
        SetTag(image, c.tag);
        SetVersion(image, c.version);
        WriteFileBytes(folder / "v.zb", image);
        port.boxes.clear();
        // The case before left a new pool. A player and the changed flag make the pool differ from
        // one again, so that HasNewPool below proves something.
        AddPlayers(1);
        pool.PoolChanged = true;

        EXPECT_EQ(Load(folder / "v.zb"), LoadResult::ReadFailed) << c.version;
        ASSERT_EQ(port.boxes.size(), 1u) << c.version;
        // A refusal of the format is shown as information, while a file that cannot be opened gets
        // the critical icon.
        EXPECT_EQ(port.boxes[0].icon, MessageIcon::Information);
        EXPECT_EQ(port.boxes[0].text, c.message);
        EXPECT_TRUE(flags.ErrorFlag);
        EXPECT_TRUE(HasNewPool());
        EXPECT_EQ(ReadFileBytes(folder / "v.zb"), image);  // loading never writes
    }
}

// Cuts a good file at telling lengths: the message names the record that could not be read in
// full, and a new pool is left behind in each case.
TEST_F(PoolFileTest, ShortOrMissingFilesAreReadFailures) {
    AddPlayers(1);
    const std::string good = SavedImage(folder / "good.zb");
    const std::string shown = (folder / "bad.zb").string();
    struct Case {
        std::size_t length;
        std::string message;
    };
    const std::string pastEnd = "\n\nError: 62/Input past end of file";
    // The tag takes offsets 71-72, so 72 bytes cut it in half and the file is not known as a pool.
    // With 77 bytes the tag is whole but the version, offsets 75-77, is not, which is an options
    // error. 9999, 19999 and 34999 each lack the last byte of a record.
    const std::vector<Case> cases = {
        {0, "Data file is not in Zembrook format."},
        {72, "Data file is not in Zembrook format."},
        {77, "Error trying to read options data from " + shown + "." + pastEnd},
        {9999, "Error trying to read options data from " + shown + "." + pastEnd},
        {19999, "Error trying to read pairings data from " + shown + "." + pastEnd},
        {34999, "Error trying to read report data from " + shown + "." + pastEnd},
    };
    for (const Case& c : cases) {
        WriteFileBytes(folder / "bad.zb", good.substr(0, c.length));
        port.boxes.clear();
        EXPECT_EQ(Load(folder / "bad.zb"), LoadResult::ReadFailed) << c.length;
        EXPECT_EQ(port.LastText(), c.message) << c.length;
        EXPECT_TRUE(flags.ErrorFlag);
        EXPECT_TRUE(HasNewPool());
    }

    port.boxes.clear();
    // The loop left a new pool, so a player is added for the failed open to clear.
    AddPlayers(1);
    EXPECT_EQ(Load(folder / "missing.zb"), LoadResult::OpenFailed);
    EXPECT_EQ(port.LastText(),
              "Error trying to open " + (folder / "missing.zb").string() + ".\n\nError: 53/File not found");
    EXPECT_EQ(port.boxes.back().icon, MessageIcon::Critical);
    EXPECT_FALSE(std::filesystem::exists(folder / "missing.zb"));  // no file is made
    EXPECT_TRUE(HasNewPool());
    EXPECT_EQ(port.status[0], " Ready");

    // A folder under the pool's name counts as a failed open, not as a failed read.
    std::filesystem::create_directory(folder / "folder.zb");
    EXPECT_EQ(Load(folder / "folder.zb"), LoadResult::OpenFailed);
    EXPECT_TRUE(HasNewPool());
}

TEST_F(PoolFileTest, MorePlayersThanAPoolHoldsAreRefused) {
    // Saving first gives the file three valid records. Lengthening it with truncate then adds only
    // zeros, which take no disk space: 35000 + 500 * 32768 = 16419000 bytes, one record more than
    // the limit of 32767.
    SavedImage(folder / "huge.zb");
    // A sparse file of 32,768 zeroed player records.
    ASSERT_EQ(::truncate((folder / "huge.zb").c_str(), 35000 + 500 * 32768), 0);
    EXPECT_EQ(Load(folder / "huge.zb"), LoadResult::ReadFailed);
    EXPECT_EQ(port.LastText(), (folder / "huge.zb").string() +
                                   " holds more than 32767 players, the most that a pool can hold.  It cannot be "
                                   "loaded.");
    EXPECT_TRUE(HasNewPool());
}

TEST_F(PoolFileTest, AReadOnlyFileLoadsButIsNotSavedOver) {
    AddPlayers(2);
    const auto path = folder / "locked.zb";
    const std::string image = SavedImage(path);
    ::chmod(path.c_str(), 0444);

    // Loading needs read access alone, so mode 0444 is no obstacle.
    ASSERT_EQ(Load(path), LoadResult::Loaded) << port.LastText();
    EXPECT_EQ(pool.Players.PlayerCount, 2);

    // Set so that the check below can show that a refused save does not clear it.
    pool.PoolChanged = true;
    port.boxes.clear();
    // A save goes through a new file that takes the old one's place, and the mode of the old file
    // would not stop that in a writable folder. The refusal has to come from looking at the target
    // first.
    EXPECT_FALSE(files.SavePoolFile(zb::SaveMode::Normal));
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].icon, MessageIcon::Information);
    EXPECT_EQ(port.boxes[0].text, path.string() + " is marked as read-only, hidden, or system and cannot be saved.");
    EXPECT_TRUE(flags.ErrorFlag);
    EXPECT_TRUE(pool.PoolChanged);
    EXPECT_EQ(ReadFileBytes(path), image);

    // A folder or a pipe in the pool's place is refused the same way.
    for (const char* name : {"dir.zb", "pipe.zb"}) {
        const auto other = folder / name;
        if (std::string(name) == "dir.zb") {
            std::filesystem::create_directory(other);
        } else {
            // Opening a pipe for writing waits until someone reads it, so a save that tried would
            // hang here instead of returning false.
            ASSERT_EQ(::mkfifo(other.c_str(), 0644), 0);
        }
        pool.PoolPath = other;
        EXPECT_FALSE(files.SavePoolFile(zb::SaveMode::Normal)) << name;
        EXPECT_EQ(port.LastText(), other.string() + " is marked as read-only, hidden, or system and cannot be saved.");
    }

    // An ordinary writable file, a dot name included, is saved over.
    for (const char* name : {"plain.zb", ".hidden.zb"}) {
        // The old content makes this a save over an existing file; mode 0640 is set so that a new
        // file's usual mode would be noticed.
        WriteFileBytes(folder / name, "old");
        ::chmod((folder / name).c_str(), 0640);
        EXPECT_EQ(SavedImage(folder / name).size(), 35000u + 1000u) << name;
        struct stat st {};
        ::stat((folder / name).c_str(), &st);
        EXPECT_EQ(st.st_mode & 0777, 0640u);  // the file keeps its permissions
    }
}

using zbtest::FileSizeLimit;

TEST_F(PoolFileTest, FailedSaveLeavesTheOldFileByteForByte) {
    AddPlayers(3);
    const auto path = folder / "keep.zb";
    const std::string old = SavedImage(path);
    // Five players in memory against three on disk: the new image would be 37500 bytes, and a
    // partly replaced file could not pass for the old one.
    AddPlayers(2);
    pool.PoolChanged = true;
    flags.PlayersSinceSave = 2;
    const std::string shown = path.string();
    struct Case {
        rlim_t limit;
        std::string sentence;
    };
    // Each limit falls inside another record: 5000 in the options, 15000 in the pairings, 30000 in
    // the report data, and 36000 after the second of five players.
    const std::vector<Case> cases = {
        {5000, "Error trying to save options to " + shown + "."},
        {15000, "Error trying to save pairings to " + shown + "."},
        {30000, "Error trying to save report data to " + shown + "."},
        {36000, "Error trying to save players to " + shown + "."},
    };
    for (const Case& c : cases) {
        port.boxes.clear();
        // Declared outside the inner block, which ends the size limit before the checks run and
        // files are read or written again.
        bool saved = true;
        {
            FileSizeLimit limit(c.limit);
            saved = files.SavePoolFile(zb::SaveMode::Normal);
        }
        EXPECT_FALSE(saved);
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_EQ(port.boxes[0].icon, MessageIcon::Critical);
        // Searching backwards from position 0 asks whether the text starts with the sentence. The
        // system's error that follows is left open.
        EXPECT_EQ(port.boxes[0].text.rfind(c.sentence + "\n\nError: ", 0), 0u) << port.boxes[0].text;
        EXPECT_NE(port.boxes[0].text.find("The existing file was not changed."), std::string::npos);
        EXPECT_TRUE(flags.ErrorFlag);
        // The pool still counts as changed and the count since the last save stands, as nothing
        // reached the file.
        EXPECT_TRUE(pool.PoolChanged);
        EXPECT_EQ(flags.PlayersSinceSave, 2);
        EXPECT_EQ(ReadFileBytes(path), old);
    }
    // No temporary file is left behind.
    for (const std::string& name : FilesIn(folder)) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;

    // A new file that fails is not left half written.
    pool.PoolPath = folder / "new.zb";
    {
        // Saved under a limit that stops it among the players, for a name that has no old file.
        FileSizeLimit limit(36000);
        EXPECT_FALSE(files.SavePoolFile(zb::SaveMode::Normal));
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "new.zb"));
    // With no old file there is nothing to call unchanged, so that sentence is left out.
    EXPECT_EQ(port.LastText().find("was not changed"), std::string::npos);
}

// A save whose new file cannot be opened leaves the old one and says so.
// Folder permissions do not bind the superuser (CI runs as root); a spent
// descriptor limit binds everyone.
TEST_F(PoolFileTest, SaveThatCannotOpenItsNewFileKeepsTheOldFile) {
    struct Case {
        const char* name;
        std::string error;  // the failure shown after the sentence
        std::function<void(const std::filesystem::path&)> lock, unlock;
    };
    // Read once before any case lowers it; the unlock step puts these values back.
    rlimit oldLimit{};
    ::getrlimit(RLIMIT_NOFILE, &oldLimit);
    std::vector<Case> cases;
#ifndef __SANITIZE_ADDRESS__
    // The sanitizers' runtime opens files of its own while it checks calls.
    cases.push_back(
        {"descriptor limit", "75/Path/File access error",
         [&](const std::filesystem::path&) {
             // dup returns the lowest free descriptor number. After it is closed, that number is
             // the one the next open would get.
             const int lowestFree = ::dup(0);
             ::close(lowestFree);
             // A descriptor must be below the soft limit, so a limit equal to the lowest free
             // number makes the next open fail while files already open go on working. The hard
             // limit is kept, which lets the unlock step raise the soft one again.
             rlimit spent = oldLimit;
             spent.rlim_cur = static_cast<rlim_t>(lowestFree);
             ::setrlimit(RLIMIT_NOFILE, &spent);
         },
         [&](const std::filesystem::path&) { ::setrlimit(RLIMIT_NOFILE, &oldLimit); }});
#endif
    // For the superuser the folder would stay writable and the save would succeed, so the case is
    // added for other users.
    if (::geteuid() != 0) {
        cases.push_back({"read-only folder", "70/Permission denied",
                         [](const std::filesystem::path& dir) { ::chmod(dir.c_str(), 0555); },
                         [](const std::filesystem::path& dir) { ::chmod(dir.c_str(), 0755); }});
    }
    if (cases.empty()) GTEST_SKIP() << "folder permissions do not bind the superuser";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own for each case: it can be locked without touching the fixture's
        // files, and its listing must be exactly one name at the end.
        const auto dir = zbtest::MakeTempDir("locked");
        const auto path = dir / "pool.zb";
        const std::string old = SavedImage(path);
        port.boxes.clear();
        pool.PoolChanged = true;
        c.lock(dir);
        const bool saved = files.SavePoolFile(zb::SaveMode::Normal);
        // Unlocked before the checks, since reading the file, listing the folder and reporting a
        // failure all need descriptors.
        c.unlock(dir);
        EXPECT_FALSE(saved);
        EXPECT_EQ(port.LastText(), "Error trying to open " + path.string() + ".\n\nError: " + c.error +
                                       "\n\nThe existing file was not changed.");
        EXPECT_EQ(ReadFileBytes(path), old);
        // One name in the folder means that no temporary file was left there either.
        EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"pool.zb"});
    }
}

// Passwords as wide as their fields are stored protected, every character
// kept; the stamps stand in the reserved bytes 52-59.
TEST_F(PoolFileTest, FullWidthPasswordsAreStoredProtectedAndReadInClear) {
    // 11 + 39 = 50 characters, the full width of the field. The protected form has to fit in the
    // same 50 bytes, and the file's length must not change.
    const std::string ftp = "ftp-secret-" + std::string(39, 'x');  // 50 characters
    const std::string web = "web1234567";                          // 10
    pool.Setup.FtpPassword = ftp;
    pool.Setup.WebAccountPassword = web;
    const auto path = folder / "pw.zb";
    const std::string image = SavedImage(path);
    ASSERT_EQ(image.size(), 35000u) << port.LastText();
    EXPECT_EQ(pool.Setup.FtpPassword.Str(), ftp);  // memory keeps the clear password
    EXPECT_EQ(image.find("ftp-secret"), std::string::npos);
    EXPECT_EQ(image.find(web), std::string::npos);
    // Two stamps of four bytes, at offsets 51 and 55, tell that the FTP password and the web
    // password are protected.
    EXPECT_EQ(image[51], 'P');
    EXPECT_EQ(image[55], 'P');

    // Cleared in memory, so that the password found after the load must come from the file.
    pool.Setup.FtpPassword = "";
    port.boxes.clear();
    ASSERT_EQ(Load(path), LoadResult::Loaded);
    EXPECT_TRUE(port.boxes.empty()) << port.LastText();
    EXPECT_EQ(pool.Setup.FtpPassword.Str(), ftp);
    EXPECT_EQ(pool.Setup.WebAccountPassword.Str(), web);
    // Saving what was just loaded gives the same bytes again, the protected passwords included.
    EXPECT_EQ(SavedImage(folder / "again.zb"), image);

    // A clear password from an older file (no stamp, whatever its reserved
    // bytes hold) is read, and stored protected next time.
    const std::string olderReserved[] = {std::string(8, ' '), std::string(8, '\0'), "Ab12Cd34",
                                         std::string(8, '\xff'), "\x01\x02\x03\x04\x05\x06\x07\x08",
                                         "p" + image.substr(52, 3) + "Q" + image.substr(56, 3)};
    // The last sample keeps the real stamps except for their first letter, "p" and "Q" in place of
    // "P". Without that exact letter a field is taken as clear text.
    for (const std::string& reserved : olderReserved) {
        SCOPED_TRACE(reserved);
        std::string clear = image;
        // Offset 2644 is the FTP password, 50 bytes wide, and 5530 the web password, 10 bytes.
        // Text fills them to their width, so nothing behind them moves.
        clear.replace(2644, 50, Text<50>("old-clear").Str());
        clear.replace(5530, 10, Text<10>("web-clear").Str());
        clear.replace(51, 8, reserved);
        WriteFileBytes(path, clear);
        port.boxes.clear();
        port.answers = {zb::kAnswerYes};  // passwords this user did not set are asked about
        ASSERT_EQ(Load(path), LoadResult::Loaded);
        // The question about the settings may come up, but no error or notice about unreadable
        // passwords.
        for (const auto& box : port.boxes) EXPECT_TRUE(box.question) << box.text;
        EXPECT_EQ(pool.Setup.FtpPassword.Trimmed(), "old-clear");
        EXPECT_EQ(pool.Setup.WebAccountPassword.Trimmed(), "web-clear");
        const std::string saved = SavedImage(path);
        EXPECT_EQ(saved.find("old-clear"), std::string::npos);
        EXPECT_EQ(saved.find("web-clear"), std::string::npos);
        // The save writes the same stamps as for the first image, although the passwords are
        // different ones.
        EXPECT_EQ(saved.substr(51, 8), image.substr(51, 8));
    }
}

// A pool saved under one user's key, loaded and saved under another's: the
// passwords cannot be used there, the user is told once, and the first
// user's password bytes survive the save. A password typed again replaces
// its kept bytes.
TEST_F(PoolFileTest, APasswordProtectedUnderAnotherKeyIsKeptAndTold) {
    SecretStore theirs(folder / "theirs.key");
    // A second user with another key file but the same pool, flags and messages, so both work in
    // turn on one pool object.
    PoolFiles theirFiles{pool, flags, {folder, messages, theirs, settings, &window, &dialog, &menu}};
    pool.Setup.FtpPassword = std::string(50, 'f');
    pool.Setup.WebAccountPassword = "0123456789";
    const auto path = folder / "theirs.zb";
    pool.PoolPath = path;
    ASSERT_TRUE(theirFiles.SavePoolFile(zb::SaveMode::Normal)) << port.LastText();
    const std::string theirImage = ReadFileBytes(path);
    // Stamps, FTP password and web password in one string: 8 + 50 + 10 = 68 characters.
    auto secretBytes = [](const std::string& image) {
        return image.substr(51, 8) + image.substr(2644, 50) + image.substr(5530, 10);
    };

    port.boxes.clear();
    ASSERT_EQ(Load(path), LoadResult::Loaded);
    // In memory the passwords are blank, so nothing can be sent with bytes that this key cannot
    // turn back.
    EXPECT_TRUE(pool.Setup.FtpPassword.IsBlank());
    EXPECT_TRUE(pool.Setup.WebAccountPassword.IsBlank());
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.LastText(), "The FTP password and the web-entry account password of " + path.string() +
                                   " were protected for another user or on another computer and cannot be used "
                                   "here.\n\nThey are kept in the file as they are; enter them again in the pool's "
                                   "settings to use them here.");

    const std::string mine = SavedImage(folder / "mine.zb");
    // The protected bytes go into the new file as they were read, although the fields in memory
    // are blank.
    EXPECT_EQ(secretBytes(mine), secretBytes(theirImage));
    port.answers = {zb::kAnswerYes};  // a file the owner has not opened under this name
    // PoolPath still names mine.zb from the save above, so the first user opens the copy that the
    // second one wrote.
    ASSERT_EQ(theirFiles.LoadPoolFile(), LoadResult::Loaded);  // back with its owner
    EXPECT_EQ(pool.Setup.FtpPassword.Str(), std::string(50, 'f'));
    EXPECT_EQ(pool.Setup.WebAccountPassword.Str(), "0123456789");

    // Loaded under the second key again: the fields go blank and the kept bytes are back in place
    // before a new password is typed.
    ASSERT_EQ(Load(folder / "mine.zb"), LoadResult::Loaded);
    pool.Setup.FtpPassword = "typed-again";
    SavedImage(folder / "mine.zb");
    port.boxes.clear();
    ASSERT_EQ(Load(folder / "mine.zb"), LoadResult::Loaded);
    EXPECT_EQ(pool.Setup.FtpPassword.Trimmed(), "typed-again");
    // The FTP password is now protected under this user's own key, so the message is left with the
    // web password alone.
    EXPECT_EQ(port.LastText(), "The web-entry account password of " + (folder / "mine.zb").string() +
                                   " was protected for another user or on another computer and cannot be used "
                                   "here.\n\nIt is kept in the file as it is; enter it again in the pool's settings "
                                   "to use it here.");

    // A damaged clear value, which no one typed, is kept the same way.
    std::string damaged = theirImage;
    // Blanking the first stamp makes the FTP field count as clear text, while the web password
    // stays protected.
    damaged.replace(51, 4, "    ");
    // The literal is split because a hex escape takes in as many hex digits as follow it, and the
    // "b" of "byte" is one.
    damaged.replace(2644, 50, Text<50>("bad\x01" "byte").Str());
    WriteFileBytes(path, damaged);
    ASSERT_EQ(Load(path), LoadResult::Loaded);
    EXPECT_TRUE(pool.Setup.FtpPassword.IsBlank());
    // The first 58 characters are the two stamps and the FTP field; the web password's 10 bytes
    // are left out of the comparison.
    EXPECT_EQ(secretBytes(SavedImage(folder / "kept.zb")).substr(0, 58), secretBytes(damaged).substr(0, 58));
}

// Passwords are protected as part of writing the options, so a tab in one stops the save there,
// with the old file untouched and the field named in the message.
TEST_F(PoolFileTest, PasswordThatCannotBeProtectedFailsTheSave) {
    const auto path = folder / "pw.zb";
    const std::string old = SavedImage(path);
    pool.Setup.WebAccountPassword = "tab\there";
    EXPECT_FALSE(files.SavePoolFile(zb::SaveMode::Normal));
    EXPECT_EQ(port.LastText(), "Error trying to save options to " + path.string() +
                                   ".\n\nError: 321/The web-entry account password: The password holds a control "
                                   "character\n\nThe existing file was not changed.");
    EXPECT_EQ(ReadFileBytes(path), old);
}

TEST_F(PoolFileTest, SaveModesAndTheNetworkCopy) {
    AddPlayers(2);
    const auto net = zbtest::MakeTempDir("net");
    pool.Setup.NetworkDeploy = "Y";
    // The folder is stored with its closing slash; the copy is found in it as network.dat.
    pool.Setup.NetworkFolder = zbtest::StoredPathOfBytes(net.string() + "/");
    pool.PoolChanged = true;
    flags.PlayersSinceSave = 4;

    // A copy for mailing: the pool still counts as changed, no network copy.
    pool.PoolPath = folder / "mypool.zb";
    // Temp writes the file but leaves the changed flag and the autosave count as they were, since
    // the pool's own file is still out of date.
    ASSERT_TRUE(files.SavePoolFile(zb::SaveMode::Temp));
    EXPECT_TRUE(pool.PoolChanged);
    EXPECT_EQ(flags.PlayersSinceSave, 4);
    EXPECT_FALSE(std::filesystem::exists(net / "network.dat"));

    // A normal save refreshes the network copy, without the organiser's
    // FTP account and web-account password; every other byte as saved.
    pool.Setup.FtpHost = "ftp.example.org";
    pool.Setup.FtpUser = "organiser";
    pool.Setup.FtpPassword = "ftp-secret";
    pool.Setup.WebAccountPassword = "web-pw";
    const std::string image = SavedImage(folder / "pool.zb");
    EXPECT_FALSE(pool.PoolChanged);
    EXPECT_EQ(flags.PlayersSinceSave, 0);
    const std::string copy = ReadFileBytes(net / "network.dat");
    ASSERT_EQ(copy.size(), image.size());
    // Behind the setup record the copy must match the saved file byte for byte; the differences
    // allowed are looked at field by field below.
    EXPECT_EQ(copy.substr(SetupRecord::kSize), image.substr(SetupRecord::kSize));
    // The fixed-size span does not check that the bytes are there. The size comparison above is
    // what ensures it.
    const auto sent = DecodeRecord<SetupRecord>(std::span<const std::uint8_t, SetupRecord::kSize>(
        reinterpret_cast<const std::uint8_t*>(copy.data()), SetupRecord::kSize));
    const auto kept = DecodeRecord<SetupRecord>(std::span<const std::uint8_t, SetupRecord::kSize>(
        reinterpret_cast<const std::uint8_t*>(image.data()), SetupRecord::kSize));
    EXPECT_EQ(kept.FtpHost.Trimmed(), "ftp.example.org");
    // The pool's own file keeps the account, which shows that the fields are blanked for the copy
    // alone.
    EXPECT_FALSE(kept.FtpPassword.IsBlank());
    // The stamps are checked too: a stamp left beside a blank password would mark it as protected.
    for (std::string_view field : {sent.FtpHost.View(), sent.FtpUser.View(), sent.FtpPassword.View(),
                                   sent.WebAccountPassword.View(), sent.Reserved52.View().substr(0, 2 * kSecretStampSize)}) {
        EXPECT_EQ(Trim(field), "") << field;
    }
    EXPECT_EQ(sent.NetworkFolder, kept.NetworkFolder);

    // A folder that is gone only informs; the save counts as done.
    pool.Setup.NetworkFolder = zbtest::StoredPathOfBytes((net / "gone").string() + "/");
    port.boxes.clear();
    EXPECT_TRUE(files.SavePoolFile(zb::SaveMode::Normal));
    EXPECT_FALSE(flags.ErrorFlag);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].icon, MessageIcon::Information);
    EXPECT_EQ(port.boxes[0].text, "Error trying to syncronize network files to:\n\n" + (net / "gone").string() +
                                      "/\n\nError: 53/File not found");
}

// "Use my defaults" for a network folder changed behind the program's back
// puts the pair back as a new pool has it: no network copy, no folder. A
// copy left on without a folder fails at every save and load.
TEST_F(PoolFileTest, MyDefaultsForTheNetworkFolderSwitchTheNetworkCopyOff) {
    AddPlayers(1);
    const auto mine = folder / "netA";
    const auto theirs = folder / "netB";
    // Both folders exist, so the question below is about the changed setting and not about a
    // folder that cannot be reached.
    std::filesystem::create_directories(mine);
    std::filesystem::create_directories(theirs);
    pool.Setup.NetworkDeploy = "Y";
    pool.Setup.NetworkFolder = zbtest::StoredPathOfBytes(mine.string() + "/");
    const auto path = folder / "office.zb";
    std::string image = SavedImage(path);
    // The two names have the same length, so the swap leaves the other fields where they were.
    image.replace(image.find(mine.string()), mine.string().size(), theirs.string());
    WriteFileBytes(path, image);

    port.boxes.clear();
    ASSERT_EQ(Load(path), LoadResult::Loaded);  // no answer: "Use my defaults"
    ASSERT_EQ(port.boxes.size(), 1u) << port.LastText();
    EXPECT_TRUE(port.boxes[0].question);
    EXPECT_NE(port.boxes[0].text.find("Network folder: " + theirs.string()), std::string::npos) << port.boxes[0].text;
    // Switch and folder go back together: the file still said "Y", and that with a blank folder
    // would fail at the next save.
    EXPECT_FALSE(pool.Setup.NetworkDeploy.Is('Y'));
    EXPECT_TRUE(pool.Setup.NetworkFolder.IsBlank());
    port.boxes.clear();
    EXPECT_TRUE(files.SavePoolFile(zb::SaveMode::Normal));
    EXPECT_TRUE(port.boxes.empty()) << port.LastText();
    EXPECT_FALSE(std::filesystem::exists(theirs / "network.dat"));

    // The save has put the defaults into the file. The boxes are checked after both steps, so
    // neither this load nor the save that follows may ask or report anything.
    port.boxes.clear();
    ASSERT_EQ(Load(path), LoadResult::Loaded);
    EXPECT_FALSE(pool.Setup.NetworkDeploy.Is('Y'));
    EXPECT_TRUE(files.SavePoolFile(zb::SaveMode::Normal));
    EXPECT_TRUE(port.boxes.empty()) << port.LastText();
}

// A mini pool's file gives its players the results so far as picks and the result in entry 63 as
// tie-breaker, in place of their own.
TEST_F(PoolFileTest, MiniPoolsStartEveryPlayerFromTheResults) {
    AddPlayers(2);
    // Values that the players' own brackets cannot have in these places: 3 for the first 32 games
    // and 16 after them.
    for (std::size_t g = 0; g < 64; ++g) pool.Pairings.Result[g] = static_cast<std::int16_t>(g < 32 ? 3 : 16);
    pool.Pairings.Result[63] = 141;
    pool.Players.PlayerStandardPoints[2] = 77;
    const auto path = folder / "mini.zb";
    pool.PoolPath = path;
    pool.PoolChanged = true;

    flags.MiniPoolRepick = true;
    ASSERT_TRUE(files.SavePoolFile(zb::SaveMode::MiniWithPlayers));
    // The mini pool is another file, so the pool in memory still has its changes to save.
    EXPECT_TRUE(pool.PoolChanged);
    const std::string image = ReadFileBytes(path);
    ASSERT_EQ(image.size(), 36000u);
    for (int p = 0; p < 2; ++p) {
        // Records count from 0 and players from 1: the record at 35500 is Player 2.
        const PlayerRecord r = DecodeRecord<PlayerRecord>(std::span<const std::uint8_t, 500>(
            reinterpret_cast<const std::uint8_t*>(image.data() + 35000 + 500 * p), 500));
        // From the results: Player 1's own pick for the first game was 0 and Player 2's was 1.
        EXPECT_EQ(r.Picks[0], 3);
        EXPECT_EQ(r.Picks[40], 16);
        // The players' own tie-breakers were 101 and 102.
        EXPECT_EQ(r.TieBreaker, 141);
        EXPECT_EQ(r.PlayerId.Trimmed(), "Player " + std::to_string(p + 1));
        // Player 2's standard points of 77 replace the carried 6 set by AddPlayers; Player 1's
        // carried 3 gives way to 0.
        EXPECT_EQ(r.CarriedStandardPoints, p == 1 ? 77 : 0);  // a repick pool carries the totals
    }
}

// Walks through cancel, a failing dialog, a failing save and a good one in turn. The recent files
// and the autosave count may change with the last alone.
TEST_F(PoolFileTest, SaveFileAsRecordsOnlyASave) {
    AddPlayers(1);
    flags.PlayersSinceSave = 3;
    const auto path = folder / "chosen.zb";

    // Cancel: no message, nothing changes. A pool without a title proposes no name.
    pool.Setup.TourneyName = "";
    dialog.answer.kind = SaveDialogResult::Kind::Cancelled;
    EXPECT_EQ(files.SaveFileAs(), SaveAsResult::Cancelled);
    EXPECT_TRUE(flags.SavePromptCancelled);
    EXPECT_TRUE(port.boxes.empty());
    ASSERT_EQ(dialog.requests.size(), 1u);
    const SaveDialogRequest& r = dialog.requests[0];
    EXPECT_EQ(r.Title, "Save File As");
    EXPECT_EQ(r.Filter, "Pool Files (*.zb)|*.zb|All Files (*.*)|*.*");
    EXPECT_EQ(r.FilterIndex, 1);
    EXPECT_EQ(r.DefaultExtension, "zb");
    // With neither a path nor a title to go by, the dialog is offered the pattern.
    EXPECT_EQ(r.FileName, zb::StoredPathFromUtf8("*.zb"));
    EXPECT_TRUE(r.OverwritePrompt && r.HideReadOnly && r.PathMustExist && r.NoReadOnlyReturn);
    // A new pool proposes its title as a plain file name.
    for (const auto& [title, proposed] : {std::pair<std::string, std::string>{" Office: Pool/2027. ", "Office_ Pool_2027.zb"},
                                          {"..", "*.zb"}}) {
        // Characters that a file name cannot take become "_", and outer blanks and dots are
        // dropped: " Office: Pool/2027. " gives "Office_ Pool_2027". Nothing is left of "..", so
        // the pattern is offered instead.
        pool.Setup.TourneyName = title;
        EXPECT_EQ(files.SaveFileAs(), SaveAsResult::Cancelled);
        EXPECT_EQ(dialog.requests.back().FileName, zb::StoredPathFromUtf8(proposed)) << title;
    }

    // The dialog fails.
    dialog.answer = {SaveDialogResult::Kind::Failed, {}, {32755, "Cancel was selected"}};
    // The kind of the answer decides: it says Failed, so an error is shown even though its text
    // speaks of a cancel.
    EXPECT_EQ(files.SaveFileAs(), SaveAsResult::Failed);
    EXPECT_EQ(port.LastText(), "An error occurred trying to select file.\n\nError: 32755/Cancel was selected");
    EXPECT_TRUE(flags.SavePromptCancelled);

    // The save fails: the name is taken, but it is not a recent file and the
    // autosave count goes on.
    WriteFileBytes(path, "read-only");
    ::chmod(path.c_str(), 0444);
    // The dialog returns a file that was just made read-only, so the save behind it is refused.
    dialog.answer = {SaveDialogResult::Kind::Chosen, path, {}};
    EXPECT_EQ(files.SaveFileAs(), SaveAsResult::Failed);
    EXPECT_FALSE(flags.SavePromptCancelled);
    // The chosen path is taken over before the save is tried and stays when it fails.
    EXPECT_EQ(pool.PoolPath, path);
    EXPECT_EQ(flags.PlayersSinceSave, 3);
    EXPECT_TRUE(settings.PrefRecentFile[1].empty());
    EXPECT_TRUE(menu.shown.empty());

    // Saved: the new name heads the recent files.
    ::chmod(path.c_str(), 0644);
    // The scripted answer still names the same path; the restored write permission is the one
    // thing that has changed.
    EXPECT_EQ(files.SaveFileAs(), SaveAsResult::Saved);
    EXPECT_EQ(dialog.requests.back().FileName, zb::StoredFromPath(path));
    // A pool's own path is native: the dialog is offered that very file,
    // whatever its folder's letters.
    for (const char* name : {"\u00f3-\u041e\u0442\u0447\u0451\u0442", "&#1040;"}) {
        // Put back after each round, because the checks after the loop are about the saved pool.
        const std::string before = pool.PoolPath;
        pool.PoolPath = folder / name / (std::string(name) + ".zb");
        // Cancelling keeps these rounds from saving, so the menu is still expected to have been
        // shown once.
        dialog.answer.kind = SaveDialogResult::Kind::Cancelled;
        EXPECT_EQ(files.SaveFileAs(), SaveAsResult::Cancelled);
        EXPECT_EQ(zb::PathFromStored(dialog.requests.back().FileName).string(), pool.PoolPath);
        pool.PoolPath = before;
    }
    EXPECT_EQ(flags.PlayersSinceSave, 0);
    // Entry 1 is the head of the list; the array's entry 0 is not looked at.
    EXPECT_EQ(settings.PrefRecentFile[1], zb::StoredPathFromUtf8(path.string()));
    ASSERT_EQ(menu.shown.size(), 1u);
    EXPECT_EQ(menu.shown[0][1], zb::StoredFromPath(path));
    EXPECT_EQ(std::filesystem::file_size(path), 35500u);
    EXPECT_EQ(port.pointer, kPointerDefault);
}

// The file comes from the command line or, if that is empty, from the setting. The outcome is left
// in the flags for the start-up code to report.
TEST_F(PoolFileTest, StartupFileIsFoundWithOrWithoutItsExtension) {
    AddPlayers(2);
    const auto path = folder / "startup.zb";
    SavedImage(path);

    struct Case {
        std::string commandLine;
        std::string setting;
        StartupFileState status;
        int players;  // -1: a new pool
    };
    const std::string base = (folder / "startup").string();
    // The second case has blanks around the path, which are trimmed. The fourth names a missing
    // file while the setting names a good one, so falling back to the setting would show as two
    // players.
    const std::vector<Case> cases = {
        {"", "", zb::StartupFileState::Fine, -1},
        {"  " + path.string() + " ", "", zb::StartupFileState::Fine, 2},
        {"", base, zb::StartupFileState::Fine, 2},  // the setting, without the extension
        {base + "-missing", base, zb::StartupFileState::NotFound, -1},  // the command line wins
        {std::string(5000, 'x'), "", zb::StartupFileState::NotValid, -1},  // not a valid name
    };
    for (const Case& c : cases) {
        // Keeps the pool from looking right by chance: it is no longer a new one, and after a case
        // that loaded two players it holds three.
        AddPlayers(1);
        settings.PrefStartupFile = zb::StoredPathFromUtf8(c.setting);
        // Set again for each case, since this stage is what the missing window calls below depend
        // on.
        run.StartupPhase = zb::StartupStage::OpeningPool;
        window.calls.clear();
        files.OpenStartupFile(c.commandLine);
        EXPECT_EQ(flags.StartupFileStatus, c.status) << c.commandLine;
        if (c.players < 0) {
            EXPECT_TRUE(HasNewPool()) << c.commandLine;
        } else {
            EXPECT_EQ(pool.PoolPath, path);
            EXPECT_EQ(pool.Players.PlayerCount, c.players);
        }
        if (c.status != zb::StartupFileState::Fine) { EXPECT_EQ(flags.StartupFilePath, std::string(Trim(c.commandLine))); }
        EXPECT_TRUE(window.calls.empty());  // the start-up refreshes the window itself
    }
}

// Covers the folder check made at load and by CheckNetworkFolder: with the copy switched off
// nothing is said, and with it on a folder that is missing, no folder at all, or failing to open
// is reported.
TEST_F(PoolFileTest, NetworkFolderThatCannotBeReachedIsReported) {
    const auto path = folder / "net.zb";
    pool.Setup.NetworkDeploy = "N";
    pool.Setup.NetworkFolder = zbtest::StoredPathOfBytes("/nowhere/at/all/");
    SavedImage(path);
    port.boxes.clear();
    ASSERT_EQ(Load(path), LoadResult::Loaded);
    EXPECT_TRUE(port.boxes.empty());  // not deployed: not checked

    const std::string tail = "\n\nAny changes you make will not be reflected in network files.";
    WriteFileBytes(folder / "file", "x");
    // A link to itself exists but cannot be followed. That is an error other than "not found", so
    // it brings the second wording with the error number.
    std::filesystem::create_symlink(folder / "loop", folder / "loop");
    const auto cyrillic = folder / "\xD0\x9E\xD0\xB1\xD1\x89\xD0\xB8\xD0\xB9";  // stored as references
    std::filesystem::create_directory(cyrillic);
    struct Case {
        std::string folder;
        std::string message;  // "" when the folder is reached
    };
    // A plain file in the folder's place gets the same message as a missing folder. The Cyrillic
    // folder is given in stored form and has to be turned back into its real name to be found.
    const std::vector<Case> cases = {
        {folder.string() + "/", ""},
        {zb::StoredFromUtf8(cyrillic.string()) + "/", ""},
        {"/nowhere/at/all/", "The connection to network path could not be made.\n\n/nowhere/at/all/" + tail},
        {(folder / "file").string(),
         "The connection to network path could not be made.\n\n" + (folder / "file").string() + tail},
        {(folder / "loop").string() + "/",
         "The connection to the network path could not be made.\n\n" + (folder / "loop").string() +
             "/\n\nError: 75/Path/File access error" + tail},
    };
    for (const Case& c : cases) {
        pool.Setup.NetworkDeploy = "Y";
        pool.Setup.NetworkFolder = zbtest::StoredPathOfBytes(c.folder);
        port.boxes.clear();
        files.CheckNetworkFolder();
        if (c.message.empty()) {
            EXPECT_TRUE(port.boxes.empty()) << c.folder;
        } else {
            ASSERT_EQ(port.boxes.size(), 1u) << c.folder;
            EXPECT_EQ(port.boxes[0].text, c.message);
        }
    }
}

// The network folder's messages name the folder as the name it is, whatever
// its letters: a "&#1040;" of its own is no reference, a mark no "?".
TEST_F(PoolFileTest, TheNetworkFolderMessagesNameTheFolderByItsLetters) {
    AddPlayers(1);
    // Reads the message as it was handed over and turns it into UTF-8, so letters outside the code
    // page can be compared.
    const auto shown = [&] { return zb::FromMessage(port.boxes[0].message).toStdString(); };
    const std::string tail = "\n\nAny changes you make will not be reflected in network files.";
    for (const zbtest::HardName& n : zbtest::kHardNames) {
        SCOPED_TRACE(n.label);
        // The awkward name is a folder on the way to the missing one, so it is part of each path
        // shown below while the folder itself exists.
        const auto named = zbtest::MakeTempDir("hard") / n.name;
        std::filesystem::create_directory(named);
        const std::string gone = (named / "gone").string() + "/";
        std::filesystem::create_symlink(named / "loop", named / "loop");
        pool.Setup.NetworkDeploy = "Y";

        pool.Setup.NetworkFolder = zb::StoredPathFromUtf8(gone);
        port.boxes.clear();
        files.CheckNetworkFolder();
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_EQ(shown(),
                  "The connection to network path could not be made.\n\n" + zbtest::ShownInAMessage(n, gone) + tail);

        const std::string loop = (named / "loop").string() + "/";
        pool.Setup.NetworkFolder = zb::StoredPathFromUtf8(loop);
        port.boxes.clear();
        files.CheckNetworkFolder();
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_EQ(shown(), "The connection to the network path could not be made.\n\n" +
                                          zbtest::ShownInAMessage(n, loop) + "\n\nError: 75/Path/File access error" +
                                          tail);

        pool.Setup.NetworkFolder = zb::StoredPathFromUtf8(gone);
        port.boxes.clear();
        // The same missing folder, now met by the network copy at a save: the save succeeds and
        // its one box has its own wording.
        EXPECT_TRUE(files.SavePoolFile(zb::SaveMode::Normal));
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_EQ(shown(), "Error trying to syncronize network files to:\n\n" +
                                          zbtest::ShownInAMessage(n, gone) + "\n\nError: 53/File not found");
    }
}

// Takes what follows the last slash and puts it in capitals, in stored text; a path that ends in a
// slash has no title.
TEST(GetFileTitle, NameAfterTheLastSlashInUpperCase) {
    EXPECT_EQ(GetFileTitle("/home/me/pools/office.zb").StoredForm(), "OFFICE.ZB");
    EXPECT_EQ(GetFileTitle("plain.zb").StoredForm(), "PLAIN.ZB");
    // The name of an untitled pool is the exception and keeps its letters as they are.
    EXPECT_EQ(GetFileTitle("untitled.ZB").StoredForm(), "untitled.ZB");
    // The two UTF-8 bytes of the accented letter become one byte of the code page, and its capital
    // is \xC9.
    EXPECT_EQ(GetFileTitle("/x/caf\xC3\xA9.zb").StoredForm(), "CAF\xC9.ZB");  // stored text
    EXPECT_EQ(GetFileTitle("/x/dir/").StoredForm(), "");
}

}  // namespace
}  // namespace zb
