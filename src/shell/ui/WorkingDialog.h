// frmWorking: the modal working dialog that runs a long task from its timer,
// shows its status line and offers Cancel.
#pragma once

#include <string>
#include <string_view>

#include "shell/Working.h"
#include "shell/ui/TaskDialog.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace zb {

class frmWorking : public TaskDialog, public WorkingView {
    Q_OBJECT
public:
    frmWorking(QWidget* owner, WorkingController& controller, WorkingTasks& tasks);
    ~frmWorking() override;

    void SetStatusText(std::string_view text) override;
    std::string StatusText() const override;
    void DisableCancel() override;
    void CloseDialog() override;
    void ProcessEvents() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void TimerGo_Timer();

    WorkingController& controller_;
    WorkingTasks& tasks_;
    QProgressBar* Anim;
    QLabel* WorkingStatus;
    QPushButton* butCancel;
    QTimer* TimerGo;
    bool loaded_ = false;
};

// Runs the task the flags choose under the working dialog and returns when
// the dialog has closed; does nothing while a working dialog is up.
void StartWorkingDialog(QWidget* owner, WorkingController& controller, WorkingTasks& tasks,
                        std::string_view caption);

}  // namespace zb
