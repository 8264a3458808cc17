// The Deploy via Network dialog, its message editor, the install window and
// the folder chooser on the offscreen platform, with a folder as the share.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <filesystem>

#include "mainwindow/DialogProbe.h"
#include "remote/NetworkFixtures.h"
#include "remote/ui/Install.h"
#include "remote/ui/Network.h"
#include "platform/SecretStore.h"
#include "shell/PoolTrust.h"
#include "shell/Settings.h"
#include "support/FakeMessages.h"
#include "support/TestEnv.h"
#include "support/StoredPathBytes.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;

// The dialog's start-up timer has run, and what it queued with it.
void NetStarted(QWidget& dialog) {
    // The timer is looked up by object name, so it has to stay a child of the dialog under this
    // name. A failed ASSERT here returns from this helper alone; the calling test carries on and
    // is marked as failed.
    auto* start = dialog.findChild<QTimer*>(QStringLiteral("StartNetwork"));
    ASSERT_TRUE(start);
    // qWaitFor keeps the event loop turning while it polls, which is what lets the timer fire at
    // all. A timer that was never started also counts as finished, so the helper can be called
    // after a switch that was refused.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !start->isActive(); }));
    QCoreApplication::processEvents();
}

// Holds what the dialog is built from, for one test. The dialog and the callbacks from Host()
// refer back into the rig, so a test declares the rig first and lets it outlive the dialog. The
// home folder supplies the kit and the pool file; the share is where they are to arrive.
struct NetDialogRig {
    fs::path home = MakeTempDir("netdlg");
    fs::path share = MakeTempDir("netdlgshare");
    zb::Pool pool = NetPool();
    zb::Settings settings;
    // The port has to be declared before the messages, because members are built in declaration
    // order and messages is bound to it.
    FakeMessagePort port;
    zb::Messages messages{port};
    NetSkipDuplicates duplicates;
    NetIntakeWindow window;
    std::string chosenFolder;  // what the folder chooser stores
    int confirmed = 0;
    int playersAdded = 0;

    NetDialogRig() {
        // The kit is laid down and the pool is saved as a real file before any dialog exists: the
        // install window is given the home folder and PoolPath, and not the pool in memory.
        NetMakeKit(home);
        pool.PoolPath = home / "office.zb";
        NetWriteSavedPool(pool.PoolPath);
    }

    // Builds the callbacks through which the dialog reaches the rest of the program. The lambdas
    // hold this rig's address, so later changes to chosenFolder are seen by a dialog that is
    // already open.
    zb::NetworkHost Host() {
        zb::NetworkHost host;
        host.saveAs = [] { return false; };
        host.chooseFolder = [this] {
            // An empty chosenFolder leaves the pool's folder as it was, which is what the dialog
            // sees when the chooser is cancelled.
            if (!chosenFolder.empty()) pool.Setup.NetworkFolder = zbtest::StoredPathOfBytes(chosenFolder);
        };
        // Runs the real install window modally and reports whether the copy was given up. The
        // dialog switches deployment on or leaves it off by that answer, so returning true here
        // makes the switch fail.
        host.install = [this](const zb::StoredPath& folder) {
            zb::Install install(zb::InstallMode::Network, folder, home, pool.PoolPath, zb::PathFence{home, {}},
                                messages);
            install.exec();
            return install.Abandoned();
        };
        // Counts the calls without confirming anything. The test that needs a real confirmation
        // replaces this callback before it hands the host over.
        host.confirmPaths = [this] { ++confirmed; };
        host.playersAdded = [this] { ++playersAdded; };
        return host;
    }
    // Puts the pool in the state of one that already deploys. Call it before the dialog is built,
    // so that the dialog opens with the switch on. The closing slash matches the form in which the
    // folder chooser stores a path.
    void DeployTo(const fs::path& folder) {
        pool.Setup.NetworkDeploy = "Y";
        pool.Setup.NetworkFolder = zbtest::StoredPathOfBytes(folder.string() + "/");
    }
};

// Returns the rows as shown, top to bottom. Each is one string with fixed columns: the name in 20
// places from 0, the status from 21, the date from 31 and the file name from 51. The substr calls
// in the tests depend on these positions.
std::vector<std::string> NetRows(QWidget& dialog) {
    std::vector<std::string> rows;
    auto* list = Get<QListWidget>(dialog, "NetworkList");
    for (int i = 0; i < list->count(); ++i) rows.push_back(list->item(i)->text().toStdString());
    return rows;
}

// Runs `act` on the next modal window once it is shown.
void NetOnModal(std::function<void(QWidget&)> act) {
    // Queue this before the click that opens the window. That click returns once the window has
    // closed, so the zero timer has to fire inside the window's own event loop. If no modal window
    // is up by then, the test fails and `act` is not run.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        act(*modal);
    });
}

TEST(NetworkDialog, SwitchingOnCreatesTheFolderAndCopiesThePoolAndTheKit) {
    NetDialogRig rig;
    // The pool folder is not there yet, so the dialog has one question to ask, and the single box
    // counted further down is that one.
    rig.chosenFolder = (rig.share / "pool").string() + "/";
    rig.port.answers = {zb::kAnswerYes};  // create the folder
    zb::Network dialog(rig.pool, rig.settings, rig.messages, rig.home, rig.duplicates, rig.window, rig.Host());
    dialog.show();
    EXPECT_EQ(Get<QLabel>(dialog, "LAB_NetworkerPath")->text(), "(N/A)");
    EXPECT_FALSE(Get<QPushButton>(dialog, "BUT_Refresh")->isEnabled());
    EXPECT_EQ(Get<QLabel>(dialog, "PlayerIDLAB")->text(), "Player ID");

    // One click runs the whole chain: the chooser stores the folder, the folder is created, the
    // paths are confirmed, the kit is installed, and the switch itself is confirmed.
    Get<QCheckBox>(dialog, "UseNetworker")->click();
    NetStarted(dialog);
    EXPECT_TRUE(Get<QCheckBox>(dialog, "UseNetworker")->isChecked());
    EXPECT_EQ(rig.pool.Setup.NetworkDeploy.Str(), "Y");
    EXPECT_EQ(rig.confirmed, 2);  // the folder before the kit goes in, then the switch
    for (const char* name : {"network.dat", "zbremote.exe", "zbrun.so"}) {
        EXPECT_TRUE(fs::exists(rig.share / "pool" / name)) << name;
    }
    EXPECT_EQ(Get<QLabel>(dialog, "LAB_NetworkerPath")->text().toStdString(), rig.chosenFolder + "zbremote.exe");
    EXPECT_TRUE(Get<QPushButton>(dialog, "BUT_Refresh")->isEnabled());
    EXPECT_FALSE(Get<QPushButton>(dialog, "BUT_Process")->isEnabled());  // an empty list
    EXPECT_EQ(rig.port.boxes.size(), 1u);

    // PoolChanged is checked after closing. Here the deployment differs from the state the dialog
    // opened with; where the two are equal, closing leaves the flag alone.
    Click(dialog, "BUT_Close");
    EXPECT_TRUE(rig.pool.PoolChanged);
}

// The kit goes only into the folder as it stood when it was confirmed: one
// swapped for a link to the organiser's files in between gets nothing.
TEST(NetworkDialog, TheKitGoesOnlyIntoTheFolderAsItWasConfirmed) {
    NetDialogRig rig;
    const fs::path documents = MakeTempDir("netdlgdocuments");
    fs::create_directories(rig.share / "pool");
    rig.chosenFolder = (rig.share / "pool").string() + "/";
    zb::SecretStore key{rig.home / "secret.key"};
    zb::NetworkHost host = rig.Host();
    // Records a real confirmation first and swaps the folder straight after it, so the swap falls
    // between the confirmation and the copying of the kit.
    host.confirmPaths = [&] {
        zb::PoolTrust trust(rig.home, key);
        zb::ConfirmPoolPaths(rig.pool, trust, {zb::PathSetting::NetworkFolder, zb::PathSetting::NetworkDeploy});
        // Makes the swap happen once. Without this check a second confirmation would rename the
        // link itself onto the folder that was moved away.
        if (fs::is_symlink(rig.share / "pool")) return;
        fs::rename(rig.share / "pool", rig.share / "moved");
        fs::create_symlink(documents, rig.share / "pool");
    };
    zb::Network dialog(rig.pool, rig.settings, rig.messages, rig.home, rig.duplicates, rig.window, std::move(host));
    dialog.show();
    Get<QCheckBox>(dialog, "UseNetworker")->click();
    // Both places must stay empty: the link's target, because it was not what was confirmed, and
    // the moved folder, because the path no longer leads there.
    EXPECT_TRUE(fs::is_empty(documents));
    EXPECT_TRUE(fs::is_empty(rig.share / "moved"));
    EXPECT_EQ(rig.pool.Setup.NetworkDeploy.Str(), "N");
    EXPECT_NE(rig.port.LastText().find("Unable to deploy Zembrook Remote."), std::string::npos) << rig.port.LastText();
}

TEST(NetworkDialog, AnyRefusalLeavesDeploymentOff) {
    NetDialogRig rig;
    // Taking one file out of the kit makes the copy stop at a question. The test answers it with
    // No, which abandons the install.
    fs::remove(rig.home / "remote" / "zbrun.so");
    zb::Network dialog(rig.pool, rig.settings, rig.messages, rig.home, rig.duplicates, rig.window, rig.Host());
    dialog.show();
    auto* use = Get<QCheckBox>(dialog, "UseNetworker");

    // The chooser cancelled while no folder was set.
    use->click();
    EXPECT_FALSE(use->isChecked());
    EXPECT_TRUE(rig.port.boxes.empty());

    // The kit copy abandoned at the missing file: what was copied stays.
    rig.chosenFolder = rig.share.string() + "/";
    rig.port.answers = {zb::kAnswerNo};
    use->click();
    NetStarted(dialog);
    EXPECT_FALSE(use->isChecked());
    // rfind with position 0 tests whether the text starts with these words, so the path that
    // follows them does not matter.
    EXPECT_EQ(rig.port.LastText().rfind("The following file was not found: ", 0), 0u);
    // Both settings go back, although the chooser had already stored a folder by the time the copy
    // failed.
    EXPECT_EQ(rig.pool.Setup.NetworkDeploy.Str(), "N");
    EXPECT_TRUE(rig.pool.Setup.NetworkFolder.IsBlank());
    EXPECT_EQ(Get<QLabel>(dialog, "LAB_NetworkerPath")->text(), "(N/A)");
    EXPECT_TRUE(fs::exists(rig.share / "network.dat"));
    EXPECT_FALSE(fs::exists(rig.share / "zbrun.so"));

    // Off as it was opened: closing leaves the pool unchanged.
    Click(dialog, "BUT_Close");
    EXPECT_FALSE(rig.pool.PoolChanged);
}

TEST(NetworkDialog, ListsProcessesFiltersAndDeletesPickFiles) {
    NetDialogRig rig;
    rig.DeployTo(rig.share);
    NetPickFields ann;
    ann.playerName = "Annabelle Montgomery-Smyth";  // 26 characters
    NetPickFields cal;
    cal.playerName = "Cal";
    cal.playerId = "cal";
    cal.status = "C";
    NetPickFields dee;
    dee.playerName = "Dee";
    dee.status = "E";
    NetWriteFile(rig.share / "PICK0001.zbp", NetPickBytes(ann));
    NetWriteFile(rig.share / "PICK0002.zbp", NetPickBytes(cal));
    NetWriteFile(rig.share / "PICK0003.zbp", NetPickBytes(dee));

    zb::Network dialog(rig.pool, rig.settings, rig.messages, rig.home, rig.duplicates, rig.window, rig.Host());
    dialog.show();
    NetStarted(dialog);
    // The name column holds 20 places, so the name of 26 characters is cut to its first 17 and
    // "..." is added. Fields not set above, such as the pending status and the date, come from the
    // NetPickFields defaults.
    EXPECT_EQ(NetRows(dialog), (std::vector<std::string>{
                                   "Annabelle Montgom... Pending   03-14-2026 09:07pm  PICK0001.zbp",
                                   "Cal                  Complete  03-14-2026 09:07pm  PICK0002.zbp",
                                   "Dee                  Error     03-14-2026 09:07pm  PICK0003.zbp",
                               }));
    // The columns are lined up with spaces, which works in a fixed-pitch font alone.
    EXPECT_TRUE(Get<QListWidget>(dialog, "NetworkList")->font().fixedPitch());
    EXPECT_FALSE(Get<QPushButton>(dialog, "BUT_Process")->isEnabled());

    // Everything chosen: the complete entry is asked about (No), the error
    // passed over, the pending one taken in.
    Click(dialog, "BUT_All");
    EXPECT_TRUE(Get<QPushButton>(dialog, "BUT_Process")->isEnabled());
    rig.port.answers = {zb::kAnswerNo};
    Click(dialog, "BUT_Process");
    EXPECT_EQ(rig.port.boxes.size(), 1u);
    EXPECT_EQ(rig.port.LastText(), "The entry for Cal has already been processed.\n\nDo you want to process it again?");
    // Ann is the one player taken in: Cal's question was answered No and Dee's entry is an error.
    // The player arrays count from 1, so her id is at index 1.
    EXPECT_EQ(rig.pool.Players.PlayerCount, 1);
    EXPECT_EQ(rig.pool.Players.PlayerIds[1].Trimmed(), "ann");
    EXPECT_EQ(rig.playersAdded, 1);
    EXPECT_EQ(NetRows(dialog)[0].substr(21, 8), "Complete");
    // Processing leaves nothing selected, so the button is off again although the rows are still
    // listed.
    EXPECT_FALSE(Get<QPushButton>(dialog, "BUT_Process")->isEnabled());

    // Pending only: the complete entries go at once, the error stays.
    rig.pool.PoolChanged = false;
    Get<QCheckBox>(dialog, "BUT_PendingOnly")->click();
    EXPECT_EQ(rig.pool.Setup.NetworkPendingOnly.Str(), "Y");
    EXPECT_TRUE(rig.pool.PoolChanged);
    ASSERT_EQ(NetRows(dialog).size(), 1u);
    EXPECT_EQ(NetRows(dialog)[0].substr(0, 3), "Dee");

    // Choosing all takes the rows in the list and not the files in the folder: with the two
    // complete entries filtered out, the question below speaks of 1 pick sheet.
    Click(dialog, "BUT_All");
    rig.port.answers = {zb::kAnswerYes};
    Click(dialog, "BUT_Delete");
    EXPECT_EQ(rig.port.boxes.back().title, "Delete Pick Sheets");
    EXPECT_EQ(rig.port.LastText(), "You are about to delete 1 pick sheets.\n\nAre you sure?");
    EXPECT_FALSE(fs::exists(rig.share / "PICK0003.zbp"));
    EXPECT_TRUE(NetRows(dialog).empty());
}

TEST(NetworkDialog, AFolderThatIsGoneLeavesOnlyTheSwitch) {
    NetDialogRig rig;
    rig.DeployTo(rig.share / "gone");
    zb::Network dialog(rig.pool, rig.settings, rig.messages, rig.home, rig.duplicates, rig.window, rig.Host());
    dialog.show();
    NetStarted(dialog);
    // The path in the message ends in a slash because DeployTo stores it that way.
    EXPECT_EQ(rig.port.LastText(), "The connection to network path could not be made.\n\n" + (rig.share / "gone").string() +
                                       "/ was not found.");
    // The switch stays usable so that deployment can still be turned off, while the controls that
    // need the folder are disabled. The stored setting stays "Y": a lost connection does not count
    // as switching off.
    EXPECT_TRUE(Get<QCheckBox>(dialog, "UseNetworker")->isEnabled());
    EXPECT_TRUE(Get<QCheckBox>(dialog, "UseNetworker")->isChecked());
    EXPECT_FALSE(Get<QPushButton>(dialog, "BUT_Message")->isEnabled());
    EXPECT_FALSE(Get<QCheckBox>(dialog, "AllowPicks")->isEnabled());
    EXPECT_EQ(rig.pool.Setup.NetworkDeploy.Str(), "Y");
}

TEST(NetworkDialog, TheMessageEditorSavesIntoTheFolder) {
    NetDialogRig rig;
    rig.DeployTo(rig.share);
    zb::Network dialog(rig.pool, rig.settings, rig.messages, rig.home, rig.duplicates, rig.window, rig.Host());
    dialog.show();
    NetStarted(dialog);

    NetOnModal([&rig](QWidget& editor) {
        EXPECT_EQ(editor.windowTitle(), "From the Administrator...");
        auto* text = Get<QPlainTextEdit>(editor, "MsgText");
        EXPECT_TRUE(text->toPlainText().isEmpty());
        text->setPlainText(QString(5001, QLatin1Char('w')));  // more than the file holds
        EXPECT_EQ(text->toPlainText().size(), 5000);
        // 4,995 letters that take 5,001 places: refused, never cut inside the letter.
        text->setPlainText(QString(4994, QLatin1Char('w')) + QChar(0x416));
        // The box counts letters and the file counts stored places. U+0416 is stored as "&#1046;",
        // 7 places, so 4994 + 7 = 5001. The 4995 letters pass the box's limit, and the refusal
        // comes on Ok.
        Click(editor, "BUT_Ok");
        EXPECT_EQ(rig.port.LastText(), "The message is too long: 5001 places, at most 5000; a letter outside the "
                                       "Western European alphabet takes 6 to 10.");
        // A refusal leaves the editor open, so the same callback can go on to type a text that
        // fits.
        EXPECT_TRUE(editor.isVisible());
        text->setPlainText(QStringLiteral("Picks close Thursday.  "));
        Click(editor, "BUT_Ok");
    });
    Click(dialog, "BUT_Message");
    const std::string stored = NetReadFile(rig.share / "NETWORK.MSG");
    // The file has a fixed size of 5000 bytes: 21 of text and 4979 spaces. The two blanks typed at
    // the end cannot be told from this padding.
    EXPECT_EQ(stored, "Picks close Thursday." + std::string(5000 - 21, ' '));

    // The second opening shows the stored text without its padding. Cancel must leave the file
    // exactly as it was, so all of its bytes are compared.
    NetOnModal([](QWidget& editor) {
        EXPECT_EQ(Get<QPlainTextEdit>(editor, "MsgText")->toPlainText(), "Picks close Thursday.");
        Get<QPlainTextEdit>(editor, "MsgText")->setPlainText(QStringLiteral("changed"));
        Click(editor, "BUT_Cancel");
    });
    Click(dialog, "BUT_Message");
    EXPECT_EQ(NetReadFile(rig.share / "NETWORK.MSG"), stored);
}

TEST(NetworkDialog, TheFolderChooserStoresWhatWasTyped) {
    zb::Pool pool = NetPool();
    pool.Setup.NetworkFolder = zbtest::StoredPathOfBytes("/srv/old/");
    FakeMessagePort port;
    zb::Messages messages(port);
    const fs::path start = MakeTempDir("netbrowse");
    {
        zb::Browser browser(pool, messages, start);
        // The proposal is built from the start folder, even though the pool already has another
        // folder stored.
        EXPECT_EQ(Get<QLineEdit>(browser, "PathName")->text().toStdString(), start.string() + "/zbremote");
        Click(browser, "BUT_Cancel");
        EXPECT_EQ(zbtest::BytesOf(pool.Setup.NetworkFolder.Path()), "/srv/old/");
    }
    zb::Browser browser(pool, messages, start);
    Get<QLineEdit>(browser, "PathName")->setText(QStringLiteral("/srv/share/pool"));
    Click(browser, "BUT_Ok");
    EXPECT_EQ(zbtest::BytesOf(pool.Setup.NetworkFolder.Path()), "/srv/share/pool/");
    EXPECT_EQ(browser.result(), QDialog::Accepted);

    // The room is in stored places: 14 Cyrillic letters take 98, and with the
    // closing separator one more letter no longer fits.
    const QString letters = QString(14, QChar(0x0416));
    // This path fills the room exactly: 1 for the leading slash, 14 × 7 = 98 for the letters and 1
    // for the closing slash make 100. The x in the next dialog brings it to 101.
    zb::Browser fits(pool, messages, start);
    Get<QLineEdit>(fits, "PathName")->setText("/" + letters);
    Click(fits, "BUT_Ok");
    std::string stored = "/";
    for (int i = 0; i < 14; ++i) stored += "&#1046;";
    EXPECT_EQ(zbtest::BytesOf(pool.Setup.NetworkFolder.Path()), stored + "/");
    zb::Browser over(pool, messages, start);
    Get<QLineEdit>(over, "PathName")->setText("/" + letters + "x");
    Click(over, "BUT_Ok");
    EXPECT_NE(over.result(), QDialog::Accepted);
    EXPECT_EQ(port.LastText(), "Network Folder is too long: 101 places, at most 100; "
                               "a letter outside the Western European alphabet takes 6 to 10.");
}

}  // namespace
}  // namespace zbtest

namespace zbtest {
namespace {

// The share swapped for a link into the organiser's own files once the
// dialog opened it: the message, the processing and the deletion all stay in
// the folder that was opened.
TEST(NetworkDialog, AShareSwappedForALinkAfterItOpenedLeadsNothingElsewhere) {
    NetDialogRig rig;
    rig.DeployTo(rig.share);
    NetPickFields ann;
    ann.playerName = "Ann";
    NetWriteFile(rig.share / "PICK0001.zbp", NetPickBytes(ann));
    const fs::path documents = MakeTempDir("netdlgdocuments");
    // The organiser's files carry the same names as those in the share, so an access that went by
    // path through the link would change them and show up in the checks at the end.
    NetWriteFile(documents / "PICK0001.zbp", "my own file");
    NetWriteFile(documents / "NETWORK.MSG", "my own note");
    const fs::path moved = rig.share.string() + ".moved";

    zb::Network dialog(rig.pool, rig.settings, rig.messages, rig.home, rig.duplicates, rig.window, rig.Host());
    dialog.show();
    NetStarted(dialog);
    ASSERT_EQ(NetRows(dialog).size(), 1u);
    // From here the old path leads to the documents, while the folder the dialog opened lives on
    // under its new name. The list has to be read before this, as the assertion above ensures.
    fs::rename(rig.share, moved);
    fs::create_symlink(documents, rig.share);

    NetOnModal([](QWidget& editor) {
        Get<QPlainTextEdit>(editor, "MsgText")->setPlainText(QStringLiteral("Hello"));
        Click(editor, "BUT_Ok");
    });
    Click(dialog, "BUT_Message");
    EXPECT_EQ(NetReadFile(moved / "NETWORK.MSG").substr(0, 5), "Hello");

    Click(dialog, "BUT_All");
    Click(dialog, "BUT_Process");
    // The file behind the link holds no pick sheet, so a player can come from the moved folder
    // alone.
    EXPECT_EQ(rig.pool.Players.PlayerCount, 1);
    ASSERT_EQ(NetRows(dialog).size(), 1u);
    EXPECT_EQ(NetRows(dialog)[0].substr(21, 8), "Complete");

    Click(dialog, "BUT_All");
    rig.port.answers = {zb::kAnswerYes};
    Click(dialog, "BUT_Delete");
    EXPECT_FALSE(fs::exists(moved / "PICK0001.zbp"));

    EXPECT_EQ(NetReadFile(documents / "PICK0001.zbp"), "my own file");
    EXPECT_EQ(NetReadFile(documents / "NETWORK.MSG"), "my own note");
    // Removing a symbolic link takes away the link and leaves its target in place.
    fs::remove(rig.share);
}

}  // namespace
}  // namespace zbtest
