/*
 * Runs one transfer request on a worker thread while a modal status window keeps its event loop
 * going. Run() starts a timer and enters the loop; the timer starts the worker, and the worker
 * posts its reply back, which leads to Finished(). The engine's status calls are posted to the
 * window's thread as well, so widgets, reply_ and the bar scales are touched there alone. The
 * window also serves as the engine's view, which is attached before the loop and detached after
 * it.
 */
#include "remote/ui/frmInet.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/StoredText.h"
#include "remote/ServerReply.h"
#include "model/EventEntry.h"
#include "model/Messages.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

namespace {

constexpr int kTwip = 15;  // twips per pixel at the usual 96 dots per inch

}  // namespace

frmInet::frmInet(QWidget* owner, Messages& messages, ExtendedErrorPort* extended)
    : TaskDialog(owner), msg_(messages), extended_(extended) {
    setObjectName(QStringLiteral("frmInet"));
    setWindowTitle(QStringLiteral("Internet Status"));

    frame_ = new QGroupBox(QStringLiteral("Status"), this);
    InetStatus = new QLabel(frame_);
    InetStatus->setObjectName(QStringLiteral("InetStatus"));
    InetProgress = new QProgressBar(frame_);
    InetProgress->setObjectName(QStringLiteral("InetProgress"));
    InetProgress->setTextVisible(false);
    OverallStatus = new QLabel(frame_);
    OverallStatus->setObjectName(QStringLiteral("OverallStatus"));
    InetOverall = new QProgressBar(frame_);
    InetOverall->setObjectName(QStringLiteral("InetOverall"));
    InetOverall->setTextVisible(false);
    auto* inner = new QVBoxLayout(frame_);
    inner->addWidget(InetStatus);
    inner->addWidget(InetProgress);
    inner->addWidget(OverallStatus);
    inner->addWidget(InetOverall);
    inner->addStretch(1);

    Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Cancel);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_);
    layout->addLayout(buttons);

    TimerGo = new QTimer(this);
    TimerGo->setObjectName(QStringLiteral("TimerGo"));
    // Fires once, as soon as the event loop of exec() runs, so the transfer starts with the
    // window's loop already able to take its posts.
    TimerGo->setInterval(1);
    TimerGo->setSingleShot(true);
    ConnectEntry(TimerGo, &QTimer::timeout, this, msg_, [this] { TimerGo_Timer(); });
    ConnectEntry(Cancel, &QPushButton::clicked, this, msg_, [this] { CancelClicked(); });
}

// Destroying a std::thread that is still joinable ends the program, so the worker is joined here
// if Finished() never ran. Cancelling first keeps the join from waiting for the whole transfer.
frmInet::~frmInet() {
    if (worker_.joinable()) {
        if (engine_) engine_->Cancel();
        worker_.join();
    }
}

std::string frmInet::Run(const InternetRequest& request, InternetEngine& engine) {
    // Only the addresses are kept, and the worker uses both, so request and engine must outlive
    // this call.
    request_ = &request;
    engine_ = &engine;
    engine.SetView(this);
    if (!request.Caption.empty()) setWindowTitle(FromStored(request.Caption));
    const bool overall = ShowsOverallProgress(request.Mode);
    OverallStatus->setVisible(overall);
    InetOverall->setVisible(overall);
    // 5400 / 15 gives a width of 360 pixels. The height is 3030 / 15 = 202 with the overall bar
    // and 2130 / 15 = 142 without it.
    setFixedSize(5400 / kTwip, (overall ? 3030 : 2130) / kTwip);
    PointerGuard pointer(msg_);
    TimerGo->start();
    exec();
    // The engine may live on after the window, so it must not keep a pointer to it.
    engine.SetView(nullptr);
    return reply_;
}

void frmInet::TimerGo_Timer() {
    transferring_.emplace(msg_, kPointerArrowHourglass);
    worker_ = std::thread([this] {
        std::string reply = engine_->RunRequest(*request_);
        // The reply is moved into the posted call and stored on the window's thread, so reply_
        // needs no lock. Being queued, it runs after the status updates the worker posted earlier.
        QMetaObject::invokeMethod(
            this, [this, reply = std::move(reply)]() mutable {
                reply_ = std::move(reply);
                Finished();
            },
            Qt::QueuedConnection);
    });
}

void frmInet::Finished() {
    // Posting the reply is the worker's last step, so this wait is short. Once it has ended, the
    // error can be taken without the worker still using the engine.
    worker_.join();
    transferring_.reset();
    if (std::optional<InternetError> e = engine_->TakeError()) ShowInternetError(*e, msg_, extended_);
    FinishTask();
}

// Only asks the engine to stop. The window stays until the worker returns and Finished() runs, and
// the disabled button keeps the request from being repeated.
void frmInet::CancelClicked() {
    InetStatus->setText(QStringLiteral("Cancelling...please wait."));
    if (engine_) engine_->Cancel();
    Cancel->setEnabled(false);
}

QProgressBar* frmInet::Bar(TransferBar bar) const { return bar == TransferBar::Current ? InetProgress : InetOverall; }

// `f` runs after the caller has gone on, so it must own what it captures and hold no views or
// references to the caller's data.
template <class F>
void frmInet::Post(F f) {
    QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection);
}

// Both texts are copied from UTF-8 before posting, because the views may be gone when the call
// runs. Cancelled() is asked at that later moment, so texts queued before the click are dropped
// too. An empty overall text keeps the line already shown.
void frmInet::ShowStatus(std::string_view text, std::string_view overall) {
    Post([this, text = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
          overall = QString::fromUtf8(overall.data(), static_cast<qsizetype>(overall.size()))] {
        if (engine_ && engine_->Cancelled()) return;  // "Cancelling..." stays
        InetStatus->setText(text);
        if (!overall.isEmpty()) OverallStatus->setText(overall);
    });
}

// Halves the maximum until it fits an int. For 5,000,000,000 bytes a shift of 1 leaves
// 2,500,000,000, still too large; a shift of 2 gives 1,250,000,000, which becomes the range. A
// maximum of 0 makes Qt show a busy bar without an end.
void frmInet::SetBarRange(TransferBar bar, std::int64_t maximum) {
    Post([this, bar, maximum] {
        int& shift = shift_[bar == TransferBar::Current ? 0 : 1];
        shift = 0;
        while ((maximum >> shift) > 0x7fffffff) ++shift;
        Bar(bar)->setRange(0, static_cast<int>(maximum >> shift));
    });
}

// Uses the shift of the last SetBarRange for this bar, so the range has to be set first. With a
// shift of 2, 3,000,000,000 becomes 750,000,000 of 1,250,000,000, or 60 %. QProgressBar ignores
// values outside its range, hence the clamp.
void frmInet::SetBarValue(TransferBar bar, std::int64_t value) {
    Post([this, bar, value] {
        QProgressBar* b = Bar(bar);
        const int v = static_cast<int>(value >> shift_[bar == TransferBar::Current ? 0 : 1]);
        b->setValue(std::clamp(v, b->minimum(), b->maximum()));
    });
}

frmInetError::frmInetError(QWidget* owner, const QString& response) : QDialog(owner) {
    setObjectName(QStringLiteral("frmInetError"));
    setWindowTitle(QStringLiteral("Extended Error Message"));
    // Without the close button hint the title bar offers no way out, which leaves the Close button
    // as the visible one.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    txtInetError = new QPlainTextEdit(this);
    txtInetError->setObjectName(QStringLiteral("txtInetError"));
    txtInetError->setReadOnly(true);
    // Unwrapped, the server's answer keeps its own line breaks; long lines are reached by the
    // scroll bar.
    txtInetError->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtInetError->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtInetError->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtInetError->setPlainText(response);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtInetError);
    layout->addLayout(buttons);
    resize(480, 260);
}

// Each request gets a fresh window that lives for this call only. Passing `this` as the port lets
// an error of the transfer be shown through ShowExtendedError. The owner is asked for anew each
// time, and without an owner function the window has no parent.
std::string QtInternetWindows::RunUnderStatusWindow(const InternetRequest& request, InternetEngine& engine) {
    frmInet window(owner_ ? owner_() : nullptr, msg_, this);
    return window.Run(request, engine);
}

void QtInternetWindows::ShowExtendedError(std::string_view serverResponse) {
    NormalPointer normal(msg_);
    frmInetError window(owner_ ? owner_() : nullptr, FromStored(serverResponse));
    window.exec();
}

}  // namespace zb
