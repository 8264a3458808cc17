// What the transfer engine needs of the network: one Internet session with
// one connection at a time, HTTP requests on it, and the FTP steps of an
// upload. The platform implements it on libcurl; every call blocks and is
// made from the transfer's own thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "model/ServerAddress.h"

namespace zb {

struct Settings;

enum class InternetAccess { Preconfigured, Direct, NamedProxy };

// The Internet settings, trimmed, as the engine uses them.
struct InternetSettings {
    InternetAccess access = InternetAccess::Preconfigured;
    std::string proxy;
    std::string proxyUser;
    std::string proxyPassword;  // clear, in memory only
    long timeoutSeconds = 60;
    // FTP hosts ("host:port", see FtpHostKey) that took an encrypted login
    // before: a login to them is never sent in clear.
    std::set<std::string> encryptedFtpHosts;
    // Certificates the organiser trusted for an FTP host whose certificate
    // could not be verified: host key -> the public key ("sha256//" + base64).
    std::map<std::string, std::string> trustedFtpCertificates;
    // Certificates trusted in place of the system's; empty in the program
    // (a test's own TLS server sets it).
    std::filesystem::path caFile;
};
InternetSettings InternetSettingsOf(const Settings& s);

// Why a network step failed, where the engine tells the cases apart.
enum class NetFailureKind {
    Other,
    NoConnection,       // the host could not be reached or refused the connection
    NoAnswer,           // the time-out passed without an answer
    LoginRefused,       // the server refused the user name or password
    EncryptionRefused,  // an FTP host that must encrypt the login refused to
    EncryptionFailed,   // the FTP host took AUTH but no TLS handshake with it succeeded
    CertificateUnverified,  // the server's certificate could not be verified
    CertificateChanged,     // not the certificate trusted for this host
    ConnectionClosed,       // the server closed the connection
    ServerRefused,          // the server answered 421 (too many users, shutting down)
    DataConnectionRefused,  // the server refused or cut the connection that carries a file
    ReplyTooLarge,      // the reply grew past kReplyMost
    NoRoom,             // FtpPut: the server had no room for the page (451, 452, 552)
    NotWrittenOver,     // FtpPut: the page could not be held first (read back), so it was not written over
    AccessNotKept,      // FtpPut: the page went up whole, but not with its group or mode as far as known (`access`)
};

// A server's certificate as the organiser is shown it.
struct PeerCertificate {
    std::string owner;        // the subject, UTF-8
    std::string issuer;       // UTF-8
    std::string fingerprint;  // SHA-256 of the certificate, "AB:CD:..."
    std::string pin;          // SHA-256 of its public key: "sha256//" + base64
};

// Which copy of a page the FTP site holds under the page's name after a
// store of it failed.
enum class SiteCopy {
    NotAPage,      // the step stored no file
    Earlier,       // the page it had before, whole (or none, where it could not be read whether it had one)
    EarlierKnown,  // the page it had before, whole, as the server listed it
    None,          // no page: it had none before
    Cut,           // the new page cut short (a store in place that failed)
    Aside,         // none under its name: the earlier page kept under AsideName
    NewWithCopyAside,  // the new page, whole; the earlier one left under AsideName
    Unknown,       // a store in place failed and the server could not be asked what it holds now
};

// What became of the group of a page that went up, or was put back.
enum class PageGroup {
    Kept,     // as it was, or of no account (others may read the page)
    Changed,  // the server listed it with the group its new files get
    Unknown,  // others may not read the page, and the server's listings hide the group
};

// Who may read a page that went up, or was put back, as against the page
// it replaced: a server that makes the page anew gives it the group and
// mode of its new files.
struct PageAccess {
    PageGroup group = PageGroup::Kept;
    bool modeKept = true;  // false: the server would not set the page's mode back
    bool Kept() const { return group == PageGroup::Kept && modeKept; }
};

// A failed network step: the library's error number and text, and the
// server's last answer when it refused the step.
struct NetFailure {
    int number = 0;
    std::string text;
    std::string serverResponse;
    bool cancelled = false;
    NetFailureKind kind = NetFailureKind::Other;
    // CertificateUnverified: the certificate, when it could be read without
    // sending the login.
    std::optional<PeerCertificate> certificate = {};
    // FtpPut: what the site holds for the page now.
    SiteCopy siteCopy = SiteCopy::NotAPage;
    // FtpPut: the server held fewer bytes than were sent (the data
    // connection ended early on the way).
    bool cutShort = false;
    // FtpPut: copies beside the page (TemporaryName, AsideName) that the
    // server would neither overwrite nor delete, in the page's way.
    std::string inTheWay = {};
    // ConnectionClosed: the library closed it itself, as an answer of the
    // server ran past what it reads of one.
    bool answerTooLong = false;
    // FtpPut: the group and mode of the page the site now holds.
    PageAccess access = {};
};

// The three-digit code an FTP answer opens with; 0 for none.
inline int FtpAnswerCode(std::string_view answer) {
    if (answer.size() < 3) return 0;
    int code = 0;
    for (int i = 0; i < 3; ++i) {
        if (answer[i] < '0' || answer[i] > '9') return 0;
        code = code * 10 + (answer[i] - '0');
    }
    return code;
}

// The names a page goes under on the FTP site while it is replaced: the new
// page until the server holds every byte, and the earlier one while a
// server that renames over no file takes the new one.
inline std::string TemporaryName(std::string_view name) { return std::string(name) + ".zbpart"; }
inline std::string AsideName(std::string_view name) { return std::string(name) + ".zbprev"; }

// An FTP upload that stopped at a certificate it could not verify, on a
// host with no certificate trusted.
struct UntrustedFtpCertificate {
    std::string host;    // FtpHostKey
    std::string reason;  // the library's words
    PeerCertificate certificate;
};

// The largest server reply that is read into memory.
inline constexpr std::int64_t kReplyMost = std::int64_t{64} << 20;

// How an FTP login goes: encrypted when the server offers it, else in clear;
// or encrypted or not at all.
enum class FtpEncryption { Try, Require };

struct HttpReply {
    long status = 0;
    std::int64_t contentLength = -1;  // -1: not announced
    std::string body;
};

// Called as bytes move; returns false to stop the transfer (Cancel).
using TransferTick = std::function<bool(std::int64_t done, std::int64_t total)>;

class InternetPort {
public:
    virtual ~InternetPort() = default;

    // OpenInternet: the session, with the access type, proxy and time-outs.
    virtual void Open(const InternetSettings& settings) = 0;
    // CloseInternet: the connection and the session.
    virtual void Close() = 0;

    // One request to the server, on a kept connection where the server allows
    // it. The body is read whole; a body cut short or longer than kReplyMost
    // is a failure. The request ends when nothing moves for the time-out
    // (counted from the last byte sent or received) and in any case after ten
    // times the time-out. Proxy credentials go to the proxy alone, when it
    // asks for them.
    virtual std::optional<NetFailure> HttpRequest(const ServerAddress& server, std::string_view verb,
                                                  std::string_view path, std::string_view body, HttpReply& reply,
                                                  const TransferTick& tick) = 0;

    // The FTP account of the following steps (host, user and password in
    // UTF-8); the login happens with the first step and carries all steps
    // until Close. With `trustedKey` the server's certificate must hold that
    // public key, and need not be verified otherwise. A host that takes AUTH
    // on any connection of the account is held to encryption from then on.
    virtual void FtpAccount(const ServerAddress& host, std::string_view user, std::string_view password,
                            FtpEncryption encryption, std::string_view trustedKey) = 0;
    // Whether the server took AUTH on a connection of this account: the
    // host is then held to encryption.
    virtual bool FtpEncrypted() const = 0;
    // Changes to the folder (UTF-8, relative to the login folder, or
    // absolute with a leading "/"); fails when it is not there.
    virtual std::optional<NetFailure> FtpSetDir(std::string_view folder) = 0;
    // Stores `data` as `name` in `folder`, in binary, handing it over piece by
    // piece; `tick` hears of each piece sent (done = bytes so far). The file
    // goes under TemporaryName and replaces `name`, with the page's mode,
    // only once the server says it holds every byte (SIZE): a failed store
    // leaves the server's page as it was. A server that will not take the
    // temporary, rename it or hold both copies gets the file in place, with
    // the same check (SIZE, or the size the server lists), and only once the
    // page it replaces is read back from the server whole, to be put back
    // should that store fail, or the server said it has no such page (never
    // a listing); a link is never stored through, and a file refused as too
    // large is not tried in place. A refused or cut connection for a file (425, 426, 522,
    // fewer bytes held than sent) gets the file once more on a new login,
    // which carries the files after it. A failure says which copy of the
    // page the site holds, as the server was asked after it; no temporary is
    // left where the server lets it go.
    virtual std::optional<NetFailure> FtpPut(std::string_view folder, std::string_view name, std::string_view data,
                                             std::size_t pieceSize, const TransferTick& tick) = 0;
};

}  // namespace zb
