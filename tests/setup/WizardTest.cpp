// The setup wizard: its pages filled for the field and the mode, the checks
// of Next and Back, Finish storing the pages into the open pool (or handing
// them to the mini pool creation), Cancel storing nothing, and the mini
// pool's file name, template family and settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QString>
#include <QWidget>
#include <filesystem>

#include "ModalDriver.h"
#include "SetupFixtures.h"
#include "model/ProgramFolder.h"
#include "model/Bracket.h"
#include "model/OutputFolder.h"
#include "model/RecordCodec.h"
#include "model/Template.h"
#include "setup/options/PlayerOptions.h"
#include "setup/wizard/MiniPoolSettings.h"
#include "setup/wizard/ui/Wizard.h"
#include "support/FakeMessages.h"
#include "support/TestEnv.h"
#include "support/StoredPathBytes.h"

namespace zbtest {
namespace {

// Stands in for the creation of the mini pool's file. It records the requests, and "written"
// decides the outcome: while it is empty each creation is refused.
class FakeMiniPools : public zb::MiniPoolCreator {
public:
    std::optional<std::filesystem::path> CreateMiniPool(const zb::MiniPoolRequest& request) override {
        requests.push_back(request);
        if (!written) return std::nullopt;
        // The copy starts as the open pool and the wizard's pages are then stored into it through
        // SaveAllInfo. The open pool is read but not changed, which the finish test checks.
        copy = *open;
        request.SaveAllInfo(copy);
        return written;
    }
    std::optional<std::filesystem::path> ChooseMiniPoolFile(std::string_view) override { return chosen; }
    std::vector<zb::MiniPoolRequest> requests;
    std::optional<std::filesystem::path> written, chosen;
    // Must point to a pool before a creation can succeed, since it is dereferenced there.
    // WizardRig sets it in its constructor.
    const zb::Pool* open = nullptr;
    zb::Pool copy;
};

// Keeps a complete pool together with the fakes a wizard needs, so that a test can change the pool
// or the settings first and call Open afterwards. The wizard is declared last and is therefore
// destroyed first, while the objects it was given still exist.
struct WizardRig {
    FakeMessagePort port;
    zb::Messages msg{port};
    FakeScoringServices scoring;
    FakeMiniPools miniPools;
    zb::Settings settings;
    zb::Pool pool;
    std::vector<std::string> calls;
    std::vector<int> helpTopics;
    std::unique_ptr<zb::Wizard> wizard;

    // Builds a pool that passes the checks of the pages as it stands, so a test has to spoil only
    // the one value it is about. Size and template code can be changed for smaller fields and
    // other tournaments.
    explicit WizardRig(int size = 64, std::int16_t templateCode = 1) {
        pool.Setup = SetupOfSize(size);
        pool.Setup.TemplateCode = templateCode;
        pool.Setup.PlayerIdLabel = "Name";
        const char* info[3] = {"Phone", "Fax", "E-Mail"};
        for (std::size_t i = 0; i < 3; ++i) pool.Setup.PlayerInfoLabel[i] = info[i];
        // Both flags start unused, so filling the box of one of them counts as taking up a new
        // field.
        for (std::size_t i = 0; i < 2; ++i) pool.Setup.PlayerFlagLabel[i] = zb::kNotUsed;
        pool.Setup.Year = "2026";
        pool.Setup.TourneyName = "Office Pool";
        pool.Setup.RealTeamCount = static_cast<std::int16_t>(size);
        pool.Setup.ReportPoolSize = static_cast<std::int16_t>(size);
        pool.PoolPath = "/pools/Office.zb";
        const char* regions[4] = {"East", "West", "South", "Midwest"};
        for (std::size_t r = 0; r < 4; ++r) pool.Setup.RegionName[r] = regions[r];
        // Round r gets multiplier r, counted from 1, so the number shown in a box tells which
        // round its row stands for.
        for (std::size_t r = 0; r < 6; ++r) pool.Setup.SeedMultiplier[r] = static_cast<std::int16_t>(r + 1);
        // Comes after the template code is set, as that code chooses the definition to load.
        zb::LoadTemplateDefinition(pool, pool.Setup.TemplateCode, ShippedData(""), msg);
        // A field of 64 has 32 + 16 + 8 + 4 + 2 + 1 = 63 games. The value for "no pick" is asked
        // for by game number, while the arrays count from 0.
        for (int g = 1; g <= 63; ++g) {
            const auto none = static_cast<std::int16_t>(zb::NoPickValue(g));
            pool.Pairings.Result[static_cast<std::size_t>(g - 1)] = none;
            pool.Setup.DefaultPicks[static_cast<std::size_t>(g - 1)] = none;
        }
        miniPools.open = &pool;
    }
    // Opens the wizard on the pool as it is now. A negative "skipped" means that the number of
    // rounds left out follows from the pool's size; the mini pool tests pass their own number.
    void Open(zb::WizardMode mode = zb::WizardMode::Setup, bool repick = false, int skipped = -1) {
        zb::WizardServices s;
        s.Scoring = &scoring;
        s.ShowHelpTopic = [this](int t) { helpTopics.push_back(t); };
        // The callbacks write their names into one list, so a test can check their order as well
        // as whether they ran.
        s.General = {ShippedData(""), &msg, nullptr, [this] { calls.emplace_back("SetMainCaption"); }};
        s.SetChampionCaption = [this] { calls.emplace_back("SetChampionCaption"); };
        s.SetTieBreakerEntry = [this] { calls.emplace_back("SetTieBreakerEntry"); };
        s.MiniPools = &miniPools;
        s.CurrentYear = 2026;
        if (skipped < 0) skipped = zb::SkippedRounds(pool.Setup.PoolSize);
        wizard = std::make_unique<zb::Wizard>(pool, settings, msg, std::move(s), zb::WizardRequest{mode, repick, skipped});
        wizard->show();
    }
    template <class W>
    W* Get(const char* name) {
        auto* w = wizard->findChild<W*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    QLineEdit* Box(const char* name) { return Get<QLineEdit>(name); }
    void Next() { Get<QPushButton>("BUT_Next")->click(); }
    void Back() { Get<QPushButton>("BUT_Back")->click(); }
    // Moves forward only and does nothing if the page is already reached. The ASSERT ends this
    // function when a page refuses to move on, which keeps the loop from running forever, and
    // shows the last message as the reason.
    void GoTo(int page) {
        while (wizard->CurrentPage() < page) {
            const int before = wizard->CurrentPage();
            Next();
            ASSERT_EQ(wizard->CurrentPage(), before + 1) << port.LastText();
        }
    }
};

// Encodes the whole record, so comparing two results covers all stored fields at once without
// naming them.
std::array<std::uint8_t, zb::SetupRecord::kSize> Bytes(const zb::SetupRecord& s) { return zb::EncodeRecord(s); }

TEST(Wizard, SixteenLinePoolShowsItsRoundsAndBreakers) {
    WizardRig w(16);
    w.Open();
    EXPECT_EQ(w.wizard->windowTitle(), "Setup Wizard");
    EXPECT_EQ(w.Get<QLabel>("Step2")->text(), "Region Matchups");
    EXPECT_EQ(w.Get<QLabel>("Step3")->text(), "Locations & Dates");
    EXPECT_EQ(w.wizard->CurrentPage(), 0);
    EXPECT_FALSE(w.Get<QPushButton>("BUT_Back")->isEnabled());
    EXPECT_EQ(w.wizard->HelpContext(), 84);
    EXPECT_FALSE(w.Get<QWidget>("RepickFrame")->isVisible());
    // isVisibleTo asks whether the frame would show if the wizard did. isVisible would also be
    // false for a frame that merely sits on a page not in front.
    EXPECT_FALSE(w.Get<QWidget>("SaveMiniPoolFrame")->isVisibleTo(w.wizard.get()));
    // Rows by position: rounds 3-6, then the champion in box 5.
    EXPECT_EQ(w.Box("TXT_Round1")->text(), "Sweet 16");
    EXPECT_EQ(w.Box("TXT_Round4")->text(), "Title");
    EXPECT_EQ(w.Box("TXT_Round5")->text(), "Champ");
    EXPECT_EQ(w.Get<QLabel>("LAB_R5_Name")->text(), "Champion:");
    // Row 1 stands for round 3, whose multiplier the rig set to 3. A 1 here would mean that rows
    // and rounds were mixed up.
    EXPECT_EQ(w.Box("Round1_SeedPlier")->text(), "3");
    // The fifth row names the champion, who plays no further round and so has no multiplier.
    EXPECT_TRUE(w.Box("Round5_SeedPlier")->isHidden());
    EXPECT_TRUE(w.Box("TXT_Round6")->isHidden());
    EXPECT_TRUE(w.Box("TXT_Champion")->isHidden());
    EXPECT_EQ(w.Get<QLabel>("LAB_R1")->text(), "Sweet 16:");
    EXPECT_EQ(w.Get<QComboBox>("TieBreak1")->count(), 7);
    for (const char* r : {"TXT_Region1", "TXT_Region2", "TXT_Region3", "TXT_Region4"}) {
        EXPECT_TRUE(w.Get<QComboBox>(r)->isEnabled()) << r;
    }
    // Showing the pages changed nothing.
    WizardRig untouched(16);
    // The second rig is built the same way but not opened, so equal bytes mean that filling the
    // pages wrote nothing back.
    EXPECT_EQ(Bytes(w.pool.Setup), Bytes(untouched.pool.Setup));
}

// The smallest field: one game, so the first row is already the title game and the second the
// champion. Regions 2 and 4 have no team in it, and their boxes are locked.
TEST(Wizard, TwoLinePoolPlaysRegionsOneAndThreeOnly) {
    WizardRig w(2);
    w.Open();
    EXPECT_TRUE(w.Get<QComboBox>("TXT_Region1")->isEnabled());
    EXPECT_FALSE(w.Get<QComboBox>("TXT_Region2")->isEnabled());
    EXPECT_TRUE(w.Get<QComboBox>("TXT_Region3")->isEnabled());
    EXPECT_FALSE(w.Get<QComboBox>("TXT_Region4")->isEnabled());
    EXPECT_EQ(w.Get<QComboBox>("TieBreak1")->count(), 4);
    EXPECT_EQ(w.Box("TXT_Round1")->text(), "Title");
    EXPECT_EQ(w.Get<QLabel>("LAB_R2_Name")->text(), "Champion:");
    EXPECT_TRUE(w.Box("Second_Round_Points")->isHidden());
}

// Each check of Next and Back: the page it is made on, what breaks it, the
// button, and the message (empty: the move goes through).
struct PageCheck {
    const char* name;
    int page;
    bool back;
    std::function<void(WizardRig&)> breakIt;
    const char* message;
    const char* selected;  // the box given the focus, if any
};

TEST(Wizard, PageChecksOnNextAndBack) {
    // Makes a step that puts a value into a named box. The pointers are copied into the lambda,
    // which is enough because they point to string literals.
    const auto text = [](const char* box, const char* value) {
        return [=](WizardRig& w) { w.Box(box)->setText(QLatin1String(value)); };
    };
    const std::vector<PageCheck> cases = {
        {"year on Next", 0, false, text("Game_Year", "ab"), "The current year is invalid.", "Game_Year"},
        {"blank multiplier on Next", 1, false, text("Round2_SeedPlier", ""), "Seed multiplier must be numeric.",
         "Round2_SeedPlier"},
        {"blank multiplier on Back", 1, true, text("Round1_SeedPlier", ""), "Seed multiplier must be numeric.",
         "Round1_SeedPlier"},
        {"Back from locations checks nothing", 2, true, text("Round1_SeedPlier", ""), "", nullptr},
        {"blank Player ID on Next", 3, false, text("TXT_PlayerID", "   "), "Player ID is required.", "TXT_PlayerID"},
        {"Back from players checks nothing", 3, true, text("TXT_PlayerID", ""), "", nullptr},
        {"points on Next", 4, false, text("Third_Round_Points", ""), "Points must be numeric.", "Third_Round_Points"},
        {"points on Back", 4, true, text("First_Round_Points", ""), "Points must be numeric.", "First_Round_Points"},
        {"no scoring type", 4, false, [](WizardRig& w) { w.Get<QCheckBox>("StandardScoring")->click(); },
         "A scoring type must be selected.", nullptr},
        {"no first breaker", 5, false, [](WizardRig& w) { Choose(w.Get<QComboBox>("TieBreak1"), 0); },
         "You must select a tie breaker.", nullptr},
        {"breakers off pass with None", 5, false,
         [](WizardRig& w) {
             // The same choice that the case above refuses. It passes here because breaking ties
             // is then switched off.
             Choose(w.Get<QComboBox>("TieBreak1"), 0);
             w.Get<QCheckBox>("BreakTies")->click();
         },
         "", nullptr},
    };
    for (const PageCheck& c : cases) {
        SCOPED_TRACE(c.name);
        WizardRig w;
        w.Open();
        w.GoTo(c.page);
        // Counted after the way to the page, so that messages from earlier pages do not matter; a
        // move that goes through must add none.
        const std::size_t boxes = w.port.boxes.size();
        c.breakIt(w);
        c.back ? w.Back() : w.Next();
        if (*c.message == '\0') {
            EXPECT_EQ(w.wizard->CurrentPage(), c.page + (c.back ? -1 : 1));
            EXPECT_EQ(w.port.boxes.size(), boxes);
        } else {
            EXPECT_EQ(w.wizard->CurrentPage(), c.page);
            EXPECT_EQ(w.port.LastText(), c.message);
            EXPECT_EQ(w.wizard->HelpContext(), 84 + c.page);
            // The marker moves 350 per page from 50 on, so page 3 gives 50 + 1050 = 1100. It must
            // stay put when the move is refused.
            EXPECT_EQ(w.wizard->StepperTwips(), 50 + 350 * c.page);
            if (c.selected) {
                // Lets pending events run before the focus is read.
                QApplication::processEvents();
                EXPECT_EQ(QApplication::focusWidget(), w.Box(c.selected));
                // The whole text but its trailing blanks.
                EXPECT_EQ(w.Box(c.selected)->selectedText(), w.Box(c.selected)->text().trimmed());
            }
        }
    }
}

// Walks forward and back to check what must follow the current page: the marker, the struck-out
// steps, the help topic, the notes and the caption of the Next button.
TEST(Wizard, MarkerHelpNotesAndFinishCaptionFollowThePages) {
    WizardRig w;
    w.settings.PrefDisplayPairings = "N";
    w.Open();
    w.GoTo(3);
    EXPECT_EQ(w.wizard->StepperTwips(), 1100);
    // Page 3 is the fourth step. The steps behind it are struck out, its own is not.
    EXPECT_TRUE(w.Get<QLabel>("Step3")->font().strikeOut());
    EXPECT_FALSE(w.Get<QLabel>("Step4")->font().strikeOut());
    w.Get<QPushButton>("BUT_Help")->click();
    // The first page has topic 84, so page 3 has 87.
    EXPECT_EQ(w.helpTopics, std::vector<int>{87});
    w.GoTo(5);
    auto* notes = w.Get<QLabel>("LAB_TieBreakerNotes");
    EXPECT_TRUE(notes->isVisible());
    EXPECT_EQ(notes->text(),
              "This is where you can customize the different tie breakers to use if players have the same score and "
              "you want to break the tie.  Choose from the different tie breaker options listed below.  The ties "
              "will be broken in the order that you set them up.");
    w.GoTo(6);
    EXPECT_FALSE(notes->isVisible());
    EXPECT_EQ(w.Get<QPushButton>("BUT_Next")->text(), "Finish");
    auto* next = w.Get<QCheckBox>("DisplayNext");
    EXPECT_FALSE(next->isChecked());
    // The tick is not saved by leaving the page. Coming back reads the setting again, which is
    // still "N", so the box is clear.
    next->setChecked(true);
    w.Back();
    EXPECT_EQ(w.Get<QPushButton>("BUT_Next")->text(), "Next >");
    // Step 6 is the current one again after Back, so its line is taken away.
    EXPECT_FALSE(w.Get<QLabel>("Step6")->font().strikeOut());
    w.Next();
    EXPECT_FALSE(next->isChecked());  // from the remembered choice again
}

// Sixteen lines play rounds 3 to 6 of six. The pages number their rows from 1, and Finish has to
// move the values up by the two rounds left out.
TEST(Wizard, FinishAtSixteenLinesStoresThePagesByAbsoluteRound) {
    WizardRig w(16);
    w.Open();
    // A blank tournament name and an empty region name do not stop the wizard. Finish puts in
    // "2026 Tournament", made with the pool's year, and "Region2".
    w.Box("TourneyName")->setText(QStringLiteral("   "));
    w.Get<QComboBox>("TXT_Region2")->setEditText(QString());
    const char* names[5] = {"R16", "Quarters", "Semis", "Final", "Winner"};
    for (int k = 0; k < 5; ++k) w.Box(("TXT_Round" + std::to_string(k + 1)).c_str())->setText(QLatin1String(names[k]));
    // Rows 1 to 4 get 5, 6, 7 and 8, all different, so a value stored one round off would be
    // noticed.
    for (int k = 0; k < 4; ++k) w.Box(("Round" + std::to_string(k + 1) + "_SeedPlier").c_str())->setText(QString::number(k + 5));
    w.GoTo(4);
    const char* points[4] = {"First_Round_Points", "Second_Round_Points", "Third_Round_Points", "Fourth_Round_Points"};
    for (int k = 0; k < 4; ++k) w.Box(points[k])->setText(QString::number(10 * (k + 1)));
    w.GoTo(5);
    auto* first = w.Get<QComboBox>("TieBreak1");
    EXPECT_EQ(first->itemText(3), "Most Teams in Final");  // rebuilt from the round names typed
    // The list position is 6, but the pool stores the breaker's code, which is 8. The two differ
    // because a smaller field offers fewer breakers.
    Choose(first, 6);  // "Pick Percentage"
    w.GoTo(6);
    w.Get<QCheckBox>("DisplayNext")->setChecked(true);
    w.Next();

    const zb::SetupRecord& s = w.pool.Setup;
    EXPECT_EQ(w.wizard->result(), QDialog::Accepted);
    EXPECT_TRUE(w.wizard->PairingsNext());
    EXPECT_EQ(w.settings.PrefDisplayPairings.Str(), "Y");
    EXPECT_EQ(s.TourneyName.RTrimmed(), "2026 Tournament");
    EXPECT_EQ(s.RegionName[1].RTrimmed(), "Region2");
    // Indexes 0 and 1 are the rounds not played and come out blank, 2 to 5 are the rows of the
    // page, and 6 is the champion.
    const char* stored[7] = {"", "", "R16", "Quarters", "Semis", "Final", "Winner"};
    for (std::size_t r = 0; r < 7; ++r) EXPECT_EQ(s.RoundName[r].RTrimmed(), stored[r]) << r;
    // The rounds left out get 0, even though the rig had given them multipliers 1 and 2.
    EXPECT_EQ(s.SeedMultiplier, (std::array<std::int16_t, 6>{0, 0, 5, 6, 7, 8}));
    EXPECT_EQ(s.StandardPoints, (std::array<std::int16_t, 6>{0, 0, 10, 20, 30, 40}));
    EXPECT_EQ(s.UnderdogPoints[0], 0);
    EXPECT_EQ(s.TieBreaker[0], 8);  // the code, not the list index 6
    EXPECT_TRUE(w.pool.PoolChanged);
    // The captions and the tie breaker entry of the main window are refreshed once each, in this
    // order.
    EXPECT_EQ(w.calls, (std::vector<std::string>{"SetMainCaption", "SetChampionCaption", "SetTieBreakerEntry"}));
}

TEST(Wizard, CancelStoresNothing) {
    WizardRig w(16);
    // Taken before Open, so the comparison covers both filling the pages and walking through them.
    const auto before = Bytes(w.pool.Setup);
    w.Open();
    w.Box("Game_Year")->setText(QStringLiteral("1999"));
    w.GoTo(3);
    w.Box("TXT_PlayerInfo2")->setText(QString());
    w.Get<QPushButton>("BUT_Cancel")->click();
    EXPECT_EQ(w.wizard->result(), QDialog::Rejected);
    EXPECT_EQ(Bytes(w.pool.Setup), before);
    EXPECT_FALSE(w.pool.PoolChanged);
    EXPECT_TRUE(w.calls.empty());
}

// Box 2 holds "Fax" and is emptied, box 4 is unused and gets a name. Boxes 1 to 3 belong to the
// info labels, so box 4 is stored as the first flag.
TEST(Wizard, PlayerFieldsGivenUpAndTakenUpAreAnnouncedInSetupOnly) {
    WizardRig w;
    w.Open();
    w.GoTo(3);
    w.Box("TXT_PlayerInfo2")->setText(QString());
    w.Box("TXT_PlayerInfo4")->setText(QStringLiteral("Paid"));
    w.GoTo(6);
    w.Next();
    EXPECT_EQ(w.pool.Setup.PlayerInfoLabel[1].RTrimmed(), "(Not used)");
    EXPECT_EQ(w.pool.Setup.PlayerFlagLabel[0].RTrimmed(), "Paid");
    std::vector<std::string> texts;
    // All messages are collected and searched, so the test does not depend on their order or on
    // others shown between them.
    for (const auto& b : w.port.boxes) texts.push_back(b.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "You have removed Fax from the player information.  This field will no longer be displayed "
                        "on the reports."),
              texts.end());
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return t.starts_with("You have added Paid"); }));
}

TEST(Wizard, RepickModeStartsFromTheOpenPool) {
    WizardRig w;
    // The setting says no, yet the box below is ticked: a repick pool carries its players over
    // regardless, so the box is hidden.
    w.settings.PrefCarryOverPlayers = "N";
    w.pool.Template.TieBreak1 = 2;
    // Two rounds left out of 64 lines give 64, 32, 16, which is the "16 Team Pool" shown and the
    // "_16" in the proposed file name.
    w.Open(zb::WizardMode::MiniPool, true, 2);
    EXPECT_EQ(w.wizard->windowTitle(), "Create Repick Pool");
    EXPECT_EQ(w.Get<QLabel>("LAB_MiniPoolTeams")->text(), "16 Team Pool");
    EXPECT_EQ(w.Get<QLabel>("LAB_MiniPoolType")->text(), "NCAA Men's Basketball Championship");
    auto* carry = w.Get<QCheckBox>("CB_CarryOverPlayers");
    EXPECT_TRUE(carry->isChecked());
    EXPECT_FALSE(carry->isVisibleTo(w.wizard.get()));
    EXPECT_FALSE(w.Get<QWidget>("CB_TourneyType")->isVisibleTo(w.wizard.get()));
    EXPECT_FALSE(w.Get<QWidget>("LAB_Entry")->isVisibleTo(w.wizard.get()));
    EXPECT_FALSE(w.Get<QComboBox>("TXT_Region1")->isEnabled());
    EXPECT_EQ(w.Box("TXT_MiniPoolFile")->text(), "/pools/Office_16.zb");
    // The first breaker comes from the template's value set above; the second has none and stands
    // at the first entry.
    EXPECT_EQ(w.Get<QComboBox>("TieBreak1")->currentIndex(), 2);
    EXPECT_EQ(w.Get<QComboBox>("TieBreak2")->currentIndex(), 0);
    EXPECT_FALSE(w.Get<QWidget>("BUT_Scenarios")->isVisibleTo(w.wizard.get()));
    // A repick pool keeping the open pool's name moves on without a word.
    w.GoTo(1);
    EXPECT_TRUE(w.port.boxes.empty());
}

TEST(Wizard, SecondChanceWarnsOfTheSameNameAndLocksCarriedPlayerFields) {
    WizardRig w;
    w.settings.PrefCarryOverPlayers = "Y";
    w.Open(zb::WizardMode::MiniPool, false, 1);
    EXPECT_EQ(w.wizard->windowTitle(), "Create 2nd Chance Pool");
    auto* carry = w.Get<QCheckBox>("CB_CarryOverPlayers");
    EXPECT_TRUE(carry->isVisible());
    EXPECT_TRUE(carry->isChecked());
    // The warning about the name does not hold the wizard back: it moves to page 1 all the same. A
    // repick pool with the same name gets no warning.
    w.Next();
    EXPECT_EQ(w.wizard->CurrentPage(), 1);
    EXPECT_EQ(w.port.LastText(), "You should use a different name than your current pool to avoid confusion.");
    w.GoTo(3);
    // Carried players keep the fields they were entered with, so the label cannot be changed while
    // the box is ticked.
    EXPECT_FALSE(w.Box("TXT_PlayerID")->isEnabled());
}

TEST(Wizard, MiniPoolFinishHandsTheCopyToTheCreation) {
    // Refused: the wizard stays on the last page with the file box selected.
    WizardRig w;
    w.settings.PrefLaunchMiniPool = "Y";
    w.pool.Setup.AutoReseed = "N";
    // Three rounds left out of 64 lines leave 8, which the stored sizes and the template code
    // further down rest on.
    w.Open(zb::WizardMode::MiniPool, false, 3);
    w.Box("TourneyName")->setText(QStringLiteral("Second Go"));
    w.GoTo(6);
    // "written" is still empty, so the creation is refused. The wizard must stay open with no path
    // set, so that Finish can be tried again.
    w.Next();
    ASSERT_EQ(w.miniPools.requests.size(), 1u);
    EXPECT_EQ(w.wizard->CurrentPage(), 6);
    EXPECT_TRUE(w.wizard->MiniPoolPath().empty());
    EXPECT_TRUE(w.wizard->isVisible());
    EXPECT_EQ(w.settings.PrefCarryOverPlayers.Str(), "N");

    // Written, not to be opened; the open pool is as it was.
    const auto before = Bytes(w.pool.Setup);
    // From here on the fake accepts and stores the pages into its copy.
    w.miniPools.written = "/pools/Office_8.zb";
    // In this mode the box decides whether the new pool is opened. The setting was "Y", so the "N"
    // below shows that the choice is remembered.
    w.Get<QCheckBox>("DisplayNext")->setChecked(false);
    w.Next();
    EXPECT_EQ(w.wizard->MiniPoolPath(), "/pools/Office_8.zb");
    EXPECT_FALSE(w.wizard->LaunchMiniPool());
    EXPECT_EQ(w.settings.PrefLaunchMiniPool.Str(), "N");
    // The pages went into the copy alone. The open pool has the same bytes as before and is not
    // marked as changed.
    EXPECT_EQ(Bytes(w.pool.Setup), before);
    EXPECT_FALSE(w.pool.PoolChanged);
    EXPECT_EQ(w.miniPools.requests.back().File, "/pools/Office_8.zb");
    const zb::SetupRecord& m = w.miniPools.copy.Setup;
    EXPECT_EQ(m.PoolSize, 8);
    // Code 1 belongs to the family 2, 3, 4, 5, 6 for 32 down to 2 lines, so 8 lines take the
    // third, 4.
    EXPECT_EQ(m.TemplateCode, 4);
    EXPECT_EQ(m.ReportPoolSize, 8);
    EXPECT_EQ(m.RealTeamCount, 8);
    EXPECT_EQ(m.TourneyName.RTrimmed(), "Second Go");
    EXPECT_EQ(zbtest::BytesOf(m.OutputFolder.Path()), ShippedData("").string() + "Second Go");
    EXPECT_TRUE(w.calls.empty());  // the main window is not touched
}

TEST(MiniPool, FileNameProposals) {
    const std::filesystem::path program = "/home/u/.local/share/zembrook";
    struct Case {
        const char* pool;
        int skipped;
        const char* kind;
        std::string expected;
    };
    // A named pool gives its own path with the number of lines added: 64 halved twice is 16,
    // halved five times is 2. An untitled pool, in whatever case it is written, or a path without
    // an extension gives a name in the program folder made from the kind.
    const Case cases[] = {
        {"Untitled.zb", 1, "2nd Chance", "/home/u/.local/share/zembrook/2nd Chancepool.zb"},
        {"UNTITLED.ZB", 1, "Repick", "/home/u/.local/share/zembrook/Repickpool.zb"},
        {"/pools/Office.zb", 2, "Repick", "/pools/Office_16.zb"},
        {"/d/Office.2002/Pool.zb", 3, "Repick", "/d/Office.2002/Pool_8.zb"},
        // A dot in a folder's name only is no extension.
        {"/d/Office.2002/Pool", 3, "Repick", "/home/u/.local/share/zembrook/Repickpool.zb"},
        {"  /pools/Office.zb  ", 5, "2nd Chance", "/pools/Office_2.zb"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zb::ProposeMiniPoolFile(c.pool, program, c.skipped, c.kind), c.expected) << c.pool;
    }
    // With the root as program folder the result has one slash, not two.
    EXPECT_EQ(zb::ProposeMiniPoolFile("Untitled.zb", "/", 1, "Repick"), "/Repickpool.zb");
}

TEST(MiniPool, TemplateFamilies) {
    struct Case {
        std::int16_t code;
        std::array<std::int16_t, 5> bySize;  // 32, 16, 8, 4, 2 lines
    };
    // Some families have a code for each size. Others keep one code for the larger fields, as 500
    // does at 32 and 16 lines. Code 120 is in no family and becomes 1000, while 1005 stays itself.
    const Case cases[] = {
        {1, {2, 3, 4, 5, 6}},          {49, {2, 3, 4, 5, 6}},         {51, {52, 53, 54, 55, 56}},
        {500, {500, 500, 501, 502, 503}}, {650, {650, 650, 601, 602, 603}}, {700, {700, 700, 701, 702, 703}},
        {800, {800, 800, 800, 801, 802}}, {900, {901, 902, 903, 904, 905}}, {120, {1000, 1000, 1000, 1000, 1000}},
        {1005, {1005, 1005, 1005, 1005, 1005}},
    };
    for (const Case& c : cases) {
        for (int k = 0; k < 5; ++k) {
            // 32 >> k runs through 32, 16, 8, 4 and 2, the order of the columns.
            EXPECT_EQ(zb::MiniPoolTemplateCode(c.code, 32 >> k), c.bySize[static_cast<std::size_t>(k)])
                << c.code << " at " << (32 >> k);
        }
    }
    EXPECT_EQ(zb::MiniPoolTypeOf(120).Caption, "Custom Tournament");
    EXPECT_TRUE(zb::MiniPoolTypeOf(120).CustomNotice);
    EXPECT_FALSE(zb::MiniPoolTypeOf(1000).CustomNotice);
}

TEST(MiniPool, NewTemplateForgetsTheEntryPassword) {
    WizardRig w(64, 900);
    w.pool.Setup.WebAccountPassword = "secret";
    zb::Pool mini = w.pool;
    // One round left out makes 32 lines, and template 900 has a code of its own for that size,
    // 901. The password went with the old code, so it is cleared and the user told once.
    zb::ApplyMiniPool(mini, {1, false, false, 32, 64}, "/prog", w.msg);
    EXPECT_EQ(mini.Setup.TemplateCode, 901);
    EXPECT_EQ(mini.Setup.PoolSize, 32);
    EXPECT_TRUE(mini.Setup.WebAccountPassword.IsBlank());
    ASSERT_EQ(w.port.boxes.size(), 1u);
    EXPECT_TRUE(w.port.LastText().starts_with("You will need to get a new password"));

    // NFL at 16 lines keeps its code, and so its password, silently; a repick
    // pool records the games decided and keeps the report size.
    WizardRig nfl(64, 500);
    nfl.pool.Setup.WebAccountPassword = "secret";
    zb::Pool repick = nfl.pool;
    // Two rounds left out make 16 lines, where 500 stays 500. The 40 passed here is stored as the
    // games already played, and the report size remains 64.
    zb::ApplyMiniPool(repick, {2, true, true, 40, 64}, "/prog", nfl.msg);
    EXPECT_EQ(repick.Setup.TemplateCode, 500);
    EXPECT_EQ(repick.Setup.WebAccountPassword.RTrimmed(), "secret");
    EXPECT_EQ(repick.Setup.PriorGamesPlayed, 40);
    EXPECT_EQ(repick.Setup.ReportPoolSize, 64);
    EXPECT_EQ(repick.Setup.DuplicateNotFoundAction, 0);
    EXPECT_TRUE(nfl.port.boxes.empty());
}

TEST(MiniPool, OutputFolderIsOneSafeNameInsideTheProgramFolder) {
    struct Case {
        const char* name;
        const char* folder;
    };
    // Separators and the colon become underscores, and dots at the front are dropped: "../../etc"
    // turns into ".._.._etc" and then "_.._etc". If nothing is left, as with ".." or blanks, the
    // folder is called "Pool".
    const Case cases[] = {
        {"Second Go", "/prog/Second Go"},
        {"../../etc", "/prog/_.._etc"},
        {"..", "/prog/Pool"},
        {"a/b\\c:d", "/prog/a_b_c_d"},
        {"   ", "/prog/Pool"},
    };
    for (const Case& c : cases) EXPECT_EQ(zbtest::BytesOf(zb::TournamentOutputFolder("/prog/", c.name)), c.folder) << c.name;

    // A program folder named in letters outside the code page keeps them, as
    // does a tournament named so: the folder made is the one named.
    const std::filesystem::path cyrillic = "/\xD0\xBF\xD1\x80\xD0\xBE\xD0\xB3";  // "/прог"
    const zb::StoredPath folder = zb::TournamentOutputFolder(cyrillic, "&#1063;&#1077; 26");
    // In the stored path the letters are written as references, in the program folder's part as
    // well as in the tournament's name.
    EXPECT_EQ(zbtest::BytesOf(folder), "/&#1087;&#1088;&#1086;&#1075;/&#1063;&#1077; 26");
    // Read back, the same path has the real letters again, so the folder on disk carries the name
    // the user gave.
    EXPECT_EQ(zb::PathFromStored(folder), cyrillic / "\xD0\xA7\xD0\xB5 26");
}

}  // namespace
}  // namespace zbtest
