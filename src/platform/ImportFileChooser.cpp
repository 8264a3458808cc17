/*
 * Asks for one or more existing files and returns them as stored native paths, or reports a cancel
 * or a failure. ChooseImportFile creates the dialog, has Configure fit it to the request, then
 * checks each accepted name on disk before keeping it. The result is all or nothing: one bad name
 * discards the rest.
 */
#include "platform/ImportFileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "platform/Shell.h"
#include "platform/StoredText.h"

namespace zb {

void QtImportFileChooser::Configure(QFileDialog& dialog, const FileChooserRequest& request) {
    dialog.setWindowTitle(FromStored(request.Title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.MultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setNameFilters(QtNameFilters(request.Filter));
    // value(0) gives an empty string when the list has no filters, where plain indexing would run
    // out of range.
    dialog.selectNameFilter(dialog.nameFilters().value(0));
    dialog.setDefaultSuffix(QString());
    // The request's initial name is a pattern; the name filters already show only those files.
}

FileChooserResult QtImportFileChooser::ChooseImportFile(const FileChooserRequest& request) {
    FileChooserResult result;
    QFileDialog dialog(parent_, QString(), StartFolder(FileFolderKind::Import));
    dialog.setObjectName("GameIO");
    Configure(dialog, request);
    if (dialog.exec() != QDialog::Accepted) {
        result.outcome = FileChooserResult::Outcome::Cancelled;
        return result;
    }
    for (const QString& name : dialog.selectedFiles()) {
        const QFileInfo info(name);
        // False for a folder as well as a missing file; either ends as FileNotFound with no paths.
        if (!info.isFile()) {
            result.outcome = FileChooserResult::Outcome::Failed;
            result.failure = {static_cast<int>(ErrorNumber::FileNotFound), DescribeError(ErrorNumber::FileNotFound)};
            result.Paths.clear();
            return result;
        }
        result.Paths.push_back(ToStoredPath(QDir::toNativeSeparators(info.absoluteFilePath())));
        RememberFolder(FileFolderKind::Import, info.absoluteFilePath());
    }
    result.outcome = result.Paths.empty() ? FileChooserResult::Outcome::Cancelled : FileChooserResult::Outcome::Chosen;
    return result;
}

}  // namespace zb
