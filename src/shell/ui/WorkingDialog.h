// frmWorking: the modal working dialog that runs a long task from its timer,
// shows its status line and offers Cancel.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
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

// The working dialog's face without a task or Cancel: its busy bar and
// status line over work that runs on the window's own thread.
class WorkingNotice : public TaskDialog {
    Q_OBJECT
public:
    WorkingNotice(QWidget* owner, std::string_view caption, std::string_view status);
    ~WorkingNotice() override;
    // Draws the bar and the status line now, and lets the bar move on.
    void Redraw();

private:
    QProgressBar* Anim;
    QLabel* WorkingStatus;
};

// Work on the window's thread that is quick on most pools but may not be on
// a large one or a busy machine: once it has run `after`, the working
// dialog's busy bar and status appear and move at each Step until the work
// ends, so the window never just stands still. The work cannot be cancelled
// halfway, so there is no Cancel.
class SlowWork {
public:
    static constexpr std::chrono::milliseconds kShowAfter{300};
    // Where the time comes from: the steady clock, or a test's own.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    SlowWork(QWidget* owner, std::string_view caption, std::string_view status,
             std::chrono::milliseconds after = kShowAfter, Clock clock = std::chrono::steady_clock::now);
    ~SlowWork();
    SlowWork(const SlowWork&) = delete;
    SlowWork& operator=(const SlowWork&) = delete;

    // Called often inside the work; only the clock is read until it is time to draw.
    void Step();
    bool Shown() const { return notice_ != nullptr; }

private:
    QWidget* owner_;
    std::string caption_, status_;
    Clock clock_;
    std::chrono::steady_clock::time_point start_, lastDrawn_;
    std::chrono::milliseconds after_;
    std::unique_ptr<WorkingNotice> notice_;
};

// Runs the task the flags choose under the working dialog and returns when
// the dialog has closed; does nothing while a working dialog is up.
void StartWorkingDialog(QWidget* owner, WorkingController& controller, WorkingTasks& tasks,
                        std::string_view caption);

}  // namespace zb
