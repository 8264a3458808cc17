// The web pick import of a data file of 1,000 and 10,000 entries: the header
// analysis and the import, every entry checked game by game and resolved
// against the pool's players (half of the entries update a player the pool
// holds already, half add one).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

#include "GuardedBenchmark.h"
#include "SilentPort.h"
#include "model/Bracket.h"
#include "model/PlayerTable.h"
#include "remote/WebPickData.h"
#include "remote/WebPickImport.h"
#include "shell/Settings.h"
#include "shell/Warnings.h"
#include "model/WholeFile.h"

namespace {

// Takes each display call and does nothing, so the measured time holds the import's work and no
// drawing.
class NoView : public zb::WebInView {
public:
    void ShowHeader(const zb::WebHeaderDisplay&) override {}
    void ShowCounters(const zb::WebImportCounters&) override {}
    void ClearBadPlayers() override {}
    void AddBadPlayer(std::string_view) override {}
    void SetProgressRange(std::int64_t) override {}
    void ShowProgress(std::int64_t) override {}
    void SetBusy(bool) override {}
    void EnableButtons(bool, bool) override {}
};

class NoTree : public zb::PlayerImportTree {
public:
    void AddPlayerNode(std::string_view, int) override {}
    void SetPlayerNodeText(int, std::string_view) override {}
    void SelectPlayerNode(int, bool) override {}
    void ShowPlayerCount() override {}
    void BeginImport() override {}
    void EndImport() override {}
};

// Reports an empty clipboard; the entries come from the file, since the import below runs in
// WebFile mode.
class NoClipboard : public zb::ClipboardTextPort {
public:
    std::optional<std::string> ClipboardText() override { return std::nullopt; }
};

class NoDuplicateDialog : public zb::DuplicateDialogPort {
public:
    void ShowDuplicateDialog(zb::Pool&, zb::Text<50>&) override {}
};

class NoWarningDialog : public zb::WarningDialogPort {
public:
    // Answers at once, so no iteration can wait for a user.
    bool ShowWarningDialog(std::string_view, const zb::MessageText&) override { return false; }
};

// Used both for the players put into the pool and for the entry lines. The same number must give
// the same ID in both places, or no entry would match a player already there.
std::string BenchPlayerId(int i) { return "Web Player " + std::to_string(i); }

// A whole bracket in which each game goes to one of its two teams at random,
// as the entry page posts it: absolute team indexes.
std::string RandomEntryLine(int i, std::mt19937& random) {
    // Indexed by game number, 1 to 63; element 0 stays unused.
    int winner[64] = {};
    zb::WebEntryValues e;
    e.PlayerId = BenchPlayerId(i);
    e.Info = {"player" + std::to_string(i) + "@example.org", "555-0100", "", "Y", "D"};
    for (int g = 1; g <= 63; ++g) {
        // Games 1-32 pair neighbouring teams: game 1 has teams 0 and 1, game 32 has 62 and 63. A
        // later game g takes the winners of games 2g-64-1 and 2g-64, so game 33 is fed by games 1
        // and 2 and game 63 by games 61 and 62. Going up in g guarantees that both feeders are
        // already decided.
        const int upper = g <= 32 ? 2 * (g - 1) : winner[2 * g - 65];
        const int lower = g <= 32 ? upper + 1 : winner[2 * g - 64];
        winner[g] = (random() & 1) != 0 ? upper : lower;
        e.Games.push_back(std::to_string(winner[g]));
    }
    // Runs from 100 to 179 and then repeats, so entry 80 has the same tie-breaker as entry 0.
    e.TieBreaker = std::to_string(100 + i % 80);
    e.Comment = i % 7 == 0 ? "Good luck, everyone" : "";
    e.Timestamp = "Thursday, March 14, 2002 9:30 PM";
    std::string line = zb::WriteWebEntryLine(e);
    return line;
}

// Holds what all iterations share: the starting pool, the settings and the entry file on disk. The
// constructor writes the file and the destructor removes its folder.
struct WebImportBench {
    explicit WebImportBench(int entries) {
        base.Setup.PoolSize = 64;
        base.Setup.RealTeamCount = 64;
        base.Setup.TemplateCode = 3;
        base.Setup.DuplicateFoundAction = 2;
        base.Setup.DuplicateNotFoundAction = 2;
        const char* regions[] = {"East", "West", "South", "Midwest"};
        for (std::size_t r = 0; r < 4; ++r) base.Setup.RegionName[r] = regions[r];
        // No game is decided yet. Games 1-60 and 61-63 use different no-pick values, so the two
        // ranges are filled separately.
        for (int g = 1; g <= 60; ++g) base.Pairings.Result[static_cast<std::size_t>(g - 1)] = zb::kNoPickEarly;
        for (int g = 61; g <= 63; ++g) base.Pairings.Result[static_cast<std::size_t>(g - 1)] = zb::kNoPickLate;
        base.Players.PlayerCount = 0;
        zb::ClearPlayerArrays(base.Players);
        // Every other entry's player is in the pool already.
        for (int i = 0; i < entries; i += 2) {
            zb::AddPlayerEntry(base.Players, messages);
            // The buffer starts blank for each player, so nothing of the one before is carried
            // along. The ID has to be set before the record is moved to the arrays.
            base.Players.RecordBuffer = zb::PlayerRecord{};
            base.Players.RecordBuffer.PlayerId = BenchPlayerId(i);
            zb::MovePlayerRecordToArrays(base.Players);
        }

        zb::WebPickHeaderValues h;
        h.PoolSize = "64";
        h.PoolType = "3";
        h.TeamSize = "64";
        h.Quadrant = {"East", "West", "South", "Midwest"};
        h.IncludeTies = "Y";
        h.PlayerIdLabel = "Name";
        h.InfoLabel = {"E-Mail", "Phone", "Office", "Paid", "Newsletter"};
        h.InfoIncluded = {"Y", "Y", "N", "Y", "N"};
        h.InfoRequired = {"Y", "N", "N", "N", "N"};
        std::string text = zb::WriteWebPickHeader(h);
        // A fixed seed gives the same brackets on each run, which keeps timings comparable.
        std::mt19937 random(2002);
        for (int i = 0; i < entries; ++i) text += RandomEntryLine(i, random);
        // The process ID keeps two benchmarks running at the same time out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("zb_web_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        source = folder / "entries.zbw";
        zb::WriteFileReplacing(source, text);

        settings.PrefWebPickAlreadyProcessedWarn = "N";  // each run appends a marker
        settings.PrefImportStatsWarning = "N";
    }
    ~WebImportBench() {
        // With an error code a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // The order of these members matters: messages is built from port, and warnings from messages
    // and warningDialog, so each must be declared after what it uses.
    zbbench::SilentPort port;
    zb::Messages messages{port};
    NoWarningDialog warningDialog;
    zb::Warnings warnings{messages, warningDialog, [] { return zb::WarningContext{}; }, [](zb::WarningSwitch) {}};
    zb::Settings settings;
    zb::Pool base;
    std::filesystem::path folder;
    std::filesystem::path source;
};

void BM_ImportWebEntries(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    WebImportBench bench(entries);
    NoView view;
    NoTree tree;
    NoClipboard clipboard;
    NoDuplicateDialog duplicates;
    for (auto _ : state) {
        // Copying the pool is kept out of the measurement. Each iteration needs a new copy: in a
        // pool that had already been through an import, the entries meant to add a player would
        // find him there.
        state.PauseTiming();
        zb::Pool pool = bench.base;
        zb::IncomingPlayerState incoming;
        state.ResumeTiming();

        zb::WebPickImport import({pool, bench.messages, bench.warnings, bench.settings, incoming, duplicates, tree,
                                  clipboard, bench.folder},
                                 view, zb::WebImportMode::WebFile, zb::StoredFromPath(bench.source));
        if (!import.Analyze()) state.SkipWithError("the analysis failed");
        import.Import();
        // A time counts only if the whole file went in; an import that dropped entries would look
        // faster than it is.
        if (import.GoodEntries() != entries) state.SkipWithError("not every entry was imported");
        benchmark::DoNotOptimize(pool.Players.PlayerCount);
    }
    state.SetItemsProcessed(state.iterations() * entries);
}

ZB_BENCHMARK(BM_ImportWebEntries)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
