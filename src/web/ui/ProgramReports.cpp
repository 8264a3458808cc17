/*
 * Joins the report driver to the running program. The constructor builds the destinations the
 * driver reports to and hands them over; the commands then copy the product site preference into
 * the driver and start it. While a run is under way the nested classes answer the driver by
 * opening a dialog, the browser or a folder through the shell. FtpUploadLocal is the common end of
 * the upload routes: the upload destination, the offer for a saved PDF and the web deployment all
 * come through it.
 */
#include "web/ui/ProgramReports.h"

#include <QWidget>

#include "remote/FtpUpload.h"
#include "remote/ui/ProgramInternet.h"
#include "remote/ui/frmWebSite.h"
#include "reports/framework/ui/PrintIt.h"
#include "reports/framework/ui/PrtPicks.h"
#include "reports/framework/ui/frmPage.h"
#include "reports/writers/TournamentText.h"
#include "model/EventEntry.h"
#include "model/ProgramFolder.h"
#include "shell/ExportFile.h"
#include "shell/ui/Program.h"
#include "shell/ui/WorkingDialog.h"

namespace zb {

// Members are built in the order the class declares them, whatever the order of this list. driver_
// is declared last because it is given the table, the destinations and the trust's neighbours;
// moving it up would hand it objects not yet built. The lambdas for mail_ and options_ name
// driver_ before it exists, so they may be called only after construction has ended.
ProgramReports::ProgramReports(Program& program, std::function<QWidget*()> window,
                               std::function<PaperDestination*()> paper)
    : program_(program),
      paper_(std::move(paper)),
      mail_(program, paper_, [this]() -> const ReportRun& { return driver_.Run; }),
      upload_(program.session.pool.Setup, program.session.flags, program.messages,
              [this](const UploadFiles& files, std::string_view caption, const StoredPath& folder) {
                  return FtpUploadLocal(files, caption, folder);
              }),
      selection_(*this),
      options_(program, window,
               [this](StandingsKind kind) {
                   return driver_.CheckScenarioPrerequisites(ReportCode::Standings, kind, "", ScenarioAsker::Field);
               }),
      desktop_(program, window),
      window_(window),
      working_(program, window, driver_),
      exportDialog_(program.messages, window,
                    [&program] {
                        program.shell.HelpContextId = 0;
                        program.shell.ShowHelp(HelpCommand::ActiveWindow);
                    }),
      exportFiles_(window),
      exports_(program.session.pool, program.session.settings, program.session.flags, program.messages, exportDialog_,
               exportFiles_, desktop_),
      trust_(program.session.ProgramFolder, program.secrets),
      driver_(program.session.pool, program.session.flags, program.session.settings, program.messages, table_,
              ReportDestinations{paper_, exports_, mail_, upload_, selection_, desktop_, working_}) {
    // The driver received table_ before any writer was in it; the settings of single writers are
    // made first and Register then fills the table.
    writers_.history.ProgramFolder = program.session.ProgramFolder;
    driver_.Trust = &trust_;
    driver_.Run.Fence = ProgramPathFence(program);
    writers_.webHomePage.Sites = &program.session.sites;
    // The desktop keeps a pointer to the member, not a copy of the function, so a refresh assigned
    // after construction is still found. It tests the pointer and the function before calling.
    desktop_.refresh_ = &RefreshOpenReports;
    writers_.Register(table_);
}

// The preference is copied on each command, so a change made since the last run takes effect
// without building the driver anew.
void ProgramReports::PrintReport() {
    driver_.ProductWebSite = program_.session.settings.PrefProductWebSite;
    driver_.PrintReport();
}

void ProgramReports::RunReportPackage() {
    driver_.ProductWebSite = program_.session.settings.PrefProductWebSite;
    driver_.RunReportPackage();
}

// The driver gets the dialog as a callback. Its answer comes from BuildingWebSite(), not from the
// result of exec(), so how the window was closed does not decide by itself.
void ProgramReports::BuildWebSite() {
    driver_.ProductWebSite = program_.session.settings.PrefProductWebSite;
    driver_.BuildWebSite([this] {
        frmWebSite dialog(program_.session.pool, program_.messages, [this](HelpCommand command) {
            program_.shell.HelpContextId = 0;
            program_.shell.ShowHelp(command);
        }, window_());
        dialog.exec();
        return dialog.BuildingWebSite();
    });
}

// A transfer object is made for each call and lives only until the call returns; the window is
// passed as a function, so it is looked up when needed.
bool ProgramReports::FtpUploadLocal(const UploadFiles& files, std::string_view caption,
                                    const StoredPath& remoteFolder) {
    return ProgramInternet(program_, window_).FtpUploadLocal(files, caption, remoteFolder);
}

// The identity recorded for the written file goes into the offer beside its path. The result is -1
// when the offer reports true and 0 otherwise.
int ProgramReports::OfferPdfUpload(const StoredPath& path, const FileIdentity& written) {
    const UploadOffer offer{kOutputPdf, program_.session.flags.BuildingWebSite, driver_.Run.WorkingReportTitle,
                            UploadFileAt(PathFromStored(path), written)};
    return OfferFtpUpload(program_.session.pool.Setup, offer, program_.messages,
                          [this](const UploadFiles& files, std::string_view caption, const StoredPath& folder) {
                              return FtpUploadLocal(files, caption, folder);
                          })
               ? -1
               : 0;
}

// The zb:: is needed: inside the class the bare name finds this member and hides the free
// function.
std::optional<std::string> ProgramReports::GetTournamentText() {
    return zb::GetTournamentText(program_.session.pool, program_.session.flags.CurrentReportCode, program_.messages,
                                 ProgramPathFence(program_));
}

namespace {
// The closure keeps a reference to the program, so a dialog holding it must not outlive the
// program.
std::function<void()> ContextHelp(Program& program) {
    return [&program] {
        program.shell.HelpContextId = 0;
        program.shell.ShowHelp(HelpCommand::ActiveWindow);
    };
}
}  // namespace

// The result is read from the dialog's own record of the picks after it closes, not from what
// exec() returns.
bool ProgramReports::SelectPlayersToPrint() {
    PrtPicks dialog(program_.session.pool, program_.messages, ContextHelp(program_), window_());
    NormalPointer normal(program_.messages);
    dialog.exec();
    return dialog.PicksSelected();
}

void ProgramReports::ShowPageOrientation() {
    ShowPageSetup(program_.session.pool, program_.messages, ContextHelp(program_), window_());
}

// The run and the flags go to the dialog by reference, so what the user selects lands directly in
// the driver's state. The two scenario counts are copied when the dialog opens and stay fixed
// while it is up.
void ProgramReports::Selection::Show(ReportRun& run, RunFlags& flags) {
    Program& p = owner_.program_;
    const SelectionCounts counts{owner_.driver_.Data.scenarios.TournamentScenarioCount, owner_.driver_.ScenarioCount};
    PrintIt dialog(p.session.pool, p.session.settings, run, flags, p.messages, owner_.options_, ContextHelp(p), counts,
                   owner_.window_());
    // The normal pointer while the dialog is up; the report run's own after it.
    NormalPointer normal(p.messages);
    dialog.exec();
}

void ProgramReports::Desktop::OpenInBrowser(std::string_view address) { program_.shell.OpenInBrowser(address); }

void ProgramReports::Desktop::OpenPageInBrowser(const StoredPath& page) {
    program_.shell.OpenPageInBrowser(PathFromStored(page));
}

void ProgramReports::Desktop::OpenReportOutput(const StoredPath& folder) {
    program_.shell.ShellOpenDocument(PathFromStored(folder), 1, DocumentKind::Explore);
}

// The preferences are read from the settings at each call. As with GetTournamentText, zb:: reaches
// the free function of the same name.
void ProgramReports::Desktop::ShowExportFile(const StoredPath& path) {
    const Settings& s = program_.session.settings;
    const TextEditorPrefs prefs = TextEditorPrefsOf(s);
    zb::ShowExportFile(path, prefs, program_.shell, program_.shellPort, program_.warnings, program_.messages);
}

// Before the main window exists there is nothing to paint. repaint() draws at once, where update()
// would wait for the event loop.
void ProgramReports::Desktop::RepaintMainWindow() {
    if (QWidget* w = window_()) w->repaint();
}

// tasks_ is the driver itself under its working interface, so the dialog opened here is given the
// driver's work to do.
void ProgramReports::Working::StartWorkingDialog(std::string_view caption) {
    zb::StartWorkingDialog(window_(), program_.working, tasks_, caption);
}

}  // namespace zb
