// The pool organiser's folders: FOLDERS.DAT in the program folder, read whole
// into a two-level tree (folders, and the pool entries under them) and
// written back whole; the pool details read from a pool's setup record; the
// start-up entry kept in the settings.
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/SourceFiles.h"
#include "model/StoredPath.h"
#include "model/Messages.h"
#include "shell/Settings.h"

namespace zb {

inline constexpr std::string_view kFoldersFile = "FOLDERS.DAT";
inline constexpr std::string_view kStartupMark = " (startup)";
// The folder that takes pool lines found before any folder line.
inline constexpr std::string_view kUnfiledFolderName = "Unfiled";

struct OrganizerEntry {
    StoredPath Key;     // the path as its "D" line stores it
    MessageText Title;  // file name, " - ", and the tournament name or "File Error"
    bool Startup = false;
};

struct OrganizerFolder {
    std::string Name;
    bool Expanded = true;
    std::vector<OrganizerEntry> Entries;
};

struct OrganizerTree {
    std::vector<OrganizerFolder> Folders;
    // The file could not be read to its end: it is never written over then.
    bool ReadInPart = false;
    // Keys of pool lines left out because an earlier line named the same key.
    std::vector<StoredPath> Repeated;

    bool ContainsKey(const StoredPath& key) const;
    // Whether any entry names the same pool file as the key, relative or not.
    bool ContainsPool(const StoredPath& key, const std::filesystem::path& programFolder) const;
    // Leaves the mark on that entry alone, or takes it off when it was there;
    // true when the entry carries the mark afterwards.
    bool ToggleStartup(std::size_t folder, std::size_t entry);
    // The node text: the title, and the start-up mark when it carries it.
    static MessageText NodeText(const OrganizerEntry& entry);
};

// A stored key as the path to open: relative keys are under the program folder.
std::filesystem::path OrganizerFullPath(const StoredPath& key, const std::filesystem::path& programFolder);

// The title of a pool entry: the file's name as it is, " - ", and the
// tournament name, or "File Error" when the file is missing or no pool.
MessageText OrganizerEntryTitle(const std::filesystem::path& fullPath, const std::optional<std::string>& tourneyName);

// The pool's tournament name, through the pool organiser's file check (which
// shows what is wrong with the file); nothing when the check failed.
std::optional<std::string> ReadOrganizerTourneyName(SourceFiles& files, const std::filesystem::path& fullPath,
                                                    Messages& messages);

// The tree of FOLDERS.DAT's text. A pool line is marked for start-up when its
// key is the start-up file of the settings.
OrganizerTree ParseFolders(std::string_view bytes, bool complete, const StoredPath& startupFile,
                           const std::function<MessageText(const StoredPath& key)>& titleOf);

// The notice that names the repeated pool lines left out of the tree.
MessageText RepeatedPoolsText(const std::vector<StoredPath>& keys);

// Reads FOLDERS.DAT (creating it empty when it is missing) and reads each
// pool's name through `files`. Repeated pool lines are named in one notice.
OrganizerTree LoadFolders(const std::filesystem::path& programFolder, const Settings& settings, SourceFiles& files,
                          Messages& messages);

// The text of FOLDERS.DAT for the tree, and the start-up line (0 for none).
std::string FoldersText(const OrganizerTree& tree, int& startupLine, StoredPath& startupKey);

// Writes FOLDERS.DAT and sets PrefStartupFile and PrefStartupFileIndex. A
// tree read only in part is not written and the settings are left as they
// were; so are they when the write fails. False after a failure, shown.
bool SaveFolders(const OrganizerTree& tree, const std::filesystem::path& programFolder, Settings& settings,
                 Messages& messages);

// The details of a pool entry as the organiser shows them.
struct PoolDetails {
    std::string ContactName;
    std::string TournamentYear;
    std::string Players;
    std::string LastModified;
    std::string FileSize;
};

// The players of a pool file of that length and data version: a plain
// number, with decimals when the length is not whole records; "N/A" for
// another version.
std::string PoolPlayerCountText(std::int64_t fileLength, std::string_view dataVersion);
// "Tuesday, December 15, 2026 at 1:05 PM" for a local time.
std::string LongDateAtTime(std::time_t when);

// Reads the details of the pool at the full path; nothing after a failure,
// which was shown.
std::optional<PoolDetails> ReadPoolDetails(SourceFiles& files, const std::filesystem::path& fullPath,
                                           Messages& messages);

}  // namespace zb
