// What the main window asks of windows and services that other parts of the
// program provide: the shell's dialogs and files, the player dialog, the
// setup wizard, the report preview and printing control, the game
// information dialog. Every call here is inert until its provider is
// connected: it shows nothing, changes nothing and reports no success.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/Errors.h"

namespace zb {

class FrameServices {
public:
    virtual ~FrameServices() = default;

    // Shell: the pool organiser; true (with the pool's path) when it closed
    // with a pool to open.
    virtual bool ShowPoolOrganizer(std::string& /*selectedPoolPath*/) { return false; }
    virtual void ShowTips() {}
    // The welcome dialog; true when its Setup Wizard button was pressed.
    virtual bool ShowWelcome() { return false; }
    virtual void ApplyTeamCursor() {}
    // The shell's part of shut-down: help closed, the settings and the
    // custom web sites written.
    virtual void ShutDown() {}
    // The wave file of a sound name.
    virtual std::string SoundFile(std::string_view name) { return std::string(name) + ".wav"; }
    // Plays a wave file to its end; false when it could not be played.
    virtual bool PlayWaveFile(const std::string& /*path*/) { return false; }

    // The player dialog in "Add" or "Update" mode.
    virtual void ShowPlayerDialog(std::string_view /*mode*/) {}
    // The setup wizard for the mode left in the window state.
    virtual void LaunchPoolWizard() {}
    // The game information dialog for GameInfoRound and GameInfoSlot.
    virtual void ShowGameInfo() {}
    // Scoring: counts the decided results again and updates RoundsCompleted.
    virtual void RefreshTournamentStatus() {}
    // The history dialog opened on a new champion and runner-up.
    virtual void ShowHistoryForChampion(std::string_view /*winner*/, std::string_view /*runnerUp*/) {}

    // Report preview and the printing control.
    virtual bool PreviewShown() { return false; }
    virtual void SetPreviewMode(int /*flag*/) {}
    virtual std::optional<Failure> SetPrinterOptions() { return std::nullopt; }
    virtual void SetPrinterTextAlignment(int /*code*/) {}
    virtual void RepaintChampionsSummary() {}
    virtual void RepaintHistory() {}
};

}  // namespace zb
