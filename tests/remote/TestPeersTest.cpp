// The local peers end when they are asked to, at any moment of their start,
// and their servers with them; a peer that cannot start fails its test with
// what it said, within a bounded time.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cctype>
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
#include "support/PeerRegistry.h"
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
            PeerProcess peer(script, {}, "python3", PeerStart{std::chrono::seconds(5)});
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
        PeerProcess peer(PeerKind::Vsftpd, {},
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

// The peers that run in a folder of their own, each a row.
std::vector<PeerKind> FolderPeers() {
    std::vector<PeerKind> out;
    for (PeerKind kind : EveryPeerKind())
        if (SpecOf(kind).launch == PeerSpec::Launch::FolderScript) out.push_back(kind);
    return out;
}

std::string PeerRowName(const ::testing::TestParamInfo<PeerKind>& info) {
    std::string name = SpecOf(info.param).program;
    name = name.substr(0, name.find('.'));
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

class PeerOnSigterm : public ::testing::TestWithParam<PeerKind> {};

// The moments are the files a peer writes as it starts: none yet, its
// certificate, a server's configuration (the server is starting), its port.
TEST_P(PeerOnSigterm, EndsWithItsServerAtAnyMomentOfItsStart) {
    const PeerSpec spec = SpecOf(GetParam());
    ASSERT_FALSE(spec.startMoments.empty()) << spec.program << ": no moments of its start to end it at";
    EXPECT_EQ(spec.startMoments.back(), "port");
    for (const std::string& moment : spec.startMoments) {
        SCOPED_TRACE(spec.program + " once it wrote " + moment);
        const fs::path folder = MakeTempDir("peer-end");
        QProcess peer;
        QStringList args{QString::fromStdString((PeerScriptFolder() / spec.program).string()),
                         QString::fromStdString(folder.string())};
        for (const std::string& a : spec.trialArguments) args << QString::fromStdString(a);
        peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        peer.start(QString::fromLatin1(kSystemPython), args);
        ASSERT_TRUE(peer.waitForStarted(30000));
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!moment.empty() && !fs::exists(folder / moment) && peer.state() == QProcess::Running &&
               std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(peer.state(), QProcess::Running);
        ASSERT_TRUE(moment.empty() || fs::exists(folder / moment)) << "it never wrote " << moment;
        // Its server too, whatever its command line says.
        const std::vector<ProcessId> below = ProcessesBelow(peer.processId());
        peer.terminate();
        const bool ended = peer.waitForFinished(30000);
        EXPECT_TRUE(ended) << "the peer did not end on SIGTERM";
        if (!ended) {
            peer.kill();
            peer.waitForFinished(5000);
        }
        EXPECT_TRUE(GoneWithin(folder.string(), std::chrono::seconds(30)));
        for (const ProcessId& process : below) {
            SCOPED_TRACE(process.what);
            EXPECT_TRUE(ProcessGoneWithin(process, std::chrono::seconds(30)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TestPeers, PeerOnSigterm, ::testing::ValuesIn(FolderPeers()), PeerRowName);

// A peer of some kind held as a test holds it: what its processes' command
// lines name, and the folders it removes as it ends.
struct HeldPeer {
    std::shared_ptr<void> held;
    std::vector<std::string> marks;
    std::vector<fs::path> folders;
};

HeldPeer StartHeldPeer(PeerKind kind) {
    const PeerSpec spec = SpecOf(kind);
    switch (spec.launch) {
        case PeerSpec::Launch::FolderScript: {
            auto peer = std::make_shared<PeerProcess>(kind, spec.trialArguments);
            return {peer, {peer->Folder().string()}, {peer->Folder()}};
        }
        case PeerSpec::Launch::CgiServer: {
            auto server = std::make_shared<LighttpdServer>(MakeTempDir("served"));
            if (!server->Ok()) throw std::runtime_error(server->error);
            return {server, {(server->Folder() / "lighttpd.conf").string()}, {}};
        }
        case PeerSpec::Launch::BrowserDriver: {
            auto browser = std::make_shared<DevToolsBrowser>();
            if (!browser->Ok()) throw std::runtime_error(browser->Error());
            const std::string profile = BrowserProfileUnder(browser->ProcessId());
            if (profile.empty()) throw std::runtime_error("no browser below the driver");
            return {browser, {profile}, {fs::path(profile).parent_path()}};
        }
    }
    throw std::runtime_error("a peer of no known launch");
}

// The process a test would be: it starts a peer of every kind, writes down
// what names them, and waits to be killed with every peer still held.
[[noreturn]] void HoldEveryPeerTillKilled(const fs::path& record) {
    // Outside the try: the peers must outlive the writing, up to the kill.
    std::vector<HeldPeer> peers;
    try {
        std::ofstream out(record.string() + ".tmp");
        for (PeerKind kind : EveryPeerKind()) {
            peers.push_back(StartHeldPeer(kind));
            out << "peer " << SpecOf(kind).program << "\n";
            for (const std::string& mark : peers.back().marks) out << "mark " << mark << "\n";
            for (const fs::path& folder : peers.back().folders) out << "folder " << folder.string() << "\n";
        }
        out << "started\n";
        out.close();
        fs::rename(record.string() + ".tmp", record);
    } catch (const std::exception& e) {
        std::ofstream(record) << "failed: " << e.what() << "\n";
    }
    for (;;) ::pause();
}

struct HeldRecord {
    std::vector<std::string> peers, marks, folders;
    std::string last;
};

// What the holding process `holder` wrote, once it is whole (or the holder
// ended or took too long).
HeldRecord WaitForHeldRecord(const fs::path& record, pid_t holder) {
    // Each peer has its own start limit; the browser's start on a busy machine besides.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120 + 60 * EveryPeerKind().size());
    while (!fs::exists(record) && std::chrono::steady_clock::now() < until && ::waitpid(holder, nullptr, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    HeldRecord held;
    std::istringstream text(PeerFileText(record));
    for (std::string line; std::getline(text, line);) {
        held.last = line;
        if (line.starts_with("peer ")) held.peers.push_back(line.substr(5));
        if (line.starts_with("mark ")) held.marks.push_back(line.substr(5));
        if (line.starts_with("folder ")) held.folders.push_back(line.substr(7));
    }
    return held;
}

// A test process that ends without its fixtures' destructors (ctest's
// time-out, a crash, SIGKILL) takes every peer of every kind with it, every
// process below it, and the peers' folders.
TEST(TestPeers, EachPeerEndsWithTheProcessThatStartedIt) {
    const fs::path record = MakeTempDir("peer-parent") / "started";
    const pid_t parent = ::fork();
    ASSERT_GE(parent, 0);
    if (parent == 0) HoldEveryPeerTillKilled(record);
    const HeldRecord held = WaitForHeldRecord(record, parent);
    // Every process below the test before it is killed, whatever it is.
    const std::vector<ProcessId> below = ProcessesBelow(parent);
    std::vector<std::string> gone;
    for (const std::string& mark : held.marks)
        if (LiveProcessesNaming(mark).empty()) gone.push_back(mark);
    ::kill(parent, SIGKILL);
    ::waitpid(parent, nullptr, 0);

    ASSERT_EQ(held.last, "started") << PeerFileText(record);
    ASSERT_EQ(held.peers.size(), EveryPeerKind().size());
    EXPECT_TRUE(gone.empty()) << "a peer was gone before the test was killed: " << gone.front();
    for (const std::string& mark : held.marks) {
        SCOPED_TRACE(mark);
        EXPECT_TRUE(GoneWithin(mark, std::chrono::seconds(60)));
    }
    for (const ProcessId& process : below) {
        SCOPED_TRACE(process.what);
        EXPECT_TRUE(ProcessGoneWithin(process, std::chrono::seconds(60)));
    }
    for (const std::string& folder : held.folders) {
        SCOPED_TRACE(folder);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (fs::exists(folder) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(fs::exists(folder)) << "its folder stayed";
    }
}

// A peer whose login folder is a filesystem of its own: the server writes
// there, the test reads it through the peer, the test's own view of the
// files never shows it, and a test killed while it holds the peer leaves
// neither the peer's processes nor its folder behind.
TEST(TestPeers, AFolderOnADiskOfItsOwnGoesWhenItsTestIsKilled) {
    const fs::path record = MakeTempDir("room-parent") / "started";
    const pid_t parent = ::fork();
    ASSERT_GE(parent, 0);
    if (parent == 0) {
        try {
            PeerProcess peer(PeerKind::Vsftpd, {}, PeerStart{std::chrono::seconds(60), {}, 1u << 20});
            WriteFile(peer.Root() / "page.htm", "held");
            std::ofstream(record.string() + ".tmp") << "started\n" << peer.Folder().string() << "\n" << peer.Root().string() << "\n";
            fs::rename(record.string() + ".tmp", record);
            // Killed here, with the peer still held.
            for (;;) ::pause();
        } catch (const std::exception& e) {
            std::ofstream(record) << (std::string(e.what()).find(kNoRoomOfItsOwn) != std::string::npos ? "skip\n" : "failed\n")
                                  << e.what() << "\n";
        }
        for (;;) ::pause();
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!fs::exists(record) && std::chrono::steady_clock::now() < until && ::waitpid(parent, nullptr, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::istringstream lines(PeerFileText(record));
    std::string state, folder, root;
    std::getline(lines, state);
    std::getline(lines, folder);
    std::getline(lines, root);
    const std::vector<ProcessId> below = ProcessesBelow(parent);
    const std::string seen = ProcFileText(fs::path(root) / "page.htm");
    const std::string mounts = ProcFileText("/proc/self/mountinfo");
    ::kill(parent, SIGKILL);
    ::waitpid(parent, nullptr, 0);
    if (state == "skip") GTEST_SKIP() << folder;
    ASSERT_EQ(state, "started") << folder;
    EXPECT_EQ(seen, "held");
    EXPECT_FALSE(fs::exists(fs::path(folder) / "root" / "page.htm"));
    EXPECT_EQ(mounts.find(folder + "/root "), std::string::npos) << mounts;
    for (const ProcessId& process : below) {
        SCOPED_TRACE(process.what);
        EXPECT_TRUE(ProcessGoneWithin(process, std::chrono::seconds(60)));
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (fs::exists(folder) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(fs::exists(folder)) << "its folder stayed";
}

// Run by the test below in a process of its own, as ctest runs a test.
TEST(TestPeers, DISABLED_HoldEveryPeerTillKilled) {
    const char* record = std::getenv("ZB_HELD_PEERS");
    ASSERT_NE(record, nullptr);
    HoldEveryPeerTillKilled(record);
}

// A test killed with its whole group (its peers and browser too, before any
// can tidy up) leaves no folder of theirs behind once the next test process
// starts.
TEST(TestPeers, EachPeerFolderGoesWhenTheTestsWholeGroupIsKilled) {
    const fs::path record = MakeTempDir("peer-group") / "started";
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    QProcess holder;
    holder.setProgram(QString::fromStdString(self));
    holder.setArguments({"--gtest_also_run_disabled_tests", "--gtest_filter=TestPeers.DISABLED_HoldEveryPeerTillKilled"});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ZB_HELD_PEERS", QString::fromStdString(record.string()));
    holder.setProcessEnvironment(environment);
    holder.setChildProcessModifier([] { ::setpgid(0, 0); });
    holder.setProcessChannelMode(QProcess::ForwardedChannels);
    holder.start();
    ASSERT_TRUE(holder.waitForStarted(30000));
    const auto group = static_cast<pid_t>(holder.processId());
    const HeldRecord held = WaitForHeldRecord(record, group);
    ::kill(-group, SIGKILL);
    holder.waitForFinished(30000);
    ASSERT_EQ(held.last, "started") << PeerFileText(record);
    ASSERT_FALSE(held.folders.empty());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (::kill(-group, 0) == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));

    // The browser's helpers can outlive its group for a moment; every test
    // process that starts sweeps again, as this one does while it waits.
    for (const std::string& mark : held.marks) EXPECT_TRUE(GoneWithin(mark, std::chrono::seconds(60))) << mark;
    const auto swept = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const auto left = [&] {
        return std::any_of(held.folders.begin(), held.folders.end(), [](const std::string& f) { return fs::exists(f); });
    };
    RemoveFoldersOfEndedProcesses(fs::temp_directory_path());
    while (left() && std::chrono::steady_clock::now() < swept) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        RemoveFoldersOfEndedProcesses(fs::temp_directory_path());
    }
    for (const std::string& folder : held.folders) EXPECT_FALSE(fs::exists(folder)) << folder << " stayed";
}

// A script of the peers' folder is started by its kind only, so that no
// peer stays out of the tests above.
TEST(TestPeers, APeerOfTheSupportFolderStartsOnlyByItsKind) {
    const fs::path script = PeerScriptFolder() / SpecOf(PeerKind::Http).program;
    EXPECT_THROW(PeerProcess(script, {}, "python3"), std::runtime_error);
}

TEST(TestPeers, TheBrowserDriverEndsOnSigtermWithItsBrowser) {
    QProcess driver;
    driver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const fs::path folder = MakeFolderBeside("zb-devtools-");
    const QStringList arguments = DevToolsBrowser::DriverArguments(folder);
    ASSERT_FALSE(arguments.isEmpty()) << "chromium is not installed";
    driver.start(QString::fromLatin1(kSystemPython), arguments);
    ASSERT_TRUE(driver.waitForStarted(30000));
    while (!driver.canReadLine()) ASSERT_TRUE(driver.waitForReadyRead(120000)) << "the driver said nothing";
    const QJsonObject first = QJsonDocument::fromJson(driver.readLine()).object();
    ASSERT_TRUE(first.value("ok").toBool()) << first.value("error").toString().toStdString();
    const std::string profile = BrowserProfileUnder(driver.processId());
    ASSERT_FALSE(profile.empty()) << "no browser under the driver";
    ASSERT_FALSE(LiveProcessesNaming(profile).empty());
    driver.terminate();
    // The driver ends its browser's helpers before it removes the folder,
    // each step bounded; it must be done when it has ended.
    EXPECT_TRUE(driver.waitForFinished(90000)) << "the driver did not end on SIGTERM";
    EXPECT_TRUE(GoneWithin(profile, std::chrono::seconds(30)));
    EXPECT_FALSE(fs::exists(folder));
    if (driver.state() != QProcess::NotRunning) {
        driver.kill();
        driver.waitForFinished(5000);
    }
}

// A browser that is slow at any step of its start is waited for until the
// deadline, and one that never gets there fails its test then with what it
// said, not with the driver's silence or a step's own time-out.
TEST(TestPeers, ABrowserThatNeverStartsFailsAtTheDeadlineWithWhatItSaid) {
    // A port that takes the connection and never answers it.
    struct Socket {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ~Socket() {
            if (fd >= 0) ::close(fd);
        }
    } const listener;
    const int silent = listener.fd;
    ASSERT_GE(silent, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::listen(silent, 8), 0);
    ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string port = std::to_string(ntohs(address.sin_port));

    struct Case {
        const char* name;
        std::string opens;  // the script's lines before it complains and waits
        const char* waitedFor;
    };
    const Case cases[] = {
        {"no_port", "", "its DevTools port"},
        {"silent_port",
         "for a in \"$@\"; do case $a in --user-data-dir=*) profile=${a#--user-data-dir=};; esac; done\n"
         "printf '" + port + "\\n/devtools/browser/x\\n' > \"$profile/DevToolsActivePort\"\n",
         "a page"},
    };
    // Enough for a shell to start on a busy machine.
    const std::chrono::seconds limit(15);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path browser = MakeTempDir("stuck-browser") / c.name;
        WriteFile(browser, "#!/bin/sh\n" + c.opens + "echo 'cannot open a display here' >&2\nexec sleep 600\n");
        fs::permissions(browser, fs::perms::owner_exec, fs::perm_options::add);
        const auto start = std::chrono::steady_clock::now();
        const DevToolsBrowser stuck(BrowserStart{limit, browser.string()});
        ASSERT_FALSE(stuck.Ok());
        EXPECT_GE(SecondsSince(start), static_cast<double>(limit.count())) << stuck.Error();
        EXPECT_NE(stuck.Error().find(std::string("did not offer ") + c.waitedFor + " within 15 s"), std::string::npos)
            << stuck.Error();
        EXPECT_NE(stuck.Error().find("cannot open a display here"), std::string::npos) << stuck.Error();
    }
}

}  // namespace
}  // namespace zbtest
