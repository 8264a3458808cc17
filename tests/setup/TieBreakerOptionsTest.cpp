// The tie-breaker lists, the rules among the three choices, the switch, the
// template's default breaker by field size, and what is stored.
#include <gtest/gtest.h>

#include "SetupFixtures.h"
#include "setup/options/TieBreakerOptions.h"
#include "support/FakeMessages.h"

namespace zbtest {
namespace {

struct Breakers {
    FakeMessagePort port;
    zb::Messages msg{port};
    zb::TieBreakerRules rules{msg};

    // A 64-line pool (index = code) with the three stored codes.
    void Load(std::array<std::int16_t, 3> codes, int size = 64, std::int16_t templateCode = 1) {
        zb::SetupRecord s = SetupOfSize(size);
        s.TieBreaker = codes;
        rules.Load(s, zb::SkippedRounds(size), templateCode);
    }
    std::array<int, 3> Indexes() const { return {rules.Index(1), rules.Index(2), rules.Index(3)}; }
};

TEST(TieBreakerOptions, ListByFieldSize) {
    const zb::RoundNames names = zb::RoundNamesOf(SetupOfSize(64));
    EXPECT_EQ(zb::BreakerList(names, 0),
              (std::vector<std::string>{"None", "Total Pts in Title Game", "Picked Champ", "Most Teams in Title",
                                        "Most Teams in Final Four", "Most Teams in Elite 8", "Most Teams in Sweet 16",
                                        "Most Teams in Round of 32", "Pick Percentage"}));
    EXPECT_EQ(zb::BreakerList(names, 2),
              (std::vector<std::string>{"None", "Total Pts in Title Game", "Picked Champ", "Most Teams in Title",
                                        "Most Teams in Final Four", "Most Teams in Elite 8", "Pick Percentage"}));
    EXPECT_EQ(zb::BreakerList(names, 5),
              (std::vector<std::string>{"None", "Total Pts in Title Game", "Picked Champ", "Pick Percentage"}));
    for (int n = 0; n <= 5; ++n) EXPECT_EQ(zb::BreakerList(names, n).size(), static_cast<std::size_t>(9 - n));

    // The dialogs' round-name boxes hold the played rounds from the first box;
    // the champion follows the final's box.
    const std::array<std::string, 6> boxes{"Semis", "Big Final  ", "Winner", "", "", ""};
    const zb::RoundNames fromBoxes = zb::RoundNamesFromBoxes(boxes, "unused", 4);
    EXPECT_EQ(zb::BreakerList(fromBoxes, 4),
              (std::vector<std::string>{"None", "Total Pts in Big Final Game", "Picked Winner", "Most Teams in Big Final",
                                        "Pick Percentage"}));
    EXPECT_EQ(zb::RoundNamesFromBoxes(boxes, "Champion", 0)[6], "Champion");
}

TEST(TieBreakerOptions, RulesAmongTheThreeLists) {
    struct Case {
        std::array<std::int16_t, 3> start;
        int list, choice;
        std::string message;  // "" when accepted
        std::array<int, 3> after;
    } cases[] = {
        {{2, 3, 0}, 1, 3, "Tie Breaker #1 cannot be the same as Tie Breaker #2.", {2, 3, 0}},
        {{2, 3, 4}, 1, 4, "Tie Breaker #1 cannot be the same as Tie Breaker #3.", {2, 3, 4}},
        {{2, 3, 0}, 1, 0, "Tie Breaker #1 cannot be removed because a Tie Breaker #2 is specified.", {2, 3, 0}},
        {{2, 0, 0}, 1, 0, "", {0, 0, 0}},
        {{2, 3, 0}, 1, 6, "", {6, 3, 0}},
        {{2, 3, 0}, 2, 2, "Tie Breaker #2 cannot be the same as Tie Breaker #1.", {2, 3, 0}},
        {{2, 3, 4}, 2, 4, "Tie Breaker #2 cannot be the same as Tie Breaker #3.", {2, 3, 4}},
        {{0, 0, 0}, 2, 5, "You must specify a Tie Breaker #1 before adding a Tie Breaker #2.", {0, 0, 0}},
        {{2, 3, 4}, 2, 0, "Tie Breaker #2 cannot be removed because a Tie Breaker #3 is specified.", {2, 3, 4}},
        {{2, 3, 0}, 2, 0, "", {2, 0, 0}},
        {{2, 0, 0}, 2, 8, "", {2, 8, 0}},
        // A third list that was "None" returns to "None".
        {{2, 3, 0}, 3, 2, "Tie Breaker #3 cannot be the same as Tie Breaker #1.", {2, 3, 0}},
        {{2, 3, 4}, 3, 3, "Tie Breaker #3 cannot be the same as Tie Breaker #2.", {2, 3, 4}},
        {{0, 0, 0}, 3, 5, "You must specify a Tie Breaker #1 before adding a Tie Breaker #3.", {0, 0, 0}},
        {{2, 0, 0}, 3, 5, "You must specify a Tie Breaker #2 before adding a Tie Breaker #3.", {2, 0, 0}},
        {{2, 3, 4}, 3, 0, "", {2, 3, 0}},
        {{2, 3, 0}, 3, 7, "", {2, 3, 7}},
    };
    for (const Case& c : cases) {
        Breakers b;
        b.Load(c.start);
        ASSERT_TRUE(b.port.boxes.empty());
        b.rules.Choose(c.list, c.choice);
        const std::string where = "list " + std::to_string(c.list) + " choice " + std::to_string(c.choice);
        if (c.message.empty()) {
            EXPECT_TRUE(b.port.boxes.empty()) << where << ": " << b.port.LastText();
        } else {
            ASSERT_EQ(b.port.boxes.size(), 1U) << where;
            EXPECT_EQ(b.port.LastText(), c.message) << where;
        }
        EXPECT_EQ(b.Indexes(), c.after) << where;
    }
}

TEST(TieBreakerOptions, UseTieBreakersSwitch) {
    Breakers b;
    b.Load({2, 3, 4}, 64, 8);
    b.rules.ClickBreakTies(false);
    EXPECT_EQ(b.Indexes(), (std::array<int, 3>{0, 0, 0}));
    EXPECT_FALSE(b.rules.ListsEnabled());
    EXPECT_TRUE(b.port.boxes.empty());
    b.rules.ClickBreakTies(true);
    EXPECT_EQ(b.Indexes(), (std::array<int, 3>{8, 0, 0}));
    EXPECT_TRUE(b.rules.ListsEnabled());

    // Ticking keeps a first breaker that is set.
    b.rules.Choose(1, 2);
    b.rules.ClickBreakTies(true);
    EXPECT_EQ(b.rules.Index(1), 2);

    // The check: breakers on and no first one.
    b.rules.Choose(1, 0);
    EXPECT_FALSE(b.rules.Check());
    EXPECT_EQ(b.port.LastText(), "You must select a tie breaker.");
    b.rules.ClickBreakTies(false);
    EXPECT_TRUE(b.rules.Check());
}

// The template's default first breaker is a code: it is mapped to the list of
// the field's size and kept inside the list.
TEST(TieBreakerOptions, TemplateDefaultByFieldSize) {
    struct Case {
        int size;
        std::int16_t code;
        int index;
    } cases[] = {{64, 8, 8}, {16, 8, 6}, {2, 8, 3}, {4, 8, 4}, {32, 1, 1}, {2, 2, 2}, {8, 3, 3}, {2, 4, 0}, {2, 9, 0}};
    for (const Case& c : cases) {
        Breakers b;
        b.Load({0, 0, 0}, c.size, c.code);
        b.rules.ClickBreakTies(false);
        b.rules.ClickBreakTies(true);
        EXPECT_EQ(b.rules.Index(1), c.index) << c.size << " " << c.code;
        EXPECT_LT(b.rules.Index(1), static_cast<int>(b.rules.Breakers().size()));
        b.rules.Choose(1, 0);
        b.rules.Defaults();
        EXPECT_EQ(b.rules.Index(1), c.index) << "defaults " << c.size << " " << c.code;
    }
}

TEST(TieBreakerOptions, StoredCodesDoNotDependOnTheFieldSize) {
    // A 2-line pool: "Pick Percentage" at index 3 is stored as 8 and shown at 3 again.
    Breakers b;
    b.Load({0, 0, 0}, 2);
    ASSERT_EQ(b.rules.Breakers().size(), 4U);
    b.rules.Choose(1, 3);
    b.rules.Choose(2, 1);
    zb::SetupRecord s = SetupOfSize(2);
    s.TieBreaker = {0, 0, 0};
    EXPECT_TRUE(b.rules.Store(s, 5));
    EXPECT_EQ(s.TieBreaker, (std::array<std::int16_t, 3>{8, 1, 0}));
    EXPECT_EQ(s.TieBreakersOff, 0);
    b.rules.Load(s, 5, 1);
    EXPECT_EQ(b.Indexes(), (std::array<int, 3>{3, 1, 0}));
    EXPECT_FALSE(b.rules.Store(s, 5));

    // A 16-line pool: "Most Teams in Elite 8" and "Pick Percentage".
    Breakers c;
    c.Load({5, 8, 0}, 16);
    EXPECT_EQ(c.Indexes(), (std::array<int, 3>{5, 6, 0}));
    EXPECT_EQ(c.rules.Breakers()[6], "Pick Percentage");

    // Timing and the switch; only the timing and the codes count as a change.
    c.rules.ChooseBreakType(1);
    c.rules.ClickBreakTies(false);
    zb::SetupRecord t = SetupOfSize(16);
    t.TieBreaker = {5, 8, 0};
    EXPECT_TRUE(c.rules.Store(t, 2));
    EXPECT_EQ(t.TieBreakTiming, 1);
    EXPECT_EQ(t.TieBreakersOff, 1);
    EXPECT_EQ(t.TieBreaker, (std::array<std::int16_t, 3>{0, 0, 0}));
}

TEST(TieBreakerOptions, DamagedStoredChoicesLoadSafely) {
    // Codes outside 0-8 show "None"; a second breaker without a first is
    // refused once and loading ends.
    Breakers b;
    b.Load({-4, 12, 0});
    EXPECT_EQ(b.Indexes(), (std::array<int, 3>{0, 0, 0}));
    Breakers c;
    c.Load({0, 3, 0});
    EXPECT_EQ(c.port.boxes.size(), 1U);
    EXPECT_EQ(c.port.LastText(), "Tie Breaker #1 cannot be removed because a Tie Breaker #2 is specified.");
    EXPECT_EQ(c.Indexes(), (std::array<int, 3>{0, 3, 0}));
    EXPECT_FALSE(c.rules.Check());
    // The same code twice: the first list is refused, then cannot be removed.
    Breakers d;
    d.Load({2, 2, 0});
    EXPECT_EQ(d.port.boxes.size(), 2U);
    EXPECT_EQ(d.Indexes(), (std::array<int, 3>{0, 2, 0}));
}

TEST(TieBreakerOptions, NewRoundNamesKeepTheChoices) {
    Breakers b;
    b.Load({2, 7, 3});
    zb::RoundNames names = zb::RoundNamesOf(SetupOfSize(64));
    names[5] = "Big Dance Final";
    b.rules.SetRoundNames(names);
    EXPECT_EQ(b.Indexes(), (std::array<int, 3>{2, 7, 3}));
    EXPECT_EQ(b.rules.Breakers()[1], "Total Pts in Big Dance Final Game");
    EXPECT_TRUE(b.port.boxes.empty());
}

}  // namespace
}  // namespace zbtest
