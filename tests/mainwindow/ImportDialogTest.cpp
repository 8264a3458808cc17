// The Import File dialog on the offscreen platform: what it shows of the
// import file, the selection count, the refusals of Start Import and an
// import run through it.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "DialogProbe.h"
#include "ImportFixture.h"
#include "mainwindow/players/ui/frmImport.h"

namespace zbtest {
namespace {

// Drives the Import File dialog through its widgets, found by object name, over a source pool
// saved to disk and listed for import. A test adds source players, calls SaveAndList, sets any
// preference and only then calls Open, since the dialog shows what was listed and set by that
// time. Outcomes are read from the widgets, the recorded message boxes in port, and the pool and
// settings that the dialog writes back to.
struct ImportDialog : ::testing::Test, ImportSource {
    zb::Settings settings;
    int helps = 0;

    std::unique_ptr<zb::frmImport> Open() {
        auto d = std::make_unique<zb::frmImport>(zb::ImportDialogContext{
            pool, settings, files, incoming, dialog, tree, messages, [this] { ++helps; }});
        d->show();
        // EXPECT rather than ASSERT, because a fatal assertion returns void and this function
        // returns the dialog.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        return d;
    }
    static QString Text(QWidget& d, const char* name) { return Get<QLabel>(d, name)->text(); }
    // Clicks the list's row, toggling its selection as a click does.
    static void ClickRow(QWidget& d, int row) {
        auto* list = Get<QListWidget>(d, "ImportPlayers");
        // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to
        // the list itself. The row must exist and lie in view.
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
};

TEST_F(ImportDialog, ShowsTheImportFileAndCountsTheSelection) {
    // One player already in the open pool, so the expected totals are 1 plus the number selected.
    AddPlayerHere("Zoe");
    AddSourcePlayer("carl", RegionMarkedPicks(0, 0, 0));
    AddSourcePlayer("Ann", RegionMarkedPicks(0, 0, 0));
    AddSourcePlayer("bob", RegionMarkedPicks(0, 0, 0));
    SaveAndList();
    auto d = Open();

    EXPECT_EQ(d->windowTitle(), "Import File");
    EXPECT_EQ(Get<QGroupBox>(*d, "LAB_Players")->title(), "Players - 3");
    EXPECT_EQ(Text(*d, "LAB_ImportName"), "Spring & Summer Cup");
    EXPECT_EQ(Text(*d, "LAB_ContactName"), "Robin Admin");
    EXPECT_EQ(Get<QGroupBox>(*d, "Frame_Regions")->title(), "Region Matchups");
    EXPECT_EQ(Text(*d, "LAB_Note"),
              "Due to potential differences in matchup settings, be sure to pair up the correct regions:");
    // The label carries the open pool's region, while the combo box beside it offers the import
    // file's four and starts at the same position: South faces Three.
    EXPECT_EQ(Text(*d, "ExportRegion3"), "South");
    auto* third = Get<QComboBox>(*d, "ImportRegion3");
    ASSERT_EQ(third->count(), 4);
    EXPECT_EQ(third->itemText(0), "One");
    EXPECT_EQ(third->currentText(), "Three");

    auto* list = Get<QListWidget>(*d, "ImportPlayers");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "Ann");
    EXPECT_EQ(list->item(1)->text(), "bob");
    EXPECT_EQ(list->item(2)->text(), "carl");
    EXPECT_FALSE(Get<QLabel>(*d, "LAB_PlayersImportedTitle")->isVisible());

    EXPECT_EQ(Text(*d, "LAB_CurrentPlayers"), "1");
    // Rows count from 0, so this picks Ann and carl: 2 to import, and 1 + 2 = 3 in total.
    ClickRow(*d, 0);
    ClickRow(*d, 2);
    EXPECT_EQ(Text(*d, "LAB_PlayersToImport"), "2");
    EXPECT_EQ(Text(*d, "LAB_TotalPlayers"), "3");
    ClickRow(*d, 0);  // a second click takes the row back
    EXPECT_EQ(Text(*d, "LAB_PlayersToImport"), "1");
    Click(*d, "BUT_SelectAll");
    EXPECT_EQ(Text(*d, "LAB_PlayersToImport"), "3");
    EXPECT_EQ(Text(*d, "LAB_TotalPlayers"), "4");
    Click(*d, "BUT_None");
    EXPECT_EQ(Text(*d, "LAB_PlayersToImport"), "0");

    auto* infoOnly = Get<QCheckBox>(*d, "BUT_IDsOnly");
    EXPECT_FALSE(infoOnly->isChecked());
    Click(*d, "BUT_IDsOnly");
    EXPECT_FALSE(Get<QGroupBox>(*d, "Frame_Regions")->isVisible());
    Click(*d, "BUT_Help");
    EXPECT_EQ(helps, 1);
}

TEST_F(ImportDialog, StartImportRefusesBadPairingsAndAnEmptySelection) {
    AddSourcePlayer("Ann", RegionMarkedPicks(0, 0, 0));
    SaveAndList();
    // Set before Open, as the box takes its starting state from this preference.
    settings.PrefImportIDsOnly = "Y";
    auto d = Open();
    // The pairing is checked also while the frame is hidden.
    EXPECT_TRUE(Get<QCheckBox>(*d, "BUT_IDsOnly")->isChecked());
    EXPECT_FALSE(Get<QGroupBox>(*d, "Frame_Regions")->isVisible());
    const struct {
        // Combo box index, from 0, for each open region in turn. The first case uses every import
        // region once but swaps the second and third; the second uses the first import region
        // twice; the last pairs like with like. Nothing is selected in any case, so the first two
        // also show that pairing is checked before the selection.
        std::array<int, 4> pairing;
        std::string message;
    } cases[] = {
        {{0, 2, 1, 3},
         "You have made invalid region assignments because you have mixed regions that do not meet in the "
         "finals.\n\nIf the regions are not correctly matched up you will end up with invalid game results.  Each "
         "region should be matched with the same region from the bracket file (eg. West <===> West, South <===> "
         "South, etc.)"},
        {{0, 0, 2, 3}, "Regions must be paired up to a unique region from the import file."},
        {{0, 1, 2, 3}, "No players have been selected to be imported"},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that a size of 1 means this click alone raised one box.
        port.boxes.clear();
        for (int r = 0; r < 4; ++r) {
            Get<QComboBox>(*d, ("ImportRegion" + std::to_string(r + 1)).c_str())->setCurrentIndex(c.pairing[static_cast<std::size_t>(r)]);
        }
        Click(*d, "BUT_Import");
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_EQ(port.boxes[0].text, c.message);
        EXPECT_TRUE(d->isVisible());
    }
    EXPECT_EQ(pool.Players.PlayerCount, 0);
}

// One player chosen: "Progress:" and the count show, the bar does not; the
// box's state is remembered.
TEST_F(ImportDialog, ImportingOnePlayerThroughTheDialog) {
    // The picks differ by region: region 1 has 1 instead of 0 in its first game, region 2 has 3
    // instead of 2 in its second. Picks landing in the wrong region would therefore fail the
    // comparison below.
    AddSourcePlayer("Ann", RegionMarkedPicks(1, 0, 1));
    AddSourcePlayer("Bea", RegionMarkedPicks(1, 0, 1));
    SaveAndList();
    // Starts as the opposite of what the click leaves, so the final "N" can only come from the
    // dialog storing the box's state.
    settings.PrefImportIDsOnly = "Y";
    auto d = Open();
    Click(*d, "BUT_IDsOnly");
    ClickRow(*d, 1);
    Click(*d, "BUT_Import");

    EXPECT_EQ(d->result(), QDialog::Accepted);
    // Accepting hides the dialog, which makes isVisible false for all its children. isVisibleTo
    // tells whether the label itself was left shown.
    EXPECT_TRUE(Get<QLabel>(*d, "LAB_PlayersImportedTitle")->isVisibleTo(d.get()));
    EXPECT_FALSE(Get<QProgressBar>(*d, "PB_PlayersImported")->isVisibleTo(d.get()));
    EXPECT_EQ(Text(*d, "LAB_PlayersImported"), "1");
    ASSERT_EQ(pool.Players.PlayerCount, 1);
    // Players count from 1 here but from 0 in sourcePlayers, so Bea is entry 1 in both: first in
    // the open pool, second in the source.
    EXPECT_EQ(pool.Players.PlayerIds[1].RTrimmed(), "Bea");
    EXPECT_EQ(PicksOf(1), sourcePlayers[1].Picks);
    // Ann, listed but not chosen, is the one skipped.
    EXPECT_EQ(port.LastText(), "Import statistics...\n\nImported:  1\nSkipped:   1\nErrors:      0");
    EXPECT_EQ(settings.PrefImportIDsOnly.Str(), "N");
}

TEST_F(ImportDialog, AFileWithoutPlayersOffersNothing) {
    SaveAndList();
    auto d = Open();
    auto* list = Get<QListWidget>(*d, "ImportPlayers");
    // The single row is a placeholder, not a player, which is why the title below still counts 0.
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "None");
    for (const char* name : {"ImportPlayers", "BUT_SelectAll", "BUT_None", "BUT_Import"}) {
        EXPECT_FALSE(Get<QWidget>(*d, name)->isEnabled()) << name;
    }
    EXPECT_EQ(Get<QGroupBox>(*d, "LAB_Players")->title(), "Players - 0");
}

}  // namespace
}  // namespace zbtest
