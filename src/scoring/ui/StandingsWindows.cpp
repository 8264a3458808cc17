#include "scoring/ui/StandingsWindows.h"

#include "scoring/ui/StandingsDialog.h"
#include "scoring/ui/Summary.h"
#include "shell/ui/Progress.h"

namespace zb {

StandingsWindows::StandingsWindows(Session& session, Messages& messages, CommandServices& services, bool& summaryOpen)
    : session_(session), msg_(messages), services_(services), summaryOpen_(summaryOpen) {}

StandingsWindows::~StandingsWindows() = default;

void StandingsWindows::CalculateStandings(ProgressBars* bars) {
    zb::CalculateStandings(session_.pool, standings_, StandingsRequest::From(session_.flags), bars);
}

void StandingsWindows::RunStandingsCalculation(bool withProgressWindow) {
    if (withProgressWindow) {
        Progress progress(owner_, session_.flags, *this);
        progress.exec();
    } else {
        CalculateStandings(nullptr);
    }
}

void StandingsWindows::ShowStandingsWindow() {
    StandingsDialog dialog(session_, standings_.Rows, msg_, services_, owner_);
    dialog.exec();
}

void StandingsWindows::ShowChampionsSummary() {
    Summary dialog(session_, standings_.Tally, summaryOpen_, msg_, services_, owner_);
    openSummary_ = &dialog;
    dialog.exec();
}

void StandingsWindows::CalculateChampionsSummary() { zb::CalculateChampionsSummary(session_.pool, standings_.Tally, summary_); }

void StandingsWindows::RepaintChampionsSummary() {
    if (openSummary_) openSummary_->Repaint();
}

}  // namespace zb
