// PlayersTab: the options dialog's Player information tab: the captions of
// the player ID and the five information fields, the e-mail field and the
// defaults of the per-player check boxes. The rules are in PlayerOptions.
#pragma once

#include <QWidget>
#include <array>

#include "setup/options/PlayerOptions.h"

class QComboBox;
class QLineEdit;

namespace zb {

class PlayersTab : public QWidget {
    Q_OBJECT

public:
    explicit PlayersTab(Messages& messages, QWidget* parent = nullptr);

    void Load(const SetupRecord& setup);
    // False after "Player ID is required." with the box selected.
    bool Check();
    // True when a list choice changed (text edits are reported by edited()).
    bool Store(SetupRecord& setup, ReportRecord& report, bool announce = true) const;
    void Defaults();

signals:
    void edited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PlayerForm Form() const;
    void Show(const PlayerForm& form);

    Messages& msg_;
    bool loading_ = false;

    QLineEdit* TXT_PlayerID = nullptr;
    std::array<QLineEdit*, 5> TXT_PlayerInfo{};
    QComboBox* RouteUsing = nullptr;
    QComboBox* RouteEmailDefault = nullptr;
    std::array<QComboBox*, 2> FlagDefault{};  // PlayerInfo4Default, PlayerInfo5Default
};

}  // namespace zb
