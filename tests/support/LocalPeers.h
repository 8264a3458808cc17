// Servers on 127.0.0.1 that the transfer tests talk to, each started on a
// free port in a private folder and stopped with its fixture: HttpPeer (a
// small web server that records each request and answers scripted replies,
// standing in for the maker's server script), FtpPeer (pyftpdlib with its
// command log, with or without encryption, or full), VsftpdPeer (a real
// server that requires TLS, or TLS 1.3 alone), ScriptedFtpPeer (a party
// that answers as far as its script goes) and three ports that never answer
// (one refuses connections, one takes them and stays silent, one takes them
// and closes them). A peer that cannot start throws, naming the Debian
// package. Each peer and its server end with the test process however it
// ends (a crash, a kill, ctest's time-out), and remove their folder then.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

#include "support/Files.h"
#include "support/PeerRegistry.h"
#include "support/TestEnv.h"

namespace zbtest {

inline std::string PeerFileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// How a peer's start is bounded: the time it has to write its port, far
// beyond a busy machine's start-up time, and what a test puts in its folder
// before it starts. With `rootBytes` the login folder is a filesystem of
// its own that holds that many bytes, which only the peer and its server
// see (peer_lifetime.py).
struct PeerStart {
    std::chrono::milliseconds limit = std::chrono::seconds(60);
    std::function<void(const std::filesystem::path&)> prepare = {};
    std::uint64_t rootBytes = 0;
};

// What a peer that was to have a filesystem of its own says when this
// machine gives it none (peer_lifetime.py): a test then cannot run here.
inline constexpr std::string_view kNoRoomOfItsOwn = "no filesystem of its own for the server's folder";

// One peer process: the system's python3 running a script in a private
// folder, which the script fills with its port, log and records. A peer that
// does not start, or does not end when asked, is ended within a bounded time,
// and its failure says what the peer wrote to its standard error.
class PeerProcess {
public:
    PeerProcess(PeerKind kind, std::vector<std::string> args, const PeerStart& start = {})
        : PeerProcess(Known{}, ScriptOf(kind), std::move(args), SpecOf(kind).package, start) {}
    // A script the test wrote itself; the peers of tests/support start by
    // their kind, so that the peer tests know them all.
    PeerProcess(const std::filesystem::path& script, std::vector<std::string> args, const std::string& package,
                const PeerStart& start = {})
        : PeerProcess(Known{}, Unlisted(script), std::move(args), package, start) {}
    ~PeerProcess() {
        if (pid_ > 0) {
            End();
            ::close(lifeline_);
        }
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    int Port() const { return port_; }
    const std::filesystem::path& Folder() const { return folder_; }
    // The login folder as the server sees it: on a filesystem of its own,
    // through the peer's view of the files.
    std::filesystem::path Root() const {
        const std::filesystem::path root = folder_ / "root";
        return smallRoot_ ? std::filesystem::path("/proc") / std::to_string(pid_) / "root" / root.relative_path() : root;
    }

private:
    struct Known {};
    static const std::filesystem::path& Unlisted(const std::filesystem::path& script) {
        std::error_code same;
        if (std::filesystem::equivalent(script.parent_path(), PeerScriptFolder(), same))
            throw std::runtime_error(script.filename().string() + " is a peer of tests/support: start it by its PeerKind");
        return script;
    }

    PeerProcess(Known, const std::filesystem::path& script, std::vector<std::string> args, const std::string& package,
                const PeerStart& start) {
        folder_ = MakeFolderBeside("zbpeer");
        if (start.rootBytes > 0) {
            std::ofstream(folder_ / "room") << start.rootBytes;
            smallRoot_ = true;
        }
        if (start.prepare) start.prepare(folder_);
        const std::string python = kSystemPython;
        if (!std::filesystem::exists(python)) throw std::runtime_error("the test peer needs python3 (Debian package python3)");
        std::vector<std::string> all = {python, script.string(), folder_.string()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        // The peer's input is a pipe whose writing end only this process
        // holds (no other child inherits it): the peer reads its end when
        // this process ends, however it ends, and ends with its server.
        int life[2];
        if (::pipe2(life, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the test peer");
        lifeline_ = life[1];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, life[0], 0);
        const std::string errors = (folder_ / "stderr.txt").string();
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int rc = posix_spawn(&pid_, python.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(life[0]);
        if (rc != 0) {
            ::close(lifeline_);
            throw std::runtime_error("the test peer could not be started");
        }
        const auto until = std::chrono::steady_clock::now() + start.limit;
        while (!std::filesystem::exists(folder_ / "port")) {
            int status = 0;
            const bool ended = waitpid(pid_, &status, WNOHANG) == pid_;
            if (ended || std::chrono::steady_clock::now() > until) {
                if (!ended) End();
                pid_ = 0;
                ::close(lifeline_);
                const std::string said = PeerFileText(folder_ / "stderr.txt");
                std::error_code ec;
                std::filesystem::remove_all(folder_, ec);
                throw std::runtime_error(
                    "the test peer " + script.filename().string() +
                    (ended ? " ended before it started"
                           : " did not start within " +
                                 std::to_string(std::chrono::duration_cast<std::chrono::seconds>(start.limit).count()) +
                                 " s") +
                    " (Debian package " + package + "): " + said);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        port_ = std::stoi(PeerFileText(folder_ / "port"));
    }

    static std::filesystem::path ScriptOf(PeerKind kind) {
        const PeerSpec spec = SpecOf(kind);
        if (spec.launch != PeerSpec::Launch::FolderScript)
            throw std::runtime_error(spec.program + " is not a peer that runs in a folder of its own");
        return PeerScriptFolder() / spec.program;
    }

    // SIGTERM, and SIGKILL for a peer still there 10 s later; a peer's own
    // server ends with it (each peer sees to that).
    void End() {
        kill(pid_, SIGTERM);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (waitpid(pid_, nullptr, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    std::filesystem::path folder_;
    pid_t pid_ = 0;
    int lifeline_ = -1;
    int port_ = 0;
    bool smallRoot_ = false;
};

struct PeerReply {
    int status = 200;
    std::string body = "<ZBRC=0>";
    std::vector<std::pair<std::string, std::string>> headers = {};
    std::string length = "auto";  // "auto", "none" or the number to announce
    double delay = 0;             // seconds before the answer
    int trickleMs = 0;            // pause after each piece
    int piece = 0;                // bytes per piece (0: all at once)
    int repeat = 1;               // the body sent that many times over
};

struct PeerRequest {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The first header of that name (any case); "" when absent.
    std::string Header(std::string_view name) const {
        for (const auto& [k, v] : headers) {
            if (QString::fromStdString(k).compare(QString::fromUtf8(name.data(), static_cast<int>(name.size())),
                                                  Qt::CaseInsensitive) == 0) {
                return v;
            }
        }
        return {};
    }
    bool HasHeader(std::string_view name) const {
        for (const auto& [k, v] : headers) {
            if (QString::fromStdString(k).compare(QString::fromUtf8(name.data(), static_cast<int>(name.size())),
                                                  Qt::CaseInsensitive) == 0) {
                return true;
            }
        }
        return false;
    }
};

class HttpPeer {
public:
    HttpPeer() : process_(PeerKind::Http, {}) {}

    int Port() const { return process_.Port(); }
    std::string Address() const { return "127.0.0.1:" + std::to_string(Port()); }

    // The replies of the next requests, in order; later requests get
    // 200 "<ZBRC=0>".
    void Script(const std::vector<PeerReply>& replies) {
        QJsonArray all;
        const std::size_t served = Requests().size();
        for (std::size_t i = 0; i < served; ++i) all.append(QJsonObject{});
        for (const PeerReply& r : replies) all.append(ReplyJson(r));
        const std::filesystem::path tmp = process_.Folder() / "replies.tmp";
        std::ofstream(tmp, std::ios::binary) << QJsonDocument(all).toJson().toStdString();
        std::filesystem::rename(tmp, process_.Folder() / "replies.json");
    }

    // Every request for a GET path, or every form post whose Action field is
    // `action` (key "Action=" + action), gets `reply`, whatever the order.
    void Route(const std::string& key, const PeerReply& reply) {
        routes_[QString::fromStdString(key)] = ReplyJson(reply);
        const std::filesystem::path tmp = process_.Folder() / "routes.tmp";
        std::ofstream(tmp, std::ios::binary) << QJsonDocument(routes_).toJson().toStdString();
        std::filesystem::rename(tmp, process_.Folder() / "routes.json");
    }

    std::vector<PeerRequest> Requests() const {
        std::vector<PeerRequest> out;
        std::istringstream lines(PeerFileText(process_.Folder() / "requests.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
            PeerRequest r;
            r.method = o["method"].toString().toStdString();
            r.path = o["path"].toString().toStdString();
            for (const QJsonValue& h : o["headers"].toArray()) {
                r.headers.emplace_back(h.toArray()[0].toString().toStdString(), h.toArray()[1].toString().toStdString());
            }
            r.body = QByteArray::fromBase64(o["body_b64"].toString().toLatin1()).toStdString();
            out.push_back(std::move(r));
        }
        return out;
    }

private:
    static QJsonObject ReplyJson(const PeerReply& r) {
        QJsonObject o;
        o["status"] = r.status;
        o["body_b64"] = QString::fromLatin1(QByteArray::fromStdString(r.body).toBase64());
        QJsonArray headers;
        for (const auto& [k, v] : r.headers) headers.append(QJsonArray{QString::fromStdString(k), QString::fromStdString(v)});
        o["headers"] = headers;
        if (r.length == "auto" || r.length == "none") {
            o["length"] = QString::fromStdString(r.length);
        } else {
            o["length"] = std::stoi(r.length);
        }
        o["delay"] = r.delay;
        o["trickle_ms"] = r.trickleMs;
        o["piece"] = r.piece;
        o["repeat"] = r.repeat;
        return o;
    }

    PeerProcess process_;
    QJsonObject routes_;
};

// Offered: encryption on offer; OnlyTls13: TLS 1.3 and no older version;
// OnlyTls11: no version newer than TLS 1.1.
enum class FtpPeerTls { Off, Offered, OnlyTls13, OnlyTls11 };

class FtpPeer {
public:
    FtpPeer(std::string user = "organiser", std::string password = "s3cret pass", FtpPeerTls tls = FtpPeerTls::Off,
            const PeerStart& start = {})
        : user_(std::move(user)), password_(std::move(password)),
          process_(PeerKind::Ftp, Arguments(user_, password_, tls), start) {}

    int Port() const { return process_.Port(); }
    std::string Address() const { return "127.0.0.1:" + std::to_string(Port()); }
    const std::string& User() const { return user_; }
    const std::string& Password() const { return password_; }
    // The login folder, as the server sees it.
    std::filesystem::path Root() const { return process_.Root(); }
    // The server's self-signed certificate (any FtpPeerTls but Off).
    std::filesystem::path Certificate() const { return process_.Folder() / "cert.pem"; }
    std::string Log() const { return PeerFileText(process_.Folder() / "ftp.log"); }
    // The commands received, in order, each without the client's prefix.
    std::vector<std::string> Commands() const {
        std::vector<std::string> out;
        std::istringstream lines(Log());
        for (std::string line; std::getline(lines, line);) {
            const std::size_t at = line.find("<- ");
            if (at != std::string::npos) out.push_back(line.substr(at + 3));
        }
        return out;
    }
    int Logins() const {
        int n = 0;
        std::istringstream lines(Log());
        for (std::string line; std::getline(lines, line);) n += line.find("logged in.") != std::string::npos;
        return n;
    }

private:
    static std::vector<std::string> Arguments(const std::string& user, const std::string& password, FtpPeerTls tls) {
        switch (tls) {
            case FtpPeerTls::Off: return {user, password};
            case FtpPeerTls::Offered: return {user, password, "tls"};
            case FtpPeerTls::OnlyTls13: return {user, password, "tls13"};
            case FtpPeerTls::OnlyTls11: return {user, password, "tls11"};
        }
        return {user, password};
    }

    std::string user_, password_;
    PeerProcess process_;
};

// pyftpdlib taking no connection: each is greeted with "421 Too many
// connections..." and closed.
class FullFtpPeer {
public:
    FullFtpPeer() : process_(PeerKind::Ftp, {"organiser", "s3cret pass", "full"}) {}
    std::string Address() const { return "127.0.0.1:" + std::to_string(process_.Port()); }

private:
    PeerProcess process_;
};

// vsftpd, TLS required and the TLS session resumed on each data connection
// (its default), logged in to anonymously with any password; the test's own
// self-signed certificate, which Renew replaces by a new one. With `tls13`
// it speaks TLS 1.3 alone.
class VsftpdPeer {
public:
    // `settings`: lines of vsftpd's configuration in place of the peer's own
    // ("cmds_denied=RNTO").
    explicit VsftpdPeer(bool tls13 = false, std::vector<std::string> settings = {}, const PeerStart& start = {})
        : process_(PeerKind::Vsftpd, Arguments(tls13, std::move(settings)), start) {}

    int Port() const { return process_.Port(); }
    std::string Address() const { return "127.0.0.1:" + std::to_string(Port()); }
    std::string User() const { return "anonymous"; }
    std::filesystem::path Root() const { return process_.Root(); }
    std::filesystem::path Certificate() const { return process_.Folder() / "cert.pem"; }
    std::string Log() const { return PeerFileText(process_.Folder() / "vsftpd.log"); }
    // The commands received, in order.
    std::vector<std::string> Commands() const {
        std::vector<std::string> out;
        std::istringstream lines(Log());
        const std::string mark = "FTP command: Client \"127.0.0.1\", \"";
        for (std::string line; std::getline(lines, line);) {
            const std::size_t at = line.find(mark);
            if (at != std::string::npos && line.size() > at + mark.size()) {
                out.push_back(line.substr(at + mark.size(), line.size() - at - mark.size() - 1));
            }
        }
        return out;
    }
    // A new certificate (and key) for the sessions that follow.
    void Renew() {
        std::ofstream(process_.Folder() / "renew").close();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!std::filesystem::exists(process_.Folder() / "renewed")) {
            if (std::chrono::steady_clock::now() > until) throw std::runtime_error("the test peer kept its certificate");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::filesystem::remove(process_.Folder() / "renewed");
    }

private:
    static std::vector<std::string> Arguments(bool tls13, std::vector<std::string> settings) {
        if (tls13) settings.insert(settings.begin(), "tls13");
        return settings;
    }

    PeerProcess process_;
};

// A scripted FTP party (scripted_ftp_peer.py): AuthThenBreak takes AUTH on
// the first connection and breaks the TLS handshake, then refuses AUTH;
// RefuseData empties each file it is to store and refuses the connection
// that carries it (522). Any login is taken.
class ScriptedFtpPeer {
public:
    enum Script { AuthThenBreak, RefuseData, LongAnswer };
    explicit ScriptedFtpPeer(Script script)
        : process_(PeerKind::ScriptedFtp, {script == AuthThenBreak ? "auth-then-break"
                                           : script == RefuseData  ? "refuse-data"
                                                                   : "long-answer"}) {}
    std::string Address() const { return "127.0.0.1:" + std::to_string(process_.Port()); }
    int Port() const { return process_.Port(); }
    std::filesystem::path Root() const { return process_.Root(); }
    // The commands received, each with the number of its connection (from 1).
    std::vector<std::pair<int, std::string>> Commands() const {
        std::vector<std::pair<int, std::string>> out;
        std::istringstream lines(PeerFileText(process_.Folder() / "commands.log"));
        for (std::string line; std::getline(lines, line);) {
            const std::size_t blank = line.find(' ');
            if (blank != std::string::npos) out.emplace_back(std::stoi(line.substr(0, blank)), line.substr(blank + 1));
        }
        return out;
    }

private:
    PeerProcess process_;
};

// A port on 127.0.0.1 that never answers: Refusing is bound but does not
// listen, so a connection is refused; Silent takes connections but never
// says a word, and notes how each was let go; Closing takes each connection
// and closes it at once.
class DeadPort {
public:
    enum Kind { Refusing, Silent, Closing };
    // How a client let a Silent connection go. Once the client has ended
    // its side, one byte goes back: a socket the client closed answers it
    // with a reset, one it still holds open (waiting for this side) takes it.
    enum class Release { ClosedAtOnce, HeldOpen };
    explicit DeadPort(Kind kind) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size) != 0 ||
            (kind != Refusing && ::listen(fd_, 8) != 0)) {
            throw std::runtime_error("no local port for the test");
        }
        port_ = ntohs(a.sin_port);
        if (kind == Closing) {
            closer_ = std::thread([fd = fd_] {
                for (int c; (c = ::accept(fd, nullptr, nullptr)) >= 0;) ::close(c);
            });
        }
        if (kind == Silent) {
            closer_ = std::thread([this] {
                for (int c; (c = ::accept(fd_, nullptr, nullptr)) >= 0;) {
                    const std::optional<Release> r = Watch(c);
                    ::close(c);
                    if (!r) continue;
                    std::lock_guard<std::mutex> lock(mutex_);
                    releases_.push_back(*r);
                    released_.notify_all();
                }
            });
        }
    }
    ~DeadPort() {
        if (closer_.joinable()) {
            ::shutdown(fd_, SHUT_RDWR);  // ends the accept under way
            closer_.join();
        }
        ::close(fd_);
    }
    DeadPort(const DeadPort&) = delete;
    DeadPort& operator=(const DeadPort&) = delete;
    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
    // Silent: how the first `count` connections were let go, waiting for them
    // (a client that never lets go fails the test at the limit).
    std::vector<Release> Releases(std::size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        released_.wait_for(lock, std::chrono::seconds(60), [&] { return releases_.size() >= count; });
        return releases_;
    }

private:
    // Waits for the client's end, then sends one byte and waits for its
    // answer: a reset, or an acknowledgement with the connection still up.
    std::optional<Release> Watch(int c) {
        char unread[256];
        for (;;) {
            const ssize_t n = ::recv(c, unread, sizeof unread, 0);
            if (n == 0) break;
            if (n < 0) return std::nullopt;  // reset before its end, or the port closing
        }
        if (::send(c, "x", 1, MSG_NOSIGNAL) != 1) return Release::ClosedAtOnce;
        for (;;) {
            tcp_info info{};
            socklen_t length = sizeof info;
            if (::getsockopt(c, IPPROTO_TCP, TCP_INFO, &info, &length) != 0 || info.tcpi_state == TCP_CLOSE) {
                return Release::ClosedAtOnce;  // the reset
            }
            if (info.tcpi_unacked == 0) return Release::HeldOpen;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the answer is on its way
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::thread closer_;
    std::mutex mutex_;
    std::condition_variable released_;
    std::vector<Release> releases_;
};

}  // namespace zbtest
