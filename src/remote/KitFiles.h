// The remote kit beside the program: the "remote" folder and the files in
// it, each under one spelling and found whatever the letter case on disk.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace zb {

// The entry of `folder` named `name` in any letter case (ASCII); the exact
// name first. nullopt when the folder holds none.
std::optional<std::filesystem::path> FindEntryIgnoringCase(const std::filesystem::path& folder, std::string_view name);

// The kit folder "remote" in the program folder, when it is a folder.
std::optional<std::filesystem::path> RemoteKitFolder(const std::filesystem::path& programFolder);

// The kit's installer "remote/zbrsetup.exe", when it is a file.
std::optional<std::filesystem::path> KitSetupFile(const std::filesystem::path& programFolder);

}  // namespace zb
