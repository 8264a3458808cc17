// The report output folder of a tournament: a folder named after it inside
// the program folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "model/StoredPath.h"

namespace zb {

// The name becomes one plain folder name (no separators, no leading or
// trailing dots, so never ".."), "Pool" when nothing is left of it.
StoredPath TournamentOutputFolder(const std::filesystem::path& programFolder, std::string_view tourneyName);
// The same folder as the disk names it.
std::filesystem::path TournamentOutputFolderPath(const std::filesystem::path& programFolder, std::string_view tourneyName);

// A name as one plain file or folder name: unsafe characters become "_",
// leading and trailing blanks and dots go; "" when nothing is left.
std::string SafeFileStem(std::string_view name);

}  // namespace zb
