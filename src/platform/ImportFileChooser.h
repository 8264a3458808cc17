// The open-file dialog behind SelectImportFile, on QFileDialog.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "model/SourceFiles.h"

class QFileDialog;
class QWidget;

namespace zb {

// "Description (pattern)|pattern|..." as Qt's name filters. "*.*" means
// every file, with or without an extension.
QStringList QtNameFilters(std::string_view filter);

class QtImportFileChooser : public ImportFileChooser {
public:
    explicit QtImportFileChooser(QWidget* parent = nullptr) : parent_(parent) {}
    FileChooserResult ChooseImportFile(const FileChooserRequest& request) override;

    // Sets up the dialog for a request without showing it.
    static void Configure(QFileDialog& dialog, const FileChooserRequest& request);

private:
    QWidget* parent_;
};

}  // namespace zb
