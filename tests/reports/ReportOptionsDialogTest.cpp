// The report options window driven as the organiser does: where it opens,
// Ok, Cancel and the close box on the screen copy, checks when a page is
// left and at Ok, the field grids' editing rules and questions, Defaults,
// the package list and the listing filter.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QString>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QWidget>

#include "ReportsFixture.h"
#include "ScriptedChooser.h"
#include "model/RecordCodec.h"
#include "platform/StoredText.h"
#include "reports/options/ui/ReportsPage.h"
#include "reports/options/ui/frmReportOptions.h"

using namespace zb;

namespace {

using RoDialogChooser = zbtest::ScriptedChooser;

// One report options window together with what it works on. The window is declared last so that it
// is destroyed first, while the pool, messages and chooser it was given still exist; msg likewise
// needs port built before it. The services capture this, so an RoDialog has to stay where it was
// built.
struct RoDialog {
    zbtest::FakeMessagePort port;
    RoDialogChooser chooser;
    Messages msg{port};
    Pool pool = zbtest::ReportPool();
    std::vector<int> help;
    std::vector<StandingsKind> scenarioKinds;
    bool scenariosAllowed = false;
    std::unique_ptr<frmReportOptions> dialog;

    // Sizes other than 64 decide which rounds the window offers, so the pool size and the report
    // pool size are set alike. PoolChanged starts false, so a later true can come only from the
    // window or its services.
    explicit RoDialog(int size = 64) {
        pool.Setup.PoolSize = static_cast<std::int16_t>(size);
        pool.Setup.ReportPoolSize = static_cast<std::int16_t>(size);
        pool.Template.HistoryFile = "history.dat";
        pool.PoolChanged = false;
    }
    // From the selection dialog, whose title box holds the stored title unless `title` is given.
    void Open(std::optional<int> report = std::nullopt, std::optional<std::string> title = std::nullopt) {
        ReportOptionsServices s;
        s.ShowHelp = [this](int t) { help.push_back(t); };
        s.Chooser = &chooser;
        // Notes every scenario question and answers with whatever scenariosAllowed holds at that
        // moment, so a test can change the answer while the window is open.
        s.CheckScenarios = [this](StandingsKind k) {
            scenarioKinds.push_back(k);
            return scenariosAllowed;
        };
        // Stands in for the page setup window: it writes to the pool itself, not to the options
        // window's screen copy, which is why Cancel cannot take its change back.
        s.ShowPageSetup = [this] {
            pool.Report.CurrentStandingsOrientation = "P";
            pool.PoolChanged = true;
        };
        // Without a report number the window opens as from the menu; with one it opens as from the
        // selection dialog and is handed a title, the report's list text unless the test gives
        // another.
        ReportOptionsOpening o;
        o.FromSelection = report.has_value();
        o.Report = report.value_or(0);
        if (report) o.HandedTitle = title.value_or(std::string(ReportListText(*report)));
        // On a second Open the new window is built before the assignment destroys the old one.
        // Pointers to the old window's widgets are dangling afterwards and must be fetched again.
        dialog = std::make_unique<frmReportOptions>(pool, msg, std::move(s), o);
        dialog->show();
    }
    template <class W>
    W* Get(const QString& name) {
        // Widgets are found by object name. The expectation does not stop the test, but it prints
        // the missing name before the caller uses the null pointer.
        auto* w = dialog->findChild<W*>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    // Grids take the report's number counted from 0, as the report list does, while the names of
    // text boxes count from 1: Grid(1) belongs with TXT_Report2Title.
    QTableWidget* Grid(int g) { return Get<QTableWidget>(QStringLiteral("ReportFields(%1)").arg(g)); }
    QTabWidget* Strip() { return dialog->ReportStrip; }
    // The texts of the boxes shown, in order. Comparing the whole vector also proves that no
    // further box appeared.
    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const auto& b : port.boxes) t.push_back(b.text);
        return t;
    }
};

}  // namespace

TEST(ReportOptionsDialog, OpensOnGeneralFromTheMenuAndOnTheReportFromTheSelection) {
    RoDialog menu;
    menu.Open();
    EXPECT_EQ(menu.dialog->windowTitle(), "Report Options");
    EXPECT_EQ(menu.Strip()->currentIndex(), 0);
    EXPECT_EQ(menu.dialog->CurrentTab(), 'G');
    menu.dialog->BU_Help->click();
    // The help topic follows the page in front: 7 here on General, 47 below for the package on the
    // Reports page.
    EXPECT_EQ(menu.help, std::vector<int>{7});
    EXPECT_TRUE(menu.port.boxes.empty());

    RoDialog package;
    package.Open(16);
    EXPECT_EQ(package.Strip()->currentIndex(), 1);
    EXPECT_EQ(package.Strip()->tabText(7), "Paper/PDF");
    // Number 16 is the package itself, one past the sixteen reports 0 to 15 its list holds. Its
    // frame is named with 99 instead of following the count from 1.
    EXPECT_EQ(package.dialog->Reports()->ShownReport(), 16);
    EXPECT_TRUE(package.Get<QWidget>("Report99Frame")->isVisible());
    EXPECT_EQ(package.Get<QListWidget>("PackageList")->count(), 16);
    package.dialog->BU_Help->click();
    EXPECT_EQ(package.help, std::vector<int>{47});

    // The title typed in the selection dialog is shown and stored, and by
    // itself does not mark the pool changed.
    RoDialog listing;
    listing.Open(4, "  Everyone  ");
    // The handed title is trimmed at both ends before it is shown, and Ok stores the trimmed text.
    EXPECT_EQ(listing.Get<QLineEdit>("TXT_Report5Title")->text(), "Everyone");
    EXPECT_EQ(listing.Get<QComboBox>("ReportList")->currentIndex(), 4);
    listing.dialog->BUT_Ok->click();
    EXPECT_TRUE(listing.dialog->OkPressed());
    EXPECT_EQ(listing.dialog->ReportOptionsPage(), 4);
    EXPECT_EQ(listing.pool.Report.PlayerListingTitle.RTrimmed(), "Everyone");
    EXPECT_FALSE(listing.pool.PoolChanged);
}

TEST(ReportOptionsDialog, CancelAndTheCloseBoxLeaveTheRecordByteIdenticalButOrientationWritesThrough) {
    for (const bool closeBox : {false, true}) {
        RoDialog d;
        // Comparing the encoded record covers its stored fields at once, so a stray write to a
        // field this test never names would show too.
        const auto before = EncodeRecord(d.pool.Report);
        d.Open(1);
        // Three kinds of edit are left pending: a text, a grid tick and the defaults. None may
        // reach the record before Ok.
        d.Get<QLineEdit>("TXT_Report2Title")->setText("Changed");
        d.Grid(1)->item(0, 1)->setCheckState(Qt::Unchecked);
        d.dialog->Reports()->SetDefaults();
        if (closeBox) {
            d.dialog->close();
        } else {
            d.dialog->BUT_Cancel->click();
        }
        // 99 tells the caller that the window ended without Ok; after Ok this is the number of the
        // report shown, as 4 in the test above.
        EXPECT_EQ(d.dialog->ReportOptionsPage(), 99);
        EXPECT_TRUE(EncodeRecord(d.pool.Report) == before);
        EXPECT_FALSE(d.pool.PoolChanged);
    }
    RoDialog o;
    o.Open();
    o.dialog->BUT_Orientation->click();
    o.dialog->BUT_Cancel->click();
    EXPECT_TRUE(o.pool.Report.CurrentStandingsOrientation.Is('P'));
    EXPECT_TRUE(o.pool.PoolChanged);
}

TEST(ReportOptionsDialog, OkWithoutEditsChangesNothingInASixteenLinePool) {
    RoDialog d(16);
    d.pool.Report.SummarySort = 3;  // round 1: not a round of this pool
    // A 16-line pool keeps no paper widths for the rounds it skips.
    d.pool.Report.Round1WidthS = d.pool.Report.Round2WidthS = 0;
    d.pool.Report.Round1WidthD = d.pool.Report.Round2WidthD = 0;
    // The template's styles as a loaded pool holds them (blank ones are stored as their list shows them).
    d.pool.Report.PaperBracketStyle = "S";
    d.pool.Report.WebBracketStyle = "D";
    d.pool.Report.IncludeRegions = "Y";
    const auto before = EncodeRecord(d.pool.Report);
    d.Open(10);
    EXPECT_EQ(d.Get<QComboBox>("SummarySort")->count(), 11);
    // The stored sort matches no entry, so the list shows no choice. Ok must then keep the stored
    // 3 rather than write the empty selection, or the comparison below fails.
    EXPECT_EQ(d.Get<QComboBox>("SummarySort")->currentIndex(), -1);
    // Rows of rounds a 16-line pool skips are hidden, not removed, so row numbers stay the same
    // for every pool size.
    EXPECT_TRUE(d.Grid(10)->isRowHidden(1));
    EXPECT_FALSE(d.Grid(10)->isRowHidden(3));
    d.dialog->BUT_Ok->click();
    EXPECT_TRUE(d.dialog->OkPressed());
    EXPECT_TRUE(EncodeRecord(d.pool.Report) == before);
    EXPECT_FALSE(d.pool.PoolChanged);
    EXPECT_TRUE(d.port.boxes.empty()) << d.port.LastText();
}

TEST(ReportOptionsDialog, LeavingAPageOrOkIsRefusedWhileAValueIsWrong) {
    RoDialog d;
    const auto before = EncodeRecord(d.pool.Report);
    d.Open(1);
    QLineEdit* usage = d.Get<QLineEdit>("TXT_Report2PageUsage");
    usage->setText("0");
    d.Strip()->setCurrentIndex(0);
    // The strip has already moved when the check runs, so the refusal has to move it back. That
    // step back must not check again: exactly one message is expected.
    EXPECT_EQ(d.Strip()->currentIndex(), 1);
    EXPECT_EQ(d.Texts(), std::vector<std::string>{"Page usage % must be between 1 and 100."});

    // Once the value is right the page may be left.
    usage->setText("100");
    d.port.boxes.clear();
    d.Strip()->setCurrentIndex(6);
    EXPECT_EQ(d.Strip()->currentIndex(), 6);
    EXPECT_TRUE(d.port.boxes.empty()) << d.port.LastText();
    EXPECT_EQ(d.dialog->HelpContextId(), 19);

    // Ok checks the Reports page even from another page, and brings it forward.
    d.port.boxes.clear();
    d.Get<QLineEdit>("TXT_Report13PlaceCount")->setText("abc");
    // The count is checked even though all places are chosen and it would not be used.
    d.Get<QRadioButton>("Report13AllPlaces")->setChecked(true);
    d.dialog->BUT_Ok->click();
    EXPECT_FALSE(d.dialog->OkPressed());
    EXPECT_TRUE(d.dialog->isVisible());
    EXPECT_EQ(d.Strip()->currentIndex(), 1);
    // Report 1 was the one shown before. Ok brings forward the page and also the report that holds
    // the wrong value, so the organiser sees what to correct.
    EXPECT_EQ(d.dialog->Reports()->ShownReport(), 12);
    EXPECT_EQ(d.Texts(), std::vector<std::string>{"Number of places must be numeric."});
    EXPECT_TRUE(EncodeRecord(d.pool.Report) == before);
}

// A text the record keeps in a field of fixed room counts its places as
// stored; one place over is refused on Ok from any page, which comes forward,
// and nothing is written.
TEST(ReportOptionsDialog, TextsOverTheirFieldsRoomAreRefusedByName) {
    const struct {
        const char* box;
        const char* field;
        std::size_t room;
    } cases[] = {
        {"TXT_Report3Title", "Title", 25},           {"Instructions1", "Instructions Line 1", 50},
        {"TXT_CustomFooter", "Custom Footer", 200},  {"TXT_ReportDir", "Destination Folder", 255},
        {"TXT_BackImage", "Background Image URL", 100},
    };
    // Stored, the letter is written as a seven-place code, but the box shows it as a single
    // letter. A check that counted letters on the screen would let the long text through.
    const std::string exact = "&#1063;";  // seven places
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        for (const bool over : {false, true}) {
            RoDialog d;
            const auto before = EncodeRecord(d.pool.Report);
            d.Open(1);
            QLineEdit* box = d.Get<QLineEdit>(QLatin1String(c.box));
            // For the title with room 25 this is 7 + 18 = 25 places, which fits, and 7 + 19 = 26
            // when over, which is refused.
            box->setText(FromStored(exact + std::string(c.room - 7 + (over ? 1 : 0), 'a')));
            d.Strip()->setCurrentIndex(0);
            // Leaving the page may already have raised a message, which is dropped here so that
            // the texts compared below are those of Ok alone.
            d.port.boxes.clear();
            d.dialog->BUT_Ok->click();
            if (!over) {
                EXPECT_TRUE(d.dialog->OkPressed()) << d.port.LastText();
                continue;
            }
            EXPECT_FALSE(d.dialog->OkPressed());
            EXPECT_EQ(d.Texts(), std::vector<std::string>{std::string(c.field) + " is too long: " +
                                                          std::to_string(c.room + 1) + " places, at most " +
                                                          std::to_string(c.room) +
                                                          "; a letter outside the Western European alphabet takes 6 to 10."});
            // A box on a page behind another is not visible, so this shows that its page was
            // brought forward.
            EXPECT_TRUE(box->isVisible());
            EXPECT_TRUE(EncodeRecord(d.pool.Report) == before);
        }
    }
}

TEST(ReportOptionsDialog, GridEditingRulesAndTheRepairQuestions) {
    RoDialog d;
    d.pool.Setup.PlayerInfoLabel[0] = "(Not used)";
    d.Open(1);
    QTableWidget* g = d.Grid(1);
    // Unticking empties Pos and Width and locks them.
    g->item(2, 1)->setCheckState(Qt::Unchecked);
    // Column 1 holds the tick, column 3 the position and column 4 the width.
    EXPECT_EQ(g->item(2, 3)->text(), "");
    EXPECT_EQ(g->item(2, 4)->text(), "");
    EXPECT_FALSE(g->item(2, 3)->flags() & Qt::ItemIsEditable);
    // A field the pool does not use cannot be ticked.
    g->item(15, 1)->setCheckState(Qt::Checked);
    EXPECT_EQ(g->item(15, 1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(d.port.LastText(), "You cannot include a field that has not been defined.");
    // The first scenario column asks whether scenarios can be worked out.
    g->item(24, 1)->setCheckState(Qt::Checked);
    EXPECT_EQ(g->item(24, 1)->checkState(), Qt::Unchecked);
    d.scenariosAllowed = true;
    g->item(24, 1)->setCheckState(Qt::Checked);
    EXPECT_EQ(g->item(24, 1)->checkState(), Qt::Checked);
    EXPECT_TRUE(g->item(24, 3)->flags() & Qt::ItemIsEditable);
    d.scenariosAllowed = false;
    g->item(20, 1)->setCheckState(Qt::Checked);  // another finish column: no question
    // Both questions come from row 24, the refused tick and the accepted one; row 20 added none.
    EXPECT_EQ(d.scenarioKinds, (std::vector<StandingsKind>{StandingsKind::Current, StandingsKind::Current}));
    g->item(20, 1)->setCheckState(Qt::Unchecked);
    // Row 2 gave up position 3 when it was unticked, and row 24 takes 10, so the positions now run
    // 1, 2, 4 to 10 with a gap at 3.
    g->item(24, 3)->setText("10");
    g->item(24, 4)->setText("4");

    // Ok: position 3 is missing (Yes renumbers), then the widths total 96 (Yes adjusts).
    d.port.boxes.clear();
    // The answers are used in the order the questions come: positions first, then widths.
    d.port.answers = {kAnswerYes, kAnswerYes};
    d.dialog->BUT_Ok->click();
    ASSERT_TRUE(d.dialog->OkPressed()) << d.port.LastText();
    ASSERT_EQ(d.port.boxes.size(), 2u);
    EXPECT_EQ(d.port.boxes[0].title, "Field Positions");
    EXPECT_NE(d.port.boxes[0].text.find("Position #3 not found."), std::string::npos);
    EXPECT_EQ(d.port.boxes[1].title, "Field Widths");
    EXPECT_NE(d.port.boxes[1].text.find("Current width is 96%"), std::string::npos);
    const ReportRecord& r = d.pool.Report;
    EXPECT_EQ(r.CurrentStandingsFieldOrder[2], 0);
    EXPECT_EQ(r.CurrentStandingsFieldWidth[2], 0);
    // Renumbering closes the gap and keeps the order: row 3 moves from 4 to 3, and row 24 from 10
    // to 9.
    EXPECT_EQ(r.CurrentStandingsFieldOrder[3], 3);
    EXPECT_EQ(r.CurrentStandingsFieldOrder[24], 9);
    // 6 22 8 16 8 8 16 8 4 -> the first four rows gain one each.
    EXPECT_EQ(r.CurrentStandingsFieldWidth[0], 7);
    // The widths fall 4 short of 100. Row 2 has no position and is passed over, so the extra
    // points go to rows 0, 1, 3 and 4, and row 5 keeps its 8.
    EXPECT_EQ(r.CurrentStandingsFieldWidth[3], 9);
    EXPECT_EQ(r.CurrentStandingsFieldWidth[4], 17);
    EXPECT_EQ(r.CurrentStandingsFieldWidth[5], 8);
    EXPECT_EQ(r.CurrentStandingsFieldWidth[24], 4);
    EXPECT_TRUE(d.pool.PoolChanged);
}

TEST(ReportOptionsDialog, DefaultsThenCancelOrOk) {
    RoDialog d(16);
    d.pool.Report.TournamentSummaryFieldOrder.fill(0);
    d.pool.Report.TournamentSummaryFieldOrder[0] = 1;
    d.pool.Report.TournamentSummaryFieldWidth[0] = 100;
    // This title belongs to report 4 while the window opens on report 10, so it shows that
    // Defaults reaches beyond the report in front.
    d.pool.Report.PlayerListingTitle = "Mine";
    const auto before = EncodeRecord(d.pool.Report);
    d.Open(10);
    d.dialog->BUT_Reset->click();
    EXPECT_EQ(d.Get<QLineEdit>("TXT_Report5Title")->text(), "Player Listing");
    EXPECT_EQ(d.Grid(10)->item(0, 4)->text(), "52");
    d.dialog->BUT_Cancel->click();
    EXPECT_TRUE(EncodeRecord(d.pool.Report) == before);

    RoDialog ok(16);
    // Cancel left the first pool's record as it was, so this window starts from the same changed
    // values and the defaults have something to replace.
    ok.pool.Report = d.pool.Report;
    ok.Open(10);
    ok.dialog->BUT_Reset->click();
    ok.dialog->BUT_Ok->click();
    ASSERT_TRUE(ok.dialog->OkPressed()) << ok.port.LastText();
    const ReportRecord& r = ok.pool.Report;
    EXPECT_EQ(r.TournamentSummaryFieldWidth[0], 52);
    EXPECT_EQ(r.TournamentSummaryFieldOrder[1], 0);
    // Rows 1 and 2 are rounds this pool skips, so the first round it plays, in row 3, takes
    // position 2 straight after row 0.
    EXPECT_EQ(r.TournamentSummaryFieldOrder[3], 2);
    EXPECT_EQ(r.TournamentSummaryFieldWidth[6], 12);
    EXPECT_EQ(r.PlayerListingTitle.RTrimmed(), "Player Listing");
    EXPECT_TRUE(ok.pool.PoolChanged);
}

TEST(ReportOptionsDialog, PackageRefusalsAndTheFilterOnAnUnusedField) {
    RoDialog d;
    d.pool.Setup.RoundByRound = "Y";
    d.pool.Setup.PlayerFlagLabel[0] = "(Not used)";
    d.pool.Report.PackageMembers = "YYYYYYYNNYYYNYYY";
    d.Open(16);
    QListWidget* list = d.Get<QListWidget>("PackageList");
    // Item 7 is the eighth letter of PackageMembers, an N. The refusal must put the tick back, or
    // Ok would store a Y there.
    list->item(7)->setCheckState(Qt::Checked);
    EXPECT_EQ(list->item(7)->checkState(), Qt::Unchecked);
    EXPECT_EQ(d.port.LastText(), "The Champions Summary report is not available for Round-by-Round tournaments.");
    list->item(0)->setCheckState(Qt::Unchecked);  // unchecking is always accepted

    d.Get<QComboBox>("ReportList")->setCurrentIndex(4);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
    // sends it to have the window react as to a real pick.
    emit d.Get<QComboBox>("ReportList")->activated(4);
    QRadioButton* info4 = d.Get<QRadioButton>("PrintWhereInfo4");
    EXPECT_EQ(info4->text(), "Print where: (Not used)");
    EXPECT_FALSE(d.Get<QComboBox>("YesNoInfo4")->isEnabled());
    info4->click();
    // Unlike the package tick and the grid tick, this choice is kept: the message only warns, and
    // the list beside it becomes usable.
    EXPECT_TRUE(info4->isChecked());
    EXPECT_TRUE(d.Get<QComboBox>("YesNoInfo4")->isEnabled());
    EXPECT_NE(d.port.LastText().find("This field currently has no defintion."), std::string::npos);

    d.port.boxes.clear();
    d.dialog->BUT_Ok->click();
    ASSERT_TRUE(d.dialog->OkPressed()) << d.port.LastText();
    // Only the first letter differs from the value set above: the accepted untick is stored, the
    // refused tick is not.
    EXPECT_EQ(d.pool.Report.PackageMembers.Trimmed(), "NYYYYYYNNYYYNYYY");
    EXPECT_TRUE(d.pool.Report.PlayerListingFilter.Is('4'));
    EXPECT_TRUE(d.pool.PoolChanged);
}

TEST(ReportOptionsDialog, CustomColoursAndTheInstructionsFont) {
    RoDialog d;
    d.pool.Report.WrongPickColor = 9;  // Navy
    d.pool.Report.WrongPickCustomColor = 0x112233;
    d.pool.Report.InstructionsFontName = "Arial";
    d.pool.Report.InstructionsSize = 10;
    d.pool.Report.InstructionsBold = " ";  // blank counts as on
    d.Open(5);
    auto* wrong = d.Get<QComboBox>("WrongPickForeColor");
    auto* button = d.Get<QToolButton>("BUT_WrongPickForeColorCustom");

    // Cancelled, then failed: nothing changes; a failure says so.
    button->click();
    d.chooser.outcome = ChooserOutcome::Failed;
    button->click();
    EXPECT_EQ(wrong->currentText(), "Navy");
    // The chooser starts from the stored custom colour both times, although the list stands on
    // Navy.
    EXPECT_EQ(d.chooser.colorStarts, (std::vector<std::int32_t>{0x112233, 0x112233}));
    EXPECT_EQ(d.Texts(), std::vector<std::string>{"An error has been encountered with the font/color dialog.\n\n"
                                                  "Error: 5/Invalid procedure call"});

    // Confirmed: "Custom" even for the colour of a named entry.
    d.chooser.outcome = ChooserOutcome::Confirmed;
    d.chooser.color = 0x800000;
    button->click();
    EXPECT_EQ(wrong->currentText(), "Custom");

    // Halves go to the even neighbour, so 10.5 becomes 10 and 11.5 becomes 12. A size of 300 is
    // held at 127, the most a signed byte takes.
    for (const auto& [size, stored] : std::vector<std::pair<double, int>>{{10.5, 10}, {11.5, 12}, {300, 127}}) {
        d.chooser.font = {std::string(60, 'F'), size, false, true};
        d.Get<QPushButton>("BUT_InstructionsFont")->click();
        d.dialog->BUT_Ok->click();
        ASSERT_TRUE(d.dialog->OkPressed()) << d.port.LastText();
        EXPECT_EQ(d.pool.Report.InstructionsSize, stored) << size;
        // Ok ended the window, so the next size needs a new one, which starts from the font just
        // stored.
        d.Open(5);
    }
    const ReportRecord& r = d.pool.Report;
    // 20 is stored for "Custom"; the colour itself goes to the field beside it.
    EXPECT_EQ(r.WrongPickColor, 20);
    EXPECT_EQ(r.WrongPickCustomColor, 0x800000);
    // Sixty letters were chosen, and the record keeps the first fifty.
    EXPECT_EQ(r.InstructionsFontName.Str(), std::string(50, 'F'));
    EXPECT_TRUE(r.InstructionsBold.Is('N'));
    EXPECT_TRUE(r.InstructionsItalic.Is('Y'));
    // Only the first start shows the values set at the top, with the blank bold read as on; later
    // ones begin from what an earlier Ok stored.
    EXPECT_TRUE(d.chooser.fontStarts[0].Bold);
    EXPECT_EQ(d.chooser.fontStarts[0].Name, "Arial");
    EXPECT_EQ(d.chooser.fontStarts[0].Size, 10);
    EXPECT_TRUE(d.pool.PoolChanged);
}
