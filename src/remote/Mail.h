// Mail to the players: the pool file, a general message, a report, one
// player's message and Deploy via E-mail. The mail goes either to the
// desktop's mail program (xdg-email) with subject, text, attachments and
// recipients, or as a mailto: address that starts the mail program with the
// recipients alone. Nothing is ever sent without the organiser's last look
// in the mail program's own window.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Pool.h"
#include "shell/PoolFile.h"
#include "reports/framework/MailMode.h"
#include "reports/framework/Destinations.h"
#include "model/Messages.h"
#include "model/ReportCodes.h"
#include "shell/FolderHandle.h"
#include "shell/PathFence.h"
#include "shell/RunFlags.h"
#include "shell/Settings.h"
#include "shell/ShellServices.h"

namespace zb {

class PoolTrust;

// A player mail goes to: route flag "Y" and an address in the field the
// pool routes by. `printedOnly` keeps the players chosen for printing.
struct RoutedPlayer {
    int Player = 0;
    std::string Address;  // trimmed stored text
};
std::vector<RoutedPlayer> RoutedPlayers(const Pool& pool, bool printedOnly);

// True only for a plain address: ASCII letters, digits and . _ - + on both
// sides of one "@", not starting with "-". A mail program may read anything
// else as more than an address (xdg-email pastes it into a compose string
// that a quote or comma breaks out of; a leading "-" is an option).
bool MailProgramTakesAddress(std::string_view address);

struct MailAttachment {
    std::string DisplayName;  // stored text
    std::filesystem::path File;
};

struct MailMessage {
    std::optional<std::string> Subject;  // stored text; none: no subject given
    // Stored text. Its last character is where the attachments go, so it
    // gives way to them when there are any.
    std::string NoteText;
    std::vector<MailAttachment> Attachments;
    std::vector<std::string> Recipients;  // stored text
};

// The mail program's arguments (UTF-8), each one argument of its own.
std::vector<std::string> MailProgramArguments(const MailMessage& message);

// One start of the mail program.
struct MailProgramRun {
    bool Started = false;
    // The exit code; none while the mail program still has the message.
    std::optional<int> ExitCode;
};

// The desktop's mail program.
class MailProgramPort {
public:
    virtual ~MailProgramPort() = default;
    // The mail program can be started (xdg-email is on the PATH).
    virtual bool Available() = 0;
    virtual MailProgramRun Run(const std::vector<std::string>& arguments) = 0;
};

// The message of a failed start; "" when the mail program took the message.
std::string MailProgramErrorText(const MailProgramRun& run);

// The message when no mail program can be started.
std::string NoMailProgramText();

// Private temporary folders for the files a mailing writes, removed with
// this object (the program's end): the mail program may read its
// attachments only when the organiser presses Send.
class MailFolders {
public:
    MailFolders() = default;
    MailFolders(const MailFolders&) = delete;
    MailFolders& operator=(const MailFolders&) = delete;
    ~MailFolders();
    // A new folder only this user can enter; nullopt after a failure.
    std::optional<std::filesystem::path> NewFolder();
    // Removes a folder that is no longer needed (a mailing that failed).
    void Remove(const std::filesystem::path& folder);

private:
    std::vector<std::filesystem::path> folders_;
};

// The report just made, for a report mailing.
struct ReportMail {
    ReportCode Code{};
    StandingsKind Mode = StandingsKind::Current;
    bool BuildingPackage = false;
    std::string WorkingReportTitle;
    // The pages the run wrote (as written) and the folder it wrote them to.
    std::vector<SentFile> Pages;
    SharedFolder Folder;
    // Writes the report as PDF at the path and offers its upload; false when
    // the PDF was not made.
    std::function<bool(const std::filesystem::path&)> CreatePdf;
};

struct MailServices {
    Pool& pool;
    const Settings& settings;
    Messages& messages;
    WarningService& warnings;
    MailProgramPort& program;
    MailFolders& folders;
    std::filesystem::path programFolder;
    std::string makerWebHost;  // "Maker Web Host", where the remote kit is downloaded
    // Opens a mailto: address with the desktop (the shell's document open).
    std::function<void(std::string_view link)> openMailto;
    // Writes the pool as the players get it at the path; false after its message.
    std::function<bool(const std::filesystem::path&)> savePoolCopy;
    // Asks the organiser for the address of the web site the entry page's
    // relative action `action` belongs to; none when none is given.
    std::function<std::optional<std::string>(std::string_view action)> askSiteAddress{};
    // What the web folder the entry page is read from is checked against.
    PathFence fence{};
    // What tells the entry page Deploy via Web wrote: none sends no page.
    PoolTrust* trust = nullptr;
};

// An entry page that leaves by e-mail posts from a file: its action must be a
// whole http(s) address. `action` resolved against the address of the site
// (or of its folder) where the page is published; none when that is not an
// http or https address, or when the action starts with two separators
// (a browser reads a server's name there, never a folder).
std::optional<std::string> WholeEntryAction(std::string_view action, std::string_view siteAddress);

// SendMail with its preparations and both paths. MailFailed tells whether
// a step failed.
class Mailer {
public:
    explicit Mailer(MailServices services) : s_(std::move(services)) {}

    // `recipient` is for MailMode::Player; `report` for MailMode::Report.
    void SendMail(MailMode mode, std::string_view recipient, const ReportMail* report = nullptr);

    bool MailFailed = false;

private:
    struct Prepared {
        std::optional<std::filesystem::path> entryPage;
        std::optional<std::filesystem::path> poolCopy;
        std::optional<std::filesystem::path> setupFile;
    };
    bool Prepare(MailMode mode, bool viaProgram, Prepared& prepared);
    // The entry page's bytes as read, ready to go as a copy; none after a message.
    std::optional<std::filesystem::path> MailedEntryPage(std::string text, bool viaProgram);
    std::optional<std::filesystem::path> Folder(bool viaProgram);
    // The addresses a mail program may be given. Those left out are named,
    // with their players, in one message; none when nothing is left.
    std::optional<std::vector<std::string>> Recipients(MailMode mode, std::string_view recipient,
                                                       const ReportMail* report);
    void SendMailTo(MailMode mode, std::string_view recipient, const ReportMail* report);
    void SendViaProgram(MailMode mode, std::string_view recipient, const ReportMail* report, const Prepared& prepared);
    void AttachReportFiles(const ReportMail& report, MailMessage& message);
    void AttachReportPdf(const ReportMail& report, MailMessage& message);
    std::string DeploymentText() const;

    MailServices s_;
    std::optional<std::filesystem::path> folder_;  // this mailing's private folder
};

// Writes the open pool at `target` as the players get it: saved as a
// temporary copy (the pool's own file and changed mark untouched), then
// without the organiser's upload account. False after its message.
bool SavePoolCopyForPlayers(const Pool& pool, const PoolFileServices& services, const std::filesystem::path& target);

// The mail destination of the report driver: the report just made, mailed.
class ReportMailer : public MailDestination {
public:
    // `services` and `report` are asked at each mailing.
    ReportMailer(std::function<MailServices()> services, std::function<ReportMail()> report)
        : services_(std::move(services)), report_(std::move(report)) {}
    bool Available() const override { return true; }
    void SendMail(MailMode mode, std::string_view recipient) override;

private:
    std::function<MailServices()> services_;
    std::function<ReportMail()> report_;
};

// Deploy via E-mail.
struct DeployEmailServices {
    Pool& pool;
    Messages& messages;
    std::filesystem::path programFolder;
    std::string makerWebHost;  // "Maker Web Host": the download link needs it
    // The "Deploy via Email" dialog; true for Ok (it stored the choice).
    std::function<bool()> showDialog;
    // SendMail in the wizard's mode.
    std::function<void()> sendWizardMail;
};
void DeployByEmail(const DeployEmailServices& services);

}  // namespace zb
