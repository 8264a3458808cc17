// Per-process test environment: a private program folder and settings file,
// so no test touches the real user's files.
#pragma once

#include <filesystem>
#include <string>

namespace zbtest {

// The temporary folder that ZEMBROOK_HOME points at for this test process.
std::filesystem::path ProgramFolder();

// A fresh, empty temporary folder, removed when the process ends.
std::filesystem::path MakeTempDir(const std::string& stem = "t");

// A folder a test made outside its temporary folder (where a path must be
// short): removed with it by the next test process if this one is killed.
void RemovedWithTheProcess(const std::filesystem::path& folder);

// The folders under `temp` that test processes left when they were killed
// (ctest's time-out, a signal), with the folders each listed as made beside
// it: only this user's, of processes no longer running. Every test process
// does this as it starts.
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
