/*
 * Puts the web deployment wizard in front of the open pool and, once it has been accepted, has the
 * stored paths confirmed. What the dialog cannot do itself is handed over as callbacks in the
 * host: help, browser, folder chooser, template reminder and generation. The generation runs while
 * exec() is still on the stack, called back by the wizard with the choices made so far. The
 * callbacks hold references to the program and the reports, so both must outlive the modal dialog.
 */
#include "web/ui/ProgramDeployWeb.h"

#include "model/PairingsStatus.h"
#include "platform/Shell.h"
#include "web/ui/ProgramReports.h"
#include "model/EventEntry.h"
#include "shell/PoolTrust.h"
#include "model/ServerAddress.h"
#include "shell/Warnings.h"
#include "shell/ui/Program.h"
#include "web/DeployWeb.h"
#include "web/EntryPageWriter.h"
#include "web/ui/Web.h"

namespace zb {

void ShowDeployViaWeb(Program& program, QWidget* window, ProgramReports& reports) {
    PointerGuard pointer(program.messages);
    Pool& pool = program.session.pool;
    // Taken once before the wizard opens and copied into the generate callback, so a generation
    // works with the pairings state of that moment.
    const bool pairingsIncomplete = GetPairingsStatus(pool) != PairingsStatus::All;
    WebWizardHost host;
    host.showHelp = [&program](int topic) {
        program.shell.HelpContextId = topic;
        program.shell.ShowHelp(HelpCommand::Topic);
    };
    host.remindVerifyTemplate = [&program] {
        RemindVerifyTemplate(program.session.settings, program.session.pool.Setup, program.warnings);
    };
    host.openInBrowser = [&program](const std::string& address) { program.shell.OpenInBrowser(address); };
    host.browseForFolder = [](QWidget* owner, std::string_view title) { return BrowseForFolder(owner, title); };
    host.makerWebHost = program.session.settings.PrefMakerWebHost;
    // The maker's host is copied into the closure because `host` is moved into the wizard below;
    // reading it through `host` later would read a moved-from object.
    host.generate = [&program, &reports, pairingsIncomplete, makerWebHost = host.makerWebHost](const DeployWebChoices& choices) {
        ReportDriver& driver = reports.Driver();
        driver.ProductWebSite = program.session.settings.PrefProductWebSite;
        DeployWebRun run{program.session.pool, program.session.flags, driver, reports.EntryPage(), program.messages};
        run.trust = driver.Trust;
        run.upload = [&reports](const UploadFiles& files, std::string_view caption, const StoredPath& folder) {
            return reports.FtpUploadLocal(files, caption, folder);
        };
        run.openFolder = [&program](const std::filesystem::path& folder) {
            program.shell.ShellOpenDocument(folder, 1, DocumentKind::Explore);
        };
        run.openInBrowser = [&program](const std::string& address) { program.shell.OpenInBrowser(address); };
        run.pairingsIncomplete = pairingsIncomplete;
        run.makerWebHost = makerWebHost;
        GenerateWebComponents(run, choices);
    };
    Web wizard(pool, program.messages, std::move(host), window);
    // Cancel ends here, and so does a driver without a trust object, since the confirmation needs
    // one. A Simple deployment goes on although it generated nothing: the wizard saves and accepts
    // it too.
    if (wizard.exec() != QDialog::Accepted || reports.Driver().Trust == nullptr) return;
    // What the wizard stored is what the open answered or what the user typed.
    ConfirmPoolPaths(pool, *reports.Driver().Trust,
                     {PathSetting::WebFolder, PathSetting::WebSendTo, PathSetting::WebPoolId, PathSetting::WebScriptFile,
                      PathSetting::WebDataFile, PathSetting::WebDataPath, PathSetting::ContactEmail});
}

}  // namespace zb
