// What headless Chromium builds from the entry page: the fields of the form
// for every pool size in both entry styles, the round-by-round page, a bye
// game and the notice page.
#include <gtest/gtest.h>

#include "EntryPageFixture.h"
#include "model/Byes.h"

#include <map>
#include <set>

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

using namespace zbtest;

namespace {

// The inventory of the form as the browser sees it.
constexpr const char* kEntryDomInventory = R"((function () {
  var f = document.PickEntry;
  var out = {action: f.getAttribute('action'), count: f.elements.length, teams: [], hidden: [], selects: [],
             picks: {}, versus: [], tie: null, links: [], submit: !!f.querySelector('[type=Submit]')};
  for (var i = 0; i < f.elements.length; i++) {
    var e = f.elements[i];
    if (e.type == 'hidden') out.hidden.push(e.name);
    if (/^TEAM\d+$/.test(e.name)) out.teams.push(e.value);
    if (e.tagName == 'SELECT') {
      var values = [];
      for (var k = 0; k < e.options.length; k++) values.push(e.options[k].value);
      out.selects.push({name: e.name, tab: e.tabIndex, values: values});
    }
    if (/^PICK\d+$/.test(e.name) && e.type == 'hidden') out.picks[e.name] = e.value;
    if (/^VERSUS\d+$/.test(e.name)) out.versus.push(e.value);
    if (e.name == 'TIEBREAKER') out.tie = {type: e.type, tab: e.tabIndex};
  }
  var anchors = document.querySelectorAll('a.pick');
  for (var j = 0; j < anchors.length; j++)
    out.links.push({id: anchors[j].id, href: anchors[j].getAttribute('href') || ''});
  return out;
})())";

// Builds the exact text of an entrant's or winner cell's href, closing semicolon included, because
// the tests compare whole strings. For an entrant, `team` is its line counted from 1; for a winner
// cell it is the number of the game whose winner moves on.
std::string EntryDomPickLink(int game, int team) {
    return "javascript:PickIt(" + std::to_string(game) + "," + std::to_string(team) + ");";
}

// Games are numbered through the whole 64-line bracket: 1-32, 33-48, 49-56, 57-60, 61-62 and 63. A
// smaller field skips the early rounds but keeps the numbers, so 16 teams start at game 49. Size 2
// takes the default.
int EntryDomFirstGame(int size) {
    switch (size) {
        case 64: return 1;
        case 32: return 33;
        case 16: return 49;
        case 8: return 57;
        case 4: return 61;
        default: return 63;
    }
}

class EntryPageDom : public EntryBrowserSuite {
protected:
    // Takes a fresh snapshot of the page now open, so it must follow OpenEntryPage. If the script
    // gives no object, the result is an empty one and the checks on it fail.
    QJsonObject Inventory() { return Browser().Eval(kEntryDomInventory).toObject(); }
};

}  // namespace

TEST_F(EntryPageDom, DropDownFormForEverySize) {
    for (int size : {64, 32, 16, 8, 4, 2}) {
        SCOPED_TRACE("pool size " + std::to_string(size));
        if (!OpenEntryPage(EntryPool(size), EntrySettings())) return;
        const QJsonObject inv = Inventory();
        const int first = EntryDomFirstGame(size);
        // Distance between neighbouring entrants on the 64 lines: with 16 teams it is 4, so they
        // stand on slots 0, 4, 8 and so on.
        const int spread = 64 / size;

        const QJsonArray teams = inv["teams"].toArray();
        // All 64 TEAM fields are expected at every size, also for lines without an entrant.
        ASSERT_EQ(teams.size(), 64);
        for (int t = 0; t < 64; ++t) EXPECT_EQ(teams[t].toString().toStdString(), "Team " + std::to_string(t + 1));
        std::vector<std::string> hidden;
        for (const QJsonValue& v : inv["hidden"].toArray()) hidden.push_back(v.toString().toStdString());
        const std::vector<std::string> order = EntryHiddenFieldOrder(false, false);
        ASSERT_GE(hidden.size(), order.size());
        // Only the start of the hidden fields is compared, since others, such as the tie-breaker,
        // come after the fixed ones. The size check before it keeps the range inside the vector.
        EXPECT_EQ(std::vector<std::string>(hidden.begin(), hidden.begin() + static_cast<long>(order.size())), order);
        // The inventory lists a PICK field here only when it is hidden, and in this style each
        // shown game has a select instead.
        EXPECT_TRUE(inv["picks"].toObject().isEmpty());

        // One select per game from the field's first to the final.
        // The selects stand in the bracket table's order.
        std::map<std::string, QJsonObject> selects;
        for (const QJsonValue& v : inv["selects"].toArray()) selects[v.toObject()["name"].toString().toStdString()] = v.toObject();
        ASSERT_EQ(selects.size(), static_cast<std::size_t>(64 - first));
        const int firstRoundLast = size == 2 ? 63 : size == 4 ? 62 : first + size / 2 - 1;
        for (int g = first; g <= 63; ++g) {
            ASSERT_TRUE(selects.count("PICK" + std::to_string(g))) << g;
            const QJsonObject sel = selects["PICK" + std::to_string(g)];
            // Tab stops run on from 7 at the first game: with 16 teams game 49 has 7 and the final
            // 21. Size 2 breaks the pattern, its single game taking 9, the same stop the final has
            // at size 4.
            const int tab = size == 4 ? 7 + (g - 61) : size == 2 ? 9 : 6 + g - first + 1;
            EXPECT_EQ(sel["tab"].toInt(), tab) << g;
            const QJsonArray values = sel["values"].toArray();
            ASSERT_EQ(values.size(), 3);
            EXPECT_EQ(values[0].toString(), "---- No Pick ----");
            if (g <= firstRoundLast) {
                // Slots of the two entrants the game pairs.
                int upper = 0, lower = 0;
                // Game 61 pairs slots 0 and 16, game 62 pairs 32 and 48. Sizes 4 and 2 must stay
                // out of the last branch, where size / 8 would be 0 and the division by it would
                // fail.
                if (size == 4) upper = g == 61 ? 0 : 32, lower = upper + 16;
                else if (size == 2) upper = 0, lower = 32;
                else {
                    // Each region covers 16 lines and holds size / 8 first games. With 16 teams,
                    // game 52 has i = 3 and perRegion = 2, so upper is 16 * 1 + 8 * 1 = 24 and
                    // lower is 28.
                    const int i = g - first, perRegion = size / 8;
                    upper = 16 * (i / perRegion) + spread * 2 * (i % perRegion);
                    lower = upper + spread;
                }
                EXPECT_EQ(values[1].toString().toStdString(), std::to_string(upper)) << g;
                EXPECT_EQ(values[2].toString().toStdString(), std::to_string(lower)) << g;
            } else {
                // The entrants of a later round depend on picks not made yet, so both team options
                // carry no slot.
                EXPECT_EQ(values[1].toString(), "");
                EXPECT_EQ(values[2].toString(), "");
            }
        }
        const QJsonArray versus = inv["versus"].toArray();
        // A full field has one VERSUS field per first-round game, naming both teams; a smaller one
        // has one per entrant, so with 16 teams the second names Team 5.
        ASSERT_EQ(versus.size(), size == 64 ? 32 : size);
        EXPECT_NE(versus[0].toString().toStdString().find("Team 1"), std::string::npos);
        if (size == 64) { EXPECT_NE(versus[0].toString().toStdString().find("Team 2"), std::string::npos); }
        if (size < 64) { EXPECT_NE(versus[1].toString().toStdString().find("Team " + std::to_string(1 + spread)), std::string::npos); }
        const QJsonObject tie = inv["tie"].toObject();
        EXPECT_EQ(tie["type"].toString(), "hidden");
        // Although hidden, the tie-breaker keeps the stop after the final's: 22 with 16 teams, 10
        // with 4 or 2.
        EXPECT_EQ(tie["tab"].toInt(), size <= 4 ? 10 : 6 + 64 - first + 1);
        EXPECT_TRUE(inv["submit"].toBool());
    }
}

TEST_F(EntryPageDom, PointClickFormForEverySize) {
    for (int size : {64, 32, 16, 8, 4, 2}) {
        SCOPED_TRACE("pool size " + std::to_string(size));
        if (!OpenEntryPage(EntryPool(size), EntrySettings(zb::PickEntryStyle::PointClick))) return;
        const QJsonObject inv = Inventory();
        const int first = EntryDomFirstGame(size);
        const int spread = 64 / size;
        EXPECT_TRUE(inv["selects"].toArray().isEmpty());
        const QJsonObject picks = inv["picks"].toObject();
        ASSERT_EQ(picks.size(), 64 - first);
        // Slots run from 0 to 63, so 64 stands for a game without a pick.
        for (int g = first; g <= 63; ++g) EXPECT_EQ(picks["PICK" + QString::number(g)].toString(), "64") << g;

        std::map<std::string, std::string> byId;
        std::set<std::string> hrefs;
        for (const QJsonValue& v : inv["links"].toArray()) {
            const QJsonObject a = v.toObject();
            // Winner cells carry an id and entrants do not, which is how the two kinds of link are
            // told apart.
            if (!a["id"].toString().isEmpty()) byId[a["id"].toString().toStdString()] = a["href"].toString().toStdString();
            else hrefs.insert(a["href"].toString().toStdString());
        }
        // Each winner cell shows its game's pick; all but the final's advance it.
        ASSERT_EQ(byId.size(), static_cast<std::size_t>(64 - first));
        // Games f and f + 1, with f odd, feed the same next game: 1 and 2 lead to 33, 49 and 50 to
        // 57, 61 and 62 to 63.
        for (int f = first; f <= 62; ++f)
            EXPECT_EQ(byId["entry" + std::to_string(f)], EntryDomPickLink(32 + (f + 1) / 2, f)) << f;
        EXPECT_EQ(byId["entry63"], "");
        // The entrants: the 64 lines, or the cells of the last skipped round.
        ASSERT_EQ(hrefs.size(), static_cast<std::size_t>(size));
        if (size == 64) {
            for (int line = 1; line <= 64; ++line) EXPECT_TRUE(hrefs.count(EntryDomPickLink((line + 1) / 2, line))) << line;
        } else {
            for (int n = 0; n < size; ++n) {
                // With 16 teams a region holds 4 entrants, so n = 5 gives 16 * 1 + 4 * 1 = slot
                // 20, linked as PickIt(51,21). Size 2 needs its own case because size / 4 is 0.
                const int slot = size == 2 ? 32 * n : size == 4 ? 16 * n : 16 * (n / (size / 4)) + spread * (n % (size / 4));
                EXPECT_TRUE(hrefs.count(EntryDomPickLink(size == 2 ? 63 : first + n / 2, slot + 1))) << n;
            }
        }
        // Unlike in the drop-down form, the stop does not follow the number of games: sizes 8 to
        // 64 share 71.
        EXPECT_EQ(inv["tie"].toObject()["tab"].toInt(), size >= 8 ? 71 : 10);
    }
}

TEST_F(EntryPageDom, RoundByRoundPageAsksOnlyTheShownRound) {
    zb::Pool pool = EntryPool(64);
    pool.Setup.RoundByRound = "Y";
    pool.Setup.RoundsAtATime = 1;
    pool.Setup.TieBreaker = {1, 0, 0};
    if (!OpenEntryPage(pool, EntrySettings())) return;
    const QJsonObject inv = Inventory();
    std::set<std::string> selects;
    for (const QJsonValue& v : inv["selects"].toArray()) selects.insert(v.toObject()["name"].toString().toStdString());
    // A RoundsAtATime of 1 gives selects for two rounds, the 32 opening games and the 16 they
    // feed. The 15 games from 49 on are still sent, as hidden fields holding 64.
    ASSERT_EQ(selects.size(), 48u);
    for (int g = 1; g <= 48; ++g) EXPECT_TRUE(selects.count("PICK" + std::to_string(g))) << g;
    const QJsonObject picks = inv["picks"].toObject();
    ASSERT_EQ(picks.size(), 15);
    for (int g = 49; g <= 63; ++g) EXPECT_EQ(picks["PICK" + QString::number(g)].toString(), "64");
    EXPECT_EQ(inv["tie"].toObject()["type"].toString(), "hidden");
    // The pool asks for the final's total points, but this page stops before the final, so the
    // question is dropped.
    EXPECT_EQ(Browser().EvalText("document.PickEntry.INCLUDETIES.value"), "N");
}

TEST_F(EntryPageDom, ByeGameIsAHiddenPickOfTheRealTeam) {
    zb::Pool pool = EntryPool(64);
    pool.Pairings.TeamName[17] = "Bye";  // game 9: line 16 against a bye
    // The team name is the only mark of the bye set here, so it has to be in the pool before this
    // call.
    zb::SetByeWinners(pool, zb::kTargetResults, 0);
    if (!OpenEntryPage(pool, EntrySettings())) return;
    const QJsonObject inv = Inventory();
    EXPECT_EQ(inv["picks"].toObject()["PICK9"].toString(), "16");
    const QJsonArray selects = inv["selects"].toArray();
    // One select fewer than the 63 games, because game 9 is already decided.
    ASSERT_EQ(selects.size(), 62);
    for (const QJsonValue& v : selects) {
        const QJsonObject sel = v.toObject();
        EXPECT_NE(sel["name"].toString(), "PICK9");
        // Game 9 leads to game 37, as 32 + (9 + 1) / 2, and fills its upper side. The lower side
        // waits for game 10, so its option is still empty.
        if (sel["name"].toString() == "PICK37") {
            EXPECT_EQ(sel["values"].toArray()[1].toString(), "16");
            EXPECT_EQ(sel["values"].toArray()[2].toString(), "");
        }
    }
    // The value counts from 0 and the default name from 1, so slot 16 shows as Team 17.
    EXPECT_EQ(Browser().EvalText("document.PickEntry.PICK37.options[1].text"), "Team 17");
}

TEST_F(EntryPageDom, IncompletePairingsGiveAFormWithoutActionFieldsOrSubmit) {
    zb::EntryPageSettings s = EntrySettings(zb::PickEntryStyle::PointClick);
    // The flag alone brings up the notice; the pool itself is an ordinary field of 16.
    s.PairingsIncomplete = true;
    if (!OpenEntryPage(EntryPool(16), s)) return;
    const QJsonObject inv = Inventory();
    // Null means that the form exists without an action attribute. Were the form itself absent,
    // the value would be undefined and this check would fail.
    EXPECT_TRUE(inv["action"].isNull());
    EXPECT_EQ(inv["count"].toInt(), 0);
    EXPECT_FALSE(inv["submit"].toBool());
    EXPECT_NE(Browser().EvalText("document.body.textContent").find("Please try back again later."), std::string::npos);
}
