// Answers a Qt file dialog as a user would: the name typed into its name box.
#pragma once

#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QString>
#include <filesystem>

namespace zbtest {

// selectFile() leaves the name box alone while the box has focus, which it
// may or may not have by the time a test answers, so the box is set directly.
inline void TypeNameAndAccept(QFileDialog* d, const std::filesystem::path& path) {
    d->setDirectory(QString::fromStdString(path.parent_path().string()));
    d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QString::fromStdString(path.filename().string()));
    static_cast<QDialog*>(d)->accept();
}

}  // namespace zbtest
