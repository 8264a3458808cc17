// The players of the open pool: parallel columns indexed by player 1..PlayerCount
// (entry 0 exists and is never used). Families of numbered columns are one
// indexed container: PlayerPicks[p][g] for game g 1..63, PlayerCorrect[p][r]
// for round r 1..6, PlayerCarriedCorrect[p][r] for round r 1..5.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/Records.h"
#include "model/Text.h"

namespace zb {

class Messages;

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
    // "Y" for the players whose picks the Player Picks report prints.
    std::vector<Text<1>> PlayerPrintFlags;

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

// PlayerCount is 16-bit: the table never holds more players than this.
constexpr std::int16_t kMaxPlayers = 32767;
constexpr std::int16_t kPlayerGrowthStep = 1000;

// The capacity the table starts with (the "PlayerMax" setting); a value
// outside 1..32767 gives the default 1000.
void InitPlayerCapacity(PlayerTable& t, long playerMax);

// Every column sized to entries 0..PlayerCount, emptied.
void ClearPlayerArrays(PlayerTable& t);
// Every column sized to entries 0..PlayerCount, keeping the entries that remain.
void ResizePlayerArrays(PlayerTable& t);
// PlayerCapacity + 1000 (at most 32767), every column sized to it.
void GrowPlayerArrays(PlayerTable& t);
// The add protocol: one more player, growing when the count reaches the
// capacity, TargetPlayerIndex at the new entry. Refused with a message when
// the table is full.
bool AddPlayerEntry(PlayerTable& t, Messages& messages);
// Removes player index (1..PlayerCount); the later players move up one.
void DeletePlayerFromArrays(PlayerTable& t, int index);

// Copies between RecordBuffer and the columns at TargetPlayerIndex.
void MovePlayerRecordToArrays(PlayerTable& t);
// How a pool is saved: the pool itself, a temporary copy, or a 2nd Chance or
// Repick pool made from it with or without its players.
enum class SaveMode { Normal, Temp, MiniWithPlayers, MiniWithoutPlayers };

// MiniWithPlayers writes the results (entries 0-63 of PairingsRecord.Result)
// as every player's picks and carries the totals into a repick pool.
void LoadPlayerRecord(PlayerTable& t, SaveMode mode, const std::array<std::int16_t, 64>& results,
                      bool miniPoolRepick);
// An incoming player: a new one (isUpdate false) or an update of an existing one.
void StorePlayerRecord(PlayerTable& t, bool isUpdate);

// The last player whose ID equals id, ignoring letter case and outer blanks; 0 when none.
int FindPlayerIndexById(const PlayerTable& t, std::string_view id);

void ResizeImportArrays(PlayerTable& t);
void StoreImportListEntry(PlayerTable& t, int k, std::int32_t position);

}  // namespace zb
