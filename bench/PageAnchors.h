// The anchors of the HTML report benchmarks: the pages a report run wrote,
// read back, then copied in memory (what building the bytes cannot beat) or
// written over the same pages of the run before (what putting them on disk
// costs at the least: each page opened, written with one write and closed,
// everything inside the timing; no temporary name, no rename, no digest).
// Written over, not truncated: on ext4 a file truncated to nothing and
// written again is pushed to the disk when it is closed, which costs far more
// than any replacing write, so O_TRUNC would flatter the report.
#pragma once

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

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

// Every page written over the page of the same name and bytes that the
// iteration before left in `folder` (made before the timing starts, as last
// run's pages): the folder opened, then each page opened, written with one
// write and closed.
inline void WritePagesOverLastRun(benchmark::State& state, const WrittenPages& pages,
                                  const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    auto putAll = [&](int flags) {
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0) return false;
        bool whole = true;
        for (std::size_t i = 0; i < pages.bytes.size(); ++i) {
            const std::string& page = pages.bytes[i];
            const int fd = ::openat(dir, pages.names[i].c_str(), flags, 0666);
            if (fd < 0 || ::write(fd, page.data(), page.size()) != static_cast<ssize_t>(page.size())) whole = false;
            if (fd >= 0 && ::close(fd) != 0) whole = false;
        }
        ::close(dir);
        return whole;
    };
    if (!putAll(O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC)) state.SkipWithError("cannot write last run's pages");
    for (auto _ : state) {
        if (!putAll(O_WRONLY | O_CLOEXEC)) state.SkipWithError("cannot write the page");
    }
    std::filesystem::remove_all(folder);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pages.total));
}

}  // namespace zbbench
