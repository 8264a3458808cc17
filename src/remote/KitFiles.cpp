/*
 * Finds the kit folder and its installer through one shared name search: the installer lookup
 * resolves the folder first, then searches inside it, and a failed disk check counts as not found.
 */
#include "remote/KitFiles.h"

#include "model/Text.h"
#include "remote/RemoteKit.h"

#include <system_error>

namespace zb {

namespace fs = std::filesystem;

namespace {

}  // namespace

std::optional<fs::path> FindEntryIgnoringCase(const fs::path& folder, std::string_view name) {
    std::error_code ec;
    const fs::path exact = folder / fs::path(std::string(name));
    // With "Remote" and "remote" both on disk, asking for "remote" gives that one, though "Remote"
    // sorts first.
    if (fs::exists(exact, ec)) return exact;
    std::optional<fs::path> found;
    // An unreadable folder yields no entries; an error midway ends the scan but keeps the match so
    // far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        // The first in name order, so the choice does not depend on the disk.
        if (EqualsNoCase(entry, name) && (!found || entry < found->filename().string())) found = it->path();
    }
    return found;
}

std::optional<fs::path> RemoteKitFolder(const fs::path& programFolder) {
    auto folder = FindEntryIgnoringCase(programFolder, kRemoteKitFolder);
    std::error_code ec;
    if (!folder || !fs::is_directory(*folder, ec)) return std::nullopt;
    return folder;
}

std::optional<fs::path> KitSetupFile(const fs::path& programFolder) {
    const auto folder = RemoteKitFolder(programFolder);
    if (!folder) return std::nullopt;
    auto file = FindEntryIgnoringCase(*folder, kRemoteSetupFile);
    std::error_code ec;
    // Links are followed, so a link to a regular file passes.
    if (!file || !fs::is_regular_file(*file, ec)) return std::nullopt;
    return file;
}

}  // namespace zb
