// The program's way in: the entry checks before the splash window, the
// start-up steps after it, and the shell's part of shut-down.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/Messages.h"
#include "shell/RunFlags.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "shell/ShellServices.h"

namespace zb {

// The arguments (native paths) as one command line, each argument kept whole.
std::string JoinCommandLine(const std::vector<std::string>& args);

// A remote pick file (".zbp" in any case) is not opened from the command line.
bool IsRemotePickCommandLine(std::string_view commandLine);
std::string RemotePickRefusalText();

// A relative pool name of the command line as a path from the current folder
// (the one the program was started in); other command lines unchanged.
std::filesystem::path ResolveCommandLinePath(const std::filesystem::path& commandLine);
std::string TemplateMissingText();

// What Main does before the splash window: hourglass, run flags, the command
// line and its remote pick check, the shipped files, the template check.
// False when the program must end (the template file is missing); nothing
// of the settings has been touched then.
bool RunMainChecks(RunFlags& flags, Messages& messages, const std::vector<std::string>& args,
                   const std::filesystem::path& shippedFolder, const std::filesystem::path& programFolder);

// The main window that start-up hands over to. Its load shows the window,
// closes the splash window, opens the start-up pool and restores the pointer.
class MainWindowLoader {
public:
    virtual ~MainWindowLoader() = default;
    virtual void LoadMainWindow() = 0;
};

// The splash timer's steps: the program folder as the current folder, the
// settings carried over and loaded, the custom web sites, the colour table,
// then the main window. A failed step reports itself and the next one runs.
void RunStartupSteps(Session& session, SettingsServices services, MainWindowLoader& mainWindow);

// The shell's part of shut-down, after the main window has stored its
// placement: the help closed, every setting and the custom web sites written.
void RunShutdown(Session& session, SettingsServices services, ShellServices& shell);

}  // namespace zb
