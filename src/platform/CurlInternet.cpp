#include "platform/CurlInternet.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <initializer_list>
#include <map>
#include <set>
#include <vector>

#include "platform/FtpListing.h"

namespace zb {

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    const TransferTick* tick = nullptr;
    bool stopped = false;
};

int OnProgress(void* p, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(p);
    if (t->tick && *t->tick && !(*t->tick)(dlnow, dltotal)) {
        t->stopped = true;
        return 1;
    }
    return 0;
}

// Percent-encodes each part of an FTP path, keeping the "/" between parts
// (a "\" of a folder typed on Windows counts as one); an absolute folder
// starts with "%2F" so the server's root is meant.
std::string FtpPath(std::string_view folder, bool isFolder = true) {
    std::string out;
    if (isFolder && !folder.empty() && (folder[0] == '/' || folder[0] == '\\')) out += "%2F";
    static const char* hex = "0123456789ABCDEF";
    for (char ch : folder) {
        if (isFolder && ch == '\\') ch = '/';
        const auto c = static_cast<unsigned char>(ch);
        if ((isFolder && ch == '/') || std::isalnum(c) || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    while (!out.empty() && out.back() == '/') out.pop_back();
    if (out.rfind("%2F", 0) == 0 && out.size() > 3 && out[3] == '/') out.erase(3, 1);
    return out;
}

std::string HostPart(const ServerAddress& a) {
    std::string out = a.host;
    if (a.port > 0) {
        out += ':';
        out += std::to_string(a.port);
    }
    return out;
}

NetFailureKind KindOf(CURLcode rc) {
    switch (rc) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT: return NetFailureKind::NoConnection;
        case CURLE_OPERATION_TIMEDOUT: return NetFailureKind::NoAnswer;
        case CURLE_LOGIN_DENIED: return NetFailureKind::LoginRefused;
        case CURLE_USE_SSL_FAILED: return NetFailureKind::EncryptionRefused;
        default: return NetFailureKind::Other;
    }
}

NetFailure FailureOf(CURLcode rc, const char* detail, bool cancelled) {
    NetFailure f;
    f.number = static_cast<int>(rc);
    f.text = curl_easy_strerror(rc);
    if (detail && *detail && f.text != detail) f.text += " (" + std::string(detail) + ")";
    f.cancelled = cancelled || rc == CURLE_ABORTED_BY_CALLBACK;
    f.kind = KindOf(rc);
    return f;
}

// The reply of an HTTP request as it arrives, refused once it would pass
// kReplyMost (or announces more).
struct ReplySink {
    CURL* handle = nullptr;
    std::string* body = nullptr;
    bool tooLarge = false;
};

// Bytes sent and received so far, headers included.
curl_off_t BytesMoved(CURL* c) {
    curl_off_t up = 0, down = 0;
    long headers = 0;
    curl_easy_getinfo(c, CURLINFO_SIZE_UPLOAD_T, &up);
    curl_easy_getinfo(c, CURLINFO_SIZE_DOWNLOAD_T, &down);
    curl_easy_getinfo(c, CURLINFO_HEADER_SIZE, &headers);
    return up + down + headers;
}

// One DER element at `at`: its whole length (tag and length bytes
// included), or 0 when it does not fit.
std::size_t DerElement(const QByteArray& der, std::size_t at, std::size_t* contentAt) {
    const auto size = static_cast<std::size_t>(der.size());
    if (at + 2 > size) return 0;
    std::size_t length = static_cast<std::uint8_t>(der[static_cast<qsizetype>(at + 1)]);
    std::size_t head = 2;
    if (length & 0x80) {
        const std::size_t bytes = length & 0x7f;
        if (bytes == 0 || bytes > 4 || at + 2 + bytes > size) return 0;
        length = 0;
        for (std::size_t i = 0; i < bytes; ++i) {
            length = (length << 8) | static_cast<std::uint8_t>(der[static_cast<qsizetype>(at + 2 + i)]);
        }
        head += bytes;
    }
    if (at + head + length > size) return 0;
    if (contentAt) *contentAt = at + head;
    return head + length;
}

// The certificate's SubjectPublicKeyInfo: the seventh element of the
// to-be-signed part, or the sixth when the version is left out.
QByteArray PublicKeyInfo(const QByteArray& der) {
    std::size_t certificate = 0, tbs = 0;
    if (DerElement(der, 0, &certificate) == 0) return {};
    const std::size_t tbsSize = DerElement(der, certificate, &tbs);
    if (tbsSize == 0) return {};
    const std::size_t tbsEnd = certificate + tbsSize;
    std::size_t at = tbs;
    if (at < tbsEnd && static_cast<std::uint8_t>(der[static_cast<qsizetype>(at)]) == 0xA0) {
        at += DerElement(der, at, nullptr);
    }
    for (int skip = 0; skip < 5; ++skip) {  // serial, signature, issuer, validity, subject
        const std::size_t n = DerElement(der, at, nullptr);
        if (n == 0 || at + n > tbsEnd) return {};
        at += n;
    }
    const std::size_t n = DerElement(der, at, nullptr);
    if (n == 0 || at + n > tbsEnd) return {};
    return der.mid(static_cast<qsizetype>(at), static_cast<qsizetype>(n));
}

// The server's own certificate (the first of the chain) from the library's
// certificate report.
std::optional<PeerCertificate> CertificateOf(CURL* c) {
    curl_certinfo* info = nullptr;
    if (curl_easy_getinfo(c, CURLINFO_CERTINFO, &info) != CURLE_OK || !info || info->num_of_certs < 1) {
        return std::nullopt;
    }
    PeerCertificate out;
    QByteArray pem;
    for (curl_slist* item = info->certinfo[0]; item; item = item->next) {
        const std::string_view line(item->data);
        const auto field = [&line](std::string_view name) {
            return line.rfind(name, 0) == 0 ? line.substr(name.size()) : std::string_view{};
        };
        if (auto v = field("Subject:"); !v.empty()) out.owner = std::string(v);
        if (auto v = field("Issuer:"); !v.empty()) out.issuer = std::string(v);
        if (auto v = field("Cert:"); !v.empty()) pem = QByteArray(v.data(), static_cast<qsizetype>(v.size()));
    }
    const qsizetype begin = pem.indexOf("-----BEGIN CERTIFICATE-----");
    const qsizetype end = pem.indexOf("-----END CERTIFICATE-----");
    if (begin < 0 || end < begin) return std::nullopt;
    const qsizetype from = begin + qsizetype(sizeof "-----BEGIN CERTIFICATE-----") - 1;
    const QByteArray der = QByteArray::fromBase64(pem.mid(from, end - from).simplified().replace(' ', ""));
    const QByteArray key = PublicKeyInfo(der);
    if (key.isEmpty()) return std::nullopt;
    out.fingerprint = QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex(':').toUpper().toStdString();
    out.pin = "sha256//" + QCryptographicHash::hash(key, QCryptographicHash::Sha256).toBase64().toStdString();
    return out;
}

// A pin no public key has: the probe for a certificate stops in the TLS
// handshake, before any login is sent, with the certificate read.
constexpr const char* kNoKey = "sha256//AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=";

// Every data connection of an FTP login resumes the login's own TLS session.
// Servers that require it (vsftpd and ProFTPD by default) refuse any other,
// and over TLS 1.3 the library on its own offers the session of the last
// data connection, a new one each time, so a login would carry one file.
// The control connection is the one that follows the server's 234; its
// first session is kept, and each data connection starts from a copy of it.
class ControlSession {
public:
    ControlSession() = default;
    ControlSession(const ControlSession&) = delete;
    ControlSession& operator=(const ControlSession&) = delete;
    ~ControlSession() { Forget(); }

    // Only the OpenSSL backend hands over its SSL_CTX.
    static bool Available() {
        const curl_version_info_data* v = curl_version_info(CURLVERSION_NOW);
        return v && v->ssl_version && std::string_view(v->ssl_version).rfind("OpenSSL", 0) == 0;
    }
    void Install(CURL* c) {
        if (!Available()) return;
        curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, OnContext);
        curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, this);
    }
    // The server took AUTH: the next TLS connection is the control one.
    void AuthTaken() {
        Forget();
        controlNext_ = true;
    }
    void Forget() {
        if (session_) SSL_SESSION_free(session_);
        session_ = nullptr;
        controlNext_ = false;
    }

private:
    static int Index() {
        static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
        return index;
    }
    static ControlSession* Of(const SSL* ssl) {
        return static_cast<ControlSession*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), Index()));
    }
    static CURLcode OnContext(CURL*, void* context, void* p) {
        auto* self = static_cast<ControlSession*>(p);
        auto* ctx = static_cast<SSL_CTX*>(context);
        SSL_CTX_set_ex_data(ctx, Index(), self);
        if (self->controlNext_) {
            self->controlNext_ = false;
            self->libraryKeeps_ = SSL_CTX_sess_get_new_cb(ctx);
            SSL_CTX_sess_set_new_cb(ctx, OnControlSession);
        } else {
            // The data connection's own sessions would replace the login's in
            // the library's cache.
            SSL_CTX_sess_set_new_cb(ctx, [](SSL*, SSL_SESSION*) { return 0; });
            SSL_CTX_set_info_callback(ctx, OnDataState);
        }
        return CURLE_OK;
    }
    static int OnControlSession(SSL* ssl, SSL_SESSION* session) {
        ControlSession* self = Of(ssl);
        if (self && !self->session_ && SSL_SESSION_up_ref(session) == 1) self->session_ = session;
        return self && self->libraryKeeps_ ? self->libraryKeeps_(ssl, session) : 0;
    }
    static void OnDataState(const SSL* ssl, int where, int) {
        ControlSession* self = Of(ssl);
        if (!(where & SSL_CB_HANDSHAKE_START) || !self || !self->session_ || !SSL_in_before(ssl)) return;
        // A copy: a TLS 1.3 session the library has resumed once is not offered again.
        if (SSL_SESSION* copy = SSL_SESSION_dup(self->session_)) {
            SSL_set_session(const_cast<SSL*>(ssl), copy);
            SSL_SESSION_free(copy);
        }
    }

    SSL_SESSION* session_ = nullptr;
    bool controlNext_ = false;
    int (*libraryKeeps_)(SSL*, SSL_SESSION*) = nullptr;
};

}  // namespace

namespace {

struct PutSource {
    std::string_view data;
    std::size_t pieceSize = 1;
    std::size_t sent = 0;
    const TransferTick* tick = nullptr;
    bool stopped = false;
};

std::size_t OnFtpRead(char* buffer, std::size_t size, std::size_t n, void* p) {
    auto* s = static_cast<PutSource*>(p);
    if (s->sent >= s->data.size()) return 0;
    // Never more than the rest of the piece under way, so each piece is
    // handed over (and heard of) on its own.
    const std::size_t pieceEnd = std::min(s->data.size(), (s->sent / s->pieceSize + 1) * s->pieceSize);
    const std::size_t count = std::min(size * n, pieceEnd - s->sent);
    std::copy_n(s->data.data() + s->sent, count, buffer);
    s->sent += count;
    if (s->sent == pieceEnd && s->tick && *s->tick && !(*s->tick)(static_cast<std::int64_t>(s->sent), 0)) {
        s->stopped = true;
        return CURL_READFUNC_ABORT;
    }
    return count;
}

curl_slist* Commands(std::initializer_list<std::string> commands) {
    curl_slist* list = nullptr;
    for (const std::string& c : commands) list = curl_slist_append(list, c.c_str());
    return list;
}

// A file as the server listed it over the login (STAT name).
struct Listed {
    bool answered = false;  // the server listed the name or said it is not there
    bool exists = false;    // a regular file
    int mode = -1;
    std::int64_t size = -1;  // as listed; -1 where it could not be read
    std::string group = {};  // as listed; empty where it could not be read or is hidden
    bool groupHidden = false;  // the listing shows a stand-in for every group
    bool link = false;       // a symbolic link: never stored through
    // The server said it has no file of that name (SIZE 550, or RETR 550
    // where it has no SIZE): a listing that shows nothing never says so.
    bool absent = false;
};

// vsftpd (hide_ids) and ProFTPD (DirFakeGroup) list every file as of the
// group "ftp", whatever its own: that column tells nothing.
void ReadGroup(Listed& file) {
    if (file.group != "ftp") return;
    file.group.clear();
    file.groupHidden = true;
}

// Whether the web server reads the page through its group alone (others
// may not read it): its group then matters.
bool GroupMatters(const Listed& page) { return page.exists && page.mode >= 0 && (page.mode & 04) == 0; }

// A name as a listing command takes it: one that starts with "-" would be
// read as the listing's options.
std::string ListedName(std::string_view name) {
    return (name.rfind('-', 0) == 0 ? "./" : "") + std::string(name);
}

// Whether a listing line ends with `name`, as itself or as the path it was asked by.
bool LineNames(std::string_view line, std::string_view name) {
    for (const std::string& shown : {std::string(name), ListedName(name)}) {
        if (line.size() > shown.size() + 11 && line.substr(line.size() - shown.size()) == shown &&
            line[line.size() - shown.size() - 1] == ' ') {
            return true;
        }
    }
    return false;
}

// Whether a listing line is of the link `name` ("... name -> target").
bool LinkNamed(std::string_view line, std::string_view name) {
    for (const std::string& shown : {std::string(name), ListedName(name)}) {
        if (line.find(" " + shown + " -> ") != std::string_view::npos) return true;
    }
    return false;
}

// Calls `line` with each line of the listings among the answers of a step;
// false when there was none.
template <typename Line>
bool ForEachListed(const std::vector<std::string>& replies, Line line, std::size_t from = 0,
                   std::size_t to = std::string::npos) {
    bool answered = false;
    for (std::size_t at = from; at < std::min(to, replies.size()); ++at) {
        const std::string& reply = replies[at];
        // Only a listing comes in several lines among the answers of a step.
        const int code = FtpAnswerCode(reply);
        if (!((code == 211 || code == 212 || code == 213) && reply.find('\n') != std::string::npos)) continue;
        answered = true;
        std::size_t from = 0;
        while (from < reply.size()) {
            std::size_t to = reply.find('\n', from);
            if (to == std::string::npos) to = reply.size();
            std::string_view text(reply.data() + from, to - from);
            from = to + 1;
            while (!text.empty() && (text.back() == '\r')) text.remove_suffix(1);
            while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
            line(text);
        }
    }
    return answered;
}

// The file `name` as the listings among replies[from, to) show it.
Listed ListedEntry(const std::vector<std::string>& replies, std::string_view name, std::size_t from = 0,
                   std::size_t to = std::string::npos) {
    Listed out;
    out.answered = ForEachListed(
        replies,
        [&](std::string_view line) {
            if (line.rfind('l', 0) == 0 && LinkNamed(line, name)) {
                out.link = true;
                return;
            }
            if (!LineNames(line, name)) return;
            const int mode = ModeOfPermissions(line.substr(0, 10));
            if (mode >= 0) {
                out.exists = true;
                out.mode = mode;
                ListedFileName(line, &out.size, &out.group);
                ReadGroup(out);
            }
        },
        from, to);
    return out;
}

// The bytes the server says it holds, from the step's last answer (SIZE).
std::optional<std::int64_t> HeldBytes(const std::vector<std::string>& replies) {
    if (replies.empty() || replies.back().rfind("213 ", 0) != 0) return std::nullopt;
    const std::string_view digits = std::string_view(replies.back()).substr(4);
    if (digits.empty() || digits.size() > 18) return std::nullopt;
    std::int64_t n = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The permission bits alone: the local writer drops set-ID and sticky bits.
std::string ModeCommand(int mode, std::string_view name) {
    char octal[8];
    std::snprintf(octal, sizeof octal, "%03o", mode & 0777);
    return "SITE CHMOD " + std::string(octal) + " " + std::string(name);
}

// The group of the page now stored, from its listing after the store.
PageGroup GroupNow(const Listed& page, const Listed& stored) {
    if (!GroupMatters(page)) return PageGroup::Kept;
    if (page.groupHidden || !stored.exists) return PageGroup::Unknown;
    if (!page.group.empty() && stored.exists && !stored.group.empty() && stored.group != page.group) {
        return PageGroup::Changed;
    }
    return PageGroup::Kept;
}

SiteCopy EarlierCopy(const Listed& page) {
    if (page.absent) return SiteCopy::None;
    return page.exists || page.link ? SiteCopy::EarlierKnown : SiteCopy::Earlier;
}

// An encrypted control connection lent a plain BIO on its socket for reads
// made outside the library: the library's own BIO serves only the library's
// calls. What the connection would write goes nowhere, as it is about to
// close.
class LentBios {
public:
    LentBios(SSL* ssl, curl_socket_t socket) : ssl_(ssl), read_(SSL_get_rbio(ssl)), write_(SSL_get_wbio(ssl)) {
        BIO* reader = read_ && write_ ? BIO_new_socket(socket, BIO_NOCLOSE) : nullptr;
        BIO* sink = reader ? BIO_new(BIO_s_null()) : nullptr;
        if (!sink) {
            BIO_free(reader);
            ssl_ = nullptr;
            return;
        }
        // The SSL object frees the BIOs it lets go of: the library's are kept.
        BIO_up_ref(read_);
        BIO_up_ref(write_);
        SSL_set0_rbio(ssl_, reader);
        SSL_set0_wbio(ssl_, sink);
    }
    LentBios(const LentBios&) = delete;
    LentBios& operator=(const LentBios&) = delete;
    ~LentBios() {
        if (!ssl_) return;
        SSL_set0_rbio(ssl_, read_);
        SSL_set0_wbio(ssl_, write_);
        // Nothing of these reads is left for the library's next TLS call to take for its own.
        ERR_clear_error();
    }
    bool Lent() const { return ssl_ != nullptr; }

private:
    SSL* ssl_;
    BIO* read_;
    BIO* write_;
};

// Reads the lines the server sends on a control connection (through `ssl`
// where it is encrypted) and hands each whole one to `line`, until it
// says the answer is whole, `until` has come, `goOn` says to stop, or the
// connection ends.
void ReadAnswer(curl_socket_t socket, SSL* ssl, std::chrono::steady_clock::time_point until,
                const std::function<bool()>& goOn, const std::function<bool(std::string_view)>& line) {
    std::optional<LentBios> lent;
    if (ssl && !lent.emplace(ssl, socket).Lent()) return;
    std::string text;
    constexpr std::size_t kMost = 64 << 10;  // far over any answer
    while (text.size() < kMost) {
        if (!ssl || SSL_pending(ssl) == 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
            if (left <= 0 || !goOn()) return;
            // Cancel is heard within a tenth of a second.
            pollfd wait{socket, POLLIN, 0};
            const int ready = ::poll(&wait, 1, static_cast<int>(std::min<long long>(left, 100)));
            if (ready < 0 && errno != EINTR) return;
            if (ready <= 0) continue;
        }
        char piece[4096];
        if (ssl) {
            const int n = SSL_read(ssl, piece, sizeof piece);
            if (n <= 0) {
                if (SSL_get_error(ssl, n) != SSL_ERROR_WANT_READ) return;
                continue;
            }
            text.append(piece, static_cast<std::size_t>(n));
        } else {
            const ssize_t n = ::recv(socket, piece, sizeof piece, 0);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return;
            if (n < 0) continue;
            text.append(piece, static_cast<std::size_t>(n));
        }
        for (std::size_t end; (end = text.find('\n')) != std::string::npos; text.erase(0, end + 1)) {
            if (line(std::string_view(text).substr(0, end + 1))) return;
        }
    }
}

}  // namespace

struct CurlInternet::Handles {
    InternetSettings settings;
    CURLM* multi = nullptr;  // holds the open connections between requests
    CURL* http = nullptr;
    CURL* ftp = nullptr;
    ServerAddress ftpHost;
    std::string user, password;
    FtpEncryption encryption = FtpEncryption::Try;
    std::string trustedKey;
    bool ftpEncrypted = false;  // the server agreed to encrypt this connection
    ControlSession controlSession;
    // Hosts ("host:port") that took AUTH on any connection of this session:
    // every later login to them is encrypted or not sent.
    std::set<std::string> authTakenHosts;
    bool ftpGreeted = false;    // the server took the connection (220)
    bool ftpTlsUncapped = false;  // this account's server refused TLS 1.2
    bool ftpHandshakeFailed = false;  // a handshake after AUTH failed under the cap
    // What this account's server showed of itself, carried from one page to
    // the next so that the pages after the first do not ask again.
    struct Learnt {
        bool storeInPlace = false;   // no temporary name, no rename or no room for both copies
        bool chmodRefused = false;   // SITE CHMOD
        bool sizeRefused = false;    // SIZE: a file's size is read from its listing
        bool pageStored = false;     // a page went up on this account
        // Each folder's regular files (name, mode) as one listing showed them,
        // once a page had gone up, so that a page need not be listed on its own;
        // empty where the folder could not be listed.
        std::map<std::string, std::map<std::string, Listed, std::less<>>, std::less<>> folderFiles;
        // The mode the server gives a new file in a folder, where it will not
        // set one (SITE CHMOD): the same for every temporary of the run.
        std::map<std::string, int, std::less<>> newFileModes;
        // The group it gives a new file there.
        std::map<std::string, std::string, std::less<>> newFileGroups;
    } learnt;
    // Copies beside the page under way that the server would neither
    // overwrite nor delete.
    std::vector<std::string> inTheWay;
    std::string lastResponse;   // the server's last FTP answer
    std::string lastRefusal;    // its last answer of 400 or more
    std::vector<std::string> replies;  // the server's answers in the step under way
    bool dataStarted = false;     // the server opened the file of the store under way (125, 150)
    std::size_t storeAnswerAt = 0;  // where among `replies` the server opened it
    bool dataSocketOpened = false;  // a connection for a file was opened in the step under way
    std::set<curl_socket_t> dataSockets;  // open connections that carry a file
    std::vector<curl_socket_t> controlSockets;  // open connections of logins, the newest last
    // The store under way, for the close of its file's connection.
    const PutSource* storeSource = nullptr;
    const Transfer* storeTransfer = nullptr;
    curl_usessl loginLevel = CURLUSESSL_TRY;  // what a new login of the handle asks
    bool dataConnectionNext = false;  // the server answered EPSV or PASV
    bool passiveAnswered = false;     // and did so in the step under way
    bool loginBelowLevel = false;     // a new login was refused its socket
    std::string pendingLine;
    char error[CURL_ERROR_SIZE] = {};

    ~Handles() { CloseAll(); }
    void CloseAll() {
        if (http) curl_easy_cleanup(http);
        if (ftp) curl_easy_cleanup(ftp);
        http = ftp = nullptr;
        ftpEncrypted = false;
        lastResponse.clear();
        pendingLine.clear();
        ftpGreeted = false;
        if (multi) curl_multi_cleanup(multi);
        multi = nullptr;
    }

    // Runs one transfer. The wait between steps is kept short: the library
    // can be slow to notice that an FTP data connection is ready, and a
    // full second lost on each file would dwarf the upload itself. With
    // `idleSeconds` the transfer ends once no byte has moved for that long:
    // the library's own low-speed rule averages over a window that still
    // holds the bytes just sent, and so ends a silent server seconds late.
    CURLcode Perform(CURL* c, long idleSeconds = 0) {
        if (!multi) multi = curl_multi_init();
        if (!multi) return CURLE_OUT_OF_MEMORY;
        curl_multi_add_handle(multi, c);
        CURLcode rc = CURLE_OK;
        using Clock = std::chrono::steady_clock;
        Clock::time_point lastMove = Clock::now();
        curl_off_t moved = 0;
        bool done = false;
        int quickCalls = 0;
        for (int running = 1;;) {
            if (curl_multi_perform(multi, &running) != CURLM_OK) {
                rc = CURLE_RECV_ERROR;
                break;
            }
            if (!running) {
                done = true;
                break;
            }
            if (idleSeconds > 0) {
                const Clock::time_point now = Clock::now();
                if (const curl_off_t m = BytesMoved(c); m != moved) {
                    moved = m;
                    lastMove = now;
                } else if (now - lastMove >= std::chrono::seconds(idleSeconds)) {
                    rc = CURLE_OPERATION_TIMEDOUT;
                    std::snprintf(error, sizeof error, "nothing moved for %ld seconds", idleSeconds);
                    break;
                }
            }
            // A file's connection still being made is waited on too: the
            // library does not always, and would sit out the whole wait.
            std::vector<curl_waitfd> connecting;
            for (const curl_socket_t s : dataSockets) {
                sockaddr_storage peer{};
                socklen_t length = sizeof peer;
                if (::getpeername(s, reinterpret_cast<sockaddr*>(&peer), &length) != 0 && errno == ENOTCONN) {
                    connecting.push_back({s, CURL_WAIT_POLLOUT, 0});
                }
            }
            // Once the server has named the file's connection (229, 227), the
            // library opens it on its next call, and leaves nothing to wait
            // on before it: it is called again at once, a few times at most.
            const int wait = dataConnectionNext && quickCalls++ < 8 ? 0 : 20;
            curl_multi_poll(multi, connecting.data(), static_cast<unsigned>(connecting.size()), wait, nullptr);
        }
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
            if (done && m->msg == CURLMSG_DONE && m->easy_handle == c) rc = m->data.result;
        }
        curl_multi_remove_handle(multi, c);
        return rc;
    }

    void Common(CURL* c, bool ftpHandle) {
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, settings.timeoutSeconds);
        if (!settings.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, settings.caFile.c_str());
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
        switch (settings.access) {
            case InternetAccess::Direct: curl_easy_setopt(c, CURLOPT_PROXY, ""); break;
            case InternetAccess::NamedProxy:
                curl_easy_setopt(c, CURLOPT_PROXY, settings.proxy.c_str());
                if (ftpHandle) curl_easy_setopt(c, CURLOPT_HTTPPROXYTUNNEL, 1L);
                break;
            case InternetAccess::Preconfigured: break;  // the environment's proxy settings
        }
        if (!settings.proxyUser.empty()) {
            // To the proxy alone, and only once it asks (every method probes first).
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, settings.proxyUser.c_str());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, settings.proxyPassword.c_str());
            curl_easy_setopt(c, CURLOPT_PROXYAUTH, CURLAUTH_ANY);
        }
    }

    static std::size_t OnHttpWrite(char* data, std::size_t size, std::size_t n, void* p) {
        auto* sink = static_cast<ReplySink*>(p);
        curl_off_t announced = -1;
        curl_easy_getinfo(sink->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        if (announced > kReplyMost || sink->body->size() + size * n > static_cast<std::size_t>(kReplyMost)) {
            sink->tooLarge = true;
            return 0;  // ends the transfer
        }
        sink->body->append(data, size * n);
        return size * n;
    }
    static std::size_t OnDiscard(char*, std::size_t size, std::size_t n, void*) { return size * n; }
    static std::size_t OnFtpHeader(char* data, std::size_t size, std::size_t n, void* p) {
        auto* self = static_cast<Handles*>(p);
        std::string line(data, size * n);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        // A reply of several lines ends with the one whose code is followed by a blank.
        self->pendingLine += (self->pendingLine.empty() ? "" : "\r\n") + line;
        if (line.size() >= 4 && std::isdigit(static_cast<unsigned char>(line[0])) && line[3] == ' ') {
            // 234: the server takes the AUTH command, so the login that follows is encrypted.
            if (line.rfind("234", 0) == 0) {
                self->ftpEncrypted = true;
                self->controlSession.AuthTaken();
                self->authTakenHosts.insert(HostPart(self->ftpHost));
            }
            if (line.rfind("229", 0) == 0 || line.rfind("227", 0) == 0) {
                // A file's connection follows: refusals before it answered other commands.
                self->dataConnectionNext = true;
                self->passiveAnswered = true;
                self->lastRefusal.clear();
            }
            if (line.rfind("150", 0) == 0 || line.rfind("125", 0) == 0) {
                self->dataStarted = true;
                self->storeAnswerAt = self->replies.size();
            }
            if (line.rfind("220", 0) == 0) self->ftpGreeted = true;
            if (line[0] == '4' || line[0] == '5') self->lastRefusal = self->pendingLine;
            self->replies.push_back(self->pendingLine);
            self->lastResponse = std::move(self->pendingLine);
            self->pendingLine.clear();
        }
        return size * n;
    }

    CURL* Ftp() {
        if (ftp) return ftp;
        ftp = curl_easy_init();
        if (!ftp) return nullptr;
        Common(ftp, true);
        // A stalled transfer (no byte for the time-out) ends; a slow one does not.
        curl_easy_setopt(ftp, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(ftp, CURLOPT_LOW_SPEED_TIME, settings.timeoutSeconds);
        curl_easy_setopt(ftp, CURLOPT_USERNAME, user.c_str());
        curl_easy_setopt(ftp, CURLOPT_PASSWORD, password.c_str());
        curl_easy_setopt(ftp, CURLOPT_FTP_USE_EPSV, 1L);
        curl_easy_setopt(ftp, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR_NONE));
        curl_easy_setopt(ftp, CURLOPT_SERVER_RESPONSE_TIMEOUT, settings.timeoutSeconds);
        SetLoginLevel();
        curl_easy_setopt(ftp, CURLOPT_OPENSOCKETFUNCTION, OnFtpSocket);
        curl_easy_setopt(ftp, CURLOPT_OPENSOCKETDATA, this);
        curl_easy_setopt(ftp, CURLOPT_CLOSESOCKETFUNCTION, OnFtpClose);
        curl_easy_setopt(ftp, CURLOPT_CLOSESOCKETDATA, this);
        FtpTls(ftp);
        if (!trustedKey.empty()) {
            // The certificate the organiser trusted for this host: its key is
            // checked in the handshake, before the login is sent.
            curl_easy_setopt(ftp, CURLOPT_SSL_VERIFYPEER, 0L);
            curl_easy_setopt(ftp, CURLOPT_SSL_VERIFYHOST, 0L);
            curl_easy_setopt(ftp, CURLOPT_PINNEDPUBLICKEY, trustedKey.c_str());
        }
        controlSession.Install(ftp);
        curl_easy_setopt(ftp, CURLOPT_HEADERFUNCTION, OnFtpHeader);
        curl_easy_setopt(ftp, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(ftp, CURLOPT_WRITEFUNCTION, OnDiscard);
        return ftp;
    }

    bool HeldToEncryption() const {
        return ftpHost.scheme == "ftps" || encryption == FtpEncryption::Require ||
               authTakenHosts.count(HostPart(ftpHost)) > 0;
    }

    // The level a new login of the handle goes at. The library reuses a
    // connection only at the level it was made with, so a connection whose
    // login took AUTH keeps serving at the level it started with; any new
    // login is held to what the host has shown in this session (OnFtpSocket).
    void SetLoginLevel() {
        loginLevel = HeldToEncryption() ? CURLUSESSL_ALL : CURLUSESSL_TRY;
        curl_easy_setopt(ftp, CURLOPT_USE_SSL, static_cast<long>(loginLevel));
    }

    // Every socket the library opens for the FTP handle. A data connection
    // follows the server's passive-mode answer; any other is a new login,
    // which does not start below the host's level: the step is tried again
    // at that level.
    static curl_socket_t OnFtpSocket(void* p, curlsocktype, curl_sockaddr* address) {
        auto* self = static_cast<Handles*>(p);
        const bool data = self->dataConnectionNext;
        self->dataConnectionNext = false;
        if (!data && self->HeldToEncryption() && self->loginLevel != CURLUSESSL_ALL) {
            self->loginBelowLevel = true;
            return CURL_SOCKET_BAD;
        }
        const curl_socket_t s = ::socket(address->family, address->socktype, address->protocol);
        if (data && s != CURL_SOCKET_BAD) {
            self->dataSockets.insert(s);
            self->dataSocketOpened = true;
        } else if (s != CURL_SOCKET_BAD) {
            self->controlSockets.push_back(s);
        }
        return s;
    }

    // Every socket of the FTP handle ends here. A TLS 1.3 server sends its
    // session tickets on each data connection, which the library, only
    // writing, never reads; a socket closed over unread bytes is reset, and
    // the reset throws away the end of the file still on its way (vsftpd then
    // answers 426 with the file cut). The end of the file is said first
    // (FIN), and the socket closed once the server has closed its side or
    // two seconds have passed. A login's connection has nothing on its way
    // and closes at once, so a time-out ends when it says.
    static int OnFtpClose(void* p, curl_socket_t socket) {
        auto* self = static_cast<Handles*>(p);
        if (self->dataSockets.erase(socket) == 0) {
            std::erase(self->controlSockets, socket);
            return ::close(socket);
        }
        const bool cut = self->StoreCutByServer(socket);
        ::shutdown(socket, SHUT_WR);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        char unread[4096];
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
            pollfd wait{socket, POLLIN, 0};
            if (left <= 0 || ::poll(&wait, 1, static_cast<int>(left)) <= 0) break;
            if (::recv(socket, unread, sizeof unread, 0) <= 0) break;
        }
        const int closed = ::close(socket);
        if (cut) self->ReadAnswerAfterCut();
        return closed;
    }

    // A store whose file's connection the server ended before every byte
    // was sent, not by Cancel: the server says why on the login's
    // connection right after (vsftpd on a full disk: 451), but the library,
    // the transfer failed, closes that connection unread once this close
    // returns. After every byte was sent the library reads the answer itself.
    bool StoreCutByServer(curl_socket_t socket) const {
        if (!storeSource || !storeTransfer || !dataStarted || storeSource->stopped || storeTransfer->stopped) {
            return false;
        }
        curl_off_t sent = 0;
        if (curl_easy_getinfo(ftp, CURLINFO_SIZE_UPLOAD_T, &sent) != CURLE_OK ||
            sent >= static_cast<curl_off_t>(storeSource->data.size())) {
            return false;
        }
        pollfd ended{socket, POLLRDHUP, 0};
        return ::poll(&ended, 1, 0) > 0 && (ended.revents & (POLLHUP | POLLRDHUP | POLLERR)) != 0;
    }

    // That answer, read for a short while (never past the organiser's
    // time-out) as the store's own: the server writes it as it closes the
    // file's connection.
    void ReadAnswerAfterCut() {
        if (controlSockets.empty()) return;
        curl_tlssessioninfo* tls = nullptr;
        SSL* ssl = nullptr;
        if (curl_easy_getinfo(ftp, CURLINFO_TLS_SSL_PTR, &tls) == CURLE_OK && tls &&
            tls->backend == CURLSSLBACKEND_OPENSSL) {
            ssl = static_cast<SSL*>(tls->internals);
        } else if (ftpEncrypted) {
            return;  // only OpenSSL's connection can be read here
        }
        const long seconds = settings.timeoutSeconds > 0 ? std::min(settings.timeoutSeconds, 2L) : 2L;
        const Transfer* transfer = storeTransfer;
        ReadAnswer(
            controlSockets.back(), ssl, std::chrono::steady_clock::now() + std::chrono::seconds(seconds),
            [transfer] { return !transfer->tick || !*transfer->tick || (*transfer->tick)(-1, -1); },
            [this](std::string_view line) {
                OnFtpHeader(const_cast<char*>(line.data()), 1, line.size(), this);
                return pendingLine.empty();
            });
        // An answer cut short is not the start of the next login's first.
        pendingLine.clear();
    }

    // Every step of the account goes through here.
    CURLcode PerformFtp() {
        for (;;) {
            loginBelowLevel = false;
            dataConnectionNext = false;
            const CURLcode rc = Perform(ftp);
            if (!loginBelowLevel) return rc;
            SetLoginLevel();
        }
    }

    // Servers that require the data connections to resume the control
    // connection's TLS session (most do) refuse them over TLS 1.3, where the
    // library does not resume it; TLS 1.2 at most for FTP, unless the server
    // speaks nothing older.
    void FtpTls(CURL* c) const {
        curl_easy_setopt(c, CURLOPT_SSLVERSION,
                         ftpTlsUncapped ? static_cast<long>(CURL_SSLVERSION_DEFAULT)
                                        : static_cast<long>(CURL_SSLVERSION_DEFAULT) |
                                              static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_2));
    }

    // The control connection's handshake failed right after the server took
    // AUTH: nothing has been sent since.
    bool ControlHandshakeFailed(CURLcode rc) const {
        return rc == CURLE_SSL_CONNECT_ERROR && lastResponse.rfind("234", 0) == 0;
    }

    // A handshake that failed under the TLS 1.2 cap is tried once more
    // without it, on a new connection, still before the login: a server that
    // speaks only TLS 1.3 refuses the capped one on the protocol version.
    bool RetryWithoutTlsCap(CURLcode rc) {
        if (ftpTlsUncapped || !ControlHandshakeFailed(rc)) return false;
        ftpTlsUncapped = true;
        ftpHandshakeFailed = true;
        curl_easy_cleanup(ftp);
        ftp = nullptr;
        ftpEncrypted = false;
        ftpGreeted = false;
        lastResponse.clear();
        pendingLine.clear();
        return true;
    }

    CURLcode InFolder(std::string_view folder, curl_slist* commands);
    // The folder's files, listed once.
    const std::map<std::string, Listed, std::less<>>& FolderFiles(std::string_view folder);
    // Whether the folder's listing shows `name` as a link: a server may
    // list a link asked by its name as nothing (vsftpd).
    bool ListedAsLink(std::string_view folder, std::string_view name) {
        const std::map<std::string, Listed, std::less<>>& files = FolderFiles(folder);
        const auto listed = files.find(name);
        return listed != files.end() && listed->second.link;
    }
    // DELE `name`: true when the server removed it.
    bool Remove(std::string_view folder, const std::string& name);
    // Whether the server lists `name` as a file (STAT).
    bool ListedHere(std::string_view folder, const std::string& name) {
        return InFolder(folder, Commands({"*STAT " + ListedName(name)})) == CURLE_OK &&
               ListedEntry(replies, name).exists;
    }
    struct Stored {
        CURLcode rc = CURLE_OK;
        bool cancelled = false;
        bool dataStarted = false;      // the server opened the file
        bool dataConnection = false;   // a connection for the file was opened
        bool storeAsked = false;       // the server answered EPSV or PASV: the store may have been sent
        std::string refusal;           // the server's answer of 400 or more to the store
        std::optional<std::int64_t> held;  // after the 226: SIZE, or the size listed
        std::string sizeAnswer;
        Listed page;                   // when the page was listed first
        Listed stored;                 // the target as listed after the 226, where it was
    };
    // With `listTarget` the target is listed after the store too.
    Stored Store(std::string_view folder, const std::string& target, std::string_view data, std::size_t pieceSize,
                 const TransferTick& tick, std::string_view page, bool listTarget = false);
    // A whole file read back from the server.
    struct Fetched {
        CURLcode rc = CURLE_OK;
        bool missing = false;     // the server has no such file (SIZE 550, or RETR 550 where it has no SIZE)
        bool unreadable = false;  // RETR 550 of a file SIZE found: this login may not read it
        bool tooLarge = false;    // over kReplyMost
        bool cancelled = false;
        bool found = false;       // SIZE found it
        std::optional<std::string> bytes;  // the file, every byte of it as the server counts them
    };
    Fetched Fetch(std::string_view folder, const std::string& name, const TransferTick& tick = {});
    // Which copy of `name` the site holds after a store in place of `data`
    // failed, asked of the server; `before` is the page it had (none: it had
    // none); nothing where it holds the new page whole.
    std::optional<SiteCopy> Holds(std::string_view folder, const std::string& name, const std::optional<std::string>& before,
                   std::string_view data, SiteCopy unasked);
    enum class Replacement { Done, InPlace, Failed };
    struct Replaced {
        Replacement how;
        NetFailure failure;
    };
    // `stored`: the temporary as listed after its store, where it was.
    Replaced Replace(std::string_view folder, std::string_view name, const std::string& temporary,
                     const Listed& page, const Listed& stored);
    std::optional<NetFailure> Put(std::string_view folder, std::string_view name, std::string_view data,
                                  std::size_t pieceSize, const TransferTick& tick);
    Listed KnownPage(std::string_view folder, std::string_view name);
    bool InPlaceAtOnce(std::string_view folder, const Listed& page) const;
    // How a page's store under its temporary name ended.
    struct Temporary {
        enum class How { Done, Failed, InPlace } how = How::InPlace;
        NetFailure failure = {};  // Failed
        std::string roomRefusal = {};  // InPlace: the server's answer where it had no room for both copies
        std::optional<Fetched> readBack = {};  // InPlace: the page, read back where it could not be listed
    };
    Temporary ViaTemporary(std::string_view folder, std::string_view name, std::string_view data,
                           std::size_t pieceSize, const TransferTick& tick, Listed& page);
    Temporary TemporaryWhole(std::string_view folder, std::string_view name, const std::string& temporary,
                             Listed& page, Listed stored, bool listedAlone, bool temporaryFresh,
                             const TransferTick& tick);
    std::optional<NetFailure> StoreOver(std::string_view folder, const std::string& name, std::string_view data,
                                        std::size_t pieceSize, const TransferTick& tick, Listed page,
                                        const std::string& roomRefusal, std::optional<Fetched> readBack = {});
    struct StoreFault {
        NetFailure failure;
        bool again = false;        // a refused or cut connection: worth once more on a new login
        bool nameRefused = false;  // the server would not make the name
        bool noRoom = false;       // 451, 452, 552
        bool tooLarge = false;     // 552: as large in place
        bool loginFailed = false;  // nothing was stored
    };
    StoreFault FaultOf(const Stored& s, std::int64_t sent);
    void NoRoomSaid(NetFailure& f, const std::string& roomRefusal) const;
    // SITE CHMOD: true where the server set the mode.
    bool SetMode(std::string_view folder, const std::string& name, int mode);
    PageAccess Landed(std::string_view folder, const std::string& name, const Listed& page, Listed stored);
    std::optional<SiteCopy> PutBack(std::string_view folder, const std::string& name,
                                    const std::optional<std::string>& before, const Listed& page,
                                    std::string_view data, std::size_t pieceSize, SiteCopy touched,
                                    PageAccess& access);

    // Closes the open connections: the next step logs in anew.
    void NewLogin() {
        if (multi) curl_multi_cleanup(multi);
        multi = nullptr;
        if (ftp) SetLoginLevel();
        ftpGreeted = false;
        lastResponse.clear();
        pendingLine.clear();
    }

    // The certificate of the FTP host, read on a connection of its own that
    // ends in the TLS handshake.
    std::optional<PeerCertificate> ReadFtpCertificate() {
        CURL* probe = curl_easy_init();
        if (!probe) return std::nullopt;
        Common(probe, true);
        const std::string url = FtpUrl({}, {});
        curl_easy_setopt(probe, CURLOPT_URL, url.c_str());
        curl_easy_setopt(probe, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(probe, CURLOPT_SERVER_RESPONSE_TIMEOUT, settings.timeoutSeconds);
        curl_easy_setopt(probe, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        FtpTls(probe);
        curl_easy_setopt(probe, CURLOPT_SSL_VERIFYPEER, 0L);
        curl_easy_setopt(probe, CURLOPT_SSL_VERIFYHOST, 0L);
        curl_easy_setopt(probe, CURLOPT_PINNEDPUBLICKEY, kNoKey);
        curl_easy_setopt(probe, CURLOPT_CERTINFO, 1L);
        curl_easy_setopt(probe, CURLOPT_WRITEFUNCTION, OnDiscard);
        Transfer t{};
        curl_easy_setopt(probe, CURLOPT_XFERINFODATA, &t);
        const CURLcode rc = Perform(probe);
        std::optional<PeerCertificate> out;
        if (rc == CURLE_SSL_PINNEDPUBKEYNOTMATCH) out = CertificateOf(probe);
        curl_easy_cleanup(probe);
        return out;
    }

    std::string FtpUrl(std::string_view folder, std::string_view name) const {
        std::string url = "ftp://" + HostPart(ftpHost) + "/";
        const std::string path = FtpPath(folder);
        if (!path.empty()) url += path + "/";
        url += FtpPath(name, false);
        return url;
    }

    // The failure of an FTP step, with the server's answer when it refused.
    NetFailure FtpFailure(CURLcode rc, bool cancelled) {
        NetFailure f = FailureOf(rc, error, cancelled);
        long code = 0;
        curl_easy_getinfo(ftp, CURLINFO_RESPONSE_CODE, &code);
        if (code >= 400 && !f.cancelled) f.serverResponse = lastResponse;
        if (f.cancelled) return f;
        if (lastResponse.rfind("421", 0) == 0) {
            // The library takes a 421 for a time-out; the server said why:
            // in place of its greeting it refused the connection, later it
            // closed it.
            f.kind = ftpGreeted ? NetFailureKind::ConnectionClosed : NetFailureKind::ServerRefused;
            f.serverResponse = lastResponse;
            if (ftpGreeted) f.text = lastResponse;
        } else if (rc == CURLE_RECV_ERROR || rc == CURLE_GOT_NOTHING) {
            f.kind = NetFailureKind::ConnectionClosed;
            // The library reads at most 300 KB of answers a step, and closes
            // the connection on one that runs past it.
            f.answerTooLong = rc == CURLE_RECV_ERROR && std::strstr(error, "Too large response") != nullptr;
        } else if (rc == CURLE_SSL_PINNEDPUBKEYNOTMATCH) {
            f.kind = NetFailureKind::CertificateChanged;
        } else if (ControlHandshakeFailed(rc) || (rc == CURLE_USE_SSL_FAILED && ftpHandshakeFailed)) {
            // A refused AUTH after a failed handshake is the same failure:
            // the host offered encryption and no encrypted login came of it.
            f.kind = NetFailureKind::EncryptionFailed;
        } else if (rc == CURLE_PEER_FAILED_VERIFICATION) {
            f.kind = NetFailureKind::CertificateUnverified;
            f.certificate = ReadFtpCertificate();
        }
        return f;
    }
};

CurlInternet::CurlInternet() : h_(std::make_unique<Handles>()) { GlobalInit(); }
CurlInternet::~CurlInternet() = default;

void CurlInternet::Open(const InternetSettings& settings) {
    h_->CloseAll();
    h_->settings = settings;
}

void CurlInternet::Close() { h_->CloseAll(); }

std::optional<NetFailure> CurlInternet::HttpRequest(const ServerAddress& server, std::string_view verb,
                                                    std::string_view path, std::string_view body, HttpReply& reply,
                                                    const TransferTick& tick) {
    if (!h_->http) {
        h_->http = curl_easy_init();
        if (!h_->http) return NetFailure{static_cast<int>(CURLE_FAILED_INIT), "The request could not be made.", {}, false};
        h_->Common(h_->http, false);
        // Besides the idle time-out, a whole request has ten times the
        // time-out, so a server that drips its reply ends too.
        curl_easy_setopt(h_->http, CURLOPT_TIMEOUT, 10 * h_->settings.timeoutSeconds);
    }
    CURL* c = h_->http;
    const std::string url = ServerUrl(server, path);
    h_->error[0] = 0;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_slist* headers = nullptr;
    for (const char* h : {"Accept-Language: en", "Connection: Keep-Alive",
                          "Content-Type: application/x-www-form-urlencoded", "Expect:"}) {
        headers = curl_slist_append(headers, h);
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    if (verb == "GET") {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
    }
    reply = {};
    ReplySink sink{c, &reply.body};
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Handles::OnHttpWrite);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    Transfer t{&tick};
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    const CURLcode rc = h_->Perform(c, h_->settings.timeoutSeconds);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(headers);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply.status);
    curl_off_t length = -1;
    curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    reply.contentLength = length;
    if (rc != CURLE_OK) {
        reply.body.clear();
        NetFailure f = FailureOf(rc, h_->error, t.stopped);
        if (sink.tooLarge) f.kind = NetFailureKind::ReplyTooLarge;
        return f;
    }
    return std::nullopt;
}

void CurlInternet::FtpAccount(const ServerAddress& host, std::string_view user, std::string_view password,
                              FtpEncryption encryption, std::string_view trustedKey) {
    if (h_->ftp) curl_easy_cleanup(h_->ftp);
    h_->ftp = nullptr;
    h_->ftpEncrypted = false;
    h_->lastResponse.clear();
    h_->pendingLine.clear();
    h_->ftpGreeted = false;
    h_->ftpTlsUncapped = false;
    h_->ftpHandshakeFailed = false;
    h_->learnt = {};
    h_->encryption = encryption;
    h_->trustedKey = std::string(trustedKey);
    h_->ftpHost = host;
    if (h_->ftpHost.scheme != "ftps") h_->ftpHost.scheme = "ftp";
    h_->user = std::string(user);
    h_->password = std::string(password);
}

bool CurlInternet::FtpEncrypted() const { return h_->ftpEncrypted || h_->authTakenHosts.count(HostPart(h_->ftpHost)) > 0; }

std::optional<NetFailure> CurlInternet::FtpSetDir(std::string_view folder) {
    if (!h_->Ftp()) return NetFailure{static_cast<int>(CURLE_FAILED_INIT), "The request could not be made.", {}, false};
    const CURLcode rc = h_->InFolder(folder, nullptr);
    if (h_->RetryWithoutTlsCap(rc)) return FtpSetDir(folder);
    if (rc != CURLE_OK) return h_->FtpFailure(rc, false);
    return std::nullopt;
}


// A step that transfers nothing: the login and the folder, then `commands`
// (taken over) in it.
CURLcode CurlInternet::Handles::InFolder(std::string_view folder, curl_slist* commands) {
    CURL* c = Ftp();
    if (!c) {
        curl_slist_free_all(commands);
        return CURLE_FAILED_INIT;
    }
    const std::string url = FtpUrl(folder, "");
    error[0] = 0;
    replies.clear();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(c, CURLOPT_PREQUOTE, nullptr);
    curl_easy_setopt(c, CURLOPT_POSTQUOTE, commands);
    Transfer t{};
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    const CURLcode rc = PerformFtp();
    curl_easy_setopt(c, CURLOPT_POSTQUOTE, nullptr);
    curl_slist_free_all(commands);
    return rc;
}

const std::map<std::string, Listed, std::less<>>& CurlInternet::Handles::FolderFiles(std::string_view folder) {
    if (const auto known = learnt.folderFiles.find(folder); known != learnt.folderFiles.end()) return known->second;
    std::map<std::string, Listed, std::less<>> files;
    InFolder(folder, Commands({"*STAT ."}));
    ForEachListed(replies, [&files](std::string_view line) {
        Listed file{true, true, ModeOfPermissions(line.substr(0, std::min<std::size_t>(line.size(), 10)))};
        const std::string_view name = ListedFileName(line, &file.size, &file.group);
        ReadGroup(file);
        if (!name.empty() && file.mode >= 0) files.emplace(name, std::move(file));
        if (const std::size_t arrow = name.find(" -> "); line.rfind('l', 0) == 0 && arrow != std::string_view::npos) {
            files.emplace(name.substr(0, arrow), Listed{.answered = true, .link = true});
        }
    });
    return learnt.folderFiles.emplace(std::string(folder), std::move(files)).first->second;
}

bool CurlInternet::Handles::Remove(std::string_view folder, const std::string& name) {
    return InFolder(folder, Commands({"DELE " + name})) == CURLE_OK;
}

namespace {
struct FetchSink {
    std::string* bytes = nullptr;
    std::size_t most = 0;
    bool tooLarge = false;
};
std::size_t OnFtpFetch(char* data, std::size_t size, std::size_t n, void* p) {
    auto* sink = static_cast<FetchSink*>(p);
    if (sink->bytes->size() + size * n > sink->most) {
        sink->tooLarge = true;
        return 0;
    }
    sink->bytes->append(data, size * n);
    return size * n;
}
}  // namespace

// The file is read whole (RETR) once the server said its size (SIZE, or
// the size it lists where it has no SIZE): the bytes are taken only where
// as many came. The server says the file is not there by RETR 550 where
// SIZE did not find it either (a server may refuse SIZE with 550 too), or
// by a refused RETR after SIZE 550; a RETR 550 after a SIZE that found it
// is a file this login may not read. Cancel is heard throughout, and the whole
// read has ten times the time-out, as a request has.
CurlInternet::Handles::Fetched CurlInternet::Handles::Fetch(std::string_view folder, const std::string& name,
                                                            const TransferTick& tick) {
    Fetched out;
    CURL* c = Ftp();
    if (!c) {
        out.rc = CURLE_FAILED_INIT;
        return out;
    }
    // In binary, where SIZE counts the bytes RETR sends (a server may refuse SIZE in ASCII).
    // Listed too, for a server without SIZE; the read then asks nothing
    // of its own, so a refusal in it is the read's.
    out.rc = InFolder(folder, Commands({"*TYPE I", "*STAT " + ListedName(name), "*SIZE " + name}));
    if (out.rc != CURLE_OK) return out;
    const std::optional<std::int64_t> size = HeldBytes(replies);
    const bool sizeMissing = !replies.empty() && FtpAnswerCode(replies.back()) == 550;
    const std::int64_t listedSize = ListedEntry(replies, name).size;
    out.found = size.has_value();
    const std::string url = FtpUrl(folder, name);
    error[0] = 0;
    replies.clear();
    std::string bytes;
    FetchSink sink{&bytes, static_cast<std::size_t>(kReplyMost)};
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(c, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
    // The library's own SIZE takes a refused one for a missing file.
    curl_easy_setopt(c, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
    curl_easy_setopt(c, CURLOPT_PREQUOTE, nullptr);
    curl_easy_setopt(c, CURLOPT_POSTQUOTE, nullptr);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnFtpFetch);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 10 * settings.timeoutSeconds);
    const TransferTick cancelOnly = [&tick](std::int64_t, std::int64_t) { return !tick || tick(-1, -1); };
    Transfer t{&cancelOnly};
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    lastRefusal.clear();
    out.rc = PerformFtp();
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 0L);
    curl_easy_setopt(c, CURLOPT_IGNORE_CONTENT_LENGTH, 0L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnDiscard);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, nullptr);
    out.cancelled = t.stopped;
    out.tooLarge = sink.tooLarge;
    // ProFTPD refuses a missing file's RETR with 450, and may do so while
    // the library is in the handshake of the file's connection, which it
    // then takes for the answer to a PASV of its own: the login is not
    // known to be in step, and a new one follows. Only the read's own last
    // answer counts (not a refused TYPE before it).
    if (out.rc != CURLE_OK && out.rc != CURLE_REMOTE_FILE_NOT_FOUND && out.rc != CURLE_FTP_COULDNT_RETR_FILE) {
        NewLogin();
    }
    const bool readRefused = out.rc != CURLE_OK && out.rc != CURLE_FTP_COULDNT_SET_TYPE && !replies.empty() &&
                             replies.back() == lastRefusal;
    const int refused = readRefused ? FtpAnswerCode(lastRefusal) : 0;
    if (refused == 550 || (refused == 450 && sizeMissing)) {
        if (size) out.unreadable = true;
        else out.missing = true;
        return out;
    }
    if (out.rc != CURLE_OK) return out;
    const std::int64_t expected = size ? *size : listedSize;
    if (expected >= 0 && expected == static_cast<std::int64_t>(bytes.size())) out.bytes = std::move(bytes);
    return out;
}

// A failed store in place is followed by a look at what the page is now,
// byte for byte: last week's, none, or neither; nothing for the new one,
// whole after all.
std::optional<SiteCopy> CurlInternet::Handles::Holds(std::string_view folder, const std::string& name,
                                                     const std::optional<std::string>& before, std::string_view data,
                                                     SiteCopy unasked) {
    const Fetched now = Fetch(folder, name);
    if (now.missing) return SiteCopy::None;
    if (!now.bytes) return unasked;
    if (before && *now.bytes == *before) return SiteCopy::EarlierKnown;
    if (*now.bytes == data) return std::nullopt;
    return SiteCopy::Cut;
}

// One store of `data` as `target`; with `page`, the page is listed first.
CurlInternet::Handles::Stored CurlInternet::Handles::Store(std::string_view folder, const std::string& target,
                                                           std::string_view data, std::size_t pieceSize,
                                                           const TransferTick& tick, std::string_view page,
                                                           bool listTarget) {
    Stored out;
    CURL* c = Ftp();
    if (!c) {
        out.rc = CURLE_FAILED_INIT;
        return out;
    }
    const std::string url = FtpUrl(folder, target);
    error[0] = 0;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    // Binary: the library says TYPE I once on each login.
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
    curl_slist* look = page.empty() ? nullptr : Commands({"*STAT " + ListedName(page)});
    curl_easy_setopt(c, CURLOPT_PREQUOTE, look);
    // Sent only once the server answered the store with 226. A server
    // without SIZE has the file's size read from its listing.
    curl_slist* size = listTarget || learnt.sizeRefused ? Commands({"*STAT " + ListedName(target), "*SIZE " + target})
                                                 : Commands({"*SIZE " + target});
    curl_easy_setopt(c, CURLOPT_POSTQUOTE, size);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(data.size()));
    PutSource source{data, std::max<std::size_t>(pieceSize, 1), 0, &tick};
    curl_easy_setopt(c, CURLOPT_READFUNCTION, OnFtpRead);
    curl_easy_setopt(c, CURLOPT_READDATA, &source);
    lastRefusal.clear();
    replies.clear();
    dataStarted = false;
    storeAnswerAt = std::string::npos;
    dataSocketOpened = false;
    passiveAnswered = false;
    // Cancel is also heard while the server is slow to take a piece.
    const TransferTick cancelOnly = [&tick](std::int64_t, std::int64_t) { return !tick || tick(-1, -1); };
    Transfer t{&cancelOnly};
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    storeSource = &source;
    storeTransfer = &t;
    out.rc = PerformFtp();
    storeSource = nullptr;
    storeTransfer = nullptr;
    curl_easy_setopt(c, CURLOPT_PREQUOTE, nullptr);
    curl_easy_setopt(c, CURLOPT_POSTQUOTE, nullptr);
    curl_slist_free_all(look);
    curl_slist_free_all(size);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 0L);
    out.cancelled = source.stopped || t.stopped;
    out.dataStarted = dataStarted;
    out.dataConnection = dataSocketOpened;
    out.storeAsked = passiveAnswered || dataSocketOpened || dataStarted;
    out.refusal = lastRefusal;
    const std::size_t opened = std::min(storeAnswerAt, replies.size());
    if (!page.empty()) out.page = ListedEntry(replies, page, 0, opened);
    if (out.rc == CURLE_OK) {
        out.stored = ListedEntry(replies, target, opened);
        out.held = HeldBytes(replies);
        if (out.held) {
            out.sizeAnswer = replies.back();
        } else {
            learnt.sizeRefused = true;
            if (!out.stored.answered) {
                InFolder(folder, Commands({"*STAT " + ListedName(target)}));
                out.stored = ListedEntry(replies, target);
            }
            if (out.stored.size >= 0) {
                out.held = out.stored.size;
                out.sizeAnswer = "STAT " + target + ": " + std::to_string(out.stored.size) + " bytes";
            }
        }
    }
    return out;
}

// The whole temporary takes the page's name and mode. A server that renames
// over no file gets the page moved aside first, and back if the new one
// will not take its name: the only whole copy is never deleted.
CurlInternet::Handles::Replaced CurlInternet::Handles::Replace(std::string_view folder, std::string_view name,
                                                                const std::string& temporary, const Listed& page,
                                                                const Listed& stored) {
    const std::string pageName(name);
    // A new file that has the page's mode already needs none set: known
    // once a temporary of the folder was listed, and only of a new one.
    const auto made = learnt.newFileModes.find(folder);
    const bool madeSo = made != learnt.newFileModes.end() && made->second == page.mode && page.mode >= 0 &&
                        FolderFiles(folder).count(temporary) == 0 && !FolderFiles(folder).empty();
    if (page.mode >= 0 && !madeSo) SetMode(folder, temporary, page.mode);
    if (page.mode >= 0 && learnt.chmodRefused) {
        // The server gave the temporary a mode of its own: only the page's
        // will do. A new file's is the folder's; a temporary an earlier run
        // left kept its own.
        const std::map<std::string, Listed, std::less<>>& files = FolderFiles(folder);
        const bool fresh = !files.empty() && files.count(temporary) == 0;
        if (!fresh || made == learnt.newFileModes.end()) {
            int mode = stored.mode;
            if (!stored.exists) {
                InFolder(folder, Commands({"*STAT " + ListedName(temporary)}));
                mode = ListedEntry(replies, temporary).mode;
            }
            if (fresh && mode >= 0) learnt.newFileModes.insert_or_assign(std::string(folder), mode);
            if (mode != page.mode) {
                Remove(folder, temporary);
                return {Replacement::InPlace, {}};
            }
        } else if (made->second != page.mode) {
            Remove(folder, temporary);
            return {Replacement::InPlace, {}};
        }
    }
    CURLcode rc = InFolder(folder, Commands({"RNFR " + temporary, "RNTO " + pageName}));
    if (rc == CURLE_OK) return {Replacement::Done, {}};
    const bool fromTaken = std::any_of(replies.begin(), replies.end(),
                                       [](const std::string& r) { return r.rfind("350", 0) == 0; });
    if (rc != CURLE_QUOTE_ERROR) {
        NetFailure f = FtpFailure(rc, false);
        Remove(folder, temporary);
        f.siteCopy = EarlierCopy(page);
        return {Replacement::Failed, f};
    }
    // Only a file the server listed goes aside.
    if (!fromTaken || !page.exists) {
        Remove(folder, temporary);
        return {Replacement::InPlace, {}};
    }
    const std::string aside = AsideName(name);
    const auto moveAside = [&] { return InFolder(folder, Commands({"RNFR " + pageName, "RNTO " + aside})) == CURLE_OK; };
    // A copy an earlier run could not delete is in the way: it goes first,
    // where the server lets it (the page itself is still in place).
    if (!moveAside() && !(Remove(folder, aside) && moveAside())) {
        if (FolderFiles(folder).count(aside) > 0 || ListedHere(folder, aside)) inTheWay.push_back(aside);
        if (!Remove(folder, temporary)) inTheWay.push_back(temporary);
        return {Replacement::InPlace, {}};
    }
    if (InFolder(folder, Commands({"RNFR " + temporary, "RNTO " + pageName})) == CURLE_OK) {
        if (Remove(folder, aside)) return {Replacement::Done, {}};
        // Published, with last week's copy left beside it: told, and the run
        // stops, as the same refusal would leave one beside every page.
        NetFailure f = FtpFailure(CURLE_QUOTE_ERROR, false);
        f.siteCopy = SiteCopy::NewWithCopyAside;
        return {Replacement::Failed, f};
    }
    NetFailure f = FtpFailure(CURLE_QUOTE_ERROR, false);
    if (InFolder(folder, Commands({"RNFR " + aside, "RNTO " + pageName})) == CURLE_OK) {
        Remove(folder, temporary);
        return {Replacement::InPlace, {}};
    }
    Remove(folder, temporary);
    f.siteCopy = SiteCopy::Aside;
    return {Replacement::Failed, f};
}

// What a failed store says, and what the next step may be.
CurlInternet::Handles::StoreFault CurlInternet::Handles::FaultOf(const Stored& s, std::int64_t sent) {
    StoreFault out;
    const bool cut = s.rc == CURLE_OK && s.held && *s.held != sent;
    NetFailure& f = out.failure;
    if (cut) {
        f = NetFailure{static_cast<int>(CURLE_PARTIAL_FILE),
                       "The server holds " + std::to_string(*s.held) + " of the " + std::to_string(sent) +
                           " bytes sent.",
                       s.sizeAnswer, false};
    } else if (s.rc == CURLE_OK) {
        // Neither SIZE nor a listing says what the server holds: not taken as whole.
        f = NetFailure{static_cast<int>(CURLE_PARTIAL_FILE),
                       "The server would not say how many of the " + std::to_string(sent) +
                           " bytes sent it holds (SIZE, STAT).",
                       {}, false};
    } else {
        f = FtpFailure(s.rc, false);
    }
    f.cutShort = cut;
    if (!s.refusal.empty() && !cut) f.serverResponse = s.refusal;
    const int refusal = FtpAnswerCode(s.refusal);
    // A refused connection for the file: 425 (not opened), 426 (cut
    // short), 522 (the TLS session not resumed), its handshake failed,
    // or it could not be made at all.
    // The server may refuse the name or the room while the file's
    // connection is still being made, which then fails too.
    out.noRoom = refusal == 451 || refusal == 452 || refusal == 552;
    out.tooLarge = refusal == 552;
    out.nameRefused = !s.dataStarted && (refusal == 550 || refusal == 553 || refusal == 450 || refusal == 532);
    const bool dataHandshakeFailed =
        s.rc == CURLE_SSL_CONNECT_ERROR && !ControlHandshakeFailed(s.rc) && !out.nameRefused && !out.noRoom;
    const bool dataRefused = refusal == 425 || refusal == 426 || refusal == 522 || dataHandshakeFailed ||
                             (s.rc == CURLE_COULDNT_CONNECT && s.dataConnection);
    const bool closed = refusal == 0 && (s.rc == CURLE_SEND_ERROR || s.rc == CURLE_RECV_ERROR);
    if (dataRefused) f.kind = NetFailureKind::DataConnectionRefused;
    out.again = dataRefused || closed || cut;
    // A login that failed stored nothing.
    out.loginFailed = f.kind != NetFailureKind::Other && f.kind != NetFailureKind::ConnectionClosed &&
                      f.kind != NetFailureKind::NoAnswer && f.kind != NetFailureKind::DataConnectionRefused;
    return out;
}

// Told as having no room where the server said so on the way.
void CurlInternet::Handles::NoRoomSaid(NetFailure& f, const std::string& roomRefusal) const {
    if (roomRefusal.empty()) return;
    f.kind = NetFailureKind::NoRoom;
    // Only a refusal is the server's reason, never a SIZE answer ("213 100000").
    if (FtpAnswerCode(f.serverResponse) < 400) f.serverResponse = roomRefusal;
}

// The file goes up under a temporary name and takes the page's name only
// once the server holds every byte, so a refused, cut or failed store
// leaves the page the site had (ViaTemporary). Where the server will not
// have that, the page goes in place: read back, stored over its name, and
// put back if that fails (StoreOver).
std::optional<NetFailure> CurlInternet::Handles::Put(std::string_view folder, std::string_view name,
                                                     std::string_view data, std::size_t pieceSize,
                                                     const TransferTick& tick) {
    // The name also goes into commands of their own.
    if (name.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
        return NetFailure{static_cast<int>(CURLE_URL_MALFORMAT), "The file name holds a line break.", {}, false};
    }
    if (!Ftp()) return NetFailure{static_cast<int>(CURLE_FAILED_INIT), "The request could not be made.", {}, false};
    inTheWay.clear();
    Listed page = KnownPage(folder, name);
    Temporary t;
    if (!InPlaceAtOnce(folder, page)) {
        t = ViaTemporary(folder, name, data, pieceSize, tick, page);
        if (t.how == Temporary::How::Done) return std::nullopt;
        if (t.how == Temporary::How::Failed) return t.failure;
    }
    return StoreOver(folder, std::string(name), data, pieceSize, tick, page, t.roomRefusal, std::move(t.readBack));
}

// The page as the folder's listing showed it, or left it out, so that it
// needs no listing of its own. A listing with no file in it may be a
// server's way of not listing a folder, and one without "-a" leaves out
// names that start with ".": those pages are asked about. The folder is
// listed once a page has gone up: the login is then known to work, and a
// failing one is not tried once more for the listing. A listing never says
// a page is absent: only the server's answer for the name does.
Listed CurlInternet::Handles::KnownPage(std::string_view folder, std::string_view name) {
    if (!learnt.pageStored) return {};
    const std::map<std::string, Listed, std::less<>>& files = FolderFiles(folder);
    if (const auto listed = files.find(name); listed != files.end()) return listed->second;
    if (!files.empty() && name.rfind('.', 0) != 0) return {true, false, -1};
    return {};
}

// No temporary will do where the server showed it stores in place, or where
// the page's group is not the one new files of the folder get (its
// temporary would not keep it) or cannot be seen.
bool CurlInternet::Handles::InPlaceAtOnce(std::string_view folder, const Listed& page) const {
    if (learnt.storeInPlace) return true;
    const auto made = learnt.newFileGroups.find(folder);
    return (page.exists && !page.group.empty() && made != learnt.newFileGroups.end() && made->second != page.group) ||
           (page.groupHidden && GroupMatters(page));
}

// The page under its temporary name, once more on a new login after a
// refused or cut connection, and once more after a temporary an earlier run
// left in the way was removed. `page` is completed where the store listed it.
CurlInternet::Handles::Temporary CurlInternet::Handles::ViaTemporary(std::string_view folder, std::string_view name,
                                                                     std::string_view data, std::size_t pieceSize,
                                                                     const TransferTick& tick, Listed& page) {
    const std::string temporary = TemporaryName(name);
    const auto sent = static_cast<std::int64_t>(data.size());
    // No temporary of an earlier run is there: the one stored is surely new.
    const bool temporaryFresh =
        learnt.pageStored && !FolderFiles(folder).empty() && FolderFiles(folder).count(temporary) == 0;
    bool listedAlone = false;   // the page was listed on its own
    bool anotherLogin = true;   // a refused or cut connection: once more, on a new login
    bool leftoverGone = false;  // a temporary the server would not overwrite was removed
    const auto inPlaceFromNowOn = [this](std::string roomRefusal = {}) {
        learnt.storeInPlace = true;
        return Temporary{Temporary::How::InPlace, {}, std::move(roomRefusal)};
    };
    for (;;) {
        // The mode the server gives a new file is learnt once a folder, from
        // a temporary that is surely new.
        const bool learnMode = temporaryFresh && learnt.newFileModes.count(folder) == 0;
        Stored s = Store(folder, temporary, data, pieceSize, tick, page.answered ? std::string_view{} : name,
                         learnMode);
        if (RetryWithoutTlsCap(s.rc)) continue;
        if (!page.answered) {
            page = s.page;
            listedAlone = true;
        }
        if (learnMode && s.stored.exists) learnt.newFileModes.insert_or_assign(std::string(folder), s.stored.mode);
        if (temporaryFresh && s.stored.exists && !s.stored.group.empty()) {
            learnt.newFileGroups.insert_or_assign(std::string(folder), s.stored.group);
        }
        if (s.cancelled) {
            NetFailure f = FtpFailure(s.rc, true);
            // On a new login where the cancelled store closed the last.
            Remove(folder, temporary);
            f.siteCopy = EarlierCopy(page);
            return {Temporary::How::Failed, f};
        }
        // The file's connection failed before the server answered the store:
        // the library may since have sent a command of its own (PASV after
        // a failed EPSV) and read that answer for the store's, so what the
        // login reads next is not known to answer what it sends. A new one.
        if (s.rc != CURLE_OK && s.dataConnection && !s.dataStarted) NewLogin();
        if (s.rc == CURLE_OK && s.held && *s.held == sent) {
            return TemporaryWhole(folder, name, temporary, page, s.stored, listedAlone, temporaryFresh, tick);
        }
        StoreFault fault = FaultOf(s, sent);
        NetFailure& f = fault.failure;
        f.siteCopy = EarlierCopy(page);
        if (fault.nameRefused) {
            // A temporary left by an earlier run that the server will not
            // overwrite goes first; a server that makes no new name takes
            // the page in place.
            if (!leftoverGone && Remove(folder, temporary)) {
                leftoverGone = true;
                continue;
            }
            if (!leftoverGone && ListedHere(folder, temporary)) inTheWay.push_back(temporary);
            return inPlaceFromNowOn();
        }
        if (!fault.loginFailed) Remove(folder, temporary);
        const std::string roomRefusal = fault.noRoom ? s.refusal : std::string();
        // No room for a second copy: in place, where the old page's room
        // is freed. A file too large for the server is as large in place.
        if (fault.noRoom && !fault.tooLarge) return inPlaceFromNowOn(roomRefusal);
        if (fault.again && anotherLogin) {
            anotherLogin = false;
            NewLogin();
            continue;
        }
        for (const std::string& copy : inTheWay) f.inTheWay += (f.inTheWay.empty() ? "" : " and ") + copy;
        if (!fault.loginFailed) NoRoomSaid(f, roomRefusal);
        return {Temporary::How::Failed, f};
    }
}

// The server holds the whole temporary: it takes the page's name, unless
// what the page has would not go with it (its group), or the page could
// not be listed, so neither its mode: then it goes in place, which keeps them.
CurlInternet::Handles::Temporary CurlInternet::Handles::TemporaryWhole(std::string_view folder, std::string_view name,
                                                                       const std::string& temporary, Listed& page,
                                                                       Listed stored, bool listedAlone,
                                                                       bool temporaryFresh, const TransferTick& tick) {
    const auto inPlace = [&] {
        Remove(folder, temporary);
        return Temporary{};
    };
    if (!page.exists && !page.link) page.link = ListedAsLink(folder, name);
    if (!page.link && (!page.answered || (listedAlone && !page.exists))) {
        // A server may list nothing where it will not list: unless it says
        // it has no such page, the page goes in place, from the copy read back now.
        Fetched readBack = Fetch(folder, std::string(name), tick);
        if (!readBack.missing) {
            learnt.storeInPlace = true;
            Temporary t = inPlace();
            t.readBack = std::move(readBack);
            return t;
        }
        page.absent = true;
    }
    // Whether the temporary has the page's group cannot be seen: in place,
    // which keeps it on a server that writes into the file.
    if (page.groupHidden && GroupMatters(page)) return inPlace();
    if (page.exists && !page.group.empty()) {
        // The temporary takes its group with it.
        std::string group = stored.exists ? stored.group : std::string();
        if (const auto known = learnt.newFileGroups.find(folder);
            group.empty() && temporaryFresh && known != learnt.newFileGroups.end()) {
            group = known->second;
        }
        if (group.empty() && InFolder(folder, Commands({"*STAT " + ListedName(temporary)})) == CURLE_OK) {
            stored = ListedEntry(replies, temporary);
            group = stored.group;
        }
        if (!group.empty() && group != page.group) return inPlace();
    }
    Replaced r = Replace(folder, name, temporary, page, stored);
    if (r.how == Replacement::Done) return {Temporary::How::Done};
    if (r.how == Replacement::Failed) return {Temporary::How::Failed, r.failure};
    learnt.storeInPlace = true;
    return {};
}

// A store over the page's own name. Last week's page is held whole first
// (read back, checked by its size) or the server said it has none: else
// it is not written over. From the moment the store is asked for, the page
// counts as touched: a store that fails puts the held page back (or deletes
// the one the site did not have) and asks the server what it holds. A link
// is never stored through.
std::optional<NetFailure> CurlInternet::Handles::StoreOver(std::string_view folder, const std::string& name,
                                                           std::string_view data, std::size_t pieceSize,
                                                           const TransferTick& tick, Listed page,
                                                           const std::string& roomRefusal,
                                                           std::optional<Fetched> readBack) {
    const auto notWrittenOver = [&](std::string why, std::string said, SiteCopy copy) {
        NetFailure f{static_cast<int>(CURLE_REMOTE_ACCESS_DENIED), std::move(why), std::move(said), false};
        f.kind = NetFailureKind::NotWrittenOver;
        f.siteCopy = copy;
        return f;
    };
    if (!page.answered && InFolder(folder, Commands({"*STAT " + ListedName(name)})) == CURLE_OK) {
        page = ListedEntry(replies, name);
    }
    if (!page.exists && !page.link) page.link = ListedAsLink(folder, name);
    if (page.link) {
        return notWrittenOver("it is a link on the site, and a page is never written through a link; replace the "
                              "link with a file on the site and publish again",
                              {}, SiteCopy::EarlierKnown);
    }
    Fetched last = readBack ? std::move(*readBack) : Fetch(folder, name, tick);
    while (RetryWithoutTlsCap(last.rc)) last = Fetch(folder, name, tick);
    if (last.cancelled) {
        NetFailure f = FtpFailure(last.rc, true);
        f.siteCopy = EarlierCopy(page);
        return f;
    }
    page.absent = last.missing;
    if (last.found) page.exists = true;
    if (!last.bytes && !last.missing) {
        const SiteCopy copy = EarlierCopy(page);
        const std::string readBack = "the program reads the copy on the site back before writing over it";
        if (last.unreadable) {
            return notWrittenOver(readBack + ", and this login may not read it; let the login read it and publish "
                                             "again",
                                  lastRefusal, copy);
        }
        if (last.tooLarge) {
            return notWrittenOver(readBack + ", and it is over " + std::to_string(kReplyMost >> 20) +
                                      " MB; remove it on the site and publish again",
                                  {}, copy);
        }
        if (last.rc == CURLE_OK) {
            return notWrittenOver(readBack + ", and it could not be read whole; publish again", {}, copy);
        }
        NetFailure f = FtpFailure(last.rc, false);
        f.siteCopy = copy;
        if (f.kind == NetFailureKind::Other) NoRoomSaid(f, roomRefusal);
        return f;
    }
    const std::int64_t sent = static_cast<std::int64_t>(data.size());
    // The store is not broken off: Cancel then takes effect once the page
    // is whole, as a cut one would replace the page the site had.
    const TransferTick finishing = [&tick](std::int64_t done, std::int64_t total) {
        if (tick) tick(done, total);
        return true;
    };
    // A server that stores every file anew (ProFTPD's HiddenStores) gives
    // the page the group and mode of new files: listed after the store.
    const auto stored = [](const PageAccess& access) -> std::optional<NetFailure> {
        if (access.Kept()) return std::nullopt;
        NetFailure f{0, {}, {}, false};
        f.kind = NetFailureKind::AccessNotKept;
        f.access = access;
        return f;
    };
    bool anotherLogin = true;
    SiteCopy touched = SiteCopy::NotAPage;  // what the failed stores left, as far as their answers tell
    for (;;) {
        const Stored s = Store(folder, name, data, pieceSize, finishing, {}, page.mode >= 0);
        if (RetryWithoutTlsCap(s.rc)) continue;
        if (s.rc != CURLE_OK && s.dataConnection && !s.dataStarted) NewLogin();
        if (s.rc == CURLE_OK && s.held && *s.held == sent) return stored(Landed(folder, name, page, s.stored));
        StoreFault fault = FaultOf(s, sent);
        NetFailure& f = fault.failure;
        // A store the server refused by name (before its 150) opened nothing.
        if ((s.rc == CURLE_OK || s.storeAsked) && !fault.nameRefused) {
            touched = fault.failure.cutShort ? SiteCopy::Cut : SiteCopy::Unknown;
        }
        if (fault.again && anotherLogin) {
            anotherLogin = false;
            NewLogin();
            continue;
        }
        f.siteCopy = EarlierCopy(page);
        if (touched != SiteCopy::NotAPage) {
            f.siteCopy = touched;
            if (!fault.loginFailed) {
                const std::optional<SiteCopy> now =
                    PutBack(folder, name, last.bytes, page, data, pieceSize, touched, f.access);
                if (!now) return stored(f.access);
                f.siteCopy = *now;
                // The count of bytes held was of the failed store, no longer there.
                if (*now != SiteCopy::Cut && f.cutShort) {
                    f.text += " The copy it had before was put back whole.";
                    if (*now == SiteCopy::None) f.text = "The server held a part of the bytes sent; it was deleted.";
                }
            }
        }
        for (const std::string& c : inTheWay) f.inTheWay += (f.inTheWay.empty() ? "" : " and ") + c;
        if (!fault.loginFailed) NoRoomSaid(f, fault.noRoom ? s.refusal : roomRefusal);
        return f;
    }
}

bool CurlInternet::Handles::SetMode(std::string_view folder, const std::string& name, int mode) {
    if (learnt.chmodRefused) return false;
    CURLcode rc = InFolder(folder, Commands({ModeCommand(mode, name)}));
    // A login the server closed (421) is not a refusal: asked again on a new one.
    if (rc != CURLE_OK && rc != CURLE_QUOTE_ERROR) {
        NewLogin();
        rc = InFolder(folder, Commands({ModeCommand(mode, name)}));
    }
    if (rc != CURLE_OK) learnt.chmodRefused = true;
    return rc == CURLE_OK;
}

// The page is whole on the site, this week's or last week's put back. A
// server that made it anew gave it the mode and group of its new files: the
// mode is set back, and what was not kept, or cannot be seen, is told.
// `stored`: the page as listed after the store, where it was.
PageAccess CurlInternet::Handles::Landed(std::string_view folder, const std::string& name, const Listed& page,
                                         Listed stored) {
    PageAccess out;
    if (page.mode < 0) return out;  // nothing known of it to keep
    if (!stored.answered && InFolder(folder, Commands({"*STAT " + ListedName(name)})) == CURLE_OK) {
        stored = ListedEntry(replies, name);
    }
    if (!stored.exists || stored.mode != page.mode) out.modeKept = SetMode(folder, name, page.mode);
    out.group = GroupNow(page, stored);
    return out;
}

// After a store in place failed, on a new login (the failed one may be
// closed, or out of step): the server is asked what the page is first, as
// the store may have failed after the page was whole (a 421 after its 226).
// Otherwise the page the site had is stored again and checked by its size;
// a page the server said it did not have is deleted. The server is then
// asked what it holds wherever that did not succeed.
std::optional<SiteCopy> CurlInternet::Handles::PutBack(std::string_view folder, const std::string& name,
                                                       const std::optional<std::string>& before, const Listed& page,
                                                       std::string_view data, std::size_t pieceSize,
                                                       SiteCopy touched, PageAccess& access) {
    NewLogin();
    access = {};
    if (page.groupHidden && GroupMatters(page)) access.group = PageGroup::Unknown;
    const Fetched now = Fetch(folder, name);
    if (now.bytes && (*now.bytes == data || (before && *now.bytes == *before))) {
        access = Landed(folder, name, page, {});
        if (*now.bytes == data) return std::nullopt;
        return SiteCopy::EarlierKnown;
    }
    if (before) {
        const TransferTick quiet;
        const Stored back = Store(folder, name, *before, pieceSize, quiet, {}, page.mode >= 0);
        if (back.rc == CURLE_OK && back.held && *back.held == static_cast<std::int64_t>(before->size())) {
            // A server that deleted the cut page (ProFTPD's DeleteAbortedStores)
            // made last week's anew, of its own mode and group.
            access = Landed(folder, name, page, back.stored);
            return SiteCopy::EarlierKnown;
        }
    } else if (page.absent && Remove(folder, name)) {
        return SiteCopy::None;
    }
    return Holds(folder, name, before, data, touched);
}

std::optional<NetFailure> CurlInternet::FtpPut(std::string_view folder, std::string_view name, std::string_view data,
                                               std::size_t pieceSize, const TransferTick& tick) {
    std::optional<NetFailure> f = h_->Put(folder, name, data, pieceSize, tick);
    if (!f || f->kind == NetFailureKind::AccessNotKept) h_->learnt.pageStored = true;
    return f;
}

}  // namespace zb
