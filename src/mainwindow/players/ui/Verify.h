// Verify: the Pick Verification window. Lists every player's missing picks
// beside the main window (it is not modal), runs the check again on Refresh,
// and on Fix Errors shows the listed player's bracket with the game's slot
// flashing. The list is emptied whenever the player table changes, so a
// line never names a player who was deleted or moved.
#pragma once

#include <QDialog>
#include <cstddef>
#include <vector>

#include "mainwindow/players/PickVerification.h"

class QGroupBox;
class QListWidget;
class QPushButton;

namespace zb {

class PlayerTree;
class ShellCommands;
struct MainWindowState;
struct Session;

class Verify : public QDialog {
    Q_OBJECT

public:
    Verify(Session& session, MainWindowState& state, Messages& messages, PlayerTree& tree, ShellCommands& shell,
           QWidget* parent);

    // BUT_Verify: the check over every player.
    void RunVerification();
    // BUT_Fix (and a double click on a line): the selected line's game.
    void FixErrors();
    // Empties the list (the player table changed).
    void ClearErrors();

    const std::vector<VerifyLine>& Lines() const { return lines_; }
    void SetListCapacity(std::size_t capacity) { capacity_ = capacity; }

    // Close, Esc and the close box all end here: the window unloads and goes.
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Unload();

    Session& session_;
    MainWindowState& state_;
    Messages& msg_;
    PlayerTree& tree_;
    ShellCommands& shell_;
    std::vector<VerifyLine> lines_;  // line for line with Errors
    std::size_t capacity_ = kVerifyListCapacity;
    bool unloaded_ = false;

    QPushButton* BUT_Verify = nullptr;
    QPushButton* BUT_Fix = nullptr;
    QGroupBox* Frame1 = nullptr;
    QListWidget* Errors = nullptr;
    QPushButton* BUT_Cancel = nullptr;
    QPushButton* BUT_Help = nullptr;
};

}  // namespace zb
