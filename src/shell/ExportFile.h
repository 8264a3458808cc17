// The export file steps that exports share: choosing the file, writing it and
// closing it, each stopping the export with its message when it fails; and
// showing the finished file in the organiser's text editor.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/Errors.h"
#include "model/Messages.h"
#include "model/StoredPath.h"
#include "shell/ShellServices.h"
#include "model/WholeFile.h"

namespace zb {

struct ExportFileChoice {
    enum Kind { Chosen, Cancelled, Failed } kind = Cancelled;
    StoredPath path;
    Failure failure;
};

// The save dialog of the main window.
class ExportFileDialog {
public:
    virtual ~ExportFileDialog() = default;
    // Asks before an existing file is chosen; the folder must exist.
    virtual ExportFileChoice ChooseExportFile(std::string_view filter, std::string_view title,
                                              std::string_view defaultExtension) = 0;
};

// One export: the file chosen, the cancel mark every step sets when it
// stops, and the file while it is written. The file on disk is replaced only
// when Close succeeds, so a failed export never leaves half a file behind.
struct ExportFile {
    StoredPath ReportFilePath;
    StoredPath OutputFilePath;  // the file a later upload or mail step takes
    bool ReportFileCancelled = false;
    ReplacingFile file;
};

// "Text Files (*.txt)|*.txt|All Files (*.*)|*.*" for "txt"; "xml" and "xls" likewise.
std::string ExportFileFilter(std::string_view extension);

void SelectExportFile(ExportFile& e, ExportFileDialog& dialog, Messages& messages, std::string_view extension);
void OpenExportFile(ExportFile& e, Messages& messages);
// Writes the text and a line end (CR LF).
void WriteExportLine(ExportFile& e, Messages& messages, std::string_view text);
void CloseExportFile(ExportFile& e, Messages& messages);

// The text editor settings.
struct TextEditorPrefs {
    std::string TextEditorType;      // "C" a custom editor
    StoredPath CustomTextEditor;
    bool NoTextEditorWarning = true; // warn when no editor is set
};

struct Settings;
TextEditorPrefs TextEditorPrefsOf(const Settings& settings);

// The custom editor's program when the preferences choose one: nothing
// after the no-editor warning (none named) or the message (no such file).
// `chosen` is false when the desktop's editor is to be used.
std::optional<std::filesystem::path> CustomTextEditorProgram(const TextEditorPrefs& prefs, WarningService& warnings,
                                                             Messages& messages, bool& chosen);

// Opens the finished file: with the desktop's program for it, or in the
// custom editor (started with the file as its one argument, never through a
// shell command line).
void ShowExportFile(const StoredPath& path, const TextEditorPrefs& prefs, ShellServices& shell, ShellPort& port,
                    WarningService& warnings, Messages& messages);

}  // namespace zb
