// Files written for another program to read (a server's error page that the
// browser shows, a download on its way to its place): private to this user,
// in the temporary folder, named "zbdown" + the process number + "_" + six
// random characters + ".html" or ".dat", made with mode 0600 (an older version
// left out the process number and "_"). A run removes its own when it ends,
// and those of runs that are over when it starts: only names of exactly that
// form, so a file of the user's that merely starts alike stays.
#pragma once

#include <array>
#include <filesystem>
#include <string_view>

namespace zb {

// The only suffixes private files are made with.
inline constexpr std::array<std::string_view, 2> kPrivateFileSuffixes = {".html", ".dat"};

// Writes the bytes to a new file that only this user can read, in `folder`
// (the temporary folder when empty), its name ending in `suffix` (one of
// kPrivateFileSuffixes); never a fixed name that another user of the folder
// could have placed. Throws when it cannot.
std::filesystem::path WritePrivateFile(std::string_view bytes, std::string_view suffix,
                                       const std::filesystem::path& folder = {});

enum class PrivateFilesOf {
    ThisRun,    // this process's
    EndedRuns,  // of processes that no longer run, and of older versions (no process number)
};
// Removes this user's private files of those runs in `folder` (the
// temporary folder when empty).
void RemovePrivateFiles(const std::filesystem::path& folder, PrivateFilesOf whose);

// For the length of a run: clears what earlier runs left at start and this
// run's files at the end.
class PrivateFileSweep {
public:
    explicit PrivateFileSweep(std::filesystem::path folder = {});
    ~PrivateFileSweep();
    PrivateFileSweep(const PrivateFileSweep&) = delete;
    PrivateFileSweep& operator=(const PrivateFileSweep&) = delete;

private:
    std::filesystem::path folder_;
};

}  // namespace zb
