// The program's standings commands: the standings run over all players
// (through the progress form when wanted), the Standings window, the
// champions Summary with its count, and the tournament's status.
#pragma once

#include <QPointer>
#include <functional>

#include "shell/ReportCommands.h"
#include "scoring/ChampionsSummary.h"
#include "scoring/Standings.h"
#include "scoring/StandingsCommands.h"
#include "shell/LongTask.h"
#include "model/Messages.h"
#include "shell/Session.h"
#include "shell/ShellCommands.h"

class QWidget;

namespace zb {

class Summary;

class StandingsWindows : public StandingsCommands, public StandingsCalculation {
public:
    // `summaryOpen` is the main window's flag of an open champions Summary;
    // `owner` gives the window the dialogs open over.
    StandingsWindows(Session& session, Messages& messages, ShellCommands& shell, ReportCommands& reports,
                     bool& summaryOpen, std::function<QWidget*()> owner);
    ~StandingsWindows() override;

    void ShowStandingsWindow() override;
    void ShowChampionsSummary() override;
    std::optional<double> GetTournamentStatus() override;
    void RunStandingsCalculation(bool withProgressWindow) override;
    void CalculateChampionsSummary() override;
    void RefreshTournamentStatus() override;
    void RepaintChampionsSummary() override;

    // The progress form's run.
    void CalculateStandings(ProgressBars* bars) override;

    const Standings& Results() const { return standings_; }
    const ChampionsSummary& SummaryRows() const { return summary_; }

private:
    Session& session_;
    Messages& messages_;
    ShellCommands& shell_;
    ReportCommands& reports_;
    bool& summaryOpen_;
    std::function<QWidget*()> owner_;
    Standings standings_;
    ChampionsSummary summary_;
    QPointer<Summary> openSummary_;
};

}  // namespace zb
