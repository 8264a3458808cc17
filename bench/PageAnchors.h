// The anchors of the HTML report benchmarks: the pages a report run wrote,
// read back, then copied in memory (what building the bytes cannot beat) or
// written to new files with one write each (what putting them on disk costs).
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

// Every page written to a new file in `folder` with one write, then closed.
inline void WritePagesToNewFiles(benchmark::State& state, const WrittenPages& pages,
                                 const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (auto _ : state) {
        for (std::size_t i = 0; i < pages.bytes.size(); ++i) {
            const std::string path = (folder / pages.names[i]).string();
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            if (fd < 0 || ::write(fd, pages.bytes[i].data(), pages.bytes[i].size()) < 0) {
                state.SkipWithError("cannot write the page");
            }
            if (fd >= 0) ::close(fd);
        }
        state.PauseTiming();
        for (const std::string& name : pages.names) std::filesystem::remove(folder / name);
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pages.total));
}

}  // namespace zbbench
