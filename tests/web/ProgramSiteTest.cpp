// The organiser's path through the real windows: Report Package and Build
// Web Site from the menus, the web site dialog's Build button, the working
// dialog, the skip messages clicked away, and the result handed to the
// browser.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <fstream>
#include <memory>

#include "../scoring/SizePlayers.h"
#include "mainwindow/frame/ui/MainWindowRun.h"
#include "mainwindow/frame/ui/frmMain.h"
#include "platform/QtMessagePort.h"
#include "shell/HtmlText.h"
#include "model/WholeFile.h"
#include "shell/ui/Program.h"
#include "support/TestEnv.h"
#include "web/WebSite.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;

// Answers every message box with its default button and clicks Build in the
// web site dialog, writing down the texts of the boxes.
class ProgramSiteClicker {
public:
    // A modal box blocks the code that opened it but runs its own event loop, in which this timer
    // still fires. That is how boxes are answered while a menu action is under way.
    ProgramSiteClicker() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible()) continue;
                if (auto* box = qobject_cast<QMessageBox*>(w)) {
                    // The text is noted before the click, since the click may close the box.
                    texts.push_back(box->text().toStdString());
                    QAbstractButton* b = box->defaultButton();
                    // A box without a default button gets its first button clicked, so that it
                    // cannot hold up the run.
                    if (b == nullptr && !box->buttons().isEmpty()) b = box->buttons().first();
                    if (b != nullptr) b->click();
                } else if (w->objectName() == QLatin1String("frmWebSite")) {
                    if (auto* build = w->findChild<QPushButton*>(QStringLiteral("BUT_Build"))) build->click();
                }
            }
        });
        timer_.start();
    }
    std::vector<std::string> texts;

private:
    QTimer timer_;
};

// Member order matters: opened is built from dir, and run, which is given *program, is destroyed
// before program.
struct ProgramSiteRun {
    fs::path dir = MakeTempDir("siteprogram");
    fs::path home = MakeTempDir("sitehome");
    fs::path opened = dir / "opened.txt";
    zb::QtMessagePort port;
    std::unique_ptr<zb::Program> program;
    std::unique_ptr<zb::MainWindowRun> run;

    ProgramSiteRun() {
        fs::copy_file(ShippedData("TEMPLATE.DAT"), home / "TEMPLATE.DAT");
        program = std::make_unique<zb::Program>(home, port, dir / "settings.ini", dir / "key");
        run = std::make_unique<zb::MainWindowRun>(*program, nullptr);
        program->session.settings.PrefFirstTime = "N";
        program->session.settings.PrefTipOfTheDay = "N";
        run->LoadMainWindow();
        const fs::path browser = dir / "browser.sh";
        // The temporary stream is closed at the end of this statement, so the script is complete
        // before it is run. printf adds no newline, which lets the tests compare the file with the
        // address exactly.
        std::ofstream(browser) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened.string() << "'\n";
        fs::permissions(browser, fs::perms::owner_all);
        zb::Settings& settings = program->session.settings;
        settings.PrefBrowserType = "C";
        settings.PrefCustomBrowser = zb::StoredPathFromUtf8(browser.string());
        settings.PrefDisplayReportSelection = "N";
        zb::Pool& pool = program->session.pool;
        pool.Setup.OutputFolder = zb::StoredFromPath((dir / "out"));
        pool.Setup.FtpPromptMode = 0;
        pool.Setup.RulesSource = "T";
        pool.Setup.RulesText = "Picks close at noon.";
        pool.Setup.TourneyName = "Office Pool";
        SizePlayers(pool, 3);
    }

    bool Click(const char* item) {
        QAction* action = run->Window().Action(QString::fromLatin1(item));
        if (action == nullptr) return false;
        action->trigger();
        QElapsedTimer clock;
        // The 30 seconds start once trigger has returned. An empty file still counts as waiting,
        // because the shell creates it before printf fills it; qWait keeps events running
        // meanwhile.
        clock.start();
        while ((!fs::exists(opened) || fs::file_size(opened) == 0) && clock.elapsed() < 30000) QTest::qWait(50);
        return fs::exists(opened) && fs::file_size(opened) > 0;
    }
};

TEST(ProgramSite, ReportPackageAndBuildWebSiteRunFromTheMenus) {
    ProgramSiteRun p;
    // Created after the window has loaded, so texts holds only boxes from the menu runs below.
    ProgramSiteClicker clicker;
    // Kept to check at the end that building the web site left the organiser's choice of package
    // members as it was.
    const std::string membersBefore = p.program->session.pool.Report.PackageMembers.Str();

    ASSERT_TRUE(p.Click("MNU_ReportPackage")) << ::testing::PrintToString(clicker.texts);
    const fs::path index = p.dir / "out" / "reportpackage" / "reportpackage.html";
    EXPECT_EQ(zb::ReadWholeFile(p.opened).bytes, zb::FileAddress(index.string()));
    EXPECT_TRUE(fs::exists(p.dir / "out" / "reportpackage" / "tournamentrules.html"));
    EXPECT_FALSE(p.program->session.flags.BuildingReportPackage);

    // Without this the next Click would return at once with the report package's address.
    fs::remove(p.opened);
    ASSERT_TRUE(p.Click("MNU_Tools_WebSite")) << ::testing::PrintToString(clicker.texts);
    const fs::path homePage = p.dir / "out" / "website" /
                              (zb::HomePageName(p.program->session.pool.Setup) + ".html");
    EXPECT_EQ(zb::ReadWholeFile(p.opened).bytes, zb::FileAddress(homePage.string()));
    const std::string html = zb::ReadWholeFile(homePage).bytes;
    EXPECT_NE(html.find("<title>Office Pool</title>"), std::string::npos);
    EXPECT_NE(html.find("Top Players"), std::string::npos);
    EXPECT_FALSE(p.program->session.flags.BuildingWebSite);
    EXPECT_FALSE(p.program->session.flags.BuildingReportPackage);
    EXPECT_EQ(p.program->session.pool.Report.PackageMembers.Str(), membersBefore);
    // The pool has players but no results, so this report is skipped with a message. The search
    // compares whole texts, and the box may come from either run, as texts is not cleared between
    // them.
    EXPECT_NE(std::find(clicker.texts.begin(), clicker.texts.end(),
                        "Tournament Results - No game results have been recorded.\n\nThis report will be skipped."),
              clicker.texts.end())
        << ::testing::PrintToString(clicker.texts);
}

}  // namespace
}  // namespace zbtest
