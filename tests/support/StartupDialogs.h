// Closes the start-up's welcome and tip of the day as they appear, so that a
// whole program run in a test is not held up by them, and counts them.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

namespace zbtest {

class StartupDialogCloser {
public:
    StartupDialogCloser() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* d = qobject_cast<QDialog*>(w);
                if (!d || !d->isVisible()) continue;
                const QString name = d->objectName();
                if (name != QLatin1String("Welcome") && name != QLatin1String("Tips")) continue;
                closed.push_back(name.toStdString());
                d->reject();
            }
        });
        timer_.start();
    }

    // The object names of the dialogs closed, in order.
    std::vector<std::string> closed;

private:
    QTimer timer_;
};

}  // namespace zbtest
