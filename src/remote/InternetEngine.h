// The transfer engine: the one entry point ExecInternetRequest and its seven
// request modes, the form posts to the maker's server script, the FTP steps
// and the file uploads, with their status texts, progress, cancel switch and
// reply codes. The procedures run on a transfer thread of their own while
// the Internet Status window shows their progress; a failure is kept and
// shown by the window when the transfer has ended.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/MessageText.h"
#include "remote/InternetPort.h"
#include "remote/MakerServer.h"
#include "remote/PostBody.h"
#include "remote/ServerReply.h"
#include "shell/FolderHandle.h"

namespace zb {

class Messages;

// The files an upload of many sends: names inside a folder opened once,
// each read through it. Only regular files go; a link, a folder or a name
// that is not there is passed over. A file the run wrote goes only as it
// was written: replaced by anything else, it is refused by name.
struct UploadFiles {
    SharedFolder folder;
    std::vector<SentFile> files;
};

struct UploadFile {
    SentFile file;
    std::int64_t size = 0;
};
// The regular files among `files`, and those the run wrote that are no
// longer regular files, in name order, each once.
std::vector<UploadFile> RegularUploadFiles(const UploadFiles& files);

// The thirteen parameters of a request.
struct InternetRequest {
    int Mode = 1;
    bool RunNow = false;
    std::string Caption;
    // The request's path on the server, or the server folder of an upload:
    // a name the server reads as it is sent, never a place on this machine.
    std::string RemotePath;
    std::string Body;
    std::string TransferMode;
    std::filesystem::path LocalPath;
    UploadFiles Files;  // modes 5 and 6, in place of LocalPath
    std::string RemoteName;
    std::int32_t ChunkSize = 1;
    std::int32_t PoolId = 1;
    std::string UserName;
    std::string Password;
    std::string Host;
};

// Modes 5 and 6 show the overall bar as well.
inline bool ShowsOverallProgress(int mode) { return mode == 5 || mode == 6; }

enum class TransferBar { Current, Overall };

// The Internet Status window as the engine sees it; called from the transfer
// thread, so an implementation hands the calls to its own thread.
class InternetStatusView {
public:
    virtual ~InternetStatusView() = default;
    // The status label; the overall label too when `overall` is not empty.
    // Both are UTF-8: the fixed texts are ASCII and a file's name is the
    // file system's.
    virtual void ShowStatus(std::string_view text, std::string_view overall) = 0;
    virtual void SetBarRange(TransferBar bar, std::int64_t maximum) = 0;
    virtual void SetBarValue(TransferBar bar, std::int64_t value) = 0;
};

// A failure to show once the transfer has ended.
struct InternetError {
    int number = 0;              // 0: the engine's own failure, no library error
    MessageText message;         // the sentence for the step that failed
    std::string systemText;      // the library's text for the number
    std::string serverResponse;  // the server's last answer, when it refused an FTP step
    // The run's other files, told after the reason: which went before, which were not sent.
    MessageText others;
};
// "Error: " + the sentence, or "Error: " + number, the sentence and the
// library's text; then the other files.
MessageText InternetErrorText(const InternetError& e);

// The Extended Error Message window.
class ExtendedErrorPort {
public:
    virtual ~ExtendedErrorPort() = default;
    virtual void ShowExtendedError(std::string_view serverResponse) = 0;
};
// Shows the error box and, when the server answered, its answer in the
// extended window.
void ShowInternetError(const InternetError& e, Messages& messages, ExtendedErrorPort* extended);

enum class FtpAction { SetDir, Put };

class InternetEngine {
public:
    InternetEngine(InternetPort& net, InternetSettings settings, MakerServer maker);

    void SetView(InternetStatusView* view) { view_ = view; }
    // The Cancel button: noticed at the next check, or at once by a transfer
    // under way. Any thread.
    void Cancel() { cancel_ = true; }
    bool Cancelled() const { return cancel_; }
    // The failure kept for the window (none in quiet mode); taking it clears it.
    std::optional<InternetError> TakeError();
    // The FTP hosts (FtpHostKey) that took an encrypted login for the first
    // time in this engine's run.
    const std::set<std::string>& NewlyEncryptedFtpHosts() const { return newlyEncrypted_; }
    // With `ask` on, an FTP upload that meets a certificate it cannot verify,
    // on a host with none trusted, stops without an error and leaves the
    // certificate here for the organiser to judge.
    void AskCertificateTrust(bool ask) { askTrust_ = ask; }
    const std::optional<UntrustedFtpCertificate>& UntrustedCertificate() const { return untrusted_; }

    // What the status window's first tick runs for the stored request; a
    // failure it does not expect comes back as a trapped reply.
    std::string RunRequest(const InternetRequest& r);
    // The reply with the message of the failure trapped for it, paths apart.
    TransferReply Reply(std::string text) const;
    // Modes 1 and 3 without the window: no status, no progress, no error box.
    std::string RunQuietRequest(std::string_view path, std::string_view body, std::string_view verb);

    std::string SendServerRequest(std::string_view path, std::string_view body, std::string_view verb);
    std::string RequestFromServer(std::string_view path, std::string_view body, std::string_view verb);
    std::string PostOnOpenConnection(std::string_view path, std::string_view body, std::string_view verb);
    std::string execHttpPost(std::string_view verb, std::string_view path, std::string_view body);
    // Sends the request and reads the whole reply into `answer`, with the
    // reading shown on the current bar when neither sending nor quiet.
    std::optional<NetFailure> ReadServerReply(bool get, std::string_view path, std::string_view body,
                                              HttpReply& answer);

    std::string execFTP(FtpAction action, std::string_view data, std::string_view remoteName,
                        std::string_view remoteFolder, std::size_t pieceSize, bool showNames);
    // The four read `localPath` through `folder`, or by path when it is null.
    std::string ftpUploadFileAll(const FolderHandle* folder, const SentFile& localPath, std::string_view remoteName,
                                 std::string_view user, std::string_view password, std::string_view host,
                                 std::string_view remoteFolder, bool showNames, bool firstFile, bool lastFile);
    std::string ftpUploadFileInChunks(const FolderHandle* folder, const SentFile& localPath,
                                      std::string_view remoteName, std::string_view user, std::string_view password,
                                      std::string_view host, std::string_view remoteFolder, bool showNames,
                                      bool firstFile, bool lastFile, std::int64_t chunkSize);
    std::string httpUploadFileAll(const FolderHandle* folder, const SentFile& localPath, std::string_view remoteName,
                                  std::int64_t chunkSize, std::int64_t poolId, std::string_view user,
                                  std::string_view password);
    std::string httpUploadFileInChunks(const FolderHandle* folder, const SentFile& localPath,
                                       std::string_view remoteName, std::int64_t chunkSize, std::int64_t poolId,
                                       std::string_view user, std::string_view password);
    std::string FtpUploadFile(std::string_view transferMode, const std::filesystem::path& localPath, std::string_view remoteName,
                              std::int64_t chunkSize, std::string_view user, std::string_view password,
                              std::string_view host, std::string_view remoteFolder);
    std::string HttpUploadFile(std::string_view transferMode, const std::filesystem::path& localPath,
                               std::string_view remoteName, std::int64_t chunkSize, std::int64_t poolId,
                               std::string_view user, std::string_view password);
    std::string UploadManyFiles(std::string_view kind, std::string_view transferMode, const UploadFiles& files,
                                std::int64_t chunkSize, std::int64_t poolId, std::string_view user,
                                std::string_view password, std::string_view host, std::string_view remoteFolder);
    std::string PostFileToServer(std::string_view transferMode, const std::filesystem::path& localPath,
                                 std::string_view fileName, std::int64_t chunkSize, std::int64_t poolId,
                                 std::string_view user, std::string_view password);

private:
    void OpenInternet();
    void ConnectToServer(std::string_view user, std::string_view password, const ServerAddress& host, bool ftp);
    void CloseInternet();
    std::string Fail(int number, MessageText message, std::string systemText = {}, std::string response = {});
    std::string FailStep(const NetFailure& f, MessageText message);
    std::string FailFtpStep(const NetFailure& f, MessageText stepMessage);
    // The failure of a blank or unreadable "Maker Web Host".
    std::string MakerHostMissing(const MakerWebHostRead& read);
    std::string Trap(std::string_view procedure, const std::function<std::string()>& body);
    // Keeps the trapped message for Reply and gives the reply's text.
    std::string Trapped(TransferReply reply);
    std::string RunMode(const InternetRequest& r);
    // `path` read through `folder`, or by itself when there is none.
    static std::string ReadLocalFile(const FolderHandle* folder, const SentFile& file);
    std::string PostFields(std::string_view action, std::string_view user, std::string_view password,
                           std::int64_t poolId);
    bool FtpAllowed(const std::filesystem::path& localPath, std::string_view host, std::string& reply);
    void NoteEncryptedLogin();
    std::string AccessTold(std::string reply);

    void SetInternetStatus(std::string_view text, std::string_view overall = {});
    void BeginTransferProgress(std::int64_t maximum, std::string_view text);
    void SetTransferProgress(std::int64_t value);
    void SetInternetStatusReady();
    void SetOverall(std::int64_t value);

    InternetPort& net_;
    InternetSettings settings_;
    MakerServer maker_;
    InternetStatusView* view_ = nullptr;
    std::atomic<bool> cancel_{false};
    std::optional<InternetError> error_;
    MessageText trapped_;
    ServerAddress server_;  // of the open HTTP connection
    std::string ftpHost_;   // FtpHostKey of the open FTP connection
    std::set<std::string> newlyEncrypted_;
    bool askTrust_ = false;
    std::optional<UntrustedFtpCertificate> untrusted_;
    bool connected_ = false;
    bool quiet_ = false;
    bool sending_ = false;
    bool multiStep_ = false;
    bool pageFailed_ = false;  // the last FTP put failed on the page itself, not the login
    // Pages of the run that went up, or were put back, without their group
    // or mode as far as the site shows: told once the run ends.
    std::vector<std::pair<std::string, PageAccess>> accessNotKept_;
    std::string shownStatus_;
    std::int64_t currentMax_ = 0;
    PostBody body_;
};

// The window that runs one request modally off the UI thread and returns the
// reply it left (the Internet Status window).
class InternetStatusRunner {
public:
    virtual ~InternetStatusRunner() = default;
    virtual std::string RunUnderStatusWindow(const InternetRequest& request, InternetEngine& engine) = 0;
};

// What a request needs of the program.
struct InternetServices {
    std::function<std::unique_ptr<InternetPort>()> makePort;
    InternetSettings settings;
    MakerServer maker;
    InternetStatusRunner* statusWindow = nullptr;
    // Keeps an FTP host (FtpHostKey) that took an encrypted login for the
    // first time; called when the request has ended.
    std::function<void(const std::string& host)> rememberEncryptedFtpHost;
    // Asked, once the window has closed, whether to trust a certificate that
    // could not be verified for its host; true keeps it, and the request runs
    // again with it trusted. Without it the certificate stops the upload.
    std::function<bool(const UntrustedFtpCertificate& certificate)> trustFtpCertificate;
};

// RunNow: modes 1 and 3 at once and quietly, any other mode nothing (empty
// reply). Otherwise the request runs under the Internet Status window.
TransferReply ExecInternetRequest(const InternetRequest& request, InternetServices& services);

}  // namespace zb
