// Where this installation keeps its files: the per-user program folder and
// the shipped data folder beside the program.
#pragma once

#include <filesystem>

namespace zb {

// $ZEMBROOK_HOME, else "zembrook" in the user's data folder.
std::filesystem::path ProgramFolderPath();

// The files shipped with the program: "data" beside the executable, or one
// level up (a build folder inside the source tree), or share/zembrook of
// the installation prefix. Empty when none exists.
std::filesystem::path ShippedDataFolder();

}  // namespace zb
