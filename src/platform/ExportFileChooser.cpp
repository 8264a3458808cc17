/*
 * Runs a modal save dialog and returns either the picked path, stored with native separators, or a
 * choice left as it was constructed.
 */
#include "platform/ExportFileChooser.h"

#include <QDir>
#include <QFileDialog>

#include "platform/Shell.h"
#include "platform/StoredText.h"

namespace zb {

ExportFileChoice QtExportFileDialog::ChooseExportFile(std::string_view filter, std::string_view title,
                                                      std::string_view defaultExtension) {
    QFileDialog dialog(owner_ ? owner_() : nullptr, FromStored(title), StartFolder(FileFolderKind::Export));
    dialog.setObjectName(QStringLiteral("ExportIO"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(QtNameFilters(filter));
    QString suffix = FromStored(defaultExtension);
    // ".csv" and "csv" both end up as the suffix "csv", which the dialog adds to a typed name that
    // has none.
    if (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    ExportFileChoice choice;
    // Cancelling returns before RememberFolder, so it leaves the remembered export folder alone.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return choice;
    choice.kind = ExportFileChoice::Chosen;
    RememberFolder(FileFolderKind::Export, dialog.selectedFiles().first());
    choice.path = ToStoredPath(QDir::toNativeSeparators(dialog.selectedFiles().first()));
    return choice;
}

}  // namespace zb
