// The entry page as written: the form's hidden fields in their fixed order,
// the action by deployment, the hosted variant, the notice page, bye games
// and the escaping of the pool's text.
#include <gtest/gtest.h>

#include <regex>

#include "EntryPageFixture.h"
#include "web/DeployWeb.h"
#include "model/Byes.h"
#include "model/ServerAddress.h"
#include "support/StoredPathBytes.h"

using namespace zbtest;

namespace {

// The names of the inputs on the lines given, in order.
std::vector<std::string> EntryFormNames(const std::vector<std::string>& lines) {
    // Names come back in page order with repeats kept, so a caller can compare the whole list and
    // catch a field that is missing, doubled or moved. A line may hold several inputs, and the
    // inner loop takes each match on it.
    std::vector<std::string> names;
    // Only an unquoted, lower-case "name=" counts, so the "Name=" of a form tag would not be
    // picked up. The input's type plays no part: hidden, text and checkbox inputs all count.
    static const std::regex name(R"(name=([A-Za-z0-9]+))");
    for (const std::string& line : lines)
        for (std::sregex_iterator it(line.begin(), line.end(), name), end; it != end; ++it) names.push_back((*it)[1]);
    return names;
}

// The tag must be spelled exactly as the pattern has it: lower-case type, unquoted name, quoted
// value. The value comes back as written, with its entities still escaped. A raw quote inside it
// breaks the match, so value="a"b"> gives "<missing>", which also keeps an absent field apart from
// an empty one.
std::string EntryFormValue(const std::string& page, const std::string& name) {
    const std::regex value("<input type=hidden name=" + name + " value=\"([^\"]*)\">");
    std::smatch m;
    return std::regex_search(page, m, value) ? m[1].str() : std::string("<missing>");
}

}  // namespace

TEST(EntryPageForm, HiddenFieldsComeInTheirFixedOrderWithTheirValues) {
    zb::Pool pool = EntryPool(64);
    pool.Setup.RouteUsing = 0;
    zb::EntryPageSettings s = EntrySettings();
    // Not Advanced, with an ordinary address in AdminEmail, gives the Basic page, whose form block
    // has the five extra fields that EntryHiddenFieldOrder adds for `basic`.
    s.Advanced = false;
    s.MakerEntryServer = "https://entries.example";
    // The blanks around the address are there on purpose: ADMINEMAIL below is expected without
    // them.
    s.AdminEmail = " boss@office.example ";
    s.PoolId = 12;
    s.ReceiptInOneFile = false;
    s.PlayerCopy = true;
    s.AllowComments = true;
    // Both arrays count from 0 while the field names count from 1. Here PLAYERINFO1, 3 and 5 are
    // asked for, 2 and 4 are left out, and only PLAYERINFO1 is required.
    s.IncludeInfo = {true, false, true, false, true};
    s.RequiredInfo = {true, false, false, false, false};
    const EntryPageRun run = MakeEntryPage(pool, s);
    ASSERT_TRUE(run.finished) << (run.messages.empty() ? "" : run.messages[0]);

    // The block runs from the form tag to the line before the first table, so element 0 is the
    // form tag itself and element 1 the first hidden field.
    const auto form = PageLines(run.page, "<form method=POST", "    <table");
    // Comparing whole vectors checks order, presence and repeats at once; INSTRUCTIONSSTYLE, for
    // one, is expected twice.
    EXPECT_EQ(EntryFormNames(form), EntryHiddenFieldOrder(true, true));
    EXPECT_EQ(form.at(1), "   <input type=hidden name=VALID value=\"" + std::string(zb::kEntryValidityNumber) + "\">");
    EXPECT_EQ(EntryFormValue(run.page, "VERSION"), "2002");
    EXPECT_EQ(EntryFormValue(run.page, "POOLSIZE"), "64");
    EXPECT_EQ(EntryFormValue(run.page, "ADMINEMAIL"), "boss@office.example");
    EXPECT_EQ(EntryFormValue(run.page, "POOLID"), "12");
    EXPECT_EQ(EntryFormValue(run.page, "RECEIPTMODE"), "M");
    EXPECT_EQ(EntryFormValue(run.page, "PLAYERCOPY"), "Y");
    EXPECT_EQ(EntryFormValue(run.page, "WEBMETHOD"), "B");
    EXPECT_EQ(EntryFormValue(run.page, "PLAYERINFO1REQ"), "Y");
    EXPECT_EQ(EntryFormValue(run.page, "PLAYERINFO2INC"), "N");
    EXPECT_EQ(EntryFormValue(run.page, "TEAM64"), "Team 64");
    // The blank on either side of the region's name belongs to the value, so it must survive into
    // the attribute.
    EXPECT_EQ(EntryFormValue(run.page, "QUADRANT3CENTER"), " South ");
    // The basic page posts to the maker's server's script for its size.
    EXPECT_NE(run.page.find("action=\"https://entries.example/cgi-bin/pickentry2002.asp\""), std::string::npos);
    // Player fields left out go as hidden inputs; the flags ask for the default.
    EXPECT_NE(run.page.find("<input type=hidden name=PLAYERINFO2 size=30 maxlength=50 tabindex=3>"), std::string::npos);
    // PLAYERINFO4 is the first of the two flags. Left out by IncludeInfo[3], it still goes with
    // the post, as a hidden "D", while the included PLAYERINFO5 is a checkbox.
    EXPECT_NE(run.page.find("<input type=hidden name=PLAYERINFO4 value=D tabindex=5>"), std::string::npos);
    EXPECT_NE(run.page.find("<input type=checkbox name=PLAYERINFO5 value=Y tabindex=6>"), std::string::npos);
    // One character set from the pool to the post.
    EXPECT_NE(run.page.find("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"),
              std::string::npos);
    // The heading's hidden fields and the footer's.
    for (const char* name : {"TIEBREAKSFLAG", "SCORINGSTYLE", "COMMENTS3", "BACKGROUNDCOLOR", "FOOTER", "FOOTERSTYLE"})
        EXPECT_NE(EntryFormValue(run.page, name), "<missing>") << name;
    EXPECT_NE(run.page.find("value=\"Submit Picks\""), std::string::npos);
    EXPECT_NE(run.page.find("value=\"Reset Picks\""), std::string::npos);
}

// Each row goes from the wizard's choices through EntryPageSettingsOf to EntryFormAction, so the
// test covers both steps together. Advanced builds the address from the folder and script typed
// in. Basic ignores those and derives it from the pool size, the receiver and the maker's host.
TEST(EntryPageForm, ActionFollowsTheDeploymentFromTheWizardsChoices) {
    using M = zb::DeployMethod;
    struct Case {
        M method;
        const char* path;
        const char* file;
        const char* sendTo;
        int size;
        const char* makerWebHost;  // "Maker Web Host"
        const char* action;
    };
    // In the row with "&#38;#1040;", the first entity stands for a plain ampersand, so "#1040;" is
    // ordinary text and only its "#" is encoded, as %23. "&#1054;" is a single letter and becomes
    // its two UTF-8 bytes, %D0%9E. In the Basic rows, "QWIRL" as receiver keeps the address
    // relative even when a host is given, and any size but 64 adds its number to the script's
    // name, as in _16.
    const Case cases[] = {
        // A blank path is none; blanks at the ends of names are letters of them,
        // and one that opens the address is encoded, as a browser drops it.
        {M::Advanced, "  ", " entry.pl ", "", 64, "", "%20entry.pl%20"},
        {M::Advanced, " /cgi-bin/ ", "entry.pl", "", 64, "", "%20/cgi-bin/ /entry.pl"},
        // The wizard's own example path gets the one separator it lacks.
        {M::Advanced, "/cgi-bin", "entry.pl", "", 64, "", "/cgi-bin/entry.pl"},
        // A web address: a backslash typed as a separator is written as "/".
        {M::Advanced, "C:\\scripts\\", "entry.asp", "", 64, "", "C:/scripts/entry.asp"},
        {M::Advanced, "\\cgi-bin\\", "pickentry.pl", "", 64, "", "/cgi-bin/pickentry.pl"},
        {M::Advanced, "\\pool\\cgi", "pickentry.pl", "", 64, "", "/pool/cgi/pickentry.pl"},
        {M::Advanced, "https://pools.example/cgi", "entry.pl", "", 64, "", "https://pools.example/cgi/entry.pl"},
        // Folders on the server by their UTF-8: a "?" or "#" in a name is no query or fragment;
        // the rest of an address stays as typed.
        {M::Advanced, "/why?/&#38;#1040;/\xF3-&#1054;/", "entry.pl", "", 64, "", "/why%3F/&%231040;/%C3%B3-%D0%9E/entry.pl"},
        // A "%" is a letter of a folder's name as of the script's: the box holds a path.
        {M::Advanced, "http://pools.example:8080/a%20b", "entry.pl", "", 64, "", "http://pools.example:8080/a%2520b/entry.pl"},
        {M::Advanced, "/cgi-bin/x%41/", "x%41.pl", "", 64, "", "/cgi-bin/x%2541/x%2541.pl"},
        {M::Advanced, "/100%/%/", "%.pl", "", 64, "", "/100%25/%25/%25.pl"},
        {M::Basic, "", "", "QWIRL", 64, "entries.example", "/cgi-bin/pickentry2002.asp"},
        {M::Basic, "", "", " QWIRL ", 16, "", "/cgi-bin/pickentry2002_16.asp"},
        // Basic posts to the maker's server, built as the transfer engine builds its address.
        {M::Basic, "", "", "me@x.org", 32, "entries.example", "http://entries.example/cgi-bin/pickentry2002_32.asp"},
        {M::Basic, "", "", "me@x.org", 8, " entries.example:8080 ", "http://entries.example:8080/cgi-bin/pickentry2002_8.asp"},
        {M::Basic, "", "", "me@x.org", 64, "https://entries.example:8443/", "https://entries.example:8443/cgi-bin/pickentry2002.asp"},
        {M::Basic, "", "", "me@x.org", 4, "HTTPS://[::1]:9000", "https://[::1]:9000/cgi-bin/pickentry2002_4.asp"},
    };
    for (const Case& c : cases) {
        zb::Pool pool = EntryPool(64);
        // The size is changed after a 64-line pool is built, which is enough here because only the
        // action is computed and no page is made from the pool.
        pool.Setup.PoolSize = static_cast<std::int16_t>(c.size);
        zb::DeployWebChoices choices;
        choices.Method = c.method;
        choices.ScriptPath = zbtest::StoredPathOfBytes(c.path);
        choices.ScriptFile = zbtest::StoredPathOfBytes(c.file);
        choices.SendTo = c.sendTo;
        const zb::EntryPageSettings s = zb::EntryPageSettingsOf(choices, false, c.makerWebHost);
        // The row's inputs go into the message because the rows have no names; with EXPECT, one
        // failing row does not hide the others.
        EXPECT_EQ(zb::EntryFormAction(pool, s), c.action) << c.path << c.file << c.sendTo << c.makerWebHost;
    }

    // A Basic page is never written with a relative address.
    zb::DeployWebChoices basic;
    basic.Method = M::Basic;
    basic.SendTo = "me@x.org";
    zb::Pool pool = EntryPool(8);
    // The values are an empty host, one of blanks only, and a port with no host before it. The
    // last is not blank, so it has to bring a different message from the other two.
    for (const char* blank : {"", "   ", ":80"}) {
        // This must be an ASSERT: the next check reads the optional's Message, which needs a value
        // to be there.
        ASSERT_TRUE(zb::CheckDeployMethod(basic, blank).has_value()) << blank;
        // A value that is no server address is named; a blank one is called blank.
        EXPECT_EQ(zb::CheckDeployMethod(basic, blank)->Message,
                  std::string(blank) == ":80"
                      ? zb::ReadMakerWebHostValue(blank).problem
                      : std::string(zb::kMakerWebHostBlankForBasic));
        // The same settings go straight to the report driver without the wizard's check, so making
        // the page has to refuse them by itself.
        const EntryPageRun run = MakeEntryPage(pool, zb::EntryPageSettingsOf(basic, false, blank));
        EXPECT_FALSE(run.finished) << blank;
        ASSERT_FALSE(run.messages.empty());
        // The message has to name the setting in quotes, so that the user knows which one to fill
        // in.
        EXPECT_NE(run.messages.front().find("\"Maker Web Host\""), std::string::npos) << run.messages.front();
    }
    // Only the method changes. Advanced does not post to the maker's server, so the blank host is
    // no obstacle, and the check passes with the script path and file still unset.
    basic.Method = M::Advanced;
    EXPECT_FALSE(zb::CheckDeployMethod(basic, "").has_value());
}

// "QWIRL" in AdminEmail on a page that is not Advanced selects the hosted variant. Its organiser
// values are written as server tags that are filled in when the page is served, not when it is
// made.
TEST(EntryPageForm, HostedVariantLeavesTheOrganiserFieldsToTheServer) {
    zb::Pool pool = EntryPool(16);
    zb::EntryPageSettings s = EntrySettings();
    s.Advanced = false;
    s.AdminEmail = "QWIRL";
    s.IncludeInfo = {false, false, true, false, false};
    const EntryPageRun run = MakeEntryPage(pool, s);
    ASSERT_TRUE(run.finished);
    // rfind with position 0 is a "starts with" test: the include line has to come before
    // everything else, the html tag too.
    EXPECT_EQ(run.page.rfind("<!--#include virtual=\"/cgi-bin/simpleentry2002_common.asp\" -->\r\n<html>", 0), 0u);
    const auto form = PageLines(run.page, "<form method=POST", "    <table");
    // Only the number of names is compared. The hosted block has three more than the Advanced one,
    // where the Basic block has five more.
    EXPECT_EQ(EntryFormNames(form).size(), EntryHiddenFieldOrder(false, false).size() + 3);
    EXPECT_EQ(EntryFormValue(run.page, "RECEIPTMODE"), "<%=ReceiptMode%>");
    EXPECT_EQ(EntryFormValue(run.page, "PLAYERCOPY"), "<%=PlayerCopy%>");
    EXPECT_EQ(EntryFormValue(run.page, "WEBMETHOD"), "S");
    // This tag is searched for whole because its type is in capitals; EntryFormValue looks for
    // lower-case "hidden" and would report it as missing.
    EXPECT_NE(run.page.find("<input type=HIDDEN name=POOLID value=\"<%=PoolID%>\">"), std::string::npos);
    EXPECT_NE(run.page.find("E-Mail Address&nbsp;</td>"), std::string::npos);
    EXPECT_NE(run.page.find("<input type=text name=PLAYERINFO3 size=30 maxlength=50 tabindex=2>"), std::string::npos);
    EXPECT_NE(run.page.find("<% If AdminEmail = \"\" Then %>"), std::string::npos);
    EXPECT_NE(run.page.find("function SendToCheck()"), std::string::npos);
    EXPECT_NE(run.page.find("' You must enter a valid e-mail address for the Send Picks To entry.'"), std::string::npos);
}

TEST(EntryPageForm, IncompletePairingsGiveOnlyANotice) {
    zb::Pool pool = EntryPool(64);
    // Point-and-click is the style that writes the A.pick rules, so their absence below shows that
    // the notice page drops them.
    zb::EntryPageSettings s = EntrySettings(zb::PickEntryStyle::PointClick);
    s.PairingsIncomplete = true;
    const EntryPageRun run = MakeEntryPage(pool, s);
    ASSERT_TRUE(run.finished);
    // The form tag has no method and no action, and with no inputs on the page either there is
    // nothing to post.
    EXPECT_NE(run.page.find("\r\n<form Name=PickEntry>\r\n"), std::string::npos);
    EXPECT_EQ(run.page.find("<script"), std::string::npos);
    EXPECT_EQ(run.page.find("A.pick"), std::string::npos);
    EXPECT_EQ(run.page.find("<input"), std::string::npos);
    EXPECT_EQ(run.page.find("Submit Picks"), std::string::npos);
    EXPECT_EQ(run.page.find("<tr valign=\"middle\">"), std::string::npos);
    EXPECT_NE(run.page.find("is not available yet as the pairings for the Office Pool have not been established yet."),
              std::string::npos);
    // The form closes directly before the footer, so the notice page keeps the normal page's
    // ending.
    EXPECT_NE(run.page.find("\r\n</form>\r\n<span class=\"footer\">"), std::string::npos);
}

TEST(EntryPageForm, PoolTextNeverBecomesMarkupOrScript) {
    zb::Pool pool = EntryPool(64);
    // The texts cover each place where pool text could break out: a quote ends an attribute, an
    // angle bracket opens a tag, and a closing script tag would end the script block even inside a
    // string.
    pool.Pairings.TeamName[0] = "\"A&B\" <C>";
    pool.Pairings.TeamName[1] = "</script><b>x";
    pool.Setup.RegionName[0] = "<i>Ea\"st";
    pool.Setup.PlayerIdLabel = "</script>'\"\\";
    pool.Setup.RouteUsing = 0;
    // Both styles are made because they write the team names differently, as options of a list in
    // one and as links in the other.
    for (zb::PickEntryStyle style : {zb::PickEntryStyle::DropDown, zb::PickEntryStyle::PointClick}) {
        const EntryPageRun run = MakeEntryPage(pool, EntrySettings(style));
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(EntryFormValue(run.page, "TEAM1"), "&quot;A&amp;B&quot; &lt;C&gt;");
        EXPECT_EQ(EntryFormValue(run.page, "TEAM2"), "&lt;/script&gt;&lt;b&gt;x");
        EXPECT_EQ(EntryFormValue(run.page, "QUADRANT1"), "&lt;i&gt;Ea&quot;st");
        // These two searches cover the whole page, so a name left raw in a visible cell fails as
        // well, not just one in a hidden field.
        EXPECT_EQ(run.page.find("<b>x"), std::string::npos);
        EXPECT_EQ(run.page.find("<i>Ea"), std::string::npos);
        // The script block ends where the page ends it, and the label is a string.
        const auto script = PageLines(run.page, "<script language=JavaScript>", "// -->");
        // HTML ends a script at the closing tag whatever the script's own quoting says, so "</"
        // may not occur on any line of the block.
        for (const std::string& line : script) EXPECT_EQ(line.find("</"), std::string::npos) << line;
        EXPECT_NE(run.page.find("' You must enter: \\x3C/script\\x3E\\'\\\"\\\\.'"), std::string::npos);
    }
}

TEST(EntryPageForm, ByeGameIsAHiddenDecidedPickOfTheRealTeam) {
    zb::Pool pool = EntryPool(64);
    pool.Pairings.TeamName[1] = "BYE";  // game 1: line 0 against a bye
    // The bye's name has to be in the pool before this call, which settles the games that have a
    // bye; the page below then shows game 1 as decided.
    zb::SetByeWinners(pool, zb::kTargetResults, 0);
    const EntryPageRun dropDown = MakeEntryPage(pool, EntrySettings());
    ASSERT_TRUE(dropDown.finished);
    // The value is the winner's slot counted from 0, so 0 is Team 1 and not an empty pick.
    EXPECT_NE(dropDown.page.find("<input type=hidden name=PICK1 value=0></input>Team 1"), std::string::npos);
    // With 64 teams, games 1-32 are the first round, so game 33 takes the winners of games 1 and
    // 2. Team 1 is already offered there, while game 2 adds no option as it has no winner yet. Tab
    // stop 39 is 33 plus the six player fields before the picks.
    EXPECT_NE(dropDown.page.find("<select name=PICK33 tabindex=39 onchange=PickSelected(33); size=1><option "
                                 "class=NoPickMade selected>---- No Pick ----<option value=\"0\">Team 1<option "
                                 "class=NoPickMade></option></select>"),
              std::string::npos);
    EXPECT_NE(dropDown.page.find("EntryDecidedGames[1] = true;"), std::string::npos);

    const EntryPageRun pointClick = MakeEntryPage(pool, EntrySettings(zb::PickEntryStyle::PointClick));
    EXPECT_NE(pointClick.page.find("<input type=hidden name=PICK1 value=0>"), std::string::npos);
    // Slots run from 0 to 63, so 64 can be no team: it marks a game that has no pick yet.
    EXPECT_NE(pointClick.page.find("<input type=hidden name=PICK2 value=64>"), std::string::npos);
    // The decided game's lines are plain labels; its winner cell advances it.
    EXPECT_EQ(pointClick.page.find("PickIt(1,1)"), std::string::npos);
    EXPECT_NE(pointClick.page.find("<a href=\"javascript:PickIt(33,1);\" class=\"pick\">Team 1</a>"), std::string::npos);

    // A smaller field: the bye decides a game of its first round (33-48).
    zb::Pool small = EntryPool(32);
    // The lower-case spelling counts as a bye too. In a field of 32 the first game, number 33,
    // pairs slots 0 and 2, so this bye makes slot 0 the winner.
    small.Pairings.TeamName[2] = "bye";
    zb::SetByeWinners(small, zb::kTargetResults, 0);
    const EntryPageRun run32 = MakeEntryPage(small, EntrySettings());
    EXPECT_NE(run32.page.find("<input type=hidden name=PICK33 value=0></input>Team 1"), std::string::npos);
    // The winner also has to appear as the only option of a later game, as in the field of 64.
    EXPECT_NE(run32.page.find("<option value=\"0\">Team 1<option class=NoPickMade></option></select>"),
              std::string::npos);
}

TEST(EntryPageForm, ScriptsFollowTheSettingsAndTheShownRound) {
    zb::Pool pool = EntryPool(64);
    pool.Setup.TieBreaker = {3, 1, 0};
    // With 2 the mail check is expected on PLAYERINFO2, which is why that field is the one
    // included below, and none on the player's ID.
    pool.Setup.RouteUsing = 2;
    zb::EntryPageSettings s = EntrySettings();
    s.IncludeInfo = {false, true, false, false, false};
    const EntryPageRun full = MakeEntryPage(pool, s);
    EXPECT_NE(full.page.find("function PlayerInfo2MailCheck()"), std::string::npos);
    EXPECT_EQ(full.page.find("function PlayerIDMailCheck()"), std::string::npos);
    EXPECT_NE(full.page.find("function TieBreakerPointsCheck()"), std::string::npos);
    // Game 63 is the final, so its winner has no further game to be carried into.
    EXPECT_NE(full.page.find("   if (GameNumber >= 63) return;"), std::string::npos);
    EXPECT_NE(full.page.find("   for (var g = 1; g <= 63; g++) {"), std::string::npos);
    // Tab stop 70 follows from six player fields and 63 picks: 6 + 63 + 1.
    EXPECT_NE(full.page.find("<input type=text name=TIEBREAKER size=3 maxlength=3 tabindex=70>"), std::string::npos);
    EXPECT_EQ(EntryFormValue(full.page, "INCLUDETIES"), "Y");
    EXPECT_EQ(full.page.find("newConfirm"), std::string::npos);
    EXPECT_NE(full.page.find("<!--\r\n   SELECT {FONT-SIZE: xx-small}\r\n   OPTION.NoPickMade {COLOR: red}\r\n.title"),
              std::string::npos);
    EXPECT_NE(full.page.find("<script language=VBScript>\r\n<!--\r\nFunction makeMsgBox(title, mess, icon, buts, defbut, mods)"),
              std::string::npos);
    EXPECT_EQ(full.page.find("makeInputBox"), std::string::npos);

    // Style and comments change together, so the differences checked next belong to the two
    // settings as a pair.
    s.PickStyle = zb::PickEntryStyle::PointClick;
    s.AllowComments = true;
    const EntryPageRun clicks = MakeEntryPage(pool, s);
    EXPECT_NE(clicks.page.find("A.pick:active {color: #"), std::string::npos);
    EXPECT_NE(clicks.page.find("A.pick {position:relative;}\r\n.title"), std::string::npos);
    EXPECT_EQ(clicks.page.find("SELECT {"), std::string::npos);
    EXPECT_NE(clicks.page.find("Function makeInputBox(title, pr, def)"), std::string::npos);
    EXPECT_NE(clicks.page.find("function newPrompt(title, mess, def)"), std::string::npos);
    // Both settings go back to their first values, so the round-by-round page differs from the
    // first one only through the pool's setup.
    s.PickStyle = zb::PickEntryStyle::DropDown;
    s.AllowComments = false;

    // Round by round, round 2 of 64: no tie-breaker, games 1-48.
    pool.Setup.RoundByRound = "Y";
    pool.Setup.RoundsAtATime = 1;
    // With 4 no mail check at all is expected, neither for the ID nor for an info field.
    pool.Setup.RouteUsing = 4;
    const EntryPageRun round2 = MakeEntryPage(pool, s);
    EXPECT_EQ(round2.page.find("MailCheck"), std::string::npos);
    EXPECT_EQ(round2.page.find("function TieBreakerPointsCheck()"), std::string::npos);
    // The limit drops to 33 because games 33-48 are the last shown: a pick there has no later game
    // on the page to move into.
    EXPECT_NE(round2.page.find("   if (GameNumber >= 33) return;"), std::string::npos);
    EXPECT_NE(round2.page.find("   for (var g = 1; g <= 48; g++) {"), std::string::npos);
    // The tie-breaker stays in the form as a hidden input, so the field is still posted. Its tab
    // stop is 6 + 48 + 1 = 55. INCLUDETIES turns to "N" even though the pool's own tie-breakers
    // are unchanged.
    EXPECT_NE(round2.page.find("<input type=hidden name=TIEBREAKER size=3 maxlength=3 tabindex=55>"), std::string::npos);
    EXPECT_EQ(EntryFormValue(round2.page, "INCLUDETIES"), "N");
}

TEST(EntryPageForm, NoWebFolderWritesNothing) {
    zb::Pool pool = EntryPool(64);
    // A folder of blanks counts as none, as the bare file name in the expected message shows.
    pool.Setup.WebFolder = zbtest::StoredPathOfBytes("  ");
    const EntryPageRun run = MakeEntryPage(pool, EntrySettings());
    EXPECT_FALSE(run.finished);
    ASSERT_FALSE(run.messages.empty());
    EXPECT_EQ(run.messages[0], "An error occurred opening the HTML file at tournamententry.html.\n\nError: 76/Path not found");
    // Joining an empty folder and the file name with a separator would point at the root folder,
    // so this makes sure that nothing landed there.
    EXPECT_FALSE(std::filesystem::exists("/tournamententry.html"));
}
