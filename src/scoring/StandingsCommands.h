// What the main window hands to the standings: the standings window, the
// champions summary and the tournament's status.
#pragma once

#include <optional>

#include "shell/CommandSeam.h"

namespace zb {

class StandingsCommands : public CommandSeam {
public:
    // The standings window for StandingsMode of the run flags, after the calculation below.
    virtual void ShowStandingsWindow() = 0;
    virtual void ShowChampionsSummary() = 0;
    // RoundsCompleted from the results; nothing when it cannot be had.
    virtual std::optional<double> GetTournamentStatus() = 0;

    // Steps the program takes by itself, each followed by a command above or
    // a report.
    // The calculation over all players, with the progress window or without.
    virtual void RunStandingsCalculation(bool withProgressWindow) = 0;
    virtual void CalculateChampionsSummary() = 0;
    // Counts the decided results again and updates RoundsCompleted.
    virtual void RefreshTournamentStatus() = 0;
    virtual void RepaintChampionsSummary() = 0;
};

}  // namespace zb
