// The scoring controls' rules without widgets: reading points, the rows of a
// smaller field, enabling, the reactions and checks, and what is stored.
#include <gtest/gtest.h>

#include "SetupFixtures.h"
#include "support/FakeMessages.h"

namespace zbtest {
namespace {

using zb::UnderdogMode;

// Tests the scoring rules without any widget: text and clicks go in as method calls, and the
// results are read from the form, the enabling flags and the stored setup record. The fixture
// loads a record for a given field size and records messages and service calls through fakes. A
// refused action or check comes back as a place and a row, which tells the screen where to put the
// focus. Changes stay in the rules' own form until Store writes them to a record.
struct Scoring {
    FakeMessagePort port;
    zb::Messages msg{port};
    FakeScoringServices services;
    // Refers to msg and services, so it must stay declared after them.
    zb::ScoringRules rules{msg, services};
    zb::SetupRecord setup;

    // The record is built first and then loaded, with the number of rounds the size leaves out.
    explicit Scoring(int size = 64) : setup(SetupOfSize(size)) { rules.Load(setup, zb::SkippedRounds(size)); }
};

TEST(ScoringRules, ReadingPoints) {
    // Halves go to the even neighbour: 1.5 and 2.5 both read as 2, 3.5 as 4, while 2.51 is past
    // the half and gives 3. Outer spaces, a sign, leading zeros and a bare point beside digits are
    // accepted. Blank text, exponents and numbers outside 16 bits, such as 40000, give no value.
    struct Case {
        const char* text;
        std::optional<int> value;
    } cases[] = {{"1.5", 2},    {"2.5", 2},       {"3.5", 4},     {"-1", -1},  {"-2.5", -2}, {"0.5", 0},
                 {".5", 0},     {"3.", 3},        {"+4", 4},      {" 7 ", 7},  {"05", 5},    {"2.51", 3},
                 {"", {}},      {"  ", {}},       {"x", {}},      {"1x", {}},  {"1e2", {}},  {".", {}},
                 {"-", {}},     {"1.2.3", {}},    {"40000", {}},  {"32767", 32767}, {"-32768", -32768}};
    for (const Case& c : cases) {
        const std::optional<std::int16_t> v = zb::ReadWhole16(c.text);
        EXPECT_EQ(v.has_value(), c.value.has_value()) << c.text;
        // Both sides must hold a value before they are dereferenced, since the check above does
        // not stop the test.
        if (v && c.value) { EXPECT_EQ(*v, *c.value) << c.text; }
    }
}

TEST(ScoringRules, EnablingRule) {
    // The formula list follows Seed. The standard boxes open when Standard is on, or when Seed is
    // on with formula 3 or 4. The underdog options follow Underdog, and its boxes also need Round
    // Points.
    struct Case {
        bool standard, seed;
        int formula;
        bool underdog;
        UnderdogMode mode;
        bool formulaOn, standardPoints, underdogOptions, underdogPoints;
    } cases[] = {
        {true, false, 0, false, UnderdogMode::RoundPoints, false, true, false, false},
        {false, true, 4, false, UnderdogMode::RoundPoints, true, true, false, false},
        {false, true, 3, false, UnderdogMode::RoundPoints, true, true, false, false},
        {false, true, 0, false, UnderdogMode::RoundPoints, true, false, false, false},
        {false, true, 2, false, UnderdogMode::RoundPoints, true, false, false, false},
        // Formula 3 stored but Seed off: the standard boxes stay disabled.
        {false, false, 3, true, UnderdogMode::RoundPoints, false, false, true, true},
        {false, false, 0, true, UnderdogMode::SeedDifference, false, false, true, false},
        {true, true, 1, true, UnderdogMode::SeedDifference, true, true, true, false},
    };
    for (const Case& c : cases) {
        zb::ScoringForm f;
        f.StandardOn = c.standard;
        f.SeedOn = c.seed;
        f.Formula = c.formula;
        f.UnderdogOn = c.underdog;
        f.Mode = c.mode;
        const zb::ScoringEnabling e = zb::EnablingOf(f);
        // The distance from the start of the table is the case number, which names the failing
        // row.
        const std::string where = std::to_string(&c - cases);
        EXPECT_EQ(e.Formula, c.formulaOn) << where;
        EXPECT_EQ(e.StandardPoints, c.standardPoints) << where;
        EXPECT_EQ(e.UnderdogOptions, c.underdogOptions) << where;
        EXPECT_EQ(e.UnderdogPoints, c.underdogPoints) << where;
    }
}

TEST(ScoringRules, RowsOfTheField) {
    Scoring full(64);
    EXPECT_EQ(full.rules.Form().ShownRows, 6);
    EXPECT_EQ(full.rules.Form().Standard, (std::array<std::string, 6>{"1", "2", "4", "8", "16", "32"}));
    EXPECT_EQ(full.rules.Form().Captions[0], "Round of 64:");
    EXPECT_EQ(full.rules.Form().Captions[5], "Title:");

    Scoring sixteen(16);
    // A reference to the rules' own form, not a copy.
    const zb::ScoringForm& f = sixteen.rules.Form();
    EXPECT_EQ(f.ShownRows, 4);
    // Four rows are in use; the unused ones read "0" and have empty captions.
    EXPECT_EQ(f.Standard, (std::array<std::string, 6>{"1", "2", "4", "8", "0", "0"}));
    EXPECT_EQ(f.Underdog, (std::array<std::string, 6>{"1", "2", "3", "4", "0", "0"}));
    // Captions move up with the rows: row 0 of a 16-team field is the third round of a full one.
    EXPECT_EQ(f.Captions, (std::array<std::string, 6>{"Sweet 16:", "Elite 8:", "Final Four:", "Title:", "", ""}));
    EXPECT_EQ(sixteen.rules.StandardPointsR(), (std::array<std::int16_t, 6>{1, 2, 4, 8, 0, 0}));

    Scoring two(2);
    EXPECT_EQ(two.rules.Form().ShownRows, 1);
    EXPECT_EQ(two.rules.Form().Captions[0], "Title:");
    EXPECT_EQ(two.rules.Form().Standard[0], "1");

    // Blank flags count as on; a formula the list lacks shows the first.
    zb::SetupRecord s = SetupOfSize(64);
    s.StandardScoring = "";
    s.SeedScoring = "N";
    s.UnderdogScoring = " ";
    s.UnderdogMode = "S";
    s.SeedScoringType = 9;
    // Loading again replaces the whole form. It asks no review question even though the blank flag
    // turns Underdog on; the log stays empty.
    full.rules.Load(s, 0);
    EXPECT_TRUE(full.rules.Form().StandardOn);
    EXPECT_FALSE(full.rules.Form().SeedOn);
    EXPECT_TRUE(full.rules.Form().UnderdogOn);
    EXPECT_EQ(full.rules.Form().Mode, UnderdogMode::SeedDifference);
    EXPECT_EQ(full.rules.Form().Formula, 0);
    EXPECT_TRUE(full.services.log.empty());
}

TEST(ScoringRules, StoreWritesAbsoluteRounds) {
    Scoring sc(16);
    sc.rules.StandardTextChanged(0, "3");
    // Row 3 is the last of four and ends in slot 5; 2.5 is stored as 2 because halves go to the
    // even number.
    sc.rules.StandardTextChanged(3, "2.5");
    sc.rules.UnderdogTextChanged(1, "-1");
    std::optional<zb::ScoringRefusal> refused;
    sc.rules.ClickUnderdog(true, refused);
    sc.rules.ClickSeed(true);
    sc.rules.ChooseFormula(3);
    zb::SetupRecord out = sc.setup;
    // The sevens show what Store overwrites: the two skipped slots must turn into 0, not keep
    // their old value.
    out.StandardPoints = {7, 7, 7, 7, 7, 7};
    out.UnderdogPoints = {7, 7, 7, 7, 7, 7};
    EXPECT_TRUE(sc.rules.Store(out, 2));  // the formula changed
    EXPECT_EQ(out.StandardPoints, (std::array<std::int16_t, 6>{0, 0, 3, 2, 4, 2}));
    // Row 1 plus 2 skipped rounds is slot 3, which receives the -1. Negative points are allowed.
    EXPECT_EQ(out.UnderdogPoints, (std::array<std::int16_t, 6>{0, 0, 1, -1, 3, 4}));
    EXPECT_EQ(out.StandardScoring.Str(), "Y");
    EXPECT_EQ(out.SeedScoring.Str(), "Y");
    EXPECT_EQ(out.UnderdogScoring.Str(), "Y");
    EXPECT_EQ(out.UnderdogMode.Str(), "R");
    EXPECT_EQ(out.SeedScoringType, 3);
    EXPECT_EQ(out.SeedBasis.Str(), "P");
    // Unchanged formula: nothing to mark; kinds switched off keep their points.
    sc.rules.ClickStandard(false);
    // The record already holds formula 3 from the first Store, so nothing differs there, although
    // Standard is now switched off.
    EXPECT_FALSE(sc.rules.Store(out, 2));
    EXPECT_EQ(out.StandardScoring.Str(), "N");
    EXPECT_EQ(out.StandardPoints[2], 3);

    // A 64-line pool stores all six rows.
    Scoring full(64);
    full.rules.StandardTextChanged(5, "40");
    zb::SetupRecord o = full.setup;
    full.rules.Store(o, 0);
    EXPECT_EQ(o.StandardPoints, (std::array<std::int16_t, 6>{1, 2, 4, 8, 16, 40}));
}

TEST(ScoringRules, UnreadableUnderdogBoxKeepsTheStoredValue) {
    Scoring sc(64);
    sc.rules.UnderdogTextChanged(2, "");
    zb::SetupRecord out = sc.setup;
    // A value unlike the default, so the check can tell a slot left alone from one rewritten.
    out.UnderdogPoints[2] = 9;
    sc.rules.Store(out, 0);
    EXPECT_EQ(out.UnderdogPoints[2], 9);
    // The standard working copy of a box without a number is 0.
    sc.rules.StandardTextChanged(1, "x");
    EXPECT_EQ(sc.rules.StandardPointsR()[1], 0);
}

TEST(ScoringRules, UnderdogReactions) {
    Scoring sc(64);
    std::optional<zb::ScoringRefusal> refused;
    // Ticking asks the review question.
    EXPECT_TRUE(sc.rules.ClickUnderdog(true, refused));
    EXPECT_FALSE(refused);
    EXPECT_EQ(sc.services.log, (std::vector<std::string>{"warn underdog"}));

    // Unticking with a bad box: refused, ticked again, no question.
    sc.rules.UnderdogTextChanged(3, "");
    // True comes back for a refused untick as well, so a caller must look at refused to learn
    // whether the click was accepted.
    EXPECT_TRUE(sc.rules.ClickUnderdog(false, refused));
    // The test must stop here if there is no refusal, because the next lines dereference it.
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->place, zb::ScoringRefusal::Place::UnderdogRow);
    EXPECT_EQ(refused->row, 3);
    EXPECT_TRUE(sc.rules.Form().UnderdogOn);
    EXPECT_EQ(sc.port.LastText(), "Points must be numeric.");
    // Still the one entry from the first tick: ticking again after a refusal is not a user's tick
    // and asks nothing.
    EXPECT_EQ(sc.services.log.size(), 1U);

    // Seed Difference with a bad box goes back to Round Points.
    sc.rules.ChooseSeedDifference(refused);
    EXPECT_TRUE(refused);
    EXPECT_EQ(sc.rules.Form().Mode, UnderdogMode::RoundPoints);
    // Going back to Round Points keeps the boxes open, so the bad one can be corrected.
    EXPECT_TRUE(sc.rules.Enabling().UnderdogPoints);
    EXPECT_EQ(sc.port.boxes.size(), 2U);

    sc.rules.UnderdogTextChanged(3, "4");
    // The same variable is passed again, so a successful call must clear the earlier refusal.
    sc.rules.ChooseSeedDifference(refused);
    EXPECT_FALSE(refused);
    EXPECT_EQ(sc.rules.Form().Mode, UnderdogMode::SeedDifference);
    EXPECT_FALSE(sc.rules.Enabling().UnderdogPoints);
    sc.rules.ClickUnderdog(false, refused);
    EXPECT_FALSE(refused);
    EXPECT_FALSE(sc.rules.Form().UnderdogOn);
    EXPECT_EQ(sc.port.boxes.size(), 2U);
}

TEST(ScoringRules, TabCheck) {
    struct Case {
        int standardRow;  // row made non-numeric, -1 none
        int underdogRow;
        bool standard, seed, underdog;
        // No value means that the check passes. When it fails, row is 0 for a place that is not a
        // row.
        std::optional<zb::ScoringRefusal::Place> place;
        int row;
        const char* message;
    } cases[] = {
        {5, -1, true, false, false, zb::ScoringRefusal::Place::StandardRow, 5, "Points must be numeric."},
        // Hidden and disabled standard rows are checked too.
        {4, -1, false, false, true, zb::ScoringRefusal::Place::StandardRow, 4, "Points must be numeric."},
        {-1, 2, true, false, true, zb::ScoringRefusal::Place::UnderdogRow, 2, "Points must be numeric."},
        {-1, 2, true, false, false, std::nullopt, 0, ""},
        {-1, -1, false, false, false, zb::ScoringRefusal::Place::StandardCheck, 0, "A scoring type must be selected."},
        {-1, -1, false, true, false, std::nullopt, 0, ""},
    };
    for (const Case& c : cases) {
        // A field of 8 has three rows, so standard rows 4 and 5 are hidden, while underdog row 2
        // is the last one shown.
        Scoring sc(8);
        std::optional<zb::ScoringRefusal> ignored;
        if (c.standardRow >= 0) sc.rules.StandardTextChanged(c.standardRow, "?");
        if (c.underdogRow >= 0) sc.rules.UnderdogTextChanged(c.underdogRow, "");
        sc.rules.ClickStandard(c.standard);
        sc.rules.ClickSeed(c.seed);
        // Clicked only where a case wants it on. Unticking validates the underdog rows and could
        // open a message before Check runs.
        if (c.underdog) sc.rules.ClickUnderdog(true, ignored);
        // Starting from the hourglass shows that a refusal puts the normal pointer back.
        sc.port.pointer = zb::kPointerHourglass;
        const std::optional<zb::ScoringRefusal> r = sc.rules.Check();
        const std::string where = std::to_string(&c - cases);
        ASSERT_EQ(r.has_value(), c.place.has_value()) << where;
        if (!r) {
            // A passing check must also stay silent.
            EXPECT_TRUE(sc.port.boxes.empty()) << where;
            continue;
        }
        EXPECT_EQ(r->place, *c.place) << where;
        EXPECT_EQ(r->row, c.row) << where;
        EXPECT_EQ(sc.port.LastText(), c.message) << where;
        EXPECT_EQ(sc.port.pointer, zb::kPointerDefault) << where;
    }
}

TEST(ScoringRules, DefaultsForTheFieldSize) {
    Scoring sc(32);
    std::optional<zb::ScoringRefusal> ignored;
    // These steps move the switches, the mode, the formula and one row away from their defaults,
    // so Defaults has something to undo in each.
    sc.rules.ClickUnderdog(true, ignored);
    sc.rules.ChooseSeedDifference(ignored);
    sc.rules.ClickSeed(true);
    sc.rules.ChooseFormula(4);
    sc.rules.ClickStandard(false);
    sc.rules.StandardTextChanged(0, "9");
    sc.rules.Defaults();
    const zb::ScoringForm& f = sc.rules.Form();
    // Points double from row to row for the five rounds of a 32-team field; the sixth row stays
    // "0".
    EXPECT_EQ(f.Standard, (std::array<std::string, 6>{"1", "2", "4", "8", "16", "0"}));
    EXPECT_EQ(f.Underdog, (std::array<std::string, 6>{"1", "2", "3", "4", "5", "0"}));
    // The numeric working copy has to follow the text, or the typed 9 would remain in row 0.
    EXPECT_EQ(sc.rules.StandardPointsR(), (std::array<std::int16_t, 6>{1, 2, 4, 8, 16, 0}));
    EXPECT_TRUE(f.StandardOn);
    EXPECT_FALSE(f.SeedOn);
    EXPECT_FALSE(f.UnderdogOn);
    EXPECT_EQ(f.Mode, UnderdogMode::RoundPoints);
    EXPECT_EQ(f.Formula, 0);
    const zb::ScoringEnabling e = sc.rules.Enabling();
    EXPECT_TRUE(e.StandardPoints);
    // Only the standard boxes are left enabled, since Seed and Underdog are both off.
    EXPECT_FALSE(e.Formula || e.UnderdogOptions || e.UnderdogPoints);
}

TEST(ScoringRules, HiddenSeedBasisQuestion) {
    Scoring sc(64);
    std::optional<zb::ScoringRefusal> ignored;
    // Not on Seed Difference, or Underdog off: nothing.
    EXPECT_FALSE(sc.rules.RightPressSeedDifference());
    sc.rules.ClickUnderdog(true, ignored);
    // Underdog is on now, but the mode is still Round Points, so the press is ignored.
    EXPECT_FALSE(sc.rules.RightPressSeedDifference());
    sc.rules.ChooseSeedDifference(ignored);
    // Ticking Underdog logged its review question; clearing it leaves only the sound to be
    // compared below.
    sc.services.log.clear();

    // The answers are used in order: the first press is cancelled, the second accepted.
    sc.port.answers = {zb::kAnswerCancel, zb::kAnswerYes};
    EXPECT_FALSE(sc.rules.RightPressSeedDifference());
    // A cancelled question leaves no answer waiting for Store.
    EXPECT_FALSE(sc.rules.PendingSeedBasis());
    ASSERT_EQ(sc.port.boxes.size(), 1U);
    EXPECT_EQ(sc.port.boxes[0].title, "Seed Scoring using Actual Game Seeds");
    EXPECT_EQ(sc.port.boxes[0].icon, zb::MessageIcon::Exclamation);
    EXPECT_EQ(sc.port.boxes[0].text, zb::kSeedBasisQuestion);
    EXPECT_EQ(sc.services.log, (std::vector<std::string>{"sound DING"}));
    EXPECT_TRUE(sc.rules.RightPressSeedDifference());

    // The answer reaches the pool only through the store, which marks it.
    EXPECT_EQ(sc.setup.SeedBasis.Str(), "P");
    zb::SetupRecord out = sc.setup;
    // The formula is unchanged, so the true result comes from the basis going from P to G. The
    // copy takes the change and the fixture's own record keeps P.
    EXPECT_TRUE(sc.rules.Store(out, 0));
    EXPECT_EQ(out.SeedBasis.Str(), "G");
    // Loading again (a dialog opened afresh) forgets an answer not stored.
    sc.rules.Load(sc.setup, 0);
    EXPECT_FALSE(sc.rules.PendingSeedBasis());
}

}  // namespace
}  // namespace zbtest
