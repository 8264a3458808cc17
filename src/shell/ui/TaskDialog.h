// TaskDialog: a modal dialog that only the task it runs may close; it has no
// close button, and Esc or the window manager's close do nothing.
#pragma once

#include <QDialog>

namespace zb {

class TaskDialog : public QDialog {
    Q_OBJECT
public:
    explicit TaskDialog(QWidget* owner);

protected:
    // The task has ended: the dialog closes.
    void FinishTask();

    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    bool finished_ = false;
};

}  // namespace zb
