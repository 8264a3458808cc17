// Uploading many files over one FTP login to a local pyftpdlib: the engine
// against the curl command line doing the same over one connection, in the
// same run. 100 files, 10 MB in all. Then a 200-player site (223 pages,
// 2-60 KB) to servers that speak TLS 1.3 alone and want the login's TLS
// session on every data connection (vsftpd, ProFTPD): the engine against
// lftp on the same server in the same run.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GuardedBenchmark.h"
#include "platform/CurlInternet.h"
#include "remote/InternetEngine.h"
#include "support/LocalPeers.h"
#include "support/PublishingPeers.h"

namespace {

constexpr int kFiles = 100;
constexpr std::size_t kTotalBytes = 10u << 20;

// Files of random bytes in a folder of their own.
struct UploadSet {
    UploadSet() {
        char name[] = "/tmp/zbftpbenchXXXXXX";
        folder = mkdtemp(name);
    }
    UploadSet(const UploadSet&) = delete;
    UploadSet& operator=(const UploadSet&) = delete;
    void Add(const std::string& name, std::size_t size) {
        std::string bytes(size, '\0');
        for (char& c : bytes) {
            x = x * 1103515245u + 12345u;
            c = static_cast<char>(x >> 16);
        }
        std::ofstream(folder / name, std::ios::binary) << bytes;
        files.push_back(name);
        bytesInAll += size;
    }
    ~UploadSet() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
    std::vector<std::filesystem::path> files;  // names in the folder
    std::size_t bytesInAll = 0;
    unsigned x = 7;
};

UploadSet& Files() {
    static UploadSet set;
    static const bool filled = [] {
        for (int i = 0; i < kFiles; ++i) set.Add("file" + std::to_string(1000 + i) + ".bin", kTotalBytes / kFiles);
        return true;
    }();
    (void)filled;
    return set;
}

zbtest::FtpPeer& Peer() {
    static zbtest::FtpPeer peer("bench", "bench pw");
    return peer;
}

// The engine uploads the set, once per iteration.
void RunEngine(benchmark::State& state, const UploadSet& set, const zb::InternetSettings& settings,
               const std::string& user, const std::string& password, const std::string& address) {
    for (auto _ : state) {
        zb::CurlInternet net;
        zb::InternetEngine engine(net, settings, {});
        const zb::UploadFiles upload{zb::FolderHandle::Open(set.folder, false).folder,
                                     std::vector<zb::SentFile>(set.files.begin(), set.files.end())};
        const std::string reply = engine.UploadManyFiles("ftp", "A", upload, 0, 0, user, password, address, "");
        if (reply != "<ZBRC=0>") state.SkipWithError(("upload failed: " + reply).c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * set.bytesInAll));
}

void BM_FtpUploadMany(benchmark::State& state) {
    zbtest::FtpPeer& peer = Peer();
    zb::InternetSettings settings;
    settings.access = zb::InternetAccess::Direct;
    RunEngine(state, Files(), settings, peer.User(), peer.Password(), peer.Address());
}
ZB_BENCHMARK(BM_FtpUploadMany)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs a command line once per iteration; `bytes` went up each time.
void RunCommand(benchmark::State& state, std::vector<std::string> args, std::size_t bytes) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError((args[0] + " could not be started (Debian package " + args[0] + ")").c_str());
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError((args[0] + " failed").c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_CurlCommandUploadMany(benchmark::State& state) {
    UploadSet& set = Files();
    zbtest::FtpPeer& peer = Peer();
    std::string glob = "{";
    for (const std::filesystem::path& f : set.files) glob += (glob.size() > 1 ? "," : "") + (set.folder / f).string();
    glob += "}";
    RunCommand(state,
               {"curl", "-s", "-S", "--user", peer.User() + ":" + peer.Password(), "-T", glob,
                "ftp://" + peer.Address() + "/"},
               kTotalBytes);
}
ZB_BENCHMARK(BM_CurlCommandUploadMany)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 200-player site: 223 pages of 2 to 60 KB.
UploadSet& Site() {
    static UploadSet set;
    static const bool filled = [] {
        for (std::size_t i = 0; i < 223; ++i) {
            set.Add("page" + std::to_string(1000 + i) + ".htm", 2048 + (i * 7919) % (58 << 10));
        }
        return true;
    }();
    (void)filled;
    return set;
}

// Server 0: vsftpd, 1: ProFTPD, each with TLS 1.3 alone.
struct Tls13Server {
    std::string address, user, password;
    std::filesystem::path certificate;
};
Tls13Server Tls13(int which) {
    if (which == 0) {
        static zbtest::VsftpdPeer vsftpd(true);
        return {vsftpd.Address(), vsftpd.User(), "bench pw", vsftpd.Certificate()};
    }
    static zbtest::ProftpdPeer proftpd;
    return {proftpd.Address(), proftpd.User(), proftpd.Password(), proftpd.Certificate()};
}

void BM_FtpUploadSiteTls13(benchmark::State& state) {
    const Tls13Server server = Tls13(static_cast<int>(state.range(0)));
    zb::InternetSettings settings;
    settings.access = zb::InternetAccess::Direct;
    settings.caFile = server.certificate.string();
    RunEngine(state, Site(), settings, server.user, server.password, server.address);
}
ZB_BENCHMARK(BM_FtpUploadSiteTls13)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_LftpUploadSiteTls13(benchmark::State& state) {
    UploadSet& set = Site();
    const Tls13Server server = Tls13(static_cast<int>(state.range(0)));
    RunCommand(state,
               {"lftp", "-u", server.user + "," + server.password, "-e",
                "set ssl:ca-file " + server.certificate.string() +
                    "; set ssl:check-hostname no; set ftp:ssl-force yes; set ftp:ssl-protect-data yes; "
                    "set net:max-retries 1; lcd " + set.folder.string() + "; mput *.htm; quit",
                "ftp://" + server.address},
               set.bytesInAll);
}
ZB_BENCHMARK(BM_LftpUploadSiteTls13)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
