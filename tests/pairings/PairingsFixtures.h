// Small fields for the pairings tests: a pool of a given bracket size and
// team count with named, seeded lines where the field has teams, and the
// recording stand-in for what the dialog asks of the main window.
#pragma once

#include <string>
#include <vector>

#include "model/Bracket.h"
#include "model/FieldSize.h"
#include "model/Pool.h"
#include "model/Template.h"
#include "pairings/PairingsHost.h"

namespace zbtest {

// "Team 1" .. "Team 64" on the lines the field uses, blank elsewhere; every
// game not played except the rounds a smaller field skips.
inline zb::Pool MakeField(int size, int realTeams, int templateCode = zb::kCustomTemplateId) {
    zb::Pool pool;
    pool.PoolPath = "Untitled.zb";
    pool.Setup.PoolSize = static_cast<std::int16_t>(size);
    pool.Setup.RealTeamCount = static_cast<std::int16_t>(realTeams);
    pool.Setup.TemplateCode = static_cast<std::int16_t>(templateCode);
    pool.Setup.PlayInRegion = "0";
    pool.Setup.UseTeamRecords = "Y";
    pool.Setup.IncludeTies = "N";
    pool.Setup.Year = "2026";
    pool.Template.TemplateId = static_cast<std::int16_t>(templateCode);
    pool.Template.Name = "Office Hoops";
    pool.Template.PlayIn = "N";
    pool.Template.FirstYear = "2002";
    const std::array<const char*, 4> regions = {"East", "West", "South", "Midwest"};
    for (std::size_t r = 0; r < 4; ++r) pool.Setup.RegionName[r] = regions[r];
    const int spread = 64 / size;
    for (int i = 0; i < 64; ++i) {
        if (i % spread != 0) continue;
        pool.Pairings.TeamName[static_cast<std::size_t>(i)] = "Team " + std::to_string(i + 1);
        pool.Pairings.TeamSeed[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i % 16 + 1);
    }
    const int skipped = zb::SkippedRounds(size);
    for (int g = 1; g <= 63; ++g) {
        const auto v = static_cast<std::int16_t>(g <= 62 ? zb::PreDecidedValue(g, skipped) : zb::NoPickValue(g));
        pool.Pairings.Result[static_cast<std::size_t>(g - 1)] = v;
        pool.Setup.DefaultPicks[static_cast<std::size_t>(g - 1)] = v;
    }
    pool.Players.PlayerIds.resize(1);
    pool.Players.PlayerPicks.resize(1);
    pool.Players.PlayerTieBreakers.resize(1);
    return pool;
}

// Adds a player whose picks are the default picks; returns his number.
inline int AddPlayer(zb::Pool& pool, const std::string& id = "Player") {
    auto& t = pool.Players;
    t.PlayerCount = static_cast<std::int16_t>(t.PlayerCount + 1);
    const auto n = static_cast<std::size_t>(t.PlayerCount) + 1;
    t.PlayerIds.resize(n);
    t.PlayerPicks.resize(n);
    t.PlayerTieBreakers.resize(n);
    t.PlayerIds.back() = id;
    for (int g = 1; g <= 63; ++g) {
        t.PlayerPicks.back()[static_cast<std::size_t>(g)] = pool.Setup.DefaultPicks[static_cast<std::size_t>(g - 1)];
    }
    return t.PlayerCount;
}

class RecordingPairingsHost : public zb::PairingsHost {
public:
    void ShowHelp(int id) override { log.push_back("Help " + std::to_string(id)); }
    void PlaySound(std::string_view name) override { log.push_back("Sound " + std::string(name)); }
    void ForgetCopiedBracket() override { log.push_back("ForgetCopiedBracket"); }
    void MovePairingsToScreen() override { log.push_back("MovePairingsToScreen"); }
    // The download fails unless a test says otherwise.
    bool DownloadTemplateFile() override {
        log.push_back("Download");
        return downloads;
    }
    bool LoadDownloadedPairings() override {
        log.push_back("LoadDownloaded");
        return false;
    }
    bool downloads = false;
    std::vector<std::string> log;
};

}  // namespace zbtest
