/*
 * Copies the remote entry kit and a copy of the pool into a chosen folder. CheckDeployReady runs
 * first and stops at the first condition not met; the destination is then chosen, and
 * InstallRemoteKit walks the list that RemoteKitFiles builds. A file that is missing or cannot be
 * copied becomes a question to the user, so one bad file need not end the run. DeployPickDisk ties
 * these steps together for a disk, reaching the dialogs through callbacks.
 */
#include "remote/RemoteKit.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "model/Cp1252.h"
#include "model/Errors.h"
#include "model/PairingsStatus.h"
#include "shell/PoolFile.h"
#include "model/Text.h"
#include "remote/KitFiles.h"
#include "remote/NetworkDeploy.h"
#include "shell/FolderHandle.h"
#include "model/EventEntry.h"
#include "model/Messages.h"
#include "model/WholeFile.h"
#include "model/ProgramFolder.h"

namespace zb {

namespace fs = std::filesystem;

namespace {

// Far beyond any file of the kit; a larger one is no file of it.
constexpr std::size_t kKitFileMost = std::size_t{512} << 20;

// The file of that name in the folder, whatever its letter case; the name as
// given when none is there (the copy then asks about it).
// A plain file name: nothing that leads out of the kit folder or is hidden.
bool IsPlainName(std::string_view name) {
    // Refusing a leading dot also covers "." and "..", which contain no separator.
    return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos;
}

MessageText ErrorNumberText(const Failure& f) {
    return "Error number: " + std::to_string(f.number) + " - " + f.description;
}

// Carries a read or write failure to the handler of a single file. It does not derive from
// std::exception, so the outer handler in InstallRemoteKit, which ends the whole run, would not
// catch it.
struct CopyFailed {
    Failure failure;
};

// The bytes that go to the destination for one file.
std::string SourceBytes(const KitFile& file) {
    // The size limit depends on the kind of file, and only the pool goes through OutgoingPoolCopy;
    // the kit's files are passed on byte for byte.
    const FileRead read = ReadWholeFile(file.source, file.poolCopy ? kPoolFileMost : kKitFileMost);
    if (read.failure) throw CopyFailed{*read.failure};
    return file.poolCopy ? OutgoingPoolCopy(read.bytes) : read.bytes;
}

}  // namespace

bool CheckRemoteKit(const fs::path& programFolder, Messages& messages) {
    if (RemoteKitFolder(programFolder)) return true;
    messages.ShowInfoMessage(
        "It appears that you have installed the minimum version of Zembrook because the Zembrook Remote tools were "
        "not found.  The remote functionality requires the full installation of Zembrook.");
    return false;
}

std::vector<KitFile> RemoteKitFiles(InstallMode mode, const fs::path& programFolder, const fs::path& poolPath) {
    // Without a kit folder the expected path stands in, so the list can still be built and the
    // copy reports its files as not found.
    const fs::path kit = RemoteKitFolder(programFolder).value_or(programFolder / kRemoteKitFolder);
    std::vector<KitFile> files;
    const fs::path& pool = poolPath;
    files.push_back({pool, PathText(pool), mode == InstallMode::PickDisk ? kPickDiskPoolCopy : kNetworkPoolCopy,
                     true});
    // The source is looked up ignoring case, while the target keeps the spelling asked for,
    // whatever the file on disk is called.
    auto kitFile = [&](const std::string& name) {
        const fs::path source = IsPlainName(name) ? FindEntryIgnoringCase(kit, name).value_or(kit / name) : kit / "?" / name;
        files.push_back({source, PathText(kit / name), name, false});
    };
    if (mode == InstallMode::PickDisk) {
        kitFile(kRemoteSetupFile);
        return files;
    }
    const fs::path manifest = kit / kRemoteKitManifest;
    std::error_code ec;
    if (!fs::is_regular_file(manifest, ec)) {
        // The empty target name marks an entry that can never be copied; InstallRemoteKit tests
        // for it and asks about the manifest by its path.
        files.push_back({manifest, PathText(manifest), "", false});
        return files;
    }
    const FileRead read = ReadWholeFile(manifest);
    for (std::string_view line : SplitLines(read.bytes, !read.failure)) {
        const std::string name(Trim(line));
        // A blank line in the manifest adds no file.
        if (!name.empty()) kitFile(name);
    }
    return files;
}

// Two levels of failure: trouble with one file asks whether to continue, while a refused
// destination or any other exception ends the run with one message. True means abandoned; false
// means the list was worked through, even if the user agreed to leave some files out.
bool InstallRemoteKit(InstallMode mode, const StoredPath& destination, const fs::path& programFolder,
                      const fs::path& poolPath, const PathFence& fence, InstallWindow& window, Messages& messages) {
    const std::filesystem::path shownFolder = PathFromStored(destination);
    const MessageText toName = FolderShown(destination);
    // Asks whether to go on after a file was left out; true to go on.
    auto goOn = [&](const MessageText& question) {
        // The window is hidden while the question is open and comes back only on Yes; after No it
        // stays hidden, as the run ends there.
        window.HideWindow();
        const int answer = messages.AskYesNo(question + "\n\nContinue installation anyway?", MessageIcon::Question,
                                             "File Copy Error");
        if (answer != kAnswerYes) return false;
        window.ShowWindow();
        return true;
    };
    try {
        const FencedPath target = CheckFencedPath(NetworkFolderLookup(destination), fence);
        // Thrown to the outer handler, so a refused destination is reported once and no file is
        // touched.
        if (target.refused) throw ZbError(target.refused->number, target.refused->description);
        // Opened once along the path just checked, following no link: every
        // file goes into that folder, whatever is put in its place meanwhile.
        const OpenedFolder folder = FolderHandle::Open(target.path, false);
        for (const KitFile& file : RemoteKitFiles(mode, programFolder, poolPath)) {
            window.ShowCopying(
                file.targetName.empty() ? file.sourceShown : PathText(std::filesystem::path(AsciiLower(file.targetName.native()))),
                toName);
            std::error_code ec;
            // An entry without a target name is treated as missing even when its source exists by
            // now.
            if (file.targetName.empty() || !fs::is_regular_file(file.source, ec)) {
                if (!goOn("The following file was not found: \n\n" + file.sourceShown)) return true;
                continue;
            }
            const MessageText targetShown = PathText(shownFolder / file.targetName);
            try {
                // The source is read in full before the folder is written to, so a failed read
                // leaves the destination's file alone.
                const std::string bytes = SourceBytes(file);
                // A folder that could not be opened shows up here, so the user is asked about each
                // file in turn and can stop at any of them.
                if (!folder.folder) throw CopyFailed{*folder.failure};
                if (auto failure = folder.folder->Write(file.targetName, bytes)) throw CopyFailed{*failure};
            } catch (const CopyFailed& failed) {
                // On Yes, control leaves the handler and the loop takes the next file; the failed
                // one is not tried again.
                if (!goOn("An error has been encountered trying to copy\n\n" + file.sourceShown + " to " + targetShown +
                          ".\n\n" + ErrorNumberText(failed.failure))) {
                    return true;
                }
            }
        }
        return false;
    } catch (const std::exception& e) {
        window.HideWindow();
        messages.ShowErrorMessage("An error has been encountered trying to deploy Zembrook Remote.\n\n" +
                                  ErrorNumberText(FailureOf(e)));
        return true;
    }
}

bool CheckDeployReady(const Pool& pool, const fs::path& programFolder, Messages& messages,
                      const std::function<bool()>& saveAs) {
    if (GetPairingsStatus(pool) != PairingsStatus::All) {
        messages.ShowInfoMessage(
            "Not all of the pairings have been entered yet.\n\nYou must have the pairings entered before you can "
            "deploy Zembrook Remote.");
        return false;
    }
    if (IsUntitledPoolPath(pool.PoolPath)) {
        messages.ShowInfoMessage("You must first save your pool to a file before you can deploy Zembrook Remote.");
        // When saveAs returns true it must have saved the pool, as PoolPath is not tested again
        // here.
        if (!saveAs()) return false;
    }
    return CheckRemoteKit(programFolder, messages);
}

void DeployPickDisk(const Pool& pool, const fs::path& programFolder, Messages& messages, const PickDiskSteps& steps) {
    PointerGuard pointer(messages);
    if (CheckDeployReady(pool, programFolder, messages, steps.saveAs)) {
        const StoredPath chosen = steps.browseForFolder("Select the destination for the Pick Disk files:");
        // A blank path means the chooser was cancelled. The separator is added because
        // InstallRemoteKit expects a destination that ends in one. The result of the install is
        // not needed, as nothing follows the copy.
        if (!chosen.IsBlank()) steps.install(WithFolderSeparator(chosen));
    }
}

}  // namespace zb
