// The running program as an organiser takes entries in from the web: a data
// file through Remote > Load Web Picks, a reply page a player saved, and an
// e-mailed entry pasted from the clipboard, each analysed and imported in
// the WebIn window. With ZB_TOUR_SHOTS set and a display, each step leaves a
// screenshot.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>

#include "../WebPickFixtures.h"
#include "mainwindow/frame/ui/frmMain.h"
#include "platform/StoredText.h"
#include "remote/ui/WebIn.h"
#include "setup/ModalDriver.h"
#include "support/FileDialogs.h"
#include "support/RunningProgram.h"

namespace zbtest {
namespace {

using webpicktest::EntryText;
using webpicktest::HeaderFor;
using webpicktest::UpperEntry;
using webpicktest::WithValue;

// Runs `act` on the next modal window named `name` once it is up.
void WebTourWhenModal(const char* name, std::function<void(QDialog*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, name, act] {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (w == nullptr || !w->isVisible() || w->objectName() != QLatin1String(name)) return;
        timer->stop();
        timer->deleteLater();
        act(w);
    });
    timer->start();
}

// Analyses, imports, closes the statistics and then the window; `shot`
// names the screenshots of the step.
void WebTourImportIn(const std::string& shot, std::vector<std::string>* bad) {
    WebTourWhenModal("WebIn", [shot, bad](QDialog* d) {
        Child<QPushButton>(d, "BUT_Analyze")->click();
        Shot((shot + "-analysed.png").c_str());
        WebTourWhenModal("Warning", [shot](QDialog* stats) {
            Shot((shot + "-statistics.png").c_str());
            Child<QPushButton>(stats, "But_Ok")->click();
        });
        Child<QPushButton>(d, "BUT_Import")->click();
        Shot((shot + "-imported.png").c_str());
        auto* list = Child<QListWidget>(d, "BadPlayers");
        for (int i = 0; i < list->count(); ++i) bad->push_back(list->item(i)->text().toStdString());
        Child<QPushButton>(d, "But_Cancel")->click();
    });
}

TEST(WebIntakeTour, DataFileSavedPageAndPastedEmail) {
    RunningProgram r;
    zb::frmMain& window = r.Window();
    zb::Pool& pool = r.pool;
    pool = webpicktest::WebPool(64);
    pool.Setup.TourneyName = "Office Pool";
    for (std::size_t i = 0; i < 64; ++i) pool.Pairings.TeamName[i] = "Team " + std::to_string(i + 1);
    window.RefreshPoolDisplay();
    window.ShowPlayerCount();
    window.LoadPlayerTree();

    const auto folder = MakeTempDir("webtour");
    std::string data = zb::WriteWebPickHeader(HeaderFor(64));
    for (const char* id : {"Ann", "Bob", "Cy"}) data += zb::WriteWebEntryLine(UpperEntry(id));
    data += WithValue(EntryText(UpperEntry("Dana")), "G40", "1") + "\r\n";
    WriteFile(folder / "entries.zbw", data);

    // Remote > Load Web Picks > From a File...
    WhenModal<QFileDialog>([&folder](QFileDialog* d) {
        Shot("web-01-choose.png");
        TypeNameAndAccept(d, folder / "entries.zbw");
    });
    std::vector<std::string> bad;
    WebTourImportIn("web-02-file", &bad);
    window.Action(QStringLiteral("MNU_Load_Web_File"))->trigger();
    EXPECT_EQ(webpicktest::PlayerIdsOf(pool), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(bad, std::vector<std::string>{"Invalid Game 40 pick found."});
    EXPECT_TRUE(ReadFile(folder / "entries.zbw").ends_with("\r\nPROCESSED=Y\r\n"));
    EXPECT_TRUE(std::filesystem::exists(folder / "entries.zbw.errors"));
    EXPECT_TRUE(pool.PoolChanged);

    // A reply page a player saved.
    const std::string page = "<HTML>\r\n<!-- WEB PICK DATA\r\n" + zb::WriteWebPickHeader(HeaderFor(64)) +
                             EntryText(UpperEntry("Eve &amp; Co")) + "\r\nEND OF PICK DATA -->\r\n<BODY>Thanks</BODY>\r\n</HTML>\r\n";
    WriteFile(folder / "reply.html", page);
    WhenModal<QFileDialog>([&folder](QFileDialog* d) { TypeNameAndAccept(d, folder / "reply.html"); });
    bad.clear();
    WebTourImportIn("web-03-page", &bad);
    window.Action(QStringLiteral("MNU_Load_Web_File"))->trigger();
    EXPECT_TRUE(bad.empty());
    EXPECT_EQ(webpicktest::PlayerIdsOf(pool).back(), "Eve & Co");
    EXPECT_TRUE(ReadFile(folder / "reply.html").ends_with("</HTML>\r\n<!-- PROCESSED=Y -->\r\n"));

    // An e-mailed entry: Remote > Load Web Picks > From an E-mail...
    QApplication::clipboard()->setText(zb::FromStored(webpicktest::WebMailOf(UpperEntry("Fay"), 64)));
    bad.clear();
    WebTourImportIn("web-04-email", &bad);
    window.Action(QStringLiteral("MNU_Load_Web_Email"))->trigger();
    EXPECT_EQ(webpicktest::PlayerIdsOf(pool).back(), "Fay");
    EXPECT_EQ(pool.Players.PlayerCount, 5);
    Shot("web-05-main-window.png");
}

}  // namespace
}  // namespace zbtest
