// frmInet: the Internet Status window. It runs one request of the transfer
// engine on a thread of its own, shows the status texts and progress bars
// the engine reports, and its Cancel button stops the transfer through the
// engine; the rest of the program keeps drawing meanwhile. Also
// frmInetError, the Extended Error Message window with a server's answer.
#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "remote/InternetEngine.h"
#include "model/EventEntry.h"
#include "shell/ui/TaskDialog.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace zb {

class Messages;

class frmInet : public TaskDialog, public InternetStatusView {
    Q_OBJECT
public:
    frmInet(QWidget* owner, Messages& messages, ExtendedErrorPort* extended);
    ~frmInet() override;

    // Shows the window modally until the request has run; the reply it left.
    std::string Run(const InternetRequest& request, InternetEngine& engine);

    // From the transfer thread.
    void ShowStatus(std::string_view text, std::string_view overall) override;
    void SetBarRange(TransferBar bar, std::int64_t maximum) override;
    void SetBarValue(TransferBar bar, std::int64_t value) override;

private:
    void TimerGo_Timer();
    void Finished();
    void CancelClicked();
    QProgressBar* Bar(TransferBar bar) const;
    // Runs `f` on the window's thread, unless the window has gone.
    template <class F>
    void Post(F f);

    Messages& msg_;
    ExtendedErrorPort* extended_;
    const InternetRequest* request_ = nullptr;
    InternetEngine* engine_ = nullptr;
    std::string reply_;
    std::thread worker_;
    // The busy arrow while the transfer runs: Cancel stays usable.
    std::optional<BusyPointer> transferring_;
    // Scale of each bar: a bar counts in units of 2^shift bytes so a large
    // file fits its int range.
    int shift_[2] = {0, 0};

    QGroupBox* frame_;
    QLabel* InetStatus;
    QLabel* OverallStatus;
    QProgressBar* InetProgress;
    QProgressBar* InetOverall;
    QPushButton* Cancel;
    QTimer* TimerGo;
};

class frmInetError : public QDialog {
    Q_OBJECT
public:
    frmInetError(QWidget* owner, const QString& response);

private:
    QPlainTextEdit* txtInetError;
};

// The program's Internet Status and Extended Error windows, owned by a window.
class QtInternetWindows : public InternetStatusRunner, public ExtendedErrorPort {
public:
    QtInternetWindows(std::function<QWidget*()> owner, Messages& messages) : owner_(std::move(owner)), msg_(messages) {}
    std::string RunUnderStatusWindow(const InternetRequest& request, InternetEngine& engine) override;
    void ShowExtendedError(std::string_view serverResponse) override;

private:
    std::function<QWidget*()> owner_;
    Messages& msg_;
};

}  // namespace zb
