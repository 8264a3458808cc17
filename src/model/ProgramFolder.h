// The per-user program folder: where the program keeps the files it reads
// and writes beside the pool files (TEMPLATE.DAT, TIPS.DAT, WEBSITES.DAT,
// FOLDERS.DAT, help, sounds...). The shipped files are copied into it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/Errors.h"
#include "model/StoredPath.h"

namespace zb {

// $ZEMBROOK_HOME when it is set and not empty, else "zembrook" in the
// user's data folder. `homeVariable` is the variable's value or null.
std::filesystem::path ResolveProgramFolder(const char* homeVariable,
                                           const std::filesystem::path& userDataFolder);

struct SeedFailure {
    std::filesystem::path path;
    Failure failure;
};

// Copies every shipped file that the program folder lacks, keeping the
// shipped sub-folders. Files already there are never replaced: the program
// and the user may have changed them. Returns the copies that failed.
std::vector<SeedFailure> SeedProgramFolder(const std::filesystem::path& shippedFolder,
                                           const std::filesystem::path& programFolder);

// A file a template names in a folder of the program folder (teams/,
// history/): one name, with no separator of either system, so it never
// leads out of that folder.
bool IsProgramListName(const std::filesystem::path& name);

// The template definitions (TEMPLATE.DAT) the program cannot run without.
bool TemplateFileExists(const std::filesystem::path& programFolder);

// The folder where the older version's INI files and the sounds are looked
// for: the program folder, always ending in exactly one '/'.
std::string GetWindowsDir(const std::filesystem::path& programFolder);

// The wave file of a sound name ("TADA", "DING") under the program folder.
std::filesystem::path SoundFilePath(const std::filesystem::path& programFolder,
                                    std::string_view soundName);

}  // namespace zb
