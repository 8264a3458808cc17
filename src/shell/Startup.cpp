#include "shell/Startup.h"

#include <cctype>

#include "model/Text.h"
#include "shell/Migration.h"
#include "model/ProgramFolder.h"

namespace zb {

std::string JoinCommandLine(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& a : args) {
        if (!line.empty()) line += ' ';
        line += a;
    }
    return line;
}

bool IsRemotePickCommandLine(std::string_view commandLine) {
    const std::string_view t = Trim(commandLine);
    if (t.size() <= 3) return false;
    const std::string_view ext = t.substr(t.size() - 3);
    return EqualsNoCase(ext, "zbp");
}

std::filesystem::path ResolveCommandLinePath(const std::filesystem::path& commandLine) {
    const std::string line = commandLine.string();
    const std::filesystem::path path(std::string(Trim(line)));
    if (path.empty() || path.is_absolute()) return commandLine;
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    if (ec) return commandLine;
    return here / path;
}

std::string RemotePickRefusalText() {
    return "You cannot directly load Zembrook Remote picks files through the command line.\n\n"
           "Please use the Load Player Picks option under the Remote menu item.";
}

std::string TemplateMissingText() {
    return "The templates definition file was not found so the program cannot continue.\r\n\r\n"
           "Please re-install Zembrook.";
}

bool RunMainChecks(RunFlags& flags, Messages& messages, const std::vector<std::string>& args,
                   const std::filesystem::path& shippedFolder, const std::filesystem::path& programFolder) {
    messages.SetMousePointer(kPointerHourglass);
    flags.WorkingDialogActive = false;
    flags.BuildingWebSite = false;
    flags.CommandLine = JoinCommandLine(args);
    if (IsRemotePickCommandLine(flags.CommandLine.string())) {
        messages.ShowStartupError(RemotePickRefusalText());
        flags.CommandLine.clear();
    }
    // The start-up makes the program folder the current folder later on; a
    // relative pool name means the folder the program was started in.
    flags.CommandLine = ResolveCommandLinePath(flags.CommandLine);
    // First run: the shipped files become the user's own copies.
    for (const SeedFailure& f : SeedProgramFolder(shippedFolder, programFolder)) {
        messages.ShowStartupError(
            FailureText("An error occurred trying to copy the program's files to " + PathText(f.path) + ".",
                        f.failure));
        break;  // one message is enough; the template check tells what matters
    }
    if (!TemplateFileExists(programFolder)) {
        messages.ShowStartupError(TemplateMissingText());
        return false;
    }
    return true;
}

void RunStartupSteps(Session& session, SettingsServices services, MainWindowLoader& mainWindow) {
    std::error_code ec;
    std::filesystem::current_path(session.ProgramFolder, ec);
    // The help pages are found under the program folder by the shell services.
    SetupRegistry(session.settings, services, GetWindowsDir(session.ProgramFolder), session.flags);
    if (!LoadSettingsFromRegistry(session.settings, services, true)) session.flags.ErrorFlag = true;
    InitPlayerCapacity(session.pool.Players, session.settings.PlayerCapacity);
    LoadWebSites(session.sites, session.ProgramFolder, services.messages);
    InitColorTable(session.colors);
    mainWindow.LoadMainWindow();
}

void RunShutdown(Session& session, SettingsServices services, ShellServices& shell) {
    shell.ShowHelp(HelpCommand::Quit);
    // The table may have grown during the run; the next run starts at that size.
    session.settings.PlayerCapacity = session.pool.Players.PlayerCapacity;
    if (!SaveSettingsToRegistry(session.settings, services)) session.flags.ErrorFlag = true;
    SaveWebSites(session.sites, session.ProgramFolder, services.messages);
}

}  // namespace zb
