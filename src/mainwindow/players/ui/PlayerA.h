// PlayerA: the player dialog, adding a new player (mode "Add") or changing
// the player selected in the tree (mode "Update"): the ID, three text fields,
// two yes/no fields, the route-mail flag and three point adjustments.
#pragma once

#include <QDialog>
#include <string>

#include "mainwindow/frame/CommandSeams.h"
#include "mainwindow/frame/MainWindowState.h"
#include "model/Messages.h"
#include "shell/Session.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zb {

class PlayerTree;

class PlayerA : public QDialog {
    Q_OBJECT

public:
    // The mode comes from state.PlayerDialogMode, the player to update from
    // state.SelectedPlayerIndex.
    PlayerA(Session& session, MainWindowState& state, Messages& messages, PlayerTree& tree, CommandSeams seams,
            QWidget* parent = nullptr);

    void SetPlayerFieldLabels();

    bool PlayerDialogChanged() const { return changed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Load();
    void Ok();
    void Options();
    void FieldChanged();
    // False (after the message and with the box selected) when the box holds no usable adjustment.
    bool CheckAdjustment(QLineEdit* box, const char* name, std::int32_t& value);
    void Refuse(QLineEdit* box, const std::string& text);

    Pool& pool_;
    MainWindowState& state_;
    Messages& msg_;
    PlayerTree& tree_;
    CommandSeams seams_;
    bool add_ = true;
    int index_ = 0;
    bool loading_ = false;
    bool changed_ = false;
    std::string openingId_;

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* LAB_PlayerID = nullptr;
    QLineEdit* PlayerID = nullptr;
    QLabel* LAB_PlayerInfo[3] = {};
    QLineEdit* PlayerInfo[3] = {};
    QCheckBox* PlayerInfo4 = nullptr;
    QCheckBox* PlayerInfo5 = nullptr;
    QCheckBox* PlayerRoute = nullptr;
    QLabel* RouteUsing = nullptr;
    QLineEdit* txt_StandardPointAdjust = nullptr;
    QLineEdit* txt_SeedPointAdjust = nullptr;
    QLineEdit* txt_UnderdogPointAdjust = nullptr;
    QPushButton* BUT_Ok = nullptr;
    QPushButton* BUT_Cancel = nullptr;
    QPushButton* BUT_Options = nullptr;
    QPushButton* Help = nullptr;
};

}  // namespace zb
