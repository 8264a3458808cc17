/*
 * Runs the standings and opens the dialogs that show them, with one set of results behind it all.
 * A run fills standings_, the Standings window lists its rows, and the champions dialog and
 * CalculateChampionsSummary both work on its tally. The dialogs are modal locals holding
 * references into this object, so it must outlive them.
 */
#include "scoring/ui/StandingsWindows.h"

#include "scoring/TournamentStatus.h"
#include "scoring/ui/StandingsDialog.h"
#include "scoring/ui/Summary.h"
#include "shell/ui/Progress.h"

namespace zb {

StandingsWindows::StandingsWindows(Session& session, Messages& messages, ShellCommands& shell, ReportCommands& reports,
                                   bool& summaryOpen, std::function<QWidget*()> owner)
    : session_(session),
      messages_(messages),
      shell_(shell),
      reports_(reports),
      summaryOpen_(summaryOpen),
      owner_(std::move(owner)) {}

StandingsWindows::~StandingsWindows() = default;

void StandingsWindows::CalculateStandings(ProgressBars* bars) {
    // The zb:: is needed because the member of the same name hides the free function.
    zb::CalculateStandings(session_.pool, standings_, StandingsRequest::From(session_.flags), bars);
}

void StandingsWindows::RunStandingsCalculation(bool withProgressWindow) {
    if (withProgressWindow) {
        Progress progress(owner_(), session_.flags, *this);
        progress.exec();
        progress.RethrowFailure();
    } else {
        CalculateStandings(nullptr);
    }
}

void StandingsWindows::ShowStandingsWindow() {
    StandingsDialog dialog(session_, standings_.Rows, messages_, shell_, reports_, owner_());
    dialog.exec();
}

void StandingsWindows::ShowChampionsSummary() {
    Summary dialog(session_, standings_.Tally, summaryOpen_, messages_, shell_, owner_());
    // A QPointer turns null when the dialog is destroyed on return, so a later
    // RepaintChampionsSummary does nothing.
    openSummary_ = &dialog;
    dialog.exec();
}

std::optional<double> StandingsWindows::GetTournamentStatus() {
    // Refreshed first, so the rounds read below belong to the pool as it is now.
    RefreshTournamentStatus();
    return session_.pool.RoundsCompleted;
}

void StandingsWindows::RefreshTournamentStatus() { zb::GetTournamentStatus(session_.pool); }

void StandingsWindows::CalculateChampionsSummary() {
    zb::CalculateChampionsSummary(session_.pool, standings_.Tally, summary_);
}

void StandingsWindows::RepaintChampionsSummary() {
    if (openSummary_) openSummary_->Repaint();
}

}  // namespace zb
