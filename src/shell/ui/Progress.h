// Progress: the modal "Please wait..." form that runs the standings
// calculation with its four progress bars; it cannot be cancelled.
#pragma once

#include <QElapsedTimer>

#include "shell/LongTask.h"
#include "shell/RunFlags.h"
#include "shell/ui/TaskDialog.h"

class QLabel;
class QProgressBar;
class QTimer;

namespace zb {

class Progress : public TaskDialog, public ProgressBars {
    Q_OBJECT
public:
    Progress(QWidget* owner, RunFlags& flags, StandingsCalculation& calculation);

    void SetRange(StandingsBar bar, int minimum, int maximum) override;
    void SetValue(StandingsBar bar, int value) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ProgressTimer_Timer();
    QProgressBar* Bar(StandingsBar bar) const;

    RunFlags& flags_;
    StandingsCalculation& calculation_;
    QLabel* Process;
    QLabel* Process_Sort;
    QProgressBar* Progress_Points;
    QProgressBar* Progress_Sort;
    QProgressBar* Progress_TieBreakCalc;
    QProgressBar* Progress_TieBreakSort;
    QTimer* ProgressTimer;
    QElapsedTimer sincePaint_;
    bool started_ = false;
};

}  // namespace zb
