/*
 * Loads and saves the custom web sites and the tournament histories as fixed-column text, one
 * entry a line, and keeps the recent-file list in the settings. Loading cuts each line by column
 * offsets and saving joins the same fields in the same order, so the two sides must agree on every
 * width. A load that fails partway leaves a mark in the list object, which the matching save
 * checks before it touches the disk. Problems go to the user through Messages, not to the caller,
 * as the load and save functions return nothing.
 */
#include "shell/ProgramLists.h"

#include <optional>
#include <system_error>

#include "model/Errors.h"
#include "model/WholeFile.h"
#include "model/ProgramFolder.h"

namespace zb {
namespace {

constexpr std::string_view kWebSitesFile = "WEBSITES.DAT";

// Columns [from, from + width) of a line, blank when the line is shorter.
std::string_view ByteColumns(std::string_view line, std::size_t from, std::size_t width) {
    // substr throws when the start lies beyond the end, hence this test; a width that runs past
    // the end is simply cut. A 30-character line asked for columns 25 to 224 gives its last 5.
    if (from >= line.size()) return {};
    return line.substr(from, width);
}

// The history file of a template, or nothing (and the message) when the
// name is not a plain file name: the file must stay in the history folder.
std::optional<std::filesystem::path> HistoryPath(const std::filesystem::path& programFolder,
                                                 const std::filesystem::path& name, const MessageText& sentence,
                                                 Messages& messages) {
    // The name is joined to the history folder only after this test. Both LoadHistory and
    // SaveHistory get their path here, so neither can skip it.
    if (!IsProgramListName(name)) {
        messages.ShowInfoMessage(
            FailureText(sentence, {static_cast<int>(ErrorNumber::BadFileName), DescribeError(ErrorNumber::BadFileName)}));
        return std::nullopt;
    }
    return programFolder / "history" / name;
}

}  // namespace

// Describes a refusal, not a failed disk call: the savers show it without having tried to write.
Failure NotReadInFull() {
    return {static_cast<int>(ErrorNumber::PathFileAccess),
            "The file could not be read in full, so it was left as it was"};
}

void LoadWebSites(CustomSites& sites, const std::filesystem::path& programFolder, Messages& messages) {
    const std::filesystem::path path = programFolder / kWebSitesFile;
    // Count and mark are cleared before anything can fail, so sites from an earlier load never
    // remain.
    sites.CustomSiteCount = 0;
    sites.ReadInPart = false;
    const MessageText sentence = "The custom web sites file (" + PathText(path) +
                                 ") could not be read or you do not have appropriate permissions to access this file.";
    std::error_code ec;
    // Only a definite "not there" creates the file. If the lookup itself fails, control goes on to
    // the read, so that a file which may exist is not replaced by an empty one.
    if (!std::filesystem::exists(path, ec) && !ec) {
        if (auto f = WriteFileReplacing(path, "")) messages.ShowInfoMessage(FailureText(sentence, *f));
        return;
    }
    const FileRead read = ReadWholeFile(path);
    // The second argument tells SplitLines whether the bytes are the whole file or stop where
    // reading failed.
    for (std::string_view line : SplitLines(read.bytes, !read.failure)) {
        if (TrimRight(line).empty()) continue;
        // Tested before storing: the arrays have 21 slots, of which 1 to 20 are used, so a 21st
        // site would have no place.
        if (sites.CustomSiteCount == kMaxCustomSites) {
            messages.ShowInfoMessage("More than 20 custom web sites were found.  Only the first 20 will be loaded.");
            break;
        }
        // Counting up first puts the first site in slot 1.
        const int i = ++sites.CustomSiteCount;
        // The name takes columns 0 to 24 and the address the 200 after it.
        sites.CustomSiteNames[i] = ByteColumns(line, 0, 25);
        sites.CustomSiteUrls[i] = ByteColumns(line, 25, 200);
    }
    if (read.failure) {
        // Sites read before the failure stay usable in memory, but the mark makes SaveWebSites
        // refuse to write the shorter list over the file.
        sites.ReadInPart = true;
        messages.ShowInfoMessage(FailureText(sentence, *read.failure));
    }
}

void SaveWebSites(const CustomSites& sites, const std::filesystem::path& programFolder, Messages& messages) {
    const std::string sentence =
        "The custom web sites file (WEBSITES.DAT) could not be written to or you do not have appropriate "
        "permissions to access this file.";
    if (sites.ReadInPart) {
        messages.ShowInfoMessage(FailureText(sentence, NotReadInFull()));
        return;
    }
    std::string out;
    // The second bound keeps the index inside the arrays whatever the public count holds.
    for (int i = 1; i <= sites.CustomSiteCount && i <= kMaxCustomSites; ++i) {
        // No separator is written. The loader looks for the address at column 25, which works only
        // when View gives the name at its full 25 characters.
        out.append(sites.CustomSiteNames[i].View());
        out.append(sites.CustomSiteUrls[i].View());
        out.append(kListLineEnd);
    }
    if (auto f = WriteFileReplacing(programFolder / kWebSitesFile, out)) {
        messages.ShowInfoMessage(FailureText(sentence, *f));
    }
}

// Each column gets one slot more than the count because entry 0 is unused; a count of 0 leaves one
// slot. A new column must be added here too, or the loops that index all columns together would
// run past its end.
void TournamentHistory::Resize(int count) {
    HistoryCount = count;
    const auto n = static_cast<std::size_t>(count) + 1;
    HistoryYear.resize(n);
    HistoryChampion.resize(n);
    HistoryCoach.resize(n);
    HistoryRunnerUp.resize(n);
    HistoryMvp.resize(n);
    HistoryMvpTeam.resize(n);
    HistoryWinnerScore.resize(n);
    HistoryLoserScore.resize(n);
}

void LoadHistory(TournamentHistory& history, const std::filesystem::path& programFolder,
                 const std::filesystem::path& name, Messages& messages) {
    // Done before the name is checked, so a refused name also leaves the history empty.
    history.Resize(0);
    const MessageText sentence = "The history file (" + PathText(name) +
                                 ") could not be read or you do not have appropriate permissions to access this file..";
    const auto path = HistoryPath(programFolder, name, sentence, messages);
    if (!path) return;
    const FileRead read = ReadWholeFile(*path);
    bool capped = false;
    for (std::string_view line : SplitLines(read.bytes, !read.failure)) {
        if (TrimRight(line).empty()) continue;
        // Reached only by a further line that is not blank, so a file of exactly 10000 entries is
        // not capped. Stopping before Resize keeps the surplus out of memory.
        if (history.HistoryCount == kMaxHistoryEntries) {
            capped = true;
            break;
        }
        history.Resize(history.HistoryCount + 1);
        const auto i = static_cast<std::size_t>(history.HistoryCount);
        // Each start is the previous start plus its width: 0, 4, 24, 54, 74, 99, 119, 122, for 125
        // columns in all. Changing one width moves every later start, and SaveHistory must write
        // the fields in this order.
        history.HistoryYear[i] = ByteColumns(line, 0, 4);
        history.HistoryChampion[i] = ByteColumns(line, 4, 20);
        history.HistoryCoach[i] = ByteColumns(line, 24, 30);
        history.HistoryRunnerUp[i] = ByteColumns(line, 54, 20);
        history.HistoryMvp[i] = ByteColumns(line, 74, 25);
        history.HistoryMvpTeam[i] = ByteColumns(line, 99, 20);
        history.HistoryWinnerScore[i] = ByteColumns(line, 119, 3);
        history.HistoryLoserScore[i] = ByteColumns(line, 122, 3);
    }
    // A file that is not there has nothing to lose; one that is there but
    // was not read to its end must not be written over.
    std::error_code ec;
    // When the lookup fails, the file is taken to exist, which leads to the mark that prevents
    // overwriting.
    const bool exists = std::filesystem::exists(*path, ec) || ec;
    // A complete read stores an empty path and so lifts a mark left by an earlier file. A capped
    // read is marked even though reading itself succeeded.
    history.ReadInPartFile = (read.failure && exists) || capped ? name : std::filesystem::path();
    if (read.failure) messages.ShowInfoMessage(FailureText(sentence, *read.failure));
    if (capped) {
        // 10000 / 1000 gives "10", and the fixed ",000" completes it to "10,000". This prints the
        // true limit only while it is a multiple of 1000.
        messages.ShowInfoMessage("The history file (" + PathText(name) + ") holds more than " + std::to_string(kMaxHistoryEntries / 1000) +
                                 ",000 entries.  Only the first " + std::to_string(kMaxHistoryEntries / 1000) +
                                 ",000 were loaded, and the file will not be changed.");
    }
}

void SaveHistory(TournamentHistory& history, const std::filesystem::path& programFolder,
                 const std::filesystem::path& name, Messages& messages) {
    const MessageText sentence = "The history file (" + PathText(name) +
                                 ") could not be written to or you do not have appropriate permissions to access this file.";
    const auto path = HistoryPath(programFolder, name, sentence, messages);
    if (!path) return;
    // The mark names one file, so only saving under that name is refused. It holds until a later
    // load replaces it.
    if (!history.ReadInPartFile.empty() && history.ReadInPartFile == name) {
        messages.ShowInfoMessage(FailureText(sentence, NotReadInFull()));
        return;
    }
    std::string out;
    // Starts at 1 to pass over the unused entry. As with the web sites, fields follow each other
    // without separators and are found again by width alone.
    for (std::size_t i = 1; i <= static_cast<std::size_t>(history.HistoryCount); ++i) {
        out.append(history.HistoryYear[i].View());
        out.append(history.HistoryChampion[i].View());
        out.append(history.HistoryCoach[i].View());
        out.append(history.HistoryRunnerUp[i].View());
        out.append(history.HistoryMvp[i].View());
        out.append(history.HistoryMvpTeam[i].View());
        out.append(history.HistoryWinnerScore[i].View());
        out.append(history.HistoryLoserScore[i].View());
        out.append(kListLineEnd);
    }
    if (auto f = WriteFileReplacing(*path, out)) {
        messages.ShowInfoMessage(FailureText(sentence, *f));
    }
}

// With A, B, C, D stored, opening C gives C, A, B, D, and opening E gives E, A, B, C, with D
// dropped. Slot 0 stays empty.
void UpdateRecentFiles(Settings& settings, const StoredPath& entry, RecentFilesMenu* menu) {
    const StoredPath& path = entry;
    // The new order is built in a separate array because entry may refer to an element of
    // PrefRecentFile itself; the old list must stay intact until the loop has finished comparing.
    std::array<StoredPath, 5> paths{};
    paths[1] = path;
    std::size_t next = 2;
    // A new path ends the loop after three old entries, when slot 4 is filled. A path already
    // listed is skipped, so all four old slots are looked at.
    for (std::size_t i = 1; i <= 4 && next <= 4; ++i) {
        if (settings.PrefRecentFile[i] != path) paths[next++] = settings.PrefRecentFile[i];
    }
    settings.PrefRecentFile = paths;
    // The settings are updated first and do not depend on a menu, which may be null.
    if (menu) menu->ShowRecentFiles(paths);
}

}  // namespace zb
