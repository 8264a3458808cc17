// The rules of Load Pairings/Results that need no window: what is read from
// the source file, the region map and its checks, the line-by-line matchup
// comparison, and the load steps. Every step writes into a copy of the pool;
// the copy replaces the pool only when the whole load succeeded.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/FileHandle.h"
#include "model/Pool.h"
#include "model/Records.h"

namespace zb {

class Messages;

// The source's setup and pairings records; bracket files share the pool file's layout.
struct LoadSource {
    SetupRecord Setup;
    PairingsRecord Pairings;
};

// Reads both records of the open source; throws ZbError when the file
// cannot be read or stops before their end.
LoadSource ReadLoadSource(FileHandle& file);

enum class LoadMode { Pairings, Results };

// The seven check boxes, stored as 1/0 in the setup record.
struct LoadOptions {
    bool Seeds = false;
    bool Teams = false;
    bool ShortTeams = false;
    bool Records = false;
    bool Locations = false;
    bool Regions = false;
    bool Teams6465 = false;

    bool Any() const { return Seeds || Teams || ShortTeams || Records || Locations || Regions || Teams6465; }
};
LoadOptions StoredLoadOptions(const SetupRecord& setup);
void StoreLoadOptions(const LoadOptions& options, SetupRecord& setup);

// For pool regions 1-4 (index 0-3), the source region 1-4 whose lines go there.
using RegionMap = std::array<int, 4>;

// The stored map, with anything outside 1-4 read as the identity.
RegionMap StoredRegionMap(const SetupRecord& setup);

// Where SetupRecord.RegionLocation keeps region 1-4 (the record holds them
// in the order 1, 3, 4, 2).
std::size_t RegionLocationSlot(int region);

// One line of the Verify Matchups list.
struct MatchupMismatch {
    int Line = 0;  // 1-64
    int SourceSeed = 0;
    std::string SourceName;
    int PoolSeed = 0;
    std::string PoolName;
};

// Lines whose seeds differ, or whose long names differ when trimmed and in
// capitals while the seeds are equal.
std::vector<MatchupMismatch> CompareMatchups(const Pool& pool, const LoadSource& source, const RegionMap& map);
// The list lines: the two heading lines first, then one fixed-column line per mismatch.
std::vector<std::string> MatchupListLines(const std::vector<MatchupMismatch>& mismatches);
std::string BadTeamLine(const MatchupMismatch& m);

// The load steps, each on `pool` (the caller's copy).
void LoadSeedsFromSource(Pool& pool, const LoadSource& source, const RegionMap& map);
void LoadLongNames(Pool& pool, const LoadSource& source, const RegionMap& map);
void LoadShortNames(Pool& pool, const LoadSource& source, const RegionMap& map);
void LoadRecordsFromSource(Pool& pool, const LoadSource& source, const RegionMap& map);
void LoadLocationsFromSource(Pool& pool, const LoadSource& source, const RegionMap& map);
void LoadPlayInInfo(Pool& pool, const LoadSource& source, const RegionMap& map);
void LoadRegionNames(Pool& pool, const LoadSource& source, const RegionMap& map);
void LoadResultsFromFile(Pool& pool, const LoadSource& source, const RegionMap& map);

// What the Start Loading button reads of the window.
struct LoadRequest {
    LoadMode Mode = LoadMode::Pairings;
    bool FromMenu = true;  // the source was chosen with the Tools command
    LoadOptions Options;
    // The source region (1-4) each mini-bracket label shows, for pool regions 1-4.
    std::array<int, 4> MiniBracket{1, 2, 3, 4};
    // The source region (1-4) chosen in each list, for pool regions 1-4.
    std::array<int, 4> ListChoice{1, 2, 3, 4};
    std::array<std::string, 4> PoolRegionNames;    // captions of ExportRegion1-4, trimmed
    std::array<std::string, 4> SourceRegionNames;  // the source's four names, right-trimmed
    std::string RegionTerm = "Region";
};

// ComputeRegionMap: the mini bracket in Load Pairings with the Matchups box
// checked (lists 2 and 4 in a 2-line pool), else the lists.
RegionMap ComputeRegionMap(const LoadRequest& request, int poolSize);

// What the window reaches outside the pool.
class LoadPairPorts {
public:
    virtual ~LoadPairPorts() = default;
    virtual void RemindVerifyTemplate() = 0;
    // The Verify Matchups window over the list; true for Continue.
    virtual bool ConfirmMatchups(const std::vector<std::string>& lines) = 0;
    // The source's records, read again for the load; throws ZbError on a read failure.
    virtual LoadSource ReadSource() = 0;
};

enum class LoadKind { None, Pairings, Results };

// Start Loading: the checks and questions, then every step on a copy of the
// pool. Returns the kind loaded, or None when the window stays open (a
// refusal, a No, Cancel in Verify Matchups or a failed step); the pool is
// changed only on success.
LoadKind StartLoading(Pool& pool, const LoadRequest& request, Messages& messages, LoadPairPorts& ports);

}  // namespace zb
