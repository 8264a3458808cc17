// The standings windows as the main window's commands open them: the
// standings run over all players (through the progress form when wanted),
// the Standings window, and the champions Summary with its count.
#pragma once

#include <QPointer>

#include "mainwindow/frame/CommandServices.h"
#include "scoring/ChampionsSummary.h"
#include "scoring/Standings.h"
#include "shell/LongTask.h"
#include "shell/Messages.h"
#include "shell/Session.h"

class QWidget;

namespace zb {

class Summary;

class StandingsWindows : public StandingsCalculation {
public:
    // `summaryOpen` is the main window's flag of an open champions Summary.
    StandingsWindows(Session& session, Messages& messages, CommandServices& services, bool& summaryOpen);
    ~StandingsWindows() override;

    // The window the dialogs open over.
    void SetOwner(QWidget* owner) { owner_ = owner; }

    // Every player scored and ranked for StandingsMode of the run flags.
    void RunStandingsCalculation(bool withProgressWindow);
    void ShowStandingsWindow();
    void ShowChampionsSummary();
    // The counts of the champions summary report.
    void CalculateChampionsSummary();
    void RepaintChampionsSummary();

    // The progress form's run.
    void CalculateStandings(ProgressBars* bars) override;

    const Standings& Results() const { return standings_; }
    const ChampionsSummary& SummaryRows() const { return summary_; }

private:
    Session& session_;
    Messages& msg_;
    CommandServices& services_;
    bool& summaryOpen_;
    QWidget* owner_ = nullptr;
    Standings standings_;
    ChampionsSummary summary_;
    QPointer<Summary> openSummary_;
};

}  // namespace zb
