// A source pool for Load Pairings/Results, saved by the program's own pool
// file routines: every line, region and play-in field tells its source
// region and line apart, and its results are one whole bracket with scores.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "model/Bracket.h"
#include "model/NewPool.h"
#include "model/Pool.h"
#include "shell/PoolFile.h"
#include "platform/SecretStore.h"
#include "model/Messages.h"
#include "shell/Settings.h"
#include "support/FakeMessages.h"
#include "support/TestEnv.h"

namespace zbtest {

inline std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Source results: every region game won by its upper team, semifinal 61 by
// its upper side, 62 and the final by the lower side; game g's scores are
// g and 100 + g; a tie-break value of 150.
inline void FillSourceResults(zb::Pool& pool) {
    auto& r = pool.Pairings.Result;
    for (int g = 1; g <= 63; ++g) {
        const auto i = static_cast<std::size_t>(g - 1);
        if (g <= 32) r[i] = static_cast<std::int16_t>(2 * ((g - 1) % 8));
        else if (g <= 48) r[i] = r[static_cast<std::size_t>(2 * (g - 33))];
        else if (g <= 56) r[i] = r[static_cast<std::size_t>(32 + 2 * (g - 49))];
        else if (g <= 60) r[i] = r[static_cast<std::size_t>(48 + 2 * (g - 57))];
        else r[i] = static_cast<std::int16_t>(g == 61 ? 0 : 1);
        pool.Pairings.Team1Score[i] = std::to_string(g);
        pool.Pairings.Team2Score[i] = std::to_string(100 + g);
    }
    r[63] = 150;
}

struct SavedPool {
    SavedPool() {
        std::filesystem::copy_file(ShippedData("TEMPLATE.DAT"), folder / "TEMPLATE.DAT");
        zb::NewPool(pool, {folder, &messages, nullptr, false, 2026});
    }
    // Names, seeds, short names, records, locations, dates, region names and
    // the play-in game, all saying where they stand.
    void FillField() {
        zb::SetupRecord& s = pool.Setup;
        zb::PairingsRecord& p = pool.Pairings;
        const char* regions[] = {"Alpha", "Beta", "Gamma", "Delta"};
        for (int m = 1; m <= 4; ++m) {
            const auto k = static_cast<std::size_t>(m - 1);
            s.RegionName[k] = regions[k];
            s.RegionDate[k] = "Date " + std::to_string(m);
            for (int i = 0; i < 16; ++i) {
                const auto line = static_cast<std::size_t>(16 * (m - 1) + i);
                p.TeamName[line] = "S" + std::to_string(m) + " Team " + std::to_string(i);
                p.TeamShortName[line] = "S" + std::to_string(m) + std::string(1, static_cast<char>('a' + i));
                p.TeamSeed[line] = static_cast<std::int16_t>(i + 1);
                p.TeamWins[line] = std::to_string(m) + std::to_string(i % 10);
                p.TeamLosses[line] = std::to_string(i % 10);
                p.TeamTies[line] = std::to_string(m);
            }
        }
        // The record keeps locations in the order region 1, 3, 4, 2.
        s.RegionLocation[0] = "Place 1";
        s.RegionLocation[1] = "Place 3";
        s.RegionLocation[2] = "Place 4";
        s.RegionLocation[3] = "Place 2";
        s.FinalsLocation = "Final Place";
        s.FinalsDate = "Final Date";
        s.UseTeamRecords = "Y";
        s.PlayInRegion = "2";
        p.PlayIn64Name = "Play In Sixty-Four";
        p.PlayIn64ShortName = "P64";
        p.PlayIn64Wins = "20";
        p.PlayIn64Losses = "10";
        p.PlayIn65Name = "Play In Sixty-Five";
        p.PlayIn65ShortName = "P65";
        p.PlayIn65Wins = "19";
        p.PlayIn65Losses = "11";
        p.TeamTies[64] = "1";
        p.TeamTies[65] = "2";
        p.PlayInResult = 65;
    }
    std::filesystem::path Save(const std::string& name) {
        const std::filesystem::path path = folder / name;
        pool.PoolPath = path;
        EXPECT_TRUE(files.SavePoolFile(zb::SaveMode::Normal)) << port.LastText();
        return path;
    }

    std::filesystem::path folder = MakeTempDir("loadsource");
    FakeMessagePort port;
    zb::Messages messages{port};
    zb::SecretStore secrets{folder / "secret.key"};
    zb::Settings settings;
    zb::Pool pool;
    zb::PoolFileFlags flags;
    zb::PoolFiles files{pool, flags, {folder, messages, secrets, settings, nullptr, nullptr, nullptr}};
};

}  // namespace zbtest
