// Duplicate resolution of incoming players and the intake protocol, with a
// scripted duplicate dialog and question boxes.
#include <gtest/gtest.h>

#include "IntakeFixtures.h"
#include "model/Bracket.h"
#include "model/IncomingPlayers.h"
#include "model/Messages.h"
#include "model/PlayerRules.h"
#include "model/PlayerTable.h"
#include "support/TypedIds.h"

namespace zb::test {
namespace {

struct Intake {
    Pool pool = IntakePool();
    zbtest::FakeMessagePort port;
    Messages messages{port};
    IncomingPlayerState state;
    ScriptedDuplicateDialog dialog;
    RecordingIntakeWindow window;

    void StartBatch() { RefillSortedPlayers(pool.Players, state.SortedPlayers); }
    void Resolve(const std::string& id, const std::string& info1 = "") {
        pool.Players.RecordBuffer = Player(id, info1);
        ResolveIncomingPlayer("Import", pool, state, dialog, messages);
    }
    // Resolves and, unless skipped, stores as every intake path does.
    bool Take(const std::string& id, const std::string& info1 = "") {
        Resolve(id, info1);
        if (state.DuplicateSkip) return false;
        return StoreIncomingPlayer(pool, state, window, messages);
    }
    std::string Id(int p) const { return pool.Players.PlayerIds[static_cast<std::size_t>(p)].RTrimmed(); }
    int Questions() const {
        int n = 0;
        for (const auto& b : port.boxes) n += b.question ? 1 : 0;
        return n;
    }
};

TEST(ResolveIncomingPlayer, EmptyPoolAddsWithoutAsking) {
    Intake in;
    in.StartBatch();
    ASSERT_TRUE(in.Take("Alice"));
    EXPECT_FALSE(in.state.DuplicateIsUpdate);
    EXPECT_EQ(in.state.DuplicateIndex, 0);
    EXPECT_TRUE(in.dialog.entries.empty());
    EXPECT_EQ(in.port.beeps, 0);
    EXPECT_TRUE(in.port.boxes.empty());
    EXPECT_EQ(in.pool.Players.PlayerCount, 1);
    EXPECT_EQ(in.Id(1), "Alice");
    EXPECT_TRUE(in.pool.PoolChanged);
    ASSERT_EQ(in.window.nodes.size(), 1u);
    EXPECT_EQ(in.window.nodes[0].second, 1);
}

// Blanks at either end and a run of them between words read as the one
// blank of the ID on file.
TEST(ResolveIncomingPlayer, IdMatchIgnoresCaseBlanksAtTheEndsAndRunsOfThem) {
    struct Case {
        const char* incoming;
        bool found;
    } cases[] = {
        {"Bob Smith", true},   {"bob smith", true},   {"BOB SMITH   ", true}, {" Bob Smith", true},
        {"Bob  Smith", true}, {"Bob Smith2", false}, {"\xC9lise", true},    {"\xE9LISE", true},
        // Letters the code page lacks fold their case too: КИМ, ЯН is Ким, Ян.
        {"&#1050;&#1048;&#1052;, &#1071;&#1053;", true}, {"&#1050;&#1080;&#1084;", false},
        // An accent apart from its letter is the one letter: Café Crew, Й.
        {"Cafe&#769; Crew", true}, {"CAFE&#769; CREW", true}, {"&#1048;&#774;", true}, {"Cafe Crew", false},
    };
    for (const Case& c : cases) {
        Intake in;
        AddPlayers(in.pool, {"Anne", "Bob Smith", "Zed", "\xC9lise", "&#1050;&#1080;&#1084;, &#1103;&#1085;",
                             "Caf\xE9 Crew", "&#1049;"});
        in.pool.Setup.DuplicateFoundAction = 2;
        in.pool.Setup.DuplicateNotFoundAction = 2;
        in.StartBatch();
        in.Resolve(c.incoming);
        SCOPED_TRACE(c.incoming);
        EXPECT_FALSE(in.state.DuplicateSkip);
        EXPECT_EQ(in.state.DuplicateIsUpdate, c.found);
        if (c.found) { EXPECT_GT(in.state.DuplicateIndex, 0); }
        EXPECT_TRUE(in.dialog.entries.empty());
    }
}

// Players from files keep their text composed, as typed text is.
TEST(ResolveIncomingPlayer, AnAccentApartFromItsLetterIsStoredAsTheOneLetter) {
    Intake in;
    in.StartBatch();
    in.pool.Players.RecordBuffer = Player("Cafe&#769; Crew", "Zoe&#776;");
    in.pool.Players.RecordBuffer.PlayerInfo3 = "&#1077;&#776;";
    ResolveIncomingPlayer("Import", in.pool, in.state, in.dialog, in.messages);
    ASSERT_TRUE(StoreIncomingPlayer(in.pool, in.state, in.window, in.messages));
    EXPECT_EQ(in.Id(1), "Caf\xE9 Crew");
    EXPECT_EQ(in.pool.Players.PlayerInfo1Values[1].RTrimmed(), "Zo\xEB");
    EXPECT_EQ(in.pool.Players.PlayerInfo3Values[1].RTrimmed(), "&#1105;");
}

// An ID is one ID at every look-up however its letters were entered: stored
// with an accent apart (as pools written before composition hold it), with a
// letter that shows as nothing, or in the other case of a letter beyond the
// common alphabets.
TEST(ResolveIncomingPlayer, EveryLookUpMatchesAnIdEnteredAnotherWay) {
    const std::vector<std::string> stored = {"Cafe&#769; Crew", "Bob&#8203;by", "&#399;liyev", "&#65345;&#65346;",
                                             "Jo\xADnas"};
    const struct Case {
        const char* id;
        int player;  // 0: a new ID
    } cases[] = {
        {"Caf\xE9 Crew", 1}, {"Cafe&#769; Crew", 1}, {"CAF\xC9 CREW", 1}, {"Bobby", 2},
        {"BOB&#8288;BY", 2},  // word joiner
        {"Bob&#8205;by", 2},  // zero-width joiner
        {"&#65279;Bobby", 2},  // byte order mark
        {"Bob&#847;by", 2},   // combining grapheme joiner
        {"Bob&#8291;by", 2},  // invisible separator
        {"Bob\xAD" "by", 2},  // soft hyphen
        {"Bobby&#65039;", 2},      // emoji variation selector
        {"Bob&#12644;by", 2},      // Hangul filler
        {"Bob&#917505;by", 2},     // language tag
        {"Bob&#8204;by", 0},       // the zero-width non-joiner is a letter
        {"&#601;liyev", 3},   {"&#399;LIYEV", 3}, {"&#65313;&#65314;", 4}, {"Jonas", 5},
        {"Cafe Crew", 0},     {"Bob by", 0},      {"Aliyev", 0},           {"Jo-nas", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Intake in;
        AddPlayers(in.pool, stored);
        EXPECT_EQ(FindPlayerIndexById(in.pool.Players, c.id), c.player);
        EXPECT_EQ(FindOtherPlayerWithId(in.pool.Players, c.id, 0), c.player);
        EXPECT_EQ(PlayerIdRefusal(in.pool, c.id, 0).has_value(), c.player != 0);
        in.pool.Setup.DuplicateFoundAction = 2;
        in.pool.Setup.DuplicateNotFoundAction = 2;
        in.StartBatch();
        ASSERT_TRUE(in.Take(c.id));
        EXPECT_EQ(in.state.DuplicateIndex, c.player);
        EXPECT_EQ(in.pool.Players.PlayerCount, c.player != 0 ? 5 : 6);
        // The same bytes arriving again are the same player.
        in.Resolve(c.id);
        EXPECT_TRUE(in.state.DuplicateIsUpdate);
    }
}

// IDs as files from other programs and web entries hold them: a small
// letter and a mark that only its capital takes is the player with that
// capital, as is the other form of any case pair; a line break, tab, other
// space or C1 control makes no other player; an ID of letters that show as
// nothing, spaces or marks alone is refused as a blank one, also when typed
// for Try Again.
TEST(ResolveIncomingPlayer, AnIdIsOnePlayerOrRefusedAsBlank) {
    std::vector<std::string> onFile;
    for (const std::u32string& id : zbtest::TypedIdsOnFile()) onFile.push_back(zbtest::LettersAsStored(id));
    for (const zbtest::TypedId& id : zbtest::TypedIds()) {
        if (id.kind == zbtest::TypedIdKind::DirectionControl || !zbtest::FileHolds(id.typed)) continue;
        SCOPED_TRACE(id.label);
        Intake in;
        AddPlayers(in.pool, onFile);
        in.pool.Setup.DuplicateFoundAction = 2;
        in.pool.Setup.DuplicateNotFoundAction = 2;
        in.StartBatch();
        const std::string typed = zbtest::LettersAsStored(id.typed);
        EXPECT_EQ(PlayerIdRefusal(in.pool, typed, 0) == EmptyPlayerIdText(in.pool), id.onFile.empty());
        in.Take(typed);
        EXPECT_EQ(in.pool.Players.PlayerCount, static_cast<int>(onFile.size()));
        if (id.onFile.empty()) {
            EXPECT_TRUE(in.state.DuplicateRefused);
            continue;
        }
        ASSERT_TRUE(in.state.DuplicateIsUpdate);
        const auto player = std::find(onFile.begin(), onFile.end(), zbtest::LettersAsStored(id.onFile));
        EXPECT_EQ(in.state.DuplicateIndex, player - onFile.begin() + 1);
    }

    Intake in;
    AddPlayers(in.pool, {"Anne"});
    in.pool.Setup.DuplicateFoundAction = 0;
    in.StartBatch();
    in.dialog.replies = {{"&#12644; &#8203;", {}}};
    in.port.answers = {kAnswerYes};
    in.Resolve("anne");
    EXPECT_TRUE(in.state.DuplicateSkip);
    EXPECT_FALSE(in.state.DuplicateRefused);
    EXPECT_EQ(in.Questions(), 1);
    EXPECT_EQ(in.pool.Players.PlayerCount, 1);
}

TEST(ResolveIncomingPlayer, SecondEqualNewIdOfABatchIsADuplicateOfTheFirst) {
    Intake in;
    AddPlayers(in.pool, {"Anne"});
    in.StartBatch();
    ASSERT_TRUE(in.Take("Carol", "first"));
    EXPECT_EQ(in.pool.Players.PlayerCount, 2);

    // Asked about with the found caption's entry value: the incoming ID.
    in.dialog.replies.push_back({"ADD/UPDATE", {}});
    ASSERT_TRUE(in.Take("CAROL ", "second"));
    ASSERT_EQ(in.dialog.entries.size(), 1u);
    EXPECT_EQ(in.dialog.entries[0], Pad50("CAROL"));
    EXPECT_TRUE(in.state.DuplicateIsUpdate);
    EXPECT_EQ(in.state.DuplicateIndex, 2);
    EXPECT_EQ(in.pool.Players.PlayerCount, 2);
    EXPECT_EQ(in.pool.Players.PlayerInfo1Values[2].RTrimmed(), "second");
    EXPECT_EQ(in.window.nodes.size(), 1u);  // no node for an update
}

TEST(ResolveIncomingPlayer, SkipThenNoAsksAgainAndYesSkips) {
    Intake in;
    in.pool.Setup.DuplicateNotFoundAction = 0;
    in.StartBatch();
    in.dialog.replies = {{"", {}}, {"", {}}};
    in.port.answers = {kAnswerNo, kAnswerYes};
    in.Resolve("Dana Lee   ");
    EXPECT_TRUE(in.state.DuplicateSkip);
    ASSERT_EQ(in.dialog.entries.size(), 2u);
    EXPECT_EQ(in.dialog.entries[0], Pad50(""));  // not found: blank on entry
    ASSERT_EQ(in.Questions(), 2);
    EXPECT_EQ(in.port.boxes[0].text, "Are you sure you want to skip Dana Lee?");
    EXPECT_EQ(in.port.boxes[0].title, "Zembrook message");
    EXPECT_EQ(in.port.boxes[0].icon, MessageIcon::Question);
    EXPECT_EQ(in.port.beeps, 1);
}

TEST(ResolveIncomingPlayer, ClosingTheDialogLeadsToTheSkipQuestion) {
    Intake in;
    AddPlayers(in.pool, {"Eve"});
    in.StartBatch();
    in.port.answers = {kAnswerYes};
    in.Resolve("eve");  // no scripted reply: the close box
    EXPECT_TRUE(in.state.DuplicateSkip);
    EXPECT_EQ(in.Questions(), 1);
}

TEST(ResolveIncomingPlayer, TryAgainWithAnExistingIdBecomesAnUpdateOfThatPlayer) {
    Intake in;
    AddPlayers(in.pool, {"Dave", "Erin", "Gus"});
    in.pool.Setup.DuplicateNotFoundAction = 0;
    in.pool.Setup.DuplicateFoundAction = 2;
    in.StartBatch();
    in.dialog.replies = {{"erin", {}}};
    in.port.pointer = kPointerHourglass;  // the intake's own
    in.Resolve("Frank");
    EXPECT_FALSE(in.state.DuplicateSkip);
    EXPECT_TRUE(in.state.DuplicateIsUpdate);
    EXPECT_EQ(in.state.DuplicateIndex, 2);
    EXPECT_EQ(in.pool.Players.RecordBuffer.PlayerId.RTrimmed(), "erin");
    EXPECT_EQ(in.messages.MousePointer(), kPointerHourglass);
}

TEST(ResolveIncomingPlayer, TryAgainWithANewIdAsksAgainThenAddsUnderIt) {
    Intake in;
    AddPlayers(in.pool, {"Dave"});
    in.StartBatch();
    // Found, Try Again with the same ID (asked again), then a new one that
    // nobody has; new IDs are asked about under "Always Warn" too.
    in.pool.Setup.DuplicateNotFoundAction = 0;
    in.dialog.replies = {{"Dave", {}}, {"Dave Two", {}}, {"ADD/UPDATE", {}}};
    ASSERT_TRUE(in.Take("dave"));
    ASSERT_EQ(in.dialog.entries.size(), 3u);
    EXPECT_EQ(in.dialog.entries[0], Pad50("dave"));
    EXPECT_EQ(in.dialog.entries[1], Pad50("Dave"));
    EXPECT_EQ(in.dialog.entries[2], Pad50(""));
    EXPECT_EQ(in.dialog.shownIds[2], "Dave Two");
    EXPECT_EQ(in.port.beeps, 3);
    EXPECT_FALSE(in.state.DuplicateIsUpdate);
    EXPECT_EQ(in.pool.Players.PlayerCount, 2);
    EXPECT_EQ(in.Id(2), "Dave Two");
}

TEST(ResolveIncomingPlayer, AlwaysSettingsActWithoutAsking) {
    {
        Intake in;  // found, Always Skip
        AddPlayers(in.pool, {"Hal"});
        in.pool.Setup.DuplicateFoundAction = 1;
        in.StartBatch();
        EXPECT_FALSE(in.Take("HAL"));
        EXPECT_TRUE(in.state.DuplicateSkip);
        EXPECT_EQ(in.pool.Players.PlayerCount, 1);
    }
    {
        Intake in;  // not found, Always Skip
        in.pool.Setup.DuplicateNotFoundAction = 1;
        in.StartBatch();
        EXPECT_FALSE(in.Take("Ivy"));
        EXPECT_EQ(in.pool.Players.PlayerCount, 0);
        EXPECT_FALSE(in.pool.PoolChanged);
    }
    {
        Intake in;  // found, Always Update: two players share the ID, the later one is updated
        AddPlayers(in.pool, {"Jo", "Kim", " jo "});
        in.pool.Setup.DuplicateFoundAction = 2;
        in.StartBatch();
        ASSERT_TRUE(in.Take("JO", "new info"));
        EXPECT_EQ(in.state.DuplicateIndex, 3);
        EXPECT_EQ(in.pool.Players.PlayerInfo1Values[3].RTrimmed(), "new info");
        EXPECT_EQ(in.pool.Players.PlayerInfo1Values[1].RTrimmed(), "info of Jo");
    }
    for (int notFound : {1, 2}) {
        Intake in;
        in.pool.Setup.DuplicateNotFoundAction = static_cast<std::int16_t>(notFound);
        in.StartBatch();
        in.Resolve("Lou");
        EXPECT_TRUE(in.dialog.entries.empty());
        EXPECT_EQ(in.port.beeps, 0);
        EXPECT_TRUE(in.port.boxes.empty());
    }
}

TEST(ResolveIncomingPlayer, ValuesOutsideTheListAsk) {
    Intake in;
    AddPlayers(in.pool, {"Max"});
    in.pool.Setup.DuplicateFoundAction = 7;
    in.StartBatch();
    in.dialog.replies = {{"ADD/UPDATE", {}}};
    in.Resolve("max");
    EXPECT_EQ(in.dialog.entries.size(), 1u);
    EXPECT_TRUE(in.state.DuplicateIsUpdate);
}

TEST(ResolveIncomingPlayer, SettingChangedInTheDialogAppliesToTheRestOfTheBatch) {
    Intake in;
    AddPlayers(in.pool, {"Ned", "Oli"});
    in.StartBatch();
    in.dialog.replies = {{"ADD/UPDATE", [](Pool& p) {
                              p.Setup.DuplicateFoundAction = 1;
                              p.PoolChanged = true;
                          }}};
    ASSERT_TRUE(in.Take("NED", "updated"));
    EXPECT_EQ(in.pool.Players.PlayerInfo1Values[1].RTrimmed(), "updated");
    EXPECT_FALSE(in.Take("oli"));
    EXPECT_TRUE(in.state.DuplicateSkip);
    EXPECT_EQ(in.dialog.entries.size(), 1u);
    EXPECT_EQ(in.Questions(), 0);
}

TEST(ResolveIncomingPlayer, AnIdThatIsEmptyAfterTrimmingIsRefused) {
    for (const char* id : {"", "     "}) {
        Intake in;
        AddPlayers(in.pool, {"Pam"});
        in.pool.Setup.DuplicateNotFoundAction = 0;
        in.StartBatch();
        EXPECT_FALSE(in.Take(id));
        EXPECT_TRUE(in.state.DuplicateSkip);
        EXPECT_TRUE(in.state.DuplicateRefused);
        EXPECT_TRUE(in.dialog.entries.empty());
        EXPECT_EQ(in.pool.Players.PlayerCount, 1);
    }
}

TEST(StoreIncomingPlayer, AnUpdateKeepsWhatTheIncomingRecordLeavesBlank) {
    Intake in;
    AddPlayers(in.pool, {"Quinn"});
    in.pool.Players.PlayerStandardAdjust[1] = 5;
    in.pool.Setup.DuplicateFoundAction = 2;
    in.StartBatch();
    in.pool.Players.RecordBuffer = Player("quinn");
    in.pool.Players.RecordBuffer.Picks[0] = 1;
    ResolveIncomingPlayer("PickLoad", in.pool, in.state, in.dialog, in.messages);
    ASSERT_TRUE(StoreIncomingPlayer(in.pool, in.state, in.window, in.messages));
    EXPECT_EQ(in.pool.Players.PlayerCount, 1);
    EXPECT_EQ(in.pool.Players.PlayerInfo1Values[1].RTrimmed(), "info of Quinn");
    EXPECT_EQ(in.pool.Players.PlayerStandardAdjust[1], 5);
    EXPECT_EQ(in.pool.Players.PlayerPicks[1][1], 1);
    EXPECT_EQ(in.Id(1), "quinn");
}

TEST(StoreIncomingPlayer, TheAddThatReachesTheCapacityGrowsTheTable) {
    Intake in;
    in.pool = IntakePool(3);
    AddPlayers(in.pool, {"A1", "A2"});
    in.StartBatch();
    ASSERT_TRUE(in.Take("A3"));
    EXPECT_EQ(in.pool.Players.PlayerCapacity, 1003);
    EXPECT_EQ(in.pool.Players.PlayerCount, 3);
    EXPECT_EQ(in.pool.Players.Length(), 4u);
}

}  // namespace
}  // namespace zb::test
