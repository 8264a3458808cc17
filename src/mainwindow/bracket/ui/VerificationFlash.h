// The verification highlight: after pick verification's Fix Errors has shown
// the player's bracket, the slot of the faulty game (or the tie-breaker box)
// blinks red three times on the 300 ms timer AutoFix; then the pointer, the
// view mode and the verification window are given back.
#pragma once

#include <QObject>
#include <functional>

class QTimer;

namespace zb {

class BracketCanvas;
class Messages;
struct MainWindowState;

class VerificationFlash : public QObject {
    Q_OBJECT

public:
    VerificationFlash(BracketCanvas& canvas, MainWindowState& state, Messages& messages, QObject* parent = nullptr);

    // Started by the node click that shows the player in mode "VP"; a
    // start while it runs goes on from the count the redraw reset.
    void Start();
    bool Running() const;
    QTimer* AutoFix() const { return autoFix_; }

    // One flash step for VerifyGameCode at the current FlashCount.
    void FlashVerifyGame();

    // Run when the flash has ended (the verification window is enabled again).
    std::function<void()> onEnd;

private:
    void Tick();
    void Finish();

    BracketCanvas& canvas_;
    MainWindowState& state_;
    Messages& msg_;
    QTimer* autoFix_;
};

}  // namespace zb
