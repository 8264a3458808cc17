// TaskDialog: a modal dialog that only the task it runs may close; it has no
// close button, and Esc or the window manager's close do nothing.
#pragma once

#include <QDialog>
#include <exception>

namespace zb {

class TaskDialog : public QDialog {
    Q_OBJECT
public:
    explicit TaskDialog(QWidget* owner);

    // What the task threw, thrown again once the dialog is gone, so the
    // command that opened it shows the failure: nothing may escape into the
    // event loop, and the dialog must not stay up.
    void RethrowFailure() const;

protected:
    // The task has ended: the dialog closes.
    void FinishTask();
    // Inside a catch: keeps what the task threw for RethrowFailure.
    void KeepFailure() { failure_ = std::current_exception(); }

    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    bool finished_ = false;
    std::exception_ptr failure_;
};

}  // namespace zb
