/*
 * Builds the web page on which a player fills in a bracket, either from drop-down lists or by
 * clicking team names. WritePickEntryBody comes first: it resets the shared EntryPageBody, settles
 * the range of games, finds the entrants and the games already decided, and puts the inputs into
 * the cells of BracketReportData. WritePickEntryForm and WriteVersusFields then read that body to
 * write the hidden fields, so they need one filled for the same pool and settings. Teams travel as
 * slots 0 to 63, 16 to a region, and games as numbers 1 to 63. While the pairings are incomplete
 * the page gets a bare form without inputs.
 */
#include "web/EntryPage.h"

#include <algorithm>

#include "model/Bracket.h"
#include "model/Cp1252.h"
#include "model/Byes.h"
#include "model/ColorTable.h"
#include "model/Errors.h"
#include "model/FieldSize.h"
#include "shell/HtmlText.h"
#include "reports/writers/BracketTable.h"
#include "scoring/TournamentStatus.h"
#include "web/EntryScript.h"

namespace zb {

namespace {

// The same limit cuts the names in the drop-down options and in the TEAM fields, so both carry the
// same text for a team.
constexpr std::size_t kTeamNameLength = 20;

std::string N(int n) { return std::to_string(n); }

// The first `length` letters: a stored reference is never split.
std::string Cut(std::string_view text, std::size_t length) { return std::string(StoredLettersHead(text, length)); }

// A stored result is a line within its region, 0 to 15; any other value counts as no result.
bool IsPosition(int value) { return value >= 0 && value <= 15; }

// Games count from 1 while the array counts from 0, so game must be at least 1.
int StoredResult(const Pool& pool, int game) { return pool.Pairings.Result[static_cast<std::size_t>(game - 1)]; }

// The absolute slot a stored result of game 1-60 names; -1 for none.
int ResultSlot(const Pool& pool, int game) {
    // The region supplies the offset: result 3 in region 2 is slot 16 + 3 = 19. Only games up to
    // 60 belong to one region, so later games must not come here.
    const int result = StoredResult(pool, game);
    return IsPosition(result) ? TeamOfRegionLine(RegionOfGame(game), result) : -1;
}

// True when tie-breaker code 1 stands at any place in the list, not just the first.
bool FinalPointsTieBreak(const SetupRecord& s) {
    return std::any_of(s.TieBreaker.begin(), s.TieBreaker.end(), [](std::int16_t c) { return c == 1; });
}

// Field numbers count from 1; a number outside the grid reads as off.
template <std::size_t Size>
bool FieldOn(const std::array<std::int16_t, Size>& grid, std::size_t n) {
    return n >= 1 && n <= Size && grid[n - 1] != 0;
}

// A negative number would become a huge index, so a slot of -1 has to be filtered out before it
// gets here.
std::size_t Z(int n) { return static_cast<std::size_t>(n); }

// The real team's slot of a first-round game against a bye; -1 when the
// game has no bye.
int ByeWinnerSlot(const Pool& pool, int game, int skipped) {
    const int spread = 1 << skipped;
    const int perRegion = GamesPerRegion(skipped + 1);
    const int index = game - FirstGameOfRound(skipped + 1);
    const int region = index / perRegion;
    const int upper = TeamOfRegionLine(region + 1, 2 * spread * (index % perRegion));
    const int lower = upper + spread;
    if (IsByeName(pool.Pairings.TeamName[Z(upper)].View())) return lower;
    if (IsByeName(pool.Pairings.TeamName[Z(lower)].View())) return upper;
    return -1;
}

// This option leads each list and starts out selected, so a game the player leaves alone shows as
// unpicked.
constexpr char kNoPickOption[] = "<option class=NoPickMade selected>---- No Pick ----";
constexpr char kSelectClose[] = "</option></select>";

// The list reports its own game number to the page's PickSelected script on each change, and its
// name carries the number under which the pick is posted.
Html SelectOpen(int game, int tab) {
    return "<select name=PICK" + HtmlNumber(game) + " tabindex=" + HtmlNumber(tab) + " onchange=PickSelected(" +
           HtmlNumber(game) + "); size=1>" + kNoPickOption;
}

// An unknown team still yields an option, only blank and without a value, so a list keeps its two
// team places whatever is known. The value is the slot counted from 0.
Html TeamOption(int slot, std::string_view name) {
    if (slot < 0 || Trim(name).empty()) return "<option class=NoPickMade>";
    return "<option value=\"" + HtmlNumber(slot) + "\">" + HtmlEscaped(Trim(name));
}

// Opens the link only; the caller has to supply the closing tag. For a starting team the second
// number is its slot plus 1, while for a cell fed by an earlier game it is that game's number.
Html PickLink(int game, int team) {
    return "<a href=\"javascript:PickIt(" + HtmlNumber(game) + "," + HtmlNumber(team) + ");\" class=\"pick\">";
}

// Fills the cells from the field's first game through the last game shown. Needs the slots set by
// LayoutEntryTeams and the cell texts of FillPoolStartSlots, since a cell that already has text
// counts as decided.
void DropDownCells(const Pool& pool, BracketReportData& d, EntryPageBody& b) {
    const int size = pool.Setup.PoolSize;
    const int first = b.FieldFirstGame;
    const int last = b.Shown.LastGame;
    // Four or two teams leave one entrant per region, so the lists pair whole regions instead of
    // lines. Tab numbers start at 7 because the player rows use 1 to 6.
    if (size == 4 || size == 2) {
        auto select = [&](int game, int tab, int r1, int r2) {
            d.CellHtml[Z(game)] = SelectOpen(game, tab) + TeamOption(b.EntryRegionSlots[Z(r1)][0], b.EntryRegionTeams[Z(r1)][0]) +
                                  TeamOption(b.EntryRegionSlots[Z(r2)][0], b.EntryRegionTeams[Z(r2)][0]) + kSelectClose;
        };
        // Region indexes 0 and 1 meet in game 61, 2 and 3 in game 62. Game 63 gets two blank
        // options, as its teams depend on those picks.
        if (size == 4) {
            select(61, 7, 0, 1);
            select(62, 8, 2, 3);
            if (last == 63)
                d.CellHtml[63] = SelectOpen(63, 9) + "<option class=NoPickMade><option class=NoPickMade>" + kSelectClose;
        } else {
            // The two finalists were laid out under region indexes 0 and 2, so 1 and 3 stay empty.
            select(63, 9, 0, 2);
        }
        return;
    }
    // A 16-team field plays games 49 to 56: games is 8 and perRegion 2. For game 54, i is 5, which
    // gives region index 2 and entrants 2 and 3.
    const int games = b.FieldFirstRoundLast - first + 1;
    const int perRegion = games / 4;
    for (int i = 0; i < games && first + i <= last; ++i) {
        const int g = first + i;
        // A decided game keeps its team text and posts that team's slot from a hidden field, so
        // the player cannot change it but the pick still arrives.
        if (!Trim(d.CellTeamText[Z(g)]).empty()) {
            d.CellHtml[Z(g)] =
                "<input type=hidden name=PICK" + HtmlNumber(g) + " value=" + HtmlNumber(b.EntryDecidedSlots[Z(i + 1)]) + "></input>";
            b.EntryDecidedGames[Z(g)] = true;
            continue;
        }
        const auto r = Z(i / perRegion);
        const auto j = Z(2 * (i % perRegion));
        std::string a, bb;
        int slotA = -1, slotB = -1;
        if (size == 64) {
            a = Cut(d.RegionTeamNames[r][j], kTeamNameLength);
            bb = Cut(d.RegionTeamNames[r][j + 1], kTeamNameLength);
            slotA = static_cast<int>(16 * r + j);
            slotB = slotA + 1;
        } else {
            a = b.EntryRegionTeams[r][j];
            bb = b.EntryRegionTeams[r][j + 1];
            slotA = b.EntryRegionSlots[r][j];
            slotB = b.EntryRegionSlots[r][j + 1];
        }
        d.CellHtml[Z(g)] = SelectOpen(g, 6 + i + 1) + TeamOption(slotA, a) + TeamOption(slotB, bb) + kSelectClose;
    }
    const int later = b.FieldFirstRoundLast + 1;
    for (int g = later; g <= last; ++g) {
        // Tab numbers run on from the first round: with 16 teams, game 57 has k = 9 and tab 15.
        // The position passed on grows by two per game, one for each feeding game.
        const int k = g - first + 1;
        d.CellHtml[Z(g)] = SelectOpen(g, 6 + k) + BuildLaterRoundOptions(b, g, 2 * (g - later) + 1) + kSelectClose;
    }
}

// Turns team names and cells into links that call PickIt. The links post nothing themselves;
// WritePickEntryForm writes a hidden PICK field for each game of the field.
void PointClickCells(const Pool& pool, BracketReportData& d, EntryPageBody& b) {
    const int size = pool.Setup.PoolSize;
    const int first = b.FieldFirstGame;
    // Only the field's first round can be decided. The flags are also stored in the body, where
    // WritePickEntryForm uses them to preset those games.
    auto decided = [&](int g) { return g >= first && g <= b.FieldFirstRoundLast && !Trim(d.CellTeamText[Z(g)]).empty(); };
    for (int g = first; g <= b.FieldFirstRoundLast; ++g) b.EntryDecidedGames[Z(g)] = decided(g);

    if (size == 64) {
        for (int line = 1; line <= 64; ++line) {
            const int k = (line + 1) / 2;
            const Html label = HtmlEscaped(Trim(d.TeamLabelText[Z(line)]));
            d.EntryLineHtml[Z(line)] = decided(k) ? label : PickLink(k, line) + label + "</a>";
        }
    } else {
        // The cells of the last skipped round show the entrants.
        const int round = SkippedRounds(size);
        // Each of these cells links its entrant to the next game. A cell is left without a link
        // when its entrant is unknown or that next game is already decided.
        for (int f = FirstGameOfRound(round); f <= LastGameOfRound(round); ++f) {
            const int g = NextGame(f);
            // Games 61 and 62 have no region line as their result, so with two teams the slot is
            // the first line of the region on the semifinal's first side.
            const int slot = f <= 60 ? ResultSlot(pool, f) : TeamOfRegionLine(RegionOfSemifinalSide(f, 0), 0);
            if (slot < 0 || decided(g)) continue;
            d.CellHtml[Z(f)] = PickLink(g, slot + 1);
            d.CellCloseTag[Z(f)] = "</a>";
        }
    }

    for (int f = first; f <= b.Shown.LastGame; ++f) {
        const int g = NextGame(f);
        // The last round shown leads to no further pick on this page, so its cells get an id but
        // no link target.
        if (f >= b.Shown.FirstGame) {
            d.CellHtml[Z(f)] = "<a id=entry" + HtmlNumber(f) + " class=\"pick\">&nbsp;</a>";
        } else if (decided(f)) {
            // The team is already known, so the link goes around the cell's own text and is closed
            // through CellCloseTag.
            d.CellHtml[Z(f)] = PickLink(g, f);
            d.CellCloseTag[Z(f)] = "</a>";
        } else {
            // Still open: the cell starts with a spacer and carries an id by which the page can
            // address it. Clicking it sends the winner of game f on to game g.
            d.CellHtml[Z(f)] = "<a id=entry" + HtmlNumber(f) + " href=\"javascript:PickIt(" + HtmlNumber(g) + "," + HtmlNumber(f) +
                               ");\" class=\"pick\"><script language=JavaScript>document.write(spacer);</script></a>";
        }
    }
}

// Row 0 is the player ID and rows 1 to 5 are the player fields, with tab numbers 1 to 6. The field
// name follows the field, not the row, so swapped rows still post under their own names.
Html PlayerInputs(int k, const Pool& pool, const EntryPageSettings& s) {
    const Html tab = " tabindex=" + HtmlNumber(k + 1);
    // Row k's text field: the hosted variant swaps fields 1 and 3.
    auto text = [&](int field) {
        return (PlayerFieldTyped(s, field) ? Html("<input type=text") : Html("<input type=hidden")) + " name=PLAYERINFO" +
               HtmlNumber(field) + " size=30 maxlength=50 tabindex=" + HtmlNumber(k + 1) + ">";
    };
    const bool included = k >= 1 && s.IncludeInfo[Z(k - 1)];
    switch (k) {
        case 0: return "<input type=text name=PLAYERID size=30 maxlength=50 tabindex=1>";
        case 1: return text(s.Hosted() ? 3 : 1);
        case 2: return text(2);
        case 3: return text(s.Hosted() ? 1 : 3);
        case 4:
            // A browser sends nothing for an unchecked box, so a flag that was not asked for is
            // posted as D to tell it from one left unchecked.
            if (!included) return "<input type=hidden name=PLAYERINFO4 value=D" + tab + ">";
            return pool.Setup.PlayerFlagDefault[0] == 1 ? "<input type=checkbox name=PLAYERINFO4" + tab + " value=Y checked>"
                                                        : "<input type=checkbox name=PLAYERINFO4 value=Y" + tab + ">";
        default:
            if (!included) return "<input type=hidden name=PLAYERINFO5 value=D" + tab + ">";
            return "<input type=checkbox name=PLAYERINFO5 value=Y" + tab +
                   (pool.Setup.PlayerFlagDefault[1] == 1 ? Html(" checked>") : Html(">"));
    }
}

void HeadingValues(const Pool& pool, const EntryPageSettings& s, BracketReportData& d) {
    const SetupRecord& setup = pool.Setup;
    const ReportRecord& rep = pool.Report;
    ClearHeadingFields(d);
    BracketHeadingValues& h = d.Heading;
    h.ReportLabelPlayerId = setup.PlayerIdLabel.Str();
    for (std::size_t k = 0; k < 5; ++k) {
        // The five labels are stored in two arrays: indexes 0 to 2 are the text fields, 3 and 4
        // the flags.
        h.ReportLabelInfo[k] = k < 3 ? setup.PlayerInfoLabel[k].Str() : setup.PlayerFlagLabel[k - 3].Str();
        h.EntryIncludeInfo[k] = s.IncludeInfo[k] ? 1 : 0;
    }
    // Instructions stay cleared unless field 7 of the pick sheet is on; field 10 governs the
    // comments.
    if (FieldOn(rep.PickSheetFieldOn, 7)) {
        h.EntryInstructions1 = rep.Instructions1.RTrimmed();
        h.EntryInstructions2 = rep.Instructions2.RTrimmed();
    }
    h.CommentsShown = FieldOn(rep.PickSheetFieldOn, 10);
    h.EntryCommentsBefore = s.CommentsBefore;
    h.EntryCommentsAfter = s.CommentsAfter;
    h.EntryAdminEmail = s.AdminEmail;
    h.HostedCodeWord = s.HostedCodeWord;
    // A notice page carries no inputs.
    if (s.PairingsIncomplete) return;
    h.EntryPlayerIdInput = PlayerInputs(0, pool, s);
    for (int k = 1; k <= 5; ++k) h.EntryInfoInput[Z(k - 1)] = PlayerInputs(k, pool, s);
}

}  // namespace

// Tells a visible text box from a hidden input. On a hosted page field 3 is typed and field 1 is
// not, whatever the choices say; field 2 follows its include choice. Numbers outside 1 to 3 give
// false.
bool PlayerFieldTyped(const EntryPageSettings& s, int field) {
    if (s.Hosted() && field != 2) return field == 3;
    return field >= 1 && field <= 3 && s.IncludeInfo[Z(field - 1)];
}

// True on a hosted page whose player field 2 is not included.
bool SendToOnPage(const EntryPageSettings& s) { return s.Hosted() && !s.IncludeInfo[1]; }

// A blank code word never matches, so an empty send-to address does not turn a page into the
// hosted variant. Spaces around either text are ignored, but case counts.
bool EntryPageSettings::Hosted() const {
    const std::string_view code = Trim(HostedCodeWord);
    return !code.empty() && Trim(AdminEmail) == code;
}

// Rounds outside 1 to 6 are pulled to the nearest end: 0 gives games 1 to 32, 7 gives game 63
// alone.
EntryShownRange EntryShownRangeOf(int shownRound) {
    const int r = std::clamp(shownRound, 1, 6);
    return {r, FirstGameOfRound(r), LastGameOfRound(r)};
}

// Finds who enters the field and which of its first games are settled. Unknown places keep an
// empty name and slot -1, which the option builders turn into blank options. Region names must
// already be in d.
void LayoutEntryTeams(const Pool& pool, const BracketReportData& d, EntryPageBody& b) {
    for (std::size_t r = 0; r < 4; ++r) {
        b.EntryRegionTeams[r].fill("");
        b.EntryRegionSlots[r].fill(-1);
    }
    b.EntryDecidedSlots.fill(-1);
    const int size = pool.Setup.PoolSize;
    const int skipped = SkippedRounds(size);
    auto entrant = [&](std::size_t r, std::size_t k, int game) {
        const int result = StoredResult(pool, game);
        if (!IsPosition(result)) return;
        b.EntryRegionTeams[r][k] = Cut(d.RegionTeamNames[r][Z(result)], kTeamNameLength);
        b.EntryRegionSlots[r][k] = TeamOfRegionLine(static_cast<int>(r) + 1, result);
    };
    if (skipped >= 1 && skipped <= 3) {
        // The winners of the last skipped round enter the field.
        const int perRegion = GamesPerRegion(skipped);
        // With 32 teams perRegion is 8, so region index 1 and k = 3 read game 1 + 8 + 3 = 12. A
        // result of 7 there puts slot 23 into the fourth place of that region.
        for (std::size_t r = 0; r < 4; ++r)
            for (int k = 0; k < perRegion; ++k)
                entrant(r, Z(k), FirstGameOfRound(skipped) + perRegion * static_cast<int>(r) + k);
    } else if (skipped == 4) {
        for (std::size_t r = 0; r < 4; ++r) entrant(r, 0, RegionalFinal(static_cast<int>(r) + 1));
    } else if (skipped == 5) {
        // With two teams no result is read: the finalists are the first lines of region indexes 0
        // and 2, hence slots 0 and 32.
        b.EntryRegionTeams[0][0] = Cut(d.RegionTeamNames[0][0], kTeamNameLength);
        b.EntryRegionSlots[0][0] = 0;
        b.EntryRegionTeams[2][0] = Cut(d.RegionTeamNames[2][0], kTeamNameLength);
        b.EntryRegionSlots[2][0] = 32;
    }
    if (skipped >= 0 && skipped <= 3) {
        const int first = FirstGameOfRound(skipped + 1);
        for (int g = first; g <= LastGameOfRound(skipped + 1); ++g) {
            // A bye game whose stored result was lost still has its real team.
            int slot = ResultSlot(pool, g);
            if (slot < 0) slot = ByeWinnerSlot(pool, g, skipped);
            // Counted from 1 within the round: with 32 teams, game 33 is entry 1 and game 48 entry
            // 16. Fields of four or two teams leave all entries at -1.
            b.EntryDecidedSlots[Z(g - first + 1)] = slot;
        }
    }
}

// Position is the place of the first feeding game in EntryDecidedSlots. In a 64-team field game 34
// has position 3 and is fed by games 3 and 4. From game 49 on, positions pass 32 and both options
// stay blank, since those teams depend on open picks.
Html BuildLaterRoundOptions(const EntryPageBody& b, int game, int position) {
    Html out;
    for (int side = 0; side < 2; ++side) {
        const int feeder = FeedingGame(game, side);
        const int p = position + side;
        const std::string_view team = feeder >= 1 && feeder <= 63 ? Trim(b.PlainCellText[Z(feeder)]) : std::string_view();
        const int slot = p >= 1 && p <= 32 ? b.EntryDecidedSlots[Z(p)] : -1;
        out += team.empty() || slot < 0 ? Html("<option class=NoPickMade>") : TeamOption(slot, team);
    }
    return out;
}

void WritePickEntryBody(const Pool& pool, const EntryPageSettings& s, BracketReportData& d, EntryPageBody& b) {
    const int size = pool.Setup.PoolSize;
    // A negative count is treated as no skipped round, so the first game is still a valid number.
    const int skipped = std::max(SkippedRounds(size), 0);
    b = EntryPageBody{};
    d.PoolSize = size;
    b.Shown = EntryShownRangeOf(GetCurrentRound(pool));
    b.FieldFirstGame = FirstGameOfRound(skipped + 1);
    b.FieldFirstRoundLast = LastGameOfRound(skipped + 1);
    // A pool whose current round lies before the field's first round shows that first round;
    // without this the shown range could end before the field begins.
    if (b.Shown.Round < skipped + 1) b.Shown = EntryShownRangeOf(skipped + 1);
    // The tie-breaker is asked for only when the final is on the page and the pool breaks ties by
    // code 1.
    b.IncludeTies = b.Shown.Round == 6 && FinalPointsTieBreak(pool.Setup);

    // Order matters: old cells go first, then byes and start slots fill the texts, then the layout
    // reads the names.
    ClearCells(d);
    for (Html& line : d.EntryLineHtml) line = {};
    if (size > 4) AdvanceByes(d);
    FillPoolStartSlots(pool, ReportCode::TournamentEntry, d);
    LayoutEntryTeams(pool, d, b);
    // Taken before inputs go into the cells; the later-round options and the VERSUS fields read
    // the names from this copy.
    for (std::size_t g = 1; g <= 63; ++g) b.PlainCellText[g] = std::string(TrimRight(d.CellTeamText[g]));

    HeadingValues(pool, s, d);
    d.EntryTieBreakerInput = {};
    if (!s.PairingsIncomplete) {
        const bool dropDown = s.PickStyle == PickEntryStyle::DropDown;
        if (dropDown) DropDownCells(pool, d, b);
        else PointClickCells(pool, d, b);

        // The tie-breaker follows the last pick. Drop-downs for games 49 to 56 use tabs 7 to 14,
        // so it gets 6 + 8 + 1 = 15. When not asked for, it is still posted as a hidden field.
        int tab = 0;
        if (!dropDown) tab = size >= 8 ? 71 : 10;
        else if (size == 2) tab = 10;
        else if (size == 4) tab = b.Shown.LastGame == 63 ? 10 : 9;
        else tab = 6 + (b.Shown.LastGame - b.FieldFirstGame + 1) + 1;
        d.EntryTieBreakerInput = (b.IncludeTies ? Html("<input type=text") : Html("<input type=hidden")) +
                                 " name=TIEBREAKER size=3 maxlength=3 tabindex=" + HtmlNumber(tab) + ">";
    }
}

std::string EntryFormAction(const Pool& pool, const EntryPageSettings& s) {
    // Only a full 64-team field has no size in its name; 16 teams give pickentry2002_16.asp. A
    // hosted page returns this path without a server.
    if (s.Advanced) return EntryScriptUrl(s.ScriptPath, s.ScriptFile);
    const int size = pool.Setup.PoolSize;
    const std::string path = "/cgi-bin/pickentry2002" + (size == 64 ? std::string() : "_" + N(size)) + ".asp";
    if (s.Hosted()) return path;
    // A relative address would post to the organiser's own site.
    std::string server(Trim(s.MakerEntryServer));
    // A setting that is blank after trimming stops with an error, so no Basic page is made without
    // a server to post to.
    if (server.empty()) throw ZbError(ErrorNumber::BadFileName, std::string(kMakerWebHostBlankForBasic));
    while (server.back() == '/') server.pop_back();
    return server + path;
}

// Writes the opening form tag and the hidden fields, and leaves the form open. Needs the body as
// WritePickEntryBody left it.
void WritePickEntryForm(HtmlFrame& f, const EntryPageSettings& s, const EntryPageBody& b) {
    if (s.PairingsIncomplete) {
        f.WriteLine("<form Name=PickEntry>");
        return;
    }
    const Pool& pool = f.pool();
    const SetupRecord& setup = pool.Setup;
    const ReportRecord& rep = pool.Report;
    const StyleRules& rules = f.Rules;
    // Writes the value as it stands, which the server tags of a hosted page need; ordinary text
    // goes through hidden, which escapes it first.
    auto raw = [&](std::string_view name, const Html& value) {
        f.WriteLine("   <input type=hidden name=" + HtmlEscaped(name) + " value=\"" + value + "\">");
    };
    auto hidden = [&](std::string_view name, std::string_view value) { raw(name, HtmlEscaped(value)); };
    auto yn = [](bool on) { return on ? "Y" : "N"; };

    f.WriteLine("<noscript>");
    f.WriteLine("This form requires the use of JavaScript. Either your browser doesn't support it or it has been turned off.</noscript>");
    f.WriteLine("<form method=POST action=\"" + HtmlEscaped(EntryFormAction(pool, s)) +
                "\" Name=PickEntry onsubmit=\"return VerifyPage();\">");
    hidden("VALID", std::string(kEntryValidityNumber));
    hidden("VERSION", "2002");
    hidden("POOLSIZE", N(setup.PoolSize));
    hidden("POOLTYPE", N(setup.TemplateCode));
    hidden("TEAMSIZE", N(setup.RealTeamCount));
    for (std::size_t r = 0; r < 4; ++r) hidden("QUADRANT" + N(static_cast<int>(r + 1)), setup.RegionName[r].Trimmed());
    for (std::size_t r = 0; r < 4; ++r)
        hidden("QUADRANT" + N(static_cast<int>(r + 1)) + "CENTER", CenterRegionName(setup, setup.RegionName[r].View()));
    hidden("PLAYERIDLAB", setup.PlayerIdLabel.Trimmed());
    for (std::size_t k = 0; k < 5; ++k) {
        const std::string n = "PLAYERINFO" + N(static_cast<int>(k + 1));
        hidden(n + "LAB", k < 3 ? setup.PlayerInfoLabel[k].Trimmed() : setup.PlayerFlagLabel[k - 3].Trimmed());
        hidden(n + "REQ", yn(s.RequiredInfo[k]));
        hidden(n + "INC", yn(s.IncludeInfo[k]));
    }
    if (s.AllowComments) hidden("PLAYERCOMMENT", "");
    hidden("INCLUDETIES", yn(b.IncludeTies));
    hidden("TITLE", Trim(f.run().WorkingReportTitle));
    hidden("TOURNEYNAME", setup.TourneyName.RTrimmed());
    const std::string instructionsStyle(TrimRight(rules.InstructionsStyleRule.Markup()));
    hidden("TITLESTYLE", TrimRight(rules.TitleStyleRule.Markup()));
    hidden("SUBTITLESTYLE", TrimRight(rules.SubTitleStyleRule.Markup()));
    hidden("HEADINGSTYLE", TrimRight(rules.HeadingStyleRule.Markup()));
    hidden("DATAODDSTYLE", TrimRight(rules.OddRowStyleRule.Markup()));
    hidden("DATAEVENSTYLE", TrimRight(rules.EvenRowStyleRule.Markup()));
    hidden("INSTRUCTIONSSTYLE", instructionsStyle);
    // An Advanced page carries none of these fields. A Basic page posts the actual choices, with F
    // for receipts in one file and M otherwise.
    if (!s.Advanced) {
        if (s.Hosted()) {
            // Filled in by the hosted entry server.
            raw("RECEIPTMODE", "<%=ReceiptMode%>");
            raw("PLAYERCOPY", "<%=PlayerCopy%>");
            hidden("WEBMETHOD", "S");
        } else {
            hidden("ADMINEMAIL", Trim(s.AdminEmail));
            hidden("POOLID", N(s.PoolId));
            hidden("RECEIPTMODE", s.ReceiptInOneFile ? "F" : "M");
            hidden("PLAYERCOPY", yn(s.PlayerCopy));
            hidden("WEBMETHOD", "B");
        }
    }
    hidden("ROUTEUSING", N(setup.RouteUsing));
    const bool instructions = FieldOn(rep.PickSheetFieldOn, 7);
    hidden("INSTRUCTIONS1", instructions ? rep.Instructions1.RTrimmed() : std::string());
    hidden("INSTRUCTIONS2", instructions ? rep.Instructions2.RTrimmed() : std::string());
    hidden("INSTRUCTIONSSTYLE", instructionsStyle);
    hidden("PLAYERHEADINGSTYLE", TrimRight(rules.PlayerHeadingStyleRule.Markup()));
    hidden("PLAYERDATASTYLE", TrimRight(rules.PlayerDataStyleRule.Markup()));
    hidden("HORIZLINE", rep.LineOn.Str());
    hidden("HORIZLINESIZE", N(rep.LineSize));
    hidden("HORIZLINECOLOR", Trim(HtmlColor(rep.LineColor, rep.LineCustomColor)));
    hidden("BRACKETSTYLE", rep.WebBracketStyle.Str());
    hidden("PRINTREGIONS", rep.IncludeRegions.Str());
    for (std::size_t r = 0; r < 6; ++r) hidden("ROUND" + N(static_cast<int>(r + 1)) + "NAME", setup.RoundName[r].RTrimmed());
    hidden("CHAMPIONNAME", setup.RoundName[6].RTrimmed());
    hidden("BORDERSIZE", N(rep.HeaderTableBorderSize));
    hidden("CELLSPACING", N(rep.CellSpacing));
    hidden("CELLPADDING", N(rep.CellPadding));
    // All 64 names are written whatever the pool size, counted from 1: TEAM1 is slot 0, so a PICK
    // value of 18 means TEAM19.
    for (std::size_t t = 0; t < 64; ++t)
        hidden("TEAM" + N(static_cast<int>(t + 1)), Trim(Cut(pool.Pairings.TeamName[t].View(), kTeamNameLength)));
    auto pick = [&](int g, int value) {
        f.WriteLine("   <input type=hidden name=PICK" + HtmlNumber(g) + " value=" + HtmlNumber(value) + ">");
    };
    // The drop-down cells already hold a PICK input for each game up to the last one shown, so
    // only the games after it are added here; a second input would post the same name twice.
    if (s.PickStyle == PickEntryStyle::DropDown) {
        for (int g = b.Shown.LastGame + 1; g <= 63; ++g) pick(g, kUndecided);
    } else {
        for (int g = b.FieldFirstGame; g <= 63; ++g) {
            // Decided games start with their team's slot, the rest as undecided. With 16 teams,
            // game 51 reads entry 51 - 49 + 1 = 3. A decided game without a known slot is also
            // written as undecided.
            const bool decided = b.EntryDecidedGames[Z(g)] && g <= b.FieldFirstRoundLast;
            const int slot = decided ? b.EntryDecidedSlots[Z(g - b.FieldFirstGame + 1)] : -1;
            pick(g, slot >= 0 ? slot : kUndecided);
        }
    }
}

void WriteVersusFields(HtmlFrame& f, const EntryPageSettings& s, const BracketReportData& d, const EntryPageBody& b) {
    if (s.PairingsIncomplete) return;
    try {
        auto versus = [&](int n, const std::string& text) {
            f.WriteLine("   <input type=hidden name=VERSUS" + HtmlNumber(n) + " value=\"" + HtmlEscaped(text) + "\">");
        };
        const int size = f.pool().Setup.PoolSize;
        if (size == 64) {
            for (int n = 1; n <= 32; ++n)
                versus(n, std::string(Trim(d.TeamLabelText[Z(2 * n - 1)])) + MatchupSeparatorHtml(d).Markup() +
                              std::string(Trim(d.TeamLabelText[Z(2 * n)])));
            return;
        }
        // A smaller field gets one name per field instead of a pair, from the last skipped round:
        // 16 teams give games 33 to 48 as VERSUS1 to VERSUS16. An entrant not yet known gives an
        // empty value.
        const int round = SkippedRounds(size);
        if (round < 1) return;
        int n = 0;
        for (int g = FirstGameOfRound(round); g <= LastGameOfRound(round); ++g)
            versus(++n, std::string(Trim(b.PlainCellText[Z(g)])));
    } catch (const std::exception& e) {
        // A failure does not leave this function: the user sees the message and the flag marks the
        // run as stopped. Lines already written stay in the output.
        f.messages().ShowInfoMessage(FailureText("An error occurred moving the tourney data1.", FailureOf(e)));
        f.flags().CancelFlag = CancelState::Stopped;
    }
}

}  // namespace zb
