#include "shell/ui/WorkingDialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/StoredText.h"

namespace zb {

frmWorking::frmWorking(QWidget* owner, WorkingController& controller, WorkingTasks& tasks)
    : TaskDialog(owner), controller_(controller), tasks_(tasks) {
    setObjectName("frmWorking");

    // A busy bar stands in for the file-copy animation.
    Anim = new QProgressBar(this);
    Anim->setObjectName("Anim");
    Anim->setRange(0, 0);
    Anim->setTextVisible(false);

    WorkingStatus = new QLabel(this);
    WorkingStatus->setObjectName("WorkingStatus");
    WorkingStatus->setAlignment(Qt::AlignCenter);
    WorkingStatus->setTextFormat(Qt::PlainText);
    WorkingStatus->setWordWrap(true);
    WorkingStatus->setMinimumHeight(2 * WorkingStatus->fontMetrics().lineSpacing() + 4);
    WorkingStatus->setFixedWidth(320);

    butCancel = new QPushButton("Cancel", this);
    butCancel->setObjectName("butCancel");
    connect(butCancel, &QPushButton::clicked, this, [this] { controller_.Cancel(); });

    TimerGo = new QTimer(this);
    TimerGo->setObjectName("TimerGo");
    TimerGo->setSingleShot(true);
    TimerGo->setInterval(1);
    connect(TimerGo, &QTimer::timeout, this, &frmWorking::TimerGo_Timer);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Anim);
    layout->addSpacing(6);
    layout->addWidget(WorkingStatus);
    layout->addSpacing(6);
    layout->addWidget(butCancel, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

frmWorking::~frmWorking() {
    if (loaded_) controller_.Unloaded();
}

void frmWorking::showEvent(QShowEvent* e) {
    TaskDialog::showEvent(e);
    if (loaded_) return;
    loaded_ = true;
    setWindowTitle(FromStored(controller_.Flags().WorkingDialogCaption));
    controller_.Loaded(*this);
    TimerGo->start();
}

void frmWorking::TimerGo_Timer() {
    TimerGo->stop();
    QCoreApplication::processEvents();  // draw the dialog before the task holds the thread
    try {
        controller_.RunTask(tasks_);
    } catch (...) {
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


void StartWorkingDialog(QWidget* owner, WorkingController& controller, WorkingTasks& tasks,
                        std::string_view caption) {
    if (!controller.Begin(caption)) return;
    frmWorking dlg(owner, controller, tasks);
    dlg.exec();
    dlg.RethrowFailure();
}

}  // namespace zb
