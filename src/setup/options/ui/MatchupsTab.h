// MatchupsTab: the options dialog's Matchups tab: the four region names, the
// names of the rounds the field plays with the champion label, and each
// round's seed multiplier. The rules are in MatchupsOptions.
#pragma once

#include <QWidget>
#include <array>

#include "model/Template.h"
#include "setup/options/MatchupsOptions.h"
#include "model/Messages.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace zb {

class MatchupsTab : public QWidget {
    Q_OBJECT

public:
    explicit MatchupsTab(Messages& messages, QWidget* parent = nullptr);

    // Shows the pool's names for a field that skips `skipped` rounds; the
    // template gives the region term, the regions' drop-down lists and the defaults.
    void Load(const SetupRecord& setup, const TemplateRecord& pool, int skipped);
    // The rename question (when teams are entered) and the multipliers;
    // false after No or the message, with the focus on the box concerned.
    bool Check(const Pool& pool);
    // The multipliers alone (the setup wizard's check): false after the
    // message, with the first bad box selected.
    bool CheckMultipliers();
    // A mini pool keeps the open pool's matchups: the region boxes are locked.
    void LockRegions();
    void Store(SetupRecord& setup, int skipped) const;
    void Defaults();

    // What the other tabs take from this one once it is checked.
    std::array<std::string, 4> Regions() const;
    RoundNames Names() const;

signals:
    void edited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MatchupsForm Form() const;
    void Show(const MatchupsForm& form);

    Messages& msg_;
    std::string term_ = "Region";
    std::array<std::string, 7> templateRoundNames_;
    int skipped_ = 0;
    bool loading_ = false;

    QGroupBox* AssignFrame = nullptr;
    std::array<QComboBox*, 4> TXT_Region{};
    std::array<QLabel*, 4> Q{};
    std::array<QLabel*, 6> LAB_Name{};
    std::array<QLineEdit*, 6> TXT_Round{};
    std::array<QLineEdit*, 6> SeedPlier{};
    QLabel* LAB_Champion_Name = nullptr;
    QLineEdit* TXT_Champion = nullptr;
};

}  // namespace zb
