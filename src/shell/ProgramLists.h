// The lists kept in the program folder and the settings, outside any pool:
// the custom web sites (WEBSITES.DAT), the current template's tournament
// history (history/<file>) and the four most recent pool files. Each file is
// read whole into memory and written back whole; a file that could be read
// only in part is never written back over, so what was not read is not lost.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/Errors.h"
#include "model/Text.h"
#include "model/Messages.h"
#include "shell/Settings.h"

namespace zb {

// The program's list files end each line with a carriage return and a line feed.
inline constexpr std::string_view kListLineEnd = "\r\n";

inline constexpr int kMaxCustomSites = 20;
// A tournament's history has one entry a year: more is no history file, and
// is not read into memory whole.
inline constexpr int kMaxHistoryEntries = 10000;

// Said when a list would be written over a file that was read only in part.
Failure NotReadInFull();

struct CustomSites {
    std::array<Text<25>, kMaxCustomSites + 1> CustomSiteNames{};  // 1..CustomSiteCount
    std::array<Text<200>, kMaxCustomSites + 1> CustomSiteUrls{};
    int CustomSiteCount = 0;
    bool ReadInPart = false;  // the file was not read to its end
};

// Reads program folder/WEBSITES.DAT, creating it empty when it is missing.
void LoadWebSites(CustomSites& sites, const std::filesystem::path& programFolder, Messages& messages);
// Writes the sites back; refused (and said so) when the file was read only in part.
void SaveWebSites(const CustomSites& sites, const std::filesystem::path& programFolder, Messages& messages);

struct TournamentHistory {
    int HistoryCount = 0;
    // Parallel columns 1..HistoryCount (entry 0 unused).
    std::vector<Text<4>> HistoryYear{1};
    std::vector<Text<20>> HistoryChampion{1};
    std::vector<Text<30>> HistoryCoach{1};
    std::vector<Text<20>> HistoryRunnerUp{1};
    std::vector<Text<25>> HistoryMvp{1};
    std::vector<Text<20>> HistoryMvpTeam{1};
    std::vector<Text<3>> HistoryWinnerScore{1};
    std::vector<Text<3>> HistoryLoserScore{1};

    // Sets the count and sizes every column to it, keeping the entries.
    void Resize(int count);

    std::filesystem::path ReadInPartFile;  // the file last read only in part, if any
};

// The history file of a template: program folder/history/<name>. Only a plain
// file name is used; a name with a folder in it is refused.
void LoadHistory(TournamentHistory& history, const std::filesystem::path& programFolder,
                 const std::filesystem::path& historyFile, Messages& messages);
void SaveHistory(TournamentHistory& history, const std::filesystem::path& programFolder,
                 const std::filesystem::path& historyFile, Messages& messages);

// The File menu's recent-file items, kept by the main window.
class RecentFilesMenu {
public:
    virtual ~RecentFilesMenu() = default;
    // Items 1..4 show "&" + number + " " + path; an empty path hides its
    // item. The separator is shown.
    virtual void ShowRecentFiles(const std::array<StoredPath, 5>& paths) = 0;
};

// Moves the path, whole, to the top of PrefRecentFile 1..4; the
// others keep their order and a path already listed is not doubled.
void UpdateRecentFiles(Settings& settings, const StoredPath& path, RecentFilesMenu* menu);

}  // namespace zb
