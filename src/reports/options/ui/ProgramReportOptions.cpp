/*
 * Runs the report options dialog on the program's pool and hands back the page number the dialog
 * reports. The menu and the report selection both end in Show and differ only in the opening they
 * pass. Show gathers the services, runs the dialog and then deals with web paths chosen in it.
 */
#include "reports/options/ui/ProgramReportOptions.h"

#include <QApplication>
#include <stdexcept>

#include "reports/framework/ui/frmPage.h"
#include "reports/options/ui/frmReportOptions.h"
#include "shell/PoolTrust.h"
#include "shell/ui/Program.h"

namespace zb {

ProgramReportOptions::ProgramReportOptions(Program& program, std::function<QWidget*()> window,
                                           std::function<bool(StandingsKind)> scenarios)
    : program_(program), window_(std::move(window)), scenarios_(std::move(scenarios)) {}

int ProgramReportOptions::Show(const ReportOptionsOpening& opening) {
    Program& p = program_;
    // A modal dialog that is already open, such as the report selection, has to own this window so
    // that it opens above it. The main window is asked for only when there is none.
    QWidget* owner = QApplication::activeModalWidget();
    if (owner == nullptr && window_) owner = window_();
    ReportOptionsServices services;
    services.ShowHelp = [&p](int topic) {
        p.shell.HelpContextId = topic;
        p.shell.ShowHelp(HelpCommand::Topic);
    };
    services.CheckScenarios = scenarios_;
    services.ShowPageSetup = [&p, owner] {
        ShowPageSetup(p.session.pool, p.messages,
                      [&p] {
                          p.shell.HelpContextId = 0;
                          p.shell.ShowHelp(HelpCommand::ActiveWindow);
                      },
                      owner);
    };
    services.Fence = ProgramPathFence(p);
    frmReportOptions dialog(p.session.pool, p.messages, std::move(services), opening, owner);
    dialog.exec();
    // Runs after the dialog has closed, when the pool holds its final values.
    if (dialog.WebPathsChosen()) {
        PoolTrust trust(p.session.ProgramFolder, p.secrets);
        ConfirmPoolPaths(p.session.pool, trust,
                         {PathSetting::OutputFolder, PathSetting::WebExtension, PathSetting::HeaderHtmlFile,
                          PathSetting::FooterHtmlFile, PathSetting::BackgroundImage});
    }
    return dialog.ReportOptionsPage();
}

int ProgramReportOptions::ShowReportOptions(int reportNumber, std::string_view typedTitle) {
    ReportOptionsOpening opening;
    opening.FromSelection = true;
    opening.Report = reportNumber;
    opening.HandedTitle = std::string(typedTitle);
    return Show(opening);
}

// An exception becomes the returned Failure, and an empty result means none was thrown.
// ShowReportOptions lets exceptions through to its caller.
std::optional<Failure> ProgramReportOptions::ShowFromMenu() {
    try {
        Show(ReportOptionsOpening{});
    } catch (const std::exception& e) {
        return FailureOf(e);
    }
    return std::nullopt;
}

}  // namespace zb
