// Tournament setup: the template tree read from TEMPLATE.DAT and its
// fallbacks, the team-count checks, the rebuild of the tournament frame with
// its byes, the questions and the locked state; the dialog driven on the
// offscreen platform.
#include <QApplication>
#include <QDialog>
#include <QString>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "platform/StoredBoxes.h"
#include "TournamentFixtures.h"
#include "model/Byes.h"
#include "model/PairingsStatus.h"
#include "model/Template.h"
#include "setup/tournament/TournamentSetup.h"
#include "setup/tournament/ui/frmSetup.h"
#include "shell/Session.h"

namespace zbtest {
namespace {

using zb::SetupOkEnd;

// A template line of 99 fields for a field of `count` teams on `size` lines.
std::string Line(int id, const std::string& name, int count, int size, const char* roundByRound = "N") {
    // Fields in file order. The 8 here, the 64 zeros below and the 27 in the insert make 72 + 27 =
    // 99, so a field added or dropped in one group has to be balanced in another.
    std::vector<std::string> f = {std::to_string(id), name, std::to_string(count), std::to_string(size),
                                  name + " described", "N", "N", ""};
    for (int i = 0; i < 64; ++i) f.push_back("0");
    // roundByRound is the 19th of these 27, so it lands in field 8 + 64 + 19 = 91. The tests vary
    // this one through the default argument and leave the rest of the tail constant.
    f.insert(f.end(), {"", "N", "2002", "", "", "", "", "R1", "R2", "R3", "R4", "R5", "R6", "Champ", "Y", "", "",
                       "", roundByRound, "N", "Y", "S", "S", "P", "Result", "Y", "1"});
    std::string s;
    // The semicolon ends a field rather than separating two, so the last field has one too, ahead
    // of the <EOL> marker. The damaged line in the tree test, "7;no end;", lacks that marker.
    for (const auto& x : f) s += x + ";";
    return s + "<EOL>;";
}

// Compared in full against the fallback entry, so a change of wording in the program has to be
// repeated here.
const std::string kFallbackDescription =
    "Used to run your own custom pool based on whatever size tournament you are running.";
// Just the beginning of the message: it stops after "321/" because the comparison is by
// starts_with, and what follows the slash is left unchecked.
const std::string kHeaders = "An error occurred trying to setup the tourney headers.\n\nError: 321/";

// "Folder(image): entries..." for each folder of the tree.
std::vector<std::string> Describe(const zb::TemplateTree& tree) {
    // Turns the tree into plain strings so that a whole tree can be compared with one EXPECT_EQ.
    // Folder order and the order of the entries within a folder both count.
    std::vector<std::string> out;
    for (const auto& folder : tree.Folders) {
        std::string s = folder.Name + "(" + std::to_string(folder.Image) + "):";
        // A folder holds entry numbers, not template ids. Entry() takes the number, counted from
        // 1, and the id is printed: a folder "Pro" with image 2 holding template 7 becomes
        // "Pro(2): 7".
        for (int k : folder.Entries) s += " " + std::to_string(tree.Entry(k).Id);
        out.push_back(s);
    }
    return out;
}

using TemplateTreeTest = TournamentFixture;

// Two kinds of trouble are told apart. A missing file, a wrong or unreadable version line or a
// damaged template line drops everything read, even the good template 7, and leaves the Custom
// entry alone. A folder line that cannot be read costs one message, and loading goes on.
TEST_F(TemplateTreeTest, FoldersAndTemplatesFromTheFileOrTheCustomFallback) {
    struct Case {
        const char* what;
        std::string file;  // "" = no file
        // The expected result in the form Describe gives.
        std::vector<std::string> tree;
        std::vector<std::string> messages;  // beginnings of the messages, in order
    };
    // Versions 2002.5 and 2002.1 load while 2003.1 is refused. The first case also mixes in CRLF
    // line ends, blank lines and a line starting with an apostrophe, none of which may show up in
    // the tree. In the last case template 9 stands before any folder and 7 follows a folder line
    // without an image, so both are gathered in "Other Templates" ahead of "Good".
    const std::vector<Case> cases = {
        {"folders and templates", "2002.5\r\n' note\r\n\r\n#Pro;2\r\n" + Line(7, "Seven", 12, 16) + "\r\n#Own;4\r\n" +
                                      Line(1000, "Custom Tournament", 64, 64) + "\r\n" + Line(8, "Eight", 8, 8),
         {"Pro(2): 7", "Own(4): 1000 8"}, {}},
        {"missing file", "", {"Custom(1): 1000"},
         {"The templates definition file (TEMPLATE.DAT) was not found so only the Custom template will be "
          "available.\n\nPlease re-install Zembrook to make use of this feature."}},
        {"other version", "2003.1\n#Pro;2\n" + Line(7, "Seven", 12, 16), {"Custom(1): 1000"},
         {zb::kTemplateVersionMessage}},
        {"version line without a dot", "2002\n#Pro;2\n" + Line(7, "Seven", 12, 16), {"Custom(1): 1000"},
         {std::string(zb::kTemplateUnreadableSentence) + "\n\nError: 321/"}},
        {"damaged template line", "2002.1\n#Pro;2\n" + Line(7, "Seven", 12, 16) + "\n7;no end;", {"Custom(1): 1000"},
         {std::string(zb::kTemplateUnreadableSentence) + "\n\nError: 321/"}},
        {"folder lines that cannot be read",
         "2002.1\n" + Line(9, "Above", 8, 8) + "\n#NoImage\n" + Line(7, "Seven", 12, 16) + "\n#Bad;9\n#Good;3\n" +
             Line(8, "Eight", 8, 8),
         {"Other Templates(1): 9 7", "Good(3): 8"}, {kHeaders, kHeaders}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture's folder comes with a TEMPLATE.DAT and the previous case may have written
        // its own, so the file is removed first. Otherwise the missing-file case would find one.
        std::filesystem::remove(folder / "TEMPLATE.DAT");
        if (!c.file.empty()) WriteFile(folder / "TEMPLATE.DAT", c.file);
        port.boxes.clear();
        const zb::TemplateTree tree = zb::LoadTemplateTree(folder, messages);
        EXPECT_EQ(Describe(tree), c.tree);
        // ASSERT rather than EXPECT, because the loop below indexes port.boxes by the expected
        // count and would run past the end if fewer messages had come.
        ASSERT_EQ(port.boxes.size(), c.messages.size());
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            EXPECT_TRUE(port.boxes[i].text.starts_with(c.messages[i])) << port.boxes[i].text;
            EXPECT_EQ(port.boxes[i].icon, zb::MessageIcon::Information);
        }
        // The expected tree itself marks the fallback cases, so their single entry gets its
        // details checked without another column in the table.
        if (c.tree.front() == "Custom(1): 1000") {
            EXPECT_EQ(tree.Entry(1).Name, "Custom Tournament");
            EXPECT_EQ(tree.Entry(1).Description, kFallbackDescription);
            EXPECT_EQ(tree.Entry(1).BracketSize, 64);
            EXPECT_FALSE(tree.Entry(1).RoundByRound);
        }
    }
}

TEST_F(TemplateTreeTest, ShippedTreeAndTheTemplateSelectedAtOpening) {
    // No file is written here: this is the TEMPLATE.DAT the fixture provides, and it must load
    // without a message.
    const zb::TemplateTree tree = zb::LoadTemplateTree(folder, messages);
    EXPECT_TRUE(port.boxes.empty());
    const auto folders = Describe(tree);
    ASSERT_EQ(folders.size(), 4u);
    EXPECT_TRUE(folders[0].starts_with("College Basketball(1): 1 2 3 4 5 6 51"));
    EXPECT_EQ(folders[3], "Custom(4): 1000");

    // SelectCurrentTemplate returns an entry number counted from 1, not an id, so the result goes
    // through Entry() before it is compared. 0 means no entry.
    EXPECT_EQ(tree.Entry(zb::SelectCurrentTemplate(tree, 51)).Id, 51);
    EXPECT_EQ(zb::SelectCurrentTemplate(tree, 4242), 0);  // not in the file: nothing selected
    zb::TemplateTree twice;
    // Id 7 stands at entries 1 and 3, and the later one must win.
    twice.Templates = {{7, 8, 8, "a", "", false}, {9, 8, 8, "b", "", false}, {7, 8, 8, "c", "", false}};
    EXPECT_EQ(zb::SelectCurrentTemplate(twice, 7), 3);  // the last of equal ids
    // Just id 7 is left, yet asking for 9 gives entry 1, whereas the unknown id 4242 gave 0 in the
    // tree with many entries.
    twice.Templates.resize(1);
    EXPECT_EQ(zb::SelectCurrentTemplate(twice, 9), 1);  // a single entry is always selected

    // The key is "I" followed by the number, and the two functions undo each other. A key with
    // another first letter reads as 0, the same value as no selection.
    EXPECT_EQ(zb::TemplateNodeKey(12), "I12");
    EXPECT_EQ(zb::GetSelectedTemplateIndex("I12"), 12);
    EXPECT_EQ(zb::GetSelectedTemplateIndex("X12"), 0);
}

TEST_F(TemplateTreeTest, NodeViews) {
    // The pool is on template 3 with 14 real teams, a count that differs from the size of all
    // three templates below, so the size text shows whether it came from the pool or from the
    // template.
    pool.Setup.TemplateCode = 3;
    pool.Setup.RealTeamCount = 14;
    const zb::SetupTemplate custom{1000, 64, 64, "Custom", "own", false};
    const zb::SetupTemplate same{3, 16, 16, "Sixteen", "d3", false};
    const zb::SetupTemplate other{2, 32, 32, "ThirtyTwo", "d2", false};
    auto v = zb::TemplateNodeViewOf(custom, pool.Setup);
    // The custom template takes the pool's 14 although the pool is on template 3, and it is the
    // one case here where the size may be edited.
    EXPECT_TRUE(v.SizeEnabled);
    EXPECT_EQ(v.SizeText, "14");
    v = zb::TemplateNodeViewOf(same, pool.Setup);
    EXPECT_FALSE(v.SizeEnabled);
    // The pool's own template shows the 14 teams in play rather than its 16. A different template,
    // checked next, shows its own 32.
    EXPECT_EQ(v.SizeText, "14");
    v = zb::TemplateNodeViewOf(other, pool.Setup);
    EXPECT_EQ(v.SizeText, "32");
    EXPECT_EQ(v.Description, "d2");
    EXPECT_TRUE(v.OkEnabled);
    v = zb::FolderNodeView({"Pro", 2, {}});
    EXPECT_EQ(v.Description, "Pro Folder");
    EXPECT_FALSE(v.OkEnabled);
    EXPECT_FALSE(v.SizeEnabled);
}

// The setup rules on the shipped templates.
struct SetupOk : TournamentFixture {
    // Runs after the fixture base is constructed, so folder and messages are ready. A test that
    // writes another TEMPLATE.DAT has to load the tree again.
    zb::TemplateTree tree = zb::LoadTemplateTree(folder, messages);

    // Translates a template id into the entry number a request needs. 0, for an id that is not in
    // the tree, is also the number for nothing selected.
    int EntryOf(int id) const {
        for (int k = 1; k <= tree.Count(); ++k) {
            if (tree.Entry(k).Id == id) return k;
        }
        return 0;
    }
    // Presses Ok without a dialog. The pairings status is handed in as the one noted at load and
    // is not worked out from the pool, so a test decides with it whether the reset question comes
    // up: with the default None a rebuild goes ahead unasked, even over named teams.
    zb::SetupOkResult Ok(int id, const std::string& size, zb::PairingsStatus status = zb::PairingsStatus::None, bool locked = false) {
        zb::SetupOkRequest r;
        r.Selected = EntryOf(id);
        r.SizeText = size;
        r.PairingsStatusAtLoad = status;
        r.Locked = locked;
        return zb::TournamentSetupOk(pool, tree, r, folder, messages, window);
    }
    // The custom template with `teams` teams, named, unchanged since.
    void CustomPool(int teams) {
        // An ASSERT in a helper leaves the helper, not the calling test.
        ASSERT_TRUE(Ok(1000, std::to_string(teams)).Rebuilt);
        // Names go on all 64 lines except the byes, including lines a smaller bracket does not
        // use. The first test relies on this for the status All.
        for (int i = 0; i < 64; ++i) {
            if (!zb::IsByeName(pool.Pairings.TeamName[static_cast<std::size_t>(i)].View())) {
                pool.Pairings.TeamName[static_cast<std::size_t>(i)] = "Team " + std::to_string(i);
            }
        }
        // The rebuild above has itself set the change flag and logged window calls. Clearing these
        // traces lets a test attribute whatever it finds later to its own Ok.
        pool.PoolChanged = false;
        window.calls.clear();
        port.boxes.clear();
    }
    // The "BYE" lines in the order the byes are given (regions in turn).
    std::vector<int> ByeLines() const {
        std::vector<int> lines;
        for (int i = 0; i < 64; ++i) {
            if (zb::IsByeName(pool.Pairings.TeamName[static_cast<std::size_t>(i)].View())) lines.push_back(i);
        }
        // A region is 16 lines, so a % 16 is the position within it. Sorting by that brings the
        // same position of the four regions together, and the stable sort keeps the regions
        // ascending: 2, 6, 18, 22 becomes 2, 18, 6, 22.
        std::stable_sort(lines.begin(), lines.end(), [](int a, int b) { return a % 16 < b % 16; });
        return lines;
    }
};

TEST_F(SetupOk, CustomSixteenToTwentyAsksAndRebuildsWithByes) {
    CustomPool(16);
    ASSERT_EQ(zb::GetPairingsStatus(pool), zb::PairingsStatus::All);

    // No keeps everything as it was.
    port.answers = {zb::kAnswerNo};
    // Refusing the question must leave the count, the change flag and the window untouched, so the
    // question has to come before the first change to the pool.
    EXPECT_EQ(Ok(1000, "20", zb::PairingsStatus::All).End, SetupOkEnd::KeepOpen);
    EXPECT_EQ(pool.Setup.RealTeamCount, 16);
    EXPECT_FALSE(pool.PoolChanged);
    EXPECT_TRUE(window.calls.empty());

    port.boxes.clear();
    port.answers = {zb::kAnswerYes};
    const zb::SetupOkResult r = Ok(1000, "20", zb::PairingsStatus::All);
    EXPECT_EQ(r.End, SetupOkEnd::Close);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].title, "Reset Pairings");
    EXPECT_EQ(port.boxes[0].icon, zb::MessageIcon::Question);
    EXPECT_EQ(port.boxes[0].text,
              "You have modified the tournament size so the existing pairings information will be reset to accomodate "
              "the new format.\n\nDo you wish to continue and reset the pairings?");
    EXPECT_EQ(pool.Setup.PoolSize, 32);
    EXPECT_EQ(pool.Setup.ReportPoolSize, 32);
    EXPECT_EQ(pool.Setup.RealTeamCount, 20);
    EXPECT_EQ(ByeLines(), (std::vector<int>{2, 18, 34, 50, 6, 22, 38, 54, 10, 26, 42, 58}));
    // The old names are gone, the byes' opponents win their games.
    EXPECT_TRUE(pool.Pairings.TeamName[0].IsBlank());
    EXPECT_EQ(pool.Pairings.Result[32], 0);  // game 33: line 0 against the bye on line 2
    EXPECT_EQ(pool.Pairings.Result[35], 16);  // game 36: lines 12 and 14 still to play
    EXPECT_EQ(pool.Setup.DefaultPicks[32], 0);
    // The whole list is compared, so an extra call or a changed order fails too. The grid is given
    // the bracket size 32, not the 20 teams.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"SetHistoryMenus", "SetupGrid 32", "ClearBracketDisplay",
                                                      "ClickTournamentRoot"}));
    EXPECT_TRUE(pool.PoolChanged);
}

TEST_F(SetupOk, TeamCountsRefusedAndTheirBrackets) {
    CustomPool(16);
    struct Refused {
        const char* typed;
        const char* message;
        const char* boxAfter;
    };
    // 3 teams would need a bracket of 4 with a bye, which is refused. "2.6" gets the same message,
    // so it counts as 3 and is not cut to 2, which would be accepted. The box keeps what was typed
    // apart from outer blanks: " ab " comes back as "ab", while "2.6" stays.
    for (const Refused& c : {Refused{"1", "It must be at least 2 teams/players.", "1"},
                             Refused{"65", "It must be no more than 64 teams/players.", "65"},
                             Refused{"3", "Byes are not allowed on 4 team tournaments.", "3"},
                             Refused{"2.6", "Byes are not allowed on 4 team tournaments.", "2.6"},
                             Refused{" ab ", "It must be numeric.", "ab"},
                             Refused{"", "It must be numeric.", ""}}) {
        SCOPED_TRACE(c.typed);
        port.boxes.clear();
        // The status All would bring up the reset question if the size passed. The single box
        // found below holds the refusal, so the size is checked first.
        const zb::SetupOkResult r = Ok(1000, c.typed, zb::PairingsStatus::All);
        EXPECT_EQ(r.End, SetupOkEnd::RefuseSize);
        EXPECT_EQ(r.SizeText, c.boxAfter);
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_EQ(port.boxes[0].text, std::string("The tourney size is invalid.  ") + c.message);
        EXPECT_EQ(pool.Setup.RealTeamCount, 16);
        EXPECT_FALSE(pool.PoolChanged);
    }
    struct Accepted {
        const char* typed;
        int size;
        std::vector<int> byes;
    };
    // The cases run on the same pool one after the other, so the byes of one size must be gone
    // before the next is checked. 5 teams in a bracket of 8 leave 3 byes, and 33 in 64 leave 31,
    // so in both the last region gets one fewer than the others.
    for (const Accepted& c : {Accepted{"2", 2, {}}, Accepted{"4", 4, {}}, Accepted{"5", 8, {8, 24, 40}},
                              Accepted{"33", 64, {1, 17, 33, 49, 3, 19, 35, 51, 5, 21, 37, 53, 7, 23, 39, 55, 9, 25, 41,
                                                  57, 11, 27, 43, 59, 13, 29, 45, 61, 15, 31, 47}}}) {
        SCOPED_TRACE(c.typed);
        // The default status None keeps the question away, although the pool has named teams.
        EXPECT_EQ(Ok(1000, c.typed).End, SetupOkEnd::Close);
        EXPECT_EQ(pool.Setup.PoolSize, c.size);
        EXPECT_EQ(ByeLines(), c.byes);
    }
}

TEST_F(SetupOk, NothingToRebuildLeavesThePoolAlone) {
    CustomPool(16);
    const zb::Pool before = pool;
    // All three read as the 16 teams the pool already has on the same template, so there is
    // nothing to rebuild and nothing to ask.
    for (const char* typed : {"16", " 16 ", "16.0"}) {
        EXPECT_EQ(Ok(1000, typed, zb::PairingsStatus::All).End, SetupOkEnd::Close);
    }
    // Locked or nothing selected: Ok changes nothing, whatever the box says.
    EXPECT_EQ(Ok(1, "64", zb::PairingsStatus::All, true).End, SetupOkEnd::Close);
    zb::SetupOkRequest none;
    none.SizeText = "20";
    EXPECT_EQ(zb::TournamentSetupOk(pool, tree, none, folder, messages, window).End, SetupOkEnd::Close);
    EXPECT_TRUE(port.boxes.empty());
    EXPECT_TRUE(window.calls.empty());
    EXPECT_FALSE(pool.PoolChanged);
    EXPECT_EQ(pool.Setup.TemplateCode, before.Setup.TemplateCode);
    EXPECT_EQ(pool.Pairings.TeamName, before.Pairings.TeamName);

    // A folder also leaves no template selected, but unlike the empty request above it must give a
    // message and keep the dialog open.
    zb::SetupOkRequest folderNode;
    folderNode.FolderSelected = true;
    EXPECT_EQ(zb::TournamentSetupOk(pool, tree, folderNode, folder, messages, window).End, SetupOkEnd::KeepOpen);
    EXPECT_EQ(port.LastText(), "You must select a tournament not a folder.");
}

TEST_F(SetupOk, TemplateChangeRebuildsEvenAtTheSameSize) {
    // A marker: template 51 has the same 64 lines as the old one, so the size cannot show a
    // rebuild, but this name disappearing does.
    pool.Pairings.TeamName[5] = "Kept until the rebuild";
    pool.Setup.WebAccountPassword = "secret";
    // Pairings status NONE: no question.
    const zb::SetupOkResult r = Ok(51, "64", zb::PairingsStatus::None);
    EXPECT_TRUE(r.Rebuilt);
    EXPECT_EQ(pool.Setup.TemplateCode, 51);
    EXPECT_EQ(pool.Template.TemplateId, 51);
    EXPECT_EQ(pool.Template.HistoryFile, "WOMEN.HIS");
    EXPECT_TRUE(pool.Pairings.TeamName[5].IsBlank());
    EXPECT_TRUE(pool.PoolChanged);
    // The password of the old template is dropped with a word.
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_TRUE(port.boxes[0].text.starts_with("You will need to get a new password for your entries"));
    EXPECT_TRUE(pool.Setup.WebAccountPassword.IsBlank());

    // A template of another size: the size comes from the template, not the box.
    port.boxes.clear();
    // The status Some is enough to bring up the question. The wording differs from that of a
    // changed size, because here the template is another one.
    EXPECT_EQ(Ok(700, "16", zb::PairingsStatus::Some).End, SetupOkEnd::KeepOpen);  // the question, answered No
    EXPECT_TRUE(port.boxes[0].text.starts_with("You have selected a new template type so"));
    port.answers = {zb::kAnswerYes};
    EXPECT_EQ(Ok(700, "16", zb::PairingsStatus::Some).End, SetupOkEnd::Close);
    EXPECT_EQ(pool.Setup.PoolSize, 16);
    EXPECT_EQ(pool.Setup.RealTeamCount, 16);
    // Points are kept by round of the full 64 bracket: index 0 is the round of 64, 1 that of 32
    // and 2 that of 16. A 16-team field therefore starts at index 2, and the rounds before it
    // score 0.
    EXPECT_EQ(pool.Setup.StandardPoints[2], 1);  // the field's first round scores 1
    EXPECT_EQ(pool.Setup.StandardPoints[0], 0);
}

TEST_F(SetupOk, RoundByRoundTemplateAsksBeforeSwitching) {
    WriteFile(folder / "TEMPLATE.DAT", "2002.1\n#Repick;1\n" + Line(7, "Repick Sixteen", 16, 16, "Y") + "\n" +
                                           Line(1000, "Custom Tournament", 64, 64) + "\n");
    // The member tree was filled from the fixture's file before this test wrote its own, so it has
    // to be read again.
    tree = zb::LoadTemplateTree(folder, messages);
    ASSERT_EQ(pool.Setup.RoundByRound.Str(), "N");
    port.answers = {zb::kAnswerNo};
    // With the status None no reset question can come up, so the one box must be about the entry
    // method. It appears because the pool is on "N" and template 7 carries "Y".
    EXPECT_EQ(Ok(7, "16").End, SetupOkEnd::KeepOpen);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].title, "Entry Settings");
    EXPECT_TRUE(port.boxes[0].text.ends_with("Player Scenarios\n\nContinue and switch the entry method anyway?"));
    EXPECT_EQ(port.beeps, 1);
    EXPECT_EQ(pool.Setup.TemplateCode, 1);
    EXPECT_TRUE(window.calls.empty());

    port.answers = {zb::kAnswerYes};
    EXPECT_EQ(Ok(7, "16").End, SetupOkEnd::Close);
    // The finish and scenario reports left the package.
    const std::string package = pool.Report.PackageMembers.Str();
    // One letter for each report, by position from 0: 7, 8 and 12 must be "N" while 10 is "Y",
    // which shows that the switch does not simply clear the whole package.
    EXPECT_EQ(std::string({package[7], package[8], package[10], package[12]}), "NNYN");
    EXPECT_EQ(pool.Setup.RoundByRound.Str(), "Y");
    EXPECT_EQ(pool.Setup.TemplateCode, 7);
}

TEST_F(SetupOk, LockMessages) {
    EXPECT_EQ(zb::SetupLockMessage(pool), "");
    // The prior games stay set while a result is added below, so the last check also shows the
    // order of precedence: recorded results outrank the round by round message.
    pool.Setup.PriorGamesPlayed = 4;
    EXPECT_EQ(zb::SetupLockMessage(pool),
              "This is part of a Round by Round tournament so you will not be able to modify the tournament setup.");
    pool.Pairings.Result[0] = 1;
    EXPECT_TRUE(zb::SetupLockMessage(pool).starts_with("You have already recorded game results and/or have"));
}

// ---- the dialog ----

struct SetupDialog : TournamentFixture {
    // Declared before the dialog, which works on this session, so that the dialog is destroyed
    // first.
    zb::Session session{folder};
    std::unique_ptr<zb::frmSetup> d;
    int helps = 0;

    void Open() {
        // The session gets a copy. A test therefore prepares pool before Open and checks
        // session.pool afterwards; later changes to pool do not reach the dialog.
        session.pool = pool;
        d = std::make_unique<zb::frmSetup>(session, messages, window, [this] { ++helps; });
        // Part of the loading runs from this timer after the constructor has returned. Waiting
        // until it is no longer active runs the event loop, so the tests find the tree selection
        // and any lock message in place.
        auto* afterLoad = d->findChild<QTimer*>(QStringLiteral("AfterLoad"));
        ASSERT_TRUE(afterLoad);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !afterLoad->isActive(); }));
    }
    template <class W>
    W* Get(const char* name) {
        auto* w = d->findChild<W*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    QTreeWidgetItem* Node(const QString& text) {
        // The recursive search covers folders and templates alike, by exact text. With several
        // matches the first is taken.
        auto items = Get<QTreeWidget>("TourneyTree")->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return items.isEmpty() ? nullptr : items.first();
    }
};

TEST_F(SetupDialog, OpensOnThePoolTemplateAndRebuildsOnOk) {
    // One name is enough for the status SOME, so the change of template further down brings up the
    // reset question.
    pool.Pairings.TeamName[0] = "Only team";  // status SOME
    Open();
    EXPECT_EQ(d->windowTitle(), "Tournament Setup");
    auto* tree = Get<QTreeWidget>("TourneyTree");
    ASSERT_EQ(tree->topLevelItemCount(), 4);
    EXPECT_EQ(tree->currentItem()->text(0), "NCAA Men's Basketball Championship");
    EXPECT_EQ(Get<QLineEdit>("TXT_TourneySize")->text(), "64");
    // The size is fixed by an ordinary template. The box opens for typing once the custom one is
    // chosen below, and then takes two characters.
    EXPECT_FALSE(Get<QLineEdit>("TXT_TourneySize")->isEnabled());
    EXPECT_EQ(zb::TypingLimitOf(Get<QLineEdit>("TXT_TourneySize")), 2);
    EXPECT_TRUE(Get<QPlainTextEdit>("TXT_Description")->isReadOnly());

    tree->setCurrentItem(Node("College Basketball"));
    EXPECT_EQ(Get<QPlainTextEdit>("TXT_Description")->toPlainText(), "College Basketball Folder");
    EXPECT_FALSE(Get<QPushButton>("BUT_Ok")->isEnabled());

    tree->setCurrentItem(Node("Custom Tournament"));
    EXPECT_TRUE(Get<QLineEdit>("TXT_TourneySize")->isEnabled());
    Get<QLineEdit>("TXT_TourneySize")->setText("20");
    // The answer has to be queued before the click, since the question is asked and answered while
    // click() is still running.
    port.answers = {zb::kAnswerYes};
    Get<QPushButton>("BUT_Ok")->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(port.boxes.back().title, "Reset Pairings");
    EXPECT_EQ(session.pool.Setup.TemplateCode, 1000);
    EXPECT_EQ(session.pool.Setup.PoolSize, 32);
    EXPECT_EQ(session.pool.Setup.RealTeamCount, 20);
    // The pointer must be back to its default once the rebuild is over.
    EXPECT_EQ(port.pointer, zb::kPointerDefault);

    // Reaches the callback handed over in Open, which counts the calls.
    Get<QPushButton>("BU_Help")->click();
    EXPECT_EQ(helps, 1);
}

TEST_F(SetupDialog, RefusedSizeIsSelectedAndTheDialogStays) {
    Open();
    Get<QTreeWidget>("TourneyTree")->setCurrentItem(Node("Custom Tournament"));
    auto* size = Get<QLineEdit>("TXT_TourneySize");
    size->setText("ab");
    // The visibility check below needs a dialog that was shown. It is the stronger check of the
    // two, because a result of 0 is also what a rejected dialog returns.
    d->show();
    Get<QPushButton>("BUT_Ok")->click();
    EXPECT_EQ(port.LastText(), "The tourney size is invalid.  It must be numeric.");
    EXPECT_EQ(d->result(), 0);
    EXPECT_TRUE(d->isVisible());
    // The refused text is selected, so the next thing typed replaces it.
    EXPECT_EQ(size->selectedText(), "ab");
    EXPECT_EQ(session.pool.Setup.TemplateCode, 1);
}

TEST_F(SetupDialog, PicksOrResultsLockTheChoice) {
    pool.Pairings.Result[0] = 1;  // game 1 decided
    Open();
    EXPECT_TRUE(port.LastText().starts_with("You have already recorded game results"));
    EXPECT_FALSE(Get<QTreeWidget>("TourneyTree")->isEnabled());
    EXPECT_FALSE(Get<QLineEdit>("TXT_TourneySize")->isEnabled());
    // Ok stays usable when the choice is locked. It then just closes the dialog, accepted, with no
    // change to the pool and no call to the window.
    EXPECT_TRUE(Get<QPushButton>("BUT_Ok")->isEnabled());
    Get<QPushButton>("BUT_Ok")->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_FALSE(session.pool.PoolChanged);
    EXPECT_TRUE(window.calls.empty());
}

}  // namespace
}  // namespace zbtest
