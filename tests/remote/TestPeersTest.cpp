// The local peers end when they are asked to, at any moment of their start,
// and their servers with them; a peer that cannot start fails its test with
// what it said, within a bounded time.
#include <signal.h>
#include <sys/wait.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/Files.h"
#include "support/LocalPeers.h"
#include "support/TestEnv.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;

// The live processes whose command line holds `text`.
std::vector<std::string> LiveProcessesNaming(const std::string& text) {
    std::vector<std::string> out;
    for (const fs::directory_entry& e : fs::directory_iterator("/proc")) {
        const std::string pid = e.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string line = PeerFileText(e.path() / "cmdline");
        for (char& c : line) c = c == '\0' ? ' ' : c;
        if (line.find(text) == std::string::npos) continue;
        const std::string stat = PeerFileText(e.path() / "stat");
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
        const std::string stat = PeerFileText(e.path() / "stat");
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        // After the name: state, then the parent's id.
        if (std::atoll(stat.c_str() + close + 4) == parent) out.push_back(pid);
    }
    return out;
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
    // Every process of the browser names its profile.
    std::string profile;
    for (const std::string& pid : ChildrenOf(driver.processId())) {
        std::string line = PeerFileText(fs::path("/proc") / pid / "cmdline");
        const std::size_t at = line.find("--user-data-dir=");
        if (at != std::string::npos) profile = line.substr(at + 16, line.find('\0', at) - at - 16);
    }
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
