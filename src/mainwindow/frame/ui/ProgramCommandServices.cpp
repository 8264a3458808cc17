/*
 * Carries out commands for the running program by passing them to its shell, to file dialogs, to
 * the pick-file intake or to the window's printing control. Paths and titles change between Qt's
 * strings and the program's stored text on the way. The source-file and incoming-player state
 * belongs to this object and so lasts from one import to the next.
 */
#include "mainwindow/frame/ui/ProgramCommandServices.h"

#include <QDir>
#include <QFileDialog>

#include "mainwindow/frame/ui/frmMain.h"
#include "mainwindow/players/ui/PlayerTree.h"
#include "mainwindow/players/ui/frmDuplicate.h"
#include "platform/ImportFileChooser.h"
#include "platform/Shell.h"
#include "platform/StoredText.h"
#include "reports/framework/ui/PrintingControl.h"
#include "scoring/TournamentStatus.h"
#include "shell/ui/Program.h"

namespace zb {

namespace {

// The windows that follow a chosen import or web source come later.
class NoImportWindows : public ImportWindows {
public:
    void ShowWebIntake() override {}
    void ShowImportWindow() override {}
};

}  // namespace

ProgramCommandServices::ProgramCommandServices(Program& program, frmMain& window)
    : program_(program), window_(window) {}

void ProgramCommandServices::ShowHelp(std::string_view command, int helpContextId) {
    // The shell's ShowHelp takes only the command, so the context id travels in this field and has
    // to be set first.
    program_.shell.HelpContextId = helpContextId;
    program_.shell.ShowHelp(command);
}

void ProgramCommandServices::OpenProductWebPage(std::string_view pageKey) { program_.shell.OpenProductWebPage(pageKey); }

void ProgramCommandServices::OpenInBrowser(std::string_view address) { program_.shell.OpenInBrowser(address); }

ExportFileChoice ProgramCommandServices::ChooseExportFile(std::string_view filter, std::string_view title,
                                                          std::string_view defaultExtension) {
    QFileDialog dialog(&window_, FromStored(title));
    dialog.setObjectName(QStringLiteral("ExportIO"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(QtNameFilters(filter));
    QString suffix = FromStored(defaultExtension);
    // The suffix is given without its dot: ".txt" becomes "txt".
    if (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    ExportFileChoice choice;
    // A cancelled dialog returns the choice as it was default-made, with kind and path untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return choice;
    choice.kind = ExportFileChoice::Chosen;
    // Qt reports paths with forward slashes; on Windows C:/a/b.txt is stored with backslashes.
    choice.path = ToStored(QDir::toNativeSeparators(dialog.selectedFiles().first()));
    return choice;
}

void ProgramCommandServices::ShowExportFile(const std::string& path) {
    const Settings& s = program_.session.settings;
    const TextEditorPrefs prefs{s.PrefTextEditorType.Str(), s.PrefCustomTextEditor, s.PrefNoTextEditorWarning.Is('Y')};
    // The zb:: is needed because this method's own name hides the free function; the same holds
    // for SelectImportFile and GetTournamentStatus below.
    zb::ShowExportFile(path, prefs, program_.shell, program_.shellPort, program_.warnings, program_.messages);
}

// Records the source kind before the intake starts, then runs the choice with dialogs parented to
// the main window. The dialogs and the intake live on the stack, so nothing may keep a reference
// to them after the call.
void ProgramCommandServices::SelectImportFile(char importSourceKind) {
    files_.ImportSourceKind = importSourceKind;
    // Help asked for from the duplicate dialog goes through ShowHelp with context id 0, which
    // replaces the id set before.
    QtDuplicateDialog duplicates(&window_, [this](std::string_view command) { ShowHelp(command, 0); });
    PickIntake intake{program_.session.pool, files_,   program_.messages, incoming_,
                      duplicates,             window_.Tree(), program_.session.settings.PrefRemotePickAlreadyProcessedWarn.Is('Y')};
    QtImportFileChooser chooser(&window_);
    NoImportWindows windows;
    zb::SelectImportFile(intake, chooser, windows);
}

std::optional<double> ProgramCommandServices::GetTournamentStatus() {
    Pool& pool = program_.session.pool;
    zb::GetTournamentStatus(pool);
    // Read after the call above, so that a change it makes to the pool is included.
    return pool.RoundsCompleted;
}

// Without a printing control no dialog opens and no failure is returned.
std::optional<Failure> ProgramCommandServices::ShowPrinterPageSetup() {
    if (PrintingControl* control = window_.Printing()) return control->ShowPageSetup();
    return std::nullopt;
}

// Does nothing while the window has no printing control.
void ProgramCommandServices::OpenReportFile() {
    if (PrintingControl* control = window_.Printing()) control->Output().OpenReportFile();
}

}  // namespace zb
