// What the main window hands to the shell: help, the browser and the
// product's pages, the export file dialog and editor, the preferences, the
// about box, product updates, the file upgrade wizard, the tips, the pool
// organiser, and the shell's own steps at start-up and shut-down.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "shell/CommandSeam.h"
#include "shell/ExportFile.h"
#include "shell/ShellServices.h"

namespace zb {

class ShellCommands : public CommandSeam, public ExportFileDialog {
public:
    // Commands.
    virtual void ShowHelp(HelpCommand command, int helpContextId) = 0;
    virtual void OpenProductWebPage(ProductPage page) = 0;
    virtual void OpenInBrowser(std::string_view address) = 0;
    // The "Save Export File As" dialog (ExportFileDialog).
    ExportFileChoice ChooseExportFile(std::string_view filter, std::string_view title,
                                      std::string_view defaultExtension) override = 0;
    // Opens a finished export file for the organiser.
    virtual void ShowExportFile(const StoredPath& path) = 0;
    virtual void ShowPreferences() = 0;
    virtual void ShowAbout() = 0;
    virtual void CheckForUpdates() = 0;
    virtual void RunFileUpgradeWizard() = 0;
    virtual void ShowTips() = 0;
    // The pool organiser; true (with the pool's path) when it closed with a pool to open.
    virtual bool ShowPoolOrganizer(std::filesystem::path& selectedPoolPath) = 0;

    // Steps the program takes by itself.
    // The tip of the day when the program starts.
    virtual void ShowStartupTips() = 0;
    // The welcome dialog of the first run; true when its Setup Wizard button was pressed.
    virtual bool ShowWelcome() = 0;
    virtual void ApplyTeamCursor() = 0;
    // The shell's part of shut-down: help closed, the settings and the custom web sites written.
    virtual void ShutDown() = 0;
    // The wave file of a sound name.
    virtual std::filesystem::path SoundFile(std::string_view name) = 0;
    // Plays a wave file to its end; false when it could not be played.
    virtual bool PlayWaveFile(const std::filesystem::path& path) = 0;
};

}  // namespace zb
