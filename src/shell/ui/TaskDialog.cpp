/*
 * Keeps a modal task form open until FinishTask sets finished_; before that, closeEvent and reject
 * both refuse.
 */
#include "shell/ui/TaskDialog.h"

#include <QCloseEvent>

namespace zb {

TaskDialog::TaskDialog(QWidget* owner) : QDialog(owner) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
}

void TaskDialog::FinishTask() {
    finished_ = true;
    accept();
}

void TaskDialog::RethrowFailure() const {
    // Does nothing when no failure was kept.
    if (failure_) std::rethrow_exception(failure_);
}

void TaskDialog::closeEvent(QCloseEvent* e) {
    if (finished_) {
        QDialog::closeEvent(e);
    } else {
        e->ignore();
    }
}

void TaskDialog::reject() {
    // Escape arrives here, so it has no effect while the task runs.
    if (finished_) QDialog::reject();
}

}  // namespace zb
