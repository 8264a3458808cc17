// The save dialog behind SelectExportFile ("ExportIO"), on QFileDialog:
// asks before replacing a file, the folder must exist.
#pragma once

#include <functional>

#include "shell/ExportFile.h"

class QWidget;

namespace zb {

class QtExportFileDialog : public ExportFileDialog {
public:
    // `owner` gives the main window once it exists.
    explicit QtExportFileDialog(std::function<QWidget*()> owner) : owner_(std::move(owner)) {}
    ExportFileChoice ChooseExportFile(std::string_view filter, std::string_view title,
                                      std::string_view defaultExtension) override;

private:
    std::function<QWidget*()> owner_;
};

}  // namespace zb
