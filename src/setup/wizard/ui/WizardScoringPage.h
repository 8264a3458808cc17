// WizardScoringPage: page 4 of the setup wizard, "Scoring Options": its
// introduction and the scoring controls. Edits here mark nothing; the
// wizard's Finish stores the page.
#pragma once

#include <QWidget>

#include "setup/options/ui/ScoringPanel.h"

namespace zb {

class WizardScoringPage : public QWidget {
    Q_OBJECT

public:
    WizardScoringPage(Messages& messages, ScoringServices& services, QWidget* parent = nullptr);

    // Fills the page for a field that skips `skipped` rounds (in a mini pool
    // the rounds already complete); a mini pool offers no Scenarios.
    void Fill(const SetupRecord& setup, int skipped, bool miniPool);
    // The underdog boxes' check of Next and Back: false after the message.
    bool ValidateUnderdogScores() { return panel_->CheckUnderdogPoints(); }
    // Finish: the page's scoring into the record (see ScoringPanel::Store).
    bool Store(SetupRecord& setup, int skipped) const { return panel_->Store(setup, skipped); }

    ScoringPanel& Panel() { return *panel_; }

private:
    ScoringPanel* panel_ = nullptr;
};

}  // namespace zb
