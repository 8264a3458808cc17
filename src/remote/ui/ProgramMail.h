// Mail in the running program: the mail commands of the main window, Deploy
// via E-mail with its dialog, and the report driver's mail destination, on
// the desktop's mail program and the shell.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/XdgEmail.h"
#include "remote/Mail.h"
#include "reports/framework/ReportRun.h"
#include "shell/PoolTrust.h"

class QWidget;

namespace zb {

class Program;

// Asks for the web site's address of an entry page whose action `action`
// is relative; none when the organiser gives none.
std::optional<std::string> AskSiteAddress(QWidget* owner, std::string_view action);

class ProgramMail {
public:
    ProgramMail(Program& program, std::function<QWidget*()> window = {});

    MailServices Services();
    void SendMail(MailMode mode, std::string_view recipient);
    void SendGeneralMail();
    void DeployByEmail();

private:
    Program& program_;
    std::function<QWidget*()> window_;
    XdgEmailProgram xdg_;
    MailFolders folders_;
    PoolTrust trust_;
};

// The report just made, mailed: its page files, or the printing control's
// document as a PDF.
class ProgramReportMail : public MailDestination {
public:
    ProgramReportMail(Program& program, PaperDestination& paper, std::function<const ReportRun&()> run);
    bool Available() const override { return true; }
    void SendMail(MailMode mode, std::string_view recipient) override { mailer_.SendMail(mode, recipient); }

private:
    ReportMail Report();

    Program& program_;
    PaperDestination& paper_;
    std::function<const ReportRun&()> run_;
    ProgramMail mail_;
    ReportMailer mailer_;
};

}  // namespace zb
