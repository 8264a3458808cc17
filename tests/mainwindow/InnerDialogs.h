// The dialogs that only other dialogs open (or that a walk's start shows
// before it looks), each made here as its opener makes it, with what it is
// made from. The walks over every dialog make these beside what the
// program's commands open, and fail on a dialog class reached by neither.
#pragma once

#include <QDialog>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CommandHarness.h"
#include "ImportFixture.h"
#include "mainwindow/players/ui/frmDuplicate.h"
#include "mainwindow/players/ui/frmImport.h"
#include "pairings/ui/GameInfo.h"
#include "pairings/ui/LoadPair.h"
#include "pairings/ui/frmMatchups.h"
#include "remote/ui/HostedEntriesWindow.h"
#include "remote/ui/Install.h"
#include "remote/NetworkDeploy.h"
#include "remote/ui/Network.h"
#include "remote/ui/ProgramMail.h"
#include "remote/ui/frmFTP.h"
#include "remote/ui/frmInet.h"
#include "remote/ui/frmSite.h"
#include "reports/export/ui/Export.h"
#include "scoring/Standings.h"
#include "scoring/ui/PlyrSumm.h"
#include "setup/SetupFixtures.h"
#include "setup/options/ui/ScoringPanel.h"
#include "setup/tournament/ui/History.h"
#include "setup/tournament/ui/frmText.h"
#include "setup/wizard/ui/Scenario.h"
#include "shell/FolderHandle.h"
#include "shell/ui/Folder.h"
#include "shell/ui/TaskDialog.h"
#include "shell/ui/Warning.h"
#include "shell/ui/Welcome.h"
#include "shell/ui/WorkingDialog.h"
#include "support/InertCommands.h"

namespace zbtest {
namespace inner {

namespace fs = std::filesystem;

// A service host that is never reached.
class InertEntryHost : public zb::EntryServiceHost {
public:
    zb::TransferReply ExecInternetRequest(const zb::InternetRequest&) override { return ""; }
    void OpenPageInBrowser(const std::filesystem::path&) override {}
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

// Long work that the working dialog is never left to run.
class InertWorkingTasks : public zb::WorkingTasks {
public:
    void GenerateWebSite(zb::LongTask&) override {}
    void GenerateReportPackage(zb::LongTask&) override {}
    void CreateReport(zb::LongTask&) override {}
};

// What the dialogs below are made from.
struct DialogParts {
    DialogParts() = default;
    explicit DialogParts(const zb::Pool& open) : pool(open) {}
    DialogParts(const DialogParts&) = delete;
    DialogParts& operator=(const DialogParts&) = delete;

    // Every pool a dialog made from these may change, by a name of its own.
    std::vector<std::pair<std::string, const zb::Pool*>> Pools() const {
        std::vector<std::pair<std::string, const zb::Pool*>> out{{"", &pool}};
        if (source) {
            out.emplace_back("import target ", &source->pool);
            out.emplace_back("pairings target ", &source->session.pool);
        }
        return out;
    }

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
    zb::RunFlags runFlags;
    zb::WorkingController working{runFlags, msg};
    InertWorkingTasks tasks;
};

// Dialogs that only other dialogs open (or that the walk's start shows before
// it looks), made here as their openers make them.
using DialogMaker = std::function<std::unique_ptr<QDialog>(DialogParts&)>;
inline const std::map<std::string, DialogMaker>& DialogsOpenedInside() {
    static const std::map<std::string, DialogMaker> makers = {
        {"zb::Welcome", [](DialogParts& p) { return std::make_unique<zb::Welcome>(nullptr, p.msg, [] {}); }},
        {"zb::Warning", [](DialogParts&) { return std::make_unique<zb::Warning>(nullptr, "Warning", "Text"); }},
        {"zb::TaskDialog", [](DialogParts&) { return std::make_unique<zb::TaskDialog>(nullptr); }},
        {"zb::frmWorking",
         [](DialogParts& p) { return std::make_unique<zb::frmWorking>(nullptr, p.working, p.tasks); }},
        {"zb::WorkingNotice",
         [](DialogParts&) { return std::make_unique<zb::WorkingNotice>(nullptr, "Working", "Status"); }},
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
         [](DialogParts& p) {
             // On the folder above the pool's network folder, as Deploy via Network opens it.
             return std::make_unique<zb::Browser>(p.pool, p.msg,
                                                  zb::NetworkFolderLookup(p.pool.Setup.NetworkFolder.Path()).parent_path());
         }},
        {"zb::Message",
         [](DialogParts& p) {
             // The network folder it saves into, as Deploy via Network opens it.
             const fs::path share = MakeTempDir("share");
             return std::make_unique<zb::Message>(zb::FolderHandle::Open(share, false).folder, zb::StoredFromPath(share / ""),
                                                  "Hello", p.msg, [] {});
         }},
        {"zb::Export",
         [](DialogParts& p) {
             return std::make_unique<zb::Export>(p.offer, p.settings, p.selection, p.msg, [] {});
         }},
        {"zb::HostedEntriesWindow",
         [](DialogParts& p) {
             return std::make_unique<zb::HostedEntriesWindow>(
                 zb::HostedEntriesWindow::Services{p.pool, p.msg, p.entryHost, ProgramFolder(), {}, [] { return zb::StoredPath(); }});
         }},
        {"zb::Install",
         [](DialogParts& p) {
             const fs::path home = MakeTempDir("install");
             auto d = std::make_unique<zb::Install>(zb::InstallMode::Network, zb::StoredFromPath(home / "share" / ""), home, "",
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

}  // namespace inner
}  // namespace zbtest
