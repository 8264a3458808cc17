// Answers a Qt file dialog as a user would: the name typed into its name box.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <filesystem>
#include <functional>

namespace zbtest {

// selectFile() leaves the name box alone while the box has focus, which it
// may or may not have by the time a test answers, so the box is set directly.
inline void TypeNameAndAccept(QFileDialog* d, const std::filesystem::path& path) {
    d->setDirectory(QString::fromStdString(path.parent_path().string()));
    d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QString::fromStdString(path.filename().string()));
    static_cast<QDialog*>(d)->accept();
}

// Runs `act` on the next file dialog once it is up and lists `folder`
// (every entry of it that its filter shows): what a user waits for before
// choosing. A folder that holds nothing the dialog shows is not waited for.
inline void WhenFileDialogShows(const std::filesystem::path& folder, std::function<void(QFileDialog*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, folder, act] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (d == nullptr || !d->isVisible()) return;
        const auto* list = d->findChild<QListView*>(QStringLiteral("listView"));
        const QString shown = QDir::cleanPath(d->directory().absolutePath());
        if (shown == QDir::cleanPath(QString::fromStdString(folder.string())) && list != nullptr && list->model() != nullptr) {
            QStringList filters;
            for (const QString& f : d->nameFilters()) {
                const qsizetype open = f.lastIndexOf('(');
                if (open >= 0) filters += f.mid(open + 1).chopped(1).split(' ', Qt::SkipEmptyParts);
            }
            const qsizetype expected = QDir(shown).entryList(filters, QDir::Files | QDir::AllDirs | QDir::NoDotAndDotDot).size();
            if (list->model()->rowCount(list->rootIndex()) < expected) return;
        }
        timer->stop();
        timer->deleteLater();
        act(d);
    });
    timer->start();
}

}  // namespace zbtest
