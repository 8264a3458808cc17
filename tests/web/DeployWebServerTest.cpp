// What Deploy via Web generates, put on a real server: the Advanced page and
// Perl script in lighttpd's document root, one entry made in headless
// Chromium, and the import reading the data file back into the pool.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "DeployWebFixture.h"
#include "EntryPageFixture.h"
#include "model/Bracket.h"
#include "remote/WebPickFixtures.h"
#include "remote/WebPickImport.h"
#include "support/LighttpdServer.h"
#include "web/DeployWeb.h"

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
};

}  // namespace

TEST_F(DeployWebServer, GeneratedPageAndScriptTakeAnEntryThatTheImportReadsBack) {
    if (!Browser().Ok()) FAIL() << Browser().Error();
    const fs::path root = MakeTempDir("deploy-root");
    const fs::path dataDir = MakeTempDir("deploy-data");  // outside the published folders
    fs::create_directories(root / "pool");

    DriverHarness h;
    h.pool = EntryPool(8);
    h.pool.Report.WebExtension = ".htm";
    zb::DeployWebRun run{h.pool, h.flags, h.driver, h.writers.entryPage, h.messages};
    zb::DeployWebChoices c = DeployAdvancedPerl(root / "pool");
    c.ScriptPath = "/pool/";
    c.DataFile = "entries.zbw";
    c.DataPath = dataDir.string() + "/";
    ASSERT_TRUE(zb::GenerateWebComponents(run, c)) << h.port.LastText();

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
    zb::WebPickImport reader(import.Context(), import.view, zb::WebImportMode::WebFile, (dataDir / "entries.zbw").string());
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
