// One web entry line read and checked against the bracket.
#include <gtest/gtest.h>

#include "WebPickFixtures.h"
#include "remote/WebEntry.h"

using namespace zb;
using namespace webpicktest;

namespace {

struct WebEntryRun : WebRun {
    using WebRun::WebRun;
    WebEntryResult Parse(const std::string& line, bool ties = true) {
        RefillSortedPlayers(pool.Players, incoming.SortedPlayers);
        WebEntryContext c{pool, incoming, duplicates, messages, ties};
        return ParseWebEntry(line, 7, c);
    }
    const PlayerRecord& Record() const { return pool.Players.RecordBuffer; }
};

}  // namespace

TEST(ParseWebEntry, EveryPoolSizeTakesThePostedPicksAndTheByeRoundsFromTheResults) {
    for (int size : {64, 32, 16, 8, 4, 2}) {
        SCOPED_TRACE(size);
        WebEntryRun run(size);
        const std::string line = EntryText(UpperEntry("Smith, John", size));
        const WebEntryResult r = run.Parse(line);
        ASSERT_EQ(r.Status, EntryStatus::Good) << r.EntryMessage;
        EXPECT_EQ(run.Record().Picks, UpperPicks());
        // The rounds a smaller pool skips are games 1 to 64 - size: none for 64, games 1 to 32 for
        // 32, and everything but the final for 2. No key in the line covers them, so their picks
        // must equal the pool's results.
        for (int g = 1; g <= 64 - size; ++g) {
            EXPECT_EQ(run.Record().Picks[static_cast<std::size_t>(g - 1)], run.pool.Pairings.Result[static_cast<std::size_t>(g - 1)]);
        }
        EXPECT_EQ(run.Record().PlayerId.RTrimmed(), "Smith, John");
        EXPECT_EQ(run.Record().TieBreaker, 140);
        EXPECT_EQ(run.Record().RouteMail.Str(), "Y");

        // The first and the last game key, each with a team that cannot be in its game.
        const int last = size - 1;
        // Messages count keys, not bracket games. In a pool of 8 the first key is game 57, yet the
        // message says Game 1.
        EXPECT_EQ(run.Parse(WithValue(line, "G1", "63")).EntryMessage,
                  "Invalid Game 1 pick found.");
        // The last key is the final for every size, and this entry brings teams 0 and 32 there, so
        // team 16 is refused.
        EXPECT_EQ(run.Parse(WithValue(line, "G" + std::to_string(last), "16")).EntryMessage,
                  "Invalid Game " + std::to_string(last) + " pick found.");
        EXPECT_EQ(run.Parse(WithValue(line, "G" + std::to_string(last), "no")).Status, EntryStatus::Rejected);
        // 64 is one past the last team index and stands for no pick. It is accepted even in the
        // final, where the record holds it as kNoPickLate.
        const WebEntryResult none = run.Parse(WithValue(line, "G" + std::to_string(last), "64"));
        EXPECT_EQ(none.Status, EntryStatus::Good);
        EXPECT_EQ(run.Record().Picks[62], kNoPickLate);
    }
}

TEST(ParseWebEntry, AMissingKeyNamesItselfAndTheLine) {
    struct Case {
        int size;
        std::string removed, key;
    };
    // The expected key is spelled as the message gives it, with the equals sign for some keys and
    // without it for others. PLAYERCOMMENT is required even though WebPool leaves the import of
    // comments off.
    for (const Case& c : {Case{64, ",PLAYERINFO3=", "PLAYERINFO3"}, Case{8, ",G1=", "G1"},
                          Case{64, ",G34=", "G34="}, Case{16, ",G15=", "G15="}, Case{2, ",TIEBREAKER=", "TIEBREAKER="},
                          Case{8, ",PLAYERCOMMENT=", "PLAYERCOMMENT="}}) {
        SCOPED_TRACE(c.removed);
        WebEntryRun run(c.size);
        std::string line = EntryText(UpperEntry("Pat", c.size));
        // Renaming the key to X leaves its value and the commas in place, so the rest of the line
        // reads as before.
        line.replace(line.find(c.removed), c.removed.size(), ",X=");
        const WebEntryResult r = run.Parse(line);
        EXPECT_EQ(r.Status, EntryStatus::Rejected);
        EXPECT_EQ(r.EntryMessage, "Invalid data found at Line# 7 - " + c.key + " not found.");
    }
}

TEST(ParseWebEntry, LaterRoundsTakeOnlyTheEntrysOwnWinners) {
    WebEntryRun run(64);
    const std::string line = EntryText(UpperEntry("Pat"));
    // Game 1 won by team 1: game 33 may not name team 0 any more.
    EXPECT_EQ(run.Parse(WithValue(WithValue(line, "G1", "1"), "G33", "0")).EntryMessage, "Invalid Game 33 pick found.");
    // Team 1 has to be named in its game of each round, keys 1, 33, 49, 57, 61 and 63. One key
    // left at team 0 would get the line refused, as the check above shows for game 33.
    const WebEntryResult lower = run.Parse(WithValue(
        WithValue(WithValue(WithValue(WithValue(WithValue(line, "G1", "1"), "G33", "1"), "G49", "1"), "G57", "1"), "G61",
                  "1"),
        "G63", "1"));
    ASSERT_EQ(lower.Status, EntryStatus::Good) << lower.EntryMessage;
    EXPECT_EQ(run.Record().Picks[32], 1);  // line 1 of region 1
    EXPECT_EQ(run.Record().Picks[60], 0);  // region 1 won the first semifinal

    // No pick in game 1: only game 2's winner can go on.
    EXPECT_EQ(run.Parse(WithValue(WithValue(line, "G1", "64"), "G33", "0")).EntryMessage, "Invalid Game 33 pick found.");
    // Team 2 won game 2 and has no opponent in game 33, so it may take the same path to the title.
    const WebEntryResult other = run.Parse(WithValue(
        WithValue(WithValue(WithValue(WithValue(WithValue(line, "G1", "64"), "G33", "2"), "G49", "2"), "G57", "2"),
                  "G61", "2"),
        "G63", "2"));
    ASSERT_EQ(other.Status, EntryStatus::Good) << other.EntryMessage;
    EXPECT_EQ(run.Record().Picks[0], kNoPickEarly);
    // The final is stored as the semifinal its winner came from, 0 for the first and 1 for the
    // second. Team 2 came through the first.
    EXPECT_EQ(run.Record().Picks[62], 0);

    // No pick in the first semifinal: the final takes the second one's team or nothing.
    const std::string noSemi = WithValue(line, "G61", "64");
    EXPECT_EQ(run.Parse(noSemi).EntryMessage, "Invalid Game 63 pick found.");
    EXPECT_EQ(run.Parse(WithValue(noSemi, "G63", "32")).Status, EntryStatus::Good);
    EXPECT_EQ(run.Record().Picks[62], 1);
    // 70000 does not fit the 16 bits of a stored pick and gets the same refusal as a wrong team.
    EXPECT_EQ(run.Parse(WithValue(line, "G5", "70000")).EntryMessage, "Invalid Game 5 pick found.");
}

TEST(ParseWebEntry, ByeRoundsComeFromThePoolsResultsNotFromTheLine) {
    WebEntryRun run(32);
    run.pool.Pairings.Result[0] = 1;  // line 1 won game 1 in this pool's results
    const std::string line = EntryText(UpperEntry("Pat", 32));
    // Key 1 of a pool of 32 is bracket game 33, played by the winners of games 1 and 2. The
    // results now send team 1 there, so the posted team 0 is refused.
    EXPECT_EQ(run.Parse(line).EntryMessage, "Invalid Game 1 pick found.");
    // Adding 32 to a key gives its bracket game: 1, 17, 25, 29 and 31 are games 33, 49, 57, 61 and
    // 63, the whole path of team 1.
    const WebEntryResult r = run.Parse(WithValue(WithValue(WithValue(WithValue(WithValue(line, "G1", "1"), "G17", "1"),
                                                                     "G25", "1"), "G29", "1"), "G31", "1"));
    ASSERT_EQ(r.Status, EntryStatus::Good) << r.EntryMessage;
    EXPECT_EQ(run.Record().Picks[0], 1);
    EXPECT_EQ(run.Record().Picks[32], 1);
}

TEST(ParseWebEntry, TieBreakerReadings) {
    struct Case {
        std::string value;
        bool ties;
        int stored;
        EntryStatus status;
    };
    const std::string warning = "WARNING - INVALID TIE BREAKER FOR Pat - TIE BREAKER SET TO ZERO";
    // The limit is tested before rounding: 999.4 would round to 999 but is warned about, while
    // 998.6 is stored as 999. -2.5 becomes -2, not -3. A single 0 is a valid reading, but 000 and
    // an empty value are not. With ties off, the bad values still give zero, but without the
    // warning.
    for (const Case& c : {Case{"", true, 0, EntryStatus::Warned}, Case{"", false, 0, EntryStatus::Good},
                          Case{"000", true, 0, EntryStatus::Warned}, Case{"1000", true, 0, EntryStatus::Warned},
                          Case{"1000", false, 0, EntryStatus::Good}, Case{"-5", true, -5, EntryStatus::Good},
                          Case{"0", true, 0, EntryStatus::Good}, Case{"999", true, 999, EntryStatus::Good},
                          Case{"99999", true, 0, EntryStatus::Warned}, Case{"999.4", true, 0, EntryStatus::Warned},
                          Case{"999.4", false, 0, EntryStatus::Good}, Case{"998.6", true, 999, EntryStatus::Good},
                          Case{"-2.5", true, -2, EntryStatus::Good}}) {
        SCOPED_TRACE(c.value);
        WebEntryRun run(8);
        const WebEntryResult r = run.Parse(WithValue(EntryText(UpperEntry("Pat", 8)), "TIEBREAKER", c.value), c.ties);
        EXPECT_EQ(r.Status, c.status);
        EXPECT_EQ(r.EntryMessage, c.status == EntryStatus::Warned ? warning : "");
        EXPECT_EQ(run.Record().TieBreaker, c.stored);
    }
}

TEST(ParseWebEntry, CommentsAreShownAndNeedTheirTimestampOnlyWhileImported) {
    WebEntryRun run(4);
    WebEntryValues e = UpperEntry("Smith, John", 4);
    // The comment ends at the first TIMESTAMP=, even one typed by the player, so "see" is left
    // once the blank after it is cut.
    e.Comment = "see TIMESTAMP= here";
    run.pool.Setup.ImportComments = "Y";
    ASSERT_EQ(run.Parse(EntryText(e)).Status, EntryStatus::Good);
    EXPECT_EQ(run.port.LastText(), "Smith, John had the following comment:\r\n\r\nsee");

    std::string noStamp = EntryText(UpperEntry("Pat", 4));
    noStamp.resize(noStamp.find(",TIMESTAMP="));
    EXPECT_EQ(run.Parse(noStamp).EntryMessage, "Invalid data found at Line# 7 - TIMESTAMP= not found.");
    run.pool.Setup.ImportComments = "N";
    EXPECT_EQ(run.Parse(noStamp).Status, EntryStatus::Good);

    // A blank comment shows nothing.
    run.pool.Setup.ImportComments = "Y";
    // Counted beforehand because the first parse left its comment box in the port.
    const std::size_t boxes = run.port.boxes.size();
    EXPECT_EQ(run.Parse(EntryText(UpperEntry("Pat", 4))).Status, EntryStatus::Good);
    EXPECT_EQ(run.port.boxes.size(), boxes);
}

TEST(ParseWebEntry, CheckBoxFlagsAndTheLongId) {
    WebEntryRun run(2);
    // A check box value of D takes the pool's default, so 1 gives Y for PLAYERINFO4 and 0 gives N
    // for PLAYERINFO5.
    run.pool.Setup.PlayerFlagDefault = {1, 0};
    // An ID longer than its places is refused, never cut; one that fits is whole.
    const WebEntryResult tooLong = run.Parse(EntryText(UpperEntry(std::string(60, 'a') + "b", 2)));
    EXPECT_EQ(tooLong.Status, EntryStatus::Rejected);
    EXPECT_EQ(tooLong.Reason, tooLong.EntryMessage);
    EXPECT_TRUE(tooLong.Reason.ends_with(" - PLAYERID TAKES 61 PLACES, AT MOST 50 FIT (A LETTER OUTSIDE THE WESTERN "
                                         "EUROPEAN ALPHABET TAKES 7 TO 9)"))
        << tooLong.Reason;
    const std::string line = EntryText(UpperEntry(std::string(49, 'a') + "b", 2));
    ASSERT_EQ(run.Parse(WithValue(WithValue(line, "PLAYERINFO4", "D"), "PLAYERINFO5", "D")).Status, EntryStatus::Good);
    EXPECT_EQ(run.Record().PlayerId.Str(), std::string(49, 'a') + "b");
    EXPECT_EQ(run.Record().Info4Flag.Str() + run.Record().Info5Flag.Str(), "YN");
    // The text "yes" is not Y and leaves its flag at N.
    run.Parse(WithValue(WithValue(line, "PLAYERINFO4", "yes"), "PLAYERINFO5", "Y"));
    EXPECT_EQ(run.Record().Info4Flag.Str() + run.Record().Info5Flag.Str(), "NY");
}

TEST(ParseWebEntry, ASkippedDuplicateIsRejectedBeforeItsPicksAreRead) {
    WebEntryRun run(64);
    // The pool has no players, so Pat is not found and action 1 skips the entry.
    run.pool.Setup.DuplicateNotFoundAction = 1;
    // Team 9 cannot be in game 1, so reading the picks first would give the message for Game 1
    // instead. The blanks around the ID are gone in the message.
    const WebEntryResult r = run.Parse(WithValue(EntryText(UpperEntry("  Pat  ")), "G1", "9"));
    EXPECT_EQ(r.Status, EntryStatus::Rejected);
    EXPECT_EQ(r.EntryMessage, "ERROR - ENTRY FOR Pat - SKIPPED");
}
