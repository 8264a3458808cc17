// Tournament history: the rules of the history dialog on the history table
// (checks, the sorted insert, update and delete by year), and the round trip
// that loads the table from the template's history file, lets the dialog
// change it and writes it back only when it changed.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Pool.h"
#include "model/Messages.h"
#include "shell/ProgramLists.h"

namespace zb {

inline constexpr std::string_view kNoMvp = "None Selected";

// One entry as the dialog's boxes hold it.
struct HistoryEntry {
    std::string Year{};
    std::string Champion{};
    std::string WinnerScore{};
    std::string Coach{};
    std::string RunnerUp{};
    std::string LoserScore{};
    std::string Mvp{};
    std::string MvpTeam{};
};

enum class HistoryField { Year, Champion, WinnerScore, Coach, RunnerUp, LoserScore, Mvp, MvpTeam };

struct HistoryRefusal {
    HistoryField Field;
    std::string Message;
};

// The first rule the entry breaks, in the dialog's order.
std::optional<HistoryRefusal> ValidateHistoryEntry(const HistoryEntry& e);

// The entry of a year (both trimmed), the last one when several match; 0 when none.
int FindHistoryYear(const TournamentHistory& h, std::string_view year);
// Entry i with its texts right-trimmed.
HistoryEntry HistoryEntryAt(const TournamentHistory& h, int i);
// The years from the newest entry to the oldest, right-trimmed.
std::vector<std::string> HistoryYearsNewestFirst(const TournamentHistory& h);

// Puts the entry before the first later year (years compared as stored
// text), moving every later entry down with all its fields.
void InsertHistoryEntry(TournamentHistory& h, const HistoryEntry& e);
void WriteHistoryEntry(TournamentHistory& h, int i, const HistoryEntry& e);
// False (after "No entry was found for ...") when the year is not in the table.
bool DeleteHistoryEntry(TournamentHistory& h, std::string_view year, Messages& messages);

enum class HistoryMode { Add, Update, Delete };
enum class HistoryOkEnd { Close, KeepOpen, Refused };

struct HistoryOkResult {
    HistoryOkEnd End = HistoryOkEnd::Close;
    HistoryField Field = HistoryField::Year;  // the box to select when refused
};

// Ok of the dialog: `typed.Year` is the year box in Add mode and the chosen
// year of the list in the other modes; `noMvp` is the "No MVP" box.
HistoryOkResult HistoryOk(TournamentHistory& h, HistoryMode mode, HistoryEntry typed, bool noMvp,
                          Messages& messages);

bool SameHistory(const TournamentHistory& a, const TournamentHistory& b);

// What the history dialog did, for its caller.
enum class HistoryDialogEnd { Closed, PrintRequested };

// Loads the pool template's history file, shows the dialog on the table and
// writes the file back when the table changed and the file was read in full
// (or was not there).
HistoryDialogEnd EditTournamentHistory(const Pool& pool, const std::filesystem::path& programFolder,
                                       Messages& messages,
                                       const std::function<HistoryDialogEnd(TournamentHistory&)>& dialog);

}  // namespace zb
