/*
 * Carries out the main window's pool commands: new, close, open, save, recent files, the
 * organiser's and wizard's pools, adding a player, and start-up. A command that would replace the
 * open pool first passes the save rule, which may ask the user and stop the command. A chosen file
 * then goes through LoadPath, and only a successful load puts it in the recent-file list. The
 * pool's own path ties the steps together: it tells the loader what to read and decides whether a
 * save must ask for a name.
 */
#include "mainwindow/frame/MainFrame.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "mainwindow/frame/FrameRoutines.h"
#include "model/Text.h"
#include "model/EventEntry.h"
#include "model/ProgramFolder.h"
#include "model/StoredPath.h"

namespace zb {

namespace {

// The error_code overload reports a failed lookup as false instead of throwing. An empty path or a
// folder also counts as not found.
bool FileExists(const std::filesystem::path& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

MessageText NotFoundText(const std::filesystem::path& path) {
    return "Pool file: \n\n" + PathText(path) + "\n\nnot found.";
}

MessageText ErrorTail(const Failure& f) {
    return "Error: " + std::to_string(f.number) + "/" + f.description;
}

}  // namespace

MainFrame::MainFrame(Session& session, MainWindowState& state, Messages& messages, PoolFilePort& files,
                     FrameWindow& window, CommandSeams seams)
    : pool_(session.pool),
      settings_(session.settings),
      flags_(session.flags),
      state_(state),
      msg_(messages),
      files_(files),
      window_(window),
      seams_(seams) {}

bool MainFrame::IsUntitled() const { return IsUntitledPoolPath(pool_.PoolPath); }

// ---- the save rule ----

bool MainFrame::PassSaveRule() {
    // Either flag alone is enough to ask. Answering No also passes the rule, and the caller then
    // goes on without saving.
    if (!pool_.PoolChanged && !pool_.PairingsDirty) return true;
    PromptSaveChanges();
    return !state_.Files.SavePromptCancelled;
}

void MainFrame::PromptSaveChanges() {
    // Cleared first, so that a cancel left from an earlier prompt cannot stop this command.
    state_.Files.SavePromptCancelled = false;
    msg_.Port().Beep();
    const std::string title = pool_.Setup.TourneyName.RTrimmed();
    const int answer = msg_.AskYesNoCancel("Save changes to " + title + "?", MessageIcon::Question, "Zembrook");
    if (answer == kAnswerYes) {
        // A save that failed or was cancelled stops the command: the pool
        // must not be dropped while its changes are only in memory.
        if (!SaveOpenPool()) state_.Files.SavePromptCancelled = true;
    } else if (answer != kAnswerNo) {
        // Any answer other than Yes or No counts as a cancel.
        state_.Files.SavePromptCancelled = true;
    }
}

// An untitled pool has no file of its own to write, so it goes through Save As. Backing out of
// that dialog returns false, which the save prompt treats as a cancel.
bool MainFrame::SaveOpenPool() {
    if (IsUntitled()) return files_.SaveFileAs() == SaveAsResult::Saved;
    return files_.SavePoolFile(SaveMode::Normal);
}

// ---- file commands ----

void MainFrame::RefreshAfterPool() {
    SetHistoryMenus(pool_, &window_);
    window_.RefreshPoolDisplay();
    window_.ShowPlayerCount();
    window_.LoadPlayerTree();
    window_.ClearBracketDisplay();
}

void MainFrame::NewPoolCommand() {
    if (!PassSaveRule()) return;
    files_.NewPool();
}

// Closing ends in a new pool, so the commands have a pool to work on afterwards.
void MainFrame::ClosePoolCommand() {
    PointerGuard pointer(msg_);
    if (!PassSaveRule()) return;
    files_.NewPool();
}

void MainFrame::SavePool() {
    BusyPointer busy(msg_);
    SaveOpenPool();
}

void MainFrame::SaveAsCommand() { files_.SaveFileAs(); }

// The loader takes no argument and reads the file named by PoolPath, so the path must be set
// before the call. Callers pass the save rule first, because the open pool is replaced.
bool MainFrame::LoadPath(const std::filesystem::path& path) {
    pool_.PoolPath = path;
    // A failed load leaves a new untitled pool, so no later Save writes over the file.
    return files_.LoadPoolFile() == LoadResult::Loaded;
}

void MainFrame::OpenPoolCommand(OpenFrom from) {
    if (!PassSaveRule()) return;
    // The lambda limits the normal pointer to the time the dialog is open; it is released before
    // the hourglass below starts.
    const OpenDialogChoice choice = [this] {
        NormalPointer normal(msg_);
        return window_.ShowOpenDialog();
    }();
    BusyPointer busy(msg_);
    // A cancelled dialog matches neither branch, so the open pool stays as it is.
    if (choice.kind == OpenDialogChoice::Failed) {
        if (from == OpenFrom::ToolBar) {
            msg_.ShowErrorMessage(FailureText("An error occurred trying to select file.", choice.failure));
        } else {
            msg_.ShowInfoMessage(FailureText("An error has been encountered with the File Open dialog.", choice.failure));
        }
    } else if (choice.kind == OpenDialogChoice::Chosen) {
        if (LoadPath(choice.path)) RememberOpenPool();
    }
}

void MainFrame::RecentFileCommand(int item) {
    // Items count from 0 and the stored list from 1, so item 2 reads entry 3 and item 3 reads the
    // last one, entry 4.
    if (item < 0 || item > 3) return;
    // The item's file is taken before the save rule: a Save As there puts
    // its own file at the top of the list.
    const StoredPath entry =
        settings_.PrefRecentFile[static_cast<std::size_t>(item) + 1];
    if (!PassSaveRule()) return;
    BusyPointer busy(msg_);
    try {
        if (!entry.empty()) {
            const std::filesystem::path path = PathFromStored(entry);
            // Checked before loading, because a failed load would already have given up the open
            // pool. A missing file costs only a message.
            if (!FileExists(path)) {
                msg_.ShowInfoMessage(NotFoundText(path));
            } else if (LoadPath(path)) {
                UpdateRecentFiles(settings_, entry, &window_);
            }
        }
    } catch (const std::exception& e) {
        msg_.ShowInfoMessage(ErrorTail(FailureOf(e)));
    }
}

void MainFrame::SelectedPoolOrganizer() {
    BusyPointer busy(msg_);
    // Reset first, so an earlier choice does not linger when the organiser closes without a pool.
    state_.OrganizerAction = OrganizerChoice::None;
    std::filesystem::path selected;
    if (seams_.shell.ShowPoolOrganizer(selected)) {
        state_.OrganizerAction = OrganizerChoice::OpenPool;
        state_.SelectedPoolPath = selected;
        OpenOrganizerPool();
    }
}

// Shared by the organiser and the wizard. The failure sentence goes in front of the error text
// only when something throws; a missing file gets its own message.
void MainFrame::OpenNamedPool(const std::filesystem::path& name, std::string_view failureSentence) {
    if (!PassSaveRule()) return;
    BusyPointer busy(msg_);
    try {
        // The name as the organiser or the wizard gave it: a blank at an end
        // is the name's own.
        if (!FileExists(name)) {
            msg_.ShowInfoMessage(NotFoundText(name));
        } else if (LoadPath(name)) {
            RememberOpenPool();
        }
    } catch (const std::exception& e) {
        msg_.ShowInfoMessage(MessageText(failureSentence) + ErrorTail(FailureOf(e)));
    }
}

// Takes the path from the pool, so it belongs after a successful load.
void MainFrame::RememberOpenPool() {
    UpdateRecentFiles(settings_, StoredFromPath(pool_.PoolPath), &window_);
}

void MainFrame::OpenOrganizerPool() { OpenNamedPool(state_.SelectedPoolPath, ""); }

void MainFrame::OpenWizardPool() {
    OpenNamedPool(state_.MiniPoolPath, "An error has occurred trying to load the pool file\n\n");
}

// ---- recent files ----

void MainFrame::LoadRecentFileMenu() {
    // A copy, because each update below rewrites the list being read. With A, B, C, D stored, the
    // calls run D, C, B, A and leave A on top again.
    const auto stored = settings_.PrefRecentFile;
    // Oldest first: each call puts its file on top, so the list ends in the stored order.
    for (std::size_t k = 4; k >= 1; --k) {
        const StoredPath& path = stored[k];
        if (!path.IsBlank()) UpdateRecentFiles(settings_, path, &window_);
    }
}

// ---- new player and the autosave ----

void MainFrame::NewPlayer() {
    if (pool_.Players.PlayerCount == 0 && settings_.PrefAutosave.Is('N') && settings_.PrefAutosaveWarn.Is('Y')) {
        msg_.ShowInfoMessage(
            "Before adding your first player you may want to set AUTOSAVE on.\n\n"
            "This feature will allow you to specify a number of players that you want to add and then have "
            "the system AUTOSAVE them.  If you are going to be entering alot of players we recommend you turn "
            "this feature on.\n\nYou can set this option from the Tools tab of the Preferences window.");
    }
    seams_.tools.ShowPlayerDialog(PlayerDialogMode::Add);
    // With 10 stored, a count of 9 returns here and a count of 10 saves. A text without a leading
    // number reads as 0, so the save then runs after every use of the dialog.
    if (!settings_.PrefAutosave.Is('Y') || state_.Files.PlayersSinceSave < ValOf(settings_.PrefAutosavePlayers.View())) {
        return;
    }

    msg_.SetStatusPanel(1, "Autosaving file...");
    {
        BusyPointer busy(msg_);
        if (IsUntitled()) {
            msg_.ShowInfoMessage(
                "Based on your settings, it is now time to AUTOSAVE your pool.  Since you have not saved your file "
                "before, you must now provide a file name where you would like to save your pool.");
            files_.SaveFileAs();
        } else {
            files_.SavePoolFile(SaveMode::Normal);
        }
    }
    // Reached whether or not the save succeeded, so the autosave text does not stay in the panel.
    msg_.SetStatusReady();
}

// ---- start-up ----

void MainFrame::OpenStartupPool(const std::filesystem::path& commandLine) {
    // The phase stays at OpeningPool through the load, the refresh and any message about the file,
    // and becomes Running before the tips or the welcome dialog appear.
    flags_.StartupPhase = StartupStage::OpeningPool;
    const StartupOutcome outcome = files_.OpenStartupFile(commandLine);
    RefreshAfterPool();

    if (outcome.status == StartupFileState::NotFound) {
        msg_.ShowInfoMessage(PathText(outcome.path) + " was not found.");
    } else if (outcome.status == StartupFileState::NotValid) {
        msg_.ShowInfoMessage(PathText(outcome.path) + " is not valid.");
    }
    flags_.StartupPhase = StartupStage::Running;
    // Tips and the welcome dialog exclude each other: a first run gets only the welcome, and later
    // runs get the tips unless they are switched off.
    if (!settings_.PrefTipOfTheDay.Is('N') && !settings_.PrefFirstTime.Is('Y')) seams_.shell.ShowStartupTips();
    msg_.SetStatusReady();
    // The welcome dialog is shown by the condition itself, and only on a first run. The wizard is
    // left to the timer instead of being opened from here.
    if (settings_.PrefFirstTime.Is('Y') && seams_.shell.ShowWelcome()) window_.StartNewUserTimer();
    msg_.SetMousePointer(kPointerDefault);
}

}  // namespace zb
