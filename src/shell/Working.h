// The working dialog's rules: one dialog at a time, the task the flags
// choose, Cancel, and where a long loop's status line goes.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "shell/LongTask.h"
#include "model/Messages.h"
#include "shell/RunFlags.h"

namespace zb {

enum class WorkingTask { WebSite, OneReport, ReportPackage };

// BuildingWebSite wins; else BuildingReportPackage "Y" the package, else one report.
WorkingTask ChooseWorkingTask(const RunFlags& flags);

// The open dialog, as the rules drive it.
class WorkingView {
public:
    virtual ~WorkingView() = default;
    virtual void SetStatusText(std::string_view text) = 0;
    virtual std::string StatusText() const = 0;
    virtual void DisableCancel() = 0;
    virtual void CloseDialog() = 0;
    virtual void ProcessEvents() = 0;
};

inline constexpr std::string_view kCancellingText = "Cancelling...please wait.";

class WorkingController : public LongTask {
public:
    WorkingController(RunFlags& flags, Messages& messages) : flags_(flags), messages_(messages) {}

    // The start of StartWorkingDialog: false (and nothing changed) while a
    // working dialog is already up.
    bool Begin(std::string_view caption);
    // The dialog's load and unload.
    void Loaded(WorkingView& view);
    void Unloaded();
    // Runs the chosen task and closes the dialog, as each task routine does.
    void RunTask(WorkingTasks& tasks);
    // The Cancel button.
    void Cancel();

    // The progress text of any long loop: the dialog's label while it is up,
    // else the status bar.
    void ShowWorkingStatus(std::string_view caption);

    void Status(std::string_view caption) override { ShowWorkingStatus(caption); }
    bool Cancelled() override;

    RunFlags& Flags() { return flags_; }

private:
    // An event round, at most every 20 ms.
    void PollEvents();

    RunFlags& flags_;
    Messages& messages_;
    WorkingView* view_ = nullptr;
    std::chrono::steady_clock::time_point lastPoll_{};
};

// The progress form's captions over its first two bars, by StandingsMode.
struct ProgressCaptions {
    std::string_view Process;
    std::string_view ProcessSort;
};
ProgressCaptions ProgressCaptionsFor(StandingsKind standingsMode);

}  // namespace zb
