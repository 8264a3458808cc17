/*
 * Keeps the organiser's two-level tree of folders and pool entries in step with FOLDERS.DAT and
 * with the start-up pool in the settings. LoadFolders reads the bytes and hands them to
 * ParseFolders with a callback that opens each kept pool for its title; SaveFolders turns the tree
 * back into lines through FoldersText and replaces the file. Pools are opened through one shared
 * SourceFiles, whose SelectedPoolPath must be set before the file check, so each read overwrites
 * the earlier selection. A tree read only in part carries a flag that makes SaveFolders refuse it.
 * The rest formats one pool's details for display.
 */
#include "shell/PoolOrganizer.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>

#include "model/Cp1252.h"
#include "model/Errors.h"
#include "model/PathField.h"
#include "model/Records.h"
#include "model/Text.h"
#include "model/ProgramFolder.h"
#include "shell/ProgramLists.h"
#include "model/WholeFile.h"

namespace zb {

// The list keeps each pool's path as a path record field keeps it.
struct OrganizerListBytes {
    static std::string Of(const StoredPath& path) { return PathFieldForm::BytesOf(path); }
    static StoredPath PathOf(std::string_view bytes) { return PathFieldForm::PathOf(bytes); }
};

namespace {

// `width` letters from `from`: a letter outside the code page is one column.
std::string_view LetterColumns(std::string_view line, std::size_t from, std::size_t width) {
    // substr throws when the start is past the end, as it would for a bare "H" line asked for
    // column 2; such a line gives an empty name instead.
    if (from >= line.size()) return {};
    return StoredLettersHead(line.substr(from), width);
}

std::string FoldersReadText() { return "The organizer file (FOLDERS.DAT) could not be read."; }
std::string FoldersWriteText() {
    return "The organizer file (FOLDERS.DAT) could not be written to or you do not have appropriate permissions to "
           "access this file.";
}

}  // namespace

// Compares stored forms only, so a relative and a full spelling of one file count as two keys
// here; ContainsPool is the test that joins them.
bool OrganizerTree::ContainsKey(const StoredPath& key) const {
    for (const OrganizerFolder& f : Folders) {
        for (const OrganizerEntry& e : f.Entries) {
            if (e.Key == key) return true;
        }
    }
    return false;
}

bool OrganizerTree::ContainsPool(const StoredPath& key, const std::filesystem::path& programFolder) const {
    if (ContainsKey(key)) return true;
    // Normalising works on the text alone and follows no links. With the program folder /p, the
    // keys "x/../a" and "/p/a" both become /p/a and match.
    const std::filesystem::path wanted = OrganizerFullPath(key, programFolder).lexically_normal();
    for (const OrganizerFolder& f : Folders) {
        for (const OrganizerEntry& e : f.Entries) {
            if (OrganizerFullPath(e.Key, programFolder).lexically_normal() == wanted) return true;
        }
    }
    return false;
}

bool OrganizerTree::ToggleStartup(std::size_t folder, std::size_t entry) {
    // at() throws on a bad index before any mark has been touched, which also covers the unchecked
    // indexing below. The old state must be read first because the loop clears this entry too.
    const bool wasMarked = Folders.at(folder).Entries.at(entry).Startup;
    for (OrganizerFolder& f : Folders) {
        for (OrganizerEntry& e : f.Entries) e.Startup = false;
    }
    Folders[folder].Entries[entry].Startup = !wasMarked;
    return !wasMarked;
}

MessageText OrganizerTree::NodeText(const OrganizerEntry& entry) {
    return entry.Startup ? entry.Title + kStartupMark : entry.Title;
}

std::filesystem::path OrganizerFullPath(const StoredPath& key, const std::filesystem::path& programFolder) {
    const std::filesystem::path path = PathFromStored(key);
    return path.is_absolute() ? path : programFolder / path;
}

MessageText OrganizerEntryTitle(const std::filesystem::path& fullPath, const std::optional<std::string>& tourneyName) {
    return PathText(fullPath.filename()) + " - " + (tourneyName ? *tourneyName : std::string("File Error"));
}

std::optional<std::string> ReadOrganizerTourneyName(SourceFiles& files, const std::filesystem::path& fullPath,
                                                    Messages& messages) {
    // The check takes no path argument: it is told which pool to open through this field.
    files.SelectedPoolPath = StoredFromPath(fullPath);
    CheckPoolOrgFile(files, messages);
    if (files.ErrorFlag) return std::nullopt;
    SetupRecord setup;
    const bool read = ReadSetupHeader(files.PoolOrgFile, setup);
    // Closed before the result is looked at, so a header that could not be read does not leave the
    // pool open.
    ClosePoolOrgFile(files, messages);
    if (!read) return std::nullopt;
    return setup.TourneyName.Trimmed();
}

// Lines that start with neither "H" nor "D" are skipped, and so are gone from the file after the
// next save.
OrganizerTree ParseFolders(std::string_view bytes, bool complete, const StoredPath& startupFile,
                           const std::function<MessageText(const StoredPath& key)>& titleOf) {
    OrganizerTree tree;
    tree.ReadInPart = !complete;
    const StoredPath& startup = startupFile;
    bool marked = false;
    for (std::string_view line : SplitLines(bytes, complete)) {
        // Also guarantees that front() below has a letter to read.
        if (TrimRight(line).empty()) continue;
        if (line.front() == 'H') {
            OrganizerFolder folder;
            // "HXSpring" is the mark, the state letter, then up to 50 columns of name from column
            // 2: an expanded folder "Spring". A state letter other than "X", or none, gives a
            // collapsed one.
            folder.Name = std::string(Trim(LetterColumns(line, 2, 50)));
            folder.Expanded = line.size() > 1 && line[1] == 'X';
            tree.Folders.push_back(std::move(folder));
        } else if (line.front() == 'D') {
            OrganizerEntry entry;
            // Padded as older versions wrote it; a blank of the name itself is kept as "&#32;".
            entry.Key = OrganizerListBytes::PathOf(LetterColumns(line, 1, 255));
            if (entry.Key.empty()) continue;
            // A key names one node: the first line keeps it, a repeat is left out and named.
            if (tree.ContainsKey(entry.Key)) {
                // A key listed three times is still named once in the notice.
                if (std::find(tree.Repeated.begin(), tree.Repeated.end(), entry.Key) == tree.Repeated.end()) {
                    tree.Repeated.push_back(entry.Key);
                }
                continue;
            }
            // This folder is an ordinary one from here on: the next save writes it as "HXUnfiled"
            // above its pools.
            if (tree.Folders.empty()) tree.Folders.push_back({std::string(kUnfiledFolderName), true, {}});
            // Asked for only after the repeat check, since the callback LoadFolders passes opens
            // the pool file and may show a message.
            entry.Title = titleOf(entry.Key);
            if (!marked && !startup.empty() && entry.Key == startup) entry.Startup = marked = true;
            tree.Folders.back().Entries.push_back(std::move(entry));
        }
    }
    return tree;
}

OrganizerTree LoadFolders(const std::filesystem::path& programFolder, const Settings& settings, SourceFiles& files,
                          Messages& messages) {
    const std::filesystem::path path = programFolder / std::string(kFoldersFile);
    std::error_code ec;
    // An error from exists() does not count as missing: creating an empty file then could replace
    // a list that is there but cannot be examined.
    if (!std::filesystem::exists(path, ec) && !ec) {
        if (auto f = WriteFileReplacing(path, "")) messages.ShowInfoMessage(FailureText(FoldersReadText(), *f));
        return {};
    }
    const FileRead read = ReadWholeFile(path);
    // A blank or "0" index means no start-up pool, whatever path is still in PrefStartupFile.
    const bool startupSet = !Trim(settings.PrefStartupFileIndex.View()).empty() &&
                            Trim(settings.PrefStartupFileIndex.View()) != "0";
    // The lines that were read are still shown after a failure; the false `complete` marks the
    // tree as partial. Messages about single pools come up during this call, ahead of the two
    // notices below.
    OrganizerTree tree = ParseFolders(read.bytes, !read.failure, startupSet ? settings.PrefStartupFile : StoredPath{},
                                      [&](const StoredPath& key) {
                                          const auto full = OrganizerFullPath(key, programFolder);
                                          return OrganizerEntryTitle(full, ReadOrganizerTourneyName(files, full, messages));
                                      });
    if (read.failure) messages.ShowInfoMessage(FailureText(FoldersReadText(), *read.failure));
    if (!tree.Repeated.empty()) messages.ShowInfoMessage(RepeatedPoolsText(tree.Repeated));
    return tree;
}

MessageText RepeatedPoolsText(const std::vector<StoredPath>& keys) {
    MessageText text = "The organizer file (FOLDERS.DAT) lists a pool more than once.  Only its first entry is kept; "
                       "left out:";
    for (const StoredPath& key : keys) text += "\n" + PathText(key);
    return text;
}

// The line number counts from 1 and includes folder lines: a folder with two pools, then a folder
// whose first pool is marked, gives 5. Without a mark the results are 0 and an empty key, which
// clear the setting on save.
std::string FoldersText(const OrganizerTree& tree, int& startupLine, StoredPath& startupKey) {
    std::string out;
    int counter = 0;
    startupLine = 0;
    startupKey = {};
    for (const OrganizerFolder& f : tree.Folders) {
        out += (f.Expanded ? "HX" : "HC") + std::string(Trim(f.Name)) + std::string(kListLineEnd);
        ++counter;
        for (const OrganizerEntry& e : f.Entries) {
            ++counter;
            const StoredPath& key = e.Key;
            out += "D" + OrganizerListBytes::Of(key) + std::string(kListLineEnd);
            if (e.Startup) {
                startupLine = counter;
                startupKey = key;
            }
        }
    }
    return out;
}

bool SaveFolders(const OrganizerTree& tree, const std::filesystem::path& programFolder, Settings& settings,
                 Messages& messages) {
    // Writing this tree would drop the lines that were never read.
    if (tree.ReadInPart) {
        messages.ShowInfoMessage(FailureText(FoldersWriteText(), NotReadInFull()));
        return false;
    }
    int line = 0;
    StoredPath key;
    const std::string text = FoldersText(tree, line, key);
    // The settings change only after the file is written, so a failed write leaves them matching
    // the old list.
    if (auto f = WriteFileReplacing(programFolder / std::string(kFoldersFile), text)) {
        messages.ShowInfoMessage(FailureText(FoldersWriteText(), *f));
        return false;
    }
    settings.PrefStartupFile = key;
    // The index has three places; the start-up file itself names the entry,
    // so a longer file keeps its mark (the index then only says there is one).
    settings.PrefStartupFileIndex = std::to_string(line > 999 ? 999 : line);
    return true;
}

// Length 60000 gives (60000 - 35000) / 500 = "50"; 60250 gives "50.5", as %.15g drops trailing
// zeros. Up to 35000 the answer is "0", never a negative count.
std::string PoolPlayerCountText(std::int64_t fileLength, std::string_view dataVersion) {
    if (Trim(dataVersion) != kDataVersion) return "N/A";
    if (fileLength <= 35000) return "0";
    const std::int64_t bytes = fileLength - 35000;
    if (bytes % 500 == 0) return std::to_string(bytes / 500);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", static_cast<double>(bytes) / 500.0);
    return buf;
}

std::string LongDateAtTime(std::time_t when) {
    std::tm t{};
    localtime_r(&when, &t);
    // Both tables are indexed by the tm fields, which count from 0 with Sunday and January first,
    // so their order must stay. Fixed names keep the text English under any locale.
    static constexpr std::array<const char*, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                         "Thursday", "Friday", "Saturday"};
    static constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",
                                                            "May",     "June",     "July",      "August",
                                                            "September", "October", "November", "December"};
    // Hours 0 and 12 both show as 12, and 13 as 1; AM or PM is taken from the 24-hour value.
    const int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    char buf[128];
    std::snprintf(buf, sizeof buf, "%s, %s %d, %d at %d:%02d %s", kDays[static_cast<std::size_t>(t.tm_wday)],
                  kMonths[static_cast<std::size_t>(t.tm_mon)], t.tm_mday, t.tm_year + 1900, hour12, t.tm_min,
                  t.tm_hour < 12 ? "AM" : "PM");
    return buf;
}

std::optional<PoolDetails> ReadPoolDetails(SourceFiles& files, const std::filesystem::path& fullPath,
                                           Messages& messages) {
    files.SelectedPoolPath = StoredFromPath(fullPath);
    CheckPoolOrgFile(files, messages);
    if (files.ErrorFlag) return std::nullopt;
    try {
        SetupRecord setup;
        const std::int64_t length = files.PoolOrgFile.Size();
        if (!ReadSetupHeader(files.PoolOrgFile, setup)) {
            // Thrown rather than returned, so that a short header reaches the one handler below
            // that closes the file and shows the message.
            throw ZbError(ErrorNumber::ReadPastEnd, DescribeError(ErrorNumber::ReadPastEnd));
        }
        struct stat st {};
        if (::stat(fullPath.c_str(), &st) != 0) {
            // errno is taken at once, before another call can change it.
            const Failure f = FailureFromErrno(errno);
            throw ZbError(f.number, f.description);
        }
        ClosePoolOrgFile(files, messages);
        PoolDetails d;
        d.ContactName = setup.ContactName.Trimmed();
        if (d.ContactName.empty()) d.ContactName = "(None)";
        d.TournamentYear = std::string(setup.Year.View());
        d.LastModified = LongDateAtTime(st.st_mtime);
        d.FileSize = std::to_string(length) + " bytes";
        d.Players = PoolPlayerCountText(length, setup.DataVersion.View());
        return d;
    } catch (const std::exception& e) {
        // Reached from a throw that may come before ClosePoolOrgFile ran, so the file is closed
        // here.
        files.PoolOrgFile.Close();
        messages.ShowInfoMessage(
            FailureText("Error trying to obtain file details on " + PathText(files.SelectedPoolPath) + ".", FailureOf(e)));
        return std::nullopt;
    }
}

}  // namespace zb
