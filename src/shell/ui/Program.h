// The program's shell services on Qt for one run, and the start-up that
// main() hands over to.
#pragma once

#include <QApplication>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/QtMessagePort.h"
#include "platform/SecretStore.h"
#include "platform/SettingsRegistry.h"
#include "platform/Shell.h"
#include "shell/PathFence.h"
#include "shell/PrivateFiles.h"
#include "shell/Session.h"
#include "shell/ShellServices.h"
#include "shell/Startup.h"
#include "shell/Warnings.h"
#include "shell/Working.h"
#include "shell/ui/Warning.h"

namespace zb {

class Program {
public:
    // The settings file and the password key come from the user's
    // configuration folder unless given.
    Program(std::filesystem::path programFolder, QtMessagePort& messagePort,
            const std::filesystem::path& settingsFile = DefaultSettingsPath(),
            const std::filesystem::path& keyFile = DefaultKeyPath());

    SettingsServices SettingsServicesOf() { return {registry, secrets, messages}; }
    WarningContext CurrentWarningContext();

    // First, so the run's private files go last, when everything else has ended.
    PrivateFileSweep privateFiles;
    Session session;
    QtMessagePort& messagePort;
    Messages messages;
    SettingsRegistry registryPort;
    Registry registry;
    SecretStore secrets;
    QtShellPort shellPort;
    QtWarningDialogPort warningDialog;
    Warnings warnings;
    ShellServices shell;
    WorkingController working;
};

// The program folder and the program's own files (settings, password key),
// against which the paths a pool names are checked.
inline PathFence ProgramPathFence(const Program& program) {
    return PathFence{program.session.ProgramFolder, {program.registryPort.Path(), program.secrets.Path()}};
}

// Builds the main window of the run; it closes `splash` when it loads.
using MainWindowMaker = std::function<std::unique_ptr<MainWindowLoader>(Program& program, QWidget* splash)>;

// Main: the entry checks on the program's arguments, then the splash window
// whose timer runs the start-up steps; returns the program's exit status.
int RunStartup(QApplication& app, const MainWindowMaker& makeMainWindow);
// The same with the plain start-up window.
int RunStartup(QApplication& app);

}  // namespace zb
