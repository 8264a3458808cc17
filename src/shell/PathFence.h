// Where paths that come from a pool may lead. A pool can come from someone
// else, so every folder it names for pages and every file it names for
// inclusion is resolved in full and checked here before it is used.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Errors.h"
#include "model/NativeName.h"

namespace zb {

struct PathFence {
    // The per-user program folder: its own files and folders are refused,
    // the report and web folders made in it for a new pool are not.
    std::filesystem::path ProgramFolder;
    // Other files of the program's own (the settings file, the password key).
    std::vector<std::filesystem::path> OwnFiles;
};

// The path made absolute, with links, "." and ".." resolved as far as the
// path exists. `viaSystem`, when given, is set when a link on the way lies in
// or points into a system folder.
std::filesystem::path ResolvePath(const std::filesystem::path& path, bool* viaSystem = nullptr);
// Text is no native path: it is converted on purpose before it is judged.
template <TextNotName T>
std::filesystem::path ResolvePath(const T& path, bool* viaSystem = nullptr) = delete;

// A path checked against the fence: the resolved path to use, or why the
// program must not read or write there. Refused: /proc, /sys, /dev, hidden
// files and folders, and the program's own files; the path is judged both
// as written and as resolved, so a link can lead neither in nor out.
struct FencedPath {
    std::filesystem::path path;
    std::optional<Failure> refused;
};
FencedPath CheckFencedPath(const std::filesystem::path& path, const PathFence& fence);
// The same for a path resolved earlier (`resolved`, `viaSystem` from
// ResolvePath): judged without looking at the disk again.
FencedPath CheckFencedResolution(const std::filesystem::path& path, const std::filesystem::path& resolved,
                                 bool viaSystem, const PathFence& fence);
template <class P, class R>
    requires TextNotName<P> || TextNotName<R>
FencedPath CheckFencedResolution(const P& path, const R& resolved, bool viaSystem, const PathFence& fence) = delete;
template <TextNotName T>
FencedPath CheckFencedPath(const T& path, const PathFence& fence) = delete;

// A file whose text goes into a page as it stands: fenced, and a regular
// file with an .htm, .html or .txt name.
FencedPath CheckIncludedFile(const std::filesystem::path& path, const PathFence& fence);
template <TextNotName T>
FencedPath CheckIncludedFile(const T& path, const PathFence& fence) = delete;

// True for a file or folder the program keeps in its program folder
// (TEMPLATE.DAT, POOLTRUST.DAT, help...), by name in any letter case.
bool IsProgramFolderOwnName(std::string_view name);

// True for the names of the files the program reads into pages.
bool IsIncludedTextName(std::string_view name);

// Runs after every name that a resolution or a walk without links looks up,
// so that a test can change the disk between any two steps. The program's own
// does nothing: a weak definition that the tests' support library replaces.
void PathStep();

}  // namespace zb
