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
// A progress display drawn while the loop is still is a beat: the longest
// time with neither a tick nor a beat is how long the user saw nothing move.
class StallMeter : public QObject {
public:
    StallMeter() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] { Note(); });
    }
    void Start() {
        longest_ = longestDark_ = 0;
        beats_ = 0;
        clock_.start();
        last_ = lastLight_ = 0;
        timer_.start();
    }
    qint64 Stop() {
        Note();
        timer_.stop();
        return longest_;
    }
    // A progress display was drawn.
    void Beat() {
        if (!timer_.isActive()) return;
        ++beats_;
        Light(clock_.elapsed());
    }
    qint64 Longest() const { return longest_; }
    // The longest time without a tick or a beat.
    qint64 LongestDark() const { return longestDark_; }
    int Beats() const { return beats_; }

private:
    void Note() {
        const qint64 now = clock_.elapsed();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
        Light(now);
    }
    void Light(qint64 now) {
        longestDark_ = std::max(longestDark_, now - lastLight_);
        lastLight_ = now;
    }
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0, longest_ = 0, lastLight_ = 0, longestDark_ = 0;
    int beats_ = 0;
};

}  // namespace zbtest
