// GameInfo: the game information dialog. One game as the results stand: its
// round and region, both teams with their seeds, the winner, who picked each
// team to win it, and the two scores, which are all the organiser can change.
#pragma once

#include <QDialog>
#include <functional>

#include "pairings/GameInfoRules.h"
#include "model/Messages.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QGroupBox;
class QPushButton;

namespace zb {

class GameInfo : public QDialog {
    Q_OBJECT

public:
    // `round` is GameInfoRound (1-6), `index` GameInfoIndex.
    GameInfo(Pool& pool, Messages& messages, int round, int index, std::function<void()> help,
             QWidget* parent = nullptr);

    bool ScoreInvalid() const { return scoreInvalid_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void Load(int round, int index);
    void Ok();

    Pool& pool_;
    Messages& msg_;
    std::function<void()> help_;
    GameInfoFacts facts_;
    bool scoresChanged_ = false;  // ScoresChanged
    bool scoreInvalid_ = false;   // ScoreInvalid

    QGroupBox* Frame2 = nullptr;
    QLabel* LAB_Assignment = nullptr;
    QLabel* LAB_Region = nullptr;
    QLabel* LAB_Round = nullptr;
    QLabel* Winner = nullptr;
    QLabel* Team1_Name = nullptr;
    QLabel* Team2_Name = nullptr;
    QLabel* Team1_Seed = nullptr;
    QLabel* Team2_Seed = nullptr;
    QLabel* Team1_Picked = nullptr;
    QLabel* Team2_Picked = nullptr;
    QLabel* LAB_ScoreLabel = nullptr;
    QLineEdit* TXT_Team1Score = nullptr;
    QLineEdit* TXT_Team2Score = nullptr;
    QGroupBox* Frame_Team1 = nullptr;
    QGroupBox* Frame_Team2 = nullptr;
    QListWidget* Team1_List = nullptr;
    QListWidget* Team2_List = nullptr;
    QPushButton* BUT_OK = nullptr;
    QPushButton* BUT_Cancel = nullptr;
    QPushButton* BUT_Help = nullptr;
};

}  // namespace zb
