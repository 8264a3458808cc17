// The entry page's scripts at work in headless Chromium: the drop-down
// cascade, the point-click carry-forward, each refusal of VerifyPage, the
// comment prompt, the posted body and its field order, team names that
// travel through the page unchanged, and hostile names that run nothing.
#include <gtest/gtest.h>

#include <array>
#include <sstream>

#include <QJsonArray>
#include <QJsonDocument>
#include <QString>

#include "EntryPageFixture.h"
#include "support/StoredPathBytes.h"
#include "support/TypedIds.h"

using namespace zbtest;

namespace {

class EntryPageBehaviour : public EntryBrowserSuite {
protected:
    // Chooses option `index` of game `game`'s select as a player would.
    void Choose(int game, int index) {
        Browser().Eval("(function () { var b = document.PickEntry.elements['PICK" + std::to_string(game) +
                       "']; b.selectedIndex = " + std::to_string(index) +
                       "; b.dispatchEvent(new Event('change')); })()");
        ASSERT_EQ(Browser().LastError(), "");
    }
    std::string OptionText(int game, int index) {
        return Browser().EvalText("document.PickEntry.elements['PICK" + std::to_string(game) + "'].options[" +
                                  std::to_string(index) + "].text");
    }
    int Selected(int game) {
        return Browser().Eval("document.PickEntry.elements['PICK" + std::to_string(game) + "'].selectedIndex").toInt();
    }
    std::string Field(const std::string& name) {
        return Browser().EvalText("document.PickEntry.elements['" + name + "'].value");
    }
    void SetField(const std::string& name, const std::string& value) {
        Browser().Eval("document.PickEntry.elements['" + name + "'].value = " +
                       QJsonDocument(QJsonArray{QString::fromStdString(value)}).toJson(QJsonDocument::Compact).toStdString() +
                       "[0]");
    }
    std::string CellText(const std::string& id) {
        return Browser().EvalText("document.getElementById('" + id + "').textContent");
    }
    void ClickLink(int game, int team) {
        ASSERT_TRUE(Browser().Click("a[href=\"javascript:PickIt(" + std::to_string(game) + "," + std::to_string(team) +
                                    ");\"]"))
            << Browser().LastError();
    }
    void Submit() { ASSERT_TRUE(Browser().Click("input[name=Submit]")) << Browser().LastError(); }

    // The names of the controls the form sends, in the form's order.
    std::vector<std::string> SentNames() {
        std::vector<std::string> names;
        std::istringstream in(Browser().EvalText(
            "(function () { var f = document.PickEntry, n = [];"
            " for (var i = 0; i < f.elements.length; i++) { var e = f.elements[i];"
            "  if (!e.name || e.type == 'submit' || e.type == 'reset') continue;"
            "  if (e.type == 'checkbox' && !e.checked) continue;"
            "  n.push(e.name); } return n.join(' '); })()"));
        for (std::string n; in >> n;) names.push_back(n);
        return names;
    }

    zb::EntryPageSettings PostingSettings(zb::PickEntryStyle style = zb::PickEntryStyle::DropDown) {
        zb::EntryPageSettings s = EntrySettings(style);
        s.ScriptPath = zbtest::StoredPathOfBytes(Browser().ReceiverUrl() + "cgi-bin/");
        return s;
    }
};

std::vector<std::string> EntryPostNames(const std::string& body) {
    std::vector<std::string> names;
    std::istringstream in(body);
    for (std::string pair; std::getline(in, pair, '&');) names.push_back(pair.substr(0, pair.find('=')));
    return names;
}

bool EntryPostHas(const std::string& body, const std::string& pair) {
    return ("&" + body + "&").find("&" + pair + "&") != std::string::npos;
}

}  // namespace

TEST_F(EntryPageBehaviour, DropDownPicksMoveOnAndAChangedPickClearsItsPath) {
    if (!OpenEntryPage(EntryPool(64), EntrySettings())) return;
    // Team 1 wins games 1, 33, 49 and 57; Team 5 wins games 3 and 34.
    Choose(1, 1);
    EXPECT_EQ(OptionText(33, 1), "Team 1");
    Choose(33, 1);
    Choose(49, 1);
    Choose(57, 1);
    EXPECT_EQ(OptionText(61, 1), "Team 1");
    Choose(3, 1);
    Choose(34, 1);
    EXPECT_EQ(OptionText(49, 2), "Team 5");

    Choose(1, 2);  // game 1 now goes to Team 2
    EXPECT_EQ(OptionText(33, 1), "Team 2");
    EXPECT_EQ(Browser().EvalText("document.PickEntry.PICK33.options[1].value"), "1");
    for (int g : {33, 49, 57, 61, 63}) EXPECT_EQ(Selected(g), 0) << g;
    for (int g : {49, 57, 61, 63}) EXPECT_EQ(OptionText(g, 1), "") << g;
    EXPECT_EQ(OptionText(49, 2), "Team 5");

    // A next game that took the other side keeps its pick.
    Choose(2, 1);
    Choose(33, 2);
    Choose(1, 1);
    EXPECT_EQ(Selected(33), 2);
    EXPECT_EQ(OptionText(33, 1), "Team 1");
    EXPECT_TRUE(Browser().Dialogs().empty());
}

TEST_F(EntryPageBehaviour, PointClickCarriesAChangedPickForward) {
    if (!OpenEntryPage(EntryPool(64), EntrySettings(zb::PickEntryStyle::PointClick))) return;
    ClickLink(1, 1);
    EXPECT_EQ(Field("PICK1"), "0");
    EXPECT_EQ(CellText("entry1"), "Team 1");
    ASSERT_TRUE(Browser().Click("#entry1"));
    ASSERT_TRUE(Browser().Click("#entry33"));
    EXPECT_EQ(Field("PICK49"), "0");
    EXPECT_EQ(CellText("entry49"), "Team 1");

    // A winner cell of a game without a pick does nothing.
    ASSERT_TRUE(Browser().Click("#entry2"));
    EXPECT_EQ(Field("PICK33"), "0");

    ClickLink(1, 2);
    for (const char* g : {"1", "33", "49"}) {
        EXPECT_EQ(Field(std::string("PICK") + g), "1") << g;
        EXPECT_EQ(CellText(std::string("entry") + g), "Team 2") << g;
    }
    EXPECT_EQ(Field("PICK57"), "64");

    // Four lines: the entrants pick the semifinals, whose cells pick the final.
    if (!OpenEntryPage(EntryPool(4), EntrySettings(zb::PickEntryStyle::PointClick))) return;
    ClickLink(61, 17);
    EXPECT_EQ(Field("PICK61"), "16");
    ASSERT_TRUE(Browser().Click("#entry61"));
    EXPECT_EQ(Field("PICK63"), "16");
    EXPECT_EQ(CellText("entry63"), "Team 17");

    // Two lines: the entrants pick the final directly.
    if (!OpenEntryPage(EntryPool(2), EntrySettings(zb::PickEntryStyle::PointClick))) return;
    ClickLink(63, 33);
    EXPECT_EQ(Field("PICK63"), "32");
    EXPECT_EQ(CellText("entry63"), "Team 33");
}

TEST_F(EntryPageBehaviour, VerifyPageRefusesEachGapThenAsksForAComment) {
    zb::Pool pool = EntryPool(4);
    pool.Setup.RouteUsing = 0;
    pool.Setup.TieBreaker = {1, 0, 0};
    zb::EntryPageSettings s = PostingSettings();
    s.IncludeInfo = {true, false, false, false, false};
    s.RequiredInfo = {true, false, false, false, false};
    s.AllowComments = true;
    if (!OpenEntryPage(pool, s)) return;

    struct Step {
        const char* field;
        const char* value;
        const char* alert;
    };
    const Step steps[] = {
        {"", "", " You must enter: E-Mail."},
        {"PLAYERID", " ", " You must enter: E-Mail."},
        {"PLAYERID", "bob", " You must enter a valid e-mail address for the E-Mail."},
        {"PLAYERID", "bob@office", " You must enter a valid e-mail address for the E-Mail."},
        {"PLAYERID", "bob@office.example", " You must enter: Name."},
        {"PLAYERINFO1", "Bob", " You must enter: Tie Breaker Points."},
        {"TIEBREAKER", "140", " You must enter a selection for every game."},
    };
    for (const Step& step : steps) {
        if (*step.field != '\0') SetField(step.field, step.value);
        Submit();
        const auto dialogs = Browser().Dialogs();
        ASSERT_EQ(dialogs.size(), 1u) << step.alert;
        EXPECT_EQ(dialogs[0].type, "alert");
        EXPECT_EQ(dialogs[0].message, step.alert);
    }
    Choose(61, 1);
    Choose(62, 2);
    Submit();
    ASSERT_EQ(Browser().Dialogs().size(), 1u);  // the final is still open
    EXPECT_TRUE(Browser().WaitPosts(0.5).empty());

    Choose(63, 2);
    const std::vector<std::string> sent = SentNames();
    Browser().Answer({{true, ""}, {true, "Good luck & <b>"}});
    Submit();
    const auto posts = Browser().WaitPosts(20);
    const auto dialogs = Browser().Dialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].type, "confirm");
    EXPECT_EQ(dialogs[0].message, "Would you like to send a message to the administrator?");
    EXPECT_EQ(dialogs[1].type, "prompt");
    EXPECT_EQ(dialogs[1].message, "Enter your message:");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].path, "/cgi-bin/pickentry.pl");
    const std::string& body = posts[0].body;
    EXPECT_TRUE(EntryPostHas(body, "PLAYERCOMMENT=Good+luck+%26+%3Cb%3E")) << body;
    EXPECT_TRUE(EntryPostHas(body, "PLAYERID=bob%40office.example"));
    EXPECT_TRUE(EntryPostHas(body, "PICK61=0"));
    EXPECT_TRUE(EntryPostHas(body, "PICK62=48"));
    EXPECT_TRUE(EntryPostHas(body, "PICK63=48"));
    EXPECT_TRUE(EntryPostHas(body, "TIEBREAKER=140"));
    EXPECT_TRUE(EntryPostHas(body, "PLAYERINFO4=D"));

    // The body carries the fields in the page's order, the configuration first.
    std::vector<std::string> posted = EntryPostNames(body);
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back(), "Submit");
    posted.pop_back();
    EXPECT_EQ(posted, sent);
    const std::vector<std::string> order = EntryHiddenFieldOrder(true, false);
    ASSERT_GE(posted.size(), order.size());
    EXPECT_EQ(std::vector<std::string>(posted.begin(), posted.begin() + static_cast<long>(order.size())), order);
}

TEST_F(EntryPageBehaviour, AnIncludedRoutingFieldMustHoldAnAddressAndADeclinedCommentStaysEmpty) {
    zb::Pool pool = EntryPool(2);
    pool.Setup.RouteUsing = 2;
    zb::EntryPageSettings s = PostingSettings();
    s.IncludeInfo = {false, true, false, false, false};
    s.AllowComments = true;
    if (!OpenEntryPage(pool, s)) return;
    SetField("PLAYERID", "Bob");
    Choose(63, 1);
    Submit();
    const auto refused = Browser().Dialogs();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].message, " You must enter a valid e-mail address for the Phone.");

    SetField("PLAYERINFO2", "bob@office.example");
    Browser().Answer({{false, ""}});
    Submit();
    const auto posts = Browser().WaitPosts(20);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(Browser().Dialogs().size(), 1u);
    EXPECT_TRUE(EntryPostHas(posts[0].body, "PLAYERCOMMENT=")) << posts[0].body;
    EXPECT_TRUE(EntryPostHas(posts[0].body, "PICK63=0"));
}

// Letters typed or pasted with the accent apart, as some systems enter them,
// are posted as the one letter: in Windows-1252 or as its one reference.
TEST_F(EntryPageBehaviour, LettersTypedWithTheirAccentApartArePostedComposed) {
    zb::Pool pool = EntryPool(2);
    pool.Setup.RouteUsing = 2;
    zb::EntryPageSettings s = PostingSettings();
    s.IncludeInfo = {true, true, false, false, false};
    s.AllowComments = true;
    if (!OpenEntryPage(pool, s)) return;
    SetField("PLAYERID", "Cafe\xCC\x81 Crew");
    SetField("PLAYERINFO1", "\xD0\x98\xCC\x86 Nguye\xCC\x82\xCC\x83n");
    SetField("PLAYERINFO2", "bob@office.example");
    Choose(63, 1);
    Browser().Answer({{true, ""}, {true, "Zoe\xCC\x88"}});
    Submit();
    const auto posts = Browser().WaitPosts(20);
    ASSERT_EQ(posts.size(), 1u) << (Browser().Dialogs().empty() ? "" : Browser().Dialogs()[0].message);
    const std::string& body = posts[0].body;
    EXPECT_TRUE(EntryPostHas(body, "PLAYERID=Caf%E9+Crew")) << body;
    EXPECT_TRUE(EntryPostHas(body, "PLAYERINFO1=%26%231049%3B+Nguy%26%237877%3Bn")) << body;
    EXPECT_TRUE(EntryPostHas(body, "PLAYERCOMMENT=Zo%EB")) << body;
}

// IDs typed or pasted in the page: the controls of writing direction,
// noncharacters and C1 controls are no letters and are not sent, so the ID
// reads as typed (sent, they would come back as the text of their
// references); a tab or line break at either end is not sent, one inside is
// sent as a space; other spaces are sent as typed, for the import to match;
// an ID of letters that show as nothing, spaces or marks alone is refused as
// a blank one.
TEST_F(EntryPageBehaviour, TypedIdsAreSentAsTheyReadOrRefusedAsBlank) {
    zb::EntryPageSettings s = PostingSettings();
    s.IncludeInfo = {true, false, false, false, false};
    if (!OpenEntryPage(EntryPool(2), s)) return;
    Choose(63, 1);
    const auto utf8 = [](const std::u32string& text) {
        return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())).toStdString();
    };
    for (const TypedId& id : TypedIds()) {
        if (id.kind == TypedIdKind::LetterAndMark || id.kind == TypedIdKind::CasePair)
            continue;  // sent as typed: the script's and the import's
        // A text box of the page holds no CR or LF: the browser itself takes
        // them out of a value set into it.
        if (id.typed.find_first_of(U"\r\n") != std::u32string::npos) continue;
        SCOPED_TRACE(id.label);
        const bool breaks = std::any_of(id.typed.begin(), id.typed.end(), zb::LineBreakOrTab);
        const std::u32string sent = id.kind == TypedIdKind::Space && !breaks ? zb::ComposedLetters(id.typed) : id.onFile;
        SetField("PLAYERID", utf8(id.typed));
        SetField("PLAYERINFO1", utf8(id.typed));
        const bool verified = Browser().Eval("VerifyPage()").toBool();
        const auto dialogs = Browser().Dialogs();
        if (id.onFile.empty()) {
            EXPECT_FALSE(verified);
            ASSERT_EQ(dialogs.size(), 1u);
            EXPECT_EQ(dialogs[0].message, " You must enter: E-Mail.");
        } else {
            EXPECT_TRUE(verified) << (dialogs.empty() ? "" : dialogs[0].message);
            EXPECT_EQ(Field("PLAYERID"), utf8(sent));
            EXPECT_EQ(Field("PLAYERINFO1"), utf8(sent));
        }
    }
    SetField("PLAYERID", "A\u200Fna \u05D1\u200F");
    Submit();
    const auto posts = Browser().WaitPosts(20);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_TRUE(EntryPostHas(posts[0].body, "PLAYERID=Ana+%26%231489%3B")) << posts[0].body;
}

TEST_F(EntryPageBehaviour, TeamNamesTravelFromThePoolToThePostUnchanged) {
    zb::Pool pool = EntryPool(4);
    pool.Pairings.TeamName[0] = "\"A&B\" <C>";
    pool.Pairings.TeamName[16] = "Zo\xEB";  // Windows-1252, as the pool stores it
    if (!OpenEntryPage(pool, PostingSettings())) return;
    EXPECT_EQ(OptionText(61, 1), "\"A&B\" <C>");
    EXPECT_EQ(OptionText(61, 2), "Zo\xC3\xAB");
    Choose(61, 1);
    Choose(62, 1);
    Choose(63, 1);
    EXPECT_EQ(OptionText(63, 1), "\"A&B\" <C>");
    SetField("PLAYERID", "Bob");
    Submit();
    const auto posts = Browser().WaitPosts(20);
    ASSERT_EQ(posts.size(), 1u);
    const std::string& body = posts[0].body;
    EXPECT_TRUE(EntryPostHas(body, "TEAM1=%22A%26B%22+%3CC%3E")) << body;
    EXPECT_TRUE(EntryPostHas(body, "TEAM17=Zo%EB"));
    EXPECT_TRUE(EntryPostHas(body, "PICK61=0"));
    EXPECT_TRUE(EntryPostHas(body, "PICK63=0"));
    const std::string versus = body.substr(body.find("VERSUS1="));
    EXPECT_NE(versus.substr(0, versus.find('&')).find("%22A%26B%22+%3CC%3E"), std::string::npos) << versus;

    // Point-click shows the picked names as the pool holds them.
    if (!OpenEntryPage(pool, PostingSettings(zb::PickEntryStyle::PointClick))) return;
    ClickLink(61, 17);
    EXPECT_EQ(CellText("entry61"), "Zo\xC3\xAB");
    ClickLink(61, 1);
    ASSERT_TRUE(Browser().Click("#entry61"));
    EXPECT_EQ(CellText("entry63"), "\"A&B\" <C>");
    EXPECT_EQ(Browser().Eval("document.querySelectorAll('#entry61 *, #entry63 *').length").toInt(), 0);
}

TEST_F(EntryPageBehaviour, HostileTeamNamesRunNoScript) {
    const char* hostile[] = {"<svg onload=alert()>", "<b>bold</b><i>x</i>", "');alert();('", "\"onfocus=alert()\"",
                             "</script><b>", "<!--", "\\'+alert()+'", "&lt;b&gt;"};
    zb::Pool pool = EntryPool(8);
    pool.Setup.PlayerIdLabel = "');alert();('";
    // The entrants of an 8-line field stand on every eighth line.
    for (int n = 0; n < 8; ++n) pool.Pairings.TeamName[static_cast<std::size_t>(8 * n)] = hostile[n];

    if (!OpenEntryPage(pool, EntrySettings(zb::PickEntryStyle::PointClick))) return;
    for (int pass = 0; pass < 2; ++pass) {
        // Every entrant, in one order and then the other, then every winner cell.
        for (int k = 0; k < 8; ++k) {
            const int n = pass == 0 ? k : 7 - k;
            ClickLink(57 + n / 2, 8 * n + 1);
        }
        for (int g = 57; g <= 62; ++g) ASSERT_TRUE(Browser().Click("#entry" + std::to_string(g)));
    }
    for (int g = 57; g <= 63; ++g) {
        const int slot = std::stoi(Field("PICK" + std::to_string(g)));
        ASSERT_GE(slot, 0);
        ASSERT_LT(slot, 64);
        EXPECT_EQ(CellText("entry" + std::to_string(g)), hostile[slot / 8]) << g;
    }
    EXPECT_EQ(Browser().Eval("document.querySelectorAll('a.pick b, a.pick i, a.pick svg').length").toInt(), 0);
    Submit();  // the alert names the hostile label as text
    auto dialogs = Browser().Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].message, " You must enter: ');alert();('.");

    if (!OpenEntryPage(pool, EntrySettings())) return;
    // Every option of every select, each game in turn.
    Browser().Eval(
        "(function () { var f = document.PickEntry;"
        " for (var pass = 0; pass < 2; pass++) for (var g = 57; g <= 63; g++) {"
        "  var b = f.elements['PICK' + g];"
        "  for (var i = 0; i < b.options.length; i++) { b.selectedIndex = i; b.dispatchEvent(new Event('change')); }"
        "  b.selectedIndex = 1; b.dispatchEvent(new Event('change')); } })()");
    ASSERT_EQ(Browser().LastError(), "");
    EXPECT_EQ(OptionText(57, 1), hostile[0]);
    EXPECT_EQ(OptionText(63, 1), hostile[0]);
    EXPECT_TRUE(Browser().Dialogs().empty());
    EXPECT_EQ(Browser().Eval("document.querySelectorAll('form b, form i, form svg').length").toInt(), 0);
}

// Labels in letters the code page lacks are stored as references; the alerts
// that name them show the letters, on the Advanced page and the Basic one.
TEST_F(EntryPageBehaviour, AlertsNameLabelsInTheirOwnLetters) {
    zb::Pool pool = EntryPool(4);
    pool.Setup.RouteUsing = 0;
    pool.Setup.PlayerIdLabel = "012&#920;&#923;";
    pool.Setup.PlayerInfoLabel = {zb::Text<15>("&#1048;&#1084;"), zb::Text<15>("Imi&#281; \\ &"),
                                  zb::Text<15>("Caf\xE9 &#128512;")};
    struct Step {
        const char* field;
        const char* value;
        const char* alert;
    };
    const Step steps[] = {
        {"", "", " You must enter: 012\u0398\u039B."},
        {"PLAYERID", "bob", " You must enter a valid e-mail address for the 012\u0398\u039B."},
        {"PLAYERID", "bob@office.example", " You must enter: \u0418\u043C."},
        {"PLAYERINFO1", "x", " You must enter: Imi\u0119 \\ &."},
        {"PLAYERINFO2", "y", " You must enter: Caf\u00E9 \U0001F600."},
    };
    for (const bool advanced : {true, false}) {
        SCOPED_TRACE(advanced ? "Advanced" : "Basic");
        zb::EntryPageSettings s = PostingSettings();
        s.Advanced = advanced;
        if (!advanced) {
            s.MakerEntryServer = "https://entries.example";
            s.AdminEmail = "boss@office.example";
        }
        s.IncludeInfo = {true, true, true, false, false};
        s.RequiredInfo = {true, true, true, false, false};
        if (!OpenEntryPage(pool, s)) return;
        for (const Step& step : steps) {
            if (*step.field != '\0') SetField(step.field, step.value);
            Submit();
            const auto dialogs = Browser().Dialogs();
            ASSERT_EQ(dialogs.size(), 1u) << step.alert;
            EXPECT_EQ(dialogs[0].message, step.alert);
        }
    }
}

TEST_F(EntryPageBehaviour, HostedChecksAreWrittenOnlyWhereThePageHasTheirInput) {
    // The hosted page is served by the maker's server; here its form posts to the receiver.
    auto open = [&](const std::array<bool, 5>& include, const std::array<bool, 5>& required) {
        zb::EntryPageSettings s = EntrySettings();
        s.Advanced = false;
        s.AdminEmail = "QWIRL";
        s.IncludeInfo = include;
        s.RequiredInfo = required;
        if (!OpenEntryPage(EntryPool(2), s)) return false;
        Browser().Eval("document.PickEntry.action = '" + Browser().ReceiverUrl() + "cgi-bin/pickentry2002_2.asp'");
        Browser().WaitPosts(0);
        return true;
    };

    // Field 2 on the page: no send-to input, so no send-to check; the pick check still runs.
    if (!open({false, true, true, false, false}, {false, false, false, false, false})) return;
    EXPECT_EQ(Browser().Eval("typeof SendToCheck").toString(), "undefined");
    SetField("PLAYERID", "Bob");
    Submit();
    auto dialogs = Browser().Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].message, " You must enter a selection for every game.");
    EXPECT_TRUE(Browser().WaitPosts(0.5).empty());
    Choose(63, 1);
    Submit();
    EXPECT_EQ(Browser().WaitPosts(20).size(), 1u);
    EXPECT_TRUE(Browser().Dialogs().empty());

    // Field 2 left out: the send-to box is on the page and is checked.
    if (!open({false, false, true, false, false}, {false, false, false, false, false})) return;
    SetField("PLAYERID", "Bob");
    Choose(63, 1);
    Submit();
    dialogs = Browser().Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].message, " You must enter: Send Picks To.");

    // Field 1 required: the hosted page keeps it hidden, so it is not asked for.
    if (!open({true, true, true, false, false}, {true, false, false, false, false})) return;
    EXPECT_EQ(Browser().Eval("typeof PlayerInfo1Check").toString(), "undefined");
    SetField("PLAYERID", "Bob");
    Choose(63, 1);
    Submit();
    const auto posts = Browser().WaitPosts(20);
    EXPECT_TRUE(Browser().Dialogs().empty());
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_TRUE(EntryPostHas(posts[0].body, "PLAYERID=Bob")) << posts[0].body;
}
