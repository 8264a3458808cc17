// The open-file dialog behind SelectImportFile, on QFileDialog.
#pragma once

#include "model/SourceFiles.h"

class QFileDialog;
class QWidget;

namespace zb {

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
