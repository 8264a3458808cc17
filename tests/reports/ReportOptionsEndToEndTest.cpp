// What the organiser sets in the report options shows in the next report:
// a current standings title, column order and width and a place limit
// changed in the window appear in the HTML page, the PDF and the export.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QString>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>
#include <QRadioButton>
#include <QTableWidget>
#include <QWidget>

#include "support/StartupDialogs.h"
#include "ExportFixture.h"
#include "PaperRunFixture.h"
#include "PdfTools.h"
#include "ReportsFixture.h"
#include "ScriptedChooser.h"
#include "mainwindow/frame/ui/MainWindowRun.h"
#include "setup/ModalDriver.h"
#include "platform/PaperQt.h"
#include "platform/QtMessagePort.h"
#include "reports/framework/ui/PrintIt.h"
#include "reports/options/ui/ReportsPage.h"
#include "reports/options/ui/frmReportOptions.h"
#include "scoring/SizePlayers.h"
#include "shell/PoolTrust.h"
#include "model/WholeFile.h"
#include "shell/ui/Program.h"
#include "support/StoredPathBytes.h"

using namespace zb;
namespace fs = std::filesystem;

namespace {

// Three players: all of round 1 right, half of it, none.
Pool RoEndPool() {
    Pool pool = zbtest::ReportPool();
    pool.Setup.StandardScoring = "Y";
    pool.Setup.StandardPoints = {1, 2, 4, 8, 16, 32};
    zbtest::DecideRounds(pool, 1);
    zbtest::SizePlayers(pool, 3);
    for (int g = 1; g <= 32; ++g) {
        const auto i = static_cast<std::size_t>(g);
        pool.Players.PlayerPicks[1][i] = pool.Pairings.Result[i - 1];
        if (g <= 16) pool.Players.PlayerPicks[2][i] = pool.Pairings.Result[i - 1];
    }
    pool.Players.PlayerIds[1] = "Ann";
    pool.Players.PlayerIds[2] = "Bob";
    pool.Players.PlayerIds[3] = "Cy";
    pool.RoundsCompleted = 1;
    return pool;
}

// The current standings edited in the window: a title, "Total Points" first
// and "Place" third, the ID 30% wide and the first 2 places only.
void RoEndEdit(Pool& pool) {
    zbtest::FakeMessagePort port;
    Messages msg(port);
    ReportOptionsOpening opening;
    opening.FromSelection = true;
    opening.Report = 1;
    opening.HandedTitle = "Current Standings";
    frmReportOptions dialog(pool, msg, ReportOptionsServices{}, opening);
    dialog.show();
    dialog.findChild<QLineEdit*>("TXT_Report2Title")->setText("Office Leaders");
    auto* grid = dialog.findChild<QTableWidget*>("ReportFields(1)");
    grid->item(0, 3)->setText("3");   // Place
    grid->item(2, 3)->setText("1");   // Total Points
    grid->item(1, 3)->setText("2");   // ID
    grid->item(1, 4)->setText("30");  // ID width
    grid->item(4, 4)->setText("8");   // Predicted champion, giving the 8
    dialog.findChild<QRadioButton*>("Report2AllPlaces")->setChecked(true);
    dialog.findChild<QLineEdit*>("TXT_Report2PlaceCount")->setText("2");
    dialog.BUT_Ok->click();
    ASSERT_TRUE(dialog.OkPressed()) << port.LastText();
}

}  // namespace

TEST(ReportOptionsEndToEnd, StandingsSettingsShowInThePageThePdfAndTheExport) {
    Pool edited = RoEndPool();
    RoEndEdit(edited);
    ASSERT_TRUE(edited.PoolChanged);
    ASSERT_EQ(edited.Report.CurrentStandingsFieldOrder[2], 1);

    // The HTML page.
    zbtest::DriverHarness h;
    const zb::StoredPath out = h.pool.Setup.OutputFolder.Path();
    h.pool = edited;
    h.pool.Setup.OutputFolder = out;
    h.flags.StandingsMode = StandingsKind::Current;
    h.Print(zb::ReportCode::Standings);
    ASSERT_EQ(h.flags.CancelFlag, CancelState::Finished) << h.port.LastText();
    const std::string html = ReadWholeFile(zb::PathFromStored(h.pool.Setup.OutputFolder.Path()) / "currentstandings.html").bytes;
    EXPECT_NE(html.find("Office Leaders"), std::string::npos);
    const auto total = html.find(">Total<br>Points</th>");
    const auto place = html.find(">Place</th>");
    ASSERT_NE(total, std::string::npos) << html;
    ASSERT_NE(place, std::string::npos);
    EXPECT_LT(total, place);
    EXPECT_NE(html.find("width=\"30%\""), std::string::npos);
    EXPECT_NE(html.find(">Ann</td>"), std::string::npos);
    EXPECT_NE(html.find(">Bob</td>"), std::string::npos);
    EXPECT_EQ(html.find(">Cy</td>"), std::string::npos);

    // The PDF of the paper report.
    zbtest::PaperRun p;
    p.pool = edited;
    p.flags.StandingsMode = StandingsKind::Current;
    p.Print(zb::ReportCode::Standings);
    ASSERT_NE(p.flags.CancelFlag, CancelState::Stopped) << p.port.LastText();
    ASSERT_FALSE(p.Doc().pages.empty());
    const QString pdf = QString::fromStdString((zbtest::MakeTempDir("ropdf") / "standings.pdf").string());
    WritePdfFile(p.Doc(), pdf);
    const QString text = zbtest::PdfTool("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(text.contains("Office Leaders")) << text.toStdString();
    EXPECT_TRUE(text.contains("Ann"));
    EXPECT_TRUE(text.contains("Bob"));
    EXPECT_FALSE(text.contains("Cy"));
    // Column order on the page: the ID sits right of the points, left of the place.
    const PaperOp* ann = p.Find(0, "Ann");
    const PaperOp* placeHeading = p.Find(0, "Place");
    ASSERT_TRUE(ann && placeHeading);
    EXPECT_LT(ann->x1, placeHeading->x1);

    // The export.
    zbtest::ExportHarness e;
    e.pool = edited;
    const std::string file = e.Export(zb::ReportCode::Standings, 'C');
    ASSERT_FALSE(file.empty()) << e.port.LastText();
    const std::string records = zbtest::CsvRecords(e.files.path, "");
    // The export keeps its own choice of fields; the place limit holds there too.
    EXPECT_NE(records.find("Ann"), std::string::npos);
    EXPECT_NE(records.find("Bob"), std::string::npos);
    EXPECT_EQ(records.find("Cy"), std::string::npos) << records;
}

// The body's data font and odd-row back colour set on the Body page draw
// the paper rows: the font in the PDF, the fill behind the first row.
TEST(ReportOptionsEndToEnd, BodyFontAndOddRowColourShowInThePdf) {
    Pool edited = RoEndPool();
    {
        zbtest::FakeMessagePort port;
        Messages msg(port);
        zbtest::ScriptedChooser chooser;
        chooser.outcome = ChooserOutcome::Confirmed;
        ReportOptionsServices services;
        services.Chooser = &chooser;
        frmReportOptions dialog(edited, msg, std::move(services), ReportOptionsOpening{});
        dialog.show();
        dialog.ReportStrip->setCurrentIndex(4);
        chooser.font = {"Courier New", 14, true, false};
        dialog.findChild<QPushButton*>("BUT_DataFont")->click();
        chooser.color = 0x336699;
        dialog.findChild<QToolButton*>("BUT_DataOddBackColorCustom")->click();
        dialog.BUT_Ok->click();
        ASSERT_TRUE(dialog.OkPressed()) << port.LastText();
    }

    zbtest::PaperRun p;
    p.pool = edited;
    p.flags.StandingsMode = StandingsKind::Current;
    p.Print(zb::ReportCode::Standings);
    ASSERT_NE(p.flags.CancelFlag, CancelState::Stopped) << p.port.LastText();
    const PaperOp* ann = p.Find(0, "Ann");
    ASSERT_TRUE(ann);
    const PaperFont& font = p.Doc().fonts.at(static_cast<std::size_t>(ann->font));
    EXPECT_EQ(font.name, "Courier New");
    EXPECT_EQ(font.size, 14);
    EXPECT_TRUE(font.bold);
    bool filled = false;
    for (const PaperOp& fill : p.Fills(0)) {
        filled = filled || ((fill.color == 0x336699 || fill.fillColor == 0x336699) && fill.y1 <= ann->y1 && fill.y2 >= ann->y1);
    }
    EXPECT_TRUE(filled) << "no odd-row fill behind the first row";

    const QString pdf = QString::fromStdString((zbtest::MakeTempDir("ropdfbody") / "standings.pdf").string());
    WritePdfFile(p.Doc(), pdf);
    EXPECT_TRUE(zbtest::PdfTool("pdffonts", {pdf}).contains("LiberationMono-Bold"));
    // The row's words are drawn at 14 points: their boxes are taller than 12.
    const QString boxes = zbtest::PdfTool("pdftotext", {"-bbox", pdf, "-"});
    const auto m = QRegularExpression(QStringLiteral("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">Ann<"))
                       .match(boxes);
    ASSERT_TRUE(m.hasMatch()) << boxes.toStdString();
    EXPECT_GT(m.captured(2).toDouble() - m.captured(1).toDouble(), 12.0);
}

namespace {

// Runs `act` on the next modal window of class W once it is up.
template <class W>
void RoEndWhenModal(std::function<void(W*)> act) {
    auto* timer = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(timer, &QTimer::timeout, [timer, started, act] {
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget()); w && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(w);
        } else if (started->elapsed() > 15000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the window did not come up";
            if (QWidget* other = QApplication::activeModalWidget()) other->close();
        }
    });
    timer->start(30);
}

struct RoEndProgram {
    // A first run would stop at the welcome and the tip of the day.
    zbtest::StartupDialogCloser startupDialogs;
    fs::path home = zbtest::MakeTempDir("rohome");
    fs::path dir = zbtest::MakeTempDir("roprogram");
    QtMessagePort port;
    std::unique_ptr<Program> program;
    std::unique_ptr<MainWindowRun> run;
    RoEndProgram() {
        fs::copy_file(zbtest::ShippedData("TEMPLATE.DAT"), home / "TEMPLATE.DAT");
        program = std::make_unique<Program>(home, port, dir / "settings.ini", dir / "key");
        run = std::make_unique<MainWindowRun>(*program, nullptr);
        run->LoadMainWindow();
    }
    void Trigger(const char* item) {
        QAction* action = run->Window().Action(QString::fromLatin1(item));
        ASSERT_TRUE(action) << item;
        action->trigger();
    }
};

}  // namespace

// The Reports menu opens the window on General; the report selection
// dialog's Options opens it on its report with the typed title, and takes
// the stored title back after Ok.
TEST(ReportOptionsEndToEnd, MenuAndSelectionDialogOpenTheWindow) {
    RoEndProgram p;
    int tab = -1;
    RoEndWhenModal<frmReportOptions>([&tab](frmReportOptions* d) {
        tab = d->ReportStrip->currentIndex();
        // With ZB_TOUR_SHOTS set under a real display, the pages are photographed.
        zbtest::Shot("options-general.png");
        d->ReportStrip->setCurrentIndex(1);
        for (const int report : {1, 0, 4, 5, 10, 16}) {
            d->Reports()->ReportList->setCurrentIndex(report);
            emit d->Reports()->ReportList->activated(report);
            zbtest::Shot(("options-report" + std::to_string(report) + ".png").c_str());
        }
        d->ReportStrip->setCurrentIndex(6);
        zbtest::Shot("options-web.png");
        d->ReportStrip->setCurrentIndex(7);
        zbtest::Shot("options-paper.png");
        for (const int page : {2, 3, 4, 5}) {
            d->ReportStrip->setCurrentIndex(page);
            zbtest::Shot(("options-style" + std::to_string(page) + ".png").c_str());
        }
        d->BUT_Cancel->click();
    });
    p.Trigger("MNU_Report_Options");
    EXPECT_EQ(tab, 0);

    p.program->session.settings.PrefDisplayReportSelection = "Y";
    zbtest::SizePlayers(p.program->session.pool, 2);
    std::string shownTitle, afterOk;
    int shownReport = -1;
    RoEndWhenModal<PrintIt>([&](PrintIt* selection) {
        selection->findChild<QLineEdit*>("TXT_ReportTitle")->setText("Top Ten");
        RoEndWhenModal<frmReportOptions>([&](frmReportOptions* d) {
            shownReport = d->Reports()->ShownReport();
            auto* title = d->findChild<QLineEdit*>("TXT_Report2Title");
            shownTitle = title->text().toStdString();
            title->setText("Top Ten Today");
            d->BUT_Ok->click();
        });
        selection->findChild<QPushButton*>("ReportOptions")->click();
        afterOk = selection->findChild<QLineEdit*>("TXT_ReportTitle")->text().toStdString();
        selection->findChild<QPushButton*>("Can_But")->click();
    });
    p.Trigger("MNU_Print_Current_Standings");
    EXPECT_EQ(shownReport, 1);
    EXPECT_EQ(shownTitle, "Top Ten");
    EXPECT_EQ(afterOk, "Top Ten Today");
    EXPECT_EQ(p.program->session.pool.Report.CurrentStandingsTitle.RTrimmed(), "Top Ten Today");
}

// A folder typed on the Web page is the organiser's as it stands when Ok is
// pressed: swapped for a link afterwards, it is refused.
TEST(ReportOptionsEndToEnd, AFolderTypedOnTheWebPageIsUsedAsItStoodAtOk) {
    RoEndProgram p;
    Pool& pool = p.program->session.pool;
    const fs::path typed = zbtest::MakeTempDir("typedreports");
    RoEndWhenModal<frmReportOptions>([&typed](frmReportOptions* d) {
        d->ReportStrip->setCurrentIndex(6);
        d->findChild<QLineEdit*>("TXT_ReportDir")->setText(QString::fromStdString(typed.string() + "/"));
        d->BUT_Ok->click();
    });
    p.Trigger("MNU_Report_Options");
    const zb::PathFence fence{zbtest::MakeTempDir("fence"), {}};
    EXPECT_TRUE(zb::OpenConfirmedFolder(zb::ConfirmedPoolPath(pool, PathSetting::OutputFolder, fence), false).folder);
    fs::rename(typed, typed.string() + ".old");
    fs::create_symlink(zbtest::MakeTempDir("documents"), typed);
    EXPECT_FALSE(zb::OpenConfirmedFolder(zb::ConfirmedPoolPath(pool, PathSetting::OutputFolder, fence), false).folder);
    pool.PoolChanged = false;
}
