// TieBreakerPanel: the tie-breaker controls ("Use Tie Breakers", when ties are
// broken, and the first, second and third breaker), shown by the options
// dialog's Tie Breaker tab and the setup wizard's Tie Breakers page. The
// rules are TieBreakerRules'; the widgets only mirror them.
#pragma once

#include <QWidget>
#include <array>

#include "setup/options/TieBreakerOptions.h"

class QCheckBox;
class QComboBox;

namespace zb {

class TieBreakerPanel : public QWidget {
    Q_OBJECT

public:
    explicit TieBreakerPanel(Messages& messages, QWidget* parent = nullptr);

    // Shows the pool's breakers for a field that skips `skipped` rounds;
    // `templateTieBreak1` is the template's default first breaker code.
    void Load(const SetupRecord& setup, int skipped, std::int16_t templateTieBreak1);
    // False after "You must select a tie breaker." (breakers on, no first one).
    bool Check();
    // Writes the switch, the timing and the three codes (independent of the
    // field size); true when the timing or a code changed.
    bool Store(SetupRecord& setup, int skipped) const { return rules_.Store(setup, skipped); }
    void Defaults();
    // The lists filled again from new round names, keeping their choices.
    void SetRoundNames(const RoundNames& names);

    const TieBreakerRules& Rules() const { return rules_; }

signals:
    // "Use Tie Breakers" clicked: the options dialog marks it as a change.
    void edited();

private:
    void Sync();

    TieBreakerRules rules_;
    std::vector<std::string> shownBreakers_;

    QCheckBox* BreakTies = nullptr;
    QComboBox* BreakType = nullptr;
    std::array<QComboBox*, 3> TieBreak{};
};

}  // namespace zb
