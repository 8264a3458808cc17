// The Rules report from the Reports menu of the real main window, drawn on
// the printing control and sent to a PDF file (read back with pdfinfo and
// pdftotext) and to the preview.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <fstream>

#include "ReportsFixture.h"
#include "PdfTools.h"
#include "mainwindow/frame/ui/MainWindowRun.h"
#include "model/FieldSize.h"
#include "model/PlayerTable.h"
#include "platform/QtMessagePort.h"
#include "mainwindow/frame/ui/PreviewPane.h"
#include "mainwindow/players/ui/PlayerTree.h"
#include "reports/framework/ui/PrintIt.h"
#include "reports/framework/ui/PrintingControl.h"
#include "reports/framework/ui/PrtPicks.h"
#include "support/FileDialogs.h"
#include "reports/framework/ui/frmPage.h"
#include "shell/ui/Program.h"

using namespace zb;
namespace fs = std::filesystem;

namespace {

// Files the program hands to the desktop, caught before any viewer starts.
class OpenedFiles : public QObject {
    Q_OBJECT
public:
    // Local paths in the order they were handed over. The waits below take a non-empty list as the
    // sign that a PDF was written and passed on.
    std::vector<std::string> files;
public slots:
    // MenuRun registers this slot by its name as a string, so a rename or another parameter type
    // still compiles and shows only at run time. The slot table comes from the .moc file included
    // at the end.
    void open(const QUrl& url) { files.push_back(url.toLocalFile().toStdString()); }
};

// Gives 130 numbered rules, with a longer sentence at 10, 20 and so on up to 130. The tests expect
// this text to fill exactly three pages, so a change of count or wording can break their page
// counts.
std::string LongRules() {
    std::string text;
    for (int i = 1; i <= 130; ++i) {
        text += "Rule " + std::to_string(i) + ": entries close when the first game starts";
        if (i % 10 == 0) text += " and every later entry is refused, whoever sends it and whatever the reason";
        text += ".\r\n";
    }
    return text;
}

// Any message box is a failure here: it is recorded and closed so the test goes on.
void CloseStrayBoxes(QTimer& timer, std::vector<std::string>& seen) {
    // The list is captured by reference and has to outlive the polling. Other modal windows, such
    // as a file dialog, fail the cast and are left to the test that waits for them.
    QObject::connect(&timer, &QTimer::timeout, [&seen] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen.push_back(box->text().toStdString());
            box->accept();
        }
    });
    timer.start(100);
}

// Runs `act` on the next modal window of type T, once it is up.
template <class T, class F>
void OnNextModal(F act) {
    // Call this before the action that opens the window: a modal window may hold that action until
    // it closes, and the timer goes on firing inside the window's own event loop. The timer has no
    // parent and outlives this call, so it deletes itself on both ways out, and the clock is
    // shared with the lambda for the same reason.
    auto* timer = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(timer, &QTimer::timeout, [timer, started, act] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before act runs, because act may itself process events, as Shot does while
            // it waits. A timer still ticking would then run act a second time on the same window.
            timer->stop();
            timer->deleteLater();
            act(w);
        } else if (started->elapsed() > 15000) {
            // After 15 seconds the polling ends and a failure is recorded, but the test is not
            // aborted, so its own wait still has to run out.
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the window did not come up";
        }
    });
    timer->start(50);
}

// Types a file name into the next save or open dialog and accepts it.
void ChooseFile(const fs::path& path, QString* title = nullptr) {
    // The title is written later, from the event loop, so the string behind the pointer must still
    // exist when the dialog comes up. It is read before the name is typed because accepting closes
    // the dialog.
    OnNextModal<QFileDialog>([path, title](QFileDialog* d) {
        if (title) *title = d->windowTitle();
        zbtest::TypeNameAndAccept(d, path);
    });
}

// With ZB_SHOT_DIR set (under a real X display) the screen is saved as name.png.
void Shot(const char* name) {
    // Without the variable this returns at once, so ordinary runs pay neither for the wait nor for
    // the outside program.
    const char* dir = std::getenv("ZB_SHOT_DIR");
    if (!dir) return;
    // Lets the window paint before the whole screen is captured.
    QTest::qWait(300);
    QProcess::execute("import", {"-window", "root", QString::fromLatin1(dir) + "/" + name + ".png"});
}

// Runs the event loop in steps of 50 ms until done() holds or the time is up. The condition is
// asked repeatedly and once more at the end, so it must not change anything.
template <class P>
bool WaitFor(P done, int ms = 15000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QTest::qWait(50);
    // Asked afresh, so a condition that came true during the last step counts as success even
    // though the time has run out.
    return done();
}

// A whole program with its main window, living in two temporary folders and set up to print the
// rules from a file. A test picks the destination through PrefReportDefault, "4" for the preview
// and "5" for a PDF, arms the dialog helpers it needs, and then calls Trigger.
struct MenuRun {
    MenuRun() : home(zbtest::MakeTempDir("home")), dir(zbtest::MakeTempDir("program")) {
        fs::copy_file(zbtest::ShippedData("TEMPLATE.DAT"), home / "TEMPLATE.DAT");
        program = std::make_unique<Program>(home, port, dir / "settings.ini", dir / "key");
        run = std::make_unique<MainWindowRun>(*program, nullptr);
        program->session.settings.PrefFirstTime = "N";  // no welcome or tip to click away
        program->session.settings.PrefTipOfTheDay = "N";
        run->LoadMainWindow();
        Settings& s = program->session.settings;
        // With both windows off, a menu command goes straight to its destination. The selection
        // window test turns the first one on again.
        s.PrefDisplayReportSelection = "N";
        s.PrefDisplayPrinterSetup = "N";
        Pool& pool = program->session.pool;
        // Typed rules hold 1000 characters; three pages come from the organiser's file.
        const fs::path rules = dir / "rules.txt";
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // a report reads it. Binary mode keeps the "\r\n" pairs as they are.
        std::ofstream(rules, std::ios::binary) << LongRules();
        pool.Setup.RulesSource = "F";
        pool.Setup.RulesFile = zb::StoredFromPath(rules);
        pool.Setup.OutputFolder = zb::StoredFromPath((dir / "out"));
        QDesktopServices::setUrlHandler("file", &opened, "open");
        CloseStrayBoxes(boxes, stray);
    }
    // URL handlers belong to the process, not to one program, so each run takes its own off again
    // before the next test registers another.
    ~MenuRun() { QDesktopServices::unsetUrlHandler("file"); }

    // A name without an action fails the assertion, which leaves this method but not the test. The
    // command may still have work queued when trigger() returns, which is why callers wait for a
    // visible result.
    void Trigger(const char* item) {
        QAction* action = run->Window().Action(QString::fromLatin1(item));
        ASSERT_TRUE(action);
        action->trigger();
    }

    // The order of declaration matters: the folders exist before the constructor body uses them,
    // and on destruction the window run goes first, then the program, then the port it was given.
    fs::path home, dir;
    QtMessagePort port;
    std::unique_ptr<Program> program;
    std::unique_ptr<MainWindowRun> run;
    OpenedFiles opened;
    QTimer boxes;
    std::vector<std::string> stray;
};

}  // namespace

// The save dialog is worked by hand here instead of through ChooseFile: "rules" is typed without
// an extension, and the opened path has to be rules.pdf.
TEST(ProgramPaper, RulesFromTheMenuAsPdfHaveTitleAndBandOnEveryPage) {
    MenuRun m;
    m.program->session.settings.PrefReportDefault = "5";
    const fs::path pdf = m.dir / "rules.pdf";
    QString dialogTitle;
    // Armed before Trigger so that it fires while the save dialog is up.
    QTimer::singleShot(200, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr) << "no save dialog";
        dialogTitle = d->windowTitle();
        d->setDirectory(QString::fromStdString(m.dir.string()));
        d->findChild<QLineEdit*>("fileNameEdit")->setText("rules");  // the extension comes by itself
        // QFileDialog declares accept() protected. The call through QDialog, where it is public,
        // still reaches the override because the method is virtual.
        static_cast<QDialog*>(d)->accept();
    });
    m.Trigger("MNU_Print_Tournament_Rules");
    QElapsedTimer clock;
    clock.start();
    while (m.opened.files.empty() && clock.elapsed() < 15000) QTest::qWait(50);

    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(m.stray.empty()) << m.stray.front();
    EXPECT_EQ(dialogTitle, "Save PDF File As");
    ASSERT_EQ(m.opened.files, std::vector<std::string>{pdf.string()}) << "the PDF was not opened";
    const QString file = QString::fromStdString(pdf.string());
    const int count = zbtest::PdfPageCount(file);
    ASSERT_EQ(count, 3);
    for (int p = 1; p <= count; ++p) {
        const QString text = zbtest::PdfPageText(file, p);
        EXPECT_TRUE(text.contains("Tournament Rules")) << "page " << p;
        // Needs a line holding nothing but "Rules". The title does not match because "Tournament"
        // stands before the word, nor do the entries, which begin with "Rule" and a number.
        EXPECT_TRUE(QRegularExpression("(^|\\n)\\s*Rules\\s*\\n").match(text).hasMatch()) << "band on page " << p;
        EXPECT_TRUE(text.contains("Powered by Zembrook 2002")) << "credit on page " << p;
    }
    EXPECT_EQ(m.program->session.flags.CancelFlag, zb::CancelState::Finished);
}

TEST(ProgramPaper, RulesFromTheMenuGoToThePreviewAndCloseLeavesIt) {
    MenuRun m;
    m.program->session.settings.PrefReportDefault = "4";
    m.program->session.settings.PrefToolBar = "N";
    m.program->session.settings.PrefStatusBar = "Y";
    m.run->Window().show();
    m.Trigger("MNU_Print_Tournament_Rules");
    QElapsedTimer clock;
    clock.start();
    while (!m.run->Window().PreviewShown() && clock.elapsed() < 15000) QTest::qWait(50);

    EXPECT_TRUE(m.stray.empty()) << m.stray.front();
    ASSERT_TRUE(m.run->Window().PreviewShown());
    const ReportDocument& doc = m.run->Window().Printing()->Surface().Document();
    EXPECT_EQ(doc.pages.size(), 3u);
    EXPECT_EQ(doc.title, "Tournament Rules");
    EXPECT_FALSE(m.run->Window().MainMenusVisible());
    // Closing the main window while previewing only leaves the preview.
    m.run->Window().close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m.run->Window().PreviewShown(); }));
    EXPECT_TRUE(m.run->Window().MainMenusVisible());
}

// The organiser's first try: Rules to the preview, zoom, save as a report
// document, close, open it again, then the same report as a PDF.
TEST(ProgramPaper, PreviewZoomSaveCloseReopenThenPdf) {
    MenuRun m;
    frmMain& w = m.run->Window();
    m.program->session.settings.PrefReportDefault = "4";
    w.resize(1400, 900);
    w.show();
    m.Trigger("MNU_Print_Tournament_Rules");
    ASSERT_TRUE(WaitFor([&] { return w.PreviewShown(); }));
    Shot("1-preview");
    auto* pane = w.findChild<PreviewPane*>("PreviewPane");
    ASSERT_NE(pane, nullptr);
    const double zoom = pane->View()->Zoom();
    QTest::mouseClick(pane->Button(0), Qt::LeftButton);
    EXPECT_GT(pane->View()->Zoom(), zoom);
    Shot("2-zoomed");

    // A copy, not a reference: the comparison after reopening needs the document as it was before
    // the save, whatever the surface holds by then.
    const ReportDocument shown = w.Printing()->Surface().Document();
    const fs::path zbd = m.dir / "rules.zbd";
    QString title;
    ChooseFile(zbd, &title);
    QTest::mouseClick(pane->Button(3), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(zbd); }));
    EXPECT_EQ(title, "Save Report As");
    QTest::mouseClick(pane->CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(w.PreviewShown());
    Shot("3-closed");

    // Another report replaces the document; the saved one comes back whole.
    m.program->session.pool.Setup.RulesSource = "T";
    // The pool now holds one short rule, so a document drawn from it could not equal the saved
    // one.
    m.program->session.pool.Setup.RulesText = "Only one rule.";
    m.program->session.settings.PrefReportDefault = "3";
    m.program->session.settings.PrefDisplayPrinterSetup = "N";
    ChooseFile(zbd);
    m.Trigger("MNU_Report_Open_File");
    ASSERT_TRUE(WaitFor([&] { return w.PreviewShown(); }));
    EXPECT_EQ(w.Printing()->Surface().Document(), shown);
    Shot("4-reopened");
    QTest::mouseClick(pane->CloseButton(), Qt::LeftButton);

    // Back to the long rules from the file, which the check for three PDF pages relies on.
    m.program->session.pool.Setup.RulesSource = "F";
    m.program->session.settings.PrefReportDefault = "5";
    const fs::path pdf = m.dir / "again.pdf";
    ChooseFile(pdf);
    m.Trigger("MNU_Print_Tournament_Rules");
    // The list is not cleared first, so this wait relies on none of the earlier steps having
    // handed a file to the desktop.
    ASSERT_TRUE(WaitFor([&] { return !m.opened.files.empty(); }));
    EXPECT_EQ(m.opened.files.back(), pdf.string());
    EXPECT_TRUE(zbtest::PdfTool("pdfinfo", {QString::fromStdString(pdf.string())}).contains(QRegularExpression("Pages:\\s+3\\n")));
    EXPECT_TRUE(m.stray.empty()) << m.stray.front();
}

// Through the report selection window to the preview and to PDF, with the
// Rules row of the page orientation window set to landscape; Player Picks
// cancelled in the player selection prints nothing.
TEST(ProgramPaper, SelectionWindowLandscapeRowPreviewAndPdf) {
    MenuRun m;
    frmMain& w = m.run->Window();
    Pool& pool = m.program->session.pool;
    m.program->session.settings.PrefDisplayReportSelection = "Y";
    w.resize(1400, 900);
    w.show();

    OnNextModal<frmPage>([](frmPage* d) {
        Shot("5-page-orientation");
        // Row 12 is the Rules row, as the wait on TournamentRulesOrientation below confirms.
        d->findChild<QRadioButton*>("Landscape_12")->click();
        d->findChild<QPushButton*>("BUT_Ok")->click();
    });
    m.Trigger("MNU_Game_Page_Orientation");
    ASSERT_TRUE(WaitFor([&] { return pool.Report.TournamentRulesOrientation.Is('L'); }));
    EXPECT_TRUE(pool.PoolChanged);

    OnNextModal<PrintIt>([](PrintIt* d) {
        Shot("6-selection");
        d->BUT_Preview->click();
    });
    m.Trigger("MNU_Print_Tournament_Rules");
    ASSERT_TRUE(WaitFor([&] { return w.PreviewShown(); }));
    const ReportDocument& doc = w.Printing()->Surface().Document();
    ASSERT_FALSE(doc.pages.empty());
    EXPECT_EQ(doc.pages[0].orientation, PaperOrientation::Landscape);
    Shot("7-landscape-preview");
    w.findChild<PreviewPane*>("PreviewPane")->CloseButton()->click();

    const fs::path pdf = m.dir / "landscape.pdf";
    OnNextModal<PrintIt>([pdf](PrintIt* d) {
        // The helper for the save dialog is armed inside the first one, just before the click that
        // leads to that dialog. Its 15 seconds thus start when the dialog is due.
        ChooseFile(pdf);
        d->BUT_PDF->click();
    });
    m.Trigger("MNU_Print_Tournament_Rules");
    ASSERT_TRUE(WaitFor([&] { return !m.opened.files.empty(); }));
    // Given a page range, pdfinfo reports the size page by page, in points of 1/72 inch. Letter
    // paper on its side is 11 x 72 = 792 wide and 8.5 x 72 = 612 high.
    const QString info = zbtest::PdfTool("pdfinfo", {"-f", "1", "-l", "1", QString::fromStdString(pdf.string())});
    EXPECT_TRUE(info.contains(QRegularExpression("Page\\s+1 size:\\s+792 x 612"))) << info.toStdString();

    // Player Picks: the player selection comes first; Cancel runs no report.
    pool.Players.PlayerCount = 2;
    // The arrays are sized from PlayerCount, so the count is set first and the IDs are written
    // after. Players are numbered from 1.
    ResizePlayerArrays(pool.Players);
    pool.Players.PlayerIds[1] = "Amy";
    pool.Players.PlayerIds[2] = "Bob";
    OnNextModal<PrtPicks>([](PrtPicks* d) {
        Shot("8-player-selection");
        d->findChild<QPushButton*>("BUT_Cancel")->click();
    });
    m.Trigger("MNU_Print_Player_Picks");
    // Whatever the command left queued has run.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // The selection window is still switched on, so this also shows that the cancelled command
    // brought up no further window.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(m.stray.empty()) << m.stray.front();
}

// The pick sheet and one player's picks from the menus, in the preview and
// as PDF, at 64 and 16 teams.
TEST(ProgramPaper, PickSheetAndOnePlayersPicksInPreviewAndPdf) {
    for (const int size : {64, 16}) {
        MenuRun m;
        frmMain& w = m.run->Window();
        Pool& pool = m.program->session.pool;
        Settings& s = m.program->session.settings;
        pool.Setup.PoolSize = static_cast<std::int16_t>(size);
        ApplyFieldSize(pool, size, 64, 0, size);
        for (std::size_t i = 0; i < 64; ++i) pool.Pairings.TeamName[i] = "Team " + std::to_string(i + 1);
        // Needed for the strikethrough check below, together with the one wrong pick given to Amy.
        pool.Report.WrongPickStrikeOut = "Y";
        pool.Report.DataSize = 6;  // small enough for 64 lines on a portrait page: no fit question
        zbtest::DecideRounds(pool, 3);
        pool.Players.PlayerCount = 2;
        ResizePlayerArrays(pool.Players);
        pool.Players.PlayerIds[1] = "Amy";
        pool.Players.PlayerIds[2] = "Bob";
        // Picks count from 1 and results from 0, so pick 49 is compared with Result[48]. Amy
        // starts with every pick equal to the result.
        for (std::size_t g = 1; g <= 63; ++g) pool.Players.PlayerPicks[1][g] = pool.Pairings.Result[g - 1];
        // Must come after the loop, which would overwrite it. With 64 teams, 32 + 16 = 48 games
        // come before this slot, so it opens round 3, the last round decided above.
        pool.Players.PlayerPicks[1][49] = 4;  // the loser of region 1's first game of 16
        // Loaded once the players have their IDs, so that the node "P1" can be found and selected
        // below.
        w.LoadPlayerTree();
        w.resize(1400, 900);
        w.show();
        const std::string tag = std::to_string(size);

        s.PrefReportDefault = "4";
        m.Trigger("MNU_Tourney_Pick_Sheet");
        ASSERT_TRUE(WaitFor([&] { return w.PreviewShown(); })) << size;
        EXPECT_EQ(w.Printing()->Surface().Document().pages.size(), 1u);
        Shot(("ps-" + tag + "-preview").c_str());
        w.findChild<PreviewPane*>("PreviewPane")->CloseButton()->click();

        // The print command works on the player selected in the tree. "P1" is player 1, whose name
        // the PDF check looks for.
        w.PlayerTree()->setCurrentItem(w.Tree().NodeByKey(QStringLiteral("P1")));
        m.Trigger("MNU_Players_Print");
        ASSERT_TRUE(WaitFor([&] { return w.PreviewShown(); })) << size;
        const ReportDocument& doc = w.Printing()->Surface().Document();
        ASSERT_EQ(doc.pages.size(), 1u);
        // A text operation holds an index into the document's font table, so the strikethrough is
        // looked up there. One struck text on the page is enough.
        bool struck = false;
        for (const PaperOp& op : doc.pages[0].ops)
            struck = struck || (op.kind == PaperOpKind::Text && doc.fonts.at(static_cast<std::size_t>(op.font)).strikethru);
        EXPECT_TRUE(struck) << size;
        Shot(("pp-" + tag + "-preview").c_str());
        w.findChild<PreviewPane*>("PreviewPane")->CloseButton()->click();

        s.PrefReportDefault = "5";
        for (const char* item : {"MNU_Tourney_Pick_Sheet", "MNU_Players_Print"}) {
            const fs::path pdf = m.dir / (std::string(item) + ".pdf");
            ChooseFile(pdf);
            // Cleared for each item, or the path left by the pick sheet would end the wait for the
            // second PDF at once.
            m.opened.files.clear();
            m.Trigger(item);
            ASSERT_TRUE(WaitFor([&] { return !m.opened.files.empty(); })) << item;
            const QString file = QString::fromStdString(pdf.string());
            EXPECT_TRUE(zbtest::PdfTool("pdfinfo", {file}).contains(QRegularExpression("Pages:\\s+1\\n"))) << item;
            const QString text = zbtest::PdfTool("pdftotext", {file, "-"});
            EXPECT_TRUE(text.contains("Team 1")) << item << " " << size;
            if (std::string(item) == "MNU_Players_Print") { EXPECT_TRUE(text.contains("Amy")) << size; }
        }
        EXPECT_TRUE(m.stray.empty()) << m.stray.front();
    }
}

#include "ProgramPaperTest.moc"
