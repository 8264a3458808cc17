/*
 * Connects the mail code to the running program. ProgramMail bundles the pool, settings, shell
 * callbacks and path trust into MailServices and builds a new Mailer from them for each message.
 * Deploy via E-mail receives its dialog and its sending step as callbacks, which lead back to the
 * same SendMail. ProgramReportMail adds a description of the current report, put together when its
 * mailer asks for it.
 */
#include "remote/ui/ProgramMail.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QWidget>

#include "platform/StoredBoxes.h"
#include "platform/StoredText.h"
#include "model/ProgramFolder.h"
#include "model/ServerAddress.h"

#include "remote/ui/frmDeployEmail.h"
#include "model/EventEntry.h"
#include "shell/ui/Program.h"

namespace zb {

std::optional<std::string> AskSiteAddress(QWidget* owner, std::string_view action) {
    QInputDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("Deploy via E-mail"));
    dialog.setLabelText(
        QStringLiteral("The entry page sends the players' entries to \"%1\", an address on your web site.  A page "
                       "opened from an e-mail needs the whole address.\n\nWhat is the address of your web site "
                       "(for example http://www.example.org)?")
            .arg(FromStored(action)));
    // Text mode is chosen before the loop so that the line edit exists when findChildren looks for
    // it.
    dialog.setInputMode(QInputDialog::TextInput);
    // The address goes into the mailed page only, never into a field.
    for (QLineEdit* box : dialog.findChildren<QLineEdit*>()) SetNoStoredRoom(box);
    const bool ok = dialog.exec() == QDialog::Accepted;
    const QString answer = dialog.textValue();
    // Blanks alone count as no answer, the same as Cancel; "  site " is returned as "site".
    if (!ok || answer.trimmed().isEmpty()) return std::nullopt;
    return ToStored(answer.trimmed());
}

ProgramMail::ProgramMail(Program& program, std::function<QWidget*()> window)
    : program_(program), window_(std::move(window)), trust_(program.session.ProgramFolder, program.secrets) {}

// The values are matched to the members of MailServices by position, so their order must follow
// that struct. The callbacks capture this object and the program by reference or pointer, and
// trust_ is passed by address, so the result must not outlive either.
MailServices ProgramMail::Services() {
    Program& p = program_;
    return MailServices{
        p.session.pool,
        p.session.settings,
        p.messages,
        p.warnings,
        xdg_,
        folders_,
        p.session.ProgramFolder,
        p.session.settings.PrefMakerWebHost,
        [&p](std::string_view link) { p.shell.ShellOpenAddress(link, DocumentKind::MailTo); },
        [&p](const std::filesystem::path& target) {
            return SavePoolCopyForPlayers(
                p.session.pool, PoolFileServices{p.session.ProgramFolder, p.messages, p.secrets, p.session.settings},
                target);
        },
        [this](std::string_view action) { return AskSiteAddress(window_ ? window_() : nullptr, action); },
        ProgramPathFence(p),
        &trust_,
    };
}

void ProgramMail::SendMail(MailMode mode, std::string_view recipient) {
    Mailer mailer(Services());
    mailer.SendMail(mode, recipient);
}

void ProgramMail::SendGeneralMail() {
    SendMail(MailMode::General, "");
    program_.messages.SetStatusReady();
}

void ProgramMail::DeployByEmail() {
    Program& p = program_;
    DeployEmailServices s{
        p.session.pool,
        p.messages,
        p.session.ProgramFolder,
        p.session.settings.PrefMakerWebHost,
        [this, &p] {
            // Stays in scope until the lambda returns, and so covers the whole time the dialog is
            // open.
            NormalPointer normal(p.messages);
            frmDeployEmail dialog(p.session.pool, window_ ? window_() : nullptr, [&p](HelpCommand command, int topic) {
                // ShowHelp is given the command alone, so the topic travels through HelpContextId
                // and has to be stored first.
                p.shell.HelpContextId = topic;
                p.shell.ShowHelp(command);
            });
            return dialog.exec() == QDialog::Accepted;
        },
        [this] { SendMail(MailMode::Wizard, ""); },
    };
    zb::DeployByEmail(s);
}

ProgramReportMail::ProgramReportMail(Program& program, PaperDestination& paper, std::function<const ReportRun&()> run)
    : program_(program), paper_(paper), run_(std::move(run)), mail_(program),
      mailer_([this] { return mail_.Services(); }, [this] { return Report(); }) {}

// Flags and run are read at the time of the call, so the description fits the report current at
// that moment. Without a page folder, Folder keeps its default value.
ReportMail ProgramReportMail::Report() {
    const RunFlags& flags = program_.session.flags;
    ReportMail report;
    report.Code = flags.CurrentReportCode;
    report.Mode = flags.StandingsMode;
    report.BuildingPackage = flags.BuildingReportPackage;
    const ReportRun& run = run_();
    report.WorkingReportTitle = run.WorkingReportTitle;
    report.Pages = run.PagesWritten;
    if (run.PageFolder) report.Folder = run.PageFolder->folder;
    report.CreatePdf = [this](const std::filesystem::path& path) {
        // The PDF step tells a failure by CancelFlag, as after every PDF output.
        RunFlags& f = program_.session.flags;
        // A Stopped left over from earlier would look like a failure of this PDF, so it is turned
        // into Finished first; other states stay as they are. If the flag reads Stopped after
        // CreatePdfDocument, the callback returns false.
        const CancelState before = f.CancelFlag == CancelState::Stopped ? CancelState::Finished : f.CancelFlag;
        f.CancelFlag = before;
        paper_.CreatePdfDocument(StoredFromPath(path), false);
        return f.CancelFlag != CancelState::Stopped;
    };
    return report;
}

}  // namespace zb
