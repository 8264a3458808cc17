// The Reports page of the report options without its window: the grid
// checks and their repairs, the counts, page usage and pick colours, the
// summary sort of smaller pools, hidden rows, the editing rules, Defaults,
// and a load and save that change nothing.
#include <gtest/gtest.h>

#include "ReportsFixture.h"
#include "model/RecordCodec.h"
#include "model/ReportFieldLayouts.h"
#include "reports/options/ReportsTab.h"

using namespace zb;

namespace {

// Gives a test its own pool with 64 lines unless told otherwise, and loads screens from it. Each
// Load starts again from the stored report record, so edits made to one screen never reach the
// next. A test must change Setup or Template before it calls Load, because captions, hidden rows
// and sort entries are worked out from them there.
struct RoTabPool {
    Pool pool = zbtest::ReportPool();
    RoTabPool(int size = 64) {
        // Both sizes are set together so that the pool and its reports agree on the number of
        // lines.
        pool.Setup.PoolSize = static_cast<std::int16_t>(size);
        pool.Setup.ReportPoolSize = static_cast<std::int16_t>(size);
        pool.Template.HistoryFile = "history.dat";
        pool.Template.ScoreLabel = "Score";
    }
    ReportsContext Context() const { return {pool.Setup, pool.Template}; }
    ReportsScreen Load() const { return LoadReportsTab(pool.Report, Context()); }
};

// Questions answered from a script; every question and shown report recorded.
struct RoTabPrompts {
    std::vector<bool> answers;
    std::vector<std::string> asked;
    std::vector<int> shown;
    // The callbacks hold this object's address, so it has to stay in place for as long as the
    // returned prompts are in use.
    ReportsPrompts Prompts() {
        return {[this](int r) { shown.push_back(r); },
                [this](std::string_view title, std::string_view text) {
                    asked.push_back(std::string(title) + "|" + std::string(text));
                    // An empty script answers No. A test that gives no answers therefore covers
                    // the refusal path, and an unexpected question cannot be accepted by accident.
                    const bool a = !answers.empty() && answers.front();
                    if (!answers.empty()) answers.erase(answers.begin());
                    return a;
                }};
    }
};

// Grid `g` with exactly the given rows ticked: {row, pos, width}.
void RoTabTick(ReportsScreen& s, int g, std::vector<std::tuple<int, std::string, std::string>> rows) {
    // The commas make the three assignments one statement, so all of them belong to the loop.
    for (FieldGridRow& r : s.Grids[static_cast<std::size_t>(g)].Rows) r.Included = false, r.Pos = r.Width = "";
    for (const auto& [row, pos, width] : rows) {
        FieldGridRow& r = s.Grids[static_cast<std::size_t>(g)].Rows[static_cast<std::size_t>(row - 1)];
        r.Included = true;
        r.Pos = pos;
        r.Width = width;
    }
}

// Returns the cells of the ticked rows from top to bottom, not in order of their positions. The
// renumbering and width tests depend on that order.
std::vector<std::string> RoTabCells(const ReportsScreen& s, int g, bool widths) {
    std::vector<std::string> out;
    for (const FieldGridRow& r : s.Grids[static_cast<std::size_t>(g)].Rows) {
        if (r.Included) out.push_back(widths ? r.Width : r.Pos);
    }
    return out;
}

}  // namespace

// With n rows ticked, the positions 1 to n must each occur. Rows at 1, 2 and 4 make three columns
// with no 3, and two rows both at 1 leave 2 missing, so a duplicate is reported as a gap. The
// widths in both cases add up to 100, which keeps the width question from being asked too.
TEST(ReportOptionsTab, MissingPositionsAreAskedForAndRenumberedInListOrder) {
    RoTabPool p;
    struct Case {
        std::vector<std::tuple<int, std::string, std::string>> rows;
        std::string named;
    };
    const std::vector<Case> cases = {
        {{{1, "1", "20"}, {2, "2", "40"}, {5, "4", "40"}}, "Position #3 not found."},
        {{{2, "1", "50"}, {3, "1", "50"}}, "Position #2 not found."},
    };
    for (const Case& c : cases) {
        ReportsScreen s = p.Load();
        RoTabTick(s, 1, c.rows);
        RoTabPrompts prompts;
        prompts.answers = {true};
        EXPECT_FALSE(ValidateReportsTab(s, prompts.Prompts()));
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0], "Field Positions|" + c.named +
                                        "\n\nWould you like Zembrook to automatically position the selected fields?");
        // The report in trouble is brought into view as part of asking, so the user sees the grid
        // the question is about.
        EXPECT_EQ(prompts.shown, std::vector<int>{1});
        std::vector<std::string> expected;
        // After Yes the ticked rows read 1, 2, 3 from the top, whatever they held before: 1, 2, 4
        // becomes 1, 2, 3 and 1, 1 becomes 1, 2.
        for (std::size_t i = 1; i <= c.rows.size(); ++i) expected.push_back(std::to_string(i));
        EXPECT_EQ(RoTabCells(s, 1, false), expected);

        // No leaves the positions and fails without a further message.
        ReportsScreen again = p.Load();
        RoTabTick(again, 1, c.rows);
        // No answers are scripted, so the question gets No.
        RoTabPrompts no;
        const auto f = ValidateReportsTab(again, no.Prompts());
        ASSERT_TRUE(f);
        EXPECT_EQ(f->Report, 1);
        // The failure still names the report, but the message is empty because the question has
        // already told the user what is wrong.
        EXPECT_EQ(f->Message, "");
        // The last ticked row is the one to look at, since a repair would have changed it in both
        // cases: 4 to 3, and the second 1 to 2.
        EXPECT_EQ(again.Grids[1].Rows[std::get<0>(c.rows.back()) - 1].Pos, std::get<1>(c.rows.back()));
    }
}

// The difference from 100 is handed out one percent per row, going round from the top. 30, 30, 30
// lacks 10, so the rows gain 4, 3 and 3. 50, 50, 10 is 10 over and loses 4, 3 and 3. With 100,
// 100, 1 the last row is already at 1 and is passed over, so the others lose 51 and 50. Fractions
// are dropped first: 33.4, 33.4, 33 counts as 99 and the top row gains 1.
TEST(ReportOptionsTab, WidthAdjustmentTakesOnePercentAtATimeFromTheTopAndNeverBelowOne) {
    RoTabPool p;
    struct Case {
        std::vector<std::string> widths;
        std::string current;
        std::vector<std::string> after;
    };
    const std::vector<Case> cases = {
        {{"30", "30", "30"}, "90%", {"34", "33", "33"}},
        {{"50", "50", "10"}, "110%", {"46", "47", "7"}},
        {{"25", "25", "25", "22"}, "97%", {"26", "26", "26", "22"}},
        {{"100", "100", "1"}, "201%", {"49", "50", "1"}},
        {{"33.4", "33.4", "33"}, "99%", {"34", "33", "33"}},
    };
    for (const Case& c : cases) {
        ReportsScreen s = p.Load();
        std::vector<std::tuple<int, std::string, std::string>> rows;
        for (std::size_t i = 0; i < c.widths.size(); ++i) {
            // Positions run 1, 2, 3 without a gap, so the width question is the only one that can
            // come up.
            rows.emplace_back(static_cast<int>(i) + 1, std::to_string(i + 1), c.widths[i]);
        }
        RoTabTick(s, 9, rows);
        RoTabPrompts prompts;
        prompts.answers = {true};
        EXPECT_FALSE(ValidateReportsTab(s, prompts.Prompts())) << c.current;
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0], "Field Widths|Total width must equal 100%.\n\nCurrent width is " + c.current +
                                        "\n\nWould you like Zembrook to automatically adjust the selected fields?");
        EXPECT_EQ(RoTabCells(s, 9, true), c.after) << c.current;
    }
}

// A cell that cannot be used is refused outright, before any repair is offered. The blank position
// in row 3 also leaves position 2 missing, and a single width of 101 also misses the total of 100,
// yet neither leads to a question. Widths of 0 and 100 add up correctly and are still refused,
// because each width is checked by itself.
TEST(ReportOptionsTab, GridMessagesComeBeforeQuestions) {
    RoTabPool p;
    struct Case {
        std::vector<std::tuple<int, std::string, std::string>> rows;
        ReportsFocus focus;
        // Counted from 1; 0 means the failure belongs to the grid as a whole, as when nothing is
        // ticked.
        int row;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{{1, "1", "50"}, {3, "", "50"}}, ReportsFocus::GridPos, 3, "Position must be numeric."},
        {{{1, "1", "x"}}, ReportsFocus::GridWidth, 1, "Width must be numeric."},
        {{{1, "1", "0"}, {2, "2", "100"}}, ReportsFocus::GridWidth, 1, "Width must be between 1 and 100."},
        {{{1, "1", "101"}}, ReportsFocus::GridWidth, 1, "Width must be between 1 and 100."},
        {{}, ReportsFocus::None, 0, "You must select at least one column to appear on the report."},
    };
    for (const Case& c : cases) {
        ReportsScreen s = p.Load();
        RoTabTick(s, 4, c.rows);
        RoTabPrompts prompts;
        const auto f = ValidateReportsTab(s, prompts.Prompts());
        ASSERT_TRUE(f) << c.message;
        EXPECT_EQ(f->Report, 4);
        EXPECT_EQ(f->Focus, c.focus);
        EXPECT_EQ(f->Row, c.row);
        EXPECT_EQ(f->Message, c.message);
        // The prompts have no answers, so a question here would have been declined; the empty list
        // shows that none was asked.
        EXPECT_TRUE(prompts.asked.empty()) << c.message;
    }
    // An include-only grid with nothing ticked passes.
    ReportsScreen s = p.Load();
    // Only this grid is emptied. The others keep their loaded ticks, so a pass also shows that the
    // loaded screen is valid as it stands.
    for (FieldGridRow& r : s.Grids[0].Rows) r.Included = false;
    RoTabPrompts prompts;
    EXPECT_FALSE(ValidateReportsTab(s, prompts.Prompts()));
}

// Each case makes one edit to a freshly loaded screen, so the failure found can only come from
// that edit.
TEST(ReportOptionsTab, CountsPageUsageAndPickColours) {
    RoTabPool p;
    struct Case {
        std::function<void(ReportsScreen&)> edit;
        // For a passing case this and the focus are fillers; the loop moves on before it compares
        // them.
        int report;
        ReportsFocus focus;
        std::string message;  // "" passes
    };
    // Gives access to one report's paging inside whichever screen a case receives. The return type
    // must stay a reference: without it the lambda would return a copy, and the assignments in the
    // table would be lost.
    auto paging = [](int n) { return [n](ReportsScreen& s) -> ReportPaging& { return s.Paging[static_cast<std::size_t>(n)]; }; };
    // The third paging value decides which count matters. When it is false the place count is in
    // force; when it is true the break count is, provided the first value is true as well. Plain 0
    // and a fraction that becomes 0, such as 0.4, get different messages. For colours, two entries
    // with index 19 clash even when their second values differ, while at index 20 the second value
    // tells them apart.
    const std::vector<Case> cases = {
        // A break count not in force never blocks.
        {[&](ReportsScreen& s) { paging(1)(s) = {true, "", false, "10"}; }, 0, ReportsFocus::None, ""},
        {[&](ReportsScreen& s) { paging(1)(s) = {true, "0", true, "10"}; }, 1, ReportsFocus::BreakCount,
         "Number of players must be greater than 0 and less than 9999."},
        {[&](ReportsScreen& s) { paging(3)(s).Break = true, paging(3)(s).BreakCount = "abc"; }, 3,
         ReportsFocus::BreakCount, "Number of players must be numeric."},
        {[&](ReportsScreen& s) { paging(2)(s) = {false, "100", false, "x"}; }, 2, ReportsFocus::PlaceCount,
         "Number of places must be numeric."},
        // A place count stored as 0 is refused like 0.
        {[&](ReportsScreen& s) { paging(8)(s) = {false, "", false, "0.4"}; }, 8, ReportsFocus::PlaceCount,
         "Number of places must be from 1 to 9999."},
        {[&](ReportsScreen& s) { paging(8)(s) = {false, "", false, "0"}; }, 8, ReportsFocus::PlaceCount,
         "Number of places must be greater than 0 and less than 9999."},
        {[&](ReportsScreen& s) { paging(1)(s) = {true, "0.5", true, "10"}; }, 1, ReportsFocus::BreakCount,
         "Number of players must be from 1 to 9999."},
        {[&](ReportsScreen& s) { paging(12)(s) = {false, "100", false, "10000"}; }, 12, ReportsFocus::PlaceCount,
         "Number of places must be greater than 0 and less than 9999."},
        {[&](ReportsScreen& s) { paging(12)(s) = {false, "100", false, "9999"}; }, 0, ReportsFocus::None, ""},
        {[](ReportsScreen& s) { s.PageUsage[7] = "0"; }, 7, ReportsFocus::PageUsage, "Page usage % must be between 1 and 100."},
        {[](ReportsScreen& s) { s.PageUsage[15] = "101"; }, 15, ReportsFocus::PageUsage, "Page usage % must be between 1 and 100."},
        {[](ReportsScreen& s) { s.PageUsage[16] = "a"; }, 16, ReportsFocus::PageUsage, "Page usage % must be numeric."},
        {[](ReportsScreen& s) { s.PageUsage[1] = "1", s.PageUsage[13] = "100"; }, 0, ReportsFocus::None, ""},
        {[](ReportsScreen& s) { s.PickColors[0] = {19, 0}, s.PickColors[1] = {19, 5}; }, 5, ReportsFocus::None,
         "Correct/Wrong/Not Played colors must be different."},
        {[](ReportsScreen& s) { s.PickColors[1] = {20, 7}, s.PickColors[2] = {20, 7}; }, 5, ReportsFocus::None,
         "Correct/Wrong/Not Played colors must be different."},
        {[](ReportsScreen& s) { s.PickColors[1] = {20, 7}, s.PickColors[2] = {20, 8}; }, 0, ReportsFocus::None, ""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ReportsScreen s = p.Load();
        cases[i].edit(s);
        RoTabPrompts prompts;
        const auto f = ValidateReportsTab(s, prompts.Prompts());
        if (cases[i].message.empty()) {
            EXPECT_FALSE(f) << i << ": " << f->Message;
            continue;
        }
        ASSERT_TRUE(f) << i;
        EXPECT_EQ(f->Message, cases[i].message) << i;
        EXPECT_EQ(f->Report, cases[i].report) << i;
        EXPECT_EQ(f->Focus, cases[i].focus) << i;
    }

    // Counts not in force that would be refused are stored as their defaults.
    ReportsScreen s = p.Load();
    // The third value is false, so the blank break count is ignored and only the 5 places count.
    s.Paging[1] = {true, "", false, "5"};
    // Here the place count is the one not in force, so -3 passes the check and is replaced by 10
    // on saving.
    s.Paging[2] = {false, "100", true, "-3"};
    RoTabPrompts prompts;
    ASSERT_FALSE(ValidateReportsTab(s, prompts.Prompts()));
    // A value other than the default is stored first, so finding 100 afterwards proves that the
    // save wrote it and did not just leave the field alone.
    p.pool.Report.CurrentStandingsBreakCount = 7;
    SaveReportsTab(s, p.pool.Report);
    EXPECT_EQ(p.pool.Report.CurrentStandingsBreakCount, 100);
    EXPECT_EQ(p.pool.Report.CurrentStandingsPlaces, 5);
    EXPECT_TRUE(p.pool.Report.CurrentStandingsShow.Is('P'));
    EXPECT_EQ(p.pool.Report.ProjectedStandingsPlaces, 10);
}

// The stored code and the list index are different numbers. Codes 0 to 2 are None and the two team
// orders, and each round then takes two codes, ascending before descending. A 16 line pool starts
// at the third round, so four codes have no entry and the later ones move up: code 7 is index 3.
TEST(ReportOptionsTab, SummarySortOfSmallerPoolsAndUnknownCodesKept) {
    RoTabPool sixteen(16);
    SetupRecord& s = sixteen.pool.Setup;
    EXPECT_EQ(SummarySortEntries(s),
              (std::vector<std::string>{"None", "Team Name (Ascending)", "Team Name (Descending)",
                                        s.RoundName[2].Trimmed() + " (Ascending)", s.RoundName[2].Trimmed() + " (Descending)",
                                        s.RoundName[3].Trimmed() + " (Ascending)", s.RoundName[3].Trimmed() + " (Descending)",
                                        s.RoundName[4].Trimmed() + " (Ascending)", s.RoundName[4].Trimmed() + " (Descending)",
                                        s.RoundName[5].Trimmed() + " (Ascending)", s.RoundName[5].Trimmed() + " (Descending)"}));
    sixteen.pool.Report.SummarySort = 7;
    ReportsScreen screen = sixteen.Load();
    EXPECT_EQ(screen.SortIndex, 3);
    // The way back must add the same four: index 4 is saved as code 8, not 4.
    screen.SortIndex = 4;
    EXPECT_TRUE(SaveReportsTab(screen, sixteen.pool.Report));
    EXPECT_EQ(sixteen.pool.Report.SummarySort, 8);

    // A stored round 1 or 2 code has no entry here: nothing is chosen and Ok keeps it.
    for (const std::int16_t code : {3, 6, 15, -1}) {
        sixteen.pool.Report.SummarySort = code;
        ReportsScreen kept = sixteen.Load();
        EXPECT_EQ(kept.SortIndex, -1) << code;
        EXPECT_FALSE(SaveReportsTab(kept, sixteen.pool.Report)) << code;
        EXPECT_EQ(sixteen.pool.Report.SummarySort, code);
    }

    RoTabPool full(64);
    EXPECT_EQ(SummarySortEntries(full.pool.Setup).size(), 15u);
    // With all six rounds listed there is nothing to skip, so index and code are equal.
    for (int code = 0; code <= 14; ++code) EXPECT_EQ(SummarySortIndex(code, full.pool.Setup), code);
}

// Opening the page and pressing Ok must not alter a stored record, even one holding values the
// screen cannot show. The sizes cover a full pool, one without the early rounds and the smallest
// case.
TEST(ReportOptionsTab, LoadAndSaveWithoutEditsLeaveTheRecordByteIdentical) {
    for (const int size : {64, 16, 2}) {
        RoTabPool p(size);
        p.pool.Report.SummarySort = 4;  // round 1 descending: no entry below 64 lines
        p.pool.Report.PackageMembers = "YNY";  // an older, shorter member string
        const auto before = EncodeRecord(p.pool.Report);
        ReportsScreen s = p.Load();
        RoTabPrompts prompts;
        // The prompts would decline any repair, so passing here also means the loaded grids needed
        // none.
        ASSERT_FALSE(ValidateReportsTab(s, prompts.Prompts()));
        // The result tells whether anything changed. Filling out the short member string does not
        // count, as the check on it below shows.
        const bool changed = SaveReportsTab(s, p.pool.Report);
        // Only the short member string is written out in full.
        EXPECT_EQ(p.pool.Report.PackageMembers.Trimmed(), "YNYNNNNNNNNNNNNN");
        // Puts the short string back so that the byte comparison covers every other field.
        p.pool.Report.PackageMembers = "YNY";
        EXPECT_FALSE(changed) << size;
        EXPECT_TRUE(EncodeRecord(p.pool.Report) == before) << size;
    }
}

// Which rows can be seen and ticked follows from the pool's setup and from other ticks in the same
// grid. The setup labels are changed before Load because the captions are taken from them.
TEST(ReportOptionsTab, CaptionsHiddenRowsAndEditingRules) {
    RoTabPool p(16);
    p.pool.Setup.PlayerIdLabel = "Name";
    p.pool.Setup.PlayerFlagLabel[0] = "(Not used)";
    ReportsScreen s = p.Load();
    // Collects row numbers counted from 1, to match the numbers passed to IncludeClickRule.
    auto hidden = [&](int g) {
        std::vector<int> rows;
        for (std::size_t i = 0; i < s.Grids[static_cast<std::size_t>(g)].Rows.size(); ++i) {
            if (s.Grids[static_cast<std::size_t>(g)].Rows[i].Hidden) rows.push_back(static_cast<int>(i) + 1);
        }
        return rows;
    };
    EXPECT_EQ(hidden(10), (std::vector<int>{2, 3}));
    std::vector<int> games;
    // A 64 line pool plays 32 and then 16 games in its first two rounds. A 16 line pool has
    // neither, so games 1 to 48 are hidden and row 64, the tie row, stays.
    for (int g = 1; g <= 48; ++g) games.push_back(g);
    EXPECT_EQ(hidden(11), games);
    EXPECT_EQ(s.Grids[11].Rows[63].Caption, "Tie");
    EXPECT_TRUE(hidden(1).empty());
    EXPECT_EQ(s.Grids[2].Rows[2].Caption, "Possible Points");
    EXPECT_EQ(s.Grids[1].Rows[2].Caption, "Total Points");
    EXPECT_EQ(s.Grids[4].Rows[0].Caption, "Name");
    EXPECT_EQ(s.Grids[6].Rows[4].Caption, "Scores");

    RoTabPool two(2);
    two.pool.Setup.RoundByRound = "Y";
    ReportsScreen t = two.Load();
    EXPECT_TRUE(t.Grids[8].Rows[7].Hidden);
    EXPECT_TRUE(t.Grids[1].Rows[7].Hidden && t.Grids[3].Rows[24].Hidden && t.Grids[2].Rows[20].Hidden);
    EXPECT_FALSE(t.Grids[12].Rows[1].Hidden);

    // Info 4 is the 19th standings field, the 5th listing field.
    EXPECT_EQ(IncludeClickRule(s, 1, 19), IncludeClick::NotDefined);
    EXPECT_EQ(IncludeClickRule(s, 4, 5), IncludeClick::NotDefined);
    s.Grids[4].Rows[4].Included = true;  // a stored tick is refused too, both ways
    EXPECT_EQ(IncludeClickRule(s, 4, 5), IncludeClick::NotDefined);
    // Row 25 can be ticked only once row 21 of the same grid is. Ticking row 21 in grid 1 further
    // down allows it there, while grid 2 still refuses.
    EXPECT_EQ(IncludeClickRule(s, 1, 25), IncludeClick::NeedsScenarios);
    EXPECT_EQ(IncludeClickRule(s, 8, 20), IncludeClick::NotDefined);
    s.Grids[1].Rows[20].Included = true;
    EXPECT_EQ(IncludeClickRule(s, 1, 25), IncludeClick::Allowed);
    EXPECT_EQ(IncludeClickRule(s, 2, 25), IncludeClick::NeedsScenarios);
    EXPECT_EQ(IncludeClickRule(s, 1, 3), IncludeClick::Allowed);
}

// Defaults are worked out from the labels, size, tie breakers and history file of the pool, and
// they replace whatever is on the screen.
TEST(ReportOptionsTab, DefaultsFollowThePool) {
    RoTabPool p(16);
    p.pool.Setup.PlayerInfoLabel[2] = "(Not used)";
    p.pool.Setup.PlayerFlagLabel = {Text<15>("Paid"), Text<15>("Active")};
    p.pool.Setup.TieBreaker = {3, 0, 1};
    p.pool.Setup.RoundByRound = "Y";
    p.pool.Template.HistoryFile = "";
    ReportsScreen s = p.Load();
    // These two edits are there to be overwritten; the default title and page usage are checked
    // below.
    s.Titles[3] = "Mine";
    s.PageUsage[7] = "5";
    SetReportsTabDefaults(s, p.Context());

    // Writes a row as position/width/alignment, or as a dash and the alignment when it is not
    // ticked, so one comparison covers a whole grid.
    auto layout = [&](int g) {
        std::vector<std::string> cells;
        for (const FieldGridRow& r : s.Grids[static_cast<std::size_t>(g)].Rows) {
            cells.push_back(r.Included ? r.Pos + "/" + r.Width + "/" + r.Align : "-/" + r.Align);
        }
        return cells;
    };
    // The first column takes what the others leave. Four further fields at 12 each use 48, so it
    // gets 52. The unused fourth row takes no position, and the next row continues with 4.
    EXPECT_EQ(layout(4), (std::vector<std::string>{"1/52/Left", "2/12/Left", "3/12/Left", "-/Left", "4/12/Left",
                                                   "5/12/Left", "-/Center"}));
    // Same sharing as in the listing: the four rounds of a 16 line pool take 12 each and leave 52.
    EXPECT_EQ(layout(10), (std::vector<std::string>{"1/52/Left", "-/Center", "-/Center", "2/12/Center", "3/12/Center",
                                                    "4/12/Center", "5/12/Center"}));
    EXPECT_FALSE(s.Grids[0].Rows[3].Included);
    EXPECT_FALSE(s.Grids[5].Rows[3].Included);
    // Row 64 is ticked along with games 49 to 63 under these tie breakers; the second pool below,
    // with others, leaves it out.
    for (int g = 1; g <= 64; ++g) EXPECT_EQ(s.Grids[11].Rows[static_cast<std::size_t>(g - 1)].Included, g >= 49) << g;
    // Reports that this pool cannot offer start unticked: 7 and 12 are refused for round-by-round
    // play, and 9 needs a history file.
    std::array<bool, kPackageReports> package{};
    package.fill(true);
    package[7] = package[8] = package[9] = package[12] = false;
    EXPECT_EQ(s.Package, package);
    EXPECT_EQ(s.SortIndex, 1);
    EXPECT_EQ(s.Titles[3], "Configurable Standings");
    EXPECT_EQ(s.PageUsage[7], "40");
    EXPECT_EQ(s.Instructions1, "Return to me when done");
    EXPECT_EQ(s.PickColors[1].Index, 12);
    EXPECT_EQ(s.Paging[11].Break, true);
    EXPECT_EQ(s.Paging[11].BreakCount, "20");
    EXPECT_EQ(layout(1)[7], "8/16/Center");
    EXPECT_EQ(layout(1)[24], "-/Left");

    // Every player field unused: the ID alone takes the listing.
    RoTabPool none(64);
    for (auto& l : none.pool.Setup.PlayerInfoLabel) l = "(Not used)";
    for (auto& l : none.pool.Setup.PlayerFlagLabel) l = "(Not used)";
    none.pool.Setup.TieBreaker = {2, 3, 0};
    ReportsScreen n = none.Load();
    SetReportsTabDefaults(n, none.Context());
    EXPECT_EQ(n.Grids[4].Rows[0].Width, "100");
    // All six rounds are listed in a 64 line pool, so 6 times 12 is taken and 28 remains.
    EXPECT_EQ(n.Grids[10].Rows[0].Width, "28");
    EXPECT_FALSE(n.Grids[11].Rows[63].Included);
    EXPECT_TRUE(n.Grids[11].Rows[0].Included);
}

// A notice or refusal is a text when the report is unavailable and empty when it may be used. The
// last part loads with a title handed in for report 4, which is trimmed, replaces the stored one
// on the screen and reaches the record only through a save.
TEST(ReportOptionsTab, NoticesRefusalsAndHandedTitle) {
    RoTabPool p;
    p.pool.Setup.RoundByRound = "Y";
    p.pool.Template.HistoryFile.clear();  // the template names none
    const ReportsContext c = p.Context();
    EXPECT_EQ(ReportChoiceNotice(7, c), "The Champions Summary report is not available for Round-by-Round tournaments.");
    EXPECT_EQ(PackageCheckRefusal(12, c), "The Player Scenarios report is not available for Round-by-Round tournaments.");
    EXPECT_EQ(PackageCheckRefusal(9, c),
              "There is no history file associated with this type of tournament so the history report will not be "
              "available.");
    EXPECT_FALSE(PackageCheckRefusal(1, c));
    p.pool.Setup.RoundByRound = "N";
    EXPECT_FALSE(ReportChoiceNotice(8, c));

    const ReportsScreen s = LoadReportsTab(p.pool.Report, c, 4, "  Everyone  ");
    EXPECT_EQ(s.Titles[4], "Everyone");
    // Saves into a copy, so the pool's own record keeps its title.
    ReportRecord r = p.pool.Report;
    SaveReportsTab(s, r);
    EXPECT_EQ(r.PlayerListingTitle.RTrimmed(), "Everyone");
}

// Removing a field must leave the positions without a gap and the widths still adding up to 100.
// Here the columns are 10, 30 and 60 wide. Taking out the middle one gives its 30 to the first,
// making 40, and moves the last from position 3 to 2.
TEST(ReportOptionsTab, RemovingAFieldClosesTheColumnsUp) {
    ReportRecord r;
    // Order 0 means the field is not on the report, so only the three set below are columns.
    r.CurrentStandingsFieldOrder.fill(0);
    r.CurrentStandingsFieldOrder[0] = 1, r.CurrentStandingsFieldWidth[0] = 10;
    r.CurrentStandingsFieldOrder[1] = 3, r.CurrentStandingsFieldWidth[1] = 60;
    r.CurrentStandingsFieldOrder[15] = 2, r.CurrentStandingsFieldWidth[15] = 30;
    // The field is named by its number counted from 1, so "16" is index 15. The report number is 2
    // for the current standings, although the screen keeps them at index 1.
    RemoveReportField(r, 2, "16");
    EXPECT_EQ(r.CurrentStandingsFieldOrder[15], 0);
    EXPECT_EQ(r.CurrentStandingsFieldWidth[15], 0);
    EXPECT_EQ(r.CurrentStandingsFieldOrder[0], 1);
    EXPECT_EQ(r.CurrentStandingsFieldWidth[0], 40);
    EXPECT_EQ(r.CurrentStandingsFieldOrder[1], 2);
    EXPECT_EQ(r.CurrentStandingsFieldWidth[1], 60);
    const auto before = EncodeRecord(r);
    // Neither call may touch the record. Field 2 is still a column of the current standings, so
    // the first call also shows that report 1 is not taken for them.
    RemoveReportField(r, 1, "2");
    RemoveReportField(r, 14, "1");
    EXPECT_TRUE(EncodeRecord(r) == before);
}
