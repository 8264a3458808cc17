// The players of the open pool: parallel columns indexed by player 1..PlayerCount
// (entry 0 exists and is never used). Families of numbered columns are one
// indexed container: PlayerPicks[p][g] for game g 1..63, PlayerCorrect[p][r]
// for round r 1..6, PlayerCarriedCorrect[p][r] for round r 1..5.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/Records.h"
#include "model/Text.h"

namespace zb {

using PickRow = std::array<std::int16_t, 64>;  // entries 1..63 used

struct PlayerTable {
    std::int16_t PlayerCount = 0;
    std::int16_t PlayerCapacity = 1000;
    std::int16_t TargetPlayerIndex = 0;

    // Computed columns, filled by the scoring.
    std::vector<std::int32_t> PlayerSeedPoints;
    std::vector<std::int32_t> PlayerUnderdogPoints;
    std::vector<std::int32_t> PlayerStandardPoints;
    std::vector<std::int32_t> PlayerTotalPoints;
    std::vector<std::int32_t> PlayerPossibleStandardPoints;
    std::vector<std::int32_t> PlayerPossibleSeedPoints;
    std::vector<std::int32_t> PlayerPossibleUnderdogPoints;
    std::vector<std::int32_t> PlayerPossiblePoints;
    std::vector<std::array<std::int16_t, 7>> PlayerCorrect;  // rounds 1..6
    std::vector<float> PlayerPickPercentage;

    // Stored columns, one per PlayerRecord field.
    std::vector<Text<50>> PlayerIds;
    std::vector<Text<1>> PlayerRouteMailFlags;
    std::vector<Text<50>> PlayerInfo1Values;
    std::vector<Text<50>> PlayerInfo2Values;
    std::vector<Text<50>> PlayerInfo3Values;
    std::vector<Text<1>> PlayerInfo4Flags;
    std::vector<Text<1>> PlayerInfo5Flags;
    std::vector<PickRow> PlayerPicks;  // games 1..63
    std::vector<std::int16_t> PlayerTieBreakers;
    std::vector<std::int32_t> PlayerStandardAdjust;
    std::vector<std::int32_t> PlayerSeedAdjust;
    std::vector<std::int32_t> PlayerUnderdogAdjust;
    std::vector<std::int32_t> PlayerCarriedStandardPoints;
    std::vector<std::int32_t> PlayerCarriedSeedPoints;
    std::vector<std::int32_t> PlayerCarriedUnderdogPoints;
    std::vector<std::array<std::int16_t, 6>> PlayerCarriedCorrect;  // rounds 1..5

    // The transfer area between the table and every file that stores players.
    PlayerRecord RecordBuffer;

    // Players of another pool file, listed before an import.
    std::int16_t ImportListCount = 0;
    std::vector<Text<50>> ImportListIds;
    std::vector<std::int32_t> ImportListIndex;
    std::vector<std::int32_t> ImportListPositions;

    // Length of every column (entries 0..N).
    std::size_t Length() const { return PlayerIds.size(); }
};

}  // namespace zb
