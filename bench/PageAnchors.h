// The anchors of the HTML report benchmarks: the pages a report run wrote,
// read back, then copied in memory (what building the bytes cannot beat) or
// put on disk in place of last run's pages the plainest way (what writing
// them costs): last run's page removed, the page made afresh, written with
// one write and closed, everything inside the timing. That is the disk work
// a report run cannot avoid, as it clears its earlier pages before writing;
// the anchor has no temporary name, no rename and no digest.
#pragma once

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zbbench {

struct WrittenPages {
    std::vector<std::string> names, bytes;
    std::size_t total = 0;

    explicit WrittenPages(const std::filesystem::path& folder) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            names.push_back(entry.path().filename().string());
            bytes.push_back(text.str());
            total += bytes.back().size();
        }
    }
};

// Every page's bytes copied into one buffer of the page's size.
inline void CopyPagesInMemory(benchmark::State& state, const WrittenPages& pages) {
    std::string into;
    for (auto _ : state) {
        for (const std::string& page : pages.bytes) {
            into.resize(page.size());
            std::memcpy(into.data(), page.data(), page.size());
            benchmark::DoNotOptimize(into.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pages.total));
    state.counters["pages"] = static_cast<double>(pages.bytes.size());
}

// Every page put in place of the page of the same name that the iteration
// before left in `folder` (made before the timing starts, as last run's
// pages): the folder opened, then each page removed, made afresh, written
// with one write and closed.
inline void ReplacePagesOfLastRun(benchmark::State& state, const WrittenPages& pages,
                                  const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    auto putAll = [&] {
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0) return false;
        bool whole = true;
        for (std::size_t i = 0; i < pages.bytes.size(); ++i) {
            const std::string& page = pages.bytes[i];
            const char* name = pages.names[i].c_str();
            if (::unlinkat(dir, name, 0) != 0 && errno != ENOENT) whole = false;
            const int fd = ::openat(dir, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 || ::write(fd, page.data(), page.size()) != static_cast<ssize_t>(page.size())) whole = false;
            if (fd >= 0 && ::close(fd) != 0) whole = false;
        }
        ::close(dir);
        return whole;
    };
    if (!putAll()) state.SkipWithError("cannot write last run's pages");
    for (auto _ : state) {
        if (!putAll()) state.SkipWithError("cannot write the page");
    }
    std::filesystem::remove_all(folder);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pages.total));
}

}  // namespace zbbench
