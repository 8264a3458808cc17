// How long the event loop went without turning: what a user sees as a
// window that stops drawing.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>

namespace zbtest {

// The longest time the event loop went without turning while it ran: a tick
// every 10 ms that notes the longest gap. Nested loops of modal dialogs turn.
class StallMeter : public QObject {
public:
    StallMeter() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] { Note(); });
    }
    void Start() {
        longest_ = 0;
        clock_.start();
        last_ = 0;
        timer_.start();
    }
    qint64 Stop() {
        Note();
        timer_.stop();
        return longest_;
    }

private:
    void Note() {
        const qint64 now = clock_.elapsed();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0, longest_ = 0;
};

}  // namespace zbtest
