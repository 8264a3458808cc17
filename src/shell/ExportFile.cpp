#include "shell/ExportFile.h"

#include <system_error>

#include "model/Text.h"
#include "model/EventEntry.h"
#include "model/ProgramFolder.h"

namespace zb {

namespace {

std::string DescriptionOf(std::string_view extension) {
    if (extension == "xml") return "XML Files";
    if (extension == "xls") return "Excel Files";
    return "Text Files";
}

// Marks the export stopped after a failed step, with that step's message.
void Stop(ExportFile& e, Messages& messages, const std::string& sentence, const Failure& failure) {
    e.file.Discard();
    e.ReportFileCancelled = true;
    messages.ShowErrorMessage(FailureText(sentence, failure));
}

}  // namespace

std::string ExportFileFilter(std::string_view extension) {
    const std::string ext(extension);
    return DescriptionOf(extension) + " (*." + ext + ")|*." + ext + "|All Files (*.*)|*.*";
}

void SelectExportFile(ExportFile& e, ExportFileDialog& dialog, Messages& messages, std::string_view extension) {
    const ExportFileChoice choice = [&] {
        NormalPointer normal(messages);
        return dialog.ChooseExportFile(ExportFileFilter(extension), "Save Export File As",
                                       "." + std::string(extension));
    }();
    switch (choice.kind) {
        case ExportFileChoice::Cancelled:
            e.ReportFileCancelled = true;
            return;
        case ExportFileChoice::Failed:
            e.ReportFileCancelled = true;
            messages.ShowErrorMessage(FailureText("An error occurred trying to select file.", choice.failure));
            return;
        case ExportFileChoice::Chosen:
            e.ReportFilePath = choice.path;
            e.OutputFilePath = choice.path;
            return;
    }
}

void OpenExportFile(ExportFile& e, Messages& messages) {
    if (auto failure = e.file.Open(PathFromStored(e.ReportFilePath))) {
        Stop(e, messages, "Error trying to open " + e.ReportFilePath.Stored() + ".", *failure);
    }
}

void WriteExportLine(ExportFile& e, Messages& messages, std::string_view text) {
    if (auto failure = e.file.Write(std::string(text) + "\r\n")) {
        Stop(e, messages, "Error trying to write to " + e.ReportFilePath.Stored() + ".", *failure);
    }
}

void CloseExportFile(ExportFile& e, Messages& messages) {
    if (auto failure = e.file.Commit()) {
        Stop(e, messages, "Error trying to close " + e.ReportFilePath.Stored() + ".", *failure);
    }
}

void ShowExportFile(const StoredPath& path, const TextEditorPrefs& prefs, ShellServices& shell, ShellPort& port,
                    WarningService& warnings, Messages& messages) {
    if (prefs.TextEditorType != "C") {
        shell.ShellOpenDocument(path.Stored(), 1, DocumentKind::Export);
        return;
    }
    const std::string editor(Trim(prefs.CustomTextEditor));
    if (editor.empty()) {
        if (prefs.NoTextEditorWarning) warnings.ShowWarning(WarningKind::NoTextEditor);
        return;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(PathFromField(editor), ec)) {
        messages.ShowErrorMessage(
            "The following file, specified in the preferences as your text editor, could not be found.\n\n" + editor);
        return;
    }
    port.StartProgram(PathFromField(editor), {PathFromStored(path).string()});
}

}  // namespace zb
