// Network deployment without windows: the checks and lines of the pick files
// in a folder, taking them into the pool, the players' message file, the
// remote kit copy and Deploy via Disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "shell/PoolFile.h"
#include "model/Cp1252.h"
#include "model/RecordCodec.h"
#include "remote/NetworkDeploy.h"
#include "remote/NetworkFixtures.h"
#include "remote/RemoteKit.h"
#include "support/FakeMessages.h"
#include "support/TestEnv.h"
#include "support/StoredPathBytes.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;

// The folder with its closing slash as plain text, for building stored paths and for comparing
// with the paths named in messages.
std::string NetFolderText(const fs::path& folder) { return folder.string() + "/"; }
// The same as the program hands it on: a path, whatever letters it holds.
zb::StoredPath NetFolderPath(const fs::path& folder) { return zb::StoredFromPath(folder / ""); }

// The share as the Network dialog opens it: once, following no link.
zb::SharedFolder NetShare(const fs::path& folder) { return zb::FolderHandle::Open(fs::canonical(folder), false).folder; }

// Writes one file for each reason to refuse or list a pick file, then compares the whole message
// and all the lines, so a change in a check, its wording or the order shows up here.
TEST(NetworkPickFiles, EachFileIsCheckedAndTheRestAreListed) {
    const fs::path share = MakeTempDir("netlist");
    // Starts from a good record and applies one change, so a file is turned down for that change
    // and not for some other fault.
    auto fields = [](auto change) {
        NetPickFields s;
        change(s);
        return s;
    };
    // One byte too few here and one too many in the next file: only the exact size of 700 passes.
    NetWriteFile(share / "PICK0001.zbp", NetPickBytes(fields([](NetPickFields& s) { s.size = 699; })));
    NetWriteFile(share / "PICK0002.zbp", NetPickBytes(fields([](NetPickFields& s) { s.size = 701; })));
    NetWriteFile(share / "PICK0003.zbp", NetPickBytes(fields([](NetPickFields& s) { s.tag = 17000; })));
    NetWriteFile(share / "PICK0004.zbp", NetPickBytes(fields([](NetPickFields& s) { s.version = "6"; })));
    // The pool size and the team count are checked separately, so each is wrong in a file of its
    // own with the other left good.
    NetWriteFile(share / "PICK0005.zbp", NetPickBytes(fields([](NetPickFields& s) { s.poolSize = 32; })));
    NetWriteFile(share / "PICK0006.zbp", NetPickBytes(fields([](NetPickFields& s) { s.teams = 63; })));
    // The name is matched without regard to letter case, and the line shows it as it is on disk.
    NetWriteFile(share / "pick0007.ZBP", NetPickBytes(fields([](NetPickFields& s) { s.playerName = "Bea"; })));
    NetWriteFile(share / "PICK0008.zbp", NetPickBytes(fields([](NetPickFields& s) {
                     s.playerName = "Cal";
                     s.status = "C";
                 })));
    NetWriteFile(share / "PICK0009.zbp", NetPickBytes(fields([](NetPickFields& s) {
                     s.playerName = "Dee";
                     s.status = "X";
                 })));
    // Picks no bracket allows: listed as an error, never taken in.
    NetWriteFile(share / "PICK0010.zbp", NetPickBytes(fields([](NetPickFields& s) {
                     s.playerName = "Eve";
                     s.firstPick = 99;
                 })));
    // Good contents under a name that does not begin with PICK: neither listed nor reported. The
    // folder made next has a fitting name but is no file, and is passed over just as silently.
    NetWriteFile(share / "notes.zbp", NetPickBytes({}));
    fs::create_directory(share / "PICK0011.zbp");

    zb::Pool pool = NetPool();
    FakeMessagePort port;
    zb::Messages messages(port);
    const auto entries = zb::FillNetworkList(*NetShare(share), pool, messages);

    // One list of the files left out, each with its reason.
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].text, "These pick files cannot be processed and were skipped:");
    EXPECT_EQ(port.boxes[0].list,
              (std::vector<std::string>{
                  "PICK0001.zbp is corrupt.",
                  "PICK0002.zbp is corrupt.",
                  "PICK0003.zbp is not in Zembrook format or is an older version.",
                  "PICK0004.ZBP was created with a different version of Zembrook (Data File Version: 6.0, Program "
                  "Version: 2002).",
                  "PICK0005.zbp is intended for a 32 team pool so it cannot be loaded into this pool.",
                  "PICK0006.zbp is intended for a 63 team pool so it cannot be loaded into this pool.",
              }));
    std::vector<std::string> lines;
    for (const auto& e : entries) lines.push_back(e.line.StoredForm());
    // Pending and Complete come from the status byte. Dee is an error for her unknown status, Eve
    // for a pick of 99 although her status is good.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Bea                  Pending   03-14-2026 09:07pm  pick0007.ZBP",
                         "Cal                  Complete  03-14-2026 09:07pm  PICK0008.zbp",
                         "Dee                  Error     03-14-2026 09:07pm  PICK0009.zbp",
                         "Eve                  Error     03-14-2026 09:07pm  PICK0010.zbp",
                     }));
    EXPECT_EQ(entries[0].path, share / "pick0007.ZBP");  // the real name, letter case kept

    // Pending only: complete entries go, errors stay.
    pool.Setup.NetworkPendingOnly = "Y";
    port.boxes.clear();
    std::vector<zb::PickListStatus> statuses;
    for (const auto& e : zb::FillNetworkList(*NetShare(share), pool, messages)) statuses.push_back(e.status);
    // Bea, Dee and Eve remain; only Cal, who is complete, drops out.
    EXPECT_EQ(statuses, (std::vector<zb::PickListStatus>{zb::PickListStatus::Pending, zb::PickListStatus::Error,
                                                         zb::PickListStatus::Error}));
}

TEST(NetworkPickFiles, AShareOfDamagedFilesGivesOneList) {
    const fs::path share = MakeTempDir("netbad");
    // The numbers all have five digits, so order by name is also order by number and the first and
    // last reasons can be foretold.
    for (int i = 0; i < 2000; ++i) NetWriteFile(share / ("PICK" + std::to_string(10000 + i) + ".zbp"), "broken");
    // What follows PICK need not be a number. This file also shows that a long run of damaged ones
    // does not end the listing.
    NetWriteFile(share / "PICKgood.zbp", NetPickBytes({}));
    zb::Pool pool = NetPool();
    FakeMessagePort port;
    zb::Messages messages(port);
    EXPECT_EQ(zb::FillNetworkList(*NetShare(share), pool, messages).size(), 1u);
    ASSERT_EQ(port.boxes.size(), 1u);
    ASSERT_EQ(port.boxes[0].list.size(), 2000u);
    EXPECT_EQ(port.boxes[0].list.front(), "PICK10000.zbp is corrupt.");
    EXPECT_EQ(port.boxes[0].list.back(), "PICK11999.zbp is corrupt.");
}

// Checks the text of a line piece by piece: the name column, the time and date forms, and the
// fixed place of the file name.
TEST(NetworkPickFiles, LineColumns) {
    zb::PickFileHeader header;
    // Longer than the 20-letter column, so 17 letters and three dots remain. The date below gains
    // its leading zeros, and five past midnight becomes 12:05am.
    header.PlayerName = "Abcdefghijklmnopqrstuvwxy";  // 25 characters
    header.SavedDate = "2026-3-4";
    header.SavedTime = "00:05";
    EXPECT_EQ(zb::PickFileLineText(header, zb::PickListStatus::Complete, "PICKa1b2.zbp").StoredForm(),
              "Abcdefghijklmnopq... Complete  03-04-2026 12:05am  PICKa1b2.zbp");
    header.PlayerName = "Abcdefghijklmnopqrst";  // 20: whole
    EXPECT_EQ(zb::PickListName(header), "Abcdefghijklmnopqrst");
    // Columns count letters: a stored reference is one, and is never split.
    header.PlayerName = "&#1040;bc";
    // Nine characters but three letters, so 17 blanks fill the column to 20. Counting characters
    // would add only 11 and shift the later columns.
    EXPECT_EQ(zb::PickListName(header), "&#1040;bc" + std::string(17, ' '));
    header.PlayerName = "Abcdefghijklmnop&#1040;&#1041;&#1042;&#1043;";  // 20 letters
    EXPECT_EQ(zb::PickListName(header), "Abcdefghijklmnop&#1040;&#1041;&#1042;&#1043;");
    // One letter too many: the 16 plain letters and the first reference make the 17 that are kept
    // before the dots.
    header.PlayerName = "Abcdefghijklmnop&#1040;&#1041;&#1042;&#1043;x";  // 21
    EXPECT_EQ(zb::PickListName(header), "Abcdefghijklmnop&#1040;...");
    // Back to a name that fills its column exactly, for the whole line built at the end of this
    // test.
    header.PlayerName = "Abcdefghijklmnopqrst";

    struct TimeCase {
        const char* saved;
        const char* shown;
    };
    // Noon stays pm and a time already marked am or pm is only padded. Seconds are dropped. An
    // hour of 25 or a plain word comes back unchanged instead of as a wrong time.
    for (const TimeCase& c : {TimeCase{"12:00:00", "12:00pm"}, TimeCase{"9:30 PM", "09:30pm"},
                              TimeCase{"12:15 am", "12:15am"}, TimeCase{"23:59:59", "11:59pm"},
                              TimeCase{"25:00", "25:00"}, TimeCase{"noon", "noon"}}) {
        EXPECT_EQ(zb::PickTimeText(c.saved), c.shown) << c.saved;
    }
    // The month comes first in the slash form, so 13 cannot be a month and that date comes back as
    // it was.
    EXPECT_EQ(zb::PickDateText("12/31/2026"), "12-31-2026");
    EXPECT_EQ(zb::PickDateText("13/31/2026"), "13/31/2026");
    // An odd date keeps the later columns in place.
    header.SavedDate = "yesterday!";
    header.SavedTime = "later";
    // Name and gap take 21 places, status 10, date 11, time 9, so the file name starts at 51. The
    // word "later" has to be padded from 5 to the time's 7 letters for this to hold.
    EXPECT_EQ(zb::PickFileLineText(header, zb::PickListStatus::Pending, "PICK1.zbp").StoredForm().substr(51), "PICK1.zbp");
}

// What one intake run works on: the pool, its windows and a share. The intake and the lists are
// made on request, so a test can change the files in between.
struct NetIntakeRig {
    zb::Pool pool = NetPool();
    FakeMessagePort port;
    zb::Messages messages{port};
    zb::IncomingPlayerState incoming;
    NetSkipDuplicates duplicates;
    NetIntakeWindow window;
    fs::path share = MakeTempDir("netintake");

    zb::NetworkIntake Intake(bool warn = true) {
        return {pool, incoming, duplicates, window, messages, NetFolderPath(share), NetShare(share), warn};
    }
    // Reads the share afresh each time. A list taken earlier keeps the status and write time seen
    // then.
    std::vector<zb::PickFileEntry> List() { return zb::FillNetworkList(*NetShare(share), pool, messages); }
};

// The pointers lead into the given list, so it must stay alive and unchanged until processing is
// done. The order is kept, which decides which of two files for one player comes first.
std::vector<const zb::PickFileEntry*> NetAll(const std::vector<zb::PickFileEntry>& entries) {
    std::vector<const zb::PickFileEntry*> all;
    for (const auto& e : entries) all.push_back(&e);
    return all;
}

TEST(NetworkPickFiles, ProcessingStoresPlayersAndWritesOnlyTheStatusByte) {
    NetIntakeRig rig;
    NetPickFields ann;
    NetPickFields annAgain;
    // Only the saving time differs, so both files name the same player id.
    annAgain.time = "22:00:00";
    NetPickFields bob;
    bob.playerName = "Bob Jones";
    bob.playerId = "bob";
    NetWriteFile(rig.share / "PICK0001.zbp", NetPickBytes(ann));
    NetWriteFile(rig.share / "PICK0002.zbp", NetPickBytes(annAgain));
    NetWriteFile(rig.share / "PICK0003.zbp", NetPickBytes(bob));
    // Kept to prove below that processing changes a single byte of the file.
    const std::string before = NetReadFile(rig.share / "PICK0001.zbp");

    auto intake = rig.Intake();
    const auto entries = rig.List();
    ASSERT_EQ(entries.size(), 3u);
    rig.port.answers = {zb::kAnswerYes};  // yes, skip the duplicate
    EXPECT_TRUE(zb::ProcessNetworkEntries(intake, NetAll(entries)));

    // The second file of the new player meets the first as a duplicate.
    EXPECT_EQ(rig.duplicates.shown, std::vector<std::string>{"ann"});
    EXPECT_EQ(rig.pool.Players.PlayerCount, 2);
    EXPECT_EQ(rig.pool.Players.PlayerIds[1].Trimmed(), "ann");
    EXPECT_EQ(rig.pool.Players.PlayerIds[2].Trimmed(), "bob");
    EXPECT_EQ(rig.pool.Players.PlayerTieBreakers[1], 141);
    // The window gets one node for each stored player, with the id and the slot number. Slots
    // count from 1.
    EXPECT_EQ(rig.window.nodes, (std::vector<std::string>{"ann#1", "bob#2"}));
    EXPECT_TRUE(rig.pool.PoolChanged);

    std::string expected = before;
    // Offset 55 holds the status. Comparing the whole file shows that nothing beside it was
    // written, which matters because the remote program owns the rest.
    expected[55] = 'C';
    EXPECT_EQ(NetReadFile(rig.share / "PICK0001.zbp"), expected);
    EXPECT_EQ(NetReadFile(rig.share / "PICK0002.zbp"), NetPickBytes(annAgain));  // skipped: still pending
    EXPECT_EQ(NetReadFile(rig.share / "PICK0003.zbp")[55], 'C');

    // A complete entry is asked about; No leaves file and pool alone.
    const auto again = rig.List();
    rig.port.answers = {zb::kAnswerNo};
    EXPECT_EQ(zb::ProcessNetworkEntry(intake, again[0]), zb::EntryOutcome::LeftAlone);
    EXPECT_EQ(rig.port.boxes.back().title, "Process Message");
    EXPECT_EQ(rig.port.LastText(), "The entry for Ann Smith has already been processed.\n\nDo you want to process it again?");
    EXPECT_EQ(rig.pool.Players.PlayerCount, 2);
}

TEST(NetworkPickFiles, AFileChangedSinceListingWaitsForTheNextRun) {
    NetIntakeRig rig;
    NetWriteFile(rig.share / "PICK0001.zbp", NetPickBytes({}));
    NetWriteFile(rig.share / "PICK0002.zbp", NetPickBytes({}));
    NetWriteFile(rig.share / "PICK0003.zbp", NetPickBytes({}));
    NetWriteFile(rig.share / "PICK0004.zbp", NetPickBytes({}));
    // Intake and list are both made before the files change, so processing has to notice each
    // change by itself.
    auto intake = rig.Intake();
    const auto entries = rig.List();
    ASSERT_EQ(entries.size(), 4u);
    // The remote program rewrites one and is half-way through the other.
    NetPickFields other;
    other.playerId = "zed";
    NetWriteFile(rig.share / "PICK0001.zbp", NetPickBytes(other));
    // The write time is moved on by hand, since a rewrite right after the listing could carry the
    // same time on a file system with coarse clocks.
    fs::last_write_time(rig.share / "PICK0001.zbp", entries[0].written + std::chrono::seconds(5));
    // Only the first 300 of 700 bytes, as a file looks while it is still being written.
    NetWriteFile(rig.share / "PICK0002.zbp", NetPickBytes({}).substr(0, 300));
    // One is gone, one is now a link to a good file elsewhere.
    fs::remove(rig.share / "PICK0003.zbp");
    fs::remove(rig.share / "PICK0004.zbp");
    const fs::path elsewhere = MakeTempDir("netelsewhere") / "PICK0004.zbp";
    NetWriteFile(elsewhere, NetPickBytes({}));
    // The target holds the same good bytes as the listed file, so taking a player from it would
    // mean that the link was followed.
    fs::create_symlink(elsewhere, rig.share / "PICK0004.zbp");

    // True although nothing was taken: files that changed do not count as a failure of the run.
    EXPECT_TRUE(zb::ProcessNetworkEntries(intake, NetAll(entries)));
    EXPECT_EQ(rig.pool.Players.PlayerCount, 0);
    // The rewritten file must not get the C, or its new picks would look processed without being
    // in the pool.
    EXPECT_EQ(NetReadFile(rig.share / "PICK0001.zbp"), NetPickBytes(other));
    EXPECT_TRUE(rig.port.boxes.empty());
}

TEST(NetworkPickFiles, ErrorEntriesArePassedOverAndDeletionFindsTheRealFile) {
    NetIntakeRig rig;
    NetPickFields bad;
    bad.status = "?";
    // The mixed-case name matters for the deletion below, which must use the name found on disk.
    NetWriteFile(rig.share / "Pick0001.zbp", NetPickBytes(bad));
    auto intake = rig.Intake();
    const auto entries = rig.List();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(zb::ProcessNetworkEntry(intake, entries[0]), zb::EntryOutcome::LeftAlone);
    EXPECT_EQ(NetReadFile(rig.share / "Pick0001.zbp"), NetPickBytes(bad));

    EXPECT_TRUE(zb::DeleteNetworkEntry(*NetShare(rig.share), NetFolderPath(rig.share), entries[0], rig.messages));
    EXPECT_FALSE(fs::exists(rig.share / "Pick0001.zbp"));
    // The entry outlives its file, so a second deletion meets a missing one and has to report it
    // and return false.
    EXPECT_FALSE(zb::DeleteNetworkEntry(*NetShare(rig.share), NetFolderPath(rig.share), entries[0], rig.messages));
    EXPECT_EQ(rig.port.LastText(), "An error occurred trying to delete " + NetFolderText(rig.share) +
                                       "Pick0001.zbp.\n\nError: 53/File not found");
}

TEST(NetworkMessageFile, RoundTripAtItsLimit) {
    const fs::path share = MakeTempDir("netmsg");
    const std::string folder = NetFolderText(share);
    const zb::StoredPath folderPath = NetFolderPath(share);
    const zb::SharedFolder handle = NetShare(share);
    FakeMessagePort port;
    zb::Messages messages(port);
    // A missing message file reads as empty text, without a message box.
    EXPECT_EQ(zb::ReadNetworkMessage(*handle, folderPath, messages), std::string());  // none yet

    // 4999 letters and a Z make exactly 5000, so the Z is the last to fit and the word added after
    // it is lost.
    std::string full(4999, 'm');
    full += 'Z';
    ASSERT_TRUE(zb::SaveNetworkMessage(*handle, folderPath, full + "overflow", messages));
    EXPECT_EQ(NetReadFile(share / "NETWORK.MSG"), full);
    EXPECT_EQ(zb::ReadNetworkMessage(*handle, folderPath, messages), full);
    // A letter that would not fit whole is left out, never cut.
    ASSERT_TRUE(zb::SaveNetworkMessage(*handle, folderPath, std::string(4996, 'm') + "&#1046;", messages));
    EXPECT_EQ(zb::ReadNetworkMessage(*handle, folderPath, messages), std::string(4996, 'm'));

    ASSERT_TRUE(zb::SaveNetworkMessage(*handle, folderPath, "  Picks close Thursday.\r\nGood luck   ", messages));
    const std::string stored = NetReadFile(share / "NETWORK.MSG");
    // A short text is filled with blanks to the full 5000, so nothing of a longer earlier message
    // is left behind it.
    EXPECT_EQ(stored.size(), 5000u);
    // The text ends after 37 characters with its own three blanks; the fourth is the first of the
    // filling. Leading blanks are stored as well, and reading trims both ends.
    EXPECT_EQ(stored.substr(0, 38), "  Picks close Thursday.\r\nGood luck    ");
    EXPECT_EQ(zb::ReadNetworkMessage(*handle, folderPath, messages), "Picks close Thursday.\r\nGood luck");
    EXPECT_TRUE(port.boxes.empty());

    // The folder removed after it was opened: the save fails there, nowhere else.
    fs::create_directory(share / "gone");
    // Opened while the folder exists, because finding its real path would fail after the removal.
    const zb::SharedFolder gone = NetShare(share / "gone");
    fs::remove(share / "gone");
    EXPECT_FALSE(zb::SaveNetworkMessage(*gone, NetFolderPath(share / "gone"), "x", messages));
    EXPECT_EQ(port.boxes.back().icon, zb::MessageIcon::Critical);
    // Only the start is compared; the error's number and wording are left open.
    EXPECT_EQ(port.LastText().rfind("Error trying to save " + folder + "gone/NETWORK.MSG.\n\nError: ", 0), 0u);
}

// A program folder with the kit and a saved pool file that holds the
// organiser's FTP account and web-account password.
struct NetKitRig {
    fs::path home = MakeTempDir("netkit");
    fs::path share = MakeTempDir("netkitshare");
    // Built from the home folder, so it has to be declared after it.
    fs::path poolFile = home / "office.zb";
    FakeMessagePort port;
    zb::Messages messages{port};
    std::vector<std::string> shown;

    NetKitRig() {
        NetMakeKit(home);
        NetWriteSavedPool(poolFile);
    }

    // Writes each step into a log owned by the caller, so the steps can still be read after the
    // window is gone.
    struct Window : zb::InstallWindow {
        explicit Window(std::vector<std::string>& log) : log_(log) {}
        void ShowCopying(const zb::MessageText& file, const zb::MessageText& to) override {
            log_.push_back(file.StoredForm() + " -> " + to.StoredForm());
        }
        void HideWindow() override { log_.push_back("hide"); }
        void ShowWindow() override { log_.push_back("show"); }
        std::vector<std::string>& log_;
    };

    // Returns what the installation returns: false when it ran to its end, true when it was given
    // up or failed. The log is not cleared between calls.
    bool Install(zb::InstallMode mode) {
        Window window(shown);
        return zb::InstallRemoteKit(mode, NetFolderPath(share), home, poolFile.string(), zb::PathFence{home, {}},
                                    window, messages);
    }
    // Takes every name in the share, so a partial or temporary file left behind would show up in
    // the comparison.
    std::set<std::string> ShareFiles() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(share)) names.insert(e.path().filename().string());
        return names;
    }
};

TEST(RemoteKitCopy, NetworkCopyTakesThePoolWithoutCredentialsAndTheManifest) {
    NetKitRig rig;
    const std::string saved = NetReadFile(rig.poolFile);
    // An earlier copy is in the way and has to be replaced without a question.
    NetWriteFile(rig.share / "network.dat", "old copy");
    EXPECT_FALSE(rig.Install(zb::InstallMode::Network));
    EXPECT_EQ(rig.ShareFiles(), (std::set<std::string>{"network.dat", "zbremote.exe", "zbrun.so"}));
    EXPECT_EQ(NetReadFile(rig.share / "zbrun.so"), "run-time");
    const std::string copy = NetReadFile(rig.share / "network.dat");
    // The credentials are blanked in place. The record keeps its length, so everything behind it
    // stays where a reader expects it.
    ASSERT_EQ(copy.size(), saved.size());
    // The setup record stands at the very start of the pool file.
    const auto setup = zb::DecodeRecord<zb::SetupRecord>(std::span<const std::uint8_t, zb::SetupRecord::kSize>(
        reinterpret_cast<const std::uint8_t*>(copy.data()), zb::SetupRecord::kSize));
    EXPECT_TRUE(setup.FtpHost.IsBlank());
    EXPECT_TRUE(setup.FtpUser.IsBlank());
    EXPECT_TRUE(setup.FtpPassword.IsBlank());
    EXPECT_TRUE(setup.WebAccountPassword.IsBlank());
    EXPECT_EQ(setup.TourneyName.Trimmed(), "Office");
    // Only the setup record may differ from the saved file; all that follows is copied byte for
    // byte.
    EXPECT_EQ(copy.substr(zb::SetupRecord::kSize), saved.substr(zb::SetupRecord::kSize));
    // The pool's copy comes first, then the kit files. The folder is shown without its closing
    // slash.
    EXPECT_EQ(rig.shown, (std::vector<std::string>{"network.dat -> " + rig.share.string(),
                                                   "zbremote.exe -> " + rig.share.string(),
                                                   "zbrun.so -> " + rig.share.string()}));
}

// The share swapped for a link into the organiser's own files while the kit
// is copied: the rest goes into the folder that was checked.
TEST(RemoteKitCopy, AShareSwappedForALinkDuringTheCopyLeadsNothingElsewhere) {
    NetKitRig rig;
    const fs::path documents = MakeTempDir("documents");
    const fs::path moved = rig.share.string() + ".moved";
    // Swaps the share from inside the copy, at a fixed step, so the test does not depend on
    // timing.
    struct Swapping : NetKitRig::Window {
        using Window::Window;
        std::function<void()> swap;
        void ShowCopying(const zb::MessageText& file, const zb::MessageText& to) override {
            Window::ShowCopying(file, to);
            // Two entries mean that the second file has just been announced: network.dat is
            // already copied, zbremote.exe and zbrun.so are still to come.
            if (log_.size() == 2) swap();
        }
    } window(rig.shown);
    window.swap = [&] {
        // Renaming moves the folder itself, so a handle opened on it still leads there, while its
        // old path now leads through the link into the documents.
        fs::rename(rig.share, moved);
        fs::create_symlink(documents, rig.share);
    };
    EXPECT_FALSE(zb::InstallRemoteKit(zb::InstallMode::Network, NetFolderPath(rig.share), rig.home,
                                      rig.poolFile.string(), zb::PathFence{rig.home, {}}, window, rig.messages));
    EXPECT_TRUE(fs::is_empty(documents));
    // All three files, also those copied after the swap, are in the folder that was first opened.
    for (const char* name : {"network.dat", "zbremote.exe", "zbrun.so"}) EXPECT_TRUE(fs::exists(moved / name)) << name;
}

TEST(RemoteKitCopy, AMissingFileAsksAndAbandoningLeavesNothingHalfCopied) {
    NetKitRig rig;
    fs::remove(rig.home / "remote" / "zbrun.so");
    rig.port.answers = {zb::kAnswerNo};
    // True because the answer was No: the installation was given up.
    EXPECT_TRUE(rig.Install(zb::InstallMode::Network));
    ASSERT_EQ(rig.port.boxes.size(), 1u);
    EXPECT_EQ(rig.port.boxes[0].title, "File Copy Error");
    EXPECT_EQ(rig.port.LastText(), "The following file was not found: \n\n" + (rig.home / "remote" / "zbrun.so").string() +
                                       "\n\nContinue installation anyway?");
    // What was copied before stays whole; no partial or temporary file.
    EXPECT_EQ(rig.ShareFiles(), (std::set<std::string>{"network.dat", "zbremote.exe"}));

    // Going on passes the file over.
    rig.port.answers = {zb::kAnswerYes};
    // The log goes on from the first run, so without this the count below would include its
    // entries.
    rig.shown.clear();
    EXPECT_FALSE(rig.Install(zb::InstallMode::Network));
    // The window comes back once, after the question about the missing file has been answered.
    EXPECT_EQ(std::count(rig.shown.begin(), rig.shown.end(), "show"), 1);
}

TEST(RemoteKitCopy, PickDiskTakesThePoolAndTheSetupFileWhateverItsCase) {
    NetKitRig rig;
    // This mode leaves out the network files: the pool travels as tourney.dat, beside a single
    // installer.
    EXPECT_FALSE(rig.Install(zb::InstallMode::PickDisk));
    EXPECT_EQ(rig.ShareFiles(), (std::set<std::string>{"tourney.dat", "zbrsetup.exe"}));
    EXPECT_EQ(NetReadFile(rig.share / "zbrsetup.exe"), "installer");
    EXPECT_TRUE(rig.port.boxes.empty());

    // A destination the fence refuses ends the copy with the error message.
    FakeMessagePort port;
    // A port and a log of its own, so the message checked below can only come from this attempt.
    zb::Messages messages(port);
    std::vector<std::string> log;
    NetKitRig::Window window(log);
    EXPECT_TRUE(zb::InstallRemoteKit(zb::InstallMode::PickDisk, zb::StoredFromPath(rig.share / ".hidden" / ""), rig.home,
                                     rig.poolFile.string(), zb::PathFence{rig.home, {}}, window, messages));
    EXPECT_EQ(port.LastText().rfind("An error has been encountered trying to deploy Zembrook Remote.\n\nError number: ", 0),
              0u);
}

// Runs the checks in their order: pairings, a saved pool, the kit. Only when all pass is a folder
// asked for.
TEST(RemoteKitCopy, DeployPickDiskRefusesInOrder) {
    NetKitRig rig;
    struct Case {
        const char* what;
        bool pairings;
        bool untitled;
        bool saveAsCancelled;
        bool kit;
        std::string message;
        bool browsed;
    };
    const std::string kitMessage =
        "It appears that you have installed the minimum version of Zembrook because the Zembrook Remote tools were "
        "not found.  The remote functionality requires the full installation of Zembrook.";
    // The first case would fail all three checks and the second the last two, so the message shown
    // tells which check comes first.
    const Case cases[] = {
        {"pairings", false, true, true, false,
         "Not all of the pairings have been entered yet.\n\nYou must have the pairings entered before you can deploy "
         "Zembrook Remote.",
         false},
        {"save as cancelled", true, true, true, false,
         "You must first save your pool to a file before you can deploy Zembrook Remote.", false},
        {"kit", true, true, false, false, kitMessage, false},
        {"ready", true, false, false, true, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zb::Pool pool = NetPool();
        // A single missing team is enough to count as pairings not entered.
        if (!c.pairings) pool.Pairings.TeamName[5] = "";
        // The untitled name stands for a pool never saved, which is what brings up the save step.
        pool.PoolPath = c.untitled ? "untitled.ZB" : rig.poolFile;
        const fs::path home = c.kit ? rig.home : MakeTempDir("netnokit");
        FakeMessagePort port;
        zb::Messages messages(port);
        std::vector<std::string> steps;
        zb::PickDiskSteps s;
        s.saveAs = [&] {
            steps.push_back("saveAs");
            return !c.saveAsCancelled;
        };
        s.browseForFolder = [&](std::string_view title) {
            steps.push_back(std::string(title));
            return zb::StoredFromPath(rig.share);
        };
        s.install = [&](const zb::StoredPath& folder) {
            steps.push_back("install " + zbtest::BytesOf(folder));
            // False stands for an installation that ran to its end.
            return false;
        };
        zb::DeployPickDisk(pool, home, messages, s);
        // For the ready case this expects empty text, so no message may appear at all.
        EXPECT_EQ(port.LastText(), c.message);
        // Saving is offered only after the pairings check has passed, and never for a pool that
        // already has a file.
        EXPECT_EQ(std::find(steps.begin(), steps.end(), "saveAs") != steps.end(), c.untitled && c.pairings);
        if (c.browsed) {
            // The chosen folder comes back without a closing slash, and the installation must get
            // it with one.
            EXPECT_EQ(steps, (std::vector<std::string>{"Select the destination for the Pick Disk files:",
                                                       "install " + zbtest::BytesOf(NetFolderPath(rig.share))}));
        } else {
            EXPECT_EQ(steps.size(), std::size_t(c.untitled && c.pairings ? 1 : 0));
        }
        // The pointer must be back to normal on each way out, refusals included.
        EXPECT_EQ(port.pointer, zb::kPointerDefault);
    }
}

TEST(NetworkFolder, CreatedOnRequest) {
    const fs::path base = MakeTempDir("netfolder");
    FakeMessagePort port;
    zb::Messages messages(port);
    // The root always exists, so there is nothing to ask.
    EXPECT_TRUE(zb::CheckNetworkFolder(zbtest::StoredPathOfBytes("/"), messages));
    EXPECT_TRUE(port.boxes.empty());

    port.answers = {zb::kAnswerNo};
    // No brings two boxes: the question, checked as the first, and then the refusal, checked as
    // the last.
    EXPECT_FALSE(zb::CheckNetworkFolder(zbtest::StoredPathOfBytes(NetFolderText(base / "new")), messages));
    EXPECT_EQ(port.boxes[0].text, "The directory does not exist.  Would you like to create it?");
    EXPECT_EQ(port.boxes[0].title, "Deploy Zembrook Remote");
    EXPECT_EQ(port.LastText(), "Unable to deploy Zembrook Remote.");
    EXPECT_FALSE(fs::exists(base / "new"));

    port.answers = {zb::kAnswerYes};
    EXPECT_TRUE(zb::CheckNetworkFolder(zbtest::StoredPathOfBytes(NetFolderText(base / "new")), messages));
    EXPECT_TRUE(fs::is_directory(base / "new"));

    // A folder in another alphabet, as the pool stores it, is found, not made anew.
    const fs::path other = base / "\xD0\x9E\xD0\xB1\xD1\x89\xD0\xB8\xD0\xB9";
    fs::create_directory(other);
    port.boxes.clear();
    EXPECT_TRUE(zb::CheckNetworkFolder(zbtest::StoredPathOfBytes(zbtest::BytesOf(zb::StoredFromPath(other)) + "/"), messages));
    EXPECT_TRUE(port.boxes.empty());
    // Two entries show that the stored spelling led to the folder already there; a folder made
    // from that spelling would be a third.
    EXPECT_EQ(std::distance(fs::directory_iterator(base), fs::directory_iterator()), 2);  // "new" and it

    port.answers = {zb::kAnswerYes};
    // The folder "a" is missing too, so creating "b" inside it fails even after Yes.
    EXPECT_FALSE(zb::CheckNetworkFolder(zbtest::StoredPathOfBytes(NetFolderText(base / "a" / "b")), messages));  // one level only
    EXPECT_EQ(port.LastText().rfind("An error has been encountered trying to install Zembrook Remote.\n\nError number: ", 0),
              0u);

    EXPECT_EQ(zbtest::BytesOf(zb::WithFolderSeparator(zbtest::StoredPathOfBytes("/srv/pool"))), "/srv/pool/");
    // The blank at the end belongs to the folder's name and is kept. The lookup on the next line
    // takes off only the slash, as a trimmed name would lead to another folder.
    EXPECT_EQ(zbtest::BytesOf(zb::WithFolderSeparator(zbtest::StoredPathOfBytes("/srv/Pool "))), "/srv/Pool /");
    EXPECT_EQ(zb::NetworkFolderLookup(zbtest::StoredPathOfBytes("/srv/Pool /")), fs::path("/srv/Pool "));
    // The root already ends in its separator and gets no second one. For display it keeps the
    // slash, since nothing would be left without it.
    EXPECT_EQ(zbtest::BytesOf(zb::WithFolderSeparator(zbtest::StoredPathOfBytes("/"))), "/");
    EXPECT_EQ(zb::FolderShown(zbtest::StoredPathOfBytes("/srv/pool/")).StoredForm(), "/srv/pool");
    EXPECT_EQ(zb::FolderShown(zbtest::StoredPathOfBytes("/")).StoredForm(), "/");
}

}  // namespace
}  // namespace zbtest
