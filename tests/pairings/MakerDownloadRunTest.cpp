// The template's bracket file fetched from a local stand-in for the maker's
// server in the running program: the pairings dialog's Download and the
// bracket's Update... button load it through the Load Pairings/Results
// window; a refused download leaves the pool as it was.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QMetaObject>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "LoadSourceFixture.h"
#include "mainwindow/frame/Commands.h"
#include "mainwindow/frame/ui/MainWindowRun.h"
#include "pairings/ui/LoadPair.h"
#include "pairings/ui/Pairings.h"
#include "pairings/ui/frmMatchups.h"
#include "remote/MakerDownload.h"
#include "shell/ui/Program.h"
#include "shell/ui/Warning.h"
#include "support/StartupDialogs.h"
#include "support/LocalPeers.h"

namespace zbtest {
namespace {

// Runs the real main window against a local HTTP peer that serves a saved bracket file, and checks
// what ends up in the pool. Each command blocks in modal dialogs, so a timer started beforehand
// finds the active dialog and presses its buttons, while counters and the boxes list record what
// appeared. Three downloads follow in a fixed order: a refused one, one from the pairings dialog
// that loads the field, and one from UpdateBracket that loads results onto that field.
TEST(MakerDownloadRun, DownloadAndUpdateLoadTheServersBracketFile) {
    SavedPool source;
    source.FillField();
    // The served field has no play-in game. This has to be set before Save, since the peer sends
    // the saved bytes.
    source.pool.Setup.PlayInRegion = "0";
    source.pool.Pairings.PlayInResult = 0;
    FillSourceResults(source.pool);
    const std::string bracketBytes = FileBytes(source.Save("served.zbb"));

    const auto dir = MakeTempDir("makerrun");
    std::filesystem::copy_file(ShippedData("TEMPLATE.DAT"), dir / "TEMPLATE.DAT");
    zb::QtMessagePort port;
    zb::Program program(dir, port, dir / "settings.ini", dir / "key");
    program.session.settings.PrefPairingsNotFromTemplate = "N";
    HttpPeer peer;
    zb::MainWindowRun run(program, nullptr);
    // A first run would stop at the welcome and the tip of the day.
    zbtest::StartupDialogCloser startupDialogs;
    zb::RunStartupSteps(program.session, program.SettingsServicesOf(), run);
    // Set again after the startup steps, so the value holds whatever they did to the settings.
    // With N the verify reminder stays silent; otherwise a warning would land in boxes and break
    // the check that it is empty.
    program.session.settings.PrefPairingsNotFromTemplate = "N";
    program.session.settings.PrefMakerWebHost = peer.Address();
    zb::frmMain& window = run.Window();
    window.show();
    zb::Pool& pool = program.session.pool;
    pool.Setup.RealTeamCount = source.pool.Setup.RealTeamCount;
    pool.Setup.Year = "2026";
    pool.Template.FirstYear = "";
    pool.Template.PairingsDownload = "Y";
    pool.Template.ResultsDownload = "Y";
    // Computed once the year and the template fields are set, because the path is derived from the
    // pool. The same path is routed on the peer and compared with each request.
    const std::string bracketPath = zb::BracketFileRequest(pool);
    ASSERT_FALSE(bracketPath.empty());

    bool loadResults = false;
    std::vector<std::string> boxes;
    int loadWindows = 0, fileDialogs = 0, pairingsDialogs = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* fd = qobject_cast<QFileDialog*>(w)) {
            ++fileDialogs;
            fd->reject();
        } else if (auto* lp = qobject_cast<zb::LoadPair*>(w)) {
            // The timer fires every 30 ms and may find the window still open after its click was
            // queued; the property keeps it from being driven and counted twice.
            if (lp->property("driven").toBool()) return;
            lp->setProperty("driven", true);
            ++loadWindows;
            if (loadResults) {
                EXPECT_TRUE(lp->findChild<QRadioButton*>(QStringLiteral("RB_Results"))->isChecked());
            } else {
                lp->findChild<QRadioButton*>(QStringLiteral("RB_Pairings"))->click();
                for (const char* name : {"LoadSeeds", "LoadTeams", "LoadShortTeams", "LoadRegions"}) {
                    lp->findChild<QCheckBox*>(QLatin1String(name))->setChecked(true);
                }
            }
            // Queued, so the timer's slot returns before the click runs. The click may open
            // further modal dialogs, and the timer has to be free to answer them.
            QMetaObject::invokeMethod(lp->findChild<QPushButton*>(QStringLiteral("BUT_Ok")), "click",
                                      Qt::QueuedConnection);
        } else if (auto* pd = qobject_cast<zb::Pairings*>(w)) {
            // Download first; once its load window has been, leave the dialog.
            const int step = pd->property("step").toInt();
            // Step 0 presses Download and step 1 presses Cancel, but only after a load window has
            // appeared. This relies on loadWindows still being 0 when the dialog opens, as the
            // refused update leaves it.
            if (step >= 2 || (step == 1 && loadWindows == 0)) return;
            if (step == 0) ++pairingsDialogs;
            pd->setProperty("step", step + 1);
            QMetaObject::invokeMethod(pd->findChild<QPushButton*>(QLatin1String(step == 0 ? "BUT_Download" : "But_Cancel")),
                                      "click", Qt::QueuedConnection);
        } else if (auto* warning = qobject_cast<zb::Warning*>(w)) {
            boxes.push_back("warning");
            warning->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
            boxes.push_back(box->text().toStdString());
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) yes->click();
            else box->accept();
        } else if (auto* m = qobject_cast<zb::frmMatchups*>(w)) {
            m->findChild<QPushButton*>(QStringLiteral("BUT_Ok"))->click();
        }
    });
    driver.start(30);

    // Refused by the server: its message, no load window, the pool unchanged.
    peer.Route(bracketPath, {200, "<ZBRC=3>Not this season."});
    const auto before = pool.Pairings.TeamName;
    window.Commands().UpdateBracket();
    EXPECT_EQ(loadWindows, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Not this season."), std::string::npos);
    EXPECT_EQ(pool.Pairings.TeamName, before);
    boxes.clear();

    // The pairings dialog's Download loads the field from the served file.
    peer.Route(bracketPath, {200, bracketBytes});
    window.Action(QStringLiteral("MNU_Enter_Pairings"))->trigger();
    EXPECT_EQ(pairingsDialogs, 1);
    EXPECT_EQ(loadWindows, 1);
    // boxes.front() is evaluated only when the check fails, so an empty list does no harm.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(pool.Pairings.TeamName, source.pool.Pairings.TeamName);
    EXPECT_EQ(pool.Setup.RegionName, source.pool.Setup.RegionName);

    // The Update... button loads the results.
    loadResults = true;
    window.Commands().UpdateBracket();
    EXPECT_EQ(loadWindows, 2);
    EXPECT_EQ(pool.Pairings.Result, source.pool.Pairings.Result);
    EXPECT_EQ(fileDialogs, 0);
    driver.stop();
    for (const PeerRequest& r : peer.Requests()) EXPECT_EQ(r.path, bracketPath);
    // One request for each of the three commands: refused update, dialog download, results update.
    EXPECT_EQ(peer.Requests().size(), 3u);
    // The driver has stopped, so nothing would answer a dialog opened by closing a changed pool.
    pool.PoolChanged = false;
    window.close();
}

}  // namespace
}  // namespace zbtest
