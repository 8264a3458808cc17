// The report selection, player selection and page orientation windows,
// driven with QTest on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <string>
#include <utility>
#include <vector>

#include "ReportsFixture.h"
#include "model/Cp1252.h"
#include "model/PlayerTable.h"
#include "model/ReportDefaults.h"
#include "reports/framework/PageOrientation.h"
#include "reports/framework/PlayerSelection.h"
#include "platform/StoredText.h"
#include "reports/framework/ui/PrintIt.h"
#include "reports/framework/ui/PrtPicks.h"
#include "reports/framework/ui/frmPage.h"
#include "model/ReportCodes.h"
#include "support/StandingsLetters.h"

using namespace zb;

namespace {

// The report options window, recorded; it counts as cancelled.
class SelectionOptionsRecorder : public ReportOptionsWindow {
public:
    int ShowReportOptions(int report, std::string_view title) override {
        // The title is copied into a string because a view may not outlast the call.
        shown.emplace_back(report, std::string(title));
        return kReportOptionsCancelled;
    }
    std::vector<std::pair<int, std::string>> shown;
};

struct Selection {
    Pool pool = zbtest::ReportPool();
    Settings settings;
    ReportRun run;
    RunFlags flags;
    zbtest::FakeMessagePort port;
    Messages msg{port};
    SelectionOptionsRecorder options;
    int helps = 0;

    // Builds the window without showing it. The settings and pool values a test relies on have to
    // be set before this call where the window reads them as it opens.
    std::unique_ptr<PrintIt> Open(zb::ReportCode code, char mode = 'C') {
        flags.CurrentReportCode = code;
        flags.StandingsMode = zbtest::Kind(mode);
        // Starts as Stopped, so a Running seen later was set by the window itself.
        flags.CancelFlag = zb::CancelState::Stopped;
        return std::make_unique<PrintIt>(pool, settings, run, flags, msg, options, [this] { ++helps; },
                                         SelectionCounts{4, 12345});
    }
};

void AddPlayers(Pool& pool, const std::vector<std::string>& ids) {
    PlayerTable& t = pool.Players;
    // The count comes first because the resize works from the table alone. Players are numbered
    // from 1, so ids[0] goes to entry 1.
    t.PlayerCount = static_cast<std::int16_t>(ids.size());
    ResizePlayerArrays(t);
    for (std::size_t i = 0; i < ids.size(); ++i) t.PlayerIds[i + 1] = ids[i];
}

}  // namespace

// The stored default picks the button: 0 web, 1 export, 3 print, 4 preview, 5 PDF. A report
// package cannot be exported, so default 1 falls back to the web button there.
TEST(ReportSelectionDialog, DefaultAndDisabledButtonsByReport) {
    struct Case {
        zb::ReportCode code;
        const char* reportDefault;
        const char* package;
        const char* defaultButton;
        // Buttons expected to be off; the others in the window must be on. An empty package turns
        // off all six destinations, yet Preview is still its default button.
        std::vector<const char*> disabled;
    };
    const Case cases[] = {
        {zb::ReportCode::ReportPackage, "1", "YYN             ", "BUT_Web", {"BUT_Export"}},
        {zb::ReportCode::ReportPackage, "4", "                ", "BUT_Preview",
         {"BUT_Export", "BUT_Web", "BUT_Mail", "BUT_PDF", "BUT_Preview", "BUT_Print"}},
        {zb::ReportCode::TournamentRules, "1", "", "BUT_Export", {}},
        {zb::ReportCode::TournamentRules, "5", "", "BUT_PDF", {}},
        {zb::ReportCode::TournamentRules, "0", "", "BUT_Web", {}},
        {zb::ReportCode::TournamentRules, "3", "", "BUT_Print", {}},
    };
    for (const Case& c : cases) {
        Selection s;
        s.settings.PrefReportDefault = c.reportDefault;
        s.pool.Report.PackageMembers = c.package;
        auto d = s.Open(c.code);
        SCOPED_TRACE(std::string(zb::ReportCodeText(c.code)) + " default " + c.reportDefault);
        ASSERT_NE(d->DefaultButton(), nullptr);
        EXPECT_EQ(d->DefaultButton()->objectName().toStdString(), c.defaultButton);
        // Goes over all push buttons of the window, so Cancel and Help are checked too and have to
        // stay usable with an empty package.
        for (QPushButton* b : d->findChildren<QPushButton*>()) {
            const std::string name = b->objectName().toStdString();
            const bool off = std::find(c.disabled.begin(), c.disabled.end(), name) != c.disabled.end();
            EXPECT_EQ(b->isEnabled(), !off) << name;
        }
        if (c.code == ReportCode::ReportPackage) {
            // The window is never shown, so isVisible would be false even for a list in use;
            // isHidden tells whether the list itself was hidden.
            ASSERT_TRUE(d->PlayerList->isVisible() || !d->PlayerList->isHidden());
            QStringList items;
            for (int i = 0; i < d->PlayerList->count(); ++i) items << d->PlayerList->item(i)->text().trimmed();
            // More than one disabled button marks the case of the empty package. In the other case
            // the letters YYN choose the first two reports.
            if (c.disabled.size() > 1) {
                EXPECT_EQ(items, QStringList{"(None Selected)"});
            } else {
                EXPECT_EQ(items, (QStringList{"Current Standings", "Tournament Pick Sheet"}));  // sorted
            }
        }
        EXPECT_EQ(s.flags.CancelFlag, zb::CancelState::Running);
    }
}

TEST(ReportSelectionDialog, SortFieldRules) {
    Selection s;
    // The size decides how many rounds the sort lists offer, so it is set before the window opens.
    s.pool.Setup.PoolSize = 64;
    s.pool.Report.ConfigurableSort1 = "2";
    s.pool.Report.ConfigurableSort2 = "3";
    // Code 0 means no field. The third sort starts empty, which is why its order buttons are off
    // below.
    s.pool.Report.ConfigurableSort3 = "0";
    s.pool.Report.ConfigurableSortAscending2 = "N";
    auto d = s.Open(zb::ReportCode::Standings, 'A');
    ASSERT_FALSE(d->Sort_Frame->isHidden());
    EXPECT_EQ(d->Sort[0]->count(), 24);  // rounds 1-5 listed in a 64-line pool
    EXPECT_EQ(d->Sort[0]->currentText(), "Total Points");
    EXPECT_EQ(d->Sort[1]->currentText(), "Possible Points");
    EXPECT_TRUE(d->SortDsc[1]->isChecked());
    EXPECT_FALSE(d->SortAsc[2]->isEnabled());

    // One choice by the user: the list counted from 1, the position chosen, the message expected
    // (empty when accepted) and the positions of the three lists afterwards.
    struct Step {
        int list;
        int position;
        const char* message;
        std::array<int, 3> after;
    };
    // The steps build on each other. The lists start at 2, 3, 0 and a refused choice goes back to
    // what it was. Step four is accepted and makes the third field 5, and from then on it is the
    // third field that keeps the second from being removed.
    const Step steps[] = {
        {2, 2, "Sort field #2 cannot be the same as Sort field #1.", {2, 3, 0}},
        {3, 2, "Sort field #3 cannot be the same as Sort field #1.", {2, 3, 0}},
        {1, 0, "Sort #1 cannot be removed because a Sort #2 is specified.", {2, 3, 0}},
        {3, 5, "", {2, 3, 5}},
        {2, 0, "Sort field #2 cannot be removed because a Sort field #3 is specified.", {2, 3, 5}},
        {1, 3, "Sort field #1 cannot be the same as Sort field #2.", {2, 3, 5}},
    };
    for (const Step& step : steps) {
        // Emptied before each step, so that an accepted choice is seen as an empty last message.
        s.port.boxes.clear();
        QComboBox* list = d->Sort[static_cast<std::size_t>(step.list - 1)];
        list->setCurrentIndex(step.position);
        // Setting the index from code does not send activated, which Qt keeps for a choice made by
        // the user, so the signal is sent by hand.
        emit list->activated(step.position);
        EXPECT_EQ(s.port.LastText(), step.message) << "Sort" << step.list << " to " << step.position;
        const std::array<int, 3> now{d->Sort[0]->currentIndex(), d->Sort[1]->currentIndex(), d->Sort[2]->currentIndex()};
        EXPECT_EQ(now, step.after) << "Sort" << step.list << " to " << step.position;
    }
    // The order buttons of the third sort came on when it was given a field.
    EXPECT_TRUE(d->SortAsc[2]->isEnabled());

    // A destination stores the sort codes and orders; a 32-line pool lists one
    // round less, and the same field keeps its code.
    d->SortDsc[2]->setChecked(true);
    QTest::mouseClick(d->BUT_Preview, Qt::LeftButton);
    // Preview is destination 6; the same click has put the sort choices into the report settings.
    EXPECT_EQ(s.run.OutputCode, 6);
    EXPECT_EQ(s.pool.Report.ConfigurableSort3.Trimmed(), "5");
    EXPECT_EQ(s.pool.Report.ConfigurableSortAscending3.Str(), "N");

    Selection small;
    small.pool.Setup.PoolSize = 32;
    // In the shorter list the field with code 12 is at position 11, because one round entry before
    // it is gone. Saving has to turn position 11 back into 12, or the pool would come back with
    // another field.
    small.pool.Report.ConfigurableSort1 = "12";  // "Picked <champion>?"
    auto d32 = small.Open(zb::ReportCode::Standings, 'A');
    EXPECT_EQ(d32->Sort[0]->count(), 23);
    EXPECT_EQ(d32->Sort[0]->currentIndex(), 11);
    EXPECT_TRUE(d32->Sort[0]->currentText().startsWith("Picked "));
    QTest::mouseClick(d32->BUT_Web, Qt::LeftButton);
    EXPECT_EQ(small.pool.Report.ConfigurableSort1.Trimmed(), "12");
}

TEST(ReportSelectionDialog, DestinationSavesTitleAndCommentsCancelAndCloseBoxSaveNothing) {
    {
        // A title whose letters take more than its 25 places is refused by
        // name; no destination runs and nothing is saved.
        Selection s;
        auto d = s.Open(zb::ReportCode::PickSheet);
        // Kept to show that a refused title leaves the stored one untouched.
        const zb::Text<25> before = s.pool.Report.PickSheetTitle;
        // A letter outside the Western European set is stored as a number code. This one takes 7
        // places, so 7 + 19 = 26, one too many, although the box shows only 20 letters.
        d->TXT_ReportTitle->setText(zb::FromStored("&#1063;" + std::string(19, 'a')));
        QTest::mouseClick(d->BUT_Web, Qt::LeftButton);
        EXPECT_EQ(s.port.LastText(), "Report Title is too long: 26 places, at most 25; a letter outside the Western "
                                     "European alphabet takes 6 to 10.");
        // The refused click leaves the window open for another try, which the next click makes
        // with 7 + 18 = 25 places.
        EXPECT_NE(d->result(), QDialog::Accepted);
        EXPECT_EQ(s.pool.Report.PickSheetTitle, before);
        EXPECT_FALSE(s.pool.PoolChanged);
        // Exactly 25 places go through whole.
        d->TXT_ReportTitle->setText(zb::FromStored("&#1063;" + std::string(18, 'a')));
        QTest::mouseClick(d->BUT_Web, Qt::LeftButton);
        EXPECT_EQ(s.pool.Report.PickSheetTitle.Str(), "&#1063;" + std::string(18, 'a'));
    }
    {
        // The comments keep 200 places, a line break two: one over is
        // refused by name and nothing is kept; at the room they go in whole.
        Selection s;
        s.pool.Setup.ReportComments = "Old comment";
        auto d = s.Open(zb::ReportCode::PickSheet);
        // 7 places for the coded letter, 191 for the a's, 2 for the line break and 1 for the b
        // make 201.
        d->TXT_Comments->setPlainText(zb::FromStored("&#1063;" + std::string(191, 'a') + "\nb"));
        QTest::mouseClick(d->BUT_Web, Qt::LeftButton);
        EXPECT_EQ(s.port.LastText(), "Comments is too long: 201 places, at most 200; a letter outside the Western "
                                     "European alphabet takes 6 to 10.");
        EXPECT_NE(d->result(), QDialog::Accepted);
        EXPECT_EQ(s.pool.Setup.ReportComments.Trimmed(), "Old comment");
        d->TXT_Comments->setPlainText(zb::FromStored("&#1063;" + std::string(190, 'a') + "\nb"));
        QTest::mouseClick(d->BUT_Web, Qt::LeftButton);
        EXPECT_EQ(d->result(), QDialog::Accepted);
        // With one letter less the text fills the 200 places exactly. The box's single \n is
        // stored as \r\n, which is why a line break counts double.
        EXPECT_EQ(s.pool.Setup.ReportComments.Str(), "&#1063;" + std::string(190, 'a') + "\r\nb");
    }
    {
        Selection s;
        s.pool.Setup.ReportComments = "Old comment";
        auto d = s.Open(zb::ReportCode::PickSheet);
        ASSERT_FALSE(d->Comments_Frame->isHidden());
        EXPECT_EQ(d->TXT_Comments->toPlainText(), "Old comment");
        // The blanks around the title are dropped before it is used for the run and stored in the
        // pool.
        d->TXT_ReportTitle->setText("  Spring Pick Sheet ");
        d->TXT_Comments->setPlainText("Line one\nLine two");
        d->C_DontShow->setChecked(true);
        // Changed after the window was opened: the web display setting is read when the button is
        // clicked.
        s.settings.PrefWebDisplay = "1";
        QTest::mouseClick(d->BUT_Web, Qt::LeftButton);
        EXPECT_EQ(s.run.OutputCode, 4);  // the output folder when the web display says so
        EXPECT_EQ(s.run.WorkingReportTitle, "Spring Pick Sheet");
        EXPECT_EQ(s.pool.Report.PickSheetTitle.Trimmed(), "Spring Pick Sheet");
        EXPECT_EQ(s.pool.Setup.ReportComments.Trimmed(), "Line one\r\nLine two");
        EXPECT_TRUE(s.pool.PoolChanged);
        // The "don't show" box is kept only by way of a destination; the cancel cases below tick
        // it too and the setting stays "Y".
        EXPECT_EQ(s.settings.PrefDisplayReportSelection.Str(), "N");
        EXPECT_EQ(s.flags.CancelFlag, zb::CancelState::Running);
    }
    {
        // The current standings leave the bracket reports' comments alone.
        Selection s;
        s.pool.Setup.ReportComments = "Keep me";
        auto d = s.Open(zb::ReportCode::Standings, 'C');
        EXPECT_TRUE(d->Comments_Frame->isHidden());
        QTest::mouseClick(d->BUT_Print, Qt::LeftButton);
        EXPECT_EQ(s.run.OutputCode, 5);
        EXPECT_EQ(s.pool.Setup.ReportComments.Trimmed(), "Keep me");
        // The title was not edited and the comments do not belong to this report, so printing
        // alone does not mark the pool as changed.
        EXPECT_FALSE(s.pool.PoolChanged);
    }
    // The Cancel button and the window's close box must act alike: the run is stopped, and title,
    // setting and pool stay as they were.
    for (const bool closeBox : {false, true}) {
        Selection s;
        // A value set beforehand, to show that leaving the window does not touch the last
        // destination.
        s.run.OutputCode = 1;
        auto d = s.Open(zb::ReportCode::TournamentRules);
        d->show();
        d->TXT_ReportTitle->setText("Changed");
        d->C_DontShow->setChecked(true);
        if (closeBox) {
            d->close();
        } else {
            QTest::mouseClick(d->Can_But, Qt::LeftButton);
        }
        EXPECT_EQ(s.flags.CancelFlag, zb::CancelState::Stopped) << "close box " << closeBox;
        EXPECT_EQ(s.run.OutputCode, 1);
        EXPECT_EQ(s.pool.Report.TournamentRulesTitle.Trimmed(), "Tournament Rules");
        EXPECT_EQ(s.settings.PrefDisplayReportSelection.Str(), "Y");
        EXPECT_FALSE(s.pool.PoolChanged);
    }
}

// The comments take 199 letters, counted as they are kept (composed): 150
// letters with 60 accents typed apart (210 UTF-16 units) go in whole; a
// paste past 199 letters is refused whole with a beep, never cut.
TEST(ReportSelectionDialog, CommentsCountComposedLettersAndRefuseAPastePastThem) {
    Selection s;
    s.pool.Setup.ReportComments = "Old";
    auto d = s.Open(zb::ReportCode::PickSheet);
    d->show();
    QPlainTextEdit* box = d->TXT_Comments;
    box->setFocus();
    QString apart;
    // A plain e followed by a combining accent: two UTF-16 units, but one letter once composed.
    // Sixty of these and 90 a's are 210 units and 150 letters.
    for (int k = 0; k < 60; ++k) apart += QStringLiteral("e\u0301");
    apart += QString(90, 'a');
    box->selectAll();
    QApplication::clipboard()->setText(apart);
    box->paste();
    // The box keeps the text the way it was typed; it is composed only for counting and storing.
    EXPECT_EQ(box->toPlainText(), apart);

    for (const QString& tooLong : {QString(200, 'x'), apart + QString(50, 'b')}) {
        const int beeps = s.port.beeps;
        box->moveCursor(QTextCursor::End);
        // Cuts a piece that goes over the limit when added to the 150 letters. The first is 50
        // letters, making 200. The second is 110 units, which compose to 55 letters, making 205.
        QApplication::clipboard()->setText(tooLong.left(tooLong.size() - 150));
        box->paste();
        EXPECT_EQ(box->toPlainText(), apart);
        // Counted straight after the paste, so the one beep belongs to it and not to the
        // replacement that follows.
        EXPECT_EQ(s.port.beeps, beeps + 1);
        // Replacing the whole text is held to the same limit: both texts come to 200 letters, one
        // too many, and the previous text returns.
        box->setPlainText(tooLong);
        EXPECT_EQ(box->toPlainText(), apart);
    }
    // One more typed letter is refused too; taking letters out is not.
    box->moveCursor(QTextCursor::End);
    // 52 letters are typed where 49 fit: the box ends at 199 and the last three are refused.
    QTest::keyClicks(box, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(zb::StoredLetterCount(zb::ToStoredLines(box->toPlainText())), 199u);
    // At the limit a deletion must still work, or a full box could not be edited.
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(zb::StoredLetterCount(zb::ToStoredLines(box->toPlainText())), 198u);

    box->setPlainText(apart);
    QTest::mouseClick(d->BUT_Web, Qt::LeftButton);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // Each accent pair is stored as the single byte E9, so the 210 units end up as 150 places.
    EXPECT_EQ(s.pool.Setup.ReportComments.Trimmed(), std::string(60, '\xE9') + std::string(90, 'a'));
}

TEST(ReportSelectionDialog, CaptionsCommentsLimitOptionsAndHelp) {
    Selection s;
    s.pool.Setup.PlayerFlagLabel[0] = "Paid";
    s.pool.Report.PlayerListingFilter = "4";
    // The choice counts from YES, so 1 reads as "Paid = NO" in the caption, using the pool's own
    // label for the flag.
    s.pool.Report.PlayerListingInfo4Choice = 1;
    auto pl = s.Open(zb::ReportCode::PlayerListing);
    EXPECT_EQ(pl->LAB_Scenarios->text(), "where Paid = NO");
    EXPECT_EQ(s.Open(zb::ReportCode::PlayerScenarios)->LAB_Scenarios->text(), "(12,345 scenarios exist)");
    EXPECT_EQ(s.Open(zb::ReportCode::TournamentScenarios)->LAB_Scenarios->text(), "(4 scenarios exist)");
    EXPECT_EQ(s.Open(zb::ReportCode::TournamentRules)->Print_Purpose->text().left(31), "The tournament rules can be pri");

    // The player picks list the players chosen for printing.
    AddPlayers(s.pool, {"Zed", "Amy", "Bob"});
    // Two of the three players are marked for printing. The list shows just those, sorted by ID,
    // so Amy comes first although Zed was entered before her.
    StorePrintFlags(s.pool.Players, {1, 2});
    auto pp = s.Open(zb::ReportCode::PlayerPicks);
    ASSERT_EQ(pp->PlayerList->count(), 2);
    EXPECT_EQ(pp->PlayerList->item(0)->text().trimmed(), "Amy");

    // A third line break in the comments beeps and is not typed.
    auto tr = s.Open(zb::ReportCode::TournamentResults);
    tr->show();
    tr->TXT_Comments->setFocus();
    tr->TXT_Comments->setPlainText("one\ntwo");
    tr->TXT_Comments->moveCursor(QTextCursor::End);
    // The text already has one line break. This one makes the second and is accepted, and the word
    // typed after it shows that the box still takes letters.
    QTest::keyClick(tr->TXT_Comments, Qt::Key_Return);
    QTest::keyClicks(tr->TXT_Comments, "three");
    EXPECT_EQ(tr->TXT_Comments->toPlainText(), "one\ntwo\nthree");
    const int beeps = s.port.beeps;
    QTest::keyClick(tr->TXT_Comments, Qt::Key_Return);
    EXPECT_EQ(tr->TXT_Comments->toPlainText(), "one\ntwo\nthree");
    EXPECT_EQ(s.port.beeps, beeps + 1);

    // The report options window opens for this report; cancelled, the dialog stays.
    s.port.boxes.clear();
    QTest::mouseClick(tr->ReportOptions, Qt::LeftButton);
    // The recorder answers as if the user had cancelled. That must bring no message and leave the
    // selection window open.
    ASSERT_EQ(s.options.shown.size(), 1u);
    EXPECT_TRUE(s.port.boxes.empty());
    EXPECT_TRUE(tr->isVisible());
    QTest::mouseClick(tr->Help_But, Qt::LeftButton);
    EXPECT_EQ(s.helps, 1);
}

// Five players with two of the same name. Sorted, the list holds players 3, 2, 4, 1 and 5, so a
// row number is not a player number.
TEST(PlayerSelectionDialog, AllNoneSearchOkAndCancel) {
    Selection s;
    AddPlayers(s.pool, {"Snowden", "Smith", "Adams", "Smith", "Young"});
    {
        PrtPicks d(s.pool, s.msg, {});
        auto* list = d.findChild<QListWidget*>("PrintPicks");
        auto* search = d.findChild<QLineEdit*>("SearchFor");
        ASSERT_EQ(list->count(), 5);
        EXPECT_EQ(list->item(0)->text().trimmed(), "Adams");  // sorted, data keeps the player
        EXPECT_EQ(list->item(0)->data(Qt::UserRole).toInt(), 3);

        // OK with nothing selected only gives a message and does not count as a selection.
        QTest::mouseClick(d.findChild<QPushButton*>("BUT_Ok"), Qt::LeftButton);
        EXPECT_EQ(s.port.LastText(), "No players were selected.");
        EXPECT_FALSE(d.PicksSelected());

        QTest::mouseClick(d.findChild<QPushButton*>("BUT_All"), Qt::LeftButton);
        EXPECT_EQ(list->selectedItems().size(), 5);
        QTest::mouseClick(d.findChild<QPushButton*>("BUT_None"), Qt::LeftButton);
        EXPECT_TRUE(list->selectedItems().isEmpty());

        struct Find {
            const char* typed;
            const char* found;
        };
        // The search ignores letter case and goes to the first entry at or after the typed text:
        // "sn" passes both Smiths, and "zz", beyond the last name, stops at the last entry.
        for (const Find f : {Find{"smith", "Smith"}, Find{"sm", "Smith"}, Find{"sn", "Snowden"}, Find{"zz", "Young"}}) {
            // Needed before each search, since a search adds to the selection instead of replacing
            // it.
            list->clearSelection();
            search->setText(QString::fromLatin1(f.typed));
            ASSERT_EQ(list->selectedItems().size(), 1) << f.typed;
            EXPECT_EQ(list->selectedItems()[0]->text().trimmed(), f.found) << f.typed;
        }
        // Both Smiths: the players' own flags, not the first of that name twice.
        list->clearSelection();
        // Rows 1 and 2 are players 2 and 4, found through the number stored with each row. A
        // lookup by name would mark player 2 twice.
        list->item(1)->setSelected(true);
        list->item(2)->setSelected(true);
        QTest::mouseClick(d.findChild<QPushButton*>("BUT_Ok"), Qt::LeftButton);
        EXPECT_TRUE(d.PicksSelected());
        const auto& flags = s.pool.Players.PlayerPrintFlags;
        // Five players and an unused entry 0, which is why the loop below starts at 1.
        ASSERT_EQ(flags.size(), 6u);
        std::string got;
        for (std::size_t i = 1; i < 6; ++i) got += flags[i].View()[0];
        EXPECT_EQ(got, "NYNYN");
    }
    {
        // A second window on the same pool: everybody is selected, but Cancel must keep the flags
        // saved by the first one.
        PrtPicks d(s.pool, s.msg, {});
        QTest::mouseClick(d.findChild<QPushButton*>("BUT_All"), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QPushButton*>("BUT_Cancel"), Qt::LeftButton);
        EXPECT_FALSE(d.PicksSelected());
        std::string got;
        for (std::size_t i = 1; i < 6; ++i) got += s.pool.Players.PlayerPrintFlags[i].View()[0];
        EXPECT_EQ(got, "NYNYN");  // as before
    }
}

// Both player lists keep the player tree's order (letter case aside) and
// show the IDs without their padding.
TEST(PlayerSelectionDialog, ListsInTreeOrderAndSearchAddsToTheSelection) {
    Selection s;
    // Mixed case, a name with blanks, an accented capital and a name in number codes, entered out
    // of order. The accented name sorts after Z, not among the E's.
    const std::vector<std::string> ids = {"Zimmer", "zed", "Evans", "de la Cruz", "\xC9mile", "ada", "Emma",
                                          "Bob   &#1040;&#1085;&#1085;&#1072;"};
    AddPlayers(s.pool, ids);
    const QStringList order = {"ada",   "Bob   \u0410\u043d\u043d\u0430", "de la Cruz", "Emma", "Evans",
                               "zed",   "Zimmer", "\u00c9mile"};
    const auto shown = [](const QListWidget& list) {
        QStringList texts;
        for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text();
        return texts;
    };
    {
        PrtPicks d(s.pool, s.msg, {});
        auto* list = d.findChild<QListWidget*>("PrintPicks");
        EXPECT_EQ(shown(*list), order);
        // Row 6 shows Zimmer, who was entered first, so the row carries player number 1.
        EXPECT_EQ(list->item(6)->data(Qt::UserRole).toInt(), 1);

        // Each search selects in that order and adds to what is selected.
        auto* search = d.findChild<QLineEdit*>("SearchFor");
        // Each key is a search of its own. Even the single "z" finds zed, which sorts ahead of
        // Zimmer, so typing the word adds no other player on the way.
        QTest::keyClicks(search, "zed");
        search->clear();
        QTest::keyClicks(search, "de l");
        search->clear();
        QTest::keyClicks(search, QString(QChar(0xC9)));
        QStringList selected;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected()) selected << list->item(i)->text();
        // Emptied, the box finds the first entry.
        EXPECT_EQ(selected, (QStringList{"ada", "de la Cruz", "zed", "\u00c9mile"}));
        QTest::mouseClick(d.findChild<QPushButton*>("BUT_Ok"), Qt::LeftButton);
        ASSERT_TRUE(d.PicksSelected());
    }
    // The report window is built from the saved print flags, so it must list the same four players
    // in the same order.
    auto pp = s.Open(zb::ReportCode::PlayerPicks);
    EXPECT_EQ(shown(*pp->PlayerList), (QStringList{"ada", "de la Cruz", "zed", "\u00c9mile"}));
}

// The dialog opens typing into Search For: a name typed at once adds its
// player to what is selected instead of the list's type-ahead replacing it.
TEST(PlayerSelectionDialog, OpensWithTheFocusInSearchFor) {
    Selection s;
    AddPlayers(s.pool, {"Snowden", "Smith", "Adams", "Young"});
    PrtPicks d(s.pool, s.msg, {});
    auto* list = d.findChild<QListWidget*>("PrintPicks");
    auto* search = d.findChild<QLineEdit*>("SearchFor");
    list->item(0)->setSelected(true);  // Adams
    list->item(3)->setSelected(true);  // Young
    d.show();
    // A widget gets the keyboard focus only in an active window, so both waits come before the
    // focus is checked.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }));
    EXPECT_EQ(QApplication::focusWidget(), search);
    // "s" finds Smith, "sn" Snowden; each adds to the selection.
    QTest::keyClicks(QApplication::focusWidget(), "sn");
    EXPECT_EQ(search->text(), "sn");
    QStringList selected;
    for (QListWidgetItem* item : list->selectedItems()) selected << item->text().trimmed();
    // The order of selectedItems is not something to rely on, so the names are sorted before they
    // are compared.
    selected.sort();
    EXPECT_EQ(selected, (QStringList{"Adams", "Smith", "Snowden", "Young"}));
    d.reject();
}

TEST(PageOrientationDialog, DefaultsUseCurrentAndUnchangedOk) {
    Selection s;
    // Row 14 is the tournament news. Its saved "L" differs from the default and lasts through all
    // three windows, so the reset at the end has something to undo.
    s.pool.Report.TournamentNewsOrientation = "L";
    s.pool.Report.DualSidedBracketsOrientation = "P";
    {
        frmPage d(s.pool, s.msg, {});
        EXPECT_TRUE(d.findChild<QRadioButton*>("Landscape_14")->isChecked());
        EXPECT_EQ(d.findChild<QLabel*>("ReportName_15")->text(), "Report Package:");
        QTest::mouseClick(d.findChild<QPushButton*>("BUT_Ok"), Qt::LeftButton);
        // OK without a change must not mark the pool as changed.
        EXPECT_FALSE(s.pool.PoolChanged);
        EXPECT_EQ(s.pool.Report.TournamentNewsOrientation.Str(), "L");
    }
    {
        frmPage d(s.pool, s.msg, {});
        // One orientation for all reports makes the choices by report meaningless, so both buttons
        // of every row go off.
        d.findChild<QRadioButton*>("RB_UseCurrent")->click();
        for (int i = 0; i < kOrientationRows; ++i) {
            EXPECT_FALSE(d.findChild<QRadioButton*>(QString("Portrait_%1").arg(i))->isEnabled()) << i;
            EXPECT_FALSE(d.findChild<QRadioButton*>(QString("Landscape_%1").arg(i))->isEnabled()) << i;
        }
        QTest::mouseClick(d.findChild<QPushButton*>("BUT_Cancel"), Qt::LeftButton);
        // R is the mode in which each report has its own orientation; Cancel drops the switch away
        // from it.
        EXPECT_TRUE(s.pool.Report.OrientationMode.Is('R'));
        EXPECT_FALSE(s.pool.PoolChanged);
    }
    {
        // Opened in a mode other than R, the window has its rows disabled from the start.
        s.pool.Report.OrientationMode = "P";
        frmPage d(s.pool, s.msg, {});
        EXPECT_FALSE(d.findChild<QRadioButton*>("Landscape_0")->isEnabled());
        // Reset changes the window's choices and OK then stores them, including the return to
        // orientation by report.
        QTest::mouseClick(d.findChild<QPushButton*>("BUT_Reset"), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QPushButton*>("BUT_Ok"), Qt::LeftButton);
        EXPECT_TRUE(s.pool.PoolChanged);
        // The expected values come from a new record filled with the defaults for the same setup,
        // so the comparison follows the defaults if they change.
        ReportRecord fresh;
        ResetReportDefaults(fresh, s.pool.Setup);
        const auto got = LoadPageOrientation(s.pool.Report);
        EXPECT_TRUE(got.reportSpecific);
        EXPECT_EQ(got.landscape, LoadPageOrientation(fresh).landscape);
        EXPECT_TRUE(got.landscape[0]);
        // The landscape saved for row 14 at the start of the test has gone back to portrait.
        EXPECT_FALSE(got.landscape[14]);
    }
}
