/*
 * Runs a long task behind the working dialog and carries its progress and Cancel between the two.
 * Begin claims the dialog and clears the last cancel, Loaded attaches the view, RunTask does the
 * work and closes the view, and Unloaded detaches it. The task reports through ShowWorkingStatus
 * and asks Cancelled, and both let waiting events through, which is how a press of Cancel gets in
 * during the loop. RunFlags holds the state they share.
 */
#include "shell/Working.h"

#include "model/EventEntry.h"

namespace zb {

WorkingTask ChooseWorkingTask(const RunFlags& flags) {
    if (flags.BuildingWebSite) return WorkingTask::WebSite;
    if (!flags.BuildingReportPackage) return WorkingTask::OneReport;
    return WorkingTask::ReportPackage;
}

bool WorkingController::Begin(std::string_view caption) {
    if (flags_.WorkingDialogActive) return false;
    flags_.WorkingCancelPressed = false;
    flags_.WorkingDialogCaption = std::string(caption);
    return true;
}

void WorkingController::Loaded(WorkingView& view) {
    view_ = &view;
    view.SetStatusText("Initializing...");
    flags_.WorkingDialogActive = true;
}

void WorkingController::Unloaded() {
    flags_.WorkingDialogActive = false;
    view_ = nullptr;
}

void WorkingController::RunTask(WorkingTasks& tasks) {
    {
        // The busy arrow: the working dialog's Cancel stays usable.
        BusyPointer busy(messages_, kPointerArrowHourglass);
        switch (ChooseWorkingTask(flags_)) {
            case WorkingTask::WebSite: tasks.GenerateWebSite(*this); break;
            case WorkingTask::OneReport: tasks.CreateReport(*this); break;
            case WorkingTask::ReportPackage: tasks.GenerateReportPackage(*this); break;
        }
    }
    if (view_ != nullptr) {
        // Closing may lead to Unloaded, which nulls view_, so the pointer is kept locally for the
        // last event round.
        WorkingView* view = view_;
        view->CloseDialog();
        view->ProcessEvents();
    }
}

void WorkingController::Cancel() {
    if (view_ != nullptr) view_->SetStatusText(kCancellingText);
    // From here ShowWorkingStatus drops the task's captions, so the cancelling text stays up until
    // the task stops.
    flags_.WorkingCancelPressed = true;
    if (view_ != nullptr) view_->DisableCancel();
    flags_.CancelFlag = CancelState::Stopped;
    if (view_ != nullptr) view_->ProcessEvents();
}

void WorkingController::ShowWorkingStatus(std::string_view caption) {
    if (!flags_.WorkingDialogActive || view_ == nullptr) {
        messages_.SetStatusPanel(1, caption);
        return;
    }
    if (flags_.WorkingCancelPressed) return;
    // Only a changed caption costs a repaint and an event round, and no more
    // often than the Cancel poll: a loop over thousands of players would
    // spend its time drawing captions nobody can read.
    if (view_->StatusText() != caption) {
        view_->SetStatusText(caption);
        PollEvents();
    }
}

// The caller must have checked view_. The time is stored before the events run, so a poll nested
// inside them returns at once if it comes within 20 ms. Polls at 0, 5, 19 and 20 ms process events
// at 0 and 20.
void WorkingController::PollEvents() {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastPoll_ >= std::chrono::milliseconds(20)) {
        lastPoll_ = now;
        view_->ProcessEvents();
    }
}

bool WorkingController::Cancelled() {
    // Events go first, so that a waiting press of Cancel can set the flag before it is read.
    if (flags_.WorkingDialogActive && view_ != nullptr) PollEvents();
    return flags_.CancelFlag == CancelState::Stopped;
}

ProgressCaptions ProgressCaptionsFor(StandingsKind standingsMode) {
    if (standingsMode == StandingsKind::Current) return {"Calculating Player Points...", "Sorting by Total Points..."};
    return {"Projecting Player Points...", "Sorting by Projected Points..."};
}

}  // namespace zb
