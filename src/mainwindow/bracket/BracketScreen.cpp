/*
 * Turns a pool's results, default picks or one player's picks into the captions, seeds and game
 * values of the bracket picture. The 64 slots of round 1 are the source for the rest: later slots
 * copy their caption or seed from the round-1 slot of their team, so round 1 has to be filled
 * first. MovePairingsToScreen does this in order, and SetupGrid switches the geometry when the
 * field size changes. ScreenPickBoard gives pick logic access to the same slots and screen values.
 * DisplayInProgress is raised while the screen is being filled or cleared.
 */
#include "mainwindow/bracket/BracketScreen.h"

#include "model/Bracket.h"
#include "model/Text.h"
#include "model/GameLabels.h"

namespace zb {

namespace {

// First game of rounds 2-7's slot columns: slot j of bracket round N + 1
// shows the winner of game j of round N.
constexpr int GameBase(int round) { return FirstGameOfRound(round - 1); }

enum class ViewKind { Picks, Results, Default, Blank };

// Clear and WebSites are drawn alike, so they become one kind. A view without a case of its own is
// treated as picks.
ViewKind KindOf(BracketView view) {
    switch (view) {
        case BracketView::Results: return ViewKind::Results;
        case BracketView::Default: return ViewKind::Default;
        case BracketView::WebSites:
        case BracketView::Clear: return ViewKind::Blank;
        case BracketView::Picks: break;
    }
    return ViewKind::Picks;
}

// A pick set with no pick at all, shown for a player who does not exist.
const PickRow& NoPicks() {
    // Built once on first use and shared afterwards. It is indexed by game number like a player's
    // row, so it can stand in for one.
    static const PickRow row = [] {
        PickRow r{};
        for (int g = 1; g <= kGames; ++g) r[static_cast<std::size_t>(g)] = static_cast<std::int16_t>(NoPickValue(g));
        return r;
    }();
    return row;
}

}  // namespace

BracketScreen::BracketScreen() {
    for (int round = 1; round <= kBracketRounds; ++round) {
        // Slots are allocated once for the full bracket and do not depend on the field size;
        // SetupGrid exchanges the layout alone.
        slots_[static_cast<std::size_t>(round)].resize(static_cast<std::size_t>(SlotsInRound(round)));
    }
    // A plan for 64 exists in the layout table, so the result always holds a value.
    layout_ = *LayoutGrid(64);
}

bool BracketScreen::SetupGrid(const Pool& pool, int size) {
    auto layout = LayoutGrid(size);
    // An unknown size leaves the present layout and colours untouched.
    if (!layout) return false;
    layout_ = std::move(*layout);
    for (int round = 1; round <= 6; ++round) {
        for (auto& s : slots_[static_cast<std::size_t>(round)]) s.foreColor = kTextBlack;
    }
    // A field of 64 enters at round 1, whose slots carry their own seeds, so there is nothing to
    // copy.
    if (layout_.entryRound > 1) SetEntrySeeds(pool, layout_.entryRound);
    return true;
}

// The entry column's seed labels copy the round-1 seed label of the team
// that the preset bye result of the feeding game puts there.
void BracketScreen::SetEntrySeeds(const Pool& pool, int round) {
    const auto& results = pool.Pairings.Result;
    if (round == 6) {
        // The two finalists are fed from the first and third region finals, games 57 and 59, whose
        // results hold a line within a region. This round also cannot use the general path below,
        // where 2 / 4 would give zero slots per region and a division by zero.
        const int fed[2] = {57, 59};
        for (int j = 0; j < 2; ++j) {
            const int game = fed[j];
            const int line = results[static_cast<std::size_t>(game - 1)];
            Slot(6, j).seed =
                (line >= 0 && line <= 15) ? Slot(1, TeamOfRegionLine(RegionOfGame(game), line)).seed : std::string();
        }
        return;
    }
    const int count = SlotsInRound(round);
    const int perRegion = count / 4;
    for (int j = 0; j < count; ++j) {
        // In round 3 there are 16 slots, four per region. Slot 5 is fed by game 33 + 5 = 38 and
        // lies in region 5 / 4 + 1 = 2. A result outside 0-15 names no line and leaves the seed
        // empty.
        const int game = GameBase(round) + j;
        const int line = results[static_cast<std::size_t>(game - 1)];
        const int region = j / perRegion + 1;
        Slot(round, j).seed = (line >= 0 && line <= 15) ? Slot(1, TeamOfRegionLine(region, line)).seed : std::string();
    }
}

// Shows the winner of one game in a slot. The shift says how the row is stored: 1 when game 1 is
// at index 0, 0 when the game number is the index. A team index of 64 or more means no team and
// gives an empty caption.
void BracketScreen::ShowWinner(int round, int j, const std::int16_t* row, int game, int shift) {
    const int team = WinnerTeamIndex(row, game, shift);
    SlotState& s = Slot(round, j);
    s.team = team;
    s.caption = team < 64 ? Slot(1, team).caption : std::string();
    s.foreColor = kTextBlack;
}

void BracketScreen::SetTieBreakerVisibility(const Pool& pool) {
    // Starts hidden and is shown as soon as one of the tie-break codes is 1.
    TieBreakerVisible = false;
    for (auto code : pool.Setup.TieBreaker) {
        if (code == 1) TieBreakerVisible = true;
    }
}

void BracketScreen::MovePairingsToScreen(const Pool& pool, BracketView view, int currentPlayer) {
    DisplayInProgress = true;
    SetTieBreakerVisibility(pool);

    for (int i = 0; i < 64; ++i) {
        // Must come before everything below, which looks up seeds and captions in these slots.
        // Slot i always holds team i here.
        SlotState& s = Slot(1, i);
        s.team = i;
        s.caption = std::string(Trim(pool.Pairings.TeamName[static_cast<std::size_t>(i)].View()));
        s.seed = SeedLabel(pool, i + 1, false, false);
    }
    const int size = pool.Setup.PoolSize;
    for (int round = 2; round <= 6; ++round) {
        // A field no larger than the column enters at this round or later.
        if (size <= SlotsInRound(round)) SetEntrySeeds(pool, round);
    }

    const ViewKind kind = KindOf(view);
    if (kind == ViewKind::Blank) {
        // Only the columns up to a smaller field's entry column, from the
        // preset bye results; nothing else changes.
        const std::int16_t* results = pool.Pairings.Result.data();
        for (int round = 2; round <= 5; ++round) {
            // A field of 64 stops here at once, as round 2 has 32 slots. A field of 16 fills
            // rounds 2 and 3 and stops at round 4.
            if (size > SlotsInRound(round)) break;
            for (int j = 0; j < SlotsInRound(round); ++j) ShowWinner(round, j, results, GameBase(round) + j, 1);
        }
        // The loop above ends at round 5, so a field of two needs its finalists set here: teams 0
        // and 32, the first lines of regions 1 and 3.
        if (size <= 2) {
            for (int j = 0; j < 2; ++j) {
                SlotState& s = Slot(6, j);
                s.team = 32 * j;
                s.caption = Slot(1, 32 * j).caption;
                s.foreColor = kTextBlack;
            }
        }
        // This early way out has to lower the flag too, or the screen would count as being filled
        // from then on.
        DisplayInProgress = false;
        return;
    }

    const std::int16_t* row = nullptr;
    // Results and default picks keep game 1 at index 0, so 1 is subtracted from the game number;
    // the players' rows below set this to 0.
    int shift = 1;
    std::int16_t tieBreaker = 0;
    if (kind == ViewKind::Results) {
        row = pool.Pairings.Result.data();
        tieBreaker = pool.Pairings.Result[63];
    } else if (kind == ViewKind::Default) {
        row = pool.Setup.DefaultPicks.data();
        tieBreaker = pool.Setup.DefaultPicks[63];
    } else {
        const auto& t = pool.Players;
        // A number outside the table gets the empty pick set and a tie-breaker of 0 instead of a
        // read past the end.
        const bool known = currentPlayer >= 1 && currentPlayer <= t.PlayerCount &&
                           static_cast<std::size_t>(currentPlayer) < t.PlayerPicks.size();
        row = known ? t.PlayerPicks[static_cast<std::size_t>(currentPlayer)].data() : NoPicks().data();
        shift = 0;
        if (known && static_cast<std::size_t>(currentPlayer) < t.PlayerTieBreakers.size()) {
            tieBreaker = t.PlayerTieBreakers[static_cast<std::size_t>(currentPlayer)];
        }
    }
    auto value = [&](int game) { return row[game - shift]; };

    // Region by region, each round's screen values before its captions, so
    // every slot is shown after the slots that feed it.
    for (int r = 0; r < 4; ++r) {
        // For r = 1 this pass covers games 9-16, then 37-40, 51-52 and 58, which fill slots 8-15
        // of round 2, 4-7 of round 3, 2-3 of round 4 and 1 of round 5.
        for (int j = 8 * r; j < 8 * r + 8; ++j) ScreenGamesR1[static_cast<std::size_t>(j)] = value(1 + j);
        for (int j = 8 * r; j < 8 * r + 8; ++j) ShowWinner(2, j, row, 1 + j, shift);
        for (int j = 4 * r; j < 4 * r + 4; ++j) ScreenGamesR2[static_cast<std::size_t>(j)] = value(33 + j);
        for (int j = 4 * r; j < 4 * r + 4; ++j) ShowWinner(3, j, row, 33 + j, shift);
        for (int j = 2 * r; j < 2 * r + 2; ++j) ScreenGamesR3[static_cast<std::size_t>(j)] = value(49 + j);
        for (int j = 2 * r; j < 2 * r + 2; ++j) ShowWinner(4, j, row, 49 + j, shift);
        ScreenGamesR4[static_cast<std::size_t>(r)] = value(57 + r);
        ShowWinner(5, r, row, 57 + r, shift);
    }
    ScreenGamesR5[0] = value(61);
    ShowWinner(6, 0, row, 61, shift);
    ScreenGamesR5[1] = value(62);
    ShowWinner(6, 1, row, 62, shift);
    ScreenChampionPick = value(63);
    ShowWinner(7, 0, row, 63, shift);
    // A player's view leaves this as it is, so it keeps the champion of the results or default
    // picks last shown.
    if (kind != ViewKind::Picks) DisplayedChampion = Slot(7, 0).caption;
    TieBreakerText = std::to_string(tieBreaker);
    DisplayInProgress = false;
}

// Empties captions and teams but leaves seeds alone. Team 64 is one past the last team and stands
// for an undecided slot.
void BracketScreen::ClearBracketLabels(const Pool& pool, BracketLabels scope) {
    DisplayInProgress = true;
    const bool all = scope == BracketLabels::All;
    const int size = pool.Setup.PoolSize;
    auto empty = [this](int round) {
        for (auto& s : slots_[static_cast<std::size_t>(round)]) {
            s.team = 64;
            s.caption.clear();
        }
    };
    if (all) empty(1);
    for (int round = 2; round <= 6; ++round) {
        // Without All, the columns up to the entry column of a smaller field keep their teams, the
        // same ones the blank view fills. For a field of 16, rounds 2 and 3 stay and rounds 4 to 6
        // are emptied.
        if (all || size > SlotsInRound(round)) empty(round);
    }
    empty(7);
    SetTieBreakerVisibility(pool);
    TieBreakerText.assign(1, '0');  // not = "0": gcc 12 warns falsely there
    DisplayInProgress = false;
}

void BracketScreen::SetChampionCaption(const Pool& pool) {
    // Round names count from 0, so index 6 belongs to the seventh column, the champion's.
    ChampionCaption = pool.Setup.RoundName[6].RTrimmed();
}

// An index outside 0-63 makes the slot undecided with an empty caption. The screen value of the
// feeding game is not touched; SetScreenValue sets that separately.
void ScreenPickBoard::SetTeam(int round, int slot, int team) {
    SlotState& s = screen_.Slot(round, slot);
    s.team = (team >= 0 && team < 64) ? team : kUndecided;
    s.caption = s.team < 64 ? screen_.Slot(1, s.team).caption : std::string();
}

// Games 1-63 in the screen's rows; nothing for any other number.
std::int16_t* ScreenPickBoard::ScreenEntry(int game) const {
    if (game < 1 || game > kGames) return nullptr;
    auto at = [](auto& row, int i) { return &row[static_cast<std::size_t>(i)]; };
    // The rows hold 32, 16, 8, 4 and 2 games, and the final has a variable of its own. Game 50 is
    // element 1 of the third row. The pointer leads into the screen itself, so a write through it
    // changes what the screen holds.
    if (game <= 32) return at(screen_.ScreenGamesR1, game - 1);
    if (game <= 48) return at(screen_.ScreenGamesR2, game - 33);
    if (game <= 56) return at(screen_.ScreenGamesR3, game - 49);
    if (game <= 60) return at(screen_.ScreenGamesR4, game - 57);
    if (game <= 62) return at(screen_.ScreenGamesR5, game - 61);
    return &screen_.ScreenChampionPick;
}

int ScreenPickBoard::ScreenValue(int game) const {
    const std::int16_t* v = ScreenEntry(game);
    // A game number outside 1-63 reads as no pick, so callers need no check of their own.
    return v ? *v : NoPickValue(game);
}

void ScreenPickBoard::SetScreenValue(int game, int value) {
    // A number that is no game is ignored. The value alone changes here; the caption of the slot
    // the game feeds is set through SetTeam.
    if (std::int16_t* v = ScreenEntry(game)) *v = static_cast<std::int16_t>(value);
}

}  // namespace zb
