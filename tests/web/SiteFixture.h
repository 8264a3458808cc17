// The report driver wired for package and web site runs: a working dialog
// stand-in that runs the task the flags choose and can press Cancel at the
// n-th report, a recording desktop and upload step, and a pool with players,
// results, rules, prizes, news and custom sites.
#pragma once

#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "../reports/BracketFixture.h"
#include "platform/SecretStore.h"
#include "shell/PoolTrust.h"
#include "shell/ProgramLists.h"
#include "support/Files.h"
#include "support/TestEnv.h"
#include "shell/Working.h"
#include "web/UploadOffer.h"

namespace zbtest {

namespace fs = std::filesystem;

struct SiteWorking : zb::ReportWorking, zb::LongTask {
    zb::ReportDriver* driver = nullptr;
    zb::RunFlags* flags = nullptr;
    int cancelAtReport = 0;  // Cancel once the n-th report has started (0: never)
    int reportsStarted = 0;
    bool cancelNow = false;
    std::string lastCreating;
    std::vector<std::string> captions, statuses;

    void StartWorkingDialog(std::string_view caption) override {
        captions.emplace_back(caption);
        flags->WorkingCancelPressed = false;
        flags->WorkingDialogActive = true;
        switch (zb::ChooseWorkingTask(*flags)) {
            case zb::WorkingTask::WebSite: driver->GenerateWebSite(*this); break;
            case zb::WorkingTask::ReportPackage: driver->GenerateReportPackage(*this); break;
            case zb::WorkingTask::OneReport: driver->CreateReport(*this); break;
        }
        flags->WorkingDialogActive = false;
    }
    void Status(std::string_view caption) override {
        statuses.emplace_back(caption);
        // A report shows its "Creating" caption again after its calculation.
        if (caption.rfind("Creating", 0) != 0 || caption == lastCreating) return;
        lastCreating = std::string(caption);
        if (++reportsStarted == cancelAtReport) cancelNow = true;
    }
    // Runs each time the run lets events through, as a change made by
    // someone else while the run goes on.
    std::function<void()> onPoll;
    bool Cancelled() override {
        if (onPoll) onPoll();
        if (cancelNow) {
            flags->CancelFlag = zb::CancelState::Stopped;
            flags->WorkingCancelPressed = true;
        }
        return flags->CancelFlag == zb::CancelState::Stopped;
    }
};

// A pool of 12 players after four complete rounds: players 1 and 12 picked
// every result, the rest nothing; rules, prizes and news typed.
inline zb::Pool SitePool() {
    zb::Pool pool = BracketPool(64);
    pool.Setup.TourneyName = "Office Pool";
    DecideRounds(pool, 4);
    SizePlayers(pool, 12);
    for (std::size_t p : {1u, 12u}) {
        auto& picks = pool.Players.PlayerPicks[p];
        for (int g = 1; g <= 63; ++g)
            picks[static_cast<std::size_t>(g)] = g <= 60 ? pool.Pairings.Result[static_cast<std::size_t>(g - 1)] : 0;
    }
    pool.Setup.StandardScoring = "Y";
    pool.Setup.StandardPoints = {1, 2, 4, 8, 16, 32};
    pool.Setup.RulesSource = "T";
    pool.Setup.RulesText = "Picks close at <b>noon</b>.\r\nWinner takes all.";
    pool.Setup.PrizesSource = "T";
    pool.Setup.PrizesText = "First: a trophy";
    pool.Setup.NewsSource = "T";
    pool.Setup.NewsText = "Round 4 is over.";
    pool.Setup.ContactEmail = "boss@example.test";
    for (zb::Text<1>* f : {&pool.Setup.WebSiteMenu, &pool.Setup.WebSiteNews, &pool.Setup.WebSiteTopPlayers,
                           &pool.Setup.WebSiteRules, &pool.Setup.WebSitePrizes, &pool.Setup.WebSiteReportLinks,
                           &pool.Setup.WebSiteCustomLinks})
        *f = "Y";
    pool.Setup.WebSiteHomePage = 1;
    pool.Setup.WebSitePageUsage = 80;
    return pool;
}

struct SiteHarness {
    zb::Pool pool = SitePool();
    zb::RunFlags flags;
    zb::Settings settings;
    FakeMessagePort port;
    zb::Messages messages{port};
    zb::ReportWriters writers;
    zb::ReportWriterTable table;
    zb::InertPaperDestination paper;
    zb::InertExportDestination exports;
    zb::InertMailDestination mail;
    zb::FtpUploader uploader;
    std::vector<std::string> uploaded;  // each file handed to the upload: folder + "/" + name
    zb::FtpUploadDestination upload{pool.Setup, flags, messages,
                                    [this](const zb::UploadFiles& files, std::string_view c, const zb::StoredPath& f) {
                                        for (const zb::SentFile& file : files.files)
                                            uploaded.push_back((files.folder ? files.folder->Path().string() : "") +
                                                               "/" + file.name.string());
                                        return uploader ? uploader(files, c, f) : true;
                                    }};
    zb::InertReportSelection selection;
    RecordingDesktop desktop;
    SiteWorking working;
    zb::CustomSites sites;
    zb::ReportDriver driver{pool, flags, settings, messages, table,
                            zb::ReportDestinations{paper, exports, mail, upload, selection, desktop, working}};
    // This user's record: a package copies the entry page it holds as deployed.
    fs::path home = MakeTempDir("site-home");
    zb::SecretStore key{home / "secret.key"};
    zb::PoolTrust trust{home, key};

    SiteHarness() {
        driver.Trust = &trust;
        writers.webHomePage.Sites = &sites;
        writers.Register(table);
        working.driver = &driver;
        working.flags = &flags;
        driver.Today = [] { return std::string("12/14/2026"); };
        settings.PrefDisplayReportSelection = "N";
        AddSite("Our league", "https://league.example.test/a?b=1&c=2");
        AddSite("Bad one", "javascript:alert(1)");
        AddSite("Rules page", "tournamentrules.html");
    }
    void AddSite(const std::string& name, const std::string& url) {
        const auto k = static_cast<std::size_t>(++sites.CustomSiteCount);
        sites.CustomSiteNames[k] = name;
        sites.CustomSiteUrls[k] = url;
    }

    fs::path Output(const char* sub) const { return zb::PathFromStored(pool.Setup.OutputFolder.Path()) / sub; }
    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const auto& b : port.boxes) t.push_back(b.text);
        return t;
    }
    bool Said(std::string_view text) const {
        for (const auto& b : port.boxes)
            if (b.text.find(text) != std::string::npos) return true;
        return false;
    }
};

inline std::set<std::string> SiteFileNames(const fs::path& folder) {
    std::set<std::string> names;
    if (!fs::is_directory(folder)) return names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

// Every href of every page in the folder that names a local file (no scheme,
// not a fragment) and does not resolve to a file of the folder.
inline std::vector<std::string> BrokenLocalLinks(const fs::path& folder) {
    std::vector<std::string> broken;
    const std::regex href("href=\"([^\"]*)\"");
    for (const std::string& name : SiteFileNames(folder)) {
        const std::string page = ReadPage(folder / name);
        for (auto it = std::sregex_iterator(page.begin(), page.end(), href); it != std::sregex_iterator(); ++it) {
            std::string target = (*it)[1];
            if (target.empty() || target[0] == '#') continue;
            const auto colon = target.find(':');
            if (colon != std::string::npos && target.find('/') > colon) continue;
            if (fs::exists(folder / target)) continue;
            broken.push_back(name + " -> " + target);
        }
    }
    return broken;
}

}  // namespace zbtest
