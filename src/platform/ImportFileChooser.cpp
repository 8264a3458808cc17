#include "platform/ImportFileChooser.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/StoredText.h"

namespace zb {

QStringList QtNameFilters(std::string_view filter) {
    const QStringList parts = FromStored(filter).split('|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        // Qt takes the patterns from the parentheses of the description.
        description.remove(QRegularExpression(R"(\s*\([^)]*\)\s*$)"));
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            if (p == "*.*") p = "*";
        }
        out << description + " (" + patterns.join(' ') + ")";
    }
    return out;
}

void QtImportFileChooser::Configure(QFileDialog& dialog, const FileChooserRequest& request) {
    dialog.setWindowTitle(FromStored(request.Title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.MultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setNameFilters(QtNameFilters(request.Filter));
    dialog.selectNameFilter(dialog.nameFilters().value(0));
    dialog.setDefaultSuffix(QString());
    // The request's initial name is a pattern; the name filters already show only those files.
}

FileChooserResult QtImportFileChooser::ChooseImportFile(const FileChooserRequest& request) {
    FileChooserResult result;
    QFileDialog dialog(parent_);
    dialog.setObjectName("GameIO");
    Configure(dialog, request);
    if (dialog.exec() != QDialog::Accepted) {
        result.outcome = FileChooserResult::Outcome::Cancelled;
        return result;
    }
    for (const QString& name : dialog.selectedFiles()) {
        const QFileInfo info(name);
        if (!info.isFile()) {
            result.outcome = FileChooserResult::Outcome::Failed;
            result.failure = {static_cast<int>(ErrorNumber::FileNotFound), DescribeError(ErrorNumber::FileNotFound)};
            result.Paths.clear();
            return result;
        }
        result.Paths.push_back(QFile::encodeName(info.absoluteFilePath()).toStdString());
    }
    result.outcome = result.Paths.empty() ? FileChooserResult::Outcome::Cancelled : FileChooserResult::Outcome::Chosen;
    return result;
}

}  // namespace zb
