// The entry style: the switch to round-by-round entry and what it takes off
// the report settings, and the Entry Style dialog driven on the offscreen
// platform.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "DialogProbe.h"
#include "PoolFixtures.h"
#include "model/EntryStyle.h"
#include "mainwindow/players/ui/frmEntry.h"
#include "model/ReportFieldLayouts.h"
#include "support/FakeMessages.h"

namespace zb {
namespace {

using zbtest::Click;
using zbtest::Get;

// The standings layouts with the best-finish place (21) and the root-for
// teams (25) on them, beside two other columns.
void FinishColumnsOn(ReportRecord& r) {
    // The index is the field number less one and the value its place on the report, 0 for a field
    // left off: index 20 holding 2 puts field 21 second. Clearing first leaves exactly fields 1,
    // 21, 3 and 25, in that order.
    for (auto* order : {&r.CurrentStandingsFieldOrder, &r.ProjectedStandingsFieldOrder,
                        &r.ConfigurableStandingsFieldOrder}) {
        order->fill(0);
        (*order)[0] = 1;
        (*order)[20] = 2;
        (*order)[2] = 3;
        (*order)[24] = 4;
    }
    r.PackageMembers = "YYYYYYYYYYYYYYYY";
}

// Shared by the direct test and the dialog test, so both ways must leave the same settings. It
// relies on FinishColumnsOn having run: the eighth, ninth and thirteenth package members go from Y
// to N, the other thirteen stay.
void ExpectRoundByRoundReportSettings(const ReportRecord& r) {
    EXPECT_EQ(r.PackageMembers.Str().substr(0, 16), "YYYYYYYNNYYYNYYY");
    for (int report : {2, 3, 4}) {
        SCOPED_TRACE(report);
        for (int field = 21; field <= 25; ++field) EXPECT_EQ(ReportFieldPosition(r, report, field), 0) << field;
        // The other columns close up.
        EXPECT_EQ(ReportFieldPosition(r, report, 1), 1);
        // Field 3 started third, behind field 21, so 2 shows that the gap was closed and not
        // merely blanked.
        EXPECT_EQ(ReportFieldPosition(r, report, 3), 2);
    }
}

TEST(EntryStyle, RoundByRoundTakesFinishesAndScenariosOffTheReports) {
    Pool pool = zbtest::MakePool(64);
    FinishColumnsOn(pool.Report);
    ResetOptionsForRoundByRound(pool.Report);
    ExpectRoundByRoundReportSettings(pool.Report);
}

TEST(EntryStyle, MethodNamesAndRoundsAtATimeByFieldSize) {
    SetupRecord s;
    s.RoundByRound = "Y";
    EXPECT_EQ(GetEntryMethodName(s), "Round By Round RePick Pool");
    s.RoundByRound = "N";
    EXPECT_EQ(GetEntryMethodName(s), "Fill Out Entire Bracket");

    // A field of n lines takes log2(n) rounds, and the list offers each number up to that: 16
    // lines give four entries, 2 lines just one.
    const std::pair<int, std::vector<std::string>> sizes[] = {
        {2, {"1"}}, {4, {"1", "2"}}, {16, {"1", "2", "3", "4"}}, {64, {"1", "2", "3", "4", "5", "6"}}};
    for (const auto& [size, entries] : sizes) EXPECT_EQ(RoundsAtATimeEntries(size), entries) << size;
}

// A stored choice past the field's rounds (the field shrank since) is its
// last entry, and one outside a list its first; never "nothing selected".
TEST(EntryStyle, StoredChoicesOutsideTheListsAreBroughtInside) {
    // Both stored and shown are zero-based list indexes, not round counts. Sixteen lines give
    // indexes 0 to 3, so 5 comes down to 3; two lines give one entry, so 4 becomes 0.
    struct Case {
        int poolSize, stored, shown;
    } cases[] = {{16, 5, 3}, {16, 3, 3}, {2, 4, 0}, {64, -1, 0}};
    for (const Case& c : cases) {
        SetupRecord s;
        s.PoolSize = static_cast<std::int16_t>(c.poolSize);
        s.RoundsAtATime = static_cast<std::int16_t>(c.stored);
        // The duplicate lists treat a value that is too high differently: 7 falls back to the
        // first entry, not the last, while the valid 2 is kept.
        s.DuplicateFoundAction = 7;
        s.DuplicateNotFoundAction = 2;
        const EntryStyleForm f = LoadEntryStyle(s);
        EXPECT_EQ(f.RoundsAtATime, c.shown) << c.poolSize << " " << c.stored;
        EXPECT_EQ(f.DuplicateFound, 0);
        EXPECT_EQ(f.DuplicateNotFound, 2);
    }
}

// ---- the dialog ----

struct EntryDialog : ::testing::Test {
    zbtest::FakeMessagePort port;
    Messages messages{port};
    Pool pool = zbtest::MakePool(16);
    int helps = 0;

    // Starts from whole-bracket entry. A test that needs other values writes them to pool.Setup
    // before it calls Open.
    void SetUp() override {
        pool.Setup.RoundByRound = "N";
        pool.Setup.AutoReseed = "N";
        pool.Setup.RoundsAtATime = 0;
        pool.Setup.DuplicateFoundAction = 0;
        pool.Setup.DuplicateNotFoundAction = 2;
        FinishColumnsOn(pool.Report);
    }
    // The dialog works on the fixture's own pool and messages, so a test reads the outcome of OK
    // straight from them. The exposure check is an EXPECT because the fatal ASSERT macros cannot
    // be used in a function that returns a value.
    std::unique_ptr<frmEntry> Open() {
        auto d = std::make_unique<frmEntry>(pool, messages, [this] { ++helps; });
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        return d;
    }
};

TEST_F(EntryDialog, SwitchingToRoundByRoundAsksAndYesFitsTheReports) {
    auto d = Open();
    EXPECT_FALSE(Get<QCheckBox>(*d, "cbReSeed")->isEnabled());
    EXPECT_FALSE(Get<QComboBox>(*d, "lstRoundsAtATime")->isEnabled());
    EXPECT_EQ(Get<QComboBox>(*d, "lstRoundsAtATime")->count(), 4);  // a 16-line pool plays four rounds

    Click(*d, "rbRoundByRound");
    EXPECT_TRUE(Get<QCheckBox>(*d, "cbReSeed")->isEnabled());
    Get<QComboBox>(*d, "lstRoundsAtATime")->setCurrentIndex(1);

    // The answer is queued before the click, since the question is asked and answered inside it.
    // No keeps the dialog open and leaves the pool as it was.
    port.answers = {kAnswerNo};
    Click(*d, "BUT_Ok");
    ASSERT_EQ(port.boxes.size(), 1u);
    const zbtest::RecordedBox& question = port.boxes[0];
    EXPECT_TRUE(question.question);
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_EQ(question.title, "Entry Settings");
    EXPECT_EQ(question.text,
              "You have selected to switch your tournament to a Round-By-Round Repick Pool.  By doing this, certain "
              "features will not be available such as:\n\nChampions Summary\nTournament Scenarios\nPlayer "
              "Scenarios\n\nContinue and switch the entry method anyway?");
    EXPECT_EQ(port.beeps, 1);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(pool.Setup.RoundByRound.Str(), "N");
    EXPECT_EQ(pool.Report.PackageMembers.Str().substr(0, 16), "YYYYYYYYYYYYYYYY");
    EXPECT_FALSE(pool.PoolChanged);

    // The dialog is still open with its choices, so a second OK answered Yes is enough to store
    // them. The pool takes the list index, 1 for the entry "2".
    port.answers = {kAnswerYes};
    Click(*d, "BUT_Ok");
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(pool.Setup.RoundByRound.Str(), "Y");
    EXPECT_EQ(pool.Setup.RoundsAtATime, 1);
    ExpectRoundByRoundReportSettings(pool.Report);
    EXPECT_TRUE(pool.PoolChanged);
}

TEST_F(EntryDialog, ReseedWithMoreThanOneRoundAtATimeIsRefused) {
    // A pool already on round-by-round entry brings no switch question, so the one box counted
    // below is the refusal itself.
    pool.Setup.RoundByRound = "Y";
    auto d = Open();
    Click(*d, "cbReSeed");
    Get<QComboBox>(*d, "lstRoundsAtATime")->setCurrentIndex(1);  // "2"
    Click(*d, "BUT_Ok");
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].icon, MessageIcon::Information);
    EXPECT_EQ(port.boxes[0].text, "You can only select Reseed Pairings when picking 1 round at a time.");
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(pool.Setup.AutoReseed.Str(), "N");
    EXPECT_EQ(pool.Setup.RoundsAtATime, 0);

    Get<QComboBox>(*d, "lstRoundsAtATime")->setCurrentIndex(0);
    Click(*d, "BUT_Ok");
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(pool.Setup.AutoReseed.Str(), "Y");
    EXPECT_TRUE(pool.PoolChanged);
}

TEST_F(EntryDialog, OkWithoutChangesMarksNothingAndAsksNothing) {
    pool.Setup.RoundByRound = "Y";
    pool.Setup.AutoReseed = "Y";
    auto d = Open();
    EXPECT_TRUE(Get<QRadioButton>(*d, "rbRoundByRound")->isChecked());
    EXPECT_TRUE(Get<QCheckBox>(*d, "cbReSeed")->isChecked());
    // The dialog shows what is stored, so OK must leave PoolChanged alone; a false mark would
    // bring up the save question later.
    Click(*d, "BUT_Ok");
    EXPECT_TRUE(port.boxes.empty());
    EXPECT_FALSE(pool.PoolChanged);
    EXPECT_EQ(pool.Setup.RoundByRound.Str(), "Y");
}

TEST_F(EntryDialog, BackToTheWholeBracketClearsReseedWithoutAsking) {
    pool.Setup.RoundByRound = "Y";
    pool.Setup.AutoReseed = "Y";
    auto d = Open();
    // Choosing the whole bracket unticks and disables reseed at once, so OK stores N for it
    // although the test never clicks that box.
    Click(*d, "rbStandardBracket");
    EXPECT_FALSE(Get<QCheckBox>(*d, "cbReSeed")->isChecked());
    EXPECT_FALSE(Get<QCheckBox>(*d, "cbReSeed")->isEnabled());
    Get<QComboBox>(*d, "lstDuplicatePlayer")->setCurrentIndex(2);
    Click(*d, "BUT_Ok");
    EXPECT_TRUE(port.boxes.empty());
    EXPECT_EQ(pool.Setup.RoundByRound.Str(), "N");
    EXPECT_EQ(pool.Setup.AutoReseed.Str(), "N");
    EXPECT_EQ(pool.Setup.DuplicateFoundAction, 2);
    EXPECT_TRUE(pool.PoolChanged);
    // No report setting was touched.
    EXPECT_EQ(ReportFieldPosition(pool.Report, 2, 21), 2);
}

// A stored choice past the shrunken field shows its last entry and is
// stored as that entry; Cancel stores nothing.
TEST_F(EntryDialog, RoundsAtATimePastTheFieldIsStoredAsItsLastEntry) {
    pool.Setup.RoundByRound = "Y";
    pool.Setup.RoundsAtATime = 5;
    {
        // The inner scope destroys the cancelled dialog before the second opens. Index 5 is past
        // the four entries, so the list shows the last one, "4" at index 3.
        auto d = Open();
        EXPECT_EQ(Get<QComboBox>(*d, "lstRoundsAtATime")->currentText(), "4");
        Click(*d, "BUT_Cancel");
        EXPECT_EQ(pool.Setup.RoundsAtATime, 5);
    }
    auto d = Open();
    // Nothing is touched here, yet the pool counts as changed, because the shown index 3 replaces
    // the stored 5.
    Click(*d, "BUT_Ok");
    EXPECT_EQ(pool.Setup.RoundsAtATime, 3);
    EXPECT_TRUE(pool.PoolChanged);
}

}  // namespace
}  // namespace zb
