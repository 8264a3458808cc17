// The File Upgrade Wizard: a separate program beside the installed program,
// not part of this system. It is started on its own and nothing waits for it.
#pragma once

#include <filesystem>
#include <string_view>

#include "model/Messages.h"
#include "shell/ShellServices.h"

namespace zb {

inline constexpr std::string_view kFileUpgradeProgram = "zbfileup";

// Starts the wizard from `installedFolder`, with the trimmed `file` as its one
// argument when there is one; without it, the message that it is not installed.
void RunFileUpgradeWizard(std::string_view file, const std::filesystem::path& installedFolder, ShellPort& port,
                          Messages& messages);

}  // namespace zb
