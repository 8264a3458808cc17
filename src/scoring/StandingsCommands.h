// What the main window hands to the standings: the standings window, the
// champions summary and the tournament's status.
#pragma once

#include <optional>

#include "shell/CommandSeam.h"

namespace zb {

class StandingsCommands : public CommandSeam {
public:
    using CommandSeam::CommandSeam;

    // The standings window for StandingsMode of the run flags, after the calculation below.
    virtual void ShowStandingsWindow() { NotAvailable(); }
    virtual void ShowChampionsSummary() { NotAvailable(); }
    // RoundsCompleted from the results; nothing when it cannot be had.
    virtual std::optional<double> GetTournamentStatus() {
        NotAvailable();
        return std::nullopt;
    }

    // Steps the program takes by itself, each followed by a command above or
    // a report: silent until built.
    // The calculation over all players, with the progress window or without.
    virtual void RunStandingsCalculation(bool /*withProgressWindow*/) {}
    virtual void CalculateChampionsSummary() {}
    // Counts the decided results again and updates RoundsCompleted.
    virtual void RefreshTournamentStatus() {}
    virtual void RepaintChampionsSummary() {}
};

}  // namespace zb
