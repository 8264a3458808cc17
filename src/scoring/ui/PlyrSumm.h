// PlyrSumm: the Player Summary of one standings row: its points, predicted
// champion, pick percentage and tie-breaker, the teams picked correctly by
// round and the points by kind.
#pragma once

#include <QDialog>
#include <array>

#include "model/Records.h"
#include "scoring/Standings.h"
#include "model/Messages.h"
#include "shell/RunFlags.h"
#include "shell/ShellCommands.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace zb {

class PlyrSumm : public QDialog {
    Q_OBJECT
public:
    // Row `row` (SelectedStandingsRow) of `rows`, ranked from `pool`;
    // `standingsMode` is the mode of the run that filled them.
    PlyrSumm(const Pool& pool, const StandingsRows& rows, int row, StandingsKind standingsMode, Messages& messages,
             ShellCommands& shell, QWidget* parent = nullptr);

private:
    void Load(const Pool& pool, const StandingsRows& rows, int row, StandingsKind standingsMode);

    Messages& msg_;
    ShellCommands& shell_;

    QGroupBox* FrameGeneral = nullptr;
    QGroupBox* FrameCorrect = nullptr;
    QGroupBox* FrameScoring = nullptr;
    QLabel* PlayerIDLAB = nullptr;
    QLabel* PlayerID = nullptr;
    QLabel* TotalPoints = nullptr;
    QLabel* PossiblePoints = nullptr;
    QLabel* PredictedChamp = nullptr;
    QLabel* LAB_Pick_Percent = nullptr;
    QLabel* LAB_TieBreaker = nullptr;
    QLabel* TieBreaker = nullptr;
    std::array<QLabel*, 6> Lab_R{};    // Lab_R1 .. Lab_R6
    std::array<QLabel*, 6> LAB_Round{};  // LAB_32, LAB_16, LAB_8, LAB_4, LAB_2, LAB_1
    QLabel* StandardPoints = nullptr;
    QLabel* SeedPoints = nullptr;
    QLabel* UnderdogPoints = nullptr;
    QLabel* PStandardPoints = nullptr;
    QLabel* PSeedPoints = nullptr;
    QLabel* PUnderdogPoints = nullptr;
    QPushButton* OK_But = nullptr;
    QPushButton* BUT_Help = nullptr;
};

}  // namespace zb
