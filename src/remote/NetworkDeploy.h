// Network deployment: the pick files that the remote entry program leaves in
// the shared network folder, their checks and list lines, taking them into
// the pool, and the organiser's message to the players ("NETWORK.MSG").
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/IncomingPlayers.h"
#include "model/Pool.h"
#include "model/Records.h"
#include "shell/FolderHandle.h"

namespace zb {

class Messages;

constexpr std::size_t kNetworkMessageSize = 5000;
inline constexpr char kNetworkMessageFile[] = "NETWORK.MSG";
constexpr const char* kRemoteProgramName = "zbremote.exe";

enum class PickListStatus { Pending, Complete, Error };

// One pick file as the list shows it. The file is found again by its name in
// the folder it was listed from, never by the text of its line.
struct PickFileEntry {
    std::filesystem::path path;  // the folder's path and the file's name, for messages
    PickFileHeader header;
    PickListStatus status = PickListStatus::Error;
    // As listed: a file that changed since is left for the next run.
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    MessageText line;
};

// "PICK*.zbp", whatever the letter case.
bool IsPickFileName(std::string_view name);
// "Pending", "Complete" or "Error".
std::string PickListStatusWord(PickListStatus status);
// The player name column: 20 characters, a longer name cut to 17 + "...".
std::string PickListName(const PickFileHeader& header);
// "mm-dd-yyyy" and "hh:mmam"/"hh:mmpm" from the saved date and time; text
// that is no date or time stays as it is.
std::string PickDateText(std::string_view saved);
std::string PickTimeText(std::string_view saved);
// The list line: name, status, date and time, file name, in fixed columns.
MessageText PickFileLineText(const PickFileHeader& header, PickListStatus status, const std::filesystem::path& fileName);

// The checks of one pick file in order, then its entry added to `entries`;
// a file that fails one is left out (false) with `refusal` saying why in one
// line that begins with its name. A file whose picks are not a valid set for
// the bracket is listed as an error and never taken in; a complete one is
// left out while SetupRecord.NetworkPendingOnly is "Y".
bool AddPickFileLine(std::vector<PickFileEntry>& entries, const FolderHandle& folder,
                     const std::filesystem::path& fileName, const Pool& pool, MessageText& refusal);

// The network folder of the pool as it was confirmed, opened without
// following links: every use of the share goes through it.
OpenedFolder OpenNetworkFolder(const Pool& pool, const std::filesystem::path& programFolder);

// Every pick file of the folder that passes its checks, sorted by line;
// complete entries are left out while SetupRecord.NetworkPendingOnly is "Y".
// The files that fail are named, each with its reason, in one list box.
std::vector<PickFileEntry> FillNetworkList(const FolderHandle& folder, const Pool& pool, Messages& messages);

// Everything processing an entry touches.
struct NetworkIntake {
    Pool& pool;
    IncomingPlayerState& incoming;
    DuplicateDialogPort& duplicateDialog;
    PlayerIntakeWindow& window;
    Messages& messages;
    StoredPath folder;  // as it was set, for the messages
    SharedFolder share;  // the folder the entries were listed from
    bool warnAlreadyProcessed = true;  // PrefNetworkerPickAlreadyProcessedWarn "Y"
};

enum class EntryOutcome { Stored, LeftAlone, Failed };

// One selected entry: asked about when complete, passed over when an error
// or changed since it was listed, resolved as an incoming player and, when
// stored, marked complete in its file (only the status byte is written).
EntryOutcome ProcessNetworkEntry(NetworkIntake& intake, const PickFileEntry& entry);
// The selected entries in list order, the sorted IDs filled once for the
// run; false when a failure stopped the run.
bool ProcessNetworkEntries(NetworkIntake& intake, const std::vector<const PickFileEntry*>& selected);

// Deletes one pick file; false after its failure message.
bool DeleteNetworkEntry(const FolderHandle& share, const StoredPath& folder, const PickFileEntry& entry,
                        Messages& messages);

// The message file of the folder: its text trimmed on both sides ("" for a
// missing file), or nullopt after the failure message.
std::optional<std::string> ReadNetworkMessage(const FolderHandle& share, const StoredPath& folder, Messages& messages);
// Writes the text right-trimmed and blank-padded to 5000 bytes; false after
// the failure message (the file is then as it was).
bool SaveNetworkMessage(const FolderHandle& share, const StoredPath& folder, std::string_view text,
                        Messages& messages);

// The folder as a directory to look up: without its trailing separator
// unless it is the root.
std::filesystem::path NetworkFolderLookup(const StoredPath& folder);
// A chosen folder as stored: with a trailing separator unless it is empty or
// already ends in one.
StoredPath WithFolderSeparator(const StoredPath& folder);
// The kit destination as the install dialog shows it: without its trailing
// separator unless it is the root.
MessageText FolderShown(const StoredPath& folder);

// Makes sure the folder exists, asking to create it (one level); false when
// the organiser said No or the folder could not be made (after the message).
bool CheckNetworkFolder(const StoredPath& folder, Messages& messages);

}  // namespace zb
