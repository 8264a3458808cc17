// What Deploy via Web generates, put on a real server: the Advanced page and
// Perl script in lighttpd's document root, one entry made in headless
// Chromium, and the import reading the data file back into the pool.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "DeployWebFixture.h"
#include "WizardMailFixture.h"
#include "EntryPageFixture.h"
#include "model/Bracket.h"
#include "model/RecordCodec.h"
#include "remote/WebPickFixtures.h"
#include "platform/XdgEmail.h"
#include "remote/Mail.h"
#include "remote/WebPickImport.h"
#include "shell/HtmlText.h"
#include "shell/Warnings.h"
#include "support/CaseNames.h"
#include "support/FakeXdgEmail.h"
#include "support/Files.h"
#include "support/HardNames.h"
#include "support/LighttpdServer.h"
#include "web/DeployWeb.h"
#include "support/StoredPathBytes.h"

namespace fs = std::filesystem;
using namespace zbtest;

namespace {

class DeployWebServer : public EntryBrowserSuite {
protected:
    bool DeployServedPageIs(const std::string& path) {
        for (int tries = 0; tries < 200; ++tries) {
            if (Browser().EvalText("decodeURIComponent(location.pathname) + ' ' + document.readyState") ==
                path + " complete")
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    // The Advanced page and Perl script of an 8-team pool generated into the
    // site's "pool" folder under `root`, the script named `scriptFile`, its
    // data kept in `dataDir`.
    static bool GeneratedAtPool(DriverHarness& h, const fs::path& root, const fs::path& dataDir,
                                const std::string& scriptFile) {
        h.pool = EntryPool(8);
        h.pool.Report.WebExtension = ".htm";
        zb::DeployWebRun run{h.pool, h.flags, h.driver, h.writers.entryPage, h.messages};
        zb::DeployWebChoices c = DeployAdvancedPerl(root / "pool");
        c.ScriptPath = zbtest::StoredPathOfBytes("/pool/");
        c.ScriptFile = zb::StoredPathFromUtf8(scriptFile);
        c.DataFile = zbtest::StoredPathOfBytes("entries.zbw");
        c.DataPath = zb::StoredFromPath(dataDir / "");
        return zb::GenerateWebComponents(run, c);
    }
    // Fills the open entry page as a player would: the upper team of every
    // game, the ID and field 1.
    void FillEntry(int poolSize, const std::string& id, const std::string& name) {
        for (int g = zb::EntryGamesOf(poolSize).FirstPick; g <= 63; ++g)
            Browser().Eval("(function () { var b = document.PickEntry.elements['PICK" + std::to_string(g) +
                           "']; b.selectedIndex = 1; b.dispatchEvent(new Event('change')); })()");
        Browser().Eval("document.PickEntry.elements['PLAYERID'].value = '" + id + "'");
        Browser().Eval("document.PickEntry.elements['PLAYERINFO1'].value = '" + name + "'");
    }
    // Serves `root`, opens the 8-team entry page in its `folder` (as the site
    // names it), makes an entry and sends it: a success when the script at
    // `script` in that folder answered with it.
    ::testing::AssertionResult EntryPostedTo(const fs::path& root, const std::string& folder,
                                             const std::string& script) {
        LighttpdServer server(root);
        if (!server.Ok()) return ::testing::AssertionFailure() << server.error;
        // The address as the browser writes it back, blanks encoded, so that
        // the driver knows the page for the one it opened.
        std::string address = zb::PercentEncodeUrlPath(folder);
        for (std::size_t at = address.find(' '); at != std::string::npos; at = address.find(' ', at))
            address.replace(at, 1, "%20");
        Browser().OpenUrl("http://127.0.0.1:" + std::to_string(server.port) + "/" + address + "/tournamententry.htm");
        if (!DeployServedPageIs("/" + folder + "/tournamententry.htm"))
            return ::testing::AssertionFailure() << "the page is at " << Browser().EvalText("location.href");
        Browser().Dialogs();
        FillEntry(8, "sam@example.org", "Sam Lee");
        if (!Browser().Click("input[name=Submit]")) return ::testing::AssertionFailure() << Browser().LastError();
        if (!DeployServedPageIs("/" + folder + "/" + script))
            return ::testing::AssertionFailure() << "posted to " << Browser().EvalText("location.href");
        if (Browser().EvalText("document.body.innerText").find("sam@example.org") == std::string::npos)
            return ::testing::AssertionFailure() << "the reply does not show the entry";
        return ::testing::AssertionSuccess();
    }
};

}  // namespace

TEST_F(DeployWebServer, GeneratedPageAndScriptTakeAnEntryThatTheImportReadsBack) {
    if (!Browser().Ok()) FAIL() << Browser().Error();
    const fs::path root = MakeTempDir("deploy-root");
    const fs::path dataDir = MakeTempDir("deploy-data");  // outside the published folders
    fs::create_directories(root / "pool");

    DriverHarness h;
    ASSERT_TRUE(GeneratedAtPool(h, root, dataDir, "pickentry.pl")) << h.port.LastText();

    LighttpdServer server(root);
    ASSERT_TRUE(server.Ok()) << server.error;
    Browser().OpenUrl("http://127.0.0.1:" + std::to_string(server.port) + "/pool/tournamententry.htm");
    ASSERT_TRUE(DeployServedPageIs("/pool/tournamententry.htm")) << Browser().EvalText("location.href");
    Browser().Dialogs();

    // The upper team of every game, by the drop-downs.
    for (int g = zb::EntryGamesOf(8).FirstPick; g <= 63; ++g) {
        Browser().Eval("(function () { var b = document.PickEntry.elements['PICK" + std::to_string(g) +
                       "']; b.selectedIndex = 1; b.dispatchEvent(new Event('change')); })()");
        ASSERT_EQ(Browser().LastError(), "") << "game " << g;
    }
    const std::string champion = Browser().EvalText("document.PickEntry.elements['PICK63'].value");
    Browser().Eval("document.PickEntry.elements['PLAYERID'].value = 'sam@example.org'");
    Browser().Eval("document.PickEntry.elements['PLAYERINFO1'].value = 'Sam Lee'");
    ASSERT_TRUE(Browser().Click("input[name=Submit]")) << Browser().LastError();
    ASSERT_TRUE(DeployServedPageIs("/pool/pickentry.pl")) << Browser().EvalText("location.href");
    EXPECT_TRUE(Browser().Dialogs().empty());
    EXPECT_NE(Browser().EvalText("document.body.innerText").find("sam@example.org"), std::string::npos);

    webpicktest::WebRun import(8);
    import.pool = h.pool;
    import.port.answers.assign(20, zb::kAnswerYes);
    zb::WebPickImport reader(import.Context(), import.view, zb::WebImportMode::WebFile, zb::StoredFromPath(dataDir / "entries.zbw"));
    ASSERT_TRUE(reader.Analyze()) << import.port.LastText();
    reader.Import();
    EXPECT_EQ(reader.GoodEntries(), 1);
    const zb::PlayerTable& t = import.pool.Players;
    ASSERT_EQ(t.PlayerCount, h.pool.Players.PlayerCount + 1);
    const auto at = static_cast<std::size_t>(t.PlayerCount);
    EXPECT_EQ(t.PlayerIds[at].RTrimmed(), "sam@example.org");
    EXPECT_EQ(t.PlayerInfo1Values[at].RTrimmed(), "Sam Lee");
    EXPECT_EQ(std::to_string(zb::WinnerTeamIndex(t.PlayerPicks[at].data(), 63, 0)), champion);
}

// The data path and the script's name are names on the server: the script
// is written under its name exactly, the page posts to it, and the script
// keeps the entry under the data path exactly, whatever letters they hold.
// One name a row, each in a process of its own.
class DeployWebServerName : public DeployWebServer, public ::testing::WithParamInterface<HardName> {};

TEST_P(DeployWebServerName, ServesAsTheDataPathAndTheScriptName) {
    if (!Browser().Ok()) FAIL() << Browser().Error();
    const HardName& n = GetParam();
    const fs::path root = MakeTempDir("deploy-root");
    const fs::path dataDir = MakeTempDir("deploy-data") / n.name;
    fs::create_directories(dataDir);
    fs::create_directories(root / "pool");

    DriverHarness h;
    ASSERT_TRUE(GeneratedAtPool(h, root, dataDir, n.name + ".pl")) << h.port.LastText();
    ASSERT_TRUE(fs::exists(root / "pool" / (n.name + ".pl")));

    LighttpdServer server(root);
    ASSERT_TRUE(server.Ok()) << server.error;
    Browser().OpenUrl("http://127.0.0.1:" + std::to_string(server.port) + "/pool/tournamententry.htm");
    ASSERT_TRUE(DeployServedPageIs("/pool/tournamententry.htm")) << Browser().EvalText("location.href");
    Browser().Dialogs();
    FillEntry(8, "sam@example.org", "Sam Lee");
    ASSERT_TRUE(Browser().Click("input[name=Submit]")) << Browser().LastError();
    ASSERT_TRUE(DeployServedPageIs("/pool/" + n.name + ".pl")) << Browser().EvalText("location.href");
    EXPECT_TRUE(Browser().Dialogs().empty());
    EXPECT_NE(Browser().EvalText("document.body.innerText").find("sam@example.org"), std::string::npos);
    EXPECT_NE(ReadFile(dataDir / "entries.zbw").find("sam@example.org"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EveryHardName, DeployWebServerName, ::testing::ValuesIn(kHardNames),
                         [](const ::testing::TestParamInfo<HardName>& info) { return CaseName(info.param.label); });

// A blank at an end of a name on the server, as a pool's file keeps it, is
// the name's: the script goes into the folder "Pool " and takes its posts
// there under " entry.pl", and writes the entries to "picks.zbw ", each
// beside a look-alike without the blank that nothing touches.
TEST_F(DeployWebServer, ABlankAtAnEndOfANameReachesTheServerWhole) {
    if (!Browser().Ok()) FAIL() << Browser().Error();
    const std::string folder = "\u041f\u0443\u043b";  // "Пул"
    const fs::path root = MakeTempDir("deploy-root");
    const fs::path dataDir = MakeTempDir("deploy-data");
    fs::create_directories(root / (folder + " "));
    WriteFile(root / folder / " entry.pl", "kept");
    WriteFile(root / folder / "entry.pl", "kept");
    WriteFile(dataDir / "picks.zbw", "kept");

    DriverHarness h;
    h.pool = EntryPool(8);
    h.pool.Report.WebExtension = ".htm";
    zb::DeployWebChoices c = DeployAdvancedPerl(root / (folder + " "));
    c.ScriptPath = zb::StoredPathFromUtf8("/" + folder + " ");
    c.ScriptFile = zb::StoredPathFromUtf8(" entry.pl");
    c.DataPath = zb::StoredFromPath(dataDir / "");
    c.DataFile = zb::StoredPathFromUtf8("picks.zbw ");
    c.SaveSettings = true;
    zb::SaveDeploySettings(h.pool, c);  // through the pool's fields, as its file keeps them
    h.pool.Setup = zb::DecodeRecord<zb::SetupRecord>(zb::EncodeRecord(h.pool.Setup));
    c = zb::LoadDeployChoices(h.pool);
    zb::DeployWebRun run{h.pool, h.flags, h.driver, h.writers.entryPage, h.messages};
    ASSERT_TRUE(zb::GenerateWebComponents(run, c)) << h.port.LastText();
    ASSERT_TRUE(fs::exists(root / (folder + " ") / " entry.pl"));
    ASSERT_TRUE(EntryPostedTo(root, folder + " ", " entry.pl"));
    EXPECT_NE(ReadFile(dataDir / "picks.zbw ").find("sam@example.org"), std::string::npos);
    EXPECT_EQ(ReadFile(dataDir / "picks.zbw"), "kept");
    EXPECT_EQ(ReadFile(root / folder / " entry.pl"), "kept");
    EXPECT_EQ(ReadFile(root / folder / "entry.pl"), "kept");
}

// A "%" in the script's folders is a letter of their names, as in the
// script's own name: the page posts to the script where it lies.
TEST_F(DeployWebServer, APercentSignInTheScriptsFoldersReachesTheScript) {
    if (!Browser().Ok()) FAIL() << Browser().Error();
    for (const std::string folder : {"cgi-bin/x%41", "100%/%2F"}) {
        SCOPED_TRACE(folder);
        const fs::path root = MakeTempDir("deploy-root");
        const fs::path dataDir = MakeTempDir("deploy-data");
        const fs::path site = root / fs::path(folder);
        fs::create_directories(site);

        DriverHarness h;
        h.pool = EntryPool(8);
        h.pool.Report.WebExtension = ".htm";
        zb::DeployWebRun run{h.pool, h.flags, h.driver, h.writers.entryPage, h.messages};
        zb::DeployWebChoices c = DeployAdvancedPerl(site);
        c.ScriptPath = zb::StoredPathFromUtf8("/" + folder + "/");
        c.ScriptFile = zb::StoredPathFromUtf8("x%41.pl");
        c.DataFile = zbtest::StoredPathOfBytes("entries.zbw");
        c.DataPath = zb::StoredFromPath(dataDir / "");
        ASSERT_TRUE(zb::GenerateWebComponents(run, c)) << h.port.LastText();
        ASSERT_TRUE(EntryPostedTo(root, folder, "x%41.pl"));
        EXPECT_NE(ReadFile(dataDir / "entries.zbw").find("sam@example.org"), std::string::npos);
    }
}

TEST_F(DeployWebServer, ABasicPagePostsItsEntryToTheMakersServer) {
    if (!Browser().Ok()) FAIL() << Browser().Error();
    const fs::path site = MakeTempDir("deploy-basic");
    DeployRig rig(EntryPool(8));
    rig.makerWebHost = "127.0.0.1:" + std::to_string(Browser().ReceiverPort());
    zb::DeployWebChoices c = DeployAdvancedPerl(site);
    c.Method = zb::DeployMethod::Basic;
    c.PoolId = "12";
    zb::DeployWebRun run = rig.Run();
    ASSERT_TRUE(zb::GenerateWebComponents(run, c)) << rig.h.port.LastText();
    const std::string page = ReadPage(site / "tournamententry.htm");
    EXPECT_NE(page.find("<form method=POST action=\"http://" + rig.makerWebHost +
                        "/cgi-bin/pickentry2002_8.asp\" Name=PickEntry onsubmit=\"return VerifyPage();\">"),
              std::string::npos);

    ASSERT_TRUE(Browser().Open(site / "tournamententry.htm")) << Browser().LastError();
    Browser().Dialogs();
    Browser().WaitPosts(0);
    FillEntry(8, "sam@example.org", "Sam Lee");
    ASSERT_TRUE(Browser().Click("input[name=Submit]")) << Browser().LastError();
    const auto posts = Browser().WaitPosts(20);
    EXPECT_TRUE(Browser().Dialogs().empty());
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].path, "/cgi-bin/pickentry2002_8.asp");
    const std::string body = "&" + posts[0].body + "&";
    for (const char* pair : {"&ADMINEMAIL=pools%40example.org&", "&POOLID=12&", "&WEBMETHOD=B&",
                             "&PLAYERID=sam%40example.org&", "&PICK63=0&"})
        EXPECT_NE(body.find(pair), std::string::npos) << pair << "\n" << body;
}

TEST_F(DeployWebServer, AnEntryPageMailedFromARelativeScriptPathPostsToTheSite) {
    if (!Browser().Ok()) FAIL() << Browser().Error();
    const fs::path root = MakeTempDir("deploy-root");
    const fs::path dataDir = MakeTempDir("deploy-data");
    fs::create_directories(root / "pool");
    DeployRig rig(EntryPool(4));
    zb::DeployWebChoices c = DeployAdvancedPerl(root / "pool");
    c.ScriptPath = zbtest::StoredPathOfBytes("/pool");  // relative, and without its separator
    c.DataFile = zbtest::StoredPathOfBytes("entries.zbw");
    c.DataPath = zb::StoredFromPath(dataDir / "");
    c.SaveSettings = true;
    zb::DeployWebRun run = rig.Run();
    ASSERT_TRUE(zb::GenerateWebComponents(run, c)) << rig.h.port.LastText();
    LighttpdServer server(root);
    ASSERT_TRUE(server.Ok()) << server.error;

    // Deploy via E-mail, integrated with the web page: the page goes to the players.
    zb::Pool& pool = rig.h.pool;
    pool.Setup.EmailDeployMode = "W";
    pool.Setup.WebDeployType = "A";
    pool.Setup.FtpReportUrl = "http://127.0.0.1:" + std::to_string(server.port) + "/pool";
    const WizardMail mail = SendWizardMail(pool, rig.h.messages, rig.trust);
    ASSERT_FALSE(mail.failed) << rig.h.port.LastText();
    ASSERT_TRUE(mail.call.has_value());
    const fs::path attached = mail.call->files / "tournamententry.htm";
    const std::string action = "http://127.0.0.1:" + std::to_string(server.port) + "/pool/pickentry.pl";
    EXPECT_NE(ReadPage(attached).find("<form method=POST action=\"" + action + "\""), std::string::npos);

    // A player opens the attachment as a file and sends the entry.
    ASSERT_TRUE(Browser().Open(attached)) << Browser().LastError();
    Browser().Dialogs();
    FillEntry(4, "kim@example.org", "Kim");
    ASSERT_TRUE(Browser().Click("input[name=Submit]")) << Browser().LastError();
    ASSERT_TRUE(DeployServedPageIs("/pool/pickentry.pl")) << Browser().EvalText("location.href");
    EXPECT_TRUE(Browser().Dialogs().empty());
    EXPECT_NE(ReadFile(dataDir / "entries.zbw").find("\r\nPLAYERID=kim@example.org,PLAYERINFO1=Kim,"), std::string::npos);
}

// A script path typed with backslashes: the published page and its mailed
// copy both post to the script where it is, and both entries arrive.
TEST_F(DeployWebServer, AScriptPathWithBackslashesPostsToTheSameScriptFromTheSiteAndFromTheMail) {
    if (!Browser().Ok()) FAIL() << Browser().Error();
    const fs::path root = MakeTempDir("deploy-root");
    const fs::path dataDir = MakeTempDir("deploy-data");
    fs::create_directories(root / "pool");
    DeployRig rig(EntryPool(4));
    zb::DeployWebChoices c = DeployAdvancedPerl(root / "pool");
    c.ScriptPath = zbtest::StoredPathOfBytes("\\pool\\");
    c.DataFile = zbtest::StoredPathOfBytes("entries.zbw");
    c.DataPath = zb::StoredFromPath(dataDir / "");
    c.SaveSettings = true;
    zb::DeployWebRun run = rig.Run();
    ASSERT_TRUE(zb::GenerateWebComponents(run, c)) << rig.h.port.LastText();
    EXPECT_NE(ReadPage(root / "pool" / "tournamententry.htm").find("<form method=POST action=\"/pool/pickentry.pl\""),
              std::string::npos);
    LighttpdServer server(root);
    ASSERT_TRUE(server.Ok()) << server.error;
    const std::string site = "http://127.0.0.1:" + std::to_string(server.port);

    // A player on the published page.
    Browser().OpenUrl(site + "/pool/tournamententry.htm");
    ASSERT_TRUE(DeployServedPageIs("/pool/tournamententry.htm")) << Browser().EvalText("location.href");
    Browser().Dialogs();
    FillEntry(4, "lee@example.org", "Lee");
    ASSERT_TRUE(Browser().Click("input[name=Submit]")) << Browser().LastError();
    ASSERT_TRUE(DeployServedPageIs("/pool/pickentry.pl")) << Browser().EvalText("location.href");

    // A player who got the page by mail, the site's address being that of the page's folder.
    zb::Pool& pool = rig.h.pool;
    pool.Setup.EmailDeployMode = "W";
    pool.Setup.WebDeployType = "A";
    pool.Setup.FtpReportUrl = site + "/pool";
    const WizardMail mail = SendWizardMail(pool, rig.h.messages, rig.trust);
    ASSERT_FALSE(mail.failed) << rig.h.port.LastText();
    ASSERT_TRUE(mail.call.has_value());
    const fs::path attached = mail.call->files / "tournamententry.htm";
    EXPECT_NE(ReadPage(attached).find("<form method=POST action=\"" + site + "/pool/pickentry.pl\""),
              std::string::npos);
    ASSERT_TRUE(Browser().Open(attached)) << Browser().LastError();
    Browser().Dialogs();
    FillEntry(4, "kim@example.org", "Kim");
    ASSERT_TRUE(Browser().Click("input[name=Submit]")) << Browser().LastError();
    ASSERT_TRUE(DeployServedPageIs("/pool/pickentry.pl")) << Browser().EvalText("location.href");

    const std::string data = ReadFile(dataDir / "entries.zbw");
    EXPECT_NE(data.find("\r\nPLAYERID=lee@example.org,PLAYERINFO1=Lee,"), std::string::npos) << data;
    EXPECT_NE(data.find("\r\nPLAYERID=kim@example.org,PLAYERINFO1=Kim,"), std::string::npos) << data;
}

// A page written before the wizard wrote "/" (its action still holds "\")
// is mailed posting where a browser posts it from the site.
TEST(MailedEntryPage, BackslashesInTheActionAreReadAsABrowserReadsThem) {
    const std::string site = "http://pools.example/pool";
    for (const auto& [action, whole] :
         {std::pair<std::string, std::string>{"\\cgi-bin\\pickentry.pl", "http://pools.example/cgi-bin/pickentry.pl"},
          {"cgi\\pickentry.pl", "http://pools.example/pool/cgi/pickentry.pl"},
          {"/cgi-bin/pickentry.pl", "http://pools.example/cgi-bin/pickentry.pl"}}) {
        EXPECT_EQ(zb::WholeEntryAction(action, site), whole) << action;
    }
    // After two separators a browser reads a server's name: no address on the site.
    for (const char* action : {"//cgi-bin/pickentry.pl", "\\\\cgi-bin\\pickentry.pl", "/\\cgi-bin/pickentry.pl"})
        EXPECT_FALSE(zb::WholeEntryAction(action, site).has_value()) << action;
}
