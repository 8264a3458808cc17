// What the main window hands to the shell: help, the browser and the
// product's pages, the export file dialog and editor, the preferences, the
// about box, product updates, the file upgrade wizard, the tips, the pool
// organiser, and the shell's own steps at start-up and shut-down.
#pragma once

#include <string>
#include <string_view>

#include "shell/CommandSeam.h"
#include "shell/ExportFile.h"
#include "shell/ShellServices.h"

namespace zb {

class ShellCommands : public CommandSeam, public ExportFileDialog {
public:
    using CommandSeam::CommandSeam;

    // Commands.
    virtual void ShowHelp(HelpCommand /*command*/, int /*helpContextId*/) { NotAvailable(); }
    virtual void OpenProductWebPage(ProductPage /*page*/) { NotAvailable(); }
    virtual void OpenInBrowser(std::string_view /*address*/) { NotAvailable(); }
    // The "Save Export File As" dialog; nothing is chosen until it exists.
    ExportFileChoice ChooseExportFile(std::string_view /*filter*/, std::string_view /*title*/,
                                      std::string_view /*defaultExtension*/) override {
        NotAvailable();
        return {};
    }
    // Opens a finished export file for the organiser.
    virtual void ShowExportFile(const std::string& /*path*/) { NotAvailable(); }
    virtual void ShowPreferences() { NotAvailable(); }
    virtual void ShowAbout() { NotAvailable(); }
    virtual void CheckForUpdates() { NotAvailable(); }
    virtual void RunFileUpgradeWizard() { NotAvailable(); }
    virtual void ShowTips() { NotAvailable(); }
    // The pool organiser; true (with the pool's path) when it closed with a pool to open.
    virtual bool ShowPoolOrganizer(std::string& /*selectedPoolPath*/) {
        NotAvailable();
        return false;
    }

    // Steps the program takes by itself: silent until built.
    // The tip of the day when the program starts.
    virtual void ShowStartupTips() {}
    // The welcome dialog of the first run; true when its Setup Wizard button was pressed.
    virtual bool ShowWelcome() { return false; }
    virtual void ApplyTeamCursor() {}
    // The shell's part of shut-down: help closed, the settings and the custom web sites written.
    virtual void ShutDown() {}
    // The wave file of a sound name.
    virtual std::string SoundFile(std::string_view name) { return std::string(name) + ".wav"; }
    // Plays a wave file to its end; false when it could not be played.
    virtual bool PlayWaveFile(const std::string& /*path*/) { return false; }
};

}  // namespace zb
