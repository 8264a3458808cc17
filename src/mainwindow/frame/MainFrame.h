// The main window's frame without its widgets: the one save rule that guards
// every command dropping the open pool, the file commands, the recent files,
// the pools chosen elsewhere, the autosave after new players and the opening
// of the start-up pool.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "mainwindow/frame/CommandSeams.h"
#include "shell/Settings.h"
#include "mainwindow/frame/FrameWindow.h"
#include "mainwindow/frame/MainWindowState.h"
#include "mainwindow/frame/PoolFilePort.h"
#include "model/Messages.h"
#include "shell/Session.h"

namespace zb {

class MainFrame {
public:
    MainFrame(Session& session, MainWindowState& state, Messages& messages, PoolFilePort& files,
              FrameWindow& window, CommandSeams seams);

    // True when the pool may be dropped: nothing unsaved, or the organiser
    // answered No, or the save he asked for succeeded.
    bool PassSaveRule();
    void PromptSaveChanges();

    void NewPoolCommand();
    void ClosePoolCommand();
    void SavePool();
    void SaveAsCommand();
    enum class OpenFrom { Menu, ToolBar };
    void OpenPoolCommand(OpenFrom from);
    void RecentFileCommand(int item);  // item 0-3
    void SelectedPoolOrganizer();
    void OpenOrganizerPool();
    void OpenWizardPool();

    void LoadRecentFileMenu();

    void NewPlayer();

    // Start-up from the moment the window is shown: the start-up pool, its
    // messages, the tip of the day or the welcome dialog.
    void OpenStartupPool(const std::filesystem::path& commandLine);

    bool IsUntitled() const;

private:
    bool SaveOpenPool();
    void RefreshAfterPool();
    bool LoadPath(const std::filesystem::path& path);
    // Puts the open pool on top of the recent files.
    void RememberOpenPool();
    void OpenNamedPool(const std::filesystem::path& path, std::string_view failureSentence);

    Pool& pool_;
    Settings& settings_;
    RunFlags& flags_;
    MainWindowState& state_;
    Messages& msg_;
    PoolFilePort& files_;
    FrameWindow& window_;
    CommandSeams seams_;
};

}  // namespace zb
