/*
 * Writes the head of the pick-entry page and builds the script with which the player's browser
 * keeps later rounds in step with earlier picks and refuses an unfinished form.
 * PickEntryScriptLines puts the script together as a list of lines: shared dialog code, the code
 * of the chosen pick style, then the checks, whose names are gathered so that VerifyPage can call
 * them in the order they were added. The writer's methods pass these lines and the styles to the
 * frame. WritePickEntryBody has to fill the body data first. Incomplete pairings leave out styles
 * and scripts.
 */
#include "web/EntryPageHead.h"

#include <span>

#include "model/ColorTable.h"
#include "model/Cp1252.h"
#include "model/InvisibleTable.h"
#include "shell/HtmlText.h"

namespace zb {

namespace {

// The script is the program's own text: its literals, numbers and the pool's
// labels as the insides of quoted script strings, nothing else.
void Add(std::vector<Html>& lines, const Html& block) {
    for (Html& line : SplitHtmlLines(block)) lines.push_back(std::move(line));
}

Html NumberHtml(int n) { return HtmlNumber(n); }

// Ranges of code points as a script's array: first and last of each.
Html CodeRangesArray(std::span<const CodeRange> ranges) {
    // The array is flat, and InRanges in the script steps through it two at a time: ranges 65-90
    // and 97-122 become [65, 90, 97, 122]. An empty span gives [], which matches nothing.
    Html out = "[";
    for (const CodeRange& r : ranges) {
        // The first range is known by its address, so r has to stay a reference into the span;
        // with a copy the list would open with a comma.
        if (&r != ranges.data()) out += ", ";
        out += HtmlNumber(r.first) + ", " + HtmlNumber(r.last);
    }
    return out + "]";
}

// A label from the pool as the inside of a quoted script string.
Html Label(std::string_view label) { return ScriptString(Trim(label)); }

// Where document.all exists, newAlert hands over to makeMsgBox in the VBScript block, elsewhere to
// the plain alert. The icon 3 of oldAlert becomes 3 * 16 = 48 there, the warning sign of MsgBox.
constexpr char kDialogs[] = R"(function InitWindow() {
   document.PickEntry.reset();
}
var IE4 = (document.all) ? true : false;
function oldAlert(mess) {
   newAlert(' Entry Error', mess, 3, 0);
}
function newAlert(title, mess, icon, mods) {
   if (IE4) {
      makeMsgBox(title, mess, icon, 0, 0, mods);
   } else {
      alert(mess);
   }
})";

// Button set 4 of MsgBox is Yes and No and its answer 6 is Yes, so newConfirm is true for Yes
// alone. A cancelled prompt gives null, which newPrompt turns into an empty string that can go
// straight into a field.
constexpr char kCommentDialogs[] = R"(function newConfirm(title, mess, icon, defbut, mods) {
   if (IE4) {
      icon = (icon == 0) ? 0 : 2;
      defbut = (defbut == 0) ? 0 : 1;
      return makeMsgBox(title, mess, icon, 4, defbut, mods) == 6;
   }
   return confirm(mess);
}
function newPrompt(title, mess, def) {
   var answer = IE4 ? makeInputBox(title, mess, def) : prompt(mess, def);
   if (answer == null) return '';
   return answer;
})";

// Games 1 and 2 feed game 33, as options 1 and 2 of its select; 62 feeds 63, and 63 would give 64,
// where the moves end. MoveTeam notes whether the option was selected before replacing it, because
// the replacement loses the selection. If it was, the pick no longer holds: entry 0 is selected
// and ParsePick blanks the fed option in each later game up to 63. A game without an options list,
// such as a hidden decided pick, ends the chain.
constexpr char kDropDownMoves[] = R"(function GetGamePosition(GameNumber) {
   return (GameNumber % 2 == 1) ? 1 : 2;
}
function GetNextGame(GameNumber) {
   return 32 + Math.ceil(GameNumber / 2);
}
function MoveTeam(GameNumber, NumOption, TeamToMove, PickedPosition) {
   if (TeamToMove == '---- No Pick ----') {
      TeamToMove = '';
      PickedPosition = '';
   }
   var box = document.PickEntry.elements['PICK' + GameNumber];
   if (!box || !box.options) return;
   var wasSelected = box.selectedIndex == NumOption;
   box.options[NumOption] = new Option(TeamToMove, PickedPosition);
   if (wasSelected) {
      box.selectedIndex = 0;
      var following = GetNextGame(GameNumber);
      if (following < 64) ParsePick(following, GetGamePosition(GameNumber));
   }
}
function ParsePick(GameNumber, NumOption) {
   var box = document.PickEntry.elements['PICK' + GameNumber];
   if (!box || !box.options) return;
   box.selectedIndex = 0;
   box.options[NumOption] = new Option('', '');
   if (GameNumber != 63) ParsePick(GetNextGame(GameNumber), GetGamePosition(GameNumber));
})";

// Team names go into the page as text, never as markup.
constexpr char kPointClickWrite[] = R"(var spacer = '&nbsp;';
var nextgame = new Array(63);
for (var g = 1; g <= 62; g++) nextgame[g] = 32 + Math.ceil(g / 2);
if (document.layers) {
   spacer = '&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;';
   var PageWidth = window.innerWidth;
   var PageHeight = window.innerHeight;
   window.onresize = function () {
      if (window.innerWidth != PageWidth || window.innerHeight != PageHeight) location.reload();
   };
}
function WriteIt(id, text) {
   if (document.layers) {
      var safe = String(text).replace(/&/g, '&amp;').replace(/\x3C/g, '&lt;').replace(/>/g, '&gt;').replace(/ /g, '&nbsp;');
      var place = document.anchors[id];
      var over = new Layer(200);
      over.left = place.x;
      over.top = place.y;
      over.document.open();
      over.document.write('\x3Cspan class="oddrow">' + safe + '\x3C/span>');
      over.document.close();
      over.resizeTo(over.document.width, over.document.height);
      over.visibility = 'show';
   } else if (document.all) {
      document.all[id].innerText = text;
   } else if (document.getElementById) {
      var cell = document.getElementById(id);
      while (cell.firstChild) cell.removeChild(cell.firstChild);
      cell.appendChild(document.createTextNode(text));
   }
})";

// Leaves its if block open: the caller adds the message, the return false and the closing brace.
// An empty value is refused too, since it has no @. The variable v is declared inside the check's
// own function, so several mail checks do not disturb each other.
Html MailTest(const Html& field) {
   return "   var v = document.PickEntry." + field + ".value;\n"
          "   if (v == ' ' || v.indexOf('@') == -1 || v.indexOf('.') == -1) {\n";
}

}  // namespace

std::vector<Html> PickEntryScriptLines(const Pool& pool, const EntryPageSettings& s, const EntryPageBody& b) {
    // The lines are added in the order the page needs them, and several blocks are open pieces
    // that a later Add closes, so moving one can break the script's syntax.
    const SetupRecord& setup = pool.Setup;
    const bool dropDown = s.PickStyle == PickEntryStyle::DropDown;
    std::vector<Html> L;
    L.emplace_back("<script language=JavaScript>");
    L.emplace_back("<!--");
    Add(L, kDialogs);
    if (s.AllowComments) Add(L, kCommentDialogs);

    if (dropDown) {
        // Games from the first one of the shown round on have no later select to fill, so they
        // return early. With FirstGame 63, a pick in game 1 puts its text and value into option 1
        // of game 33.
        Add(L, "function PickSelected(GameNumber) {\n"
               "   var box = document.PickEntry.elements['PICK' + GameNumber];\n"
               "   var TeamText = box.options[box.selectedIndex].text;\n"
               "   var TeamValue = box.options[box.selectedIndex].value;\n"
               "   if (GameNumber >= " + NumberHtml(b.Shown.FirstGame) + ") return;\n"
               "   MoveTeam(GetNextGame(GameNumber), GetGamePosition(GameNumber), TeamText, TeamValue);\n"
               "}");
        Add(L, kDropDownMoves);
    } else {
        // The nextgame table set up here is what PickIt walks along: game 5 leads to 32 + 3 = 35.
        Add(L, kPointClickWrite);
        // A PICK field holds the team number less one, and 64 stands for no pick. Up to
        // FieldFirstRoundLast teamid is a team number; above it, it is the feeding game, whose
        // pick is looked up. If PICK1 is 4, choosing it for game 33 gives team 5, the name in
        // TEAM5 and PICK33 = 4. Later games that held the replaced team then take the new one. The
        // test for 64 keeps a first pick from filling every later empty game.
        Add(L, "function PickIt(pickid, teamid) {\n"
               "   var form = document.PickEntry;\n"
               "   var oldpick = parseInt(form.elements['PICK' + pickid].value, 10);\n"
               "   if (pickid > " + NumberHtml(b.FieldFirstRoundLast) + ") {\n"
               "      var fed = parseInt(form.elements['PICK' + teamid].value, 10);\n"
               "      if (fed == 64) return;\n"
               "      teamid = fed + 1;\n"
               "   }\n"
               "   if (oldpick == teamid - 1) return;\n"
               "   var name = form.elements['TEAM' + teamid].value;\n"
               "   form.elements['PICK' + pickid].value = teamid - 1;\n"
               "   WriteIt('entry' + pickid, name);\n"
               "   var g = pickid;\n"
               "   while (g < 63) {\n"
               "      g = nextgame[g];\n"
               "      var later = form.elements['PICK' + g];\n"
               "      var value = parseInt(later.value, 10);\n"
               "      if (value != 64 && value == oldpick && value != teamid - 1) {\n"
               "         later.value = teamid - 1;\n"
               "         WriteIt('entry' + g, name);\n"
               "      }\n"
               "   }\n"
               "}");
    }

    // The checks, each written only where it applies.
    std::vector<Html> checks;
    // Writes the function and notes its name for VerifyPage. The body has to return false itself
    // when it refuses; falling through reaches the return true added here. The order of the calls
    // below is the order in which the player meets the messages.
    auto check = [&](const Html& name, const Html& body) {
        checks.push_back(name);
        Add(L, "function " + name + "() {\n" + body + "   return true;\n}");
    };
    // The test is the condition for refusing, not for passing. The label lands inside a
    // single-quoted script string, so it must already be escaped, as Label does.
    auto refused = [&](const Html& test, const Html& label) {
        return "   if (" + test + ") {\n"
               "      oldAlert(' You must enter: " + label + ".');\n"
               "      return false;\n"
               "   }\n";
    };
    auto required = [&](const Html& field, const Html& label) {
        return refused("document.PickEntry." + field + ".value == ''", label);
    };
    // Supplies the rest of the block that MailTest leaves open.
    auto mail = [&](const Html& field, const Html& label) {
        return MailTest(field) + "      oldAlert(' You must enter a valid e-mail address for the " + label + ".');\n"
               "      return false;\n"
               "   }\n";
    };
    const Html idLabel = Label(setup.PlayerIdLabel.View());
    // An ID of letters that show as nothing is no ID.
    check("PlayerIDCheck", refused("ShowsNoLetter(document.PickEntry.PLAYERID.value)", idLabel));
    // RouteUsing names the field that holds the mail address: 0 is the player ID, 1 to 3 the
    // player field of that number, handled in the loop below.
    if (setup.RouteUsing == 0) check("PlayerIDMailCheck", mail("PLAYERID", idLabel));
    // Fields count from 1 but the arrays from 0, so PLAYERINFO1 goes with PlayerInfoLabel[0] and
    // RequiredInfo[0].
    for (int k = 1; k <= 3; ++k) {
        const Html field = "PLAYERINFO" + NumberHtml(k);
        const Html label = Label(setup.PlayerInfoLabel[static_cast<std::size_t>(k - 1)].View());
        // A check reads a box the player can fill; a hidden field could never pass.
        const bool typed = PlayerFieldTyped(s, k);
        // The names must differ from those of the mail checks, as a second script function of the
        // same name would replace the first. Coming first, this check lets an empty required box
        // be reported as missing rather than as a bad address.
        if (typed && s.RequiredInfo[static_cast<std::size_t>(k - 1)])
            check("PlayerInfo" + NumberHtml(k) + "Check", required(field, label));
        if (typed && setup.RouteUsing == k && s.IncludeInfo[static_cast<std::size_t>(k - 1)])
            check("PlayerInfo" + NumberHtml(k) + "MailCheck", mail(field, label));
    }
    // Two tests share one function: an empty box gets the first message, a filled one without @ or
    // a dot the second.
    if (SendToOnPage(s))
        check("SendToCheck", required("ADMINEMAIL", "Send Picks To") + MailTest("ADMINEMAIL") +
                                 "      oldAlert(' You must enter a valid e-mail address for the Send Picks To entry.');\n"
                                 "      return false;\n"
                                 "   }\n");
    if (b.IncludeTies) check("TieBreakerPointsCheck", required("TIEBREAKER", "Tie Breaker Points"));

    Html pick = "   var form = document.PickEntry;\n   var missing = 0;\n";
    if (dropDown) {
        // Indexes 1 to 63 match the game numbers; an entry not set stays undefined and counts as
        // false. Decided games are hidden fields with no options list, so reading their selected
        // option would stop the script.
        pick += "   var EntryDecidedGames = new Array(64);\n";
        for (int g = 1; g <= 63; ++g)
            if (b.EntryDecidedGames[static_cast<std::size_t>(g)]) pick += "   EntryDecidedGames[" + NumberHtml(g) + "] = true;\n";
    }
    // Counting starts at the first game the field plays and ends with the shown round, so games
    // outside the page are not asked for.
    pick += "   for (var g = " + NumberHtml(b.FieldFirstGame) + "; g <= " + NumberHtml(b.Shown.LastGame) + "; g++) {\n";
    if (dropDown) {
        // Both texts mean no pick: the standing first entry, and the blank that ParsePick leaves
        // when a feeding pick is withdrawn.
        pick += "      if (EntryDecidedGames[g]) continue;\n"
                "      var box = form.elements['PICK' + g];\n"
                "      var text = box.options[box.selectedIndex].text;\n"
                "      if (text == '---- No Pick ----' || text == '') missing++;\n";
    } else {
        pick += "      if (form.elements['PICK' + g].value == '64') missing++;\n";
    }
    pick += "   }\n"
            "   if (missing > 0) {\n"
            "      oldAlert(' You must enter a selection for every game.');\n"
            "      return false;\n"
            "   }\n";
    // Added last, so the player fields are put right before missing games are reported.
    check("VerifyPick", pick);

    // The text as the pool keeps it: a letter typed with its accent apart
    // (as some systems enter it) is sent as the one letter, and the controls
    // of writing direction, noncharacters and C1 controls are no letters.
    // Without them the text reads as typed; sent, they would come back as the
    // text of their references. A box of one line sends one line: a line
    // break or tab pasted at either end dropped, one inside a space.
    Add(L, "var UNKEPT = " + CodeRangesArray(DroppedCodeRanges()) + ";\n"
           "var INVISIBLE = " + CodeRangesArray(std::span<const CodeRange>(kInvisibleRanges, kInvisibleRangeCount)) +
           ";\n"
           "var SPACES = " + CodeRangesArray(std::span<const CodeRange>(kSpaceRanges, kSpaceRangeCount)) + ";\n"
           "var MARKS = " + CodeRangesArray(std::span<const CodeRange>(kMarkRanges, kMarkRangeCount)) + ";\n"
           "function InRanges(n, ranges) {\n"
           "   for (var k = 0; k < ranges.length; k += 2)\n"
           "      if (n >= ranges[k] && n <= ranges[k + 1]) return true;\n"
           "   return false;\n"
           "}\n"
           "function CodePoints(text) {\n"
           "   var all = [];\n"
           "   for (var i = 0; i < text.length; i++) {\n"
           "      var c = text.charCodeAt(i), d = text.charCodeAt(i + 1);\n"
           "      if (c >= 0xD800 && c < 0xDC00 && d >= 0xDC00 && d < 0xE000) {\n"
           "         all.push([(c - 0xD800) * 1024 + d - 0xDC00 + 0x10000, text.substr(i, 2)]);\n"
           "         i++;\n"
           "      } else {\n"
           "         all.push([c, text.charAt(i)]);\n"
           "      }\n"
           "   }\n"
           "   return all;\n"
           "}\n"
           "function Composed(text, oneLine) {\n"
           "   if (!text) return text;\n"
           "   var all = CodePoints(text), kept = '';\n"
           "   for (var i = 0; i < all.length; i++)\n"
           "      if (!InRanges(all[i][0], UNKEPT)) kept += all[i][1];\n"
           "   if (oneLine)\n"
           "      kept = kept.replace(/^[\\t\\n\\v\\f\\r\\u0085\\u2028\\u2029]+|[\\t\\n\\v\\f\\r\\u0085\\u2028\\u2029]+$/g, '')\n"
           "                 .replace(/\\r\\n|[\\t\\n\\v\\f\\r\\u0085\\u2028\\u2029]/g, ' ');\n"
           "   return kept.normalize ? kept.normalize('NFC') : kept;\n"
           "}\n"
           "function ShowsNoLetter(text) {\n"
           "   var all = CodePoints(text);\n"
           "   for (var i = 0; i < all.length; i++) {\n"
           "      var n = all[i][0];\n"
           "      if (!InRanges(n, SPACES) && !InRanges(n, INVISIBLE) && !InRanges(n, MARKS)) return false;\n"
           "   }\n"
           "   return true;\n"
           "}");
    // The boxes are rewritten before any check runs, so the checks judge the text that will be
    // sent. A textarea passes false for oneLine and keeps its line breaks. The function stays open
    // here; the check calls and the final return follow.
    Add(L, "function VerifyPage() {\n"
           "   var typed = document.PickEntry.elements;\n"
           "   for (var i = 0; i < typed.length; i++)\n"
           "      if (typed[i].type == 'text' || typed[i].type == 'textarea')\n"
           "         typed[i].value = Composed(typed[i].value, typed[i].type == 'text');");
    // The first check that fails ends VerifyPage, so the player sees one message at a time.
    for (const Html& c : checks) L.push_back("   if (!" + c + "()) return false;");
    // Asked after the checks, so a refused form does not bring up the question. The answer arrives
    // after the cleaning loop has run and therefore goes through Composed here.
    if (s.AllowComments)
        Add(L, "   if (newConfirm('Administrator Message', 'Would you like to send a message to the administrator?', 2, 0, 0)) {\n"
               "      document.PickEntry.PLAYERCOMMENT.value = Composed(newPrompt('Administrator Message', 'Enter your message:', ''), true);\n"
               "   }");
    Add(L, "   return true;\n}");
    L.emplace_back("// -->");
    L.emplace_back("</script>");

    // Message boxes of the browsers that run VBScript; others ignore the block.
    L.emplace_back("<script language=VBScript>");
    L.emplace_back("<!--");
    // MsgBox takes one sum of its options: the question about a message gives 4 + 2 * 16 + 0 = 36,
    // Yes and No with a question mark.
    Add(L, "Function makeMsgBox(title, mess, icon, buts, defbut, mods)\n"
           "   butVal = buts + (icon * 16) + (defbut * 256) + (mods * 4096)\n"
           "   makeMsgBox = MsgBox(mess, butVal, title)\n"
           "End Function");
    // Only newPrompt calls this, and it is written under the same setting. InputBox wants the
    // prompt before the title, hence the changed order.
    if (s.AllowComments)
        Add(L, "Function makeInputBox(title, pr, def)\n"
               "   makeInputBox = InputBox(pr, title, def)\n"
               "End Function");
    L.emplace_back("// -->");
    L.emplace_back("</script>");
    return L;
}

void EntryPageHeadWriter::WriteOpening(HtmlFrame& frame) {
    // The directive has the form of an HTML comment, so a server that does not process includes
    // passes on something the browser does not show.
    if (settings_.Hosted()) frame.WriteLine("<!--#include virtual=\"/cgi-bin/simpleentry2002_common.asp\" -->");
}

void EntryPageHeadWriter::WriteHeadStart(HtmlFrame& frame) {
    // The pool's text is Windows-1252, and so is what the browser posts back.
    frame.WriteLine("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">");
}

void EntryPageHeadWriter::WriteEntryStyles(HtmlFrame& frame) {
    // The notice page has no selects or pick links to style.
    if (settings_.PairingsIncomplete) return;
    if (settings_.PickStyle == PickEntryStyle::DropDown) {
        frame.WriteLine("   SELECT {FONT-SIZE: xx-small}");
        frame.WriteLine("   OPTION.NoPickMade {COLOR: red}");
        return;
    }
    const ReportRecord& r = frame.pool().Report;
    const std::string colour(Trim(HtmlColor(r.DataOddForeColor, r.DataOddForeCustomColor)));
    // Each link state gets the same rule, so a visited or hovered team keeps the colour of the odd
    // rows and no underline appears.
    for (const char* state : {"visited", "link", "hover", "active"})
        frame.WriteLine("A.pick:" + CssValue(state) + " {color: " + CssValue(colour) + "; text-decoration: none;}");
    frame.WriteLine("A.pick {position:relative;}");
}

void EntryPageHeadWriter::WriteScripts(HtmlFrame& frame) {
    frame.WriteLine("");
    // The scripts address form fields that a notice page does not offer for picking.
    if (settings_.PairingsIncomplete) return;
    // The script writer puts every value from the pool in its escaped string form.
    for (const Html& line : PickEntryScriptLines(frame.pool(), settings_, body_)) frame.WriteLine(line);
}

}  // namespace zb
