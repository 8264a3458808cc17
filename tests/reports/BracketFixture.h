// Pools for the bracket report tests: every line named and seeded, the
// field cut to the size asked for, and a few players.
#pragma once

#include <string>

#include "../scoring/SizePlayers.h"
#include "ReportsFixture.h"
#include "model/FieldSize.h"
#include "reports/writers/BracketReportData.h"
#include "reports/writers/BracketTable.h"
#include "reports/writers/PlayerPicksCells.h"
#include "model/WholeFile.h"

namespace zbtest {

// Lines "Team 1" .. "Team 64", seeds 1..16 in bracket order, four regions.
inline zb::Pool BracketPool(int size = 64) {
    static constexpr int kSeeds[16] = {1, 16, 8, 9, 5, 12, 4, 13, 6, 11, 3, 14, 7, 10, 2, 15};
    zb::Pool pool = ReportPool();
    if (size != 64) zb::ApplyFieldSize(pool, size, 64, 0, size);
    pool.Setup.PoolSize = static_cast<std::int16_t>(size);
    for (std::size_t t = 0; t < 64; ++t) {
        pool.Pairings.TeamName[t] = "Team " + std::to_string(t + 1);
        pool.Pairings.TeamShortName[t] = "T" + std::to_string(t + 1);
        pool.Pairings.TeamSeed[t] = static_cast<std::int16_t>(kSeeds[t % 16]);
    }
    pool.Setup.RegionName = {zb::Text<15>("East"), zb::Text<15>("West"), zb::Text<15>("South"),
                             zb::Text<15>("Midwest")};
    pool.Setup.UseTeamRecords = "N";
    const char* rounds[7] = {"Round 1", "Round 2", "Sweet 16", "Elite 8", "Final Four", "Final", "Champion"};
    for (std::size_t r = 0; r < 7; ++r) pool.Setup.RoundName[r] = rounds[r];
    return pool;
}

// The run-wide data of a bracket report as the loop prepares it.
inline zb::BracketReportData PreparedData(const zb::Pool& pool, zb::ReportCode code, bool paper = false) {
    zb::BracketReportData d;
    d.Paper = paper;
    d.PoolSize = pool.Setup.PoolSize;
    zb::LoadBracketTeams(pool, d);
    zb::LoadPrintTeams(pool, code, d);
    zb::InitBracketGameCells(pool, d);
    zb::SetBracketRowspans(d);
    return d;
}

// Game `game`'s result as the bracket codes it.
inline void SetResult(zb::Pool& pool, int game, int value) {
    pool.Pairings.Result[static_cast<std::size_t>(game - 1)] = static_cast<std::int16_t>(value);
}

inline std::string ReadPage(const std::filesystem::path& p) { return zb::ReadWholeFile(p).bytes; }

}  // namespace zbtest
