/*
 * Applies the history dialog's Ok to the table and decides whether the table goes back to its
 * file. Entries are numbered 1 to HistoryCount across eight parallel arrays, so whatever moves,
 * writes or compares an entry has to cover all eight. HistoryOk checks the typed entry, looks its
 * year up and then writes in place, inserts or deletes. The insert keeps the years ascending, and
 * the newest-first list relies on that order.
 */
#include "setup/tournament/History.h"

#include "model/Numeric.h"
#include "model/Text.h"

namespace zb {

namespace {

bool Blank(std::string_view s) { return TrimRight(s).empty(); }

// Moves entry `from` with all its fields to entry `to`.
void MoveEntry(TournamentHistory& h, std::size_t from, std::size_t to) {
    // A field left out here would stay behind and end up beside another year's champion.
    h.HistoryYear[to] = h.HistoryYear[from];
    h.HistoryChampion[to] = h.HistoryChampion[from];
    h.HistoryCoach[to] = h.HistoryCoach[from];
    h.HistoryRunnerUp[to] = h.HistoryRunnerUp[from];
    h.HistoryMvp[to] = h.HistoryMvp[from];
    h.HistoryMvpTeam[to] = h.HistoryMvpTeam[from];
    h.HistoryWinnerScore[to] = h.HistoryWinnerScore[from];
    h.HistoryLoserScore[to] = h.HistoryLoserScore[from];
}

void NoEntryFor(std::string_view year, Messages& messages) {
    messages.ShowErrorMessage("No entry was found for " + std::string(year) + ".");
}

}  // namespace

std::optional<HistoryRefusal> ValidateHistoryEntry(const HistoryEntry& e) {
    using F = HistoryField;
    // The length is taken from the text as typed, blanks included: "987" and "1987 " are refused,
    // "1987" passes.
    if (!ReadNumber(e.Year) || e.Year.size() != 4) return HistoryRefusal{F::Year, "The tournament year is invalid."};
    if (Blank(e.Champion)) return HistoryRefusal{F::Champion, "The championship team must be entered."};
    if (!ReadNumber(e.WinnerScore)) return HistoryRefusal{F::WinnerScore, "The winner's score is invalid."};
    if (Blank(e.Coach)) return HistoryRefusal{F::Coach, "The championship coach must be entered."};
    if (Blank(e.RunnerUp)) return HistoryRefusal{F::RunnerUp, "The runner-up team must be entered."};
    if (!ReadNumber(e.LoserScore)) return HistoryRefusal{F::LoserScore, "The loser's score is invalid."};
    if (Blank(e.Mvp)) return HistoryRefusal{F::Mvp, "The tournament MVP must be entered."};
    // The kNoMvp text stands for a year without an MVP, so it is the one MVP that needs no team.
    if (TrimRight(e.Mvp) != kNoMvp && Blank(e.MvpTeam)) {
        return HistoryRefusal{F::MvpTeam, "The tournament MVP's team must be entered."};
    }
    return std::nullopt;
}

int FindHistoryYear(const TournamentHistory& h, std::string_view year) {
    const std::string_view wanted = Trim(year);
    // Entries count from 1, which leaves 0 free to mean that no entry matched.
    int found = 0;
    for (int i = 1; i <= h.HistoryCount; ++i) {
        if (Trim(h.HistoryYear[static_cast<std::size_t>(i)].View()) == wanted) found = i;
    }
    return found;
}

HistoryEntry HistoryEntryAt(const TournamentHistory& h, int i) {
    const auto k = static_cast<std::size_t>(i);
    // The values follow the member order of HistoryEntry, with the winner's score before the
    // coach. All are strings, so two swapped values would still compile.
    return {h.HistoryYear[k].RTrimmed(),        h.HistoryChampion[k].RTrimmed(), h.HistoryWinnerScore[k].RTrimmed(),
            h.HistoryCoach[k].RTrimmed(),       h.HistoryRunnerUp[k].RTrimmed(), h.HistoryLoserScore[k].RTrimmed(),
            h.HistoryMvp[k].RTrimmed(),         h.HistoryMvpTeam[k].RTrimmed()};
}

std::vector<std::string> HistoryYearsNewestFirst(const TournamentHistory& h) {
    std::vector<std::string> years;
    for (int i = h.HistoryCount; i >= 1; --i) years.push_back(h.HistoryYear[static_cast<std::size_t>(i)].RTrimmed());
    return years;
}

void WriteHistoryEntry(TournamentHistory& h, int i, const HistoryEntry& e) {
    const auto k = static_cast<std::size_t>(i);
    // Text cuts each field to its width.
    h.HistoryYear[k] = TrimRight(e.Year);
    h.HistoryChampion[k] = TrimRight(e.Champion);
    h.HistoryCoach[k] = TrimRight(e.Coach);
    h.HistoryWinnerScore[k] = TrimRight(e.WinnerScore);
    h.HistoryLoserScore[k] = TrimRight(e.LoserScore);
    h.HistoryRunnerUp[k] = TrimRight(e.RunnerUp);
    h.HistoryMvp[k] = TrimRight(e.Mvp);
    h.HistoryMvpTeam[k] = TrimRight(e.MvpTeam);
}

void InsertHistoryEntry(TournamentHistory& h, const HistoryEntry& e) {
    // The new year is put into a Text first so that both sides of the comparison below are views
    // of stored text.
    const Text<4> year(TrimRight(e.Year));
    // Stays at one past the end when no later year exists, so the entry is appended; in an empty
    // table it becomes entry 1.
    int at = h.HistoryCount + 1;
    for (int i = 1; i <= h.HistoryCount; ++i) {
        // The first later year marks the place: with 1990, 1992 and 1995 in the table, 1993 gets
        // entry 3. The test is strict, so an equal year stays ahead of the new one.
        if (h.HistoryYear[static_cast<std::size_t>(i)].View() > year.View()) {
            at = i;
            break;
        }
    }
    // The table grows before the move, since the last entry needs the new slot and the loop starts
    // from the raised HistoryCount.
    h.Resize(h.HistoryCount + 1);
    // Runs from the end down so that no entry is overwritten before it was copied. With the count
    // now 4 and the place 3, only entry 3 moves, to 4.
    for (int i = h.HistoryCount; i > at; --i) MoveEntry(h, static_cast<std::size_t>(i - 1), static_cast<std::size_t>(i));
    WriteHistoryEntry(h, at, e);
}

bool DeleteHistoryEntry(TournamentHistory& h, std::string_view year, Messages& messages) {
    const int at = FindHistoryYear(h, year);
    if (at == 0) {
        NoEntryFor(TrimRight(year), messages);
        return false;
    }
    // Runs upward, each entry taking the one after it. Deleting 2 of 4 copies 3 to 2 and 4 to 3,
    // and the resize drops the leftover 4; for the last entry the loop does nothing.
    for (int i = at; i < h.HistoryCount; ++i) MoveEntry(h, static_cast<std::size_t>(i + 1), static_cast<std::size_t>(i));
    h.Resize(h.HistoryCount - 1);
    return true;
}

HistoryOkResult HistoryOk(TournamentHistory& h, HistoryMode mode, HistoryEntry typed, bool noMvp,
                          Messages& messages) {
    HistoryOkResult result;
    if (mode == HistoryMode::Delete) {
        // Deleting needs only the year, so it comes before the checks on the other boxes. The
        // dialog closes even when the year was not found.
        DeleteHistoryEntry(h, typed.Year, messages);
        return result;
    }
    // The box overrides what was typed and must do so before the check, which would refuse a blank
    // MVP.
    if (noMvp) {
        typed.Mvp = std::string(kNoMvp);
        typed.MvpTeam.clear();
    }
    if (const auto refusal = ValidateHistoryEntry(typed)) {
        messages.ShowInfoMessage(refusal->Message);
        result.End = HistoryOkEnd::Refused;
        result.Field = refusal->Field;
        return result;
    }
    typed.Year = std::string(TrimRight(typed.Year));
    const int existing = FindHistoryYear(h, typed.Year);
    if (mode == HistoryMode::Update) {
        if (existing == 0) {
            NoEntryFor(typed.Year, messages);
        } else {
            WriteHistoryEntry(h, existing, typed);
        }
        return result;
    }
    if (existing == 0) {
        InsertHistoryEntry(h, typed);
        return result;
    }
    messages.Port().Beep();
    if (messages.AskYesNo("An entry for " + typed.Year + " already exists.\n\nReplace existing entry?",
                          MessageIcon::Question, "Existing Entry Found") != kAnswerYes) {
        // Any answer but yes leaves the table alone and the dialog open, so the year can still be
        // changed.
        result.End = HistoryOkEnd::KeepOpen;
        return result;
    }
    // The year found equals the typed one, so replacing in place keeps the order.
    WriteHistoryEntry(h, existing, typed);
    return result;
}

bool SameHistory(const TournamentHistory& a, const TournamentHistory& b) {
    // Equal counts come first, so the loop's entry numbers exist in both tables.
    if (a.HistoryCount != b.HistoryCount) return false;
    for (int i = 1; i <= a.HistoryCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (!(a.HistoryYear[k] == b.HistoryYear[k] && a.HistoryChampion[k] == b.HistoryChampion[k] &&
              a.HistoryCoach[k] == b.HistoryCoach[k] && a.HistoryRunnerUp[k] == b.HistoryRunnerUp[k] &&
              a.HistoryMvp[k] == b.HistoryMvp[k] && a.HistoryMvpTeam[k] == b.HistoryMvpTeam[k] &&
              a.HistoryWinnerScore[k] == b.HistoryWinnerScore[k] && a.HistoryLoserScore[k] == b.HistoryLoserScore[k])) {
            return false;
        }
    }
    return true;
}

HistoryDialogEnd EditTournamentHistory(const Pool& pool, const std::filesystem::path& programFolder,
                                       Messages& messages,
                                       const std::function<HistoryDialogEnd(TournamentHistory&)>& dialog) {
    const std::filesystem::path& file = pool.Template.HistoryFile;
    TournamentHistory history;
    LoadHistory(history, programFolder, file, messages);
    // Copied after loading, so only what the dialog changes counts as a difference.
    const TournamentHistory loaded = history;
    const HistoryDialogEnd end = dialog(history);
    // An unchanged table is not written: the file keeps whatever it had.
    if (!SameHistory(history, loaded)) SaveHistory(history, programFolder, file, messages);
    return end;
}

}  // namespace zb
