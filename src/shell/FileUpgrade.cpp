/*
 * Checks that the wizard can be run before handing it to the port, so a missing program and a
 * failed start give different messages.
 */
#include "shell/FileUpgrade.h"

#include <unistd.h>

#include <string>
#include <vector>

#include "model/Text.h"

namespace zb {

void RunFileUpgradeWizard(std::string_view file, const std::filesystem::path& installedFolder, ShellPort& port,
                          Messages& messages) {
    const std::filesystem::path program = installedFolder / kFileUpgradeProgram;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(program, ec) || access(program.c_str(), X_OK) != 0) {
        messages.ShowErrorMessage("The File Upgrade Wizard is not installed.\n\nPlease re-install Zembrook.");
        return;
    }
    std::vector<std::string> args;
    const std::string_view trimmed = Trim(file);
    // A blank name adds no argument at all, so the wizard is not handed an empty one.
    if (!trimmed.empty()) args.emplace_back(trimmed);
    if (!port.StartProgram(program, args)) {
        messages.ShowErrorMessage("The File Upgrade Wizard could not be started.\n\nPlease re-install Zembrook.");
    }
}

}  // namespace zb
