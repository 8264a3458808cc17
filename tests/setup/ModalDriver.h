// Driving the running program's modal windows as a user would: act on the
// next modal window once it is up, find controls by name, answer message
// boxes, and (with ZB_TOUR_SHOTS set to a folder and a real display) leave a
// screenshot of each step there.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QObject>
#include <QProcess>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <string>

namespace zbtest {

// Runs `act` on the next modal window of class W once it is up.
template <class W>
void WhenModal(std::function<void(W*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        if (w == nullptr || !w->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        act(w);
    });
    timer->start();
}

inline void Shot(const char* name) {
    const char* dir = std::getenv("ZB_TOUR_SHOTS");
    if (dir == nullptr) return;
    QTest::qWait(400);
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                 QString::fromUtf8(dir) + QLatin1Char('/') + QLatin1String(name)});
}

template <class W>
W* Child(QWidget* parent, const char* name) {
    auto* w = parent->findChild<W*>(QLatin1String(name));
    EXPECT_TRUE(w) << name;
    return w;
}

// A list entry chosen as the organiser does (the lists act on "activated").
inline void Choose(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// The next message box: its text into `text`, a screenshot, then `button`.
inline void AnswerMessage(QMessageBox::StandardButton button, const char* shot, std::string* text) {
    WhenModal<QMessageBox>([=](QMessageBox* box) {
        *text = box->text().toStdString();
        Shot(shot);
        box->button(button)->click();
    });
}

}  // namespace zbtest
