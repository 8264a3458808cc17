// The report output folder of a tournament: a folder named after it inside
// the program folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zb {

// The name becomes one plain folder name (no separators, no leading or
// trailing dots, so never ".."), "Pool" when nothing is left of it.
std::string TournamentOutputFolder(const std::filesystem::path& programFolder, std::string_view tourneyName);

}  // namespace zb
