// A box or modal dialog that no test answers would wait for a click until
// ctest's time-out, saying nothing. The tests answer theirs at once, from
// timers of the event loop that shows them; one still up after the loop has
// run for a while was not expected: it fails the running test with its text
// and is closed, so that the test goes on to its end.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

namespace zbtest {

// What a box or dialog says: its title, then each of its texts on a line.
inline std::string TextOfBox(QWidget* w) {
    QString text = w->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
        for (const QString& part : {box->text(), box->informativeText(), box->detailedText()})
            if (!part.isEmpty()) text += QLatin1Char('\n') + part;
    } else {
        for (QLabel* label : w->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty()) text += QLatin1Char('\n') + label->text();
    }
    return text.toStdString();
}

class UnansweredBoxes {
public:
    // A message box waits only for a click; a dialog may be worked in by a
    // test for a while (an upload run from it) before it is closed.
    static constexpr qint64 kBoxMs = 10'000;
    static constexpr qint64 kDialogMs = 60'000;

    explicit UnansweredBoxes(qint64 boxMs = kBoxMs, qint64 dialogMs = kDialogMs)
        : boxMs_(boxMs), dialogMs_(dialogMs) {
        timer_.setInterval(100);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Check(); });
        timer_.start();
    }

    // Each failed box's text, in order.
    std::vector<std::string> failed;

private:
    void Check() {
        QWidget* w = QApplication::activeModalWidget();
        if (w == nullptr || !w->isVisible()) {
            seen_ = nullptr;
            return;
        }
        if (w != seen_) {
            seen_ = w;
            since_.start();
            ticks_ = 0;
            return;
        }
        // Counted as well as timed: a loop held up by a busy machine has
        // not had the turns in which a test answers.
        ++ticks_;
        const qint64 most = qobject_cast<QMessageBox*>(w) ? boxMs_ : dialogMs_;
        if (since_.elapsed() < most || ticks_ < most / 200) return;
        const std::string text = TextOfBox(w);
        failed.push_back(text);
        ADD_FAILURE() << "A box that no test answered was up for " << since_.elapsed() / 1000 << " s ("
                      << w->metaObject()->className() << "): " << text;
        seen_ = nullptr;
        if (auto* d = qobject_cast<QDialog*>(w)) {
            d->reject();
        } else {
            w->close();
        }
    }

    qint64 boxMs_;
    qint64 dialogMs_;
    QTimer timer_;
    QPointer<QWidget> seen_;
    QElapsedTimer since_;
    int ticks_ = 0;
};

}  // namespace zbtest
