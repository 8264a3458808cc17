// The local peers end when they are asked to, at any moment of their start,
// and their servers with them; a peer that cannot start fails its test with
// what it said, within a bounded time.
#include <signal.h>
#include <sys/wait.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/DevToolsBrowser.h"
#include "support/Files.h"
#include "support/LighttpdServer.h"
#include "support/LocalPeers.h"
#include "support/TestEnv.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;

// A file of /proc/PID; empty once the process is gone, as reading a file of
// a process that ended under the reader fails.
std::string ProcFileText(const fs::path& p) {
    try {
        return PeerFileText(p);
    } catch (const std::ios_base::failure&) {
        return {};
    }
}

// The live processes whose command line holds `text`.
std::vector<std::string> LiveProcessesNaming(const std::string& text) {
    std::vector<std::string> out;
    for (const fs::directory_entry& e : fs::directory_iterator("/proc")) {
        const std::string pid = e.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string line = ProcFileText(e.path() / "cmdline");
        for (char& c : line) c = c == '\0' ? ' ' : c;
        if (line.find(text) == std::string::npos) continue;
        const std::string stat = ProcFileText(e.path() / "stat");
        const std::size_t close = stat.rfind(')');
        if (close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z') continue;
        if (!line.empty()) out.push_back(pid + ": " + line);
    }
    return out;
}

// Waits for a peer's process (and its servers, which name its folder) to be gone.
::testing::AssertionResult GoneWithin(const std::string& text, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    std::vector<std::string> left;
    while (!(left = LiveProcessesNaming(text)).empty()) {
        if (std::chrono::steady_clock::now() > until) {
            std::string all;
            for (const std::string& l : left) all += "\n  " + l;
            return ::testing::AssertionFailure() << "still running:" << all;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return ::testing::AssertionSuccess();
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(TestPeers, APeerThatNeverStartsFailsItsTestWithWhatItSaid) {
    // One peer ends when asked and says so; the other, like a peer that only
    // notes the signal, does not end at all.
    struct Case {
        const char* name;
        const char* script;
        const char* said;
    };
    const Case cases[] = {
        {"ends_when_asked",
         "import signal, sys, time\n"
         "def stop(*_):\n"
         "    sys.stderr.write('asked to end before the port was free\\n')\n"
         "    sys.exit(0)\n"
         "signal.signal(signal.SIGTERM, stop)\n"
         "while True:\n"
         "    time.sleep(0.05)\n",
         "asked to end before the port was free"},
        {"deaf",
         "import signal, sys, time\n"
         "signal.signal(signal.SIGTERM, lambda *_: None)\n"
         "sys.stderr.write('waiting for a port that never comes\\n')\n"
         "sys.stderr.flush()\n"
         "while True:\n"
         "    time.sleep(0.05)\n",
         "waiting for a port that never comes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path script = MakeTempDir("stuck-peer") / (std::string(c.name) + ".py");
        WriteFile(script, c.script);
        const auto start = std::chrono::steady_clock::now();
        try {
            PeerProcess peer(script.string(), {}, "python3", PeerStart{std::chrono::seconds(5)});
            ADD_FAILURE() << "the peer started";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("did not start within 5 s"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
        }
        // The start limit, then at most the grace before SIGKILL, with room for a busy machine.
        EXPECT_LT(SecondsSince(start), 5 + 10 + 30);
        EXPECT_TRUE(GoneWithin(script.string(), std::chrono::seconds(0)));
    }
}

TEST(TestPeers, AVsftpdThatCannotServeEndsItsPeerWithItsAnswer) {
    // A folder in place of the transfer log makes vsftpd refuse every
    // connection, as any file it cannot open does.
    fs::path folder;
    const auto start = std::chrono::steady_clock::now();
    try {
        PeerProcess peer("vsftpd_peer.py", {}, "vsftpd, python3-openssl",
                         PeerStart{std::chrono::seconds(60), [&](const fs::path& f) {
                                       folder = f;
                                       fs::create_directories(f / "xferlog");
                                   }});
        ADD_FAILURE() << "vsftpd served";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("ended before it started"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("500 OOPS: failed to open xferlog log file"), std::string::npos)
            << e.what();
    }
    EXPECT_LT(SecondsSince(start), 60);  // it ended by itself, not by the guard
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(GoneWithin(folder.string(), std::chrono::seconds(10)));
}

TEST(TestPeers, EachPeerEndsOnSigtermWithItsServerAtAnyMomentOfItsStart) {
    // The moments are the files a peer writes as it starts: none yet, the
    // certificate, vsftpd's configuration (vsftpd is starting), its port.
    struct Case {
        const char* script;
        std::vector<std::string> args;
        std::vector<const char*> moments;
    };
    const Case cases[] = {
        {"http_peer.py", {}, {"", "port"}},
        {"ftp_peer.py", {"organiser", "pass", "tls"}, {"", "port"}},
        {"vsftpd_peer.py", {}, {"", "cert.pem", "vsftpd.conf", "port"}},
    };
    for (const Case& c : cases) {
        for (const char* moment : c.moments) {
            SCOPED_TRACE(std::string(c.script) + " once it wrote " + moment);
            const fs::path folder = MakeTempDir("peer-end");
            QProcess peer;
            QStringList args{QString::fromStdString((PeerScriptFolder() / c.script).string()),
                             QString::fromStdString(folder.string())};
            for (const std::string& a : c.args) args << QString::fromStdString(a);
            peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            peer.start(QString::fromLatin1(kSystemPython), args);
            ASSERT_TRUE(peer.waitForStarted(30000));
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (*moment != '\0' && !fs::exists(folder / moment) && peer.state() == QProcess::Running &&
                   std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            ASSERT_EQ(peer.state(), QProcess::Running);
            peer.terminate();
            const bool ended = peer.waitForFinished(30000);
            EXPECT_TRUE(ended) << "the peer did not end on SIGTERM";
            if (!ended) {
                peer.kill();
                peer.waitForFinished(5000);
            }
            EXPECT_TRUE(GoneWithin(folder.string(), std::chrono::seconds(30)));
        }
    }
}

// The processes whose parent is `parent`.
std::vector<std::string> ChildrenOf(qint64 parent) {
    std::vector<std::string> out;
    for (const fs::directory_entry& e : fs::directory_iterator("/proc")) {
        const std::string pid = e.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string stat = ProcFileText(e.path() / "stat");
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        // After the name: state, then the parent's id.
        if (std::atoll(stat.c_str() + close + 4) == parent) out.push_back(pid);
    }
    return out;
}

// The profile folder of the browser that a process below `ancestor` runs;
// "" when there is none. Every process of the browser names it.
std::string BrowserProfileUnder(qint64 ancestor) {
    for (const std::string& pid : ChildrenOf(ancestor)) {
        const std::string line = ProcFileText(fs::path("/proc") / pid / "cmdline");
        const std::size_t at = line.find("--user-data-dir=");
        if (at != std::string::npos) return line.substr(at + 16, line.find('\0', at) - at - 16);
        if (std::string below = BrowserProfileUnder(std::atoll(pid.c_str())); !below.empty()) return below;
    }
    return {};
}

// A process told apart from a later one given the same number by its start time.
struct ProcessId {
    std::string pid;
    std::string started;
    std::string what;
};

// The start time of process `pid` (the 22nd field of its stat, the 20th
// after its name); "" for a process gone or a zombie.
std::string StartTimeOf(const std::string& pid) {
    const std::string stat = ProcFileText(fs::path("/proc") / pid / "stat");
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] == 'Z') return {};
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    for (int i = 0; i < 20 && fields >> field; ++i) {
    }
    return field;
}

// Every live process below `ancestor`, at any depth.
std::vector<ProcessId> ProcessesBelow(qint64 ancestor) {
    std::vector<ProcessId> out;
    for (const std::string& pid : ChildrenOf(ancestor)) {
        std::string line = ProcFileText(fs::path("/proc") / pid / "cmdline");
        for (char& c : line) c = c == '\0' ? ' ' : c;
        if (const std::string started = StartTimeOf(pid); !started.empty()) out.push_back({pid, started, pid + ": " + line});
        for (ProcessId& p : ProcessesBelow(std::atoll(pid.c_str()))) out.push_back(std::move(p));
    }
    return out;
}

bool ProcessGoneWithin(const ProcessId& process, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (StartTimeOf(process.pid) == process.started) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// Every peer script a test can start (a *_peer.py or a party), found in
// their folder, so a peer added later is held to this test too.
std::vector<std::string> PeerScripts() {
    std::vector<std::string> out;
    for (const fs::directory_entry& e : fs::directory_iterator(PeerScriptFolder())) {
        const std::string name = e.path().filename().string();
        const bool script = name.size() > 3 && name.ends_with(".py");
        if (script && (name.ends_with("_peer.py") || name.find("party") != std::string::npos)) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// How each peer script is started here; a script missing from it fails the test.
const std::map<std::string, std::vector<std::string>>& PeerArguments() {
    static const std::map<std::string, std::vector<std::string>> arguments = {
        {"http_peer.py", {}},
        {"ftp_peer.py", {"organiser", "pass", "tls"}},
        {"scripted_ftp_peer.py", {"refuse-data"}},
        {"vsftpd_peer.py", {}},
        {"proftpd_peer.py", {"organiser", "pass"}},
        {"ftp_party.py", {"refuse-522"}},
    };
    return arguments;
}

// A test process that ends without its fixtures' destructors (ctest's
// time-out, a crash, SIGKILL) takes every peer and its server with it, and
// the peers' folders and the browser's profile go too.
TEST(TestPeers, EachPeerEndsWithTheProcessThatStartedIt) {
    const std::vector<std::string> scripts = PeerScripts();
    ASSERT_FALSE(scripts.empty()) << "no peer scripts in " << PeerScriptFolder();
    for (const std::string& script : scripts)
        ASSERT_TRUE(PeerArguments().contains(script)) << script << ": a peer this test does not know how to start";
    const fs::path record = MakeTempDir("peer-parent") / "started";
    const pid_t parent = ::fork();
    ASSERT_GE(parent, 0);
    if (parent == 0) {
        // The process a test would be: its peers, the folders it knows them
        // by written down, and then it is killed.
        try {
            std::vector<std::unique_ptr<PeerProcess>> peers;
            for (const std::string& script : scripts)
                peers.push_back(std::make_unique<PeerProcess>(script, PeerArguments().at(script), script));
            LighttpdServer lighttpd(MakeTempDir("served"));
            DevToolsBrowser browser;
            std::ofstream out(record.string() + ".tmp");
            for (const auto& p : peers) out << p->Folder().string() << "\n";
            out << (lighttpd.Ok() && browser.Ok() ? "started\n" : "failed: " + lighttpd.error + browser.Error() + "\n");
            out.close();
            fs::rename(record.string() + ".tmp", record);
            // Killed here, with every peer still held.
            for (;;) ::pause();
        } catch (const std::exception& e) {
            std::ofstream(record) << "failed: " << e.what() << "\n";
        }
        for (;;) ::pause();
    }
    // Each peer has its own start limit; the browser's start on a busy machine besides.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120 + 60 * scripts.size());
    while (!fs::exists(record) && std::chrono::steady_clock::now() < until && ::waitpid(parent, nullptr, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::vector<std::string> lines;
    std::istringstream text(PeerFileText(record));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // What lives below the test before it is killed: lighttpd by its
    // configuration, the browser by its profile.
    std::vector<std::string> others;
    for (const std::string& pid : ChildrenOf(parent)) {
        const std::string line = ProcFileText(fs::path("/proc") / pid / "cmdline");
        const std::string mark("\0-f\0", 4);
        if (const std::size_t at = line.find(mark); line.find("lighttpd") != std::string::npos && at != std::string::npos)
            others.push_back(line.substr(at + 4, line.find('\0', at + 4) - at - 4));
    }
    others.push_back(BrowserProfileUnder(parent));
    std::size_t alive = 0;
    for (const std::string& folder : lines) alive += !LiveProcessesNaming(folder).empty();
    // The peers' servers, found by descent: some (ProFTPD) rewrite their
    // command line and no longer name the folder.
    std::vector<ProcessId> servers;
    for (const std::string& pid : ChildrenOf(parent)) {
        const std::string line = ProcFileText(fs::path("/proc") / pid / "cmdline");
        if (line.find("/zbpeer") == std::string::npos) continue;
        for (const ProcessId& p : ProcessesBelow(std::atoll(pid.c_str()))) servers.push_back(p);
    }
    std::string below;
    for (const std::string& pid : ChildrenOf(parent)) {
        below += "\n  " + pid + ": " + ProcFileText(fs::path("/proc") / pid / "cmdline");
        for (const std::string& grand : ChildrenOf(std::atoll(pid.c_str())))
            below += "\n    " + grand + ": " + ProcFileText(fs::path("/proc") / grand / "cmdline");
    }
    ::kill(parent, SIGKILL);
    ::waitpid(parent, nullptr, 0);

    ASSERT_EQ(lines.size(), scripts.size() + 1) << PeerFileText(record);
    ASSERT_EQ(lines.back(), "started");
    lines.pop_back();
    ASSERT_EQ(alive, lines.size()) << "a peer was gone before the test was killed";
    ASSERT_EQ(others.size(), 2u) << below;
    ASSERT_FALSE(others.back().empty()) << "no browser below the test:" << below;
    // The peers' folders and the browser driver's (its profile's), which
    // they remove as they end.
    const auto removed = [](const fs::path& folder) {
        for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
             fs::exists(folder) && std::chrono::steady_clock::now() < end;)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return !fs::exists(folder);
    };
    for (const std::string& folder : lines) {
        SCOPED_TRACE(folder);
        EXPECT_TRUE(GoneWithin(folder, std::chrono::seconds(60)));
        EXPECT_TRUE(removed(folder));
    }
    for (const ProcessId& server : servers) {
        SCOPED_TRACE(server.what);
        EXPECT_TRUE(ProcessGoneWithin(server, std::chrono::seconds(60)));
    }
    for (const std::string& other : others) {
        SCOPED_TRACE(other);
        EXPECT_TRUE(GoneWithin(other, std::chrono::seconds(60)));
    }
    EXPECT_TRUE(removed(fs::path(others.back()).parent_path())) << "the browser's folder stayed";
}

TEST(TestPeers, TheBrowserDriverEndsOnSigtermWithItsBrowser) {
    QProcess driver;
    driver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    driver.start(QString::fromLatin1(kSystemPython),
                 {QString::fromStdString((PeerScriptFolder() / "devtools_driver.py").string())});
    ASSERT_TRUE(driver.waitForStarted(30000));
    while (!driver.canReadLine()) ASSERT_TRUE(driver.waitForReadyRead(120000)) << "the driver said nothing";
    const QJsonObject first = QJsonDocument::fromJson(driver.readLine()).object();
    ASSERT_TRUE(first.value("ok").toBool()) << first.value("error").toString().toStdString();
    const std::string profile = BrowserProfileUnder(driver.processId());
    ASSERT_FALSE(profile.empty()) << "no browser under the driver";
    ASSERT_FALSE(LiveProcessesNaming(profile).empty());
    driver.terminate();
    EXPECT_TRUE(driver.waitForFinished(30000)) << "the driver did not end on SIGTERM";
    EXPECT_TRUE(GoneWithin(profile, std::chrono::seconds(30)));
    if (driver.state() != QProcess::NotRunning) {
        driver.kill();
        driver.waitForFinished(5000);
    }
}

}  // namespace
}  // namespace zbtest
