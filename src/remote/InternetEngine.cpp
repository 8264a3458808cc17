/*
 * Runs one internet request against the maker's web server or an FTP site and turns the outcome
 * into a tagged reply string. RunMode picks the operation; uploads read a local file, connect
 * through net_, send by execFTP or execHttpPost, and close. Failures pass through Fail, which
 * keeps the first error for the caller to show, and Trap turns exceptions into replies. The flags
 * quiet_, sending_, multiStep_ and cancel_ are shared by these steps and steer the status texts
 * and the stopping. ExecInternetRequest builds the engine and handles the certificate question
 * afterwards.
 */
#include "remote/InternetEngine.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include "model/Cp1252.h"
#include "model/Errors.h"
#include "model/Text.h"
#include "remote/EncryptedFtpHosts.h"
#include "remote/ServerReply.h"
#include "model/Messages.h"
#include "shell/Settings.h"
#include "model/WholeFile.h"

namespace zb {

namespace {

constexpr std::string_view kNotConnected = "Internet connection not found.  Connect to the Internet and try again.";
constexpr std::string_view kNoMakerHost =
    "The address of the maker's web server has not been set.  Set \"Maker Web Host\" on the Connection tab of Preferences (View menu).";
constexpr std::string_view kNoMakerAccount = "The maker's upload account has not been set.";
constexpr std::string_view kNoFtpHost = "No FTP host was given.";

const std::string kOk = ReplyTag(kReplyOk);
const std::string kCancelledReply = ReplyTag(kReplyCancelled);
const std::string kFailedReply = ReplyTag(kReplyFailed);

// Compares the code and not the whole text, so a reply that carries data beside its tag still
// counts as a success.
bool Ok(std::string_view reply) { return GetReplyCode(reply, false) == kReplyOk; }

// The name part of a path (after the last "/").
std::string FileNameOf(std::string_view path) {
    // "a/b/page.htm" gives "page.htm", a path without a slash is returned whole, and one that ends
    // in a slash gives an empty name.
    const std::size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A name the server gave for a file: one plain name, nothing that could
// reach another folder or end an FTP command.
bool PlainRemoteName(std::string_view name) {
    // PostFileToServer relies on the empty name being refused: that is what it passes when the
    // server's reply had no records.
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32 || c == 127;
    });
}

// Where a clause stands: after a sentence's start, or as a sentence.
enum class ClauseAt { End, Start };

// What the site holds for a page whose store failed.
MessageText SiteCopyClause(SiteCopy copy, const std::filesystem::path& page, ClauseAt at) {
    // The clause is either joined after a semicolon (End) or made a sentence of its own (Start),
    // which differs only in the first letter. It carries no full stop; the caller adds it.
    // NotAPage gives an empty text, which execFTP tests before it adds the clause.
    const MessageText site = at == ClauseAt::Start ? "The site " : "the site ";
    const MessageText shown = PathText(page);
    switch (copy) {
        case SiteCopy::NotAPage: return {};
        case SiteCopy::Earlier: return site + "keeps the copy of " + shown + " it had before, if any";
        case SiteCopy::EarlierKnown: return site + "keeps the copy of " + shown + " it had before";
        case SiteCopy::None: return site + "has no copy of " + shown;
        case SiteCopy::Cut: return site + "now holds " + shown + " cut short: send it again";
        case SiteCopy::Aside:
            return site + "has no page " + shown + " now: the copy it had before is kept as " +
                   PathText(std::filesystem::path(AsideName(page.native())));
        case SiteCopy::NewWithCopyAside:
            return site + "holds the new " + shown + "; the copy it had before is kept as " +
                   PathText(std::filesystem::path(AsideName(page.native())));
        case SiteCopy::Unknown:
            return site + "could not be asked which copy of " + shown + " it holds now: check " + shown +
                   " on the site and send it again";
    }
    return {};
}

// The files of a run that stopped at `failed` (from 0), as they stand. A
// long list is counted after its first names: a package has a thousand
// pages, and the reason must stay readable above them.
MessageText SentAndNotSent(const std::vector<UploadFile>& files, std::size_t failed) {
    constexpr std::size_t kAllNamedUpTo = 10, kNamedOfLonger = 5;
    // Names the files from `from` up to but not including `to`. Ten files are all named; eleven
    // give five names and " and 6 more".
    const auto names = [&files](std::size_t from, std::size_t to) {
        const std::size_t count = to - from;
        const std::size_t named = count <= kAllNamedUpTo ? count : kNamedOfLonger;
        MessageText out;
        for (std::size_t i = from; i < from + named; ++i) out += (out.Empty() ? "" : ", ") + PathText(files[i].file.name);
        if (named < count) out += " and " + std::to_string(count - named) + " more";
        return out;
    };
    MessageText out;
    // The failed file is in neither list, as the main message speaks of it. With 30 files and
    // `failed` 12, the first list covers 0 to 11 (five names and 7 more) and the second 13 to 29
    // (five names and 12 more).
    if (failed > 0) out += "\r\n\r\nSent before it: " + names(0, failed) + ".";
    if (failed + 1 < files.size()) {
        out += "\r\n\r\nNot sent, so the site keeps the copies it had: " + names(failed + 1, files.size()) + ".";
    }
    return out;
}

}  // namespace

InternetSettings InternetSettingsOf(const Settings& s) {
    InternetSettings out;
    // Only the first character of the setting counts; a blank or unknown one means the
    // preconfigured access.
    switch (s.PrefAccessType.View().empty() ? '0' : s.PrefAccessType.View()[0]) {
        case '1': out.access = InternetAccess::Direct; break;
        case '2': out.access = InternetAccess::NamedProxy; break;
        default: out.access = InternetAccess::Preconfigured;
    }
    out.proxy = std::string(Trim(s.PrefProxy));
    // Stored text, as the FTP login is; the proxy reads them in UTF-8.
    out.proxyUser = StoredToUtf8(s.PrefProxyUserName.Trimmed());
    out.proxyPassword = StoredToUtf8(s.PrefProxyPassword.Trimmed());
    // A timeout from 1 to 999 is taken and its fraction cut off, so 30.9 gives 30. With text that
    // is no number, or with a value outside the range, the default of InternetSettings stays.
    double seconds = 0;
    if (IsSettingNumber(s.PrefTimeout.View(), &seconds) && seconds >= 1 && seconds <= 999) {
        out.timeoutSeconds = static_cast<long>(seconds);
    }
    return out;
}

MessageText InternetErrorText(const InternetError& e) {
    // Number 0 marks a message of the program's own: no number is shown, and systemText is left
    // out too. `others`, what is told of the other files in the run, follows in both forms.
    if (e.number == 0) return "Error: " + e.message + e.others;
    MessageText text = "Error: " + std::to_string(e.number) + "\r\n\r\n" + e.message;
    if (!e.systemText.empty()) text += "\r\n\r\n" + e.systemText;
    return text + e.others;
}

void ShowInternetError(const InternetError& e, Messages& messages, ExtendedErrorPort* extended) {
    messages.ShowErrorMessage(InternetErrorText(e));
    if (extended && !e.serverResponse.empty()) extended->ShowExtendedError(e.serverResponse);
}

InternetEngine::InternetEngine(InternetPort& net, InternetSettings settings, MakerServer maker)
    : net_(net), settings_(std::move(settings)), maker_(std::move(maker)) {}

// Hands the error over once. Fail keeps an error only while none is held, so taking it also makes
// room for the next one.
std::optional<InternetError> InternetEngine::TakeError() {
    std::optional<InternetError> e = std::move(error_);
    error_.reset();
    return e;
}

// ---- status and progress

void InternetEngine::SetInternetStatus(std::string_view text, std::string_view overall) {
    // The same text is not shown twice, and the test looks at `text` alone: a new `overall` label
    // with an unchanged text is dropped. UploadManyFiles clears shownStatus_ for that reason
    // before it moves to the next file.
    if (quiet_ || cancel_ || !view_ || text == shownStatus_) return;
    shownStatus_ = std::string(text);
    view_->ShowStatus(text, overall);
}

void InternetEngine::BeginTransferProgress(std::int64_t maximum, std::string_view text) {
    if (!quiet_ && view_) {
        // A maximum of 0, as for an empty file or a plain page request, leaves the bar's old range
        // and only sets it back to 0.
        if (maximum > 0) {
            currentMax_ = maximum;
            view_->SetBarRange(TransferBar::Current, maximum);
        }
        view_->SetBarValue(TransferBar::Current, 0);
        SetInternetStatus(text);
    }
    // Quiet ends here: the start is not shown after a quiet request, but what follows is, and
    // errors are recorded again. RunQuietRequest stays quiet because it does not come through this
    // method.
    quiet_ = false;
}

void InternetEngine::SetTransferProgress(std::int64_t value) {
    if (!quiet_ && view_) view_->SetBarValue(TransferBar::Current, value);
}

void InternetEngine::SetOverall(std::int64_t value) {
    if (!quiet_ && view_) view_->SetBarValue(TransferBar::Overall, value);
}

void InternetEngine::SetInternetStatusReady() {
    // In a run of several steps "Ready" between two of them would look like the end, so it is held
    // back.
    if (!multiStep_) SetInternetStatus("Ready");
}

// ---- connection

void InternetEngine::OpenInternet() {
    SetInternetStatus("Opening connection...");
    net_.Open(settings_);
    // ConnectToServer returns at once while connected_ is set, so it is cleared here to make the
    // next call take the new server and login.
    connected_ = false;
}

void InternetEngine::ConnectToServer(std::string_view user, std::string_view password, const ServerAddress& host,
                                     bool ftp) {
    // Sets up where the following steps go. For HTTP that is just server_, which ReadServerReply
    // uses; for FTP the account is handed to net_, and a refused login is reported by the later
    // FtpSetDir or FtpPut. A failure of the login therefore comes out of execFTP and not out of
    // this call.
    if (connected_) return;
    SetInternetStatus("Connecting to server...");
    if (ftp) {
        // The key is made from the host as stored, before the UTF-8 conversion below, as
        // FtpHostKey expects Windows-1252. Both settings lookups, NoteEncryptedLogin and
        // FailFtpStep use this same key.
        ftpHost_ = FtpHostKey(host);
        const auto trusted = settings_.trustedFtpCertificates.find(ftpHost_);
        const std::string trustedKey = trusted == settings_.trustedFtpCertificates.end() ? "" : trusted->second;
        // A host with a trusted certificate took encryption too.
        const bool before = settings_.encryptedFtpHosts.count(ftpHost_) > 0 || !trustedKey.empty();
        // The settings hold the name and the login as stored text; the
        // library looks the name up, and the server reads the login, in UTF-8.
        ServerAddress to = host;
        to.host = StoredToUtf8(host.host);
        // Require makes a host that once took encryption fail rather than log in without it; Try
        // is for hosts not yet known. The trusted key is empty when no certificate was accepted
        // for the host.
        net_.FtpAccount(to, StoredToUtf8(user), StoredToUtf8(password),
                        before ? FtpEncryption::Require : FtpEncryption::Try, trustedKey);
    } else {
        server_ = host;
    }
    connected_ = true;
}

void InternetEngine::CloseInternet() {
    // Reached more than once for one failure: Fail closes, and the upload methods close again when
    // they see its reply. net_.Close must therefore bear being called on a closed connection.
    net_.Close();
    connected_ = false;
}

std::string InternetEngine::Fail(int number, MessageText message, std::string systemText, std::string response) {
    // The first error wins, so a follow-up failure cannot hide the cause. In a quiet request
    // nothing is recorded, and the caller sees only the failed tag. The connection is closed in
    // either case, so no further step can go on with it.
    if (!quiet_ && !error_) {
        error_ = InternetError{number, std::move(message), std::move(systemText), std::move(response), {}};
    }
    CloseInternet();
    return kFailedReply;
}

std::string InternetEngine::FailStep(const NetFailure& f, MessageText message) {
    // A cancel is no error: nothing is recorded, so no message appears for it. cancel_ is tested
    // too, since a step may fail for another reason after the user has cancelled.
    if (f.cancelled || cancel_) {
        CloseInternet();
        return kCancelledReply;
    }
    return Fail(f.number, std::move(message), f.text, f.serverResponse);
}

// The failures of the login itself are told apart from those of the step
// that made it, each followed by the server's or the library's own words.
std::string InternetEngine::FailFtpStep(const NetFailure& f, MessageText stepMessage) {
    // Tested before the kinds below, so that a cancel during the login is not told as a login
    // failure.
    if (f.cancelled || cancel_) return FailStep(f, std::move(stepMessage));
    switch (f.kind) {
        case NetFailureKind::LoginRefused:
            return Fail(f.number, "The FTP site refused the user name or password.",
                        f.serverResponse.empty() ? f.text : f.serverResponse, f.serverResponse);
        case NetFailureKind::NoConnection:
            return Fail(f.number, "The FTP site did not accept a connection.", f.text, f.serverResponse);
        case NetFailureKind::NoAnswer:
            // The limit shown is the one from the settings, the same value that went to net_ with
            // Open.
            return Fail(f.number,
                        "The FTP site did not answer within " + std::to_string(settings_.timeoutSeconds) + " seconds.",
                        f.text, f.serverResponse);
        case NetFailureKind::ServerRefused:
            return Fail(f.number, "The FTP site refused the connection.", f.serverResponse, f.serverResponse);
        case NetFailureKind::ConnectionClosed:
            if (f.answerTooLong) {
                return Fail(f.number,
                            "The FTP site sent an answer longer than the program reads (300 KB), so the connection "
                            "to it was closed.",
                            f.text, f.serverResponse);
            }
            return Fail(f.number, "The FTP site closed the connection.", f.text, f.serverResponse);
        case NetFailureKind::CertificateUnverified:
            // The question is possible only if the caller can ask, the certificate is at hand and
            // none is trusted for this host yet. No error is recorded then, since
            // ExecInternetRequest takes up untrusted_ after the window has closed. The last
            // condition also keeps the repeated request from asking again.
            if (askTrust_ && f.certificate && settings_.trustedFtpCertificates.count(ftpHost_) == 0) {
                // The organiser is asked once the window has closed.
                untrusted_ = UntrustedFtpCertificate{ftpHost_, f.text, *f.certificate};
                CloseInternet();
                return kFailedReply;
            }
            return Fail(f.number,
                        "The FTP site's certificate could not be verified, so the user name and password were not "
                        "sent.",
                        f.text, f.serverResponse);
        case NetFailureKind::CertificateChanged:
            return Fail(f.number,
                        "The certificate of the FTP site " + ftpHost_ +
                            " is not the one trusted for it before, so the user name and password were not sent.  "
                            "If the site has changed its certificate, type its host name again in the FTP Manager "
                            "to be asked about the new one.",
                        f.text, f.serverResponse);
        case NetFailureKind::EncryptionFailed:
            return Fail(f.number,
                        "The FTP site offered encryption, but no encrypted connection to it could be made (TLS "
                        "handshake failed), so the user name and password were not sent.",
                        f.text, f.serverResponse);
        case NetFailureKind::EncryptionRefused: {
            // The port is cut off for the message: the key "host:21" gives "host". The search runs
            // from the right, so it is the port's colon that is found.
            const std::string host = ftpHost_.substr(0, ftpHost_.rfind(':'));
            return Fail(f.number,
                        "The FTP site " + host +
                            " took an encrypted login before but refused one now, so the user name and password "
                            "were not sent.  If the site no longer offers encryption, remove its host name in the "
                            "FTP Manager, say Yes to the warning, and then enter it again to log in without it.",
                        f.serverResponse.empty() ? f.text : f.serverResponse, f.serverResponse);
        }
        // Kinds that are not about the login keep the message of the step that failed.
        default: return FailStep(f, std::move(stepMessage));
    }
}

std::string InternetEngine::MakerHostMissing(const MakerWebHostRead& read) {
    // A problem found in the setting is told in its own words; the general message covers a host
    // that was simply not set.
    return Fail(0, read.problem.empty() ? std::string(kNoMakerHost) : read.problem);
}

// Runs one step and turns an exception into a reply, so callers see only reply strings. Traps are
// nested: what an inner one catches reaches the outer one as an ordinary return value, so the
// innermost procedure is the one named. An empty `procedure`, as PostFileToServer passes, selects
// the general wording about posting the file.
std::string InternetEngine::Trap(std::string_view procedure, const std::function<std::string()>& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        const Failure f = FailureOf(e);
        // A file of this computer refused to be sent is no fault of the
        // transfer: its reason is the whole message.
        if (f.number == static_cast<int>(ErrorNumber::NotSent)) return Fail(0, f.description);
        // The body was left midway, so its own CloseInternet may not have run.
        CloseInternet();
        if (procedure.empty()) {
            return Trapped(MakeTrappedErrorReply("An error occurred trying to post your file.\r\n\r\nError: " +
                                                 std::to_string(f.number) + "/" + f.description));
        }
        return Trapped(MakeTrappedErrorReply(TrappedFailureText(procedure, f.number, f.description)));
    }
}

std::string InternetEngine::Trapped(TransferReply reply) {
    // The methods above this one return plain strings, so the message is set aside in trapped_ and
    // only the text travels. Reply joins the two again at the end.
    trapped_ = std::move(reply.trapped);
    return std::move(reply.text);
}

TransferReply InternetEngine::Reply(std::string text) const {
    // Rebuilds the full reply from the text that came up through the methods. If a later step
    // replaced that text, with the cancelled tag for instance, the comparison below fails and the
    // message stays out.
    TransferReply reply(std::move(text));
    // The kept message goes only with the very reply it was made for.
    if (!trapped_.Empty() && reply.text == ReplyTag(kReplyTrapped) + trapped_.StoredForm()) reply.trapped = trapped_;
    return reply;
}

std::string InternetEngine::ReadLocalFile(const FolderHandle* folder, const SentFile& file) {
    // Reads through the open folder when there is one, and by path otherwise; the size limit is
    // the same for both. Failures are thrown, so this must be called inside a Trap body, as the
    // four upload methods do. An empty file is no failure and gives an empty string.
    FileRead read = folder ? folder->ReadToSend(file, kReportOutputMost) : ReadWholeFile(file.name, kReportOutputMost);
    if (!read.failure) return std::move(read.bytes);
    const Failure& f = *read.failure;
    // A refusal names its file already; a plain read failure is told which.
    if (f.number == static_cast<int>(ErrorNumber::NotSent)) throw ZbError(f.number, f.description);
    const std::filesystem::path where = folder ? folder->Path() / file.name : file.name;
    throw ZbError(f.number, "The file " + PathText(where) + " could not be read: " + f.description);
}

std::vector<UploadFile> RegularUploadFiles(const UploadFiles& files) {
    std::vector<UploadFile> out;
    // Without an open folder nothing can be looked up, and callers take the empty list as "no such
    // file".
    if (!files.folder) return out;
    for (SentFile& file : SentFilesByName(files.files)) {
        struct stat st {};
        if (!IsOneName(file.name.native())) continue;
        // The entry itself is examined and a link is not followed, so a symbolic link does not
        // count as a regular file. An entry that is gone or cannot be examined is passed over
        // without a word.
        if (::fstatat(files.folder->Handle(), file.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        // A file the run wrote that something else replaced keeps its turn,
        // which refuses it by name.
        if (!S_ISREG(st.st_mode) && !file.written) continue;
        // The size serves the overall progress bar. The bytes sent come from a later read, and a
        // replaced file counts as 0.
        out.push_back({std::move(file), S_ISREG(st.st_mode) ? static_cast<std::int64_t>(st.st_size) : 0});
    }
    return out;
}

// ---- requests

std::string InternetEngine::RunRequest(const InternetRequest& r) {
    // The outermost guard, for exceptions that no Trap caught, such as one from SendServerRequest
    // before its Trap starts.
    try {
        return RunMode(r);
    } catch (const std::exception& e) {
        return Trapped(MakeTrappedErrorReply(FailureOf(e).description));
    }
}

std::string InternetEngine::RunMode(const InternetRequest& r) {
    // 1 and 3 are a POST and a GET to the server script, 2 and 4 send one file by HTTP and FTP, 5
    // and 6 send many files by FTP and HTTP, and 7 sends one file by FTP and then reports it to
    // the script. For a mode outside these the reply is empty, with no tag and no recorded error.
    switch (r.Mode) {
        case 1: return SendServerRequest(r.RemotePath, r.Body, "POST");
        case 2:
            return HttpUploadFile(r.TransferMode, r.LocalPath, r.RemoteName, r.ChunkSize, r.PoolId, r.UserName,
                                  r.Password);
        case 3: return SendServerRequest(r.RemotePath, r.Body, "GET");
        case 4:
            return FtpUploadFile(r.TransferMode, r.LocalPath, r.RemoteName, r.ChunkSize, r.UserName, r.Password,
                                 r.Host, r.RemotePath);
        case 5:
            return UploadManyFiles("ftp", r.TransferMode, r.Files, r.ChunkSize, r.PoolId, r.UserName, r.Password,
                                   r.Host, r.RemotePath);
        case 6:
            return UploadManyFiles("http", r.TransferMode, r.Files, r.ChunkSize, r.PoolId, r.UserName,
                                   r.Password, r.Host, r.RemotePath);
        case 7:
            return PostFileToServer(r.TransferMode, r.LocalPath, r.RemoteName, r.ChunkSize, r.PoolId, r.UserName,
                                    r.Password);
        default: return {};
    }
}

std::string InternetEngine::SendServerRequest(std::string_view path, std::string_view body, std::string_view verb) {
    // Also ends a quiet state, so that errors of this request are recorded and shown.
    BeginTransferProgress(0, "Contacting server...");
    sending_ = false;
    multiStep_ = false;
    std::string reply = RequestFromServer(path, body, verb);
    SetInternetStatusReady();
    return reply;
}

std::string InternetEngine::RunQuietRequest(std::string_view path, std::string_view body, std::string_view verb) {
    sending_ = false;
    // Holds for the whole request: no status, no bar and no recorded error, so the caller has just
    // the reply to judge by.
    quiet_ = true;
    multiStep_ = false;
    return RequestFromServer(path, body, verb);
}

std::string InternetEngine::RequestFromServer(std::string_view path, std::string_view body, std::string_view verb) {
    const MakerWebHostRead maker = ReadMakerWebHostValue(maker_.WebHost);
    const ServerAddress& host = maker.server;
    // Tested before anything is opened, so a missing host costs no connection.
    if (host.Empty()) return MakerHostMissing(maker);
    OpenInternet();
    ConnectToServer({}, {}, host, false);
    std::string reply = PostOnOpenConnection(path, body, verb);
    // One connection serves one request here. An upload in chunks posts through
    // PostOnOpenConnection instead, to keep its connection between posts.
    CloseInternet();
    return reply;
}

std::string InternetEngine::PostOnOpenConnection(std::string_view path, std::string_view body,
                                                 std::string_view verb) {
    // The prefix with the validity field goes in front of every POST body, so callers build their
    // fields without it. A GET goes without the prefix, and ReadServerReply drops its body as
    // well.
    if (verb == "POST") return execHttpPost(verb, path, PostPrefix(maker_.ValidityField) + std::string(body));
    return execHttpPost(verb, path, body);
}

std::string InternetEngine::execHttpPost(std::string_view verb, std::string_view path, std::string_view body) {
    std::string reply = Trap("execHttpPost", [&]() -> std::string {
        // Can happen when a step before this one failed and closed the connection while the caller
        // went on.
        if (!connected_) return Fail(0, std::string(kNotConnected));
        SetInternetStatus(sending_ ? "Sending..." : "Requesting page...");
        HttpReply answer;
        if (std::optional<NetFailure> f = ReadServerReply(verb == "GET", path, body, answer)) {
            // Too large a reply has its own message, unless a cancel is what ended it; then
            // FailStep gives the cancelled tag.
            if (f->kind == NetFailureKind::ReplyTooLarge && !f->cancelled && !cancel_) {
                return Fail(0, "The server's reply was larger than 64 MB and was not used.");
            }
            // Status 0 means that no HTTP answer had begun. With another status the server did
            // answer and the body broke off, so the advice to check the connection would mislead.
            return FailStep(*f, answer.status == 0 ? "Could not connect to server.  Please try again later."
                                                    : "The reply from the server was cut short.  Please try again later.");
        }
        // An empty body has no tag for the caller to read, so it is made a failure here.
        if (answer.body.empty()) return Fail(0, "Nothing was returned from the server.  Please try again later.");
        return std::move(answer.body);
    });
    // The last word goes to the cancel, even over a reply that arrived complete.
    if (cancel_) return kCancelledReply;
    return reply;
}

std::optional<NetFailure> InternetEngine::ReadServerReply(bool get, std::string_view path, std::string_view body,
                                                          HttpReply& answer) {
    // The bar follows the reply only for page requests. During an upload it already stands for the
    // file, and in a quiet request or without a window there is nothing to move.
    const bool showRead = !sending_ && !quiet_ && view_;
    bool reading = false;
    // Called by net_ while the request runs; returning false asks it to stop, which is how a
    // cancel takes effect during a transfer.
    const TransferTick tick = [&](std::int64_t done, std::int64_t total) {
        if (cancel_) return false;
        if (showRead && done > 0) {
            // The status and the range are set once, at the first bytes. When the total is not
            // known the bar is left alone, and min keeps a count past the total from overrunning
            // the range.
            if (!reading) {
                reading = true;
                SetInternetStatus("Retrieving...");
                if (total > 0) view_->SetBarRange(TransferBar::Current, total);
            }
            if (total > 0) view_->SetBarValue(TransferBar::Current, std::min(done, total));
        }
        return true;
    };
    return net_.HttpRequest(server_, get ? "GET" : "POST", path, get ? std::string_view{} : body, answer, tick);
}

// ---- FTP

std::string InternetEngine::execFTP(FtpAction action, std::string_view data, std::string_view remoteName,
                                    std::string_view remoteFolder, std::size_t pieceSize, bool showNames) {
    std::string reply = Trap("execFTP", [&]() -> std::string {
        if (!connected_) return Fail(0, std::string(kNotConnected));
        // The folder and a file's name are the server's own, in UTF-8, as
        // they are: never composed or filtered.
        const std::string folder(remoteFolder);
        if (action == FtpAction::SetDir) {
            // Without a folder there is nothing to set and the server is not contacted, so the
            // login happens with the first store and its failure is told there.
            if (remoteFolder.empty()) return kOk;
            SetInternetStatus("Setting current directory...");
            const std::optional<NetFailure> f = net_.FtpSetDir(folder);
            // A host that took AUTH is held to encryption whatever step came next.
            NoteEncryptedLogin();
            if (f) {
                return FailFtpStep(*f,
                                   "Remote location (FTP Site) not found.  Check the spelling of the remote location.");
            }
            return kOk;
        }
        const std::string status = showNames ? "Uploading " + std::string(remoteName) : "Uploading file...";
        // In pieces the remote file is opened first, then written piece by piece.
        const bool pieces = pieceSize < data.size();
        SetInternetStatus(!pieces ? status : showNames ? "Opening " + std::string(remoteName) : "Opening file...");
        const TransferTick tick = [&](std::int64_t done, std::int64_t) {
            if (cancel_) return false;
            if (done < 0) return true;  // only asked whether to go on
            // Replaces "Opening..." once bytes move. Repeated calls cost little, because
            // SetInternetStatus drops a text already shown.
            SetInternetStatus(status);
            if (pieces) SetTransferProgress(std::min<std::int64_t>(done, static_cast<std::int64_t>(data.size())));
            return true;
        };
        const std::optional<NetFailure> f = net_.FtpPut(folder, remoteName, data, pieceSize, tick);
        // Placed before the failure is looked at, so a host that encrypted the login is remembered
        // even if the store then fails.
        NoteEncryptedLogin();
        if (!f) return kOk;
        if (f->cancelled || cancel_) return FailStep(*f, {});
        // Collected for AccessTold, which speaks of all such files at the end of the run. It comes
        // before the messages below, so a page that failed in another way as well is still listed.
        if (!f->access.Kept()) accessNotKept_.emplace_back(remoteName, f->access);
        // The page itself was stored whole, so the run goes on to the next file.
        if (f->kind == NetFailureKind::AccessNotKept) return kOk;
        // The name is the file system's; the server's own line says why.
        const std::filesystem::path page{std::string(remoteName)};
        const MessageText shown = PathText(page);
        const MessageText copy = SiteCopyClause(f->siteCopy, page, ClauseAt::End);
        const std::string said = f->serverResponse.empty() ? f->text : f->serverResponse;
        // pageFailed_ tells UploadManyFiles that the failure concerns this page's store and not
        // the login. It then adds the lists of sent and unsent files even when the first file is
        // the one that failed.
        if (f->kind == NetFailureKind::DataConnectionRefused || f->cutShort) pageFailed_ = true;
        if (f->kind == NetFailureKind::DataConnectionRefused) {
            return Fail(f->number,
                        "The FTP site refused the connection for the file " + shown + ", so " + shown +
                            " was not sent; " + copy + ".",
                        said, f->serverResponse);
        }
        // The new page is up and only the old copy is left over, so the message asks for that copy
        // to be removed and not for another upload.
        if (f->siteCopy == SiteCopy::NewWithCopyAside) {
            pageFailed_ = true;
            return Fail(f->number,
                        "The FTP site took " + shown + " whole, but would not delete the copy of " + shown +
                            " it had before, now kept as " + PathText(std::filesystem::path(AsideName(page.native()))) +
                            ": remove it on the site.",
                        said, f->serverResponse);
        }
        if (!f->inTheWay.empty()) {
            pageFailed_ = true;
            // inTheWay holds one name or two joined by " and "; this only chooses between singular
            // and plural wording.
            const bool two = f->inTheWay.find(" and ") != std::string::npos;
            return Fail(f->number,
                        "The FTP site would not replace " + shown + ": " + MessageText(f->inTheWay) +
                            (two ? ", left beside it, stand in its way, and the site would neither write over them "
                                   "nor delete them.  Remove them"
                                 : ", left beside it, stands in its way, and the site would neither write over it "
                                   "nor delete it.  Remove it") +
                            " on the site and publish again; " + copy + ".",
                        said, f->serverResponse);
        }
        if (f->kind == NetFailureKind::NotWrittenOver) {
            pageFailed_ = true;
            return Fail(f->number, shown + " was not sent: " + MessageText(f->text) + "; " + copy + ".", said,
                        f->serverResponse);
        }
        if (f->kind == NetFailureKind::NoRoom) {
            pageFailed_ = true;
            // Only a refusal (4xx, 5xx) is the server's reason; an answer such
            // as SIZE's says nothing of the room.
            const std::string line = said.substr(0, said.find('\r'));
            // A line such as "552 Disk full" is quoted in the message, while "213 1024" is not, as
            // its code is below 400. The blank after the code keeps out the first line of an
            // answer in several lines, "552-...".
            const bool refusal = FtpAnswerCode(line) >= 400 && line.size() >= 4 && line[3] == ' ';
            return Fail(f->number,
                        "The FTP site has no room for " + shown + (refusal ? " (" + line + ")" : std::string()) +
                            ": " + copy + "; make room on the site and publish again.",
                        said, f->serverResponse);
        }
        if (f->cutShort) {
            return Fail(f->number,
                        "The connection for the file " + shown + " ended before the FTP site had all of it, so " +
                            shown + " was not published; " + copy + ".",
                        f->text + (f->serverResponse.empty() ? "" : "\r\n" + f->serverResponse), f->serverResponse);
        }
        // What remains is a failed login or a store without a special message. FailFtpStep may
        // record an error, hold the certificate for the question, or see a cancel, so error_ may
        // be empty after it.
        std::string failed = FailFtpStep(*f, pieces ? "Error encountered trying to write the file on the server."
                                                    : "Error encountered trying to FTP put file on the server.");
        // A login that failed is told as such; a store that failed says what
        // the site holds, and so does a login that failed after a store in
        // place was cut.
        const bool storeFailed = f->kind == NetFailureKind::Other || f->kind == NetFailureKind::ConnectionClosed ||
                                 f->kind == NetFailureKind::NoAnswer || f->siteCopy == SiteCopy::Cut ||
                                 f->siteCopy == SiteCopy::Unknown;
        // Assigned and not merely set, so a login failure leaves the flag false and the file lists
        // are left out when it strikes at the first file.
        pageFailed_ = storeFailed;
        if (error_ && storeFailed && !copy.Empty()) {
            error_->message += "  " + SiteCopyClause(f->siteCopy, page, ClauseAt::Start) + ".";
            // The server's own line is put before the library's text, unless it is already the
            // whole text, so that it is not shown twice.
            if (!f->serverResponse.empty() && error_->systemText != f->serverResponse) {
                error_->systemText = f->serverResponse + (f->text.empty() ? "" : "\r\n\r\n" + f->text);
            }
        }
        return failed;
    });
    if (cancel_) return kCancelledReply;
    return reply;
}

// Pages whose group or mode the site did not keep, or whose group it would
// not show, are told by name once the run ends: the web server may not read
// them, or others may.
std::string InternetEngine::AccessTold(std::string reply) {
    // Nothing noted means that the reply goes through unchanged.
    if (accessNotKept_.empty()) return reply;
    MessageText told;
    // Makes one sentence for the files that `which` picks, with the wording for one file or for
    // several left to `sentence`. No match adds nothing. A file can be named in two sentences,
    // once for its group and once for its mode.
    const auto tell = [&](const auto& which, const auto& sentence) {
        MessageText names;
        std::size_t count = 0;
        for (const auto& [name, access] : accessNotKept_) {
            if (!which(access)) continue;
            names += (names.Empty() ? "" : ", ") + PathText(std::filesystem::path(name));
            ++count;
        }
        if (count == 0) return;
        if (!told.Empty()) told += "  ";
        told += sentence(names, count == 1);
    };
    tell([](const PageAccess& a) { return a.group == PageGroup::Changed; }, [](const MessageText& names, bool one) {
        return "The FTP site gave " + names + " the group its new files get, not the group " +
               (one ? "it" : "they") + " had before, so the web server may not be able to read " +
               (one ? "it" : "them") + ": set " + (one ? "its" : "their") + " group on the site.";
    });
    tell([](const PageAccess& a) { return a.group == PageGroup::Unknown; }, [](const MessageText& names, bool one) {
        return "The FTP site's listing did not show the group of " + names +
               " (vsftpd's hide_ids and ProFTPD's DirFakeGroup hide it), so the program could not check that " +
               (one ? "it" : "they") + " kept " + (one ? "its" : "their") + " group, which the web server needs to read " +
               (one ? "it" : "them") + ": check it on the site.";
    });
    tell([](const PageAccess& a) { return !a.modeKept; }, [](const MessageText& names, bool one) {
        return "The FTP site made " + names + " anew, with the mode its new files get, and would not set " +
               (one ? "its mode back to the one it" : "their modes back to the ones they") +
               " had before, so the web server may not be able to read " + (one ? "it" : "them") +
               ", or others may: set " + (one ? "its mode" : "their modes") + " on the site.";
    });
    // Emptied once told, so that a later run of this engine does not repeat the names.
    accessNotKept_.clear();
    // A run in which each file arrived is still turned into a failure, because that is the way a
    // message reaches the user. Its first sentence says that the files themselves are up.
    if (Ok(reply)) return Fail(0, "Every file was sent whole.  " + told);
    // After a failed run the notice is added behind the lists of sent and unsent files and leaves
    // the cause as it was. With no error recorded, as after a cancel, it is dropped.
    if (error_) error_->others += "\r\n\r\n" + told;
    return reply;
}

void InternetEngine::NoteEncryptedLogin() {
    // A host already in the settings is not noted again. ExecInternetRequest reads the set
    // afterwards and has the new hosts remembered.
    if (net_.FtpEncrypted() && !ftpHost_.empty() && settings_.encryptedFtpHosts.count(ftpHost_) == 0) {
        newlyEncrypted_.insert(ftpHost_);
    }
}

bool InternetEngine::FtpAllowed(const std::filesystem::path&, std::string_view host, std::string& reply) {
    // `reply` is written only on a refusal, so the caller returns it exactly when this gives
    // false. The path plays no part.
    if (!Trim(host).empty()) return true;
    reply = Fail(0, std::string(kNoFtpHost));
    return false;
}

std::string InternetEngine::ftpUploadFileAll(const FolderHandle* folder, const SentFile& localPath,
                                             std::string_view remoteName, std::string_view user,
                                             std::string_view password, std::string_view host,
                                             std::string_view remoteFolder, bool showNames, bool firstFile,
                                             bool lastFile) {
    // Sends the file in one piece. firstFile opens the connection and lastFile closes it, so a run
    // of many files shares one login; a single upload passes true for both. After a failure the
    // connection is closed whatever lastFile says.
    return Trap("ftpUploadFileAll", [&]() -> std::string {
        // Read before the connection is opened, so a first file that cannot be read causes no
        // login.
        const std::string data = ReadLocalFile(folder, localPath);
        if (firstFile) {
            // The range is 1 because there is no progress within the file: the bar stands at 0 and
            // goes to 1 once the file is stored.
            BeginTransferProgress(1, "Starting upload...");
            OpenInternet();
            ConnectToServer(user, password, FtpServerOf(host), true);
            std::string reply = execFTP(FtpAction::SetDir, {}, {}, remoteFolder, 0, showNames);
            if (!Ok(reply)) {
                CloseInternet();
                SetInternetStatusReady();
                return reply;
            }
        }
        // The piece size is the file's own size, which makes execFTP take the single-piece way;
        // the 1 keeps it above 0 for an empty file.
        std::string reply = execFTP(FtpAction::Put, data, remoteName, remoteFolder, std::max<std::size_t>(data.size(), 1),
                                    showNames);
        if (Ok(reply)) SetTransferProgress(1);
        if (lastFile || !Ok(reply)) {
            CloseInternet();
            SetInternetStatusReady();
        }
        return reply;
    });
}

std::string InternetEngine::ftpUploadFileInChunks(const FolderHandle* folder, const SentFile& localPath,
                                                  std::string_view remoteName, std::string_view user,
                                                  std::string_view password, std::string_view host,
                                                  std::string_view remoteFolder, bool showNames, bool firstFile,
                                                  bool lastFile, std::int64_t chunkSize) {
    // Shares one login among files as ftpUploadFileAll does, but the bar counts bytes and starts
    // again with each file, not just with the first.
    return Trap("ftpUploadFileInChunks", [&]() -> std::string {
        const std::string data = ReadLocalFile(folder, localPath);
        BeginTransferProgress(static_cast<std::int64_t>(data.size()), "Starting upload...");
        std::string reply = kOk;
        if (firstFile) {
            OpenInternet();
            ConnectToServer(user, password, FtpServerOf(host), true);
            reply = execFTP(FtpAction::SetDir, {}, {}, remoteFolder, 0, showNames);
        }
        // A folder that could not be set skips the store and falls through to the common closing
        // below.
        if (Ok(reply)) {
            // A chunk size below 1 sends the file as one piece.
            const std::size_t piece =
                chunkSize < 1 ? std::max<std::size_t>(data.size(), 1) : static_cast<std::size_t>(chunkSize);
            // 1000 bytes with a chunk size of 400 go out in pieces of 400, and with a chunk size
            // of 0 in one piece of 1000. The file was already read whole; the pieces concern only
            // the sending.
            reply = execFTP(FtpAction::Put, data, remoteName, remoteFolder, piece, showNames);
        }
        if (lastFile || !Ok(reply)) {
            CloseInternet();
            SetInternetStatusReady();
        }
        return reply;
    });
}

std::string InternetEngine::FtpUploadFile(std::string_view transferMode, const std::filesystem::path& localPath,
                                          std::string_view remoteName, std::int64_t chunkSize, std::string_view user,
                                          std::string_view password, std::string_view host,
                                          std::string_view remoteFolder) {
    sending_ = true;
    multiStep_ = false;
    std::string reply;
    if (!FtpAllowed(localPath, host, reply)) return reply;
    // A blank remote name means that the file keeps its local name.
    const std::string name = Trim(remoteName).empty() ? FileNameOf(localPath.string()) : std::string(remoteName);
    const SentFile local{localPath};
    accessNotKept_.clear();
    // "C" stands for sending in chunks; another value, blank included, sends the file whole. Both
    // ways end in AccessTold, as a single file is a complete run.
    if (transferMode == "C") {
        return AccessTold(ftpUploadFileInChunks(nullptr, local, name, user, password, host, remoteFolder, true, true,
                                                true, chunkSize));
    }
    return AccessTold(ftpUploadFileAll(nullptr, local, name, user, password, host, remoteFolder, true, true, true));
}

// ---- uploads to the maker's server script

std::string InternetEngine::PostFields(std::string_view action, std::string_view user, std::string_view password,
                                       std::int64_t poolId) {
    // Starts the form afresh, so it must come before the fields of the action itself, which
    // callers add to body_ afterwards. They then send body_.Text(); the text returned here is for
    // an action that needs no more fields.
    body_.Reset();
    body_.Add("Action", action);
    body_.Add("UserName", user);
    body_.Add("Password", password);
    body_.Add("PoolID", poolId);
    return body_.Text();
}

std::string InternetEngine::httpUploadFileAll(const FolderHandle* folder, const SentFile& localPath,
                                              std::string_view remoteName, std::int64_t chunkSize, std::int64_t poolId,
                                              std::string_view user, std::string_view password) {
    // Puts the whole file into one post, as the numbered fields FileLine1, FileLine2 and so on,
    // with LineCount telling the script how many to expect. The bar moves while the form is built,
    // before anything has been sent.
    return Trap("httpUploadFileAll", [&]() -> std::string {
        const std::string data = ReadLocalFile(folder, localPath);
        BeginTransferProgress(static_cast<std::int64_t>(data.size()), "Preparing upload...");
        PostFields("httpUploadFileAll", user, password, poolId);
        body_.Add("FileName", remoteName);
        const std::size_t pieces = PieceCount(data.size(), chunkSize);
        std::int64_t added = 0;
        for (std::size_t k = 1; k <= pieces; ++k) {
            const std::string_view piece = Piece(data, chunkSize, k);
            body_.Add("FileLine" + std::to_string(k), piece);
            added += static_cast<std::int64_t>(piece.size());
            SetTransferProgress(added);
            // Nothing is open yet, so a cancel here can return without closing.
            if (cancel_) return kCancelledReply;
        }
        SetInternetStatus("Starting upload...");
        body_.Add("LineCount", static_cast<long long>(pieces));
        std::string reply = RequestFromServer(kServerScriptPath, body_.Text(), "POST");
        SetInternetStatusReady();
        return reply;
    });
}

std::string InternetEngine::httpUploadFileInChunks(const FolderHandle* folder, const SentFile& localPath,
                                                   std::string_view remoteName, std::int64_t chunkSize,
                                                   std::int64_t poolId, std::string_view user,
                                                   std::string_view password) {
    return Trap("httpUploadFileInChunks", [&]() -> std::string {
        const std::string data = ReadLocalFile(folder, localPath);
        BeginTransferProgress(static_cast<std::int64_t>(data.size()), "Starting upload...");
        // The host is checked here because the connection is opened directly, without
        // RequestFromServer, and stays open for all the posts.
        const MakerWebHostRead maker = ReadMakerWebHostValue(maker_.WebHost);
        const ServerAddress& host = maker.server;
        if (host.Empty()) return MakerHostMissing(maker);
        std::string phase = "Start";
        // Each post repeats the action, the login, the pool and the file name, since PostFields
        // empties the form every time.
        const auto ChunkFields = [&](std::string_view uploadPhase) {
            PostFields("httpUploadFileInChunks", user, password, poolId);
            body_.Add("FileName", remoteName);
            body_.Add("UploadPhase", uploadPhase);
        };
        OpenInternet();
        ConnectToServer({}, {}, host, false);
        const std::size_t pieces = PieceCount(data.size(), chunkSize);
        std::int64_t sent = 0;
        // The phase tells the script where a post belongs. A file of three pieces goes as Start,
        // In-progress, In-progress and then a Done post without a FileLine; the phase changes only
        // after a post was accepted.
        for (std::size_t k = 1; k <= pieces; ++k) {
            const std::string_view piece = Piece(data, chunkSize, k);
            ChunkFields(phase);
            body_.Add("FileLine", piece);
            std::string reply = PostOnOpenConnection(kServerScriptPath, body_.Text(), "POST");
            // The first refused piece ends the upload, and the Done post is not sent.
            if (!Ok(reply)) {
                CloseInternet();
                SetInternetStatusReady();
                return reply;
            }
            sent += static_cast<std::int64_t>(piece.size());
            SetTransferProgress(sent);
            phase = "In-progress";
        }
        SetInternetStatus("Completing upload...");
        ChunkFields("Done");
        std::string reply = PostOnOpenConnection(kServerScriptPath, body_.Text(), "POST");
        CloseInternet();
        SetInternetStatusReady();
        return reply;
    });
}

std::string InternetEngine::HttpUploadFile(std::string_view transferMode, const std::filesystem::path& localPath,
                                           std::string_view remoteName, std::int64_t chunkSize, std::int64_t poolId,
                                           std::string_view user, std::string_view password) {
    // Tells execHttpPost to show "Sending..." and keeps the reading of the reply off the bar,
    // which counts the file.
    sending_ = true;
    multiStep_ = false;
    const std::string name = Trim(remoteName).empty() ? FileNameOf(localPath.string()) : std::string(remoteName);
    const SentFile local{localPath};
    if (transferMode == "C") return httpUploadFileInChunks(nullptr, local, name, chunkSize, poolId, user, password);
    return httpUploadFileAll(nullptr, local, name, chunkSize, poolId, user, password);
}

std::string InternetEngine::UploadManyFiles(std::string_view kind, std::string_view transferMode,
                                            const UploadFiles& source, std::int64_t chunkSize, std::int64_t poolId,
                                            std::string_view user, std::string_view password, std::string_view host,
                                            std::string_view remoteFolder) {
    return Trap("UploadManyFiles", [&]() -> std::string {
        // An earlier quiet request on this engine would otherwise suppress the status and the
        // errors of this run.
        quiet_ = false;
        SetInternetStatus("Calculating upload size...", "Overall Progress");
        sending_ = true;
        // Keeps "Ready" from appearing after each file.
        multiStep_ = true;
        const bool ftp = kind == "ftp";
        std::string reply;
        if (ftp && !FtpAllowed({}, host, reply)) return reply;

        const std::vector<UploadFile> files = RegularUploadFiles(source);
        // An empty list gives an empty reply without a tag. FtpUploadLocal tests the same list
        // beforehand and tells the user.
        if (files.empty()) return {};
        std::int64_t total = 0;
        for (const UploadFile& file : files) total += file.size;
        if (view_) {
            // When all files are empty the total is 0, and the bar keeps its range.
            if (total > 0) view_->SetBarRange(TransferBar::Overall, total);
            SetOverall(0);
        }
        std::int64_t done = 0;
        const std::size_t n = files.size();
        // Both are notes about one run and must not carry over from an earlier one.
        pageFailed_ = false;
        accessNotKept_.clear();
        for (std::size_t j = 1; j <= n; ++j) {
            const UploadFile& file = files[j - 1];
            const std::string overall =
                "Overall Progress (Uploading file " + std::to_string(j) + " of " + std::to_string(n) + ")";
            shownStatus_.clear();  // the overall label changes with the status
            SetInternetStatus("Preparing file...", overall);
            const std::string name = file.file.name.string();
            // Each file is read through the folder, never by its path again,
            // and only as the run wrote it.
            const FolderHandle* folder = source.folder.get();
            // By FTP the first file logs in and sets the folder and the last one closes, and the
            // files between reuse the connection. With a single file both are true. By HTTP each
            // file opens and closes its own connection.
            if (ftp) {
                reply = transferMode == "C" ? ftpUploadFileInChunks(folder, file.file, name, user, password, host,
                                                                    remoteFolder, true, j == 1, j == n, chunkSize)
                                            : ftpUploadFileAll(folder, file.file, name, user, password, host, remoteFolder,
                                                               true, j == 1, j == n);
            } else {
                reply = transferMode == "C"
                            ? httpUploadFileInChunks(folder, file.file, name, chunkSize, poolId, user, password)
                            : httpUploadFileAll(folder, file.file, name, chunkSize, poolId, user, password);
            }
            // Tested ahead of the reply, so a cancel that arrives as a file finishes still stops
            // the run.
            if (cancel_) {
                CloseInternet();
                return kCancelledReply;
            }
            if (!Ok(reply)) {
                CloseInternet();
                // After a page that failed, or once pages went up, the message
                // says which pages the site holds new and which it keeps.
                if (ftp && error_ && n > 1 && (pageFailed_ || j > 1)) error_->others = SentAndNotSent(files, j - 1);
                return AccessTold(reply);
            }
            // Adds the size measured at the start and not the bytes read, so the bar ends exactly
            // at the total.
            done += file.size;
            SetOverall(done);
        }
        return AccessTold(reply);
    });
}

std::string InternetEngine::PostFileToServer(std::string_view transferMode, const std::filesystem::path& localPath,
                                             std::string_view fileName, std::int64_t chunkSize, std::int64_t poolId,
                                             std::string_view user, std::string_view password) {
    // Works in three steps: the script gives a temporary name, the file goes up by FTP under that
    // name, and a second post tells the script which real name belongs to it. A failure in one
    // step ends the run before the next.
    return Trap({}, [&]() -> std::string {
        quiet_ = false;
        SetInternetStatus("Getting File ID...");
        sending_ = true;
        multiStep_ = true;
        const MakerWebHostRead maker = ReadMakerWebHostValue(maker_.WebHost);
        const ServerAddress& web = maker.server;
        if (web.Empty()) return MakerHostMissing(maker);
        // Checked before the first post, so that no file ID is asked for when the upload could not
        // follow.
        if (Trim(maker_.UploadUser).empty()) return Fail(0, std::string(kNoMakerAccount));

        std::string reply = RequestFromServer(kServerScriptPath, PostFields("GetFileID", user, password, poolId), "POST");
        if (!Ok(reply)) return reply;
        const std::vector<std::string> records = SplitReplyRecords(reply);
        // The temporary name is the first field of the first record. Without records it is empty,
        // which the check below refuses; the same check covers a name that could lead to another
        // folder.
        const std::string temp = NoRecords(records) ? std::string() : GetReplyField(records[0], 1);
        if (!PlainRemoteName(temp)) return Trapped(MakeTrappedErrorReply("Unable to retrieve a file ID.  Please try again later."));

        // The upload account is on the same host, by FTP (FTPS when the web
        // address asks for https).
        const std::string ftpHost =
            (web.scheme == "https" ? "ftps://" : "ftp://") + web.host;
        const SentFile local{localPath};
        // The file is both first and last, so the FTP connection is opened and closed within this
        // call. showNames is false, so the status says "Uploading file..." and not the temporary
        // name.
        reply = transferMode == "C"
                    ? ftpUploadFileInChunks(nullptr, local, temp, maker_.UploadUser, maker_.UploadPassword, ftpHost,
                                            {}, false, true, true, chunkSize)
                    : ftpUploadFileAll(nullptr, local, temp, maker_.UploadUser, maker_.UploadPassword, ftpHost, {},
                                       false, true, true);
        if (!Ok(reply)) return reply;
        // PostFields begins a new form, which drops the fields of the first post before the two
        // names are added.
        PostFields("PostFileID", user, password, poolId);
        body_.Add("FileName", fileName);
        body_.Add("TempFileName", temp);
        return RequestFromServer(kServerScriptPath, body_.Text(), "POST");
    });
}

// Runs a request from start to end with a port and an engine of its own. `services` outlives the
// engine, so what is learned in one run, such as a trusted certificate, is kept there for the
// next.
TransferReply ExecInternetRequest(const InternetRequest& request, InternetServices& services) {
    std::unique_ptr<InternetPort> net = services.makePort();
    InternetEngine engine(*net, services.settings, services.maker);
    if (request.RunNow) {
        // Quiet requests are a plain POST or GET. With RunNow set another mode does nothing and
        // gives an empty reply.
        if (request.Mode == 1) return engine.Reply(engine.RunQuietRequest(request.RemotePath, request.Body, "POST"));
        if (request.Mode == 3) return engine.Reply(engine.RunQuietRequest(request.RemotePath, request.Body, "GET"));
        return {};
    }
    if (!services.statusWindow) return {};
    // Set before the run, since FailFtpStep decides during the login whether to hold the
    // certificate for a question or to record an error.
    engine.AskCertificateTrust(static_cast<bool>(services.trustFtpCertificate));
    std::string reply = services.statusWindow->RunUnderStatusWindow(request, engine);
    // Done whatever the reply says: a host that took an encrypted login is remembered even when
    // the upload failed or was cancelled.
    if (services.rememberEncryptedFtpHost) {
        for (const std::string& host : engine.NewlyEncryptedFtpHosts()) services.rememberEncryptedFtpHost(host);
    }
    const std::optional<UntrustedFtpCertificate>& untrusted = engine.UntrustedCertificate();
    // untrusted is filled only if AskCertificateTrust was told that a question is possible, so the
    // function called here is set. If the answer is no, the failed reply goes back without a
    // recorded error.
    if (untrusted && services.trustFtpCertificate(*untrusted)) {
        // Nothing was sent past the handshake: the request starts again.
        services.settings.trustedFtpCertificates[untrusted->host] = untrusted->certificate.pin;
        // The second run finds the pin under the same host key, so FailFtpStep does not hold the
        // certificate for that host again and the repetition ends. The hosts noted so far have
        // been remembered already.
        return ExecInternetRequest(request, services);
    }
    return engine.Reply(std::move(reply));
}

}  // namespace zb
