// A real web server for the generated CGI scripts: lighttpd with mod_cgi on
// 127.0.0.1 and a free port, serving one folder, started by the constructor
// and stopped by the destructor; and a plain HTTP POST to it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QThread>
#include <filesystem>
#include <string>

#include "support/Files.h"
#include "support/PeerRegistry.h"
#include "support/TestEnv.h"

namespace zbtest {

// A TCP connection to 127.0.0.1:port, or -1.
inline int ConnectLocal(int port) {
    // The caller owns the returned descriptor and must close it; a failed connect closes it here
    // before -1 goes back.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A port that nothing listens on right now.
inline int FreeLocalPort() {
    // The address keeps port 0, so bind has the kernel pick a free port and getsockname reads
    // which one. The socket is closed before the number is returned, so another process can take
    // the port in between; LighttpdServer's constructor therefore tries several.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // Stays 0 when bind or getsockname fails.
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

// With `ok` false only `error` is filled in. `headers` starts with the status line and ends before
// the blank line; `body` is the bytes after it as they came, with no transfer coding undone.
struct HttpReply {
    bool ok = false;
    std::string error;
    int status = 0;
    std::string headers, body;
};

// One POST with Connection: close; the reply is read to its end.
inline HttpReply HttpPost(int port, const std::string& path, const std::string& contentType,
                          const std::string& body) {
    HttpReply r;
    const int fd = ConnectLocal(port);
    if (fd < 0) {
        r.error = "cannot connect to 127.0.0.1:" + std::to_string(port);
        return r;
    }
    // Bounds each recv, not the whole exchange: 60 s without a byte ends the reading below, and
    // what came so far is then parsed.
    timeval timeout{60, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    const std::string request = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                "\r\nContent-Type: " + contentType + "\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    // send may take only part of the request, so the loop goes on from `done`. MSG_NOSIGNAL turns
    // a closed connection into an error return where SIGPIPE would end the test. After a failed
    // send the reply is still read.
    for (std::size_t done = 0; done < request.size();) {
        const ssize_t n = ::send(fd, request.data() + done, request.size() - done, MSG_NOSIGNAL);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    std::string all;
    char buf[8192];
    // Connection: close lets the end of the stream mark the end of the reply, so no length needs
    // parsing.
    for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) all.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    const std::size_t split = all.find("\r\n\r\n");
    if (split == std::string::npos || all.compare(0, 9, "HTTP/1.1 ") != 0) {
        r.error = "no HTTP reply: " + all.substr(0, 200);
        return r;
    }
    // The prefix checked above is 9 characters long, so "HTTP/1.1 200 OK" gives 200.
    r.status = std::stoi(all.substr(9, 3));
    r.headers = all.substr(0, split);
    r.body = all.substr(split + 4);
    r.ok = true;
    return r;
}

// A missing program or a server that does not come up is reported through `error`, so a test
// checks Ok() before it uses `port`.
class LighttpdServer {
public:
    // Serves `root`; files ending in ".pl" run as CGI scripts under perl.
    explicit LighttpdServer(const std::filesystem::path& root) {
        // Given a list of folders, findExecutable searches those in place of PATH, which often
        // lacks the sbin folders for an ordinary user.
        const QString lighttpd = QStandardPaths::findExecutable(QString::fromStdString(SpecOf(PeerKind::Lighttpd).program),
                                                                {"/usr/sbin", "/usr/local/sbin"});
        const QString perl = QStandardPaths::findExecutable("perl");
        if (lighttpd.isEmpty()) {
            error = "lighttpd is not installed (Debian package lighttpd; scripts/setup installs it)";
            return;
        }
        if (perl.isEmpty()) {
            error = "perl is not installed (Debian package perl; scripts/setup installs it)";
            return;
        }
        dir_ = MakeTempDir("lighttpd");
        const std::filesystem::path& dir = dir_;
        // Each attempt takes a fresh port and rewrites the configuration for it; the loop ends
        // once `port` is set.
        for (int attempt = 0; attempt < 5 && port == 0; ++attempt) {
            const int candidate = FreeLocalPort();
            const std::filesystem::path conf = dir / "lighttpd.conf";
            WriteFile(conf, "server.document-root = \"" + std::filesystem::absolute(root).string() +
                                "\"\nserver.bind = \"127.0.0.1\"\nserver.port = " + std::to_string(candidate) +
                                "\nserver.modules = (\"mod_cgi\")\ncgi.assign = (\".pl\" => \"" +
                                perl.toStdString() + "\")\nserver.errorlog = \"" + (dir / "error.log").string() +
                                "\"\nserver.max-connections = 512\n"
                                "mimetype.assign = (\".html\" => \"text/html\", \".htm\" => \"text/html\")\n");
            process_.setProgram(lighttpd);
            // -D keeps lighttpd in the foreground, so the process QProcess holds is the server
            // itself and Stop's signals reach it.
            process_.setArguments({"-D", "-f", QString::fromStdString(conf.string())});
            process_.setProcessChannelMode(QProcess::MergedChannels);
            // lighttpd ends with the test however the test ends (a crash,
            // ctest's time-out), not only when Stop asks.
            process_.setChildProcessModifier([parent = ::getpid()] {
                ::prctl(PR_SET_PDEATHSIG, SIGTERM);
                // If the parent ended before prctl took effect, no signal would come; a changed
                // parent id shows that. _exit skips the exit handlers copied from the test
                // process.
                if (::getppid() != parent) ::_exit(127);
            });
            process_.start();
            if (!process_.waitForStarted(10000)) {
                error = "lighttpd did not start";
                return;
            }
            // Up to 100 tries 50 ms apart, so about 5 s for lighttpd to listen.
            for (int wait = 0; wait < 100 && process_.state() == QProcess::Running; ++wait) {
                if (const int fd = ConnectLocal(candidate); fd >= 0) {
                    ::close(fd);
                    // Set only after a connection succeeded; Ok() and the retry loop both rely on
                    // that.
                    port = candidate;
                    break;
                }
                QThread::msleep(50);
            }
            if (port == 0) {
                error = "lighttpd did not listen: " + process_.readAll().toStdString() +
                        ReadFile(dir / "error.log");
                // QProcess cannot start again while its process runs, so this one ends before the
                // next attempt.
                Stop();
            }
        }
        // Drops the message of an earlier attempt when a later one succeeded.
        if (port != 0) error.clear();
    }
    ~LighttpdServer() { Stop(); }
    LighttpdServer(const LighttpdServer&) = delete;
    LighttpdServer& operator=(const LighttpdServer&) = delete;

    bool Ok() const { return port != 0; }
    // The server's own folder: its configuration, which its command line names, and its log.
    const std::filesystem::path& Folder() const { return dir_; }

    int port = 0;
    std::string error;

private:
    void Stop() {
        // Covers a constructor that returned before starting anything.
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        // SIGTERM gets 10 s, then SIGKILL another 5 s, so stopping takes at most about 15 s.
        if (!process_.waitForFinished(10000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    std::filesystem::path dir_;
    QProcess process_;
};

}  // namespace zbtest
