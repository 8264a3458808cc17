/*
 * Carries one export from the save dialog to the finished file, then shows that file to the
 * organiser. The calls go select, open, write for each line, close, all on one ExportFile that
 * holds the paths, the open file and the cancel mark. The steps return nothing: a failure shows
 * its message and sets ReportFileCancelled, which no step here tests or clears, so the caller
 * looks at it between steps and starts each export with a fresh ExportFile.
 */
#include "shell/ExportFile.h"

#include <system_error>

#include "model/PathBlanks.h"
#include "model/Text.h"
#include "model/EventEntry.h"
#include "model/ProgramFolder.h"
#include "shell/Settings.h"

namespace zb {

namespace {

// The match is exact and case-sensitive: "XML" or "csv" falls through to the text description.
std::string DescriptionOf(std::string_view extension) {
    if (extension == "xml") return "XML Files";
    if (extension == "xls") return "Excel Files";
    return "Text Files";
}

// Marks the export stopped after a failed step, with that step's message.
void Stop(ExportFile& e, Messages& messages, const MessageText& sentence, const Failure& failure) {
    // The file is dropped before the message is shown, so nothing half-written is held open while
    // the organiser reads it.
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
        // Lives only until the lambda returns, so it covers the dialog and is gone before the
        // outcome is handled below.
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
            // Both paths start out the same; the open, write and close steps use only
            // ReportFilePath.
            e.OutputFilePath = choice.path;
            return;
    }
}

void OpenExportFile(ExportFile& e, Messages& messages) {
    if (auto failure = e.file.Open(PathFromStored(e.ReportFilePath))) {
        Stop(e, messages, "Error trying to open " + PathText(e.ReportFilePath) + ".", *failure);
    }
}

void WriteExportLine(ExportFile& e, Messages& messages, std::string_view text) {
    // Text and line end go in one write, so a failure is reported once for the line.
    if (auto failure = e.file.Write(std::string(text) + "\r\n")) {
        Stop(e, messages, "Error trying to write to " + PathText(e.ReportFilePath) + ".", *failure);
    }
}

void CloseExportFile(ExportFile& e, Messages& messages) {
    if (auto failure = e.file.Commit()) {
        Stop(e, messages, "Error trying to close " + PathText(e.ReportFilePath) + ".", *failure);
    }
}

TextEditorPrefs TextEditorPrefsOf(const Settings& s) {
    return {s.PrefTextEditorType.Str(), s.PrefCustomTextEditor, s.PrefNoTextEditorWarning.Is('Y')};
}

std::optional<std::filesystem::path> CustomTextEditorProgram(const TextEditorPrefs& prefs, WarningService& warnings,
                                                             Messages& messages, bool& chosen) {
    // Set before any return, so the caller can tell "use the desktop's program" from "a custom
    // editor was chosen but cannot be used"; both return nothing.
    chosen = prefs.TextEditorType == "C";
    if (!chosen) return std::nullopt;
    const StoredPath editor = NoneIfBlank(prefs.CustomTextEditor);
    if (editor.empty()) {
        if (prefs.NoTextEditorWarning) warnings.ShowWarning(WarningKind::NoTextEditor);
        return std::nullopt;
    }
    const std::filesystem::path program = PathFromStored(editor);
    std::error_code ec;
    // With the error code form a path that cannot be examined does not throw; it counts as not
    // found.
    if (!std::filesystem::is_regular_file(program, ec)) {
        messages.ShowErrorMessage(
            "The following file, specified in the preferences as your text editor, could not be found.\n\n" +
            PathText(program));
        return std::nullopt;
    }
    return program;
}

void ShowExportFile(const StoredPath& path, const TextEditorPrefs& prefs, ShellServices& shell, ShellPort& port,
                    WarningService& warnings, Messages& messages) {
    const std::filesystem::path file = PathFromStored(path);
    bool custom = false;
    const std::optional<std::filesystem::path> editor = CustomTextEditorProgram(prefs, warnings, messages, custom);
    if (!custom) {
        shell.ShellOpenDocument(file, 1, DocumentKind::Export);
    } else if (editor) {
        port.StartProgram(*editor, {file.string()});
    }
}

}  // namespace zb
