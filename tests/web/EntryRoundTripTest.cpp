// The whole way of an entry: the pool's entry page and its Perl script served
// by lighttpd, a player filling the page in headless Chromium, the script's
// reply, and the import reading what the script stored back into the pool.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QString>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "EntryPageFixture.h"
#include "EntryPostFixture.h"
#include "model/Bracket.h"
#include "remote/WebPickFixtures.h"
#include "remote/WebPickImport.h"
#include "support/LighttpdServer.h"
#include "web/PerlEntryScript.h"
#include "support/StoredPathBytes.h"
#include "support/TypedIds.h"

namespace fs = std::filesystem;
using namespace zbtest;

namespace {

constexpr const char* kRoundTripMarkupTeam = "\"A&B\" <C>";
constexpr const char* kRoundTripAccentTeam = "Zo\xEB";  // Windows-1252, as the pool stores it

// A pool of `size` lines whose entry page goes into `root`, the two awkward
// team names in the first game it plays, and the settings of a page that
// posts to /cgi-bin/pickentry.pl with player fields 1-4.
struct RoundTripSite {
    zb::Pool pool;
    zb::EntryPageSettings settings;
    fs::path dataFile;
};

RoundTripSite RoundTripSiteOf(int size, zb::PickEntryStyle style, const fs::path& root, const std::string& folder) {
    RoundTripSite site{EntryPool(size), EntrySettings(style), {}};
    site.pool.Setup.WebFolder = zb::StoredFromPath((root / folder));
    fs::create_directories(root / folder);
    site.pool.Setup.ImportComments = "N";
    site.pool.Pairings.TeamName[0] = kRoundTripMarkupTeam;
    site.pool.Pairings.TeamName[static_cast<std::size_t>(64 / size)] = kRoundTripAccentTeam;
    site.settings.ScriptPath = zbtest::StoredPathOfBytes("/" + folder + "/cgi-bin/");
    site.settings.IncludeInfo = {true, true, true, true, false};
    site.settings.RequiredInfo = {true, false, false, false, false};

    const fs::path dataDir = MakeTempDir("roundtrip-data");
    zb::EntryScriptInputs in;
    in.PerlBinPath = zbtest::StoredPathOfBytes("#!/usr/bin/perl");
    in.DataPath = zb::StoredFromPath(dataDir / "");
    in.DataFile = zbtest::StoredPathOfBytes("entries.zbw");
    in.Form = zb::EntryFormValuesOf(site.pool, site.settings.IncludeInfo, site.settings.RequiredInfo, "");
    site.dataFile = dataDir / "entries.zbw";
    fs::create_directories(root / folder / "cgi-bin");
    const auto failed = zb::WritePerlEntryScript(root / folder / "cgi-bin" / "pickentry.pl", in);
    EXPECT_FALSE(failed.has_value());
    return site;
}

// Analyses and imports `source` into `run.pool`, answering Yes to every
// question; the import's messages on failure.
void RoundTripImport(webpicktest::WebRun& run, const fs::path& source) {
    run.port.answers.assign(20, zb::kAnswerYes);
    zb::WebPickImport import(run.Context(), run.view, zb::WebImportMode::WebFile, zb::StoredFromPath(source));
    ASSERT_TRUE(import.Analyze()) << run.port.LastText();
    import.Import();
    EXPECT_EQ(import.BadEntries(), 0) << (run.view.badPlayers.empty() ? "" : run.view.badPlayers[0]);
    EXPECT_EQ(import.GoodEntries(), 1);
}

// The table index of the player `id`, or 0.
int RoundTripPlayer(const zb::Pool& pool, const std::string& id) {
    for (int p = 1; p <= pool.Players.PlayerCount; ++p)
        if (pool.Players.PlayerIds[static_cast<std::size_t>(p)].RTrimmed() == id) return p;
    return 0;
}

std::string RoundTripJsString(const std::string& utf8) {
    return QJsonDocument(QJsonArray{QString::fromStdString(utf8)}).toJson(QJsonDocument::Compact).toStdString() + "[0]";
}

class EntryRoundTrip : public EntryBrowserSuite {
protected:
    std::string Field(const std::string& name) {
        return Browser().EvalText("document.PickEntry.elements['" + name + "'].value");
    }
    void Type(const std::string& name, const std::string& utf8) {
        Browser().Eval("document.PickEntry.elements['" + name + "'].value = " + RoundTripJsString(utf8));
        ASSERT_EQ(Browser().LastError(), "");
    }
    // The page's text of the winner a game's select or cell shows.
    std::string OptionText(int game, int index) {
        return Browser().EvalText("document.PickEntry.elements['PICK" + std::to_string(game) + "'].options[" +
                                  std::to_string(index) + "].text");
    }

    // Picks every game of the drop-down page from the first played game on:
    // the favourite wherever it plays, else the upper or lower side by turns.
    void PickEveryGameByDropDown(int firstGame, const std::string& favourite) {
        for (int g = firstGame; g <= 63; ++g) {
            int index = 1 + g % 2;
            for (int i = 1; i <= 2; ++i)
                if (OptionText(g, i) == favourite) index = i;
            ASSERT_NE(OptionText(g, index), "") << "game " << g << " offers no team";
            Browser().Eval("(function () { var b = document.PickEntry.elements['PICK" + std::to_string(g) +
                           "']; b.selectedIndex = " + std::to_string(index) +
                           "; b.dispatchEvent(new Event('change')); })()");
            ASSERT_EQ(Browser().LastError(), "");
        }
    }

    // Picks every game of the point-click page with the mouse: a team's link
    // in the first played round, then a winner cell of a feeding game.
    void PickEveryGameByClicks(int firstGame, int firstLater, const std::string& favourite) {
        for (int g = firstGame; g < firstLater; ++g) {
            const std::string links = "a[href^=\"javascript:PickIt(" + std::to_string(g) + ",\"]";
            int index = g % 2;
            for (int i = 0; i < 2; ++i)
                if (Browser().EvalText("document.querySelectorAll(" + RoundTripJsString(links) + ")[" +
                                       std::to_string(i) + "].textContent") == favourite)
                    index = i;
            ASSERT_TRUE(Browser().Click(links, index)) << "game " << g << ": " << Browser().LastError();
        }
        for (int g = firstLater; g <= 63; ++g) {
            const int upper = g == 63 ? 61 : 2 * g - 65, lower = g == 63 ? 62 : 2 * g - 64;
            int feeder = g % 2 ? upper : lower;
            for (int k : {upper, lower})
                if (CellText("entry" + std::to_string(k)) == favourite) feeder = k;
            ASSERT_TRUE(Browser().Click("#entry" + std::to_string(feeder))) << "game " << g << ": " << Browser().LastError();
            ASSERT_EQ(CellText("entry" + std::to_string(g)), CellText("entry" + std::to_string(feeder))) << g;
        }
    }
    std::string CellText(const std::string& id) {
        return Browser().EvalText("document.getElementById('" + id + "').textContent");
    }

    // Waits for the browser to show the page at `path`, loaded.
    bool WaitForPage(const std::string& path) {
        for (int tries = 0; tries < 200; ++tries) {
            if (Browser().EvalText("decodeURIComponent(location.pathname) + ' ' + document.readyState") == path + " complete") return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
};

}  // namespace

// A 16-line pool by drop-downs and an 8-line pool by point-and-click: each
// entry travels from the browser through the script under lighttpd into
// the data file, and the import makes it a player with the picks clicked.
TEST_F(EntryRoundTrip, EntriesFilledInChromiumComeBackAsPlayersWithTheirPicks) {
    if (!Browser().Ok()) FAIL() << Browser().Error();
    const fs::path root = MakeTempDir("roundtrip-root");
    struct Case {
        int size;
        zb::PickEntryStyle style;
        const char* folder;
        const char* champion;
        const char* id;
    };
    const Case cases[] = {
        {16, zb::PickEntryStyle::DropDown, "dropdown", kRoundTripMarkupTeam, "pat@example.org"},
        {8, zb::PickEntryStyle::PointClick, "pointclick", kRoundTripAccentTeam, "zoe@example.org"},
    };
    std::vector<RoundTripSite> sites;
    for (const Case& c : cases) sites.push_back(RoundTripSiteOf(c.size, c.style, root, c.folder));
    LighttpdServer server(root);
    ASSERT_TRUE(server.Ok()) << server.error;

    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        RoundTripSite& site = sites[k];
        SCOPED_TRACE(c.folder);
        const EntryPageRun page = MakeEntryPage(site.pool, site.settings);
        ASSERT_TRUE(page.finished && !page.page.empty());
        ASSERT_EQ(page.path.parent_path(), root / c.folder);
        const std::string url = "http://127.0.0.1:" + std::to_string(server.port) + "/" + c.folder + "/" +
                                page.path.filename().string();
        Browser().OpenUrl(url);
        ASSERT_TRUE(WaitForPage("/" + std::string(c.folder) + "/" + page.path.filename().string()))
            << url << " shows " << Browser().EvalText("location.href");
        Browser().Dialogs();

        const int firstGame = zb::EntryGamesOf(c.size).FirstPick;
        const std::string champion = QString::fromLatin1(c.champion).toStdString();  // as the browser shows it
        if (c.style == zb::PickEntryStyle::DropDown) {
            PickEveryGameByDropDown(firstGame, champion);
        } else {
            PickEveryGameByClicks(firstGame, firstGame + c.size / 2, champion);
        }
        if (HasFatalFailure()) return;
        Type("PLAYERID", c.id);
        Type("PLAYERINFO1", "Zo\xC3\xAB Doe");
        Type("PLAYERINFO2", "555-0100, ext. 7");
        Type("PLAYERINFO3", kRoundTripMarkupTeam);
        ASSERT_TRUE(Browser().Click("input[name=PLAYERINFO4]"));
        std::vector<int> clicked;
        for (int g = firstGame; g <= 63; ++g) clicked.push_back(std::stoi(Field("PICK" + std::to_string(g))));
        const int championSlot = c.champion == kRoundTripMarkupTeam ? 0 : 64 / c.size;
        ASSERT_EQ(clicked.back(), championSlot) << "the favourite wins the final";
        if (c.style == zb::PickEntryStyle::PointClick) { ASSERT_EQ(CellText("entry63"), champion); }

        ASSERT_TRUE(Browser().Click("input[name=Submit]")) << Browser().LastError();
        ASSERT_TRUE(WaitForPage(zbtest::BytesOf(site.settings.ScriptPath) + "pickentry.pl")) << Browser().EvalText("location.href");
        EXPECT_TRUE(Browser().Dialogs().empty());
        // The reply: the player's bracket, not a refusal.
        const std::string reply = Browser().EvalText("document.body.innerText");
        EXPECT_NE(reply.find(c.id), std::string::npos) << reply.substr(0, 400);
        EXPECT_NE(reply.find(champion), std::string::npos) << reply.substr(0, 400);
        EXPECT_EQ(reply.find("You can only"), std::string::npos);
        EXPECT_EQ(Browser().EvalText("document.characterSet"), "windows-1252");

        webpicktest::WebRun run(c.size);
        run.pool = site.pool;
        const int before = run.pool.Players.PlayerCount;
        RoundTripImport(run, site.dataFile.string());
        ASSERT_EQ(run.pool.Players.PlayerCount, before + 1);
        const int p = RoundTripPlayer(run.pool, c.id);
        ASSERT_GT(p, 0);
        const zb::PlayerTable& t = run.pool.Players;
        const auto at = static_cast<std::size_t>(p);
        EXPECT_EQ(t.PlayerInfo1Values[at].RTrimmed(), "Zo\xEB Doe");
        EXPECT_EQ(t.PlayerInfo2Values[at].RTrimmed(), "555-0100, ext. 7");
        EXPECT_EQ(t.PlayerInfo3Values[at].RTrimmed(), kRoundTripMarkupTeam);
        EXPECT_EQ(t.PlayerInfo4Flags[at].Str(), "Y");
        for (int g = firstGame; g <= 63; ++g)
            EXPECT_EQ(zb::WinnerTeamIndex(t.PlayerPicks[at].data(), g, 0), clicked[static_cast<std::size_t>(g - firstGame)])
                << "game " << g;
        const int won = zb::WinnerTeamIndex(t.PlayerPicks[at].data(), 63, 0);
        ASSERT_EQ(won, championSlot);
        EXPECT_EQ(run.pool.Pairings.TeamName[static_cast<std::size_t>(won)].RTrimmed(), c.champion);
    }
}

// Markup typed as a player ID reaches the reply page as text, in its table
// and in its data block, and comes back from the data file and from the
// saved page as typed.
TEST(EntryRoundTripServer, AMarkupPlayerIdImportsAsTypedFromTheDataFileAndTheSavedPage) {
    const fs::path root = MakeTempDir("roundtrip-root");
    RoundTripSite site = RoundTripSiteOf(4, zb::PickEntryStyle::DropDown, root, "pool");
    LighttpdServer server(root);
    ASSERT_TRUE(server.Ok()) << server.error;

    // The page's hidden fields as the 4-line page sends them, picks of the
    // first team at every game.
    EntryPostFields form = EntryPostForm(4);
    EntryPostSet(form, "POOLTYPE", std::to_string(site.pool.Setup.TemplateCode));
    for (int g = 1; g <= 63; ++g) EntryPostSet(form, "PICK" + std::to_string(g), g < 61 ? "" : "0");
    EntryPostSet(form, "PICK62", "32");
    EntryPostSet(form, "PLAYERID", "<b>x</b>");
    EntryPostSet(form, "PLAYERINFO5", "", true);
    const HttpReply r = HttpPost(server.port, zbtest::BytesOf(site.settings.ScriptPath) + "pickentry.pl",
                                 "application/x-www-form-urlencoded", EntryPostEncode(form));
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.status, 200);
    EXPECT_NE(r.body.find("\r\nPLAYERID=&lt;b&gt;x&lt;/b&gt;,"), std::string::npos) << r.body.substr(0, 2000);
    EXPECT_NE(r.body.find(">&lt;b&gt;x&lt;/b&gt;</td>"), std::string::npos);
    EXPECT_EQ(r.body.find("<b>x</b>"), std::string::npos);

    const fs::path saved = MakeTempDir("roundtrip-saved") / "reply.htm";
    WriteFile(saved, r.body);
    for (const fs::path& source : {site.dataFile, saved}) {
        SCOPED_TRACE(source.filename().string());
        webpicktest::WebRun run(4);
        run.pool = site.pool;
        RoundTripImport(run, source.string());
        const int p = RoundTripPlayer(run.pool, "<b>x</b>");
        ASSERT_GT(p, 0);
        const auto at = static_cast<std::size_t>(p);
        EXPECT_EQ(run.pool.Players.PlayerInfo1Values[at].RTrimmed(), "pat@example.org");
        EXPECT_EQ(zb::WinnerTeamIndex(run.pool.Players.PlayerPicks[at].data(), 63, 0), 0);
        EXPECT_EQ(zb::WinnerTeamIndex(run.pool.Players.PlayerPicks[at].data(), 62, 0), 32);
    }
}

namespace {

// Letters as a browser posts them from a Windows-1252 page.
std::string PostedLetters(std::u32string_view letters) {
    std::string out;
    for (const char32_t c : letters) out += c < 0x80 ? std::string(1, static_cast<char>(c)) : "&#" + std::to_string(c) + ";";
    return out;
}

// A 4-line pool by drop-downs whose import updates the player an entry
// matches and adds one it matches none of, without asking.
RoundTripSite UpdatingRoundTripSite(const fs::path& root) {
    RoundTripSite site = RoundTripSiteOf(4, zb::PickEntryStyle::DropDown, root, "pool");
    site.pool.Setup.DuplicateFoundAction = 2;
    site.pool.Setup.DuplicateNotFoundAction = 2;
    return site;
}

// Posts an entry of the 4-line pool of `site` to its script as the entry
// page sends it: the ID, the first information where given, the final picked.
HttpReply PostRoundTripEntry(const RoundTripSite& site, int port, const std::string& id,
                             const std::optional<std::string>& info1 = std::nullopt) {
    EntryPostFields form = EntryPostForm(4);
    EntryPostSet(form, "POOLTYPE", std::to_string(site.pool.Setup.TemplateCode));
    for (int g = 1; g <= 63; ++g) EntryPostSet(form, "PICK" + std::to_string(g), g < 61 ? "" : "0");
    EntryPostSet(form, "PICK62", "32");
    EntryPostSet(form, "PLAYERID", id);
    if (info1) EntryPostSet(form, "PLAYERINFO1", *info1);
    EntryPostSet(form, "PLAYERINFO5", "", true);
    return HttpPost(port, zbtest::BytesOf(site.settings.ScriptPath) + "pickentry.pl", "application/x-www-form-urlencoded",
                    EntryPostEncode(form));
}

}  // namespace

// Two players whose Cyrillic names share their start: names that fit are
// stored whole as two players, longer ones are refused by the script and
// by the import alike, never cut into one player.
TEST(EntryRoundTripServer, CyrillicIdsSharingTheirStartAreStoredWholeOrRefusedNeverMerged) {
    const fs::path root = MakeTempDir("roundtrip-root");
    RoundTripSite site = RoundTripSiteOf(4, zb::PickEntryStyle::DropDown, root, "pool");
    LighttpdServer server(root);
    ASSERT_TRUE(server.Ok()) << server.error;
    const auto post = [&](const std::string& id) { return PostRoundTripEntry(site, server.port, id); };
    // 43 places each; 78 places each, the same first 50 bytes.
    const std::string shortA = PostedLetters(U"\u0410\u043d\u043d\u0430 \u0418\u0432");
    const std::string shortB = PostedLetters(U"\u0410\u043d\u043d\u0430 \u0418\u043b");
    const std::string longA = PostedLetters(U"\u0410\u043d\u043d\u0430 \u0418\u0432\u0430\u043d\u043e\u0432\u0430");
    const std::string longB = PostedLetters(U"\u0410\u043d\u043d\u0430 \u0418\u0432\u0430\u043d\u0447\u0443\u043a");
    ASSERT_EQ(longA.substr(0, 50), longB.substr(0, 50));

    for (const std::string& id : {longA, longB}) {
        const HttpReply r = post(id);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_NE(r.body.find("at most 50 places; a letter outside the Western European alphabet takes 6 to 10."),
                  std::string::npos)
            << r.body.substr(0, 400);
    }
    EXPECT_FALSE(fs::exists(site.dataFile));
    for (const std::string& id : {shortA, shortB}) ASSERT_EQ(post(id).status, 200);

    webpicktest::WebRun run(4);
    run.pool = site.pool;
    run.port.answers.assign(20, zb::kAnswerYes);
    {
        zb::WebPickImport import(run.Context(), run.view, zb::WebImportMode::WebFile, zb::StoredFromPath(site.dataFile));
        ASSERT_TRUE(import.Analyze()) << run.port.LastText();
        import.Import();
        EXPECT_EQ(import.GoodEntries(), 2);
    }
    EXPECT_EQ(webpicktest::PlayerIdsOf(run.pool), (std::vector<std::string>{shortA, shortB}));

    // The same long names reaching the import another way (an e-mail, an
    // older script): each refused with its reason in the error file.
    const std::string data = ReadFile(site.dataFile);
    const std::size_t entry = data.find("PLAYERID=" + shortA + ",");
    ASSERT_NE(entry, std::string::npos);
    const std::string line = data.substr(entry, data.find("\r\n", entry) + 2 - entry);
    const std::string rest = line.substr(9 + shortA.size());
    const fs::path source = MakeTempDir("roundtrip-long") / "long.zbw";
    WriteFile(source, data.substr(0, entry) + "PLAYERID=" + longA + rest + "PLAYERID=" + longB + rest);
    {
        zb::WebPickImport import(run.Context(), run.view, zb::WebImportMode::WebFile, zb::StoredFromPath(source));
        ASSERT_TRUE(import.Analyze()) << run.port.LastText();
        import.Import();
        EXPECT_EQ(import.GoodEntries(), 0);
        EXPECT_EQ(import.BadEntries(), 2);
    }
    EXPECT_EQ(run.pool.Players.PlayerCount, 2);
    const std::string reason = " - PLAYERID TAKES 78 PLACES, AT MOST 50 FIT (A LETTER OUTSIDE THE WESTERN EUROPEAN "
                               "ALPHABET TAKES 7 TO 9)";
    const std::string errors = ReadFile(source.string() + ".errors");
    EXPECT_EQ(errors, data.substr(0, entry) + "ERROR - ENTRY FOR " + longA + reason + "\r\nPLAYERID=" + longA + rest +
                          "ERROR - ENTRY FOR " + longB + reason + "\r\nPLAYERID=" + longB + rest);
}

// "Café Crew" posted as typed and with its accent apart ("e" then &#769;,
// as some systems enter it): the script stores, counts and shows both as
// the one letter, and the import makes them one player, also from a data
// file whose writer left the accent apart.
TEST(EntryRoundTripServer, AnIdPostedWithItsAccentApartIsTheSamePlayer) {
    const fs::path root = MakeTempDir("roundtrip-root");
    const RoundTripSite site = UpdatingRoundTripSite(root);
    LighttpdServer server(root);
    ASSERT_TRUE(server.Ok()) << server.error;
    const auto post = [&](const std::string& id, const std::string& info) {
        return PostRoundTripEntry(site, server.port, id, info);
    };
    const HttpReply typed = post("Caf\xE9 Crew", "first");
    ASSERT_EQ(typed.status, 200);
    // 50 places composed, 56 apart.
    const HttpReply apart = post("Cafe&#769; Crew", std::string(48, 'a') + "e&#x301;x");
    ASSERT_TRUE(apart.ok) << apart.error;
    EXPECT_EQ(apart.body.find(" is too long.</H4>"), std::string::npos) << apart.body.substr(0, 400);
    EXPECT_NE(apart.body.find(">Caf\xE9 Crew</td>"), std::string::npos) << apart.body.substr(0, 2000);

    const std::string data = ReadFile(site.dataFile);
    EXPECT_NE(data.find("PLAYERID=Caf\xE9 Crew,PLAYERINFO1=first,"), std::string::npos) << data;
    EXPECT_NE(data.find("PLAYERID=Caf\xE9 Crew,PLAYERINFO1=" + std::string(48, 'a') + "\xE9x,"), std::string::npos)
        << data;
    EXPECT_EQ(data.find("&#"), std::string::npos);

    // The same entries as a writer that leaves the accent apart stores them.
    const fs::path leftApart = MakeTempDir("roundtrip-apart") / "apart.zbw";
    std::string apartData = data;
    for (std::size_t at = apartData.find("Caf\xE9"); at != std::string::npos; at = apartData.find("Caf\xE9", at))
        apartData.replace(at, 4, "Cafe&#769;");
    WriteFile(leftApart, apartData);

    for (const fs::path& source : {site.dataFile, leftApart}) {
        SCOPED_TRACE(source.filename().string());
        webpicktest::WebRun run(4);
        run.pool = site.pool;
        run.port.answers.assign(20, zb::kAnswerYes);
        zb::WebPickImport import(run.Context(), run.view, zb::WebImportMode::WebFile, zb::StoredFromPath(source));
        ASSERT_TRUE(import.Analyze()) << run.port.LastText();
        import.Import();
        EXPECT_EQ(import.GoodEntries(), 2);
        EXPECT_EQ(webpicktest::PlayerIdsOf(run.pool), (std::vector<std::string>{"Caf\xE9 Crew"}));
        EXPECT_EQ(run.pool.Players.PlayerInfo1Values[1].RTrimmed(), std::string(48, 'a') + "\xE9x");
    }
}

// IDs as a browser posts them: each small letter and mark that only its
// capital takes is one player with that capital, as is the other form of
// every case pair; a line break or tab, any other space or a C1 control makes
// no other player, and the reply shows the ID as the pool keeps it; all
// through the script and the import. An ID of letters that show as nothing,
// spaces or marks alone is refused by the script as a blank one, and by the
// import where a data file holds it.
TEST(EntryRoundTripServer, PostedIdsAreOnePlayerOrRefusedAsBlank) {
    const fs::path root = MakeTempDir("roundtrip-root");
    const RoundTripSite site = UpdatingRoundTripSite(root);
    LighttpdServer server(root);
    ASSERT_TRUE(server.Ok()) << server.error;
    const auto post = [&](const std::string& id) { return PostRoundTripEntry(site, server.port, id, "x"); };

    std::vector<std::u32string> players;  // the capitals, each once
    std::size_t posted = 0;
    for (const TypedId& id : TypedIds()) {
        if (id.kind == TypedIdKind::DirectionControl) continue;  // the page drops them before posting
        SCOPED_TRACE(id.label);
        const HttpReply r = post(LettersAsStored(id.typed));
        ASSERT_TRUE(r.ok) << r.error;
        const bool refused = r.body.find("<H4>E-Mail is required.</H4>") != std::string::npos;
        EXPECT_EQ(refused, id.onFile.empty()) << r.body.substr(0, 400);
        if (refused) continue;
        if (id.kind == TypedIdKind::C1Control || id.kind == TypedIdKind::OneLine) {
            // The reply shows what the pool keeps: no control, no reference
            // to one, one line.
            EXPECT_NE(r.body.find(LettersAsStored(id.onFile)), std::string::npos) << r.body.substr(0, 400);
            EXPECT_EQ(r.body.find("Ann&#1"), std::string::npos);
        }
        ++posted;
        if (std::find(players.begin(), players.end(), id.onFile) == players.end()) {
            players.push_back(id.onFile);
            ASSERT_EQ(post(LettersAsStored(id.onFile)).status, 200);
            ++posted;
        }
    }
    ASSERT_EQ(players.size(), TypedIdsOnFile().size() - 1);  // all but "Ana", whose rows the page sends

    webpicktest::WebRun run(4);
    run.pool = site.pool;
    run.port.answers.assign(200, zb::kAnswerYes);
    {
        zb::WebPickImport import(run.Context(), run.view, zb::WebImportMode::WebFile, zb::StoredFromPath(site.dataFile));
        ASSERT_TRUE(import.Analyze()) << run.port.LastText();
        import.Import();
        EXPECT_EQ(import.GoodEntries(), static_cast<int>(posted));
        EXPECT_EQ(import.BadEntries(), 0);
    }
    // One player for each capital, whichever of its forms came last.
    std::set<std::u32string> keys, wanted;
    for (const std::string& id : webpicktest::PlayerIdsOf(run.pool)) keys.insert(zb::StoredUpperKey(id));
    for (const std::u32string& id : players) wanted.insert(zb::LettersKey(id));
    EXPECT_EQ(run.pool.Players.PlayerCount, static_cast<int>(players.size()));
    EXPECT_EQ(keys, wanted);

    // The same refused IDs in a data file an older script wrote.
    const std::string data = ReadFile(site.dataFile);
    const std::size_t entry = data.find("PLAYERID=");
    ASSERT_NE(entry, std::string::npos);
    const std::string line = data.substr(entry, data.find("\r\n", entry) + 2 - entry);
    const std::string rest = line.substr(line.find(",PLAYERINFO1="));
    std::string entries;
    int blanks = 0;
    for (const TypedId& id : TypedIds()) {
        if (id.kind != TypedIdKind::ShowsNothing) continue;
        entries += "PLAYERID=" + LettersAsStored(id.typed) + rest;
        ++blanks;
    }
    const fs::path source = MakeTempDir("roundtrip-blank") / "blank.zbw";
    WriteFile(source, data.substr(0, entry) + entries);
    {
        zb::WebPickImport import(run.Context(), run.view, zb::WebImportMode::WebFile, zb::StoredFromPath(source));
        ASSERT_TRUE(import.Analyze()) << run.port.LastText();
        import.Import();
        EXPECT_EQ(import.GoodEntries(), 0);
        EXPECT_EQ(import.BadEntries(), blanks);
    }
    EXPECT_EQ(run.pool.Players.PlayerCount, static_cast<int>(players.size()));
}

// IDs typed in the page in Chromium, through the script under lighttpd and
// the import, are each the player on file: a tab pasted with the ID and a
// no-break space in it, an ideographic space, a C1 control, the other form
// of a case pair. The reply shows the ID as the pool keeps it, the control
// dropped, never as another letter.
TEST_F(EntryRoundTrip, TypedIdsComeBackAsThePlayersOnFile) {
    if (!Browser().Ok()) FAIL() << Browser().Error();
    const fs::path root = MakeTempDir("roundtrip-root");
    const RoundTripSite site = UpdatingRoundTripSite(root);
    LighttpdServer server(root);
    ASSERT_TRUE(server.Ok()) << server.error;
    const struct {
        std::u32string typed, onFile;
    } rows[] = {
        {U"\tAnn\u00A0Lee\t", U"Ann Lee"}, {U"Mia\u3000Ng", U"Mia Ng"}, {U"Tom\u0080Fox", U"TomFox"},
        {U"\u01F0lker", U"J\u030Clker"},  {U"\u1E9Eolt", U"\u00DFolt"}, {U"\u1FB2na", U"\u1FBA\u0345na"},
    };
    const auto utf8 = [](const std::u32string& text) {
        return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())).toStdString();
    };
    const EntryPageRun page = MakeEntryPage(site.pool, site.settings);
    ASSERT_TRUE(page.finished && !page.page.empty());
    const std::string path = "/pool/" + page.path.filename().string();
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        SCOPED_TRACE(LettersAsStored(rows[k].typed));
        Browser().OpenUrl("http://127.0.0.1:" + std::to_string(server.port) + path);
        ASSERT_TRUE(WaitForPage(path)) << Browser().EvalText("location.href");
        Browser().Dialogs();
        PickEveryGameByDropDown(zb::EntryGamesOf(4).FirstPick, "");
        if (HasFatalFailure()) return;
        Type("PLAYERID", utf8(rows[k].typed));
        Type("PLAYERINFO1", "row " + std::to_string(k));
        ASSERT_TRUE(Browser().Click("input[name=Submit]")) << Browser().LastError();
        ASSERT_TRUE(WaitForPage(zbtest::BytesOf(site.settings.ScriptPath) + "pickentry.pl"));
        EXPECT_TRUE(Browser().Dialogs().empty());
        const std::string reply = Browser().EvalText("document.body.innerText");
        EXPECT_EQ(reply.find("You can only"), std::string::npos);
        EXPECT_EQ(reply.find("\xE2\x82\xAC"), std::string::npos) << "a C1 control shown as the euro sign";
        if (rows[k].onFile == U"TomFox") {
            EXPECT_NE(reply.find("TomFox"), std::string::npos) << reply.substr(0, 400);
        }
    }

    webpicktest::WebRun run(4);
    run.pool = site.pool;
    std::vector<std::string> onFile;
    for (const auto& row : rows) onFile.push_back(LettersAsStored(row.onFile));
    zb::test::AddPlayers(run.pool, onFile);
    run.port.answers.assign(20, zb::kAnswerYes);
    zb::WebPickImport import(run.Context(), run.view, zb::WebImportMode::WebFile, zb::StoredFromPath(site.dataFile));
    ASSERT_TRUE(import.Analyze()) << run.port.LastText();
    import.Import();
    EXPECT_EQ(import.GoodEntries(), static_cast<int>(std::size(rows)));
    EXPECT_EQ(run.pool.Players.PlayerCount, static_cast<int>(std::size(rows)));
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        SCOPED_TRACE(onFile[k]);
        EXPECT_EQ(run.pool.Players.PlayerInfo1Values[k + 1].RTrimmed(), "row " + std::to_string(k));
        const std::string id = run.pool.Players.PlayerIds[k + 1].RTrimmed();
        EXPECT_EQ(id.find_first_of("\t\x80\x81"), std::string::npos) << id;
        EXPECT_EQ(id.find("&#128;"), std::string::npos) << id;
    }
}
