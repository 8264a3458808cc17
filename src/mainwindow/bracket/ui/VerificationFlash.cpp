/*
 * Blinks the slot or tie-breaker box that VerifyGameCode points to. Start sets a repeating timer
 * going; each timeout runs Tick, which paints one step and counts it in the shared FlashCount, and
 * Finish then restores view mode and pointer and calls onEnd. FlashCount is not reset here, so it
 * has to be back at 0 before a full flash.
 */
#include "mainwindow/bracket/ui/VerificationFlash.h"

#include <QLineEdit>
#include <QTimer>

#include "mainwindow/bracket/ui/BracketCanvas.h"
#include "mainwindow/frame/MainWindowState.h"
#include "mainwindow/players/PickVerification.h"
#include "platform/QtMessagePort.h"
#include "model/EventEntry.h"

namespace zb {

namespace {
constexpr int kFlashSteps = 6;  // red, normal, three times
}

VerificationFlash::VerificationFlash(BracketCanvas& canvas, MainWindowState& state, Messages& messages,
                                     QObject* parent)
    : QObject(parent), canvas_(canvas), state_(state), msg_(messages), autoFix_(new QTimer(this)) {
    autoFix_->setObjectName(QStringLiteral("AutoFix"));
    autoFix_->setInterval(300);
    connect(autoFix_, &QTimer::timeout, this, [this] {
        // When RunEntry answers false the flash ends at once, so the failing step is not repeated
        // 300 ms later.
        if (!RunEntry(msg_, [this] { Tick(); })) Finish();
        // The hourglass stays for the whole flash; the entry's guard would put back the one before.
        msg_.SetMousePointer(Running() ? kPointerHourglass : kPointerDefault);
    });
}

bool VerificationFlash::Running() const { return autoFix_->isActive(); }

void VerificationFlash::Start() {
    autoFix_->start();
    // The command that started it puts its own pointer back when it returns.
    QTimer::singleShot(0, this, [this] {
        if (Running()) msg_.SetMousePointer(kPointerHourglass);
    });
}

void VerificationFlash::FlashVerifyGame() {
    const FlashTarget target = VerifyFlashTarget(state_.VerifyGameCode);
    // Counts 0, 2 and 4 paint red, 1, 3 and 5 normal, so the last step leaves the slot unmarked.
    const bool red = state_.FlashCount % 2 == 0;
    switch (target.kind) {
        case FlashTarget::Kind::Panel: canvas_.HighlightPanel(target.round, target.slot, red); break;
        case FlashTarget::Kind::TieBreaker: canvas_.HighlightTieBreaker(red); break;
        case FlashTarget::Kind::None: break;
    }
}

void VerificationFlash::Tick() {
    if (state_.FlashCount < kFlashSteps) {
        FlashVerifyGame();
        ++state_.FlashCount;
        return;
    }
    Finish();
    if (VerifyFlashTarget(state_.VerifyGameCode).kind == FlashTarget::Kind::TieBreaker) {
        canvas_.HighlightTieBreaker(false);
        SelectAllText(canvas_.TieBreaker());
    }
}

void VerificationFlash::Finish() {
    // Stopped first, so Running() is already false when onEnd runs.
    autoFix_->stop();
    state_.BracketViewMode = BracketViewState::Normal;
    msg_.SetMousePointer(kPointerDefault);
    if (onEnd) onEnd();
}

}  // namespace zb
