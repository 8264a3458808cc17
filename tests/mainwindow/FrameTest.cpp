// The main window's frame on the offscreen platform: the save rule for every
// command that drops the pool, the file commands and recent files, start-up,
// shut-down with the stored placement, the autosave and the service routines.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPoint>
#include <QSize>
#include <QSplitter>
#include <QStatusBar>
#include <QString>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <fstream>

#include "WindowHarness.h"
#include "mainwindow/frame/FrameRoutines.h"
#include "mainwindow/bracket/ui/BracketCanvas.h"
#include "mainwindow/frame/PoolFileRoutines.h"
#include "model/FieldSize.h"
#include "reports/framework/SelectionRules.h"
#include "mainwindow/frame/ui/MainWindowRun.h"
#include "shell/ui/Program.h"
#include "platform/SecretStore.h"
#include "platform/SettingsRegistry.h"
#include "support/HardNames.h"
#include "support/StartupDialogs.h"
#include "support/TestEnv.h"
#include "support/StoredPathBytes.h"

namespace zbtest {
namespace {

using zb::SaveAsResult;

// The file only has to exist on disk; its content is no real pool. What the harness loads for a
// path comes from its files.files map, so a test that wants a successful open adds an entry there
// under the same path.
std::string MakePoolFile(const std::filesystem::path& dir, const std::string& name) {
    const auto path = dir / name;
    std::ofstream(path) << "pool";
    return path.string();
}

// ---- the save rule ----

enum class Command { New, Open, Close, Recent, Exit };

// One situation and its outcome. The fields down to saveAs set the scene, and those from asked
// onwards are what must follow. An answer of 0 means that no reply is queued, and saveAs matters
// only in the rows with an untitled path.
struct SaveRuleRow {
    const char* name;
    bool changed;
    bool pairingsDirty;
    const char* path;  // "" for a saved pool file
    int answer;
    bool saveFails;
    SaveAsResult saveAs;
    bool asked;
    bool goesOn;
    int saves;
    int saveAses;
};

// Either dirty flag alone brings the question. No goes on without saving, Cancel stops, and Yes
// goes on only if the save succeeds. The untitled name is recognised in any case of letters and
// sends Yes to Save As, so saves and saveAses never both count in one row.
const SaveRuleRow kSaveRule[] = {
    {"unchanged", false, false, "", 0, false, SaveAsResult::Saved, false, true, 0, 0},
    {"changed, No", true, false, "", zb::kAnswerNo, false, SaveAsResult::Saved, true, true, 0, 0},
    {"pairings changed, No", false, true, "", zb::kAnswerNo, false, SaveAsResult::Saved, true, true, 0, 0},
    {"changed, Yes, saved", true, false, "", zb::kAnswerYes, false, SaveAsResult::Saved, true, true, 1, 0},
    {"changed, Yes, save fails", true, false, "", zb::kAnswerYes, true, SaveAsResult::Saved, true, false, 1, 0},
    {"untitled, Yes, Save As", true, false, "Untitled.zb", zb::kAnswerYes, false, SaveAsResult::Saved, true, true, 0, 1},
    {"untitled in capitals, Yes, Save As cancelled", true, false, "UNTITLED.ZB", zb::kAnswerYes, false,
     SaveAsResult::Cancelled, true, false, 0, 1},
    {"untitled, Yes, Save As fails", true, false, "Untitled.zb", zb::kAnswerYes, false, SaveAsResult::Failed, true,
     false, 0, 1},
    {"changed, Cancel", true, false, "", zb::kAnswerCancel, false, SaveAsResult::Saved, true, false, 0, 0},
};

// The command is the parameter, so each command becomes a test of its own and runs through the
// whole table.
class SaveRule : public testing::TestWithParam<Command> {};

// Each row gets a fresh harness, so its counters and message boxes owe nothing to the row before.
// The two files on disk are shared, as the commands under test leave them alone.
TEST_P(SaveRule, HoldsForEveryCommandThatDropsThePool) {
    const Command command = GetParam();
    const auto dir = MakeTempDir("rule");
    const std::string saved = MakePoolFile(dir, "saved.zb");
    const std::string other = MakePoolFile(dir, "other.zb");
    for (const auto& row : kSaveRule) {
        SCOPED_TRACE(row.name);
        WindowHarness h;
        // Stored slots count from 1 and menu items from 0, so slot 1 is what mnuSelect(0) opens.
        // It is filled before Load, which brings the stored list into the menu.
        h.settings.PrefRecentFile[1] = zb::StoredPathFromUtf8(other);
        h.Load();
        h.files.files[other] = MakePool(16);
        h.pool.PoolPath = *row.path ? row.path : saved;
        h.pool.PoolChanged = row.changed;
        h.pool.PairingsDirty = row.pairingsDirty;
        h.files.saveFails = row.saveFails;
        h.files.saveAsOutcome = row.saveAs;
        if (row.answer) h.port.answers.push_back(row.answer);
        // Queued for every command although only Open takes it; the others leave it unused.
        h.window->openChoices.push_back({zb::OpenDialogChoice::Chosen, other, {}});
        // Loading the window may already have made a pool or shown a box. New and Close are
        // therefore measured against this count, and the boxes are emptied so that boxes[0] can
        // only come from the command.
        const int newPools = h.files.newPools;
        h.port.boxes.clear();

        bool goesOn = false;
        // Each command has its own sign of having gone on: one more new pool for New and Close, a
        // load for Open and Recent, and a window that really closed for Exit.
        switch (command) {
            case Command::New:
                h.window->Action("MNU_Game_New")->trigger();
                goesOn = h.files.newPools == newPools + 1;
                break;
            case Command::Close:
                h.window->Action("MNU_Game_Close")->trigger();
                goesOn = h.files.newPools == newPools + 1;
                break;
            case Command::Open:
                h.window->Action("MNU_Game_Open")->trigger();
                // The save question has to come before the file dialog, so a command that was
                // stopped must not have opened the dialog at all.
                goesOn = h.window->openDialogs == 1 && h.files.loads == 1;
                EXPECT_EQ(h.window->openDialogs, goesOn ? 1 : 0);
                break;
            case Command::Recent:
                h.window->Action("mnuSelect(0)")->trigger();
                goesOn = h.files.loads == 1;
                break;
            case Command::Exit:
                // close() returns false when the window refuses to close, and in that case the
                // shut-down must not have run either.
                goesOn = h.window->close();
                EXPECT_EQ(h.services.shutDowns, goesOn ? 1 : 0);
                break;
        }
        EXPECT_EQ(goesOn, row.goesOn);
        // The emptiness test comes first because rows without a question leave no box to index.
        const bool asked = !h.port.boxes.empty() && h.port.boxes[0].question;
        EXPECT_EQ(asked, row.asked);
        if (asked) {
            EXPECT_EQ(h.port.boxes[0].text, "Save changes to Office Pool?");
            EXPECT_EQ(h.port.boxes[0].title, "Zembrook");
            EXPECT_EQ(h.port.boxes[0].icon, zb::MessageIcon::Question);
        }
        EXPECT_EQ(h.files.saves, row.saves);
        EXPECT_EQ(h.files.saveAs, row.saveAses);
        // The flag is expected for each way of stopping, so a failed save and a cancelled or
        // failed Save As set it as well as the Cancel answer.
        if (!row.goesOn) { EXPECT_TRUE(h.state.Files.SavePromptCancelled); }
    }
}

// The names are picked by the enumerator's number, so this list has to keep the order of Command.
// A new command needs an entry here, one in the Values list below and a case in the switch.
std::string CommandName(const testing::TestParamInfo<Command>& info) {
    static const char* const kNames[] = {"New", "Open", "Close", "Recent", "Exit"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Commands, SaveRule,
                         testing::Values(Command::New, Command::Open, Command::Close, Command::Recent, Command::Exit),
                         CommandName);

TEST(SaveRuleQuestion, EmptyTitleAndSaveDoNotAsk) {
    WindowHarness h;
    h.Load();
    h.pool.Setup.TourneyName = "";
    h.pool.PoolChanged = true;
    // Cancel ends the question without a save, leaving the pool changed for the Save steps that
    // follow.
    h.port.answers.push_back(zb::kAnswerCancel);
    h.window->Frame().PromptSaveChanges();
    EXPECT_EQ(h.port.LastText(), "Save changes to ?");

    // Save and Save As never ask; Save of an untitled pool goes through Save As.
    h.port.boxes.clear();
    // Mixed capitals again count as untitled. The first Save goes to Save As, which gives the pool
    // a name, so the second one reaches the plain save and raises the other counter.
    h.pool.PoolPath = "untitled.ZB";
    h.window->Action("MNU_Game_Save")->trigger();
    EXPECT_EQ(h.files.saveAs, 1);
    EXPECT_EQ(h.files.saves, 0);
    h.window->Action("MNU_Game_Save")->trigger();  // now titled
    EXPECT_EQ(h.files.saves, 1);
    EXPECT_EQ(h.files.modes.back(), zb::SaveMode::Normal);
    EXPECT_TRUE(h.port.boxes.empty());
}

// ---- open and recent files ----

TEST(RecentFiles, FiveOpensKeepFourNewestFirst) {
    const auto dir = MakeTempDir("recent");
    WindowHarness h;
    h.Load();
    std::vector<std::string> paths;
    for (int i = 1; i <= 5; ++i) {
        paths.push_back(MakePoolFile(dir, "pool" + std::to_string(i) + ".zb"));
        h.files.files[paths.back()] = MakePool(64);
        h.window->openChoices.push_back({zb::OpenDialogChoice::Chosen, paths.back(), {}});
        h.window->Action("MNU_Game_Open")->trigger();
    }
    // Slots count from 1 but paths from 0: slot 1 holds paths[4], the fifth file opened, and slot
    // 4 holds paths[1]. The first file, paths[0], has dropped out.
    EXPECT_EQ(h.settings.PrefRecentFile[1], zb::StoredPathFromUtf8(paths[4]));
    EXPECT_EQ(h.settings.PrefRecentFile[2], zb::StoredPathFromUtf8(paths[3]));
    EXPECT_EQ(h.settings.PrefRecentFile[3], zb::StoredPathFromUtf8(paths[2]));
    EXPECT_EQ(h.settings.PrefRecentFile[4], zb::StoredPathFromUtf8(paths[1]));
    EXPECT_EQ(h.window->Action("mnuSelect(0)")->text().toStdString(), "&1 " + paths[4]);
    EXPECT_EQ(h.window->Action("mnuSelect(3)")->text().toStdString(), "&4 " + paths[1]);
    EXPECT_TRUE(h.window->Action("mnuSelect_Dash")->isVisible());

    // Opening an entry again moves it to the top without a second copy.
    h.window->Action("mnuSelect(2)")->trigger();
    EXPECT_EQ(h.files.loadedPaths.back(), paths[2]);
    EXPECT_EQ(h.settings.PrefRecentFile[1], zb::StoredPathFromUtf8(paths[2]));
    EXPECT_EQ(h.settings.PrefRecentFile[2], zb::StoredPathFromUtf8(paths[4]));
    EXPECT_EQ(h.settings.PrefRecentFile[3], zb::StoredPathFromUtf8(paths[3]));
    EXPECT_EQ(h.settings.PrefRecentFile[4], zb::StoredPathFromUtf8(paths[1]));
}

// A name beyond ASCII goes into the list in its stored form and comes back
// from it to the very file.
TEST(RecentFiles, NameBeyondAsciiLeadsBackToItsFile) {
    const auto dir = MakeTempDir("recent");
    WindowHarness h;
    h.Load();
    // The name is given in UTF-8, while the list keeps single code page bytes. The last character
    // has no byte there and is stored as a numeric reference, &#9731; for U+2603, which has to
    // turn back into the same character on opening.
    const std::filesystem::path file = MakePoolFile(dir, "caf\xC3\xA9 \xE2\x82\xAC\xE2\x98\x83.zb");
    h.files.files[file] = MakePool(16);
    h.window->openChoices.push_back({zb::OpenDialogChoice::Chosen, file, {}});
    h.window->Action("MNU_Game_Open")->trigger();
    EXPECT_EQ(zbtest::BytesOf(h.settings.PrefRecentFile[1]), (dir / "caf\xE9 \x80&#9731;.zb").string());

    // New takes the path out of the pool first, so the path found after the menu click must have
    // come from the stored entry.
    h.window->Action("MNU_Game_New")->trigger();
    h.window->Action("mnuSelect(0)")->trigger();
    EXPECT_EQ(h.files.loadedPaths.back(), file);
    EXPECT_EQ(h.pool.PoolPath, file);
    EXPECT_EQ(zbtest::BytesOf(h.settings.PrefRecentFile[1]), (dir / "caf\xE9 \x80&#9731;.zb").string());
    EXPECT_TRUE(h.port.boxes.empty()) << h.port.LastText();
}

TEST(RecentFiles, StoredListComesBackInOrderAndMissingFilesStay) {
    const auto dir = MakeTempDir("stored");
    WindowHarness h;
    h.settings.PrefRecentFile[1] = zb::StoredPathFromUtf8(MakePoolFile(dir, "a.zb"));
    h.settings.PrefRecentFile[2] = zb::StoredPathFromUtf8((dir / "gone.zb").string());
    // An entry of nothing but blanks gets no menu item and the next one closes up: slot 4 appears
    // as the third item, numbered 3, and the fourth item stays hidden.
    h.settings.PrefRecentFile[3] = zb::StoredPathFromUtf8("  ");
    h.settings.PrefRecentFile[4] = zb::StoredPathFromUtf8(MakePoolFile(dir, "b&c.zb"));
    h.Load();
    EXPECT_EQ(h.window->Action("mnuSelect(0)")->text().toStdString(), "&1 " + (dir / "a.zb").string());
    EXPECT_EQ(h.window->Action("mnuSelect(1)")->text().toStdString(), "&2 " + (dir / "gone.zb").string());
    // Qt reads a single ampersand in an action's text as a mnemonic mark, so the one in the file
    // name has to be doubled to be shown.
    EXPECT_EQ(h.window->Action("mnuSelect(2)")->text().toStdString(), "&3 " + (dir / "b&&c.zb").string());
    EXPECT_FALSE(h.window->Action("mnuSelect(3)")->isVisible());

    const zb::Pool before = h.pool;
    h.port.boxes.clear();
    // A missing file is noticed before any load is tried, so the current pool stays open. The
    // entry keeps its slot too.
    h.window->Action("mnuSelect(1)")->trigger();
    EXPECT_EQ(h.port.LastText(), "Pool file: \n\n" + (dir / "gone.zb").string() + "\n\nnot found.");
    EXPECT_EQ(h.files.loads, 0);
    EXPECT_EQ(h.pool.PoolPath, before.PoolPath);
    EXPECT_EQ(h.settings.PrefRecentFile[2], zb::StoredPathFromUtf8((dir / "gone.zb").string()));
}

// A name ending in a blank beside the same name without it: the list keeps
// the blank through the settings being written and read again, and its item
// opens that file, not the look-alike.
TEST(RecentFiles, NameEndingInABlankOpensItsOwnFileAfterTheSettingsComeBack) {
    const auto dir = MakeTempDir("blank");
    const std::string file = MakePoolFile(dir, "\u041f\u0443\u043b 2027.zb ");
    const std::string lookalike = MakePoolFile(dir, "\u041f\u0443\u043b 2027.zb");
    WindowHarness h;
    h.files.files[file] = MakePool(16);
    h.files.files[lookalike] = MakePool(16);
    h.settings.PrefRecentFile[1] = zb::StoredPathFromUtf8(file);
    zb::SecretStore secrets{MakeTempDir("key") / "key"};
    zb::SettingsRegistry store(MakeTempDir("settings") / "zembrook.ini");
    zb::Registry registry(store);
    ASSERT_TRUE(zb::SaveSettingsToRegistry(h.settings, {registry, secrets, h.messages}));
    // Emptying the settings between writing and reading means the path can only have come back
    // from the stored file. A blank trimmed on either way would lead to the look-alike, which
    // exists and would load without complaint.
    h.settings = zb::Settings{};
    ASSERT_TRUE(zb::LoadSettingsFromRegistry(h.settings, {registry, secrets, h.messages}));
    h.Load();
    EXPECT_EQ(h.window->Action("mnuSelect(0)")->text().toStdString(), "&1 " + file);

    h.window->Action("mnuSelect(0)")->trigger();
    // A hard assert, because back() on an empty list is undefined.
    ASSERT_FALSE(h.files.loadedPaths.empty());
    EXPECT_EQ(h.files.loadedPaths.back(), file);
    EXPECT_EQ(h.pool.PoolPath, file);
    EXPECT_EQ(h.settings.PrefRecentFile[1], zb::StoredPathFromUtf8(file));
    // Slot 2 must stay empty: opening the entry finds itself in the list, where a trimmed path
    // would count as a second file.
    EXPECT_EQ(h.settings.PrefRecentFile[2], zb::StoredPath{});
    EXPECT_TRUE(h.port.boxes.empty()) << h.port.LastText();
}

TEST(OpenPool, FailuresLeaveANewUntitledPoolAndTheList) {
    const auto dir = MakeTempDir("open");
    const std::string unreadable = MakePoolFile(dir, "locked.zb");  // not in the fake's files: cannot be opened
    WindowHarness h;
    h.Load();
    // A path and title of its own make any leftover of the old pool visible after the failed open.
    h.pool.PoolPath = "/pools/mine.zb";
    h.pool.Setup.TourneyName = "Mine";
    h.window->openChoices.push_back({zb::OpenDialogChoice::Chosen, unreadable, {}});
    h.window->Action("MNU_Game_Open")->trigger();
    EXPECT_EQ(h.files.loadedPaths.back(), unreadable);
    // A file that cannot be opened leaves a new untitled pool, so no later
    // Save writes over it; the list stays as it was.
    EXPECT_EQ(h.pool.PoolPath, "Untitled.zb");
    EXPECT_NE(h.pool.Setup.TourneyName.RTrimmed(), "Mine");
    EXPECT_EQ(zbtest::BytesOf(h.settings.PrefRecentFile[1]), "");

    // So does a file that opens but cannot be read.
    h.files.readFails = true;
    h.window->openChoices.push_back({zb::OpenDialogChoice::Chosen, unreadable, {}});
    h.window->Action("MNU_Game_Open")->trigger();
    EXPECT_EQ(h.pool.PoolPath, "Untitled.zb");
    EXPECT_EQ(zbtest::BytesOf(h.settings.PrefRecentFile[1]), "");

    // Dialog failures: the menu's information box, the tool bar's error box.
    h.window->openChoices.push_back({zb::OpenDialogChoice::Failed, "", {32755, "Dialog failed"}});
    h.window->Action("MNU_Game_Open")->trigger();
    EXPECT_EQ(h.port.boxes.back().icon, zb::MessageIcon::Information);
    EXPECT_EQ(h.port.LastText(), "An error has been encountered with the File Open dialog.\n\nError: 32755/Dialog failed");
    h.window->openChoices.push_back({zb::OpenDialogChoice::Failed, "", {32755, "Dialog failed"}});
    // Emitting the tool bar's signal stands for a click on its button. The same dialog failure is
    // then reported by other code, with another icon and wording than the menu's.
    h.window->ToolBar()->actionTriggered(h.window->Action("Open"));
    EXPECT_EQ(h.port.boxes.back().icon, zb::MessageIcon::Critical);
    EXPECT_EQ(h.port.LastText(), "An error occurred trying to select file.\n\nError: 32755/Dialog failed");

    // Cancel says nothing.
    const auto boxes = h.port.boxes.size();
    // No choice is queued this time, which the harness's dialog treats as Cancel.
    h.window->Action("MNU_Game_Open")->trigger();
    EXPECT_EQ(h.port.boxes.size(), boxes);
    EXPECT_EQ(h.port.pointer, zb::kPointerDefault);
}

TEST(OpenPool, OrganizerAndWizardPools) {
    const auto dir = MakeTempDir("org");
    // A blank that ends the chosen name is its own: the look-alike beside it stays shut.
    const std::string chosen = MakePoolFile(dir, "chosen.zb ");
    const std::string lookalike = MakePoolFile(dir, "chosen.zb");
    WindowHarness h;
    h.Load();
    // Different field sizes tell the two files apart: 8 lines afterwards mean that the name with
    // the blank was opened, 16 the look-alike.
    h.files.files[chosen] = MakePool(8);
    h.files.files[lookalike] = MakePool(16);
    h.services.organizerPath = chosen;
    h.window->Action("MNU_Tools_Pool_Organizer")->trigger();
    EXPECT_EQ(h.state.OrganizerAction, zb::OrganizerChoice::OpenPool);
    EXPECT_EQ(h.pool.PoolPath, chosen);
    EXPECT_EQ(h.pool.Setup.PoolSize, 8);
    EXPECT_EQ(h.settings.PrefRecentFile[1], zb::StoredPathFromUtf8(chosen));

    // Unlike a file that exists but fails to open, a missing one is reported before the current
    // pool is dropped, so the organizer's pool is still there.
    h.state.MiniPoolPath = dir / "missing.zb";
    h.window->Frame().OpenWizardPool();
    EXPECT_EQ(h.port.LastText(), "Pool file: \n\n" + (dir / "missing.zb").string() + "\n\nnot found.");
    EXPECT_EQ(h.pool.PoolPath, chosen);
}

// The window on the real pool file: Save As writes the pool, New replaces
// it, Open and a recent item bring it back into the bracket.
// The main window on the real pool file routines, loaded with no pool.
struct RealPoolWindow {
    // The order of these members matters. The routines are built on the harness and the secrets,
    // and the window on the routines, so each must come after what it uses; destruction then runs
    // the other way round.
    WindowHarness h;
    zb::SecretStore secrets{MakeTempDir("key") / "key"};
    zb::PoolFileRoutines routines{h.session, h.state, h.messages, secrets};
    TestWindow window{h.session, h.state, h.messages, routines, h.services.Seams()};
    RealPoolWindow() {
        // The program folder needs the template before Load, which starts the window with no pool
        // file. Connect comes in between because the window takes the routines in its constructor,
        // so they can only be given the window afterwards.
        std::filesystem::copy_file(ShippedData("TEMPLATE.DAT"), h.session.ProgramFolder / "TEMPLATE.DAT");
        routines.Connect(window, window, window);
        h.settings.PrefMDIState = "0";
        // Not a first run, so no welcome dialog is due during Load.
        h.settings.PrefFirstTime = "N";
        window.Load("");
    }
};

TEST(PoolFile, SavedPoolComesBackThroughOpenAndTheRecentList) {
    RealPoolWindow real;
    WindowHarness& h = real.h;
    TestWindow& window = real.window;
    EXPECT_EQ(h.pool.PoolPath, "Untitled.zb");

    // A 16-line field with the names of the test pools and four rounds played.
    const zb::Pool named = MakePool(16);
    h.pool.Pairings.TeamName = named.Pairings.TeamName;
    h.pool.Pairings.TeamSeed = named.Pairings.TeamSeed;
    h.pool.Setup.TourneyName = "Office Pool";
    h.pool.Setup.PoolSize = 16;
    h.pool.Setup.ReportPoolSize = 16;
    h.pool.Setup.RealTeamCount = 16;
    // The field is cut to 16 lines before the rounds are played, so the results are entered on the
    // bracket that will be saved.
    zb::ApplyFieldSize(h.pool, 16, 64, 0, 16);
    PlayUpperTeams(h.pool, kResults, 0, 4);
    h.pool.PoolChanged = true;
    const std::string file = (MakeTempDir("pools") / "office.zb").string();
    window.saveChoices.push_back({zb::SaveDialogResult::Kind::Chosen, file, {}});
    // The pool is still untitled, so Save goes through the Save As dialog and takes the file name
    // from the queued choice. Naming the file also puts it into the recent list.
    window.Action("MNU_Game_Save")->trigger();
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(window.saveRequests.at(0).Title, "Save File As");
    EXPECT_EQ(h.settings.PrefRecentFile[1], zb::StoredPathFromUtf8(file));
    EXPECT_FALSE(h.pool.PoolChanged);

    // New returns to a 64-line field, whose teams stand elsewhere on the canvas. The 16 lines and
    // team 20 seen after Open can therefore not be left over from before the save.
    window.Action("MNU_Game_New")->trigger();
    EXPECT_EQ(h.pool.PoolPath, "Untitled.zb");
    EXPECT_EQ(h.pool.Setup.PoolSize, 64);
    EXPECT_EQ(window.Canvas()->Team(3, 1)->TeamIndex(), 64);

    window.openChoices.push_back({zb::OpenDialogChoice::Chosen, file, {}});
    window.Action("MNU_Game_Open")->trigger();
    EXPECT_EQ(h.pool.PoolPath, file);
    EXPECT_EQ(h.pool.Setup.PoolSize, 16);
    EXPECT_EQ(window.Canvas()->Team(3, 5)->TeamIndex(), 20);
    EXPECT_EQ(window.Canvas()->Team(3, 5)->text().toStdString(), TeamNameOf(20));
    EXPECT_EQ(window.windowTitle(), "Zembrook - Office Pool");

    // The same file again by the other way in, after Close has dropped it from the window.
    window.Action("MNU_Game_Close")->trigger();
    window.Action("mnuSelect(0)")->trigger();
    EXPECT_EQ(h.pool.PoolPath, file);
    h.state.CurrentView = zb::BracketView::Results;
    window.RedrawBracketView();
    EXPECT_EQ(window.Canvas()->Team(5, 0)->TeamIndex(), 0);
    EXPECT_TRUE(h.port.boxes.empty()) << h.port.LastText();

    // A file that cannot be opened is reported and leaves a new untitled
    // pool in the window, the list unchanged: what the fake does too.
    const std::string gone = (std::filesystem::path(file).parent_path() / "gone" / "x.zb").string();
    window.openChoices.push_back({zb::OpenDialogChoice::Chosen, gone, {}});
    window.Action("MNU_Game_Open")->trigger();
    EXPECT_EQ(h.port.LastText().rfind("Error trying to open ", 0), 0u) << h.port.LastText();
    EXPECT_EQ(h.pool.PoolPath, "Untitled.zb");
    EXPECT_EQ(h.pool.Setup.PoolSize, 64);
    EXPECT_EQ(window.windowTitle().toStdString(), "Zembrook - " + h.pool.Setup.TourneyName.RTrimmed());
    EXPECT_EQ(h.settings.PrefRecentFile[1], zb::StoredPathFromUtf8(file));
}

// Pools whose names hold letters beyond the code page: each goes into the
// recent list as saved, survives the settings being written and read again,
// and its menu item opens exactly that file, never a look-alike beside it.
TEST(PoolFile, RecentFilesWithHardNamesOpenExactlyTheirFiles) {
    const auto dir = MakeTempDir("hard");
    // Each name gets a window and settings of its own, so slot 1 and the list of boxes start empty
    // every time.
    for (const zbtest::HardName& n : zbtest::kHardNames) {
        SCOPED_TRACE(n.label);
        RealPoolWindow real;
        WindowHarness& h = real.h;
        TestWindow& window = real.window;
        // The name is used for the folder as well as the file, so both parts of the path have to
        // survive the stored form.
        const std::filesystem::path file = dir / n.name / (n.name + ".zb");
        std::filesystem::create_directories(file.parent_path());
        // The look-alike sits at the path a lossy conversion would lead to, and its content is no
        // pool. Landing there shows up as a wrong path or a message box.
        if (!n.lookalike.empty()) {
            std::filesystem::create_directories(dir / n.lookalike);
            WriteFile(dir / n.lookalike / (n.lookalike + ".zb"), "look-alike");
        }
        window.saveChoices.push_back({zb::SaveDialogResult::Kind::Chosen, file, {}});
        window.Action("MNU_Game_SaveAs")->trigger();
        ASSERT_TRUE(std::filesystem::exists(file));
        EXPECT_EQ(h.settings.PrefRecentFile[1], zb::StoredFromPath(file));

        zb::SettingsRegistry store(MakeTempDir("settings") / "zembrook.ini");
        zb::Registry registry(store);
        ASSERT_TRUE(zb::SaveSettingsToRegistry(h.settings, {registry, real.secrets, h.messages}));
        h.settings = zb::Settings{};
        ASSERT_TRUE(zb::LoadSettingsFromRegistry(h.settings, {registry, real.secrets, h.messages}));
        window.Action("MNU_Game_New")->trigger();
        // Reading the settings back does not touch the menu already built, so it is filled again
        // from the list before its text and target are checked.
        window.Frame().LoadRecentFileMenu();
        EXPECT_EQ(window.Action("mnuSelect(0)")->text(),
                  "&1 " + QString::fromStdString(file.string()).replace(QLatin1Char('&'), QLatin1String("&&")));

        window.Action("mnuSelect(0)")->trigger();
        EXPECT_EQ(std::filesystem::path(h.pool.PoolPath), file);
        EXPECT_EQ(h.settings.PrefRecentFile[1], zb::StoredFromPath(file));
        EXPECT_TRUE(h.port.boxes.empty()) << h.port.LastText();
    }
}

// ---- start-up and shut-down ----

TEST(StartUp, ReportsTheStartupFileAndShowsTheFirstRunDialogs) {
    // One start: the state of the file named on the command line, the two first-run settings, and
    // what the user gets to see. In the third row the tip is switched on but not shown, because a
    // first run brings the welcome dialog in its place.
    struct Case {
        zb::StartupFileState status;
        const char* firstTime;
        const char* tip;
        const char* message;
        int tips, welcomes;
    };
    const Case cases[] = {
        {zb::StartupFileState::NotFound, "N", "Y", "/pools/missing.zb was not found.", 1, 0},
        {zb::StartupFileState::NotValid, "N", "N", "/pools/missing.zb is not valid.", 0, 0},
        {zb::StartupFileState::Fine, "Y", "Y", "", 0, 1},
    };
    for (const auto& c : cases) {
        WindowHarness h;
        // The fake hands back this state whatever the file is; startupName below shows that the
        // name given to Load was passed on.
        h.files.startup = {c.status, "/pools/missing.zb"};
        h.settings.PrefFirstTime = c.firstTime;
        h.settings.PrefTipOfTheDay = c.tip;
        h.settings.PrefMDIState = "0";
        h.window->Load("/pools/missing.zb");
        EXPECT_EQ(h.files.startupName, "/pools/missing.zb");
        EXPECT_EQ(h.port.LastText(), c.message);
        EXPECT_EQ(h.services.tips, c.tips);
        EXPECT_EQ(h.services.welcomes, c.welcomes);
        EXPECT_EQ(h.session.flags.StartupPhase, zb::StartupStage::Running);
        EXPECT_EQ(h.port.status[0], " Ready");
        EXPECT_EQ(h.port.status[1], " Number of Players: 0");
        EXPECT_EQ(h.window->windowTitle(), "Zembrook - Office Pool");
        EXPECT_EQ(h.port.pointer, zb::kPointerDefault);
        EXPECT_EQ(h.window->Action("MNU_Product_Info")->text(), "&About Zembrook...");
        EXPECT_EQ(h.window->Action("MNU_Help_Web")->text(), "Zembrook on the &Web");
    }
}

TEST(StartUp, WelcomesSetupWizardButtonOpensTheWizardOnce) {
    WindowHarness h;
    h.services.welcomeWantsWizard = true;
    h.settings.PrefMDIState = "0";
    h.window->Load("");
    EXPECT_EQ(h.services.welcomes, 1);
    EXPECT_EQ(h.services.wizards, 0);  // not while the start-up runs
    // The wizard is opened from the event loop once Load has returned, so the test has to let
    // events run. The extra round of posted events further down would bring out a second request.
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.services.wizards != 0; }));
    EXPECT_EQ(h.services.wizards, 1);
    EXPECT_EQ(h.state.WizardMode, zb::WizardMode::Setup);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(h.services.wizards, 1);
}

// Two program runs on one program folder and settings file, started by the
// real start-up steps: what the first stores at shut-down, the second reads.
TEST(ShutDown, PlacementAndSplitterSurviveARestart) {
    const auto dir = MakeTempDir("restart");
    std::filesystem::copy_file(ShippedData("TEMPLATE.DAT"), dir / "TEMPLATE.DAT");
    // The working directory belongs to the whole process and start-up may change it, so it is kept
    // here and put back at the end for the tests that follow.
    const auto cwd = std::filesystem::current_path();
    zbtest::StartupDialogCloser startupDialogs;
    // Each call builds a whole program and tears it down again. Only the folder, the settings file
    // and the key file are shared, so what the second run finds must have been written by the
    // first. The body runs before the close, because placement is stored at shut-down.
    auto run = [&](auto&& body) {
        zb::QtMessagePort port;
        zb::Program program(dir, port, dir / "settings.ini", dir / "key");
        zb::MainWindowRun run(program, nullptr);
        zb::RunStartupSteps(program.session, program.SettingsServicesOf(), run);
        body(run.Window(), program.session.settings);
        ASSERT_TRUE(run.Window().close());
    };
    run([](zb::frmMain& window, zb::Settings& settings) {
        EXPECT_EQ(settings.PrefFirstTime.RTrimmed(), "Y");
        window.showNormal();
        window.resize(700, 540);
        window.move(40, 30);
        // SizeControls takes the position by reference and writes back what it settled on. 3000
        // lies within the limits for this width, so it comes back unchanged and is the value
        // expected after the restart.
        double x = 3000;
        window.SizeControls(x);
        EXPECT_EQ(x, 3000);
    });
    run([](zb::frmMain& window, zb::Settings& settings) {
        EXPECT_EQ(settings.PrefFirstTime.RTrimmed(), "N");  // the first run is over
        EXPECT_EQ(settings.PrefMDIState.RTrimmed(), "0");
        EXPECT_EQ(settings.PrefSplitterLeft.RTrimmed(), "3000");
        EXPECT_EQ(window.size(), QSize(700, 540));
        EXPECT_EQ(window.pos(), QPoint(40, 30));
        EXPECT_EQ(window.SplitterLeft(), 3000);
        EXPECT_EQ(window.Splitter()->sizes().at(0), window.PlayerTree()->width());
        EXPECT_EQ(window.windowTitle().toStdString(), "Zembrook - " + std::to_string(zb::CurrentYear()) + " Tournament");
    });
    std::filesystem::current_path(cwd);
}

TEST(ShutDown, TheShellsPartRunsOnce) {
    WindowHarness h;
    h.Load();
    ASSERT_TRUE(h.window->close());
    EXPECT_EQ(h.services.shutDowns, 1);
}

// State "2" opens the window maximised. The height on screen is then not the normal one, so
// closing must write back the stored 7050 and not the maximised size.
TEST(ShutDown, MaximisedKeepsTheLastNormalPlacement) {
    WindowHarness h;
    h.settings.PrefFirstTime = "N";
    h.settings.PrefMDIState = "2";
    h.settings.PrefMDIHeight = "7050";
    h.window->Load("");
    ASSERT_TRUE(h.window->isMaximized());
    ASSERT_TRUE(h.window->close());
    EXPECT_EQ(h.settings.PrefMDIState.RTrimmed(), "2");
    EXPECT_EQ(h.settings.PrefMDIHeight.RTrimmed(), "7050");
}

TEST(ShutDown, PreviewClosesFirst) {
    WindowHarness h;
    h.Load();
    // With the print preview up, the first close only puts the preview away and is refused; no
    // shut-down may run yet. The second close then ends the program.
    h.services.previewShown = true;
    EXPECT_FALSE(h.window->close());
    EXPECT_EQ(h.services.previewModes, std::vector<int>{0});
    EXPECT_EQ(h.services.shutDowns, 0);
    EXPECT_TRUE(h.window->close());
    EXPECT_EQ(h.services.shutDowns, 1);
}

// ---- layout ----

TEST(Layout, SplitterLimits) {
    // The position is held at 1750 or more and at least 1750 short of the width, with the upper
    // limit applied last. At width 3000 that limit is 1250, below the minimum, and wins; at 5000
    // it is 3250, so 4000 comes down to it and 2000 passes.
    EXPECT_EQ(zb::ClampSplitter(500, 3000), 1250);  // the narrow window wins
    EXPECT_EQ(zb::ClampSplitter(500, 5000), 1750);
    EXPECT_EQ(zb::ClampSplitter(4000, 5000), 3250);
    EXPECT_EQ(zb::ClampSplitter(2000, 5000), 2000);

    WindowHarness h;
    h.Load();
    h.window->resize(1000, 600);
    double x = 500;  // the drag bar dropped at 500
    h.window->SizeControls(x);
    EXPECT_EQ(x, 1750);
    EXPECT_EQ(h.window->PlayerTree()->width(), h.window->Splitter()->sizes().at(0));
}

TEST(Layout, BarsFollowTheSettingsAndTheViewMenu) {
    WindowHarness h;
    // Set before Load, which decides from it whether the tool bar is shown and its menu item
    // ticked. Later, the menu items change the bar and the setting together.
    h.settings.PrefToolBar = "N";
    h.Load();
    EXPECT_FALSE(h.window->ToolBar()->isVisible());
    EXPECT_FALSE(h.window->Action("MNU_View_Toolbar")->isChecked());
    EXPECT_TRUE(h.window->statusBar()->isVisible());
    h.window->Action("MNU_View_Toolbar")->trigger();
    EXPECT_TRUE(h.window->ToolBar()->isVisible());
    EXPECT_EQ(h.settings.PrefToolBar.RTrimmed(), "Y");
    h.window->Action("MNU_View_StatusBar")->trigger();
    EXPECT_FALSE(h.window->statusBar()->isVisible());
    EXPECT_EQ(h.settings.PrefStatusBar.RTrimmed(), "N");

    // Four panels: status, player count, date, time.
    for (int panel = 1; panel <= 4; ++panel) {
        EXPECT_TRUE(h.window->findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(panel)));
    }
    EXPECT_FALSE(h.window->StatusPanelText(3).isEmpty());
    EXPECT_FALSE(h.window->StatusPanelText(4).isEmpty());
}

// ---- new player and the autosave ----

TEST(Autosave, RunsAfterTheSetNumberOfNewPlayers) {
    WindowHarness h;
    h.Load();
    h.settings.PrefAutosave = "Y";
    h.settings.PrefAutosavePlayers = "3";
    // A named pool, so the autosave uses the plain save and needs no dialog.
    h.pool.PoolPath = "/pools/office.zb";
    for (int i = 1; i <= 2; ++i) h.window->Action("MNU_Players_New")->trigger();
    EXPECT_EQ(h.files.saves, 0);
    h.window->Action("MNU_Players_New")->trigger();
    EXPECT_EQ(h.files.saves, 1);
    EXPECT_EQ(h.files.modes.back(), zb::SaveMode::Normal);
    EXPECT_EQ(h.state.Files.PlayersSinceSave, 0);
    EXPECT_EQ(h.port.status[0], " Ready");
    EXPECT_EQ(h.services.playerDialogs.back(), "Add");

    // An untitled pool asks for a name each time while Save As is cancelled.
    h.pool.PoolPath = "Untitled.zb";
    h.files.saveAsOutcome = SaveAsResult::Cancelled;
    for (int i = 1; i <= 4; ++i) h.window->Frame().NewPlayer();
    EXPECT_EQ(h.files.saveAs, 2);
    EXPECT_EQ(h.state.Files.PlayersSinceSave, 4);
    EXPECT_EQ(h.port.LastText().rfind("Based on your settings, it is now time to AUTOSAVE your pool.", 0), 0u);
}

TEST(Autosave, HintBeforeTheFirstPlayer) {
    WindowHarness h;
    h.Load();
    h.settings.PrefAutosave = "N";
    h.settings.PrefAutosaveWarn = "Y";
    // The hint depends on the pool having no players yet. The fake player dialog adds nobody, so
    // Able is put in by hand, and the second call must then add no box.
    h.window->Frame().NewPlayer();
    ASSERT_EQ(h.port.boxes.size(), 1u);
    EXPECT_EQ(h.port.boxes[0].text.rfind("Before adding your first player you may want to set AUTOSAVE on.\n\n", 0), 0u);
    AddPlayer(h.pool, "Able");
    h.window->Frame().NewPlayer();
    EXPECT_EQ(h.port.boxes.size(), 1u);
}

// ---- service routines ----

TEST(ServiceRoutines, SortCaptionsAndAlignment) {
    // Code 0 is unsorted and 2 is the team name downwards. From 3 on each round has a pair,
    // upwards then downwards: round index r uses 3 + 2r and 4 + 2r, so 12 is index 4 downwards and
    // 13 is index 5 upwards. Past the sixth round, and below 0, there is no caption.
    zb::SetupRecord setup;
    setup.RoundName[0] = "First Round";
    setup.RoundName[4] = "Final Four";
    setup.RoundName[5] = "Title";
    EXPECT_EQ(zb::SortCaption(0, setup), "Unsorted");
    EXPECT_EQ(zb::SortCaption(2, setup), "Sorted by Team Name (Descending)");
    EXPECT_EQ(zb::SortCaption(3, setup), "Sorted by First Round (Ascending)");
    EXPECT_EQ(zb::SortCaption(12, setup), "Sorted by Final Four (Descending)");
    EXPECT_EQ(zb::SortCaption(13, setup), "Sorted by Title (Ascending)");
    EXPECT_FALSE(zb::SortCaption(15, setup));
    EXPECT_FALSE(zb::SortCaption(-1, setup));

    WindowHarness h;
    h.Load();
    // Blanks around the word do not matter, and an unknown word sets nothing: three calls leave
    // just the two values, 7 for Center and 8 for Right.
    h.window->SetPrinterAlignment(" Center ");
    h.window->SetPrinterAlignment("Middle");
    h.window->SetPrinterAlignment("Right");
    EXPECT_EQ(h.services.alignments, (std::vector<int>{7, 8}));
}

TEST(ServiceRoutines, GameInfoOnlyFromTheResults) {
    WindowHarness h;
    h.Load();
    h.state.CurrentView = zb::BracketView::Picks;
    // On the picks view the request ends with the message, before the dialog opens. On the results
    // view the round and slot go into the shared state, where the dialog can find them.
    h.window->ShowGameInfo(2, 3);
    EXPECT_EQ(h.port.LastText(), "You must be in the results screen for this option");
    EXPECT_EQ(h.services.gameInfos, 0);
    h.state.CurrentView = zb::BracketView::Results;
    h.window->ShowGameInfo(2, 3);
    EXPECT_EQ(h.services.gameInfos, 1);
    EXPECT_EQ(h.state.GameInfoRound, 2);
    EXPECT_EQ(h.state.GameInfoSlot, 3);
    EXPECT_EQ(h.port.pointer, zb::kPointerDefault);
}

TEST(ServiceRoutines, SoundsOpenReportsMenus) {
    WindowHarness h;
    h.Load();
    // The closing slash is needed because the file name is joined straight on to this folder.
    h.services.soundDir = MakeTempDir("snd").string() + "/";
    h.window->PlaySound("TADA");
    EXPECT_EQ(h.services.played.back(), h.services.soundDir + "TADA.wav");
    EXPECT_EQ(h.port.beeps, 1);  // no such file: one beep
    EXPECT_EQ(h.port.pointer, zb::kPointerDefault);
    std::ofstream(h.services.soundDir + "DING.wav") << "RIFF";
    h.window->PlaySound("DING");
    EXPECT_EQ(h.port.beeps, 1);

    h.session.flags.CurrentReportCode = zb::ReportCode::Standings;
    // Both reports count as open, yet only the one named by CurrentReportCode is repainted. With
    // Standings current neither is, which the sum of 0 shows.
    h.state.SummaryOpen = h.state.HistoryOpen = true;
    h.window->RefreshOpenReports();
    EXPECT_EQ(h.services.summaryRepaints + h.services.historyRepaints, 0);
    h.session.flags.CurrentReportCode = zb::ReportCode::ChampionsSummary;
    h.window->RefreshOpenReports();
    h.session.flags.CurrentReportCode = zb::ReportCode::TournamentHistory;
    h.window->RefreshOpenReports();
    EXPECT_EQ(h.services.summaryRepaints, 1);
    EXPECT_EQ(h.services.historyRepaints, 1);

    h.window->SetClipboardMenus(zb::MenuSwitch::Disable);
    EXPECT_FALSE(h.window->Action("TreeMenu_Paste")->isEnabled());
    h.window->SetClipboardMenus(zb::MenuSwitch::Enable);
    EXPECT_TRUE(h.window->Action("TreeMenu_Copy")->isEnabled());

    // The history report exists only with a history file. Its menu items and the tenth package
    // member, index 9, have to switch together, or a package would ask for a report the menus do
    // not offer.
    h.pool.Template.HistoryFile = "history.txt";
    h.window->SetHistoryMenus();
    EXPECT_TRUE(h.window->Action("MNU_Tools_History")->isVisible());
    EXPECT_EQ(h.pool.Report.PackageMembers.bytes[9], 'Y');
    h.pool.Template.HistoryFile = "";
    h.window->SetHistoryMenus();
    EXPECT_FALSE(h.window->Action("MNU_Print_Tournament_History")->isVisible());
    EXPECT_EQ(h.pool.Report.PackageMembers.bytes[9], 'N');

    // Only the results are locked, so the players' item must stay unticked: the two locks are
    // shown independently.
    h.pool.Setup.LockResults = "Y";
    h.window->SetLockMenus();
    EXPECT_TRUE(h.window->Action("MNU_Tournament_Lock_Results")->isChecked());
    EXPECT_FALSE(h.window->Action("MNU_Tournament_Lock_Players")->isChecked());
}

}  // namespace
}  // namespace zbtest
