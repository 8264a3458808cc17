/*
 * Checks the player table, which keeps each player as one entry across many parallel columns,
 * counted from 1 with entry 0 unused. Data moves between the columns and a single RecordBuffer,
 * and TargetPlayerIndex says which player is meant, so both must be set before a record is loaded
 * or stored. The helpers fill the table with values derived from the player's number, so a value
 * in the wrong column or row stands out. The tests then cover growth and its upper bound,
 * deletion, the different ways of loading and storing a record, and the search by ID.
 */
#include <gtest/gtest.h>

#include "model/PlayerTable.h"
#include "model/RecordCodec.h"
#include "model/Messages.h"
#include "support/FakeMessages.h"

namespace zb {
namespace {

// A table emptied the way a new pool empties it.
PlayerTable EmptyTable(std::int16_t capacity = 1000) {
    PlayerTable t;
    t.PlayerCapacity = capacity;
    // The arrays are cleared while the count equals the capacity, which gives them capacity + 1
    // entries. Setting the count to 0 afterwards does not shrink them, so a new table has a length
    // of 1001.
    t.PlayerCount = t.PlayerCapacity;
    ClearPlayerArrays(t);
    t.PlayerCount = 0;
    return t;
}

// A record whose every field holds a value derived from `k`.
PlayerRecord RecordFor(int k) {
    PlayerRecord r;
    r.PlayerId = "Player " + std::to_string(k);
    r.PlayerInfo1 = "info1-" + std::to_string(k);
    r.PlayerInfo2 = "info2-" + std::to_string(k);
    r.PlayerInfo3 = "info3-" + std::to_string(k);
    // Stays within 0 to 15 and differs from game to game: for player 7 Picks[0] is 7, and Picks[9]
    // is 16 % 16 = 0.
    for (std::size_t g = 0; g < 63; ++g) r.Picks[g] = static_cast<std::int16_t>((k + g) % 16);
    r.TieBreaker = static_cast<std::int16_t>(100 + k);
    r.Info4Flag = "Y";
    r.Info5Flag = "N";
    r.RouteMail = "Y";
    // The last digit names the field and the rest the player, so player 2 has 21 to 26. Two
    // swapped columns would show at once.
    r.StandardAdjust = 10 * k + 1;
    r.SeedAdjust = 10 * k + 2;
    r.UnderdogAdjust = 10 * k + 3;
    r.CarriedStandardPoints = 10 * k + 4;
    r.CarriedSeedPoints = 10 * k + 5;
    r.CarriedUnderdogPoints = 10 * k + 6;
    for (std::size_t i = 0; i < 5; ++i) r.CarriedCorrect[i] = static_cast<std::int16_t>(k + static_cast<int>(i));
    return r;
}

// Adds players 1..n from RecordFor, with computed columns derived from k too.
void AddPlayers(PlayerTable& t, int n, Messages& m) {
    // Starts at 1 on each call, also when the table already holds players, so the values follow k
    // and not the player's position.
    for (int k = 1; k <= n; ++k) {
        // Creates the entry and points TargetPlayerIndex at it, which the move below relies on. A
        // failed assertion leaves only this helper, not the calling test.
        ASSERT_TRUE(AddPlayerEntry(t, m));
        t.RecordBuffer = RecordFor(k);
        MovePlayerRecordToArrays(t);
        const auto p = static_cast<std::size_t>(t.TargetPlayerIndex);
        t.PlayerTotalPoints[p] = 1000 * k;
        t.PlayerStandardPoints[p] = 100 * k;
        t.PlayerSeedPoints[p] = 200 * k;
        t.PlayerUnderdogPoints[p] = 300 * k;
        t.PlayerPossiblePoints[p] = 2000 * k;
        t.PlayerPickPercentage[p] = static_cast<float>(k) / 10.0f;
        for (std::size_t r = 1; r <= 6; ++r) t.PlayerCorrect[p][r] = static_cast<std::int16_t>(k * 10 + static_cast<int>(r));
    }
}

// Every column of player p as bytes, the computed ones included.
std::string PlayerSnapshot(PlayerTable& t, int p) {
    // Changes the target index and the record buffer of the table, so a test that needs either
    // must set it again after a snapshot.
    t.TargetPlayerIndex = static_cast<std::int16_t>(p);
    // Loading leaves fields without a column, such as Reserved2, as they are. A fresh record keeps
    // remains of an earlier load out of the snapshot.
    t.RecordBuffer = PlayerRecord();
    LoadPlayerRecord(t, zb::SaveMode::Normal, {}, false);
    const auto bytes = EncodeRecord(t.RecordBuffer);
    const auto i = static_cast<std::size_t>(p);
    std::string s(bytes.begin(), bytes.end());
    s += std::to_string(t.PlayerTotalPoints[i]) + "/" + std::to_string(t.PlayerStandardPoints[i]) + "/" +
         std::to_string(t.PlayerSeedPoints[i]) + "/" + std::to_string(t.PlayerUnderdogPoints[i]) + "/" +
         std::to_string(t.PlayerPossiblePoints[i]) + "/" + std::to_string(t.PlayerPickPercentage[i]);
    for (std::size_t r = 1; r <= 6; ++r) s += "/" + std::to_string(t.PlayerCorrect[i][r]);
    return s;
}

// Each test gets a new port, so the boxes counted belong to that test alone. The port is declared
// first because messages is built on it.
class PlayerTableTest : public ::testing::Test {
protected:
    zbtest::FakeMessagePort port;
    Messages messages{port};
};

TEST_F(PlayerTableTest, AddingGrowsTheCapacityAndTheArraysEndAtTheCount) {
    PlayerTable t = EmptyTable();
    EXPECT_EQ(t.Length(), 1001u);
    // 999 players stay below the capacity of 1000, so nothing grows, and the arrays shrink from
    // 1001 to the 1000 entries 0 to 999.
    AddPlayers(t, 999, messages);
    EXPECT_EQ(t.PlayerCapacity, 1000);
    EXPECT_EQ(t.Length(), 1000u);
    AddPlayers(t, 1, messages);  // the 1000th player reaches the capacity
    EXPECT_EQ(t.PlayerCount, 1000);
    EXPECT_EQ(t.PlayerCapacity, 2000);
    AddPlayers(t, 1, messages);
    EXPECT_EQ(t.PlayerCount, 1001);
    EXPECT_EQ(t.PlayerCapacity, 2000);
    EXPECT_EQ(t.TargetPlayerIndex, 1001);
    // Every column has entries 0..PlayerCount.
    EXPECT_EQ(t.PlayerPicks.size(), 1002u);
    EXPECT_EQ(t.PlayerCarriedCorrect.size(), 1002u);
    EXPECT_EQ(t.PlayerPickPercentage.size(), 1002u);
    EXPECT_EQ(t.PlayerIds[1001].Trimmed(), "Player 1");  // AddPlayers restarted its numbering
    EXPECT_TRUE(port.boxes.empty());
}

TEST_F(PlayerTableTest, TheSixteenBitCountIsNeverExceeded) {
    PlayerTable t = EmptyTable(32000);
    // The count is set directly to get near the bound without adding thousands of players. The
    // arrays must then be resized to match it.
    t.PlayerCount = 31999;
    ResizePlayerArrays(t);
    // This player brings the count to 32000, the capacity. Another 1000 would make 33000, more
    // than a 16-bit count can hold.
    ASSERT_TRUE(AddPlayerEntry(t, messages));
    EXPECT_EQ(t.PlayerCapacity, kMaxPlayers);  // grown to the bound, not past it
    t.PlayerCount = 32766;
    ResizePlayerArrays(t);
    ASSERT_TRUE(AddPlayerEntry(t, messages));
    EXPECT_EQ(t.PlayerCount, 32767);
    EXPECT_EQ(t.Length(), 32768u);
    EXPECT_TRUE(port.boxes.empty());

    // The refusal must come before anything is changed: count and length stay the same and the
    // user gets one message.
    EXPECT_FALSE(AddPlayerEntry(t, messages));
    EXPECT_EQ(t.PlayerCount, 32767);
    EXPECT_EQ(t.Length(), 32768u);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.LastText(),
              "This pool already holds 32767 players, the most that a pool can hold.  No more players can be added.");
}

TEST_F(PlayerTableTest, InitialCapacityFromTheSetting) {
    PlayerTable t;
    for (const auto& [setting, capacity] : std::vector<std::pair<long, int>>{
             {250, 250}, {5000, 5000}, {32767, 32767}, {0, 1000}, {-3, 1000}, {40000, 1000}}) {
        // Settings from 1 to 32767 are taken as they are and others give 1000. The table is
        // reused, so the 1000 after 32767 shows that a bad setting replaces the old capacity.
        InitPlayerCapacity(t, setting);
        EXPECT_EQ(t.PlayerCapacity, capacity) << setting;
    }
}

TEST_F(PlayerTableTest, DeletingMovesEveryColumnOfTheLaterPlayers) {
    PlayerTable t = EmptyTable();
    AddPlayers(t, 4, messages);
    // Taken before the deletion, as later players move down by one: player 3 must reappear
    // unchanged as player 2, and player 4 as player 3.
    const std::string third = PlayerSnapshot(t, 3);
    const std::string fourth = PlayerSnapshot(t, 4);
    const std::string first = PlayerSnapshot(t, 1);

    DeletePlayerFromArrays(t, 2);
    EXPECT_EQ(t.PlayerCount, 3);
    EXPECT_EQ(t.Length(), 4u);
    EXPECT_EQ(PlayerSnapshot(t, 1), first);
    EXPECT_EQ(PlayerSnapshot(t, 2), third);  // totals included
    EXPECT_EQ(PlayerSnapshot(t, 3), fourth);

    DeletePlayerFromArrays(t, 3);  // the last one: nothing moves
    EXPECT_EQ(t.PlayerCount, 2);
    EXPECT_EQ(t.Length(), 3u);
    EXPECT_EQ(PlayerSnapshot(t, 2), third);

    DeletePlayerFromArrays(t, 5);  // no such player
    EXPECT_EQ(t.PlayerCount, 2);

    // The second player becomes number 1 after the first deletion, so the same number is deleted
    // twice. Entry 0 remains even in an empty table.
    DeletePlayerFromArrays(t, 1);
    DeletePlayerFromArrays(t, 1);
    EXPECT_EQ(t.PlayerCount, 0);
    EXPECT_EQ(t.Length(), 1u);
    EXPECT_EQ(t.PlayerTotalPoints.size(), 1u);
}

TEST_F(PlayerTableTest, RecordToArraysAndBack) {
    PlayerTable t = EmptyTable();
    AddPlayers(t, 2, messages);
    t.TargetPlayerIndex = 2;
    PlayerRecord& buffer = t.RecordBuffer;
    buffer = PlayerRecord();
    // This field has no column in the table, so loading must leave the buffer's own value alone.
    buffer.Reserved2 = "kept as it is";
    LoadPlayerRecord(t, zb::SaveMode::Normal, {}, false);
    PlayerRecord expected = RecordFor(2);
    expected.Reserved2 = "kept as it is";
    EXPECT_EQ(EncodeRecord(buffer), EncodeRecord(expected));
    // The copy into the arrays leaves the computed columns alone.
    EXPECT_EQ(t.PlayerTotalPoints[2], 2000);
}

TEST_F(PlayerTableTest, MiniPoolRecordsCarryTheResults) {
    std::array<std::int16_t, 64> results{};
    for (std::size_t g = 0; g < 63; ++g) results[g] = static_cast<std::int16_t>(g % 2);
    // Entries 0 to 62 are the results of the games, and the last one is the tie-breaker that each
    // record receives.
    results[63] = 145;

    for (const bool repick : {true, false}) {
        SCOPED_TRACE(repick ? "repick" : "2nd chance");
        PlayerTable t = EmptyTable();
        AddPlayers(t, 2, messages);
        for (int p = 1; p <= 2; ++p) {
            t.TargetPlayerIndex = static_cast<std::int16_t>(p);
            LoadPlayerRecord(t, zb::SaveMode::MiniWithPlayers, results, repick);
            const PlayerRecord& r = t.RecordBuffer;
            EXPECT_TRUE(std::equal(r.Picks.begin(), r.Picks.end(), results.begin()));
            EXPECT_EQ(r.TieBreaker, 145);
            EXPECT_EQ(r.PlayerId.Trimmed(), "Player " + std::to_string(p));
            EXPECT_EQ(r.StandardAdjust, 10 * p + 1);  // adjustments stay the player's own
            if (repick) {
                // The carried points come from the computed columns, so player 2 gets 200 and not
                // the 24 that was carried before.
                EXPECT_EQ(r.CarriedStandardPoints, 100 * p);
                EXPECT_EQ(r.CarriedSeedPoints, 200 * p);
                EXPECT_EQ(r.CarriedUnderdogPoints, 300 * p);
                // Only rounds 1 to 5 are carried, as the record has five entries while the table
                // counts six rounds.
                EXPECT_EQ(r.CarriedCorrect, (std::array<std::int16_t, 5>{
                                                static_cast<std::int16_t>(p * 10 + 1), static_cast<std::int16_t>(p * 10 + 2),
                                                static_cast<std::int16_t>(p * 10 + 3), static_cast<std::int16_t>(p * 10 + 4),
                                                static_cast<std::int16_t>(p * 10 + 5)}));
                // The arrays were overwritten too.
                EXPECT_EQ(t.PlayerCarriedStandardPoints[static_cast<std::size_t>(p)], 100 * p);
            } else {
                // For a second chance pool the old carried values are cleared, not kept: player 1
                // had 14 here.
                EXPECT_EQ(r.CarriedStandardPoints, 0);
                EXPECT_EQ(r.CarriedSeedPoints, 0);
                EXPECT_EQ(r.CarriedUnderdogPoints, 0);
                EXPECT_EQ(r.CarriedCorrect, (std::array<std::int16_t, 5>{}));
            }
        }
    }
}

TEST_F(PlayerTableTest, StoringANewPlayerTakesTheRecordButNotItsPoints) {
    PlayerTable t = EmptyTable();
    ASSERT_TRUE(AddPlayerEntry(t, messages));
    // Player 7's record goes into entry 1, so the place must come from TargetPlayerIndex and not
    // from the record.
    t.RecordBuffer = RecordFor(7);
    StorePlayerRecord(t, false);
    EXPECT_EQ(t.PlayerIds[1].Trimmed(), "Player 7");
    EXPECT_EQ(t.PlayerInfo2Values[1].Trimmed(), "info2-7");
    EXPECT_EQ(t.PlayerPicks[1][1], 7);
    EXPECT_EQ(t.PlayerTieBreakers[1], 107);
    EXPECT_EQ(t.PlayerStandardAdjust[1], 0);
    EXPECT_EQ(t.PlayerSeedAdjust[1], 0);
    EXPECT_EQ(t.PlayerUnderdogAdjust[1], 0);
    EXPECT_EQ(t.PlayerCarriedStandardPoints[1], 0);
    EXPECT_EQ(t.PlayerCarriedSeedPoints[1], 0);
    EXPECT_EQ(t.PlayerCarriedUnderdogPoints[1], 0);
    // The table's row has six entries against the record's five, since its rounds count from 1.
    EXPECT_EQ(t.PlayerCarriedCorrect[1], (std::array<std::int16_t, 6>{}));
}

TEST_F(PlayerTableTest, StoringAnUpdateKeepsWhatTheIncomingRecordLeavesBlank) {
    PlayerTable t = EmptyTable();
    AddPlayers(t, 1, messages);
    PlayerRecord incoming;  // blank texts, zero picks and tie-breaker
    incoming.PlayerId = "PLAYER 1";
    incoming.RouteMail = "N";
    incoming.PlayerInfo1 = "new info1";
    incoming.Info5Flag = "Y";
    // An incoming adjustment must be ignored, so the 11 from RecordFor(1) has to survive below.
    incoming.StandardAdjust = 99;
    t.RecordBuffer = incoming;
    t.TargetPlayerIndex = 1;
    StorePlayerRecord(t, true);
    EXPECT_EQ(t.PlayerIds[1].Trimmed(), "PLAYER 1");
    EXPECT_EQ(t.PlayerRouteMailFlags[1].Str(), "N");
    EXPECT_EQ(t.PlayerInfo1Values[1].Trimmed(), "new info1");
    EXPECT_EQ(t.PlayerInfo2Values[1].Trimmed(), "info2-1");  // blank incoming keeps it
    EXPECT_EQ(t.PlayerInfo3Values[1].Trimmed(), "info3-1");
    EXPECT_EQ(t.PlayerInfo4Flags[1].Str(), "Y");
    EXPECT_EQ(t.PlayerInfo5Flags[1].Str(), "Y");
    EXPECT_EQ(t.PlayerTieBreakers[1], 0);  // the bracket is replaced as a whole
    // Was (1 + 4) % 16 = 5 before the update. A zero pick is a real value, so the rule for blank
    // texts does not apply to it.
    EXPECT_EQ(t.PlayerPicks[1][5], 0);
    EXPECT_EQ(t.PlayerStandardAdjust[1], 11);  // adjustments and carried values stay
    EXPECT_EQ(t.PlayerCarriedUnderdogPoints[1], 16);
    EXPECT_EQ(t.PlayerCarriedCorrect[1][5], 5);
    EXPECT_EQ(t.PlayerTotalPoints[1], 1000);  // computed columns untouched
}

TEST_F(PlayerTableTest, FindByIdIgnoresCaseAndOuterBlanksAndTakesTheLastMatch) {
    PlayerTable t = EmptyTable();
    // Entries 1 and 3 are the same ID apart from case and outer blanks, so the search has two
    // candidates and must return 3.
    for (const char* id : {"Smith, Ann", "Jones", "  smith, ann ", "M\xFCller", "&#1050;&#1080;&#1084;", "Other"}) {
        ASSERT_TRUE(AddPlayerEntry(t, messages));
        t.RecordBuffer = PlayerRecord();
        t.RecordBuffer.PlayerId = id;
        StorePlayerRecord(t, false);
    }
    EXPECT_EQ(FindPlayerIndexById(t, "SMITH, ANN"), 3);
    EXPECT_EQ(FindPlayerIndexById(t, "  jones  "), 2);
    EXPECT_EQ(FindPlayerIndexById(t, "M\xDCLLER"), 4);  // accented letters too
    EXPECT_EQ(FindPlayerIndexById(t, "&#1050;&#1048;&#1052;"), 5);  // and letters the code page lacks
    EXPECT_EQ(FindPlayerIndexById(t, "Smith,Ann"), 0);  // inner blanks count
    EXPECT_EQ(FindPlayerIndexById(t, "Nobody"), 0);
    // The sixth entry is still in the arrays, so the search has to stop at the count and not at
    // the array length.
    t.PlayerCount = 5;  // players beyond the count are not players
    EXPECT_EQ(FindPlayerIndexById(t, "Other"), 0);
}

TEST_F(PlayerTableTest, ImportListEntries) {
    PlayerTable t;
    // The count must be set before the resize, which makes the lists hold entries 0 to 2.
    t.ImportListCount = 2;
    ResizeImportArrays(t);
    t.RecordBuffer.PlayerId = "Second";
    // The ID is taken from the record buffer. The index 35501 is above 32767, so its column must
    // be wider than a signed 16-bit number.
    StoreImportListEntry(t, 2, 35501);
    EXPECT_EQ(t.ImportListIds.size(), 3u);
    EXPECT_EQ(t.ImportListIds[2].Trimmed(), "Second");
    EXPECT_EQ(t.ImportListIndex[2], 35501);
    EXPECT_EQ(t.ImportListPositions.size(), 3u);
}

}  // namespace
}  // namespace zb
