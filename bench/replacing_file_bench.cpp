// Pages written through the replacing file into an empty folder and into one
// that already holds 10,000 files: each write must cost the same in both.
// The anchor writes the same bytes to the same names with plain open, write
// and close (no temporary name, no rename).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GuardedBenchmark.h"
#include "model/WholeFile.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPagesPerRun = 1000;

// A folder of its own holding `crowd` files that are not the program's.
fs::path CrowdedFolder(benchmark::State& state, int crowd) {
    std::string pattern = (fs::temp_directory_path() / "zb-bench-folder-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return {};
    }
    const fs::path folder(pattern);
    for (int i = 0; i < crowd; ++i) {
        const std::string name = (folder / ("other" + std::to_string(i) + ".htm")).string();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) ::close(fd);
    }
    return folder;
}

std::string PageName(int i) { return "page" + std::to_string(i) + ".htm"; }

// About the size of one row block of a large standings page.
const std::string kPageBytes(650, 'x');

void BM_ReplacingWrites(benchmark::State& state) {
    const fs::path folder = CrowdedFolder(state, static_cast<int>(state.range(0)));
    if (folder.empty()) return;
    for (auto _ : state) {
        for (int i = 0; i < kPagesPerRun; ++i) {
            zb::ReplacingFile file;
            if (file.Open(folder / PageName(i)) || file.Write(kPageBytes) || file.Commit(false)) {
                state.SkipWithError("a page could not be written");
                break;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kPagesPerRun);
    fs::remove_all(folder);
}
ZB_BENCHMARK(BM_ReplacingWrites)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PlainWrites(benchmark::State& state) {
    const fs::path folder = CrowdedFolder(state, static_cast<int>(state.range(0)));
    if (folder.empty()) return;
    for (auto _ : state) {
        for (int i = 0; i < kPagesPerRun; ++i) {
            const std::string name = (folder / PageName(i)).string();
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            const bool written = fd >= 0 && ::write(fd, kPageBytes.data(), kPageBytes.size()) ==
                                                static_cast<ssize_t>(kPageBytes.size());
            if (fd >= 0) ::close(fd);
            if (!written) {
                state.SkipWithError("a page could not be written");
                break;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kPagesPerRun);
    fs::remove_all(folder);
}
ZB_BENCHMARK(BM_PlainWrites)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
