/*
 * Builds bracket pools for tests and edits them in place. MakePool lays down the 64 lines and a
 * bracket without played games; AddPlayer then copies the default picks into a new player row, and
 * SetWinner and PlayUpperTeams overwrite single games or whole rounds. Two index bases run through
 * it: results and default picks store game g at g - 1, player picks at g. Default picks meant for
 * a player must be set before AddPlayer, because the row is a copy.
 */
#include "PoolFixtures.h"

#include <array>

#include "model/Bracket.h"
#include "model/FieldSize.h"

namespace zbtest {

namespace {
// Sixteen made-up schools per region, the longest as long as a name gets in
// practice.
constexpr std::array<const char*, 64> kNames = {
    "Northfield State", "Bayport",          "Cedar Valley",     "Harlan Tech",      "Lakeview A&M",
    "Sandridge",        "Mount Corwin",     "Eastbrook",        "Pine Hollow",      "Redmarsh",
    "Gray Summit",      "Fairhaven",        "Stonebridge",      "Wexford College",  "Juniper Falls",
    "Coldwater",        "Riverton",         "Ashford",          "Kingsport State",  "Millbrook",
    "Oakridge",         "Silver Lake",      "Westmoor",         "Brightwater",      "Hollis Point",
    "Dunmore",          "Elmstead",         "Greyhawk",         "Larkspur",         "Norwood",
    "Quarry Hill",      "Tamarack",         "Ironwood",         "Fenwick",          "Marigold Bay",
    "Copperfield",      "St. Aldric",       "Whitby",           "Rosedale",         "Thornbury",
    "Falcon Crest",     "Highmoor",         "Bellwether",       "Crescent City",    "Osprey Point",
    "Valemont",         "Wrenfield",        "Glenhaven",        "Kestrel Ridge",    "Ambergate",
    "Blackpine",        "Cobalt Springs",   "Dovecote",         "Emberton",         "Foxglove",
    "Granite Falls",    "Heronsgate",       "Ivy Crossing",     "Jasper Creek",     "Kilnworth",
    "Lindenhurst",      "Moorcroft",        "Northgate Tech",   "Oxbow"};
// Neighbouring entries meet in the first round, so each pair adds up to 17: 1 and 16, 8 and 9, 5
// and 12. The order repeats for each block of 16 lines.
constexpr std::array<int, 16> kSeeds = {1, 16, 8, 9, 5, 12, 4, 13, 6, 11, 3, 14, 7, 10, 2, 15};
}  // namespace

std::string TeamNameOf(int index) { return kNames[static_cast<std::size_t>(index)]; }

zb::Pool MakePool(int size) {
    zb::Pool pool;
    pool.PoolPath = "Untitled.zb";
    pool.Setup.PoolSize = static_cast<std::int16_t>(size);
    pool.Setup.ReportPoolSize = pool.Setup.PoolSize;
    pool.Setup.RealTeamCount = pool.Setup.PoolSize;
    pool.Setup.TourneyName = "Office Pool";
    pool.Setup.RoundName[6] = "Champion";
    // All 64 lines are filled whatever the size, because a smaller field enters on spread-out
    // lines: with 16 teams these are 0, 4, 8 and so on.
    for (int i = 0; i < 64; ++i) {
        pool.Pairings.TeamName[static_cast<std::size_t>(i)] = kNames[static_cast<std::size_t>(i)];
        pool.Pairings.TeamSeed[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(kSeeds[static_cast<std::size_t>(i % 16)]);
    }
    for (int g = 1; g <= 63; ++g) {
        const auto none = static_cast<std::int16_t>(zb::NoPickValue(g));
        pool.Pairings.Result[static_cast<std::size_t>(g - 1)] = none;
        pool.Setup.DefaultPicks[static_cast<std::size_t>(g - 1)] = none;
    }
    // The rounds a smaller field skips are won by the upper line of each block.
    for (int g = 1; g <= 62; ++g) {
        // Replaces what the loop above stored for games 1 to 62, so only game 63 keeps that loop's
        // value.
        const auto v = static_cast<std::int16_t>(zb::PreDecidedValue(g, zb::SkippedRounds(size)));
        pool.Pairings.Result[static_cast<std::size_t>(g - 1)] = v;
        pool.Setup.DefaultPicks[static_cast<std::size_t>(g - 1)] = v;
    }
    // Index 0 is a placeholder, so that player n sits at index n in all three vectors.
    pool.Players.PlayerIds.resize(1);
    pool.Players.PlayerPicks.resize(1);
    pool.Players.PlayerTieBreakers.resize(1);
    return pool;
}

void SetWinner(zb::Pool& pool, int set, int player, int game, int team) {
    std::int16_t value;
    if (game <= 60) {
        value = static_cast<std::int16_t>(team % 16);
    } else if (game <= 62) {
        value = static_cast<std::int16_t>((team / 16) % 2);  // upper region of the pair is side 0
    } else {
        value = static_cast<std::int16_t>(team >= 32 ? 1 : 0);
    }
    if (set == kResults) pool.Pairings.Result[static_cast<std::size_t>(game - 1)] = value;
    if (set == kDefaults) pool.Setup.DefaultPicks[static_cast<std::size_t>(game - 1)] = value;
    if (set == kPlayer) pool.Players.PlayerPicks[static_cast<std::size_t>(player)][static_cast<std::size_t>(game)] = value;
}

int AddPlayer(zb::Pool& pool, const std::string& id) {
    auto& t = pool.Players;
    t.PlayerCount = static_cast<std::int16_t>(t.PlayerCount + 1);
    // One more than the count, for the placeholder: the first player makes the size 2 and lands at
    // index 1.
    const auto n = static_cast<std::size_t>(t.PlayerCount) + 1;
    t.PlayerIds.resize(n);
    t.PlayerPicks.resize(n);
    t.PlayerTieBreakers.resize(n);
    t.PlayerIds.back() = id;
    auto& row = t.PlayerPicks.back();
    for (int g = 1; g <= 63; ++g) row[static_cast<std::size_t>(g)] = pool.Setup.DefaultPicks[static_cast<std::size_t>(g - 1)];
    return t.PlayerCount;
}

void PlayUpperTeams(zb::Pool& pool, int set, int player, int lastRound) {
    for (int g = 1; g <= 63; ++g) {
        const int round = zb::RoundOfGame(g);
        if (round > lastRound) continue;
        int team;
        if (g <= 60) {
            const int perRegion = 8 >> (round - 1);
            const int region = zb::RegionOfGame(g);
            team = 16 * (region - 1) + ((g - zb::FirstGameOfRound(round)) % perRegion) * (1 << round);
        } else if (g == 61) {
            team = 0;
        } else if (g == 62) {
            team = 32;
        } else {
            team = 0;
        }
        SetWinner(pool, set, player, g, team);
    }
}

}  // namespace zbtest
