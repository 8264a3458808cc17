// Pick verification's check over the players, the player a line still
// names after the table changed, and the slot each code flashes.
#include <gtest/gtest.h>

#include "PoolFixtures.h"
#include "mainwindow/players/PickVerification.h"
#include "model/Bracket.h"
#include "support/FakeMessages.h"

namespace zbtest {
namespace {

using zb::FlashTarget;

// A 64-line pool whose players picked every game, regions and rounds named.
zb::Pool FullPool(const std::vector<std::string>& ids) {
    zb::Pool pool = MakePool(64);
    const char* regions[4] = {"East", "West", "South", "Midwest"};
    for (std::size_t r = 0; r < 4; ++r) pool.Setup.RegionName[r] = regions[r];
    // Indexes 4 and 5 name rounds 5 and 6; the expected texts for the semifinals and the final use
    // these names.
    pool.Setup.RoundName[4] = "Final Four";
    pool.Setup.RoundName[5] = "Championship";
    // A leading 1 asks for the total points of the final, which makes a tie-breaker of 0 count as
    // missing.
    pool.Setup.TieBreaker = {1, 0, 0};
    // Each player is complete, so a test lists exactly what it takes away. Players are numbered
    // from 1 in the order of the ids.
    for (const std::string& id : ids) {
        const int p = AddPlayer(pool, id);
        PlayUpperTeams(pool, kPlayer, p, 6);
        pool.Players.PlayerTieBreakers[static_cast<std::size_t>(p)] = 140;
    }
    return pool;
}

// Opens one game again. NoPickValue depends on the game, because the last three games store a side
// and the others a line.
void NoPick(zb::Pool& pool, int player, int game) {
    pool.Players.PlayerPicks[static_cast<std::size_t>(player)][static_cast<std::size_t>(game)] =
        static_cast<std::int16_t>(zb::NoPickValue(game));
}

// The part of a VerifyLine that the checks compare, with equality so whole lists can be tested at
// once; the stored player id is left out.
struct Listed {
    int player;
    std::string code, text;
    bool operator==(const Listed&) const = default;
};

// Runs the check and flattens its lines. Message boxes end up in the given port, so a caller can
// test them too; a small capacity forces the full-list case.
std::vector<Listed> Verified(const zb::Pool& pool, FakeMessagePort& port, std::size_t capacity = zb::kVerifyListCapacity) {
    zb::Messages messages(port);
    std::vector<Listed> out;
    for (const zb::VerifyLine& l : zb::RunPickVerification(pool, messages, capacity).lines) {
        out.push_back({l.player, l.code, l.text});
    }
    return out;
}

TEST(PickVerification, ListsEveryMissingPickInRoundOrderWithItsCodeAndText) {
    zb::Pool pool = FullPool({"Ann", "Bob"});
    // The final is opened first on purpose: the list must follow the rounds, not the order of
    // these calls.
    NoPick(pool, 2, 63);
    NoPick(pool, 2, 5);    // round 1, region 1
    NoPick(pool, 2, 32);   // round 1, region 4's last
    NoPick(pool, 2, 42);   // round 2, region 3: game 10 of the round
    NoPick(pool, 2, 56);   // round 3 game 8
    NoPick(pool, 2, 58);   // round 4 game 2
    NoPick(pool, 2, 61);
    NoPick(pool, 2, 62);
    pool.Players.PlayerTieBreakers[2] = 0;
    FakeMessagePort port;
    // A code is the round followed by the game's number within it. Game 42 is 42 - 32 = 10 in
    // round 2, hence "210"; game 56 is 56 - 48 = 8 in round 3, hence "38". The tie-breaker takes
    // "62", after the final's "61".
    EXPECT_EQ(Verified(pool, port), (std::vector<Listed>{
                                   {2, "15", "Bob-No pick Round1/Game5/East"},
                                   {2, "132", "Bob-No pick Round1/Game32/Midwest"},
                                   {2, "210", "Bob-No pick Round2/Game10/South"},
                                   {2, "38", "Bob-No pick Round3/Game8/Midwest"},
                                   {2, "42", "Bob-No pick Round4/Game2/West"},
                                   {2, "51", "Bob-No Final Four/Game1 pick)"},
                                   {2, "52", "Bob-No Final Four/Game2 pick "},
                                   {2, "61", "Bob-No Championship pick"},
                                   {2, "62", "Bob-No Tie Breaker pts."},
                               }));
    EXPECT_TRUE(port.boxes.empty());
}

TEST(PickVerification, RoundByRoundStopsAtTheOpenRoundAndTheTieBreakerNeedsFinalPoints) {
    zb::Pool pool = FullPool({"Ann"});
    // One gap in each of rounds 1, 2, 3 and 6. With two rounds open the first two count: game 3 as
    // "13" and game 40 as "28".
    for (int g : {3, 40, 50, 63}) NoPick(pool, 1, g);
    pool.Players.PlayerTieBreakers[1] = 0;
    pool.Setup.RoundByRound = "Y";
    pool.Setup.RoundsAtATime = 1;  // rounds 1 and 2 open
    FakeMessagePort port;
    std::vector<Listed> lines = Verified(pool, port);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].code, "13");
    EXPECT_EQ(lines[1].code, "28");

    pool.Setup.RoundByRound = "N";
    pool.Setup.TieBreaker = {2, 3, 0};  // no total points in the final
    lines = Verified(pool, port);
    // All four gaps are listed now, but the tie-breaker of 0 is not, so the last code is "61" and
    // not "62".
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.back().code, "61");
}

TEST(PickVerification, LongIdsAreCutTo17CharactersAndDots) {
    // Twenty letters fit whole. With 21 letters the result is 17 letters and three dots, again 20;
    // trailing blanks are not counted.
    EXPECT_EQ(zb::VerifyPlayerName("ABCDEFGHIJKLMNOPQRST"), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(zb::VerifyPlayerName("ABCDEFGHIJKLMNOPQRSTU   "), "ABCDEFGHIJKLMNOPQ...");
    // A stored reference is one letter: counted as one, never cut apart.
    const std::string a = "&#1040;";
    // Two references and 18 letters make 20, so nothing is cut although the text is far longer in
    // characters.
    EXPECT_EQ(zb::VerifyPlayerName(a + a + "CDEFGHIJKLMNOPQRST"), a + a + "CDEFGHIJKLMNOPQRST");
    // 16 letters, two references and three letters make 21. The cut keeps 17, which are the 16
    // letters and the first reference.
    EXPECT_EQ(zb::VerifyPlayerName("ABCDEFGHIJKLMNOP" + a + a + "STU"), "ABCDEFGHIJKLMNOP" + a + "...");
    zb::Pool pool = FullPool({"ABCDEFGHIJKLMNOPQRSTU"});
    NoPick(pool, 1, 1);
    NoPick(pool, 1, 61);
    FakeMessagePort port;
    const std::vector<Listed> lines = Verified(pool, port);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "ABCDEFGHIJKLMNOPQ...-No pick Round1/Game1/East");
    EXPECT_EQ(lines[1].text, "ABCDEFGHIJKLMNOPQ...-No Final Four/Game1 pick)");
}

TEST(PickVerification, AFullListSaysHowManyWereLoadedAndStopsAfterThatPlayer) {
    zb::Pool pool = FullPool({"Ann", "Bob", "Cy"});
    for (int p = 1; p <= 3; ++p) {
        NoPick(pool, p, 1);
        NoPick(pool, p, 2);
    }
    FakeMessagePort port;
    port.pointer = zb::kPointerHourglass;
    // Room for three lines: Ann takes two and Bob's first fills the list. His second finds no
    // room, and Cy adds nothing.
    const std::vector<Listed> lines = Verified(pool, port, 3);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].player, 2);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].text,
              "Zembrook was only able to load 3 errors into the error window.\n\nFix the errors displayed and then try again.");
    // The hourglass set before the run must still be there after the box was shown.
    EXPECT_EQ(port.pointer, zb::kPointerHourglass);
}

TEST(PickVerification, ALineFollowsItsPlayerByIdOrNamesNobody) {
    zb::Pool pool = FullPool({"Ann", "Bob", "Cy"});
    // The line holds both number and id, so it can be checked against a table whose numbers have
    // moved.
    const zb::VerifyLine bob{2, "Bob", "15", ""};
    EXPECT_EQ(zb::VerifiedPlayer(pool, bob), 2);
    // Ann deleted: Bob is player 1 now.
    pool.Players.PlayerIds.erase(pool.Players.PlayerIds.begin() + 1);
    pool.Players.PlayerCount = 2;
    // Number 2 is Cy by now, so the id decides and leads to Bob's new number.
    EXPECT_EQ(zb::VerifiedPlayer(pool, bob), 1);
    // Bob deleted too: number 2 is Cy, who is not Bob.
    pool.Players.PlayerIds.erase(pool.Players.PlayerIds.begin() + 1);
    pool.Players.PlayerCount = 1;
    // Player numbers start at 1, so 0 stands for nobody.
    EXPECT_EQ(zb::VerifiedPlayer(pool, bob), 0);
    // A number beyond the end of the table is no obstacle as long as the id is found.
    EXPECT_EQ(zb::VerifiedPlayer(pool, {5, "Cy", "15", ""}), 1);
}

TEST(PickVerification, EachCodeFlashesTheSlotItsGameFills) {
    using K = FlashTarget::Kind;
    // Game g of round r fills slot g - 1 of round r + 1, so "132" leads to round 2, slot 31. Codes
    // with no such game give None: "133" and "217" are past the round's last game, "10" has game
    // zero and "105" a leading zero. Blanks around a code are ignored.
    const struct {
        const char* code;
        K kind;
        int round, slot;
    } cases[] = {
        {"11", K::Panel, 2, 0},  {"15", K::Panel, 2, 4},  {"132", K::Panel, 2, 31}, {"216", K::Panel, 3, 15},
        {"38", K::Panel, 4, 7},  {"44", K::Panel, 5, 3},  {" 52 ", K::Panel, 6, 1}, {"61", K::Panel, 7, 0},
        {"62", K::TieBreaker, 0, 0}, {"133", K::None, 0, 0}, {"217", K::None, 0, 0}, {"10", K::None, 0, 0},
        {"53", K::None, 0, 0},   {"63", K::None, 0, 0},   {"71", K::None, 0, 0},    {"1", K::None, 0, 0},
        {"1x", K::None, 0, 0},   {"", K::None, 0, 0},     {"105", K::None, 0, 0},
    };
    for (const auto& c : cases) {
        const FlashTarget t = zb::VerifyFlashTarget(c.code);
        EXPECT_EQ(t.kind, c.kind) << c.code;
        // Round and slot are compared for panels alone; the zeros in the other rows are fillers.
        if (c.kind == K::Panel) {
            EXPECT_EQ(t.round, c.round) << c.code;
            EXPECT_EQ(t.slot, c.slot) << c.code;
        }
    }
}

}  // namespace
}  // namespace zbtest
