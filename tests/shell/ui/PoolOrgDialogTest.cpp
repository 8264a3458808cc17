// The pool organiser driven as the organiser uses it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>

#include "mainwindow/DialogProbe.h"
#include "shell/OrganizerPools.h"
#include "shell/ui/PoolOrg.h"
#include "support/FakeMessages.h"
#include "support/Files.h"
#include "support/TestEnv.h"
#include "support/StoredPathBytes.h"

using zbtest::Click;
using zbtest::Get;
using zbtest::ReadFile;
using zbtest::WriteFile;

namespace zb {
namespace {

// Drives the pool organiser through its buttons and tree, with scripted answers in place of the
// file chooser, the folder name question and the message boxes. A test first writes pools,
// FOLDERS.DAT and settings, then calls Open, which builds the dialog on the fixture's home folder
// and settings. Queued answers have to be in place before the click that needs them, since the
// dialog asks while the click is handled. What was shown is then read from the widgets and the
// port, and what was stored from FOLDERS.DAT and the settings.
struct PoolOrgDialog : ::testing::Test {
    std::filesystem::path home = zbtest::MakeTempDir("home");
    zbtest::FakeMessagePort port;
    Messages messages{port};
    Settings settings;
    StoredPath nextPool;
    std::vector<std::optional<std::string>> folderNames;  // answers of the Folder dialog, in order
    std::vector<std::string> folderAsked;
    // Declared last, so it is destroyed first, while the settings and messages passed to it still
    // exist.
    std::unique_ptr<PoolOrg> dialog;

    // A second call builds a new dialog on the same home and settings, so it loads what an earlier
    // Ok stored. Item pointers taken before it belong to the old dialog and must not be used after
    // it.
    PoolOrg& Open() {
        PoolOrgHost host;
        host.help = [](int) {};
        host.choosePoolFile = [this](QWidget*) { return nextPool; };
        host.folderName = [this](QWidget*, Folder::Mode mode, const std::string& name) {
            folderAsked.push_back((mode == Folder::Mode::Create ? "A:" : "E:") + name);
            // An empty list makes front() undefined, so a test must queue one answer per expected
            // question; std::nullopt stands for a cancelled one.
            std::optional<std::string> answer = folderNames.front();
            folderNames.erase(folderNames.begin());
            return answer;
        };
        dialog = std::make_unique<PoolOrg>(nullptr, settings, home, messages, host);
        return *dialog;
    }
    QTreeWidget* Tree() { return Get<QTreeWidget>(*dialog, "TV_Folders"); }
    // Without an entry the folder itself is selected. setCurrentItem does not emit itemClicked, so
    // the signal is emitted by hand to act as a real click does.
    void Select(int folder, int entry = -1) {
        QTreeWidgetItem* item = Tree()->topLevelItem(folder);
        if (entry >= 0) item = item->child(entry);
        Tree()->setCurrentItem(item);
        emit Tree()->itemClicked(item, 0);
    }
    bool Enabled(const char* name) { return Get<QPushButton>(*dialog, name)->isEnabled(); }
    std::string Label(const char* name) { return Get<QLabel>(*dialog, name)->text().toStdString(); }
};

TEST_F(PoolOrgDialog, EmptyStartOnlyMakesFolders) {
    Open();
    EXPECT_TRUE(std::filesystem::exists(home / "FOLDERS.DAT"));
    EXPECT_EQ(Tree()->topLevelItemCount(), 0);
    EXPECT_TRUE(Enabled("BUT_NewFolder"));
    for (const char* b : {"BUT_RenameFolder", "BUT_Delete", "BUT_AddPool", "BUT_Run", "BUT_Startup"}) {
        EXPECT_FALSE(Enabled(b)) << b;
    }
    // The first click gets the cancel and adds nothing; the second gets Office.
    folderNames = {std::nullopt, "Office"};
    Click(*dialog, "BUT_NewFolder");
    EXPECT_EQ(Tree()->topLevelItemCount(), 0);
    Click(*dialog, "BUT_NewFolder");
    ASSERT_EQ(Tree()->topLevelItemCount(), 1);
    EXPECT_EQ(Label("LAB_Location"), "Office Folder");
    EXPECT_TRUE(Enabled("BUT_AddPool"));
    EXPECT_FALSE(Enabled("BUT_Run"));

    folderNames = {"Work"};
    Click(*dialog, "BUT_RenameFolder");
    // The rename question starts from the present name, in a mode other than Create.
    EXPECT_EQ(folderAsked.back(), "E:Office");
    EXPECT_EQ(Tree()->topLevelItem(0)->text(0).toStdString(), "Work");

    // Deleting the last node turns the folder buttons off again.
    port.answers = {kAnswerYes};
    Click(*dialog, "BUT_Delete");
    EXPECT_EQ(port.LastText(), "Delete folder [Work] and all of it's corresponding pool files?");
    EXPECT_EQ(port.boxes.back().title, "Delete Folder");
    EXPECT_EQ(Tree()->topLevelItemCount(), 0);
    EXPECT_FALSE(Enabled("BUT_Delete"));
    EXPECT_FALSE(Enabled("BUT_AddPool"));
    EXPECT_FALSE(Enabled("BUT_RenameFolder"));
}

TEST_F(PoolOrgDialog, AddPoolShowsItsDetailsAndRefusesItTwice) {
    // A folder line is H, a state letter (X open, C closed) and the name; a pool line is D and the
    // path. Lines end in CR LF.
    WriteFile(home / "FOLDERS.DAT", "HXOffice\r\n");
    const auto pool = home / "pools" / "march.zb";
    zbtest::WriteOrganizerPool(pool, {.tourney = "March Pool", .contact = "Lee", .year = "2026", .players = 12});
    Open();
    nextPool = StoredFromPath(pool);
    Click(*dialog, "BUT_AddPool");
    ASSERT_EQ(Tree()->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(Tree()->topLevelItem(0)->child(0)->text(0).toStdString(), "march.zb - March Pool");
    // The new pool becomes the current item, so its details show without a Select.
    EXPECT_EQ(Tree()->currentItem(), Tree()->topLevelItem(0)->child(0));
    EXPECT_EQ(Label("LAB_Location"), pool.string());
    EXPECT_EQ(Label("LAB_Contact"), "Lee");
    EXPECT_EQ(Label("LAB_Year"), "2026");
    EXPECT_EQ(Label("LAB_Players"), "12");
    EXPECT_EQ(Label("LAB_Size"), "41000 bytes");
    EXPECT_TRUE(Enabled("BUT_Run"));
    EXPECT_TRUE(Enabled("BUT_Startup"));

    // nextPool still holds the same path, so this offers the pool a second time.
    Click(*dialog, "BUT_AddPool");
    EXPECT_EQ(port.LastText(), "The file " + pool.string() + " is already in a folder.");
    EXPECT_EQ(Tree()->topLevelItem(0)->childCount(), 1);

    // A pool of another version, and one that is gone.
    const auto old = home / "old.zb";
    zbtest::WriteOrganizerPool(old, {.tourney = "Old", .version = "6"});
    nextPool = StoredFromPath(old);
    Click(*dialog, "BUT_AddPool");
    EXPECT_EQ(Label("LAB_Players"), "N/A");
    std::filesystem::remove(old);
    // Selecting looks for the file again: the message appears and the player count is cleared, but
    // the entry stays and Ok below still stores it.
    Select(0, 1);
    EXPECT_EQ(port.LastText(), "File " + old.string() + " was not found.");
    EXPECT_EQ(Label("LAB_Players"), "");
    EXPECT_EQ(Label("LAB_Location"), old.string());

    Click(*dialog, "BUT_Ok");
    EXPECT_EQ(ReadFile(home / "FOLDERS.DAT"), "HXOffice\r\nD" + pool.string() + "\r\nD" + old.string() + "\r\n");
}

TEST_F(PoolOrgDialog, StartupMarkMovesAndOkStoresIt) {
    zbtest::WriteOrganizerPool(home / "a.zb", {.tourney = "A"});
    zbtest::WriteOrganizerPool(home / "b.zb", {.tourney = "B"});
    WriteFile(home / "FOLDERS.DAT", "HXF\r\nDa.zb\r\nDb.zb\r\n");
    settings.PrefStartupFile = zbtest::StoredPathOfBytes("a.zb");
    settings.PrefStartupFileIndex = "2";
    Open();
    QTreeWidgetItem* folder = Tree()->topLevelItem(0);
    EXPECT_EQ(folder->child(0)->text(0).toStdString(), "a.zb - A (startup)");
    EXPECT_FALSE(Enabled("BUT_Startup"));  // the folder is selected
    Select(0, 1);
    EXPECT_EQ(Get<QPushButton>(*dialog, "BUT_Startup")->text().toStdString(), "Open at &Startup");
    Click(*dialog, "BUT_Startup");
    // Fetched again, so that the checks do not depend on the click having kept the old items.
    folder = Tree()->topLevelItem(0);
    EXPECT_EQ(folder->child(0)->text(0).toStdString(), "a.zb - A");
    EXPECT_EQ(folder->child(1)->text(0).toStdString(), "b.zb - B (startup)");
    EXPECT_EQ(Get<QPushButton>(*dialog, "BUT_Startup")->text().toStdString(), "Reset &Startup");
    Click(*dialog, "BUT_Ok");
    EXPECT_EQ(zbtest::BytesOf(settings.PrefStartupFile), "b.zb");
    EXPECT_EQ(settings.PrefStartupFileIndex.RTrimmed(), "3");

    // Taking the mark off: no pool opens at start-up.
    Open();
    Select(0, 1);
    Click(*dialog, "BUT_Startup");
    EXPECT_EQ(Tree()->topLevelItem(0)->child(1)->text(0).toStdString(), "b.zb - B");
    Click(*dialog, "BUT_Ok");
    EXPECT_EQ(zbtest::BytesOf(settings.PrefStartupFile), "");
    EXPECT_EQ(settings.PrefStartupFileIndex.RTrimmed(), "0");
}

TEST_F(PoolOrgDialog, CancelLeavesFileAndSettingsAlone) {
    zbtest::WriteOrganizerPool(home / "a.zb", {.tourney = "A"});
    const std::string text = "HXF\r\nDa.zb\r\n";
    WriteFile(home / "FOLDERS.DAT", text);
    settings.PrefDeleteOrganizerEntryConfirmation = "N";
    Open();
    Select(0, 0);
    Click(*dialog, "BUT_Startup");
    Click(*dialog, "BUT_Delete");  // no question asked
    // The tree changes at once, while the file and the settings wait for Ok.
    EXPECT_EQ(Tree()->topLevelItem(0)->childCount(), 0);
    Click(*dialog, "BUT_Cancel");
    EXPECT_EQ(ReadFile(home / "FOLDERS.DAT"), text);
    EXPECT_EQ(zbtest::BytesOf(settings.PrefStartupFile), "");
    EXPECT_TRUE(port.boxes.empty());
}

TEST_F(PoolOrgDialog, RunAsksToSaveChangesAndHandsOverTheFullPath) {
    zbtest::WriteOrganizerPool(home / "pools" / "a.zb", {.tourney = "A"});
    WriteFile(home / "FOLDERS.DAT", "HCF\r\nDpools/a.zb\r\n");
    Open();
    EXPECT_FALSE(Enabled("BUT_Run"));
    Tree()->topLevelItem(0)->setExpanded(true);  // selects the folder, as a click
    EXPECT_EQ(Label("LAB_Location"), "F Folder");
    Select(0, 0);
    Click(*dialog, "BUT_Startup");
    port.answers = {kAnswerYes};
    // With changes pending, Run asks first; Yes stores them as Ok would.
    Click(*dialog, "BUT_Run");
    EXPECT_EQ(port.LastText(), "Save changes?");
    EXPECT_EQ(port.boxes.back().title, "Pool Organizer");
    EXPECT_TRUE(dialog->RunChosen());
    // The caller gets the path joined to home, while the file and the setting keep the relative
    // text pools/a.zb.
    EXPECT_EQ(dialog->SelectedPoolPath(), home / "pools" / "a.zb");
    // C has become X because the folder was expanded above.
    EXPECT_EQ(ReadFile(home / "FOLDERS.DAT"), "HXF\r\nDpools/a.zb\r\n");
    EXPECT_EQ(zbtest::BytesOf(settings.PrefStartupFile), "pools/a.zb");
}

}  // namespace
}  // namespace zb
