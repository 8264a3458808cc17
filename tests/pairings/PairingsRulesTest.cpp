// The pairings rules without the dialog: the bye checks of Ok, the
// short-name warnings, what Ok stores, the play-in game, the team list and
// the year checks before a download.
#include <gtest/gtest.h>

#include <fstream>

#include "PairingsFixtures.h"
#include "model/Byes.h"
#include "pairings/PairingsRules.h"
#include "model/Messages.h"
#include "shell/Settings.h"
#include "support/FakeMessages.h"
#include "support/TestEnv.h"

namespace zbtest {
namespace {

using zb::ValidationStatus;

// One row of the table below. Lines count from 1, as a user sees the bracket, while the pool and
// buffer arrays count from 0, so the test subtracts one. A line listed in storedByes but not in
// byes is a bye the user has taken away, and one listed only in byes is a bye he has added.
struct ByeCase {
    const char* name;
    int size, realTeams, templateCode;
    std::vector<int> storedByes;  // lines named "BYE" in the pool
    std::vector<int> byes;        // lines named "bye" in the buffers
    bool playNotStarted;
    std::vector<int> answers;
    ValidationStatus status;
    int realTeamsAfter;
    std::string message;  // start of the one box shown, "" none
};

// Holds no state of its own: every case builds a fresh pool, buffers and message port, so an
// adjusted team count cannot leak into the next case.
class ValidateByesTable : public ::testing::TestWithParam<ByeCase> {};

// Sets up the pool as stored and the buffers as edited, then checks the status, the team count,
// the untouched names and the box shown.
TEST_P(ValidateByesTable, Decides) {
    const ByeCase& c = GetParam();
    zb::Pool pool = MakeField(c.size, c.realTeams, c.templateCode);
    for (int line : c.storedByes) pool.Pairings.TeamName[static_cast<std::size_t>(line - 1)] = "BYE";
    zb::RegionBuffers buffers;
    // The buffers are filled after the stored byes are named and before the edits, so they differ
    // from the pool just where the case says.
    zb::FillRegionBuffers(pool, buffers);
    // Takes the stored byes out of the edited side. This must come before the next loop, so that a
    // line in both lists ends as a bye that has not moved.
    for (int line : c.storedByes) buffers.BufferTeamName[static_cast<std::size_t>(line - 1)] = "Renamed";
    // Lower case on purpose: a bye has to be recognised whatever its letter case, although the
    // pool spells it in capitals.
    for (int line : c.byes) buffers.BufferTeamName[static_cast<std::size_t>(line - 1)] = "bye";
    FakeMessagePort port;
    port.answers.assign(c.answers.begin(), c.answers.end());
    zb::Messages messages(port);
    // The copy is taken after the stored byes are set, so the name comparison below shows that
    // validation writes no names, even when it answers Store.
    const zb::Pool before = pool;

    EXPECT_EQ(zb::ValidateByes(pool, buffers, c.playNotStarted, messages), c.status);
    // The team count is the one setting a case expects to change: in CustomYes it goes from 13 to
    // 14, as 16 lines less 2 byes leave 14 teams.
    EXPECT_EQ(pool.Setup.RealTeamCount, c.realTeamsAfter);
    EXPECT_TRUE(pool.Pairings.TeamName == before.Pairings.TeamName);
    if (c.message.empty()) {
        EXPECT_TRUE(port.boxes.empty()) << port.LastText();
    } else {
        ASSERT_EQ(port.boxes.size(), 1u);
        // Compares just the start of the text, so a case may give the opening words of a long
        // message. A box shorter than the expected text still fails.
        EXPECT_EQ(port.boxes[0].text.substr(0, c.message.size()), c.message);
    }
}

// The numbers follow from 16 lines: 13 teams need 16 - 13 = 3 byes, and the 2 found would fit 16 -
// 2 = 14 teams. Three cases share this text and differ in the answer given.
const std::string kQuestion =
    "Based on your current pool setup of 13 teams, you need to specify exactly 3 'BYE' games. Instead, 2 'BYE' "
    "games were found.\r\n\r\nSelect YES to automatically adjust your pool size to 14 teams.\r\n"
    "Select NO to continue modifying your Pairings information.\r\n"
    "Select CANCEL to exit the Pairings window without making any changes.";

std::vector<int> EveryEvenLine() {
    std::vector<int> lines;
    for (int l = 2; l <= 64; l += 2) lines.push_back(l);
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValidateByesTable,
    ::testing::Values(
        ByeCase{"MatchingCount", 64, 62, 1, {}, {2, 20}, true, {}, ValidationStatus::Store, 62, ""},
        ByeCase{"DoubleByeNeverSwitched", 64, 62, 1, {}, {3, 4}, true, {}, ValidationStatus::Stay, 62,
                "A game with both teams labeled as a bye was found but only bye one per game is allowed.\n\n"
                "Please go back and correct this game accordingly."},
        // In a smaller field the two lines of a game are apart: 1 and 3 on 32 lines.
        ByeCase{"DoubleByeSmallerField", 32, 30, 1000, {}, {1, 3}, true, {}, ValidationStatus::Stay, 30,
                "A game with both teams labeled as a bye was found"},
        ByeCase{"HalfTheLinesAreByes", 64, 64, 1000, {}, EveryEvenLine(), true, {}, ValidationStatus::Stay, 64,
                "Based on your current pool setup of 64 teams, you need to specify exactly 0 'BYE' games. Instead, "
                "32 'BYE' games were found resulting in an invalid bracket.\r\n\r\n"
                "Please go back and correct the pairings information."},
        ByeCase{"CustomYes", 16, 13, 1000, {}, {5, 21}, true, {zb::kAnswerYes}, ValidationStatus::Store, 14,
                kQuestion},
        ByeCase{"CustomNo", 16, 13, 1000, {}, {5, 21}, true, {zb::kAnswerNo}, ValidationStatus::Stay, 13, kQuestion},
        ByeCase{"CustomCancel", 16, 13, 1000, {}, {5, 21}, true, {zb::kAnswerCancel}, ValidationStatus::Close, 13,
                kQuestion},
        ByeCase{"TemplatePoolRefusedWithoutQuestion", 16, 13, 3, {}, {5, 21}, true, {}, ValidationStatus::Stay, 13,
                "Based on your pool setup of 13 teams, you need to specify exactly 3 'BYE' games. Instead, 2 'BYE' "
                "games were found.\r\n\r\nPlease go back and correct your settings."},
        ByeCase{"SmallCustomPoolRefusedWithoutQuestion", 4, 4, 1000, {}, {17}, true, {}, ValidationStatus::Stay, 4,
                "Based on your pool setup of 4 teams"},
        ByeCase{"ByesMovedAfterPlayStarted", 64, 62, 1, {2, 18}, {4, 20}, false, {}, ValidationStatus::Stay, 62,
                "You have modified the settings of 4 BYE games which is not allowed at this point in the "
                "tournament.\r\n\r\nPlease go back and correct these games or cancel out of the Pairings window "
                "without saving your changes."},
        ByeCase{"ByesMovedBeforePlay", 64, 62, 1, {2, 18}, {4, 20}, true, {}, ValidationStatus::Store, 62, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// One bye where 16 - 13 = 3 are needed brings up the question. The test looks at the box itself,
// which the table does not.
TEST(ValidateByes, CustomQuestionHasNoIconAndItsOwnTitle) {
    zb::Pool pool = MakeField(16, 13);
    zb::RegionBuffers buffers;
    zb::FillRegionBuffers(pool, buffers);
    buffers.BufferTeamName[4] = "BYE";
    FakeMessagePort port;
    zb::Messages messages(port);
    zb::ValidateByes(pool, buffers, true, messages);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_TRUE(port.boxes[0].question);
    EXPECT_EQ(port.boxes[0].icon, zb::MessageIcon::None);
    EXPECT_EQ(port.boxes[0].title, "Pairings Error");
    // No answer was queued in the port, and the question then ends as Cancel.
    EXPECT_EQ(messages.MsgBoxAnswer, zb::kAnswerCancel);
}

// Stores the same edits twice, once before play has started and once after, to show that the names
// are normalised both times but the bye games are preset just the first time.
TEST(StorePairings, NormalisesByesSeedsAndPresetsByeGames) {
    zb::Pool pool = MakeField(64, 62);
    AddPlayer(pool);
    zb::RegionBuffers b;
    zb::FillRegionBuffers(pool, b);
    b.BufferTeamName[1] = " bYe ";  // a leading blank names a team
    b.BufferTeamName[3] = "bye";
    b.BufferTeamName[16] = "BYE";
    b.BufferTeamName[5] = "Nineteen Characters";
    // Seeds are typed text: an empty box and one that does not start with a number are stored as
    // 0, while a leading blank before the 7 is accepted.
    b.BufferSeed[0] = "";
    b.BufferSeed[2] = " 7";
    b.BufferSeed[4] = "x1";
    b.BufferWins[0] = "21";
    b.BufferTies[0] = "1";

    // Both stores start from the same pool and the same text, so the second cannot see anything
    // the first one changed.
    zb::Pool notStarted = pool;
    zb::RegionBuffers copy = b;
    zb::StorePairings(notStarted, copy, true);
    const auto& p = notStarted.Pairings;
    // The trailing blank is lost in the padding of the 20-place field, but the leading one stays
    // and the letters keep their case: this is a team's name, not a bye.
    EXPECT_EQ(p.TeamName[1].Str(), zb::Text<20>(" bYe").Str());
    EXPECT_EQ(p.TeamName[3].Str(), zb::Text<20>("BYE").Str());
    // 19 letters padded with one blank to the 20 places of the field.
    EXPECT_EQ(p.TeamName[5].Str(), "Nineteen Characters ");
    EXPECT_EQ(p.TeamSeed[0], 0);
    EXPECT_EQ(p.TeamSeed[2], 7);
    EXPECT_EQ(p.TeamSeed[4], 0);
    EXPECT_EQ(p.TeamSeed[6], 7);  // untouched lines keep theirs
    EXPECT_EQ(p.TeamWins[0].Str(), "21");
    EXPECT_EQ(p.TeamTies[0].Str(), "1 ");
    // Game 2 (lines 3-4) goes to line 3, game 9 (lines 17-18) to line 18,
    // in the results, the default picks and every player's picks.
    EXPECT_EQ(p.Result[1], 2);
    EXPECT_EQ(p.Result[8], 1);
    EXPECT_EQ(p.Result[0], 16);
    EXPECT_EQ(notStarted.Setup.DefaultPicks[1], 2);
    // Players and their games count from 1 in this table, while Result and DefaultPicks count
    // games from 0, so [1][2] is the first player's pick for game 2.
    EXPECT_EQ(notStarted.Players.PlayerPicks[1][2], 2);

    // With play under way the bye is still written in capitals, but game 2 keeps its 16 in the
    // results and the default picks.
    zb::StorePairings(pool, b, false);
    EXPECT_EQ(pool.Pairings.TeamName[3].Str(), zb::Text<20>("BYE").Str());
    EXPECT_EQ(pool.Pairings.Result[1], 16);
    EXPECT_EQ(pool.Setup.DefaultPicks[1], 16);
}

// Builds the shown rows with short names alone; everything else keeps its default, and rows not
// listed stay blank.
zb::ShownRows Rows(std::vector<std::pair<int, const char*>> shortNames) {
    zb::ShownRows rows;
    for (auto [row, name] : shortNames) rows[static_cast<std::size_t>(row)].ShortName = name;
    return rows;
}

TEST(CheckShortNames, WithinTheRegionAndAgainstOtherRegions) {
    zb::RegionBuffers buffers;
    FakeMessagePort port;
    zb::Messages messages(port);

    // Letter case and trailing blanks do not tell short names apart, so "abc" and "ABC " clash.
    // Both rows of the pair warn, each quoting its own spelling, and XYZ has no partner.
    zb::CheckShortNames(Rows({{0, "abc"}, {3, "ABC "}, {5, "XYZ"}}), 1, buffers, messages);
    ASSERT_EQ(port.boxes.size(), 2u);
    EXPECT_EQ(port.boxes[0].text,
              "A team with the same short name as abc was found.\n\n"
              "You should probably change this short name to avoid confusion.");
    EXPECT_NE(port.boxes[1].text.find("as ABC was found"), std::string::npos);

    // Another region's line matches each shown row that holds the name; the
    // shown region's own buffers and disabled boxes do not count.
    port.boxes.clear();
    // Index 20 is row 4 of region 2, outside the shown region 1. Index 2 below lies within region
    // 1, where the shown rows count instead of the buffer.
    buffers.BufferShortName[20] = "xyz";
    buffers.BufferShortName[2] = "QQQ";
    zb::ShownRows rows = Rows({{5, "XYZ"}, {16, "xyz"}, {1, "QQQ"}});
    // Row 16, a play-in row, repeats the name in row 5. Disabled, it must add no warning, so the
    // single box comes from region 2's line.
    rows[16].ShortEnabled = false;
    zb::CheckShortNames(rows, 1, buffers, messages);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_NE(port.boxes[0].text.find("as XYZ was found"), std::string::npos);
}

// Rows 16 and 17 are the play-in pair, which counts as a game like the others. On 64 lines rows 0
// and 1 also meet, giving two warnings; row 2 faces the blank row 3 and gives none.
TEST(CheckRegionDoubleByes, WarnsPerGameOfTheField) {
    FakeMessagePort port;
    zb::Messages messages(port);
    zb::ShownRows rows;
    rows[0].LongName = "BYE";
    rows[1].LongName = "bye";
    rows[2].LongName = "BYE";
    rows[16].LongName = "Bye";
    rows[17].LongName = "BYE";
    zb::CheckRegionDoubleByes(rows, 64, messages);
    ASSERT_EQ(port.boxes.size(), 2u);
    EXPECT_EQ(port.boxes[0].text.rfind("A game with both teams labeled as a bye was found but only one bye per game "
                                       "is allowed.\n\nPlease go back and correct this game accordingly.",
                                       0),
              0u);
    port.boxes.clear();
    // On 32 lines the games join every second row, so the bye in row 1 is passed over and rows 0
    // and 2 clash instead. With the play-in pair that makes two again.
    zb::CheckRegionDoubleByes(rows, 32, messages);  // rows 0 and 2 play each other
    EXPECT_EQ(port.boxes.size(), 2u);
}

TEST(PlayInGame, LabelsAndStorage) {
    EXPECT_EQ(zb::PlayInWinnerLabel("Alabama State", "", "Albany", ""), "Alab/Alba");
    EXPECT_EQ(zb::PlayInWinnerLabel("Alabama State", "ALS", "Albany", "ALB "), "ALS/ALB");
    // One missing short name is enough to fall back to four letters of both long names; the two
    // forms are not mixed.
    EXPECT_EQ(zb::PlayInWinnerLabel("Alabama State", "ALS", "Albany", ""), "Alab/Alba");
    // With either team still unnamed the label is the general one.
    EXPECT_EQ(zb::PlayInWinnerLabel("Alabama State", "", "", ""), "64/65 Winner");
    // Four letters of each name, a letter outside the code page whole.
    EXPECT_EQ(zb::PlayInWinnerLabel("&#321;\xF3" "d&#378; Club", "", "&#1050;&#1080;&#1111;&#1074;", ""),
              "&#321;\xF3" "d&#378;/&#1050;&#1080;&#1111;&#1074;");

    zb::Pool pool = MakeField(64, 64);
    zb::PlayInEntry e;
    e.Region = '3';
    e.Team64 = {"Alabama State  ", "", "20", "11", ""};
    e.Team65 = {"Albany", "", "19", "13", "1"};
    zb::StorePlayInGame(pool, e);
    EXPECT_TRUE(pool.Setup.PlayInRegion.Is('3'));
    EXPECT_EQ(pool.Pairings.PlayIn64Name.RTrimmed(), "Alabama State");
    // Index 65 lies past the 64 bracket lines and holds the record of the second play-in team.
    EXPECT_EQ(pool.Pairings.TeamTies[65].Str(), "1 ");
    EXPECT_EQ(pool.Pairings.TeamName[33].RTrimmed(), "Alab/Alba");
    EXPECT_EQ(pool.Pairings.TeamShortName[33].Str(), "16?");
    EXPECT_EQ(pool.Pairings.TeamWins[33].Str(), "??");

    e.Result = 65;
    zb::StorePlayInGame(pool, e);
    EXPECT_EQ(pool.Pairings.PlayInResult, 65);
    EXPECT_EQ(pool.Pairings.TeamName[33].RTrimmed(), "Albany");
    EXPECT_EQ(pool.Pairings.TeamTies[33].Str(), "1 ");

    // Without a region the fields are kept but no line changes.
    zb::Pool none = MakeField(64, 64);
    e.Region = '0';
    zb::StorePlayInGame(none, e);
    EXPECT_EQ(none.Pairings.PlayIn65Name.RTrimmed(), "Albany");
    EXPECT_EQ(none.Pairings.TeamName[1].RTrimmed(), "Team 2");

    // A region the file does not name reads as none.
    none.Setup.PlayInRegion = " ";
    EXPECT_EQ(zb::PlayInFromPool(none).Region, '0');
}

TEST(TeamList, ReadAndFind) {
    const auto folder = MakeTempDir("teams");
    std::filesystem::create_directories(folder / "teams");
    // The file mixes surrounding blanks, an empty line and a last line without a line end. The
    // teams come back trimmed, without the empty line and in file order, not sorted.
    std::ofstream(folder / "teams" / "men.txt") << "  Albany \r\n\r\nAlabama State\r\nZion";
    std::ofstream(folder / "teams" / "empty.txt") << "";
    FakeMessagePort port;
    zb::Messages messages(port);

    const zb::TeamListFile list = zb::ReadTeamList(folder, "men.txt", messages);
    EXPECT_FALSE(list.Failed);
    EXPECT_EQ(list.Teams, (std::vector<std::string>{"Albany", "Alabama State", "Zion"}));
    EXPECT_TRUE(port.boxes.empty());

    struct Find {
        const char* typed;
        int index;
    };
    // The index expected is the first entry that does not sort before the typed text, letter case
    // aside, or the last entry when there is none. "ALBZ" passes Albany and Alabama State and
    // stops at Zion, 2; "zz" passes all three and also gives 2.
    for (const Find& f : {Find{"", 0}, Find{"alb", 0}, Find{"ALBZ", 2}, Find{"b", 2}, Find{"zz", 2}}) {
        EXPECT_EQ(zb::FindInTeamList(list.Teams, f.typed), f.index) << f.typed;
    }
    // An empty list has no entry to select, so callers must be ready for -1.
    EXPECT_EQ(zb::FindInTeamList({}, "a"), -1);

    // A file without teams is not a failure: the list is empty and Failed stays false.
    const zb::TeamListFile empty = zb::ReadTeamList(folder, "empty.txt", messages);
    EXPECT_FALSE(empty.Failed);
    EXPECT_TRUE(empty.Teams.empty());

    // The second name would lead back to the existing men.txt if its path were followed. It is
    // reported as not found, just like a file that is not there.
    for (const char* name : {"women.txt", "../teams/men.txt"}) {
        port.boxes.clear();
        const zb::TeamListFile missing = zb::ReadTeamList(folder, name, messages);
        EXPECT_TRUE(missing.Failed) << name;
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_EQ(port.boxes[0].text.rfind("The file of teams could not be found.\n\n", 0), 0u);
        EXPECT_NE(port.boxes[0].text.find("\n\nA listing of team names will not be available but this is not "
                                          "required to enter the pairings."),
                  std::string::npos);
    }
}

// The name must match letter for letter, the messages must be switched on, and the ampersand
// appears in the text as typed.
TEST(FavoriteTeam, ExactNameOnly) {
    zb::Settings settings;
    settings.PrefFavoriteTeam = "Stars";
    settings.PrefFavoriteTeamMessages = "Y";
    EXPECT_FALSE(zb::FavoriteTeamMadeIt(settings, "stars"));
    EXPECT_EQ(zb::FavoriteTeamMadeIt(settings, "Stars").value_or(""), "Stars made the tournament!!");
    settings.PrefFavoriteTeam = "R&D";
    EXPECT_EQ(zb::FavoriteTeamMadeIt(settings, "R&D").value_or(""), "R&D made the tournament!!");
    settings.PrefFavoriteTeamMessages = "N";
    EXPECT_FALSE(zb::FavoriteTeamMadeIt(settings, "R&D"));
    settings.PrefFavoriteTeamMessages = "Y";
    settings.PrefFavoriteTeam = "";
    // Two empty names are equal, yet an unset favourite must not greet a blank line.
    EXPECT_FALSE(zb::FavoriteTeamMadeIt(settings, ""));
}

TEST(DownloadYear, Checks) {
    zb::Pool pool = MakeField(64, 64);
    FakeMessagePort port;
    zb::Messages messages(port);
    // A year has to be four digits; empty, too short and mixed with a letter all give the same
    // message.
    for (const char* year : {"", "26", "20x6"}) {
        pool.Setup.Year = year;
        EXPECT_FALSE(zb::CheckDownloadYear(pool, messages));
        EXPECT_EQ(port.LastText(),
                  "You must enter a valid tournament year before you can download the template information.\n\n"
                  "You can do this from the Tournament Options window.");
    }
    // One year before the template's first year, which MakeField sets to 2002. The first year
    // itself, tried below, is accepted.
    pool.Setup.Year = "2001";
    EXPECT_FALSE(zb::CheckDownloadYear(pool, messages));
    EXPECT_EQ(port.LastText(),
              "The year of your tournament is 2001, which is earlier than when the first template was made "
              "available for this version of Zembrook.\n\nOffice Hoops templates for this version are available "
              "starting with the year 2002.");
    port.boxes.clear();
    pool.Setup.Year = "2002";
    EXPECT_TRUE(zb::CheckDownloadYear(pool, messages));
    EXPECT_TRUE(port.boxes.empty());
}

// A region has 16 rows and a field of n lines uses every (64 / n)th of them: for 16 lines the step
// is 4 and the last row is 16 - 4 = 12. From 4 lines down a region shows row 0 alone, so the step
// is 0 and the focus has nowhere to go.
TEST(FieldRows, ShownRowsAndFocusSteps) {
    struct Size {
        int size, step, last;
        std::vector<int> shown;
    };
    for (const Size& s : {Size{64, 1, 15, {}}, Size{32, 2, 14, {0, 2, 4, 6, 8, 10, 12, 14}},
                          Size{16, 4, 12, {0, 4, 8, 12}}, Size{8, 8, 8, {0, 8}}, Size{4, 0, 0, {0}},
                          Size{2, 0, 0, {0}}}) {
        std::vector<int> shown;
        for (int row = 0; row < 16; ++row) {
            if (zb::RowShown(s.size, row)) shown.push_back(row);
        }
        // The full field's list is left empty in the table, so its rows are checked by number
        // instead.
        if (s.size == 64) {
            EXPECT_EQ(shown.size(), 16u);
        } else {
            EXPECT_EQ(shown, s.shown) << s.size;
        }
        EXPECT_EQ(zb::NextRowStep(s.size), s.step) << s.size;
        EXPECT_EQ(zb::LastShownRow(s.size), s.last) << s.size;
    }
}

}  // namespace
}  // namespace zbtest
