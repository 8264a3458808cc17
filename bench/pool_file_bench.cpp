// Pool file load and save at 100, 1,000 and 10,000 players, beside copying
// the same file (plain, and with the file put on disk as a save does). The
// load's anchor is a copy of the file to a new file: warm, with the file in
// the page cache, and cold, with its pages dropped from the cache first.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "GuardedBenchmark.h"
#include "../tests/scoring/SizePlayers.h"
#include "SilentPort.h"
#include "model/Errors.h"
#include "model/NewPool.h"
#include "model/Pool.h"
#include "shell/PoolFile.h"
#include "model/Messages.h"
#include "shell/Secrets.h"
#include "shell/Settings.h"
#include "model/WholeFile.h"
#include "support/TestEnv.h"

namespace {

class QuietPort : public zbbench::SilentPort {
public:
    void ShowBox(zb::MessageIcon, std::string_view, const zb::MessageText& text) override { last = text.StoredForm(); }
    int Pointer() const override { return zb::kPointerDefault; }
    std::string last;
};

// The benchmark pools hold no passwords, so no key is ever asked for.
class NoKey : public zb::SecretKeyPort {
public:
    zb::SecretDigest KeyedHash(std::string_view) override {
        throw zb::ZbError(zb::ErrorNumber::PathFileAccess, "no key in the benchmark");
    }
    std::string RandomBytes(std::size_t) override {
        throw zb::ZbError(zb::ErrorNumber::PathFileAccess, "no key in the benchmark");
    }
};

struct Bench {
    explicit Bench(int players) {
        if (players < 0 || players > zb::kMaxPlayers) {
            throw std::length_error("a pool holds 0 to " + std::to_string(zb::kMaxPlayers) + " players, not " +
                                    std::to_string(players));
        }
        const auto templates = zbtest::ShippedData("TEMPLATE.DAT");
        std::error_code ec;
        std::filesystem::copy_file(templates, folder / "TEMPLATE.DAT", std::filesystem::copy_options::overwrite_existing,
                                   ec);
        zb::NewPool(pool, {folder, &messages, nullptr, false, 2031});
        zb::PlayerTable& t = pool.Players;
        std::mt19937 rng(7);
        for (int i = 1; i <= players; ++i) {
            zb::AddPlayerEntry(t, messages);
            const auto p = static_cast<std::size_t>(t.TargetPlayerIndex);
            t.PlayerIds[p] = "Player number " + std::to_string(i);
            t.PlayerInfo1Values[p] = "555-" + std::to_string(1000 + i);
            t.PlayerInfo3Values[p] = "player" + std::to_string(i) + "@example.org";
            // A bracket as the program enters it: every pick a team that reaches the game.
            zbtest::RandomBracket(rng, t.PlayerPicks[p].data(), 0);
            t.PlayerTieBreakers[p] = static_cast<std::int16_t>(120 + i % 40);
        }
        path = folder / ("pool-" + std::to_string(players) + ".zb");
        pool.PoolPath = path.string();
        if (!files.SavePoolFile(zb::SaveMode::Normal)) throw std::runtime_error(port.last);
    }
    ~Bench() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    static std::filesystem::path MakeFolder() {
        auto f = std::filesystem::temp_directory_path() / ("zb-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        return f;
    }

    std::filesystem::path folder = MakeFolder();
    std::filesystem::path path;
    QuietPort port;
    zb::Messages messages{port};
    NoKey key;
    zb::Settings settings;
    zb::Pool pool;
    zb::PoolFileFlags flags;
    zb::PoolFiles files{pool, flags, {folder, messages, key, settings}};
};

Bench* BenchFor(benchmark::State& state) {
    static std::map<int, std::unique_ptr<Bench>> made;
    const int players = static_cast<int>(state.range(0));
    auto& b = made[players];
    try {
        if (!b) b = std::make_unique<Bench>(players);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
    return b.get();
}

// Drops the file's pages from the page cache, so that the next read goes to the disk.
void DropFromCache(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

void SetFileBytes(benchmark::State& state, const Bench& b) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(b.path)));
}

void BM_SavePool(benchmark::State& state) {
    Bench* made = BenchFor(state);
    if (made == nullptr) return;
    Bench& b = *made;
    for (auto _ : state) {
        if (!b.files.SavePoolFile(zb::SaveMode::Normal)) state.SkipWithError(b.port.last.c_str());
    }
    SetFileBytes(state, b);
}

// Loads of the same pool, one after the other; `uncached`: with the file's
// pages dropped from the cache before each.
void LoadAgain(benchmark::State& state, bool uncached) {
    Bench* made = BenchFor(state);
    if (made == nullptr) return;
    Bench& b = *made;
    const std::string path = b.path.string();
    for (auto _ : state) {
        if (uncached) {
            state.PauseTiming();
            DropFromCache(b.path);
            state.ResumeTiming();
        }
        b.pool.PoolPath = path;
        if (b.files.LoadPoolFile() != zb::LoadResult::Loaded) state.SkipWithError(b.port.last.c_str());
    }
    if (b.pool.Players.PlayerCount != state.range(0)) state.SkipWithError("wrong player count");
    SetFileBytes(state, b);
}
void BM_LoadPool(benchmark::State& state) { LoadAgain(state, false); }
void BM_LoadPoolUncached(benchmark::State& state) { LoadAgain(state, true); }

// The first load of a program run: a pool object and file routines that have
// never held a pool, so every column is allocated and touched for the first time.
void BM_LoadPoolCold(benchmark::State& state) {
    Bench* made = BenchFor(state);
    if (made == nullptr) return;
    Bench& b = *made;
    const std::string path = b.path.string();
    for (auto _ : state) {
        auto pool = std::make_unique<zb::Pool>();
        zb::PoolFileFlags flags;
        zb::PoolFiles files{*pool, flags, {b.folder, b.messages, b.key, b.settings}};
        pool->PoolPath = path;
        if (files.LoadPoolFile() != zb::LoadResult::Loaded) state.SkipWithError(b.port.last.c_str());
        if (pool->Players.PlayerCount != state.range(0)) state.SkipWithError("wrong player count");
        state.PauseTiming();
        pool.reset();
        state.ResumeTiming();
    }
    SetFileBytes(state, b);
}

// What the system's copy of the file costs, as `cp` does it.
void BM_CopyPool(benchmark::State& state) {
    Bench* made = BenchFor(state);
    if (made == nullptr) return;
    Bench& b = *made;
    const auto copy = b.folder / "copy.zb";
    for (auto _ : state) {
        std::filesystem::copy_file(b.path, copy, std::filesystem::copy_options::overwrite_existing);
    }
    SetFileBytes(state, b);
}

// The copy made as safe as a save: read, written beside the target, put on
// disk and renamed over it.
void BM_CopyPoolSynced(benchmark::State& state) {
    Bench* made = BenchFor(state);
    if (made == nullptr) return;
    Bench& b = *made;
    const auto copy = b.folder / "copy.zb";
    for (auto _ : state) {
        const zb::FileRead read = zb::ReadWholeFile(b.path);
        if (read.failure || zb::WriteFileReplacing(copy, read.bytes)) state.SkipWithError("copy failed");
    }
    SetFileBytes(state, b);
}

// The anchor of the load: the file copied to a file that does not exist yet,
// as `cp` makes a new file.
void CopyToNewFile(benchmark::State& state, bool cold) {
    Bench* made = BenchFor(state);
    if (made == nullptr) return;
    Bench& b = *made;
    const auto copy = b.folder / "new-copy.zb";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(copy);
        if (cold) DropFromCache(b.path);
        state.ResumeTiming();
        std::filesystem::copy_file(b.path, copy);
    }
    std::filesystem::remove(copy);
    SetFileBytes(state, b);
}
void BM_CopyPoolToNewFile(benchmark::State& state) { CopyToNewFile(state, false); }
void BM_CopyPoolToNewFileUncached(benchmark::State& state) { CopyToNewFile(state, true); }

ZB_BENCHMARK(BM_SavePool)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
ZB_BENCHMARK(BM_LoadPool)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
ZB_BENCHMARK(BM_LoadPoolCold)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
ZB_BENCHMARK(BM_CopyPool)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
ZB_BENCHMARK(BM_CopyPoolSynced)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
ZB_BENCHMARK(BM_CopyPoolToNewFile)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
ZB_BENCHMARK(BM_LoadPoolUncached)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
ZB_BENCHMARK(BM_CopyPoolToNewFileUncached)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
