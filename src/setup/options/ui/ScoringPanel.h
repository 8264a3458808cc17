// ScoringPanel: the scoring controls (Standard, Seed and Underdog with their
// points per round, the seed formula, Examples and Scenarios), shown by the
// options dialog's Scoring tab and the setup wizard's scoring page. The
// rules are ScoringRules'; the widgets only mirror them.
#pragma once

#include <QWidget>
#include <array>

#include "setup/options/ScoringRules.h"
#include "setup/wizard/ScoringScenarios.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zb {

class ScoringPanel : public QWidget {
    Q_OBJECT

public:
    ScoringPanel(Messages& messages, ScoringServices& services, QWidget* parent = nullptr);

    // Shows the pool's scoring for a field that skips `skipped` rounds
    // (0 for 64 lines ... 5 for 2 lines); marks, checks and asks nothing.
    void Load(const SetupRecord& setup, int skipped);
    // The tab's check on Ok or on leaving it: false after the message, with
    // the focus on the box (or "Standard") that is wrong.
    bool Check();
    // The underdog boxes alone (also hidden ones); false after the message.
    bool CheckUnderdogPoints();
    // Writes the points under their absolute rounds (0 for the skipped
    // ones), the kinds, the underdog mode, the formula and a seed-basis
    // answer given meanwhile. True when that changed the formula or the seed
    // basis, which the options dialog marks as a change.
    bool Store(SetupRecord& setup, int skipped) const;
    // The tab's defaults for the loaded field size.
    void Defaults();
    // Captions from new round names (the matchups' round-name boxes).
    void SetRoundNames(const RoundNames& names);
    // The wizard hides Scenarios for a mini pool.
    void SetScenariosAllowed(bool allowed);

    // What the Scoring Scenarios window reads and writes.
    int Skipped() const { return rules_.Skipped(); }
    int PoolSize() const { return poolSize_; }
    const std::string& FinalRoundName() const { return finalName_; }
    PreviewPoints StandardTexts() const;
    bool StandardRowShown(int row) const;
    QString StandardCaption(int row) const;
    // Sets the six standard boxes as if typed (their working copies follow).
    void SetStandardTexts(const PreviewPoints& texts);

    const ScoringRules& Rules() const { return rules_; }

signals:
    // An edit that the options dialog marks as a change of the pool.
    void edited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Sync();
    void Edited(bool edited);
    void Refused(const std::optional<ScoringRefusal>& refusal);
    void OpenScenarios();

    Messages& msg_;
    ScoringServices& services_;
    ScoringRules rules_;
    int poolSize_ = 64;
    std::string finalName_;
    bool scenariosAllowed_ = true;

    QCheckBox* StandardScoring = nullptr;
    QGroupBox* StandardFrame = nullptr;
    std::array<QLineEdit*, 6> StandardPoints{};
    std::array<QLabel*, 6> LAB_R{};
    QPushButton* BUT_Scenarios = nullptr;
    QCheckBox* SeedScoring = nullptr;
    QGroupBox* SeedFrame = nullptr;
    QComboBox* SeedScoringType = nullptr;
    QCheckBox* UnderdogScoring = nullptr;
    QGroupBox* UnderdogFrame = nullptr;
    QRadioButton* UnderdogRoundScoring = nullptr;
    QRadioButton* UnderdogSeedScoring = nullptr;
    std::array<QLineEdit*, 6> UnderdogPoints{};
    std::array<QLabel*, 6> LAB_RU{};
    QPushButton* BUT_Examples = nullptr;
};

}  // namespace zb
