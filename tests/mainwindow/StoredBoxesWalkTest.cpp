// Every box of every dialog the program shows that the organiser types into
// either fills a stored field of fixed room, and then takes a value one place
// over that room for its dialog to refuse (never cutting it), or is marked as
// filling no such field. The dialogs are those every command of the running
// program opens, and those opened from inside them, made here; a dialog class
// of the source tree that neither shows is a failure too.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTextEdit>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>

#include "CommandHarness.h"
#include "ImportFixture.h"
#include "mainwindow/players/ui/frmImport.h"
#include "model/Bracket.h"
#include "mainwindow/players/ui/frmDuplicate.h"
#include "pairings/ui/GameInfo.h"
#include "pairings/ui/LoadPair.h"
#include "pairings/ui/frmMatchups.h"
#include "platform/StoredBoxes.h"
#include "platform/StoredText.h"
#include "remote/ui/HostedEntriesWindow.h"
#include "remote/ui/Install.h"
#include "remote/ui/Network.h"
#include "reports/export/ui/Export.h"
#include "scoring/Standings.h"
#include "scoring/ui/PlyrSumm.h"
#include "setup/SetupFixtures.h"
#include "setup/options/ui/ScoringPanel.h"
#include "setup/wizard/ui/Scenario.h"
#include "remote/ui/frmFTP.h"
#include "remote/ui/frmInet.h"
#include "remote/ui/frmSite.h"
#include "setup/tournament/ui/History.h"
#include "setup/tournament/ui/frmText.h"
#include "shell/ui/Folder.h"
#include "shell/ui/TaskDialog.h"
#include "shell/ui/Warning.h"
#include "shell/ui/Welcome.h"
#include "support/InertCommands.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;

// The program's dialog classes, found in its source tree.
std::set<std::string> DialogClassesOfTheSource() {
    std::set<std::string> classes;
    const std::regex dialog(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+QDialog\b)");
    for (const auto& entry : fs::recursive_directory_iterator(ShippedData("../src"))) {
        if (entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator m(text.begin(), text.end(), dialog), end; m != end; ++m)
            classes.insert("zb::" + (*m)[1].str());
    }
    return classes;
}

// The boxes of `dialog` a user types into: line edits (an editable combo
// box's among them), plain and rich text boxes, but not a spin box's own.
std::vector<QWidget*> TypedBoxes(const QWidget* dialog) {
    std::vector<QWidget*> boxes;
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            if (!line->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(line->parentWidget())) boxes.push_back(w);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            if (!plain->isReadOnly()) boxes.push_back(w);
        } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
            if (!rich->isReadOnly()) boxes.push_back(w);
        }
    }
    return boxes;
}

void SetBoxText(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(box)) rich->setPlainText(text);
}

// What the walk found wrong with the boxes of the dialogs it saw.
struct BoxFindings {
    std::set<std::string> dialogs;
    std::vector<std::string> faults;

    void Inspect(QWidget* dialog) {
        const std::string cls = dialog->metaObject()->className();
        if (cls.rfind("zb::", 0) != 0) return;  // Qt's own boxes and file dialogs
        dialogs.insert(cls);
        for (QWidget* box : TypedBoxes(dialog)) {
            const std::string where = cls + " " + box->objectName().toStdString() + " (in " +
                                      (box->parentWidget() ? box->parentWidget()->objectName().toStdString() : "") + ")";
            const std::optional<zb::StoredBoxRoom> room = zb::StoredRoomOf(box);
            if (!room) {
                if (!zb::HasNoStoredRoom(box)) faults.push_back(where + ": not marked");
                continue;
            }
            // "Ч" is stored as "&#1063;", seven places: one place over the room.
            const std::string over = "&#1063;" + std::string(room->room - 6, 'a');
            SetBoxText(box, zb::FromStored(over));
            if (zb::StoredBoxText(box) != over) faults.push_back(where + ": cuts a value one place over its room");
        }
    }
};

// A service host that is never reached: the walk only looks at the boxes.
class InertEntryHost : public zb::EntryServiceHost {
public:
    std::string ExecInternetRequest(const zb::InternetRequest&) override { return ""; }
    void OpenInBrowser(std::string_view) override {}
};

class InertLoadPairHost : public zb::LoadPairHost {
public:
    void ShowHelp() override {}
    void RemindVerifyTemplate() override {}
    bool ConfirmMatchups(const std::vector<std::string>&, QWidget*) override { return false; }
    void ForgetCopiedBracket() override {}
};

// A source pool saved by the program and the open pool it feeds, for the
// import and the pairings load.
struct SourcePool : ImportSource {
    zb::Settings settings;
    zb::Session session{ProgramFolder()};
    zb::FileHandle file;
    InertLoadPairHost loadHost;
};

// The scoring controls the scenario window previews from.
struct ScoringSource {
    explicit ScoringSource(zb::Messages& msg) : panel(msg, services) { panel.Load(SetupOfSize(64), 0); }
    FakeScoringServices services;
    zb::ScoringPanel panel;
};

// What the dialogs below are made from.
struct DialogParts {
    InertEntryHost entryHost;
    zb::InertShellCommands shell;
    zb::Standings standings;
    std::unique_ptr<SourcePool> source;
    std::unique_ptr<ScoringSource> scoring;
    zb::Pool pool = WalkPool();
    FakeMessagePort port;
    zb::Messages msg{port};
    zb::TournamentHistory history;
    zb::Text<50> duplicateId;
    zb::Settings settings;
    zb::ExportSelection selection;
    zb::ExportFieldOffer offer{"Player Listing Report", {"Player ID"}};
};

// Dialogs that only other dialogs open (or that the walk's start shows before
// it looks), made here as their openers make them.
using DialogMaker = std::function<std::unique_ptr<QDialog>(DialogParts&)>;
const std::map<std::string, DialogMaker>& DialogsOpenedInside() {
    static const std::map<std::string, DialogMaker> makers = {
        {"zb::Welcome", [](DialogParts& p) { return std::make_unique<zb::Welcome>(nullptr, p.msg, [] {}); }},
        {"zb::Warning", [](DialogParts&) { return std::make_unique<zb::Warning>(nullptr, "Warning", "Text"); }},
        {"zb::TaskDialog", [](DialogParts&) { return std::make_unique<zb::TaskDialog>(nullptr); }},
        {"zb::Folder",
         [](DialogParts&) { return std::make_unique<zb::Folder>(nullptr, zb::Folder::Mode::Create, "", [] {}); }},
        {"zb::frmInetError", [](DialogParts&) { return std::make_unique<zb::frmInetError>(nullptr, "reply"); }},
        {"zb::frmSite",
         [](DialogParts& p) { return std::make_unique<zb::frmSite>(zb::frmSite::Mode::Add, "", "", p.msg); }},
        {"zb::History", [](DialogParts& p) { return std::make_unique<zb::History>(p.history, p.pool, p.msg, [] {}); }},
        {"zb::frmText",
         [](DialogParts& p) {
             return std::make_unique<zb::frmText>(p.pool, zb::TournamentTextKind::Rules, p.msg, zb::frmText::Actions{});
         }},
        {"zb::frmFTP",
         [](DialogParts& p) { return std::make_unique<zb::frmFTP>(p.pool, p.msg, [](zb::HelpCommand) {}); }},
        {"zb::GameInfo", [](DialogParts& p) { return std::make_unique<zb::GameInfo>(p.pool, p.msg, 1, 0, [] {}); }},
        {"zb::frmMatchups",
         [](DialogParts&) { return std::make_unique<zb::frmMatchups>(std::vector<std::string>{"A vs B"}, [] {}); }},
        {"zb::frmDuplicate",
         [](DialogParts& p) { return std::make_unique<zb::frmDuplicate>(p.pool, p.duplicateId, p.msg); }},
        {"zb::Browser",
         [](DialogParts& p) { return std::make_unique<zb::Browser>(p.pool, p.msg, MakeTempDir("browse")); }},
        {"zb::Message",
         [](DialogParts& p) { return std::make_unique<zb::Message>(nullptr, "", "Hello", p.msg, [] {}); }},
        {"zb::Export",
         [](DialogParts& p) {
             return std::make_unique<zb::Export>(p.offer, p.settings, p.selection, p.msg, [] {});
         }},
        {"zb::HostedEntriesWindow",
         [](DialogParts& p) {
             return std::make_unique<zb::HostedEntriesWindow>(
                 zb::HostedEntriesWindow::Services{p.pool, p.msg, p.entryHost, ProgramFolder(), {}, [] { return ""; }});
         }},
        {"zb::Install",
         [](DialogParts& p) {
             const fs::path home = MakeTempDir("install");
             auto d = std::make_unique<zb::Install>(zb::InstallMode::Network, (home / "share/").string(), home, "",
                                                    zb::PathFence{home, {}}, p.msg);
             d->findChild<QTimer*>(QStringLiteral("InstallTimer"))->stop();  // no copy: only its boxes are looked at
             return d;
         }},
        {"zb::LoadPair",
         [](DialogParts& p) {
             p.source = std::make_unique<SourcePool>();
             SourcePool& s = *p.source;
             s.file.Open(s.source.Save("source.zbb"), zb::FileAccess::ReadOnly);
             s.session.pool = s.pool;
             return std::make_unique<zb::LoadPair>(s.session, p.msg, s.loadHost, s.file, zb::PairingsSource::Menu);
         }},
        {"zb::frmImport",
         [](DialogParts& p) {
             p.source = std::make_unique<SourcePool>();
             SourcePool& s = *p.source;
             s.AddSourcePlayer("Ann", RegionMarkedPicks(0, 0, 0));
             s.SaveAndList();
             return std::make_unique<zb::frmImport>(zb::ImportDialogContext{
                 s.pool, s.settings, s.files, s.incoming, s.dialog, s.tree, s.messages, {}});
         }},
        {"zb::PlyrSumm",
         [](DialogParts& p) {
             zb::StandingsRequest request;
             request.StandingsMode = zb::StandingsKind::Current;
             EXPECT_TRUE(zb::CalculateStandings(p.pool, p.standings, request));
             return std::make_unique<zb::PlyrSumm>(p.pool, p.standings.Rows, 1, zb::StandingsKind::Current, p.msg,
                                                   p.shell);
         }},
        {"zb::Scenario",
         [](DialogParts& p) {
             p.scoring = std::make_unique<ScoringSource>(p.msg);
             return std::make_unique<zb::Scenario>(p.scoring->panel, p.scoring->services, p.msg);
         }},
    };
    return makers;
}

TEST(StoredBoxesWalk, EveryTypedBoxOfEveryDialogIsMarkedAndTakesOnePlaceOver) {
    // Without results, the pairings and the setup open without a question.
    zb::Pool pool = WalkPool();
    for (int g = 1; g <= 63; ++g)
        pool.Pairings.Result[static_cast<std::size_t>(g - 1)] = static_cast<std::int16_t>(zb::NoPickValue(g));
    ProgramWalk walk(pool);
    const fs::path browser = walk.Folder() / "browser.sh";
    std::ofstream(browser) << "#!/bin/sh\nexit 0\n";
    fs::permissions(browser, fs::perms::owner_all);
    walk.Program().session.settings.PrefBrowserType = "C";
    walk.Program().session.settings.PrefCustomBrowser = browser.string();

    BoxFindings found;
    walk.Closer().answer = [&](QWidget* w) {
        if (!w->property("zbBoxesSeen").toBool()) found.Inspect(w);
        w->setProperty("zbBoxesSeen", true);
        return false;  // then closed
    };
    zb::frmMain& window = walk.Window();
    for (const std::string& name : MenuAndTreeItemNames()) {
        if (name == "MNU_Exit") continue;
        QAction* a = window.Action(QString::fromStdString(name));
        if (!a || !a->isEnabled() || (name.find('(') != std::string::npos && !a->isVisible())) continue;
        walk.Reset(name);
        a->trigger();
        QApplication::processEvents();
        // Windows that stay open beside the main window.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(w) && w->isVisible() && !w->property("zbBoxesSeen").toBool()) {
                found.Inspect(w);
                w->setProperty("zbBoxesSeen", true);
            }
        }
    }
    for (const auto& [cls, make] : DialogsOpenedInside()) {
        DialogParts parts;
        const std::unique_ptr<QDialog> dialog = make(parts);
        EXPECT_EQ(dialog->metaObject()->className(), cls);
        found.Inspect(dialog.get());
    }
    for (const std::string& fault : found.faults) ADD_FAILURE() << fault;

    std::vector<std::string> unseen;
    for (const std::string& cls : DialogClassesOfTheSource())
        if (!found.dialogs.count(cls)) unseen.push_back(cls);
    for (const std::string& cls : unseen) ADD_FAILURE() << cls << " was not shown";
}

}  // namespace
}  // namespace zbtest
