// The Load Pairings/Results window and Verify Matchups on the offscreen
// platform, on a source file the program saved: the region assignments, the
// mini bracket's Flip and Flop, the modes, and what Start Loading stores.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTest>
#include <QWidget>
#include <stdexcept>

#include "LoadSourceFixture.h"
#include "pairings/ui/LoadPair.h"
#include "pairings/ui/frmMatchups.h"

namespace zbtest {
namespace {

// Stands in for the program around the load window and counts what it is asked to do.
// ConfirmMatchups answers yes at once, so no modal Verify Matchups window opens to hold up the
// test, and the lines it would have shown are kept for checking.
struct RecordingHost : zb::LoadPairHost {
    void ShowHelp() override {
        // Counted before the throw, so a failing call is recorded too.
        ++helps;
        if (helpFails) throw std::runtime_error("no help file");
    }
    void RemindVerifyTemplate() override { ++reminders; }
    bool ConfirmMatchups(const std::vector<std::string>& lines, QWidget*) override {
        shownLists.push_back(lines);
        return true;
    }
    void ForgetCopiedBracket() override { ++forgets; }
    int helps = 0, reminders = 0, forgets = 0;
    bool helpFails = false;
    std::vector<std::vector<std::string>> shownLists;
};

// The session and the file are ready before a window exists; each test then changes the session's
// pool and calls Open itself. `port` is declared before `messages`, which is built on it, and `d`
// comes last so that the window goes before the objects it was given.
class LoadPairWindow : public ::testing::Test {
protected:
    LoadPairWindow() : session(ProgramFolder()), messages(port) {
        // The order counts: field and results must be in the source pool before Save writes it,
        // and the file must be saved before it can be opened.
        source.FillField();
        FillSourceResults(source.pool);
        path = source.Save("source.zbb");
        file.Open(path, zb::FileAccess::ReadOnly);
        session.pool = target.pool;
        // These names differ from the source's Alpha, Beta, Gamma and Delta, so a test can tell
        // which side a region name came from.
        const char* names[] = {"East", "West", "South", "Midwest"};
        for (std::size_t k = 0; k < 4; ++k) session.pool.Setup.RegionName[k] = names[k];
    }
    // Called after the test has set up the session, since the window takes its choices from the
    // pool as it opens. A failed ASSERT_TRUE here leaves Open but not the test that called it.
    void Open(zb::PairingsSource why = zb::PairingsSource::Menu) {
        d = std::make_unique<zb::LoadPair>(session, messages, host, file, why);
        d->show();
        QApplication::setActiveWindow(d.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    }
    template <class W>
    W* Get(const QString& name) const {
        auto* w = d->findChild<W*>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    QCheckBox* Box(const char* name) const { return Get<QCheckBox>(QLatin1String(name)); }
    QPushButton* Button(const char* name) const { return Get<QPushButton>(QLatin1String(name)); }
    std::string Mini(int k) const { return Get<QLabel>(QStringLiteral("Region%1Team").arg(k))->text().trimmed().toStdString(); }
    QComboBox* List(int k) const { return Get<QComboBox>(QStringLiteral("PairingsRegion%1").arg(k)); }

    SavedPool source;
    SavedPool target;
    std::filesystem::path path;
    zb::FileHandle file;
    zb::Session session;
    FakeMessagePort port;
    zb::Messages messages;
    RecordingHost host;
    std::unique_ptr<zb::LoadPair> d;
};

TEST_F(LoadPairWindow, OpensWithTheStoredChoicesAndTheSourceRegions) {
    session.pool.Setup.LoadSeeds = 1;
    session.pool.Setup.LoadTeams = 0;
    session.pool.Setup.LoadRegions = 1;
    // Each entry is the source region, counted from 1, that goes to that place in the pool: the 2
    // in front puts Beta in region 1, and the 1 after it puts Alpha in region 2.
    session.pool.Setup.RegionMap = {2, 1, 3, 4};
    Open();
    EXPECT_EQ(d->windowTitle().toStdString(), "Load Pairings/Results");
    EXPECT_TRUE(Get<QRadioButton>(QStringLiteral("RB_Pairings"))->isChecked());
    EXPECT_TRUE(Box("LoadSeeds")->isChecked());
    EXPECT_FALSE(Box("LoadTeams")->isChecked());
    // The word for a region comes from the template, so the expected captions are built from the
    // same term and not written out.
    const QString term = QString::fromStdString(zb::GetRegionTerm(session.pool.Template));
    EXPECT_EQ(Box("LoadRegions")->text(), term + QStringLiteral(" Matchups"));
    EXPECT_EQ(Get<QGroupBox>(QStringLiteral("DisplayRegions"))->title(), term + QStringLiteral(" Assignments"));
    EXPECT_TRUE(Get<QGroupBox>(QStringLiteral("DisplayRegions"))->isVisible());
    EXPECT_FALSE(Get<QGroupBox>(QStringLiteral("AssignRegions"))->isVisible());
    EXPECT_EQ(Mini(1), "Beta");
    EXPECT_EQ(Mini(2), "Alpha");
    EXPECT_EQ(List(1)->currentText().toStdString(), "Beta");
    EXPECT_EQ(List(1)->count(), 4);
    EXPECT_EQ(Get<QLabel>(QStringLiteral("ExportRegion4"))->text().toStdString(), "Midwest");

    // Results: the assignments by list, every box disabled but keeping its value.
    Get<QRadioButton>(QStringLiteral("RB_Results"))->click();
    EXPECT_TRUE(Get<QGroupBox>(QStringLiteral("AssignRegions"))->isVisible());
    EXPECT_FALSE(Get<QGroupBox>(QStringLiteral("DisplayRegions"))->isVisible());
    EXPECT_FALSE(Box("LoadSeeds")->isEnabled());
    EXPECT_TRUE(Box("LoadSeeds")->isChecked());
}

TEST_F(LoadPairWindow, FlipAndFlopMoveTheSourceRegionsAndTheLoadStoresTheMap) {
    session.pool.Setup.LoadTeams = 1;
    session.pool.Setup.LoadRegions = 1;
    session.pool.Setup.RegionMap = {1, 2, 3, 4};
    Open();
    // Flip12 swaps the first two places, Flop the two halves: 1,2,3,4 becomes 2,1,3,4 and then
    // 3,4,2,1, which reads Gamma, Delta, Beta, Alpha. Clicked the other way round they would give
    // 4,3,1,2.
    Button("Flip12")->click();
    Button("Flop")->click();
    EXPECT_EQ(Mini(1), "Gamma");
    EXPECT_EQ(Mini(2), "Delta");
    EXPECT_EQ(Mini(3), "Beta");
    EXPECT_EQ(Mini(4), "Alpha");
    Button("BUT_Ok")->click();
    EXPECT_FALSE(d->isVisible()) << port.LastText();
    EXPECT_EQ(d->LoadPairingsKind(), zb::LoadKind::Pairings);
    EXPECT_EQ(session.pool.Setup.RegionMap, (std::array<std::int16_t, 4>{3, 4, 2, 1}));
    // Teams follow the map in blocks of 16: slot 0 opens region 1, which takes source region 3,
    // and slot 48 (3 * 16) opens region 4, which takes source region 1. The region's name moves
    // with its teams.
    EXPECT_EQ(session.pool.Pairings.TeamName[0].Trimmed(), "S3 Team 0");
    EXPECT_EQ(session.pool.Pairings.TeamName[48].Trimmed(), "S1 Team 0");
    EXPECT_EQ(session.pool.Setup.RegionName[0].Trimmed(), "Gamma");
    EXPECT_EQ(host.forgets, 1);
}

TEST_F(LoadPairWindow, ClearingTheMatchupsBoxExplainsItOnce) {
    session.pool.Setup.LoadRegions = 1;
    Open();
    Box("LoadRegions")->click();
    ASSERT_EQ(port.boxes.size(), 1u);
    // rfind with position 0 matches at the very start or not at all, so this checks how the
    // message begins without fixing the rest of its wording.
    EXPECT_EQ(port.LastText().rfind("If you choose not to load the ", 0), 0u);
    EXPECT_TRUE(Get<QGroupBox>(QStringLiteral("AssignRegions"))->isVisible());
    // Set and then cleared a second time: the explanation came with the first clearing and must
    // not come again, so the count of boxes stays at 1.
    Box("LoadRegions")->click();
    Box("LoadRegions")->click();
    EXPECT_EQ(port.boxes.size(), 1u);
    Button("BUT_Help")->click();
    EXPECT_EQ(host.helps, 1);
    // Cancel reports kind None and leaves the pool unmarked, although the matchups box was changed
    // in the window.
    Button("BUT_Cancel")->click();
    EXPECT_EQ(d->LoadPairingsKind(), zb::LoadKind::None);
    EXPECT_FALSE(session.pool.PoolChanged);
}

TEST_F(LoadPairWindow, ATwoLinePoolHasNoFlipsAndUsesListsTwoAndFour) {
    // With two lines to a region there is nothing left to flip, but Flop still applies. isEnabled
    // does not depend on being visible, so the lists can be checked while the mini bracket is
    // shown in their place.
    session.pool.Setup.PoolSize = 2;
    session.pool.Setup.LoadRegions = 1;
    Open();
    EXPECT_FALSE(Button("Flip12")->isVisible());
    EXPECT_FALSE(Button("Flip34")->isVisible());
    EXPECT_TRUE(Button("Flop")->isVisible());
    EXPECT_FALSE(List(2)->isEnabled());
    EXPECT_FALSE(List(4)->isEnabled());
    EXPECT_TRUE(List(1)->isEnabled());
}

TEST_F(LoadPairWindow, ADownloadOffersOnlyWhatTheTemplateDownloads) {
    session.pool.Template.PairingsDownload = "Y";
    session.pool.Template.ResultsDownload = "N";
    // Opened for a results download while the template offers none: the template decides, and
    // Results stays disabled whatever the window was opened for.
    Open(zb::PairingsSource::ResultsDownload);
    EXPECT_FALSE(Get<QRadioButton>(QStringLiteral("RB_Results"))->isEnabled());
    EXPECT_TRUE(Get<QRadioButton>(QStringLiteral("RB_Pairings"))->isEnabled());
}

TEST_F(LoadPairWindow, LoadResultsRemindsAndShowsVerifyMatchups) {
    Open();
    Get<QRadioButton>(QStringLiteral("RB_Results"))->click();
    // Results mode assigns the regions by list. List indexes count from 0, so k - 1 gives each
    // region its own counterpart in the source, which is why the results can be compared unchanged
    // below.
    for (int k = 1; k <= 4; ++k) List(k)->setCurrentIndex(k - 1);
    // The answers are used in the order in which the questions come, so the one about region names
    // must stand first.
    port.answers = {zb::kAnswerYes, zb::kAnswerYes};  // the region names differ; overlay the results
    Button("BUT_Ok")->click();
    EXPECT_EQ(host.reminders, 1);
    ASSERT_EQ(host.shownLists.size(), 1u);
    EXPECT_EQ(host.shownLists[0].size(), 2u + 64u);  // every line differs from the new pool's
    EXPECT_EQ(d->LoadPairingsKind(), zb::LoadKind::Results);
    EXPECT_EQ(session.pool.Pairings.Result, source.pool.Pairings.Result);
}

TEST_F(LoadPairWindow, AFailingClickIsShownUnderTheWindowsCaptionAndTheWindowGoesOn) {
    session.pool.Setup.LoadTeams = 1;
    session.pool.Setup.LoadRegions = 1;
    session.pool.Setup.RegionMap = {1, 2, 3, 4};
    Open();
    // Set beforehand so that the check after the failure shows the pointer is an arrow once the
    // error has been handled.
    port.pointer = zb::kPointerArrow;
    host.helpFails = true;
    // The exception has to be caught within the click's handler, since Qt does not support
    // exceptions passing through its signals. Its text ends up after the slash in the message.
    Button("BUT_Help")->click();
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].icon, zb::MessageIcon::Critical);
    EXPECT_EQ(port.LastText(), "An error has occurred in the Load Pairings/Results window.\n\nError: 51/no help file");
    EXPECT_EQ(port.pointer, zb::kPointerArrow);
    EXPECT_TRUE(d->isVisible());
    // The window must still work after the error: a flip changes the first place, and no second
    // message box comes up.
    const std::string before = Mini(1);
    Button("Flip12")->click();
    EXPECT_NE(Mini(1), before);
    EXPECT_EQ(port.boxes.size(), 1u);
}

TEST(frmMatchupsWindow, ContinueAndCancel) {
    const std::vector<std::string> lines = {"Your Pool:", "----", "(1)  A   <--->(2)  B"};
    int helps = 0;
    zb::frmMatchups w(lines, [&helps] { ++helps; });
    w.show();
    auto* list = w.findChild<QListWidget*>(QStringLiteral("Matchups"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(2)->text().toStdString(), lines[2]);
    // A fixed-width font keeps the columns of the matchup lines under each other.
    EXPECT_EQ(list->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(w.windowTitle().toStdString(), "Verify Matchups");
    w.findChild<QPushButton*>(QStringLiteral("BUT_Help"))->click();
    EXPECT_EQ(helps, 1);
    w.findChild<QPushButton*>(QStringLiteral("BUT_Cancel"))->click();
    EXPECT_FALSE(w.Continued());

    // Continue needs a window of its own, as the first was ended by Cancel. Its help callback is
    // empty, so Help is not clicked here.
    zb::frmMatchups again(lines, {});
    again.show();
    again.findChild<QPushButton*>(QStringLiteral("BUT_Ok"))->click();
    EXPECT_TRUE(again.Continued());
}

}  // namespace
}  // namespace zbtest
