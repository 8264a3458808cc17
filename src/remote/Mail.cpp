/*
 * Turns a mail request into a mailto: address or one start of the mail program. SendMail picks the
 * route from the mail type setting, then Prepare writes the files the mode needs, and last
 * SendMailTo or SendViaProgram runs. Prepare has to come first, since SendViaProgram dereferences
 * the paths it leaves in Prepared. On the program route the files gather in one private folder,
 * made at first need and shared through folder_; on the address route they stay in the program
 * folder. DeployByEmail checks the deployment settings before it starts a wizard mailing, and
 * ReportMailer runs a new Mailer for each report.
 */
#include "remote/Mail.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <unistd.h>
#include <exception>
#include <system_error>

#include "model/PlayerRules.h"
#include "model/Cp1252.h"
#include "model/Errors.h"
#include "model/PairingsStatus.h"
#include "model/Text.h"
#include "remote/KitFiles.h"
#include "remote/RemoteKit.h"
#include "shell/HtmlText.h"
#include "model/ReportCodes.h"
#include "reports/framework/ReportFolder.h"
#include "model/EventEntry.h"
#include "model/ProgramFolder.h"
#include "model/ServerAddress.h"
#include "shell/Warnings.h"
#include "model/WholeFile.h"
#include "reports/writers/EntryAddress.h"

namespace zb {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCrLf = "\r\n";

// Shown from two places: DeployByEmail, before the wizard mailing starts, and Prepare, when a
// wizard mailing would carry a link without its address.
constexpr const char* kWebDeployNotSetUp =
    "It appears you have not yet used the 'Deploy via Web' option to initially setup this feature.\r\n\r\n"
    "You must go back and setup your web deployment options by selecting the Remote...Deploy via Web menu item.";

// The entry page is not there to mail: missing, a link or not a plain
// file, or its folder not one this user confirmed.
bool EntryPageMissing(const Failure& f) {
    // Prepare answers these numbers with the advice to deploy the page again and leaves MailFailed
    // false. A failure with another number is shown with its own text and sets MailFailed.
    for (ErrorNumber n : {ErrorNumber::FileNotFound, ErrorNumber::PathNotFound, ErrorNumber::PathFileAccess,
                          ErrorNumber::PermissionDenied, ErrorNumber::NotConfirmed})
        if (f.number == static_cast<int>(n)) return true;
    return false;
}

// "Ready" on every way out of a mailing.
struct MailingEnd {
    Messages& messages;
    // SendMail declares this after its BusyPointer, so on the way out the status text is reset
    // first and the pointer guard ends second.
    ~MailingEnd() { messages.SetStatusReady(); }
};

// A file name as the mail program is given it: ASCII letters, digits, ".",
// "_" and "-", every other byte "_". A mail program may paste the path into
// a compose string that a quote or comma breaks out of.
std::string PlainFileName(std::string_view stored) {
    std::string name(stored);
    for (char& c : name) {
        // Explicit ranges rather than isalnum, whose answer depends on the locale and which must
        // not be given a negative char. "Week 1,a.htm" becomes "Week_1_a.htm"; a character of
        // several bytes becomes several underscores.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (!plain) c = '_';
    }
    // "." and ".." pass the filter above but name folders, and an empty name would make the target
    // path the folder itself.
    if (name.empty() || name == "." || name == "..") name = "attachment";
    return name;
}

// `name`, or with "_2", "_3" ... before its extension, so that no two
// attachments of one message share a name.
std::string UnusedName(const std::string& name, std::vector<std::string>& used) {
    std::string candidate = name;
    const std::size_t dot = name.rfind('.');
    // The suffix goes in at `cut`. "a.htm" is cut before ".htm" and gives "a_2.htm"; a name
    // without a dot, or whose only dot is its first character, is cut at its end, so ".htm" gives
    // ".htm_2".
    const std::size_t cut = dot == std::string::npos || dot == 0 ? name.size() : dot;
    // Each try starts again from `name`, so a third "a.htm" becomes "a_3.htm" and not "a_2_3.htm".
    // The loop ends because `used` is finite and each number gives a new candidate.
    for (int n = 2; std::find(used.begin(), used.end(), candidate) != used.end(); ++n) {
        candidate = name.substr(0, cut) + "_" + std::to_string(n) + name.substr(cut);
    }
    used.push_back(candidate);
    return candidate;
}

}  // namespace

// Players come back in table order, each with the address the pool routes by. An empty list is a
// normal result, not an error.
std::vector<RoutedPlayer> RoutedPlayers(const Pool& pool, bool printedOnly) {
    std::vector<RoutedPlayer> routed;
    // With a routing choice outside 0 to 3 nobody is mailed.
    if (pool.Setup.RouteUsing < 0 || pool.Setup.RouteUsing > 3) return routed;
    const PlayerTable& t = pool.Players;
    // Players are numbered from 1, so slot 0 is not read. The second limit keeps the index inside
    // the table when PlayerCount is larger than the rows it holds.
    for (int p = 1; p <= t.PlayerCount && static_cast<std::size_t>(p) < t.Length(); ++p) {
        const auto i = static_cast<std::size_t>(p);
        if (!t.PlayerRouteMailFlags[i].Is('Y')) continue;
        if (printedOnly && !t.PlayerPrintFlags[i].Is('Y')) continue;
        std::string address = PlayerEmailAddress(pool, p);
        if (address.empty()) continue;
        routed.push_back({p, std::move(address)});
    }
    return routed;
}

bool MailProgramTakesAddress(std::string_view address) {
    if (address.empty() || address.front() == '-') return false;
    const std::size_t at = address.find('@');
    // In turn: nothing before the "@" ("@b"), no "@" at all, nothing after it ("a@"), and a second
    // one ("a@b@c"). The npos test has to precede at + 1, which would wrap round to 0.
    if (at == 0 || at == std::string_view::npos || at + 1 == address.size() ||
        address.find('@', at + 1) != std::string_view::npos) {
        return false;
    }
    // Bytes above 127 fail here, so an address with accented letters is refused. No dot is asked
    // for after the "@": "ann@host" passes.
    return std::all_of(address.begin(), address.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-' || c == '+' || c == '@';
    });
}

// Options come first and recipients last. The list is built without a shell's quoting in mind: a
// subject with spaces stays one element. Recipients are not checked here, so a caller must have
// passed them through MailProgramTakesAddress, as Mailer::Recipients does; otherwise one starting
// with "-" would read as an option.
std::vector<std::string> MailProgramArguments(const MailMessage& message) {
    std::vector<std::string> args{"--utf8"};
    if (message.Subject && !message.Subject->empty()) {
        args.push_back("--subject");
        args.push_back(StoredToUtf8(*message.Subject));
    }
    std::string note = message.NoteText;
    // Drops the placeholder character when files go along. A note of just "*" then becomes empty
    // and no --body is given at all, while "text\n*" keeps "text\n".
    if (!message.Attachments.empty() && !note.empty()) note.pop_back();
    if (!note.empty()) {
        args.push_back("--body");
        args.push_back(StoredToUtf8(note));
    }
    for (const MailAttachment& a : message.Attachments) {
        args.push_back("--attach");
        args.push_back(a.File.string());
    }
    for (const std::string& r : message.Recipients) args.push_back(StoredToUtf8(r));
    return args;
}

std::string NoMailProgramText() {
    return "It appears that no mail program can be started on this computer because the program:\n\n"
           "xdg-email\n\n"
           "was not found.  Sending mail through your mail program requires the xdg-utils package.";
}

// An empty result means success, and SendViaProgram relies on that to decide whether the mailing
// failed.
std::string MailProgramErrorText(const MailProgramRun& run) {
    constexpr const char* kNotSetUp =
        "It appears that you do not have a mail program on your computer or it is not configured properly.";
    if (!run.Started) return kNotSetUp;
    // No exit code means the program is still busy with the message, which counts as accepted just
    // like code 0.
    if (!run.ExitCode || *run.ExitCode == 0) return {};
    std::string text;
    switch (*run.ExitCode) {
        case 1: text = "The mail program could not read the message it was given"; break;
        case 2: text = "An attachment could not be found error has occurred in the mail program"; break;
        case 4: text = "The mail program could not open the message"; break;
        case 5: text = "An opening an attachment error has occurred in the mail program"; break;
        // Codes without a text of their own end here: 3 gives "Mail Error: 3", a blank line and
        // the not-configured text.
        default: text = kNotSetUp; break;
    }
    return "Mail Error: " + std::to_string(*run.ExitCode) + "\n\n" + text;
}

MailFolders::~MailFolders() {
    for (const fs::path& f : folders_) {
        std::error_code ec;
        // The error_code form does not throw for a file system error, which would end the program
        // if it left a destructor. A folder that can't be removed does not stop the others from
        // being tried.
        fs::remove_all(f, ec);
    }
}

std::optional<fs::path> MailFolders::NewFolder() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    // mkdtemp needs the name to end in six X characters and overwrites them in place, hence a
    // writable string. After the call `pattern` holds the real folder name, and that is what gets
    // recorded.
    std::string pattern = (base / "zembrook-mail-XXXXXX").string();
    // mkdtemp makes the folder readable by this user alone.
    if (::mkdtemp(pattern.data()) == nullptr) return std::nullopt;
    folders_.emplace_back(pattern);
    return folders_.back();
}

// The folder leaves the list even when deleting it failed, so the destructor does not try it
// again. Pass a path held outside folders_, as Mailer does with its folder_: std::remove shifts
// the elements while it compares them with `folder`.
void MailFolders::Remove(const fs::path& folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    folders_.erase(std::remove(folders_.begin(), folders_.end(), folder), folders_.end());
}

std::optional<std::string> WholeEntryAction(std::string_view actionText, std::string_view siteAddress) {
    // A browser reads "\" in a web address as "/": so does the mailed copy,
    // to post where the published page posts.
    std::string slashed(actionText);
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    // A view into `slashed`, so each return below hands out a new string rather than the view.
    const std::string_view action = slashed;
    // Has to come before the scheme and slash tests: "//host/x" has no scheme and starts with "/",
    // so it would otherwise be joined to the site as a path.
    if (StartsWithTwoSeparators(action)) return std::nullopt;
    const std::string scheme = PageAddressScheme(action);
    // Already whole, so the site address is not looked at. The text returned has its backslashes
    // turned into slashes.
    if (scheme == "http" || scheme == "https") return std::string(action);
    // Another scheme, such as mailto:, can't be resolved against a web site, whatever site is
    // given.
    if (!scheme.empty()) return std::nullopt;
    std::string_view site = Trim(siteAddress);
    const ServerAddress server = ParseServerAddress(site, "http");
    if (server.Empty() || (server.scheme != "http" && server.scheme != "https")) return std::nullopt;
    // A path from the root replaces the site's own folder: with site "host/pool" the action
    // "/cgi-bin/x" goes to "/cgi-bin/x" on that host, not below "/pool".
    if (action.starts_with("/")) return ServerUrl(server, action);
    // Relative to the page: the site address names the page's folder.
    if (const std::size_t s = site.find("://"); s != std::string_view::npos) site.remove_prefix(s + 3);
    // Takes what follows the host. Without a slash find gives npos, which min turns into the size,
    // so substr returns an empty string instead of throwing.
    std::string folder(site.substr(std::min(site.size(), site.find('/'))));
    // Query and fragment are cut before the closing slash is added. Site "host/pool?x" gives
    // "/pool?x", then "/pool", then "/pool/", and the action "enter.pl" ends as "/pool/enter.pl".
    folder = folder.substr(0, folder.find_first_of("?#"));
    if (folder.empty() || folder.back() != '/') folder += '/';
    return ServerUrl(server, folder + std::string(action));
}

bool SavePoolCopyForPlayers(const Pool& pool, const PoolFileServices& services, const fs::path& target) {
    try {
        // Saving works on a copy of the whole pool with its own flags, so the new path and
        // whatever the save changes in them do not reach the open pool.
        Pool copy = pool;
        copy.PoolPath = target;
        PoolFileFlags flags;
        PoolFiles files(copy, flags, services);
        if (!files.SavePoolFile(SaveMode::Temp)) return false;
        // Reads the file just saved back, up to 1 GiB, because OutgoingPoolCopy works on the
        // file's bytes. The write below happens only when this read succeeded, so a failed read
        // can't replace the copy with partial content.
        const FileRead saved = ReadWholeFile(target, std::size_t{1} << 30);
        std::optional<Failure> failure = saved.failure;
        if (!failure) failure = WriteFileReplacing(target, OutgoingPoolCopy(saved.bytes));
        if (failure) {
            services.Msgs.ShowInfoMessage(
                FailureText("Error trying to save options to " + PathText(target) + ".", *failure));
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        services.Msgs.ShowInfoMessage(
            FailureText("Error trying to save options to " + PathText(target) + ".", FailureOf(e)));
        return false;
    }
}

// ---- SendMail ----

void Mailer::SendMail(MailMode mode, std::string_view recipient, const ReportMail* report) {
    MailFailed = false;
    // Forgets the folder of an earlier mailing without deleting it. MailFolders still owns it, and
    // the mail program may still be reading the files in it.
    folder_.reset();
    const char type = s_.settings.PrefMailType.First();
    // '0' turns mail off: at most a warning appears and MailFailed stays false. '1' chooses the
    // mailto: address, and any other value the mail program.
    if (type == '0') {
        if (s_.settings.PrefMailWarning.Is('Y')) s_.warnings.ShowWarning(WarningKind::NoMail);
        return;
    }
    BusyPointer busy(s_.messages);
    MailingEnd end{s_.messages};
    // SendMailTo and SendViaProgram dereference `report` in Report mode without a test of their
    // own; this return is what makes that valid.
    if (mode == MailMode::Report && report == nullptr) return;

    bool viaProgram = type != '1';
    const bool noProgram = viaProgram && !s_.program.Available();
    if (noProgram) viaProgram = false;

    Prepared prepared;
    // The route must be settled before this call, fallback included, because viaProgram decides
    // which folder the files are written to and who tells the organiser about them.
    if (!Prepare(mode, viaProgram, prepared)) return;

    if (noProgram) {
        // Without the mail program the address path still starts the mail
        // program with the recipients; the files are attached by hand.
        s_.messages.ShowInfoMessage(NoMailProgramText() + "\n\n" +
                                    "Your mail program will be opened with a MailTo: link instead.");
    }
    if (!viaProgram) return SendMailTo(mode, recipient, report);
    SendViaProgram(mode, recipient, report, prepared);
    // Only a failed mailing gives its folder up at once. After a success the files must stay,
    // since the mail program reads them later.
    if (MailFailed && folder_) s_.folders.Remove(*folder_);
}

std::optional<fs::path> Mailer::Folder(bool viaProgram) {
    // The address path leaves the files where the attach warning names them.
    if (!viaProgram) return s_.programFolder;
    // Created at the first call and reused by the later ones, so a mailing that writes no files
    // makes no folder. After a failure folder_ stays empty and the caller gets nullopt, with the
    // message already shown.
    if (!folder_) {
        folder_ = s_.folders.NewFolder();
        if (!folder_) {
            s_.messages.ShowInfoMessage(
                FailureText("An error occurred preparing the files of the mail message.", FailureFromErrno(errno)));
        }
    }
    return folder_;
}

bool Mailer::Prepare(MailMode mode, bool viaProgram, Prepared& prepared) {
    const SetupRecord& setup = s_.pool.Setup;
    // In wizard mode 'A' sends the setup file with a pool copy, 'L' a download link with a pool
    // copy, and 'W' a link or the entry page. WebDeployType makes that last choice: 'S' puts a
    // link in the text, 'B' and 'A' attach the page.
    const char delivery = setup.EmailDeployMode.First();
    const bool wizard = mode == MailMode::Wizard;

    // A link left without its address is not mailed.
    if (wizard && delivery == 'W' && setup.WebDeployType.Is('S') && TrimRight(setup.WebSendTo.View()).empty()) {
        s_.messages.ShowInfoMessage(kWebDeployNotSetUp);
        return false;
    }
    if (wizard && delivery == 'W' && (setup.WebDeployType.Is('B') || setup.WebDeployType.Is('A'))) {
        // Read once, through the confirmed web folder and never through a
        // link: a page swapped for a link to another file is not there.
        const std::string extension = s_.pool.Report.WebExtension.Trimmed();
        // No value means the extension was refused. The shown name then serves only to word the
        // message, and no file is read under it.
        const std::optional<std::string> checked = EntryPageFileName(extension);
        const std::string name = checked.value_or(EntryPageShownName(extension));
        if (!checked) {
            s_.messages.ShowInfoMessage(FailureText("An error occurred preparing the file " + name +
                                                        " for the mail message.",
                                                    BadPageExtension(extension)));
            MailFailed = true;
            return false;
        }
        FileRead page;
        if (!setup.WebFolder.IsBlank()) page = ReadDeployedEntryPage(s_.pool, s_.fence, name, s_.trust);
        // With a blank web folder nothing was read and `page` is still empty, so that case is
        // tested for itself and gets the same advice as a missing page.
        if (setup.WebFolder.IsBlank() || (page.failure && EntryPageMissing(*page.failure))) {
            s_.messages.ShowInfoMessage(
                "The Tournament Entry file was not found.  Use the Deploy via Web option to create this page and try "
                "again.");
            return false;
        }
        if (page.failure) {
            s_.messages.ShowInfoMessage(
                FailureText("An error occurred preparing the file " + name + " for the mail message.", *page.failure));
            MailFailed = true;
            return false;
        }
        // The bytes are moved out of `page`, so it must not be used after this. On nullopt the
        // message has already been shown.
        prepared.entryPage = MailedEntryPage(std::move(page.bytes), viaProgram);
        if (!prepared.entryPage) {
            MailFailed = true;
            return false;
        }
    }

    const bool kitCopy = wizard && (delivery == 'A' || delivery == 'L');
    if (kitCopy || mode == MailMode::PoolFile) {
        const auto folder = Folder(viaProgram);
        if (!folder) {
            MailFailed = true;
            return false;
        }
        // The wizard's copy and the plain pool file differ only in the extension of this name;
        // both are written by the same callback.
        const fs::path target = *folder / (kitCopy ? "mypool.zbr" : "mypool.zb");
        // A callback that is not set counts as a failed save, because SendViaProgram later
        // dereferences poolCopy without testing it.
        if (!s_.savePoolCopy || !s_.savePoolCopy(target)) {
            MailFailed = true;
            return false;
        }
        prepared.poolCopy = target;
    }

    if (wizard && delivery == 'A') {
        prepared.setupFile = KitSetupFile(s_.programFolder);
        if (!prepared.setupFile) {
            s_.messages.ShowInfoMessage(
                "The Zembrook Remote setup file could not be found.  Please re-install Zembrook and try again.");
            MailFailed = true;
            return false;
        }
    }
    return true;
}

std::optional<fs::path> Mailer::MailedEntryPage(std::string text, bool viaProgram) {
    const std::string name = EntryPageShownName(s_.pool.Report.WebExtension.Trimmed());
    // The form tag as the entry page writes it; a notice page has no action.
    constexpr std::string_view kFormTag = "<form method=POST action=\"";
    // Only the first form tag is looked for, and it must match this text exactly. If the tag or
    // its closing quote is missing, `end` is npos and the page is copied unchanged.
    const std::size_t at = text.find(kFormTag);
    const std::size_t start = at == std::string::npos ? at : at + kFormTag.size();
    const std::size_t end = at == std::string::npos ? at : text.find('"', start);
    if (end != std::string::npos) {
        const std::string written = text.substr(start, end - start);
        // The attribute is HTML text, so "a&amp;b" in the page means the address "a&b". The
        // address is resolved in plain form and escaped again when it is put back.
        const std::string action = UnescapeHtml(written);
        if (StartsWithTwoSeparators(action)) {
            const std::string server = ServerNamedByTwoSeparators(action);
            s_.messages.ShowInfoMessage(
                "The entry page was not mailed.  It sends the players' entries to \"" + action +
                "\", which a browser reads as an address on " +
                (server.empty() ? std::string("no server") : "a server named \"" + server + "\"") +
                ", so a page opened from an e-mail could not send them.\n\nRun Deploy via Web again with a script "
                "path that starts with one slash (eg. /cgi-bin), and try again.");
            return std::nullopt;
        }
        // First try without a site: an action that is already a whole http or https address passes
        // here, so the organiser is not asked for one needlessly.
        std::optional<std::string> whole = WholeEntryAction(action, "");
        std::string siteProblem;
        // A site address helps only an action without a scheme. The Report URL is used when it is
        // filled in, otherwise the organiser is asked; no callback counts as no answer.
        if (!whole && PageAddressScheme(action).empty()) {
            std::optional<std::string> site(s_.pool.Setup.FtpReportUrl.Trimmed());
            if (Trim(*site).empty()) site = s_.askSiteAddress ? s_.askSiteAddress(action) : std::nullopt;
            if (site && !Trim(*site).empty()) {
                whole = WholeEntryAction(action, *site);
                siteProblem = ServerAddressProblem("The web site's address", *site, "http");
            }
        }
        if (!whole) {
            s_.messages.ShowInfoMessage(
                "The entry page was not mailed.  It sends the players' entries to \"" + action +
                "\", which is not a whole web address, so a page opened from an e-mail could not send them.\n\n" +
                (siteProblem.empty() ? std::string() : siteProblem + "\n\n") +
                "Enter your web site's address as the Report URL of the FTP settings, or give it when asked, and try "
                "again.");
            return std::nullopt;
        }
        // `start` and `end` still fit because `text` has not changed since they were found. Only
        // the action's value is replaced; the rest of the page stays byte for byte.
        text.replace(start, end - start, EscapeHtml(*whole));
    }
    const auto folder = Folder(viaProgram);
    if (!folder) return std::nullopt;
    // The entry page's name is its base name and a web page extension: plain
    // either way, as a mail program takes it.
    const fs::path copy = *folder / PlainFileName(name);
    if (auto failure = WriteFileReplacing(copy, text)) {
        s_.messages.ShowInfoMessage(
            FailureText("An error occurred preparing the file " + name + " for the mail message.", *failure));
        return std::nullopt;
    }
    return copy;
}

std::optional<std::vector<std::string>> Mailer::Recipients(MailMode mode, std::string_view recipient,
                                                           const ReportMail* report) {
    const PlayerTable& players = s_.pool.Players;
    std::vector<RoutedPlayer> asked;
    // A single player's message goes to the address given by the caller, whatever the route flags
    // say. The other modes ask RoutedPlayers, and a picks report goes only to routed players who
    // are also marked for printing.
    if (mode == MailMode::Player) {
        const std::string_view r = Trim(recipient);
        if (!r.empty()) {
            // Named by the player whose address it is, when one holds it.
            int holder = 0;
            // The first player with exactly this address gives the name. When nobody has it,
            // holder stays 0, and a refused address is then listed without a name.
            for (int p = 1; p <= players.PlayerCount && static_cast<std::size_t>(p) < players.Length(); ++p) {
                if (PlayerEmailAddress(s_.pool, p) == r) {
                    holder = p;
                    break;
                }
            }
            asked.push_back({holder, std::string(r)});
        }
    } else {
        const bool printedOnly =
            mode == MailMode::Report && report != nullptr && report->Code == ReportCode::PlayerPicks;
        asked = RoutedPlayers(s_.pool, printedOnly);
    }

    std::vector<std::string> out;
    std::vector<MessageText> leftOut;
    for (RoutedPlayer& p : asked) {
        if (MailProgramTakesAddress(p.Address)) {
            out.push_back(std::move(p.Address));
        } else {
            const std::string who = p.Player > 0 ? players.PlayerIds[static_cast<std::size_t>(p.Player)].Trimmed() : "";
            leftOut.push_back(who.empty() ? p.Address : who + ": " + p.Address);
        }
    }
    // An empty list is returned too when nobody was asked for, and the mail then opens without
    // recipients. Only when every address was refused does the method return nullopt and stop the
    // mailing.
    if (leftOut.empty()) return out;
    std::string text =
        "These E-mail addresses were left out of the message, because only a plain address (letters, digits and "
        ". _ - + on both sides of one @) is given to the mail program.  Please write to these players by hand.";
    if (out.empty()) text += "\n\nNo address is left to send to, so no message was started.";
    s_.messages.ShowInfoList(text, leftOut);
    if (out.empty()) {
        MailFailed = true;
        return std::nullopt;
    }
    return out;
}

void Mailer::SendMailTo(MailMode mode, std::string_view recipient, const ReportMail* report) {
    const std::optional<std::vector<std::string>> recipients = Recipients(mode, recipient, report);
    if (!recipients) return;
    // Only addresses travel in the link; subject, text and files do not. Hence the warnings below,
    // which tell the organiser about files to attach by hand.
    const std::string link = MailtoAddresses(*recipients);
    // A report drawn for a PDF attachment has no pages to attach: its PDF
    // waits in the program folder, where the warning names it.
    if (mode == MailMode::Report && !s_.settings.PrefAttachType.Is('0') && report->CreatePdf) {
        report->CreatePdf(s_.programFolder / "report.pdf");
    }
    // These come before the link is opened, so the organiser reads about the files before the mail
    // window appears. General and Player mailings have no files and so no warning.
    if (s_.settings.PrefAttachWarning.Is('Y')) {
        if (mode == MailMode::PoolFile) s_.warnings.ShowWarning(WarningKind::NormalAttach);
        if (mode == MailMode::Wizard) s_.warnings.ShowWarning(WarningKind::WizardAttach);
        if (mode == MailMode::Report) s_.warnings.ShowWarning(WarningKind::ReportAttach);
    }
    if (s_.openMailto) s_.openMailto(link);
}

std::string Mailer::DeploymentText() const {
    const SetupRecord& setup = s_.pool.Setup;
    const char delivery = setup.EmailDeployMode.First();
    std::string text = std::string("Enter your message here.") + kCrLf + kCrLf;
    if (delivery == 'L') {
        text += std::string("Click on the link below to download the remote software:") + kCrLf + kCrLf +
                MakerWebAddress(s_.makerWebHost, kKitDownloadPath) + kCrLf + kCrLf;
    }
    if (delivery == 'W' && setup.WebDeployType.Is('S')) {
        text += std::string("Click on the link below to make your picks:") + kCrLf + kCrLf +
                BuildEntryQueryString(s_.pool, setup.WebSendTo.Str(), std::to_string(setup.WebPoolId),
                                      setup.WebPlayerCopy.Is('Y'), setup.WebReceiptMode.Is('F')) +
                kCrLf + kCrLf;
    }
    // The closing "*" is the placeholder MailProgramArguments removes when the message has
    // attachments. Text added after it would lose its own last character instead.
    return text + "\n*";
}

void Mailer::AttachReportFiles(const ReportMail& report, MailMessage& message) {
    // Only the pages this run wrote, as it wrote them, read through the
    // folder it wrote them to and handed over as copies: a file put beside
    // them or in their place, or a link, is never mailed.
    if (report.Pages.empty() || !report.Folder) return;
    const auto folder = Folder(true);
    if (!folder) return;
    // Name order, so a paged report goes out in a stable order.
    for (const SentFile& page : SentFilesByName(report.Pages)) {
        const fs::path& name = page.name;
        FileRead read = report.Folder->ReadToSend(page, kReportOutputMost);
        const fs::path copy = *folder / name;
        std::optional<Failure> failure = read.failure;
        if (!failure) failure = WriteFileReplacing(copy, read.bytes);
        if (failure) {
            s_.messages.ShowInfoMessage(FailureText("An error occurred loading the report files into the mail message from " +
                                                        PathText(report.Folder->Path()) + ".",
                                                    *failure));
            // Stops at the first page that can't be read or written. Pages attached before it stay
            // in the message and MailFailed is not set, so the mail still opens with those.
            return;
        }
        const StoredPath stored = StoredFromPath(name);
        // The display name is the stored text of the file name. When its plain form differs from
        // the name on disk, SendViaProgram makes a further copy under the plain form.
        message.Attachments.push_back({PathBytesInText::Of(stored).Bytes(), copy});
    }
}

void Mailer::AttachReportPdf(const ReportMail& report, MailMessage& message) {
    const auto folder = Folder(true);
    if (!folder) return;
    const fs::path pdf = *folder / "report.pdf";
    try {
        if (!report.CreatePdf || !report.CreatePdf(pdf)) return;
    } catch (const std::exception& e) {
        s_.messages.ShowInfoMessage(
            FailureText("An error occurred loading the PDF file into the mail message.", FailureOf(e)));
        return;
    }
    std::error_code ec;
    // A true result from CreatePdf is not relied on alone: the file must exist as a regular file,
    // or the organiser gets the same message as for an exception.
    if (!fs::is_regular_file(pdf, ec)) {
        s_.messages.ShowInfoMessage(FailureText("An error occurred loading the PDF file into the mail message.",
                                                FailureFromErrno(ENOENT)));
        return;
    }
    message.Attachments.push_back({"report.pdf", pdf});
}

void Mailer::SendViaProgram(MailMode mode, std::string_view recipient, const ReportMail* report,
                            const Prepared& prepared) {
    s_.messages.SetStatusPanel(1, "Composing mail message...");
    MailMessage message;
    // A pool file mailing has no recipients; the organiser fills them in. In the other modes
    // nullopt means Recipients has shown its message and set MailFailed.
    if (mode != MailMode::PoolFile) {
        std::optional<std::vector<std::string>> recipients = Recipients(mode, recipient, report);
        if (!recipients) return;
        message.Recipients = std::move(*recipients);
    }
    const SetupRecord& setup = s_.pool.Setup;
    switch (mode) {
        case MailMode::PoolFile:
            // An empty subject leads to no --subject option, and the "*" note is used up by the
            // attachment, so the mail opens with the file alone.
            message.Subject = "";
            message.NoteText = "*";
            message.Attachments.push_back({"mypool.zb", *prepared.poolCopy});
            break;
        case MailMode::General:
            message.Subject = setup.TourneyName.Trimmed();
            break;
        case MailMode::Report:
            message.Subject = std::string(Trim(report->WorkingReportTitle));
            message.NoteText = "*";
            if (s_.settings.PrefAttachType.Is('0'))
                AttachReportFiles(*report, message);
            else
                AttachReportPdf(*report, message);
            break;
        case MailMode::Player: break;
        case MailMode::Wizard: {
            message.Subject = "Zembrook Remote";
            message.NoteText = DeploymentText();
            const char delivery = setup.EmailDeployMode.First();
            if (delivery == 'A') message.Attachments.push_back({"ZBRSETUP.EXE", *prepared.setupFile});
            // The names differ on purpose: Prepare wrote the file as mypool.zbr, and the loop
            // below copies it to tourney.zbr, the name the players see.
            if (delivery == 'A' || delivery == 'L') message.Attachments.push_back({"tourney.zbr", *prepared.poolCopy});
            if (prepared.entryPage) {
                message.Attachments.push_back({EntryPageShownName(s_.pool.Report.WebExtension.Trimmed()), *prepared.entryPage});
            }
            break;
        }
    }

    // The mail program shows a file by its own name, and gets its path: each
    // attachment goes as a file of this mailing's private folder under the
    // plain form of the name the players should see, copied there when it
    // is not that file already.
    std::vector<std::string> used;
    for (MailAttachment& a : message.Attachments) {
        const auto folder = Folder(true);
        if (!folder) {
            MailFailed = true;
            return;
        }
        // The name is made plain before it is compared with the used ones, because different names
        // can become equal: "a b.htm" and "a,b.htm" end as "a_b.htm" and "a_b_2.htm".
        const std::string shown = UnusedName(PlainFileName(a.DisplayName), used);
        const fs::path copy = *folder / shown;
        // Files already written to this folder under the right name, such as report.pdf, need no
        // copy.
        if (a.File == copy) continue;
        std::error_code ec;
        if (!fs::copy_file(a.File, copy, fs::copy_options::overwrite_existing, ec)) {
            s_.messages.ShowInfoMessage(FailureText(
                "An error occurred preparing the file " + a.DisplayName + " for the mail message.",
                FailureFromErrno(ec.value())));
            MailFailed = true;
            return;
        }
        // From here the attachment points to the private copy, and that is the path
        // MailProgramArguments passes on.
        a.File = copy;
    }

    // The lambda limits the NormalPointer to the Run call; it ends before a message about the
    // result is shown.
    const MailProgramRun run = [&] {
        NormalPointer normal(s_.messages);
        return s_.program.Run(MailProgramArguments(message));
    }();
    const std::string error = MailProgramErrorText(run);
    if (!error.empty()) {
        MailFailed = true;
        s_.messages.ShowInfoMessage(error);
    }
}

void ReportMailer::SendMail(MailMode mode, std::string_view recipient) {
    // The report is kept in a local for the whole call, as Mailer gets only a pointer to it. The
    // Mailer goes away afterwards, so its MailFailed does not reach the caller.
    const ReportMail report = report_();
    Mailer mailer(services_());
    mailer.SendMail(mode, recipient, &report);
}

// ---- Deploy via E-mail ----

void DeployByEmail(const DeployEmailServices& s) {
    Messages& msg = s.messages;
    PointerGuard pointer(msg);
    if (GetPairingsStatus(s.pool) != PairingsStatus::All) {
        const int answer = msg.AskYesNo(
            "Not all of the pairings have been entered yet.  You should go back and enter these first so your "
            "players can enter their picks.\n\nContinue anyway?",
            MessageIcon::Question, "Zembrook Message");
        if (answer != kAnswerYes) return;
    }
    // A dialog that is not set counts as Cancel. The settings are read only after it, since Ok
    // stores the choice in the pool.
    if (!s.showDialog || !s.showDialog()) return;

    const SetupRecord& setup = s.pool.Setup;
    const char delivery = setup.EmailDeployMode.First();
    // This check takes in 'B' as well as 'S', while the one in Prepare covers 'S' alone.
    if (delivery == 'W' && (setup.WebDeployType.Is('S') || setup.WebDeployType.Is('B')) &&
        TrimRight(setup.WebSendTo.View()).empty()) {
        msg.ShowInfoMessage(kWebDeployNotSetUp);
        return;
    }
    // Only this method puts a download link in the text, so only here must the host be usable. A
    // problem with its value gets its own message, and a blank one the advice below.
    if (delivery == 'L') {
        const MakerWebHostRead maker = ReadMakerWebHostValue(s.makerWebHost);
        if (!maker.problem.empty()) {
            msg.ShowInfoMessage(maker.problem);
            return;
        }
        if (maker.server.Empty()) {
            msg.ShowInfoMessage(
                "The download link of the remote software is an address on the maker's web server, but the setting "
                "\"Maker Web Host\" that names that server is blank.\r\n\r\nChoose another deployment method, or "
                "set \"Maker Web Host\" on the Connection tab of Preferences (View menu) and try again.");
            return;
        }
    }
    // The kit is checked before the wizard mailing starts, because only this method attaches the
    // setup file.
    if (delivery == 'A' && !CheckRemoteKit(s.programFolder, msg)) return;
    if (s.sendWizardMail) s.sendWizardMail();
    msg.SetStatusReady();
}

}  // namespace zb
