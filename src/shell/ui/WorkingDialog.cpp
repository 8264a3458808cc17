/*
 * Keeps the window alive during long work in two ways. StartWorkingDialog runs a controller's task
 * inside a modal frmWorking: showing the dialog starts a timer, the timer runs the task, and
 * CloseDialog ends the modal loop. SlowWork is for code that runs straight on the window's thread:
 * its Step calls bring up a WorkingNotice once enough time has passed and redraw it from then on.
 * Both dialogs get their bar and status line from WorkingFace.
 */
#include "shell/ui/WorkingDialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "platform/StoredText.h"

namespace zb {

namespace {

// The busy bar (standing in for the file-copy animation) and the status line
// of the working dialog, in a fixed-size layout under `dialog`.
QVBoxLayout* WorkingFace(QDialog* dialog, QProgressBar*& anim, QLabel*& status) {
    anim = new QProgressBar(dialog);
    anim->setObjectName("Anim");
    // Equal ends of the range make the bar a busy indicator with no percentage.
    anim->setRange(0, 0);
    anim->setTextVisible(false);

    status = new QLabel(dialog);
    status->setObjectName("WorkingStatus");
    status->setAlignment(Qt::AlignCenter);
    status->setTextFormat(Qt::PlainText);
    status->setWordWrap(true);
    // Leaves room for two lines of status, so the dialog keeps its height when a text wraps once.
    // A line spacing of 15 gives 34 pixels.
    status->setMinimumHeight(2 * status->fontMetrics().lineSpacing() + 4);
    status->setFixedWidth(320);

    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(anim);
    layout->addSpacing(6);
    layout->addWidget(status);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return layout;
}

}  // namespace

frmWorking::frmWorking(QWidget* owner, WorkingController& controller, WorkingTasks& tasks)
    : TaskDialog(owner), controller_(controller), tasks_(tasks) {
    setObjectName("frmWorking");
    QVBoxLayout* layout = WorkingFace(this, Anim, WorkingStatus);

    butCancel = new QPushButton("Cancel", this);
    butCancel->setObjectName("butCancel");
    connect(butCancel, &QPushButton::clicked, this, [this] { controller_.Cancel(); });

    TimerGo = new QTimer(this);
    TimerGo->setObjectName("TimerGo");
    TimerGo->setSingleShot(true);
    TimerGo->setInterval(1);
    connect(TimerGo, &QTimer::timeout, this, &frmWorking::TimerGo_Timer);

    layout->addSpacing(6);
    layout->addWidget(butCancel, 0, Qt::AlignHCenter);
}

// Covers a dialog destroyed without CloseDialog. That method clears loaded_, so the controller
// hears Unloaded once and not twice.
frmWorking::~frmWorking() {
    if (loaded_) controller_.Unloaded();
}

void frmWorking::showEvent(QShowEvent* e) {
    TaskDialog::showEvent(e);
    // A dialog can get further show events, for example after being minimised; only the first may
    // start the task.
    if (loaded_) return;
    loaded_ = true;
    setWindowTitle(FromStored(controller_.Flags().WorkingDialogCaption));
    // The controller gets its view before the timer starts, so the task finds a dialog to report
    // to.
    controller_.Loaded(*this);
    TimerGo->start();
}

void frmWorking::TimerGo_Timer() {
    TimerGo->stop();
    QCoreApplication::processEvents();  // draw the dialog before the task holds the thread
    try {
        controller_.RunTask(tasks_);
    } catch (...) {
        // The exception must be caught here, inside the timer's slot, and kept before the dialog
        // closes. StartWorkingDialog throws it again after exec() has returned.
        KeepFailure();
        CloseDialog();
    }
}

void frmWorking::SetStatusText(std::string_view text) { WorkingStatus->setText(FromStored(text)); }

std::string frmWorking::StatusText() const { return ToStored(WorkingStatus->text()); }

void frmWorking::DisableCancel() { butCancel->setEnabled(false); }

void frmWorking::CloseDialog() {
    if (loaded_) {
        loaded_ = false;
        controller_.Unloaded();
    }
    Anim->setRange(0, 1);  // the animation stops with the dialog
    FinishTask();
}

void frmWorking::ProcessEvents() { QCoreApplication::processEvents(); }

WorkingNotice::WorkingNotice(QWidget* owner, std::string_view caption, std::string_view status)
    : TaskDialog(owner) {
    setObjectName("frmWorking");
    WorkingFace(this, Anim, WorkingStatus);
    setWindowTitle(FromStored(caption));
    WorkingStatus->setText(FromStored(status));
}

WorkingNotice::~WorkingNotice() = default;

void WorkingNotice::Redraw() {
    repaint();
    // Only drawing and timers: a click waits until the work is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Members are initialised in the order they are declared, so clock_ already holds the moved clock
// when start_ calls it. Caption and status are copied because the notice may be built much later.
SlowWork::SlowWork(QWidget* owner, std::string_view caption, std::string_view status,
                   std::chrono::milliseconds after, Clock clock)
    : owner_(owner), caption_(caption), status_(status), clock_(std::move(clock)), start_(clock_()), after_(after) {}

SlowWork::~SlowWork() {
    if (notice_) notice_->hide();
}

// With the default 300 ms, steps at 100 and 250 ms return at once and one at 310 ms shows and
// draws the notice. A step at 320 ms is skipped, being under 20 ms after the last drawing, and one
// at 330 ms draws again.
void SlowWork::Step() {
    const auto now = clock_();
    if (!notice_) {
        if (now - start_ < after_) return;
        notice_ = std::make_unique<WorkingNotice>(owner_, caption_, status_);
        notice_->show();
    } else if (now - lastDrawn_ < std::chrono::milliseconds(20)) {
        return;
    }
    lastDrawn_ = now;
    notice_->Redraw();
}

void StartWorkingDialog(QWidget* owner, WorkingController& controller, WorkingTasks& tasks,
                        std::string_view caption) {
    if (!controller.Begin(caption)) return;
    frmWorking dlg(owner, controller, tasks);
    dlg.exec();
    dlg.RethrowFailure();
}

}  // namespace zb
