// Uploading many files over one FTP login to a local pyftpdlib: the engine
// against the curl command line doing the same over one connection, in the
// same run. 100 files, 10 MB in all.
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

namespace {

constexpr int kFiles = 100;
constexpr std::size_t kTotalBytes = 10u << 20;

struct UploadSet {
    UploadSet() {
        char name[] = "/tmp/zbftpbenchXXXXXX";
        folder = mkdtemp(name);
        unsigned x = 7;
        for (int i = 0; i < kFiles; ++i) {
            std::string bytes(kTotalBytes / kFiles, '\0');
            for (char& c : bytes) {
                x = x * 1103515245u + 12345u;
                c = static_cast<char>(x >> 16);
            }
            const auto path = folder / ("file" + std::to_string(1000 + i) + ".bin");
            std::ofstream(path, std::ios::binary) << bytes;
            files.push_back(path.filename().string());
        }
    }
    ~UploadSet() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
    std::vector<std::string> files;  // names in the folder
};

UploadSet& Files() {
    static UploadSet set;
    return set;
}

zbtest::FtpPeer& Peer() {
    static zbtest::FtpPeer peer("bench", "bench pw");
    return peer;
}

void BM_FtpUploadMany(benchmark::State& state) {
    UploadSet& set = Files();
    zbtest::FtpPeer& peer = Peer();
    zb::InternetSettings settings;
    settings.access = zb::InternetAccess::Direct;
    for (auto _ : state) {
        zb::CurlInternet net;
        zb::InternetEngine engine(net, settings, {});
        const zb::UploadFiles upload{zb::FolderHandle::Open(set.folder, false).folder,
                                     std::vector<zb::SentFile>(set.files.begin(), set.files.end())};
        const std::string reply =
            engine.UploadManyFiles("ftp", "A", upload, 0, 0, peer.User(), peer.Password(), peer.Address(), "");
        if (reply != "<ZBRC=0>") state.SkipWithError(("upload failed: " + reply).c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTotalBytes));
}
ZB_BENCHMARK(BM_FtpUploadMany)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurlCommandUploadMany(benchmark::State& state) {
    UploadSet& set = Files();
    zbtest::FtpPeer& peer = Peer();
    std::string glob = "{";
    for (const std::string& f : set.files) glob += (glob.size() > 1 ? "," : "") + (set.folder / f).string();
    glob += "}";
    std::vector<std::string> args = {"curl", "-s", "-S", "--user", peer.User() + ":" + peer.Password(), "-T", glob,
                                     "ftp://" + peer.Address() + "/"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("curl could not be started (Debian package curl)");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("curl failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTotalBytes));
}
ZB_BENCHMARK(BM_CurlCommandUploadMany)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
