// Per-process test environment: a private program folder and settings file,
// so no test touches the real user's files.
#pragma once

#include <filesystem>
#include <string>

namespace zbtest {

// The temporary folder that ZEMBROOK_HOME points at for this test process.
// The first call makes the process's root folder, under /tmp when TMPDIR
// names a longer folder (and TMPDIR then names /tmp for the process).
std::filesystem::path ProgramFolder();

// A fresh, empty temporary folder, removed when the process ends.
std::filesystem::path MakeTempDir(const std::string& stem = "t");

// A fresh folder directly in the system's temporary folder, named `prefix`
// and six letters, for a path that must be short or a folder a helper
// process fills: its maker removes it, and if this process is killed first
// (ctest's time-out, a signal to its whole group), the next test process
// does.
std::filesystem::path MakeFolderBeside(const std::string& prefix);

// A folder directly in the system's temporary folder that the processes of
// this test program share (the rows of a walk, each in a process of its
// own), named after `walk`, this user and this program: kept between them,
// and removed by the next test process once the program is gone (its build
// folder removed). Made if missing.
std::filesystem::path FolderOfThisProgram(const std::string& walk);

// The folders under `temp` that tests left behind, only this user's: those
// of test processes no longer running (killed by ctest's time-out or a
// signal), with the folders each listed as made beside it, and the shared
// folders of programs no longer there. Every test process does this as it
// starts.
void RemoveFoldersOfEndedProcesses(const std::filesystem::path& temp);

// Path of a file under tests/data in the source tree.
std::filesystem::path TestData(const std::string& name);

// Points FONTCONFIG_FILE at a configuration of only the fonts the setup
// installs, so text measures and draws the same whatever else the machine
// has; call before the first font is used. Returns the folder it uses.
std::filesystem::path UseTestFonts();

// Path of a file under data/ (the files shipped beside the program).
std::filesystem::path ShippedData(const std::string& name);

// The source tree, for tests that check its files.
std::filesystem::path SourceTree();

}  // namespace zbtest
