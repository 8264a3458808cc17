// Scenario: the "Scoring Scenarios" window, which previews ready-made
// standard points per round and copies the chosen ones into the standard
// point boxes of the scoring controls that opened it.
#pragma once

#include <QDialog>
#include <array>

#include "setup/options/ScoringRules.h"
#include "setup/wizard/ScoringScenarios.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace zb {

class ScoringPanel;

class Scenario : public QDialog {
    Q_OBJECT

public:
    Scenario(ScoringPanel& source, ScoringServices& services, Messages& messages, QWidget* parent = nullptr);

    const PreviewPoints& Preview() const { return preview_; }

private:
    void Choose(ScoringScenario scenario);
    void ShowPreview();
    void Ok();

    ScoringPanel& source_;
    ScoringServices& services_;
    Messages& msg_;
    PreviewPoints preview_;

    QLabel* Label1 = nullptr;
    QRadioButton* Current = nullptr;
    QRadioButton* Standard = nullptr;
    QRadioButton* MostGames = nullptr;
    QRadioButton* EarlyRound = nullptr;
    QRadioButton* LateRound = nullptr;
    QRadioButton* MostTeams = nullptr;
    std::array<QLabel*, 6> Points{};
    std::array<QLabel*, 6> LAB_R{};
    QPushButton* BUT_Ok = nullptr;
    QPushButton* BUT_Cancel = nullptr;
    QPushButton* BUT_Help = nullptr;
};

}  // namespace zb
