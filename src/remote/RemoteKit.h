// The remote entry kit: the files of the separate remote entry program that
// the packager puts in the "remote" folder of the program folder, copied with
// a copy of the pool into the network folder or a pick-disk folder; and the
// Deploy via Disk command that does the latter.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Pool.h"
#include "model/StoredPath.h"
#include "shell/PathFence.h"

namespace zb {

class Messages;

constexpr const char* kRemoteKitFolder = "remote";
// One file name a line: the files the network folder receives, in order.
constexpr const char* kRemoteKitManifest = "manifest.txt";
// The installer the pick disk receives; its name is looked up ignoring case.
constexpr const char* kRemoteSetupFile = "zbrsetup.exe";
constexpr const char* kNetworkPoolCopy = "network.dat";
constexpr const char* kPickDiskPoolCopy = "tourney.dat";

enum class InstallMode { Network, PickDisk };

// True when the kit folder is there; otherwise says so.
bool CheckRemoteKit(const std::filesystem::path& programFolder, Messages& messages);

// One file of a copy: where from (as messages show it) and under which name.
struct KitFile {
    std::filesystem::path source;
    MessageText sourceShown;
    std::filesystem::path targetName;  // as the destination folder will hold it
    bool poolCopy = false;  // the saved pool, with the organiser's credentials blanked
};

// The files of the mode in their order: the pool copy first, then the kit's
// manifest for the network folder (the manifest itself when it is missing,
// so the copy asks about it) or the setup file for a pick disk.
std::vector<KitFile> RemoteKitFiles(InstallMode mode, const std::filesystem::path& programFolder,
                                    const std::filesystem::path& poolPath);

// The install dialog as the copy reaches it.
class InstallWindow {
public:
    virtual ~InstallWindow() = default;
    virtual void ShowCopying(const MessageText& fileName, const MessageText& toName) = 0;
    virtual void HideWindow() = 0;
    virtual void ShowWindow() = 0;
};

// Copies the mode's files into `destination` (a path ending in a
// separator). A missing or failing file asks whether to go on; true when the
// copy was abandoned. Each file is written whole or not at all.
bool InstallRemoteKit(InstallMode mode, const StoredPath& destination, const std::filesystem::path& programFolder,
                      const std::filesystem::path& poolPath, const PathFence& fence, InstallWindow& window,
                      Messages& messages);

// What a deployment needs before any folder is chosen, in order: complete
// pairings, a saved pool (a Save As is offered; `saveAs` returns false when it
// was cancelled), the kit. False after the refusal's message.
bool CheckDeployReady(const Pool& pool, const std::filesystem::path& programFolder, Messages& messages,
                      const std::function<bool()>& saveAs);

// What Deploy via Disk asks of the program.
struct PickDiskSteps {
    std::function<bool()> saveAs;  // false when cancelled
    // The folder chooser titled "Select the destination for the Pick Disk
    // files:"; "" when cancelled.
    std::function<StoredPath(std::string_view title)> browseForFolder;
    // The install dialog for the pick disk into the folder; true when abandoned.
    std::function<bool(const StoredPath& destination)> install;
};
void DeployPickDisk(const Pool& pool, const std::filesystem::path& programFolder, Messages& messages,
                    const PickDiskSteps& steps);

}  // namespace zb
