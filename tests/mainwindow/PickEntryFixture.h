// A bracket board in memory, a recording host and a 64-line pool with two
// players, for the pick entry and grading tests without a display.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "mainwindow/bracket/PickEntry.h"
#include "mainwindow/bracket/BracketLayout.h"
#include "model/Bracket.h"
#include "support/FakeMessages.h"

namespace zbtest {

// Stands in for the window around the pick entry code, so tests can seed picks, act and read back
// both the stored pool and the shown bracket. The pool holds the picks; Show on the board copies
// one pick set out of it, and the entry object then writes edits to pool and board together. The
// host supplies view, player and settings and records the calls it gets. A test that writes picks
// straight into the pool has to call the fixture's Show before acting, because the board does not
// follow the pool by itself.
class MemoryBoard : public zb::PickBoard {
public:
    MemoryBoard() {
        for (int r = 1; r <= 7; ++r) {
            team[static_cast<std::size_t>(r)].assign(static_cast<std::size_t>(zb::SlotsInRound(r)), zb::kUndecided);
            color[static_cast<std::size_t>(r)].assign(static_cast<std::size_t>(zb::SlotsInRound(r)), zb::kGradeBlack);
        }
        // The entry column is filled once, with team index equal to slot. Show rewrites only
        // rounds 2 to 7, so these 64 values stay for the board's lifetime unless a test sets them.
        for (int i = 0; i < 64; ++i) team[1][static_cast<std::size_t>(i)] = i;
        // Games count from 1, so element 0 is never a game. The start value is the no-pick mark,
        // the same one FillPickPool stores.
        for (int g = 1; g <= 63; ++g) screen[static_cast<std::size_t>(g)] = zb::NoPickValue(g);
    }

    // The accessors use at(), so a wrong round, slot or game throws and fails the test instead of
    // touching memory outside the vector. The setters raise no change event; tests call
    // SlotChanged or TieBreakerChanged themselves where one is needed.
    int Team(int r, int s) const override { return team.at(static_cast<std::size_t>(r)).at(static_cast<std::size_t>(s)); }
    void SetTeam(int r, int s, int t) override { team.at(static_cast<std::size_t>(r)).at(static_cast<std::size_t>(s)) = t; }
    int TextColor(int r, int s) const override {
        return color.at(static_cast<std::size_t>(r)).at(static_cast<std::size_t>(s));
    }
    void SetTextColor(int r, int s, int c) override {
        color.at(static_cast<std::size_t>(r)).at(static_cast<std::size_t>(s)) = c;
    }
    int ScreenValue(int g) const override { return screen.at(static_cast<std::size_t>(g)); }
    void SetScreenValue(int g, int v) override { screen.at(static_cast<std::size_t>(g)) = v; }
    std::string TieBreakerText() const override { return tie; }
    void SetTieBreakerText(std::string_view t) override { tie = std::string(t); }
    bool TieBreakerVisible() const override { return tieVisible; }
    bool DisplayInProgress() const override { return displaying; }
    std::string DisplayedChampion() const override { return displayedChampion; }

    // Shows a pick set as the display does: teams and screen values of
    // every game, the tie-breaker text and (Results, Default) the champion.
    void Show(const zb::Pool& pool, zb::BracketView view, int player) {
        const std::int16_t* row = nullptr;
        // Player rows are indexed by game number, while results and default picks start at index 0
        // for game 1. The shift covers the difference: game 33 is row[33] for a player and row[32]
        // in the other two sets.
        int shift = 1;
        int tieValue = 0;
        if (view == zb::BracketView::Picks) {
            row = pool.Players.PlayerPicks.at(static_cast<std::size_t>(player)).data();
            shift = 0;
            tieValue = pool.Players.PlayerTieBreakers.at(static_cast<std::size_t>(player));
        } else if (view == zb::BracketView::Results) {
            row = pool.Pairings.Result.data();
            tieValue = pool.Pairings.Result[63];
        } else {
            row = pool.Setup.DefaultPicks.data();
            tieValue = pool.Setup.DefaultPicks[63];
        }
        for (int g = 1; g <= 63; ++g) {
            screen[static_cast<std::size_t>(g)] = row[g - shift];
            // A game's winner is shown one round further on, at the game's position within its own
            // round. Game 34 is the second game of round 2, so its winner goes to round 3, slot 34
            // - 33 = 1. Game 63 fills the single champion slot.
            const int round = g == 63 ? 7 : zb::RoundOfGame(g) + 1;
            const int slot = g == 63 ? 0 : g - zb::FirstGameOfRound(round - 1);
            SetTeam(round, slot, zb::WinnerTeamIndex(row, g, shift));
            // Colours go back to black here; grading is a separate pass, which the fixture's Show
            // runs afterwards through ColourDisplayedBracket.
            SetTextColor(round, slot, zb::kGradeBlack);
        }
        tie = std::to_string(tieValue);
        const int champion = Team(7, 0);
        // In the Picks view the string keeps whatever an earlier Show left. An index of 64 or more
        // names no team and gives an empty string.
        if (view != zb::BracketView::Picks) {
            displayedChampion = champion < 64 ? std::string(zb::Trim(zb::GetTeamName(pool, champion))) : std::string();
        }
    }

    // Indexed by round 1 to 7, then slot; element 0 stays an empty vector.
    std::array<std::vector<int>, 8> team;
    std::array<std::vector<int>, 8> color;
    std::array<int, 64> screen{};
    std::string tie = "0";
    bool tieVisible = true;
    bool displaying = false;
    std::string displayedChampion;
};

class RecordingHost : public zb::PickEntryHost {
public:
    // Pool and port are held by reference, so both must outlive the host.
    explicit RecordingHost(zb::Pool& pool, FakeMessagePort& port) : pool_(pool), port_(port) {}

    zb::BracketView CurrentView() const override { return view; }
    int CurrentPlayer() const override { return player; }
    const zb::Settings& ProgramSettings() const override { return settings; }
    void PlaySound(std::string_view name) override { sounds.emplace_back(name); }
    // Stands in for the standings' count of decided results.
    void RefreshTournamentStatus() override {
        ++statusRefreshes;
        // Copies a number the test has set beforehand; nothing is counted from the results. Set
        // roundsCompleted before the action that triggers the refresh.
        pool_.RoundsCompleted = roundsCompleted;
    }
    void ShowGameInfo(int round, int slot) override { gameInfos.emplace_back(round, slot); }
    void ShowHistoryForChampion(std::string_view winner, std::string_view runnerUp) override {
        // The names are copied because the arguments are views. The mouse pointer is captured
        // during the call, which lets a test check it even though it has been restored by the time
        // the click returns.
        histories.push_back({std::string(winner), std::string(runnerUp), port_.pointer});
    }

    struct HistoryCall {
        std::string winner, runnerUp;
        int pointer;
    };

    zb::BracketView view = zb::BracketView::Picks;
    int player = 1;
    zb::Settings settings;
    double roundsCompleted = 0;
    int statusRefreshes = 0;
    std::vector<std::string> sounds;
    std::vector<std::pair<int, int>> gameInfos;
    std::vector<HistoryCall> histories;

private:
    zb::Pool& pool_;
    FakeMessagePort& port_;
};

// Each view's lock with the message a press in that view shows.
struct LockCase {
    zb::BracketView view;
    // A pointer to member, so one loop can set a different lock per case with pool.Setup.*c.flag.
    zb::Text<1> zb::SetupRecord::*flag;
    const char* message;
};
inline const LockCase kLockCases[] = {
    {zb::BracketView::Results, &zb::SetupRecord::LockResults,
     "The Results grid is locked.  To modify the results, you must unlock the grid first.\n\n"
     "You can do this by going to the Tournament menu and unselect the Lock Results option."},
    {zb::BracketView::Picks, &zb::SetupRecord::LockPlayers,
     "The Players grid is locked.  To modify player picks, you must unlock the grid first.\n\n"
     "You can do this by going to the Tournament menu and unselect the Lock Players option."},
    {zb::BracketView::Default, &zb::SetupRecord::LockDefaultPicks,
     "The Default Picks grid is locked.  To modify the default picks, you must unlock the grid first.\n\n"
     "You can do this by going to the Tournament menu and unselect the Lock Default Picks option."},
};

// 64 teams: line 0 "Alpha", line 1 "Bravo", the others "Team <line>";
// no results, no default picks, two players without picks.
inline void FillPickPool(zb::Pool& pool) {
    // Starts from a fresh pool so that locks, picks and sizes from an earlier pass of a test's
    // loop do not carry over.
    pool = zb::Pool{};
    pool.Setup.PoolSize = 64;
    pool.Setup.TieBreaker = {1, 0, 0};
    const char* rounds[] = {"First Round", "Second Round", "Sweet 16", "Elite Eight", "Final Four", "Final", "Champion"};
    for (int r = 0; r < 7; ++r) pool.Setup.RoundName[static_cast<std::size_t>(r)] = rounds[r];
    for (int i = 0; i < 64; ++i) pool.Pairings.TeamName[static_cast<std::size_t>(i)] = "Team " + std::to_string(i);
    pool.Pairings.TeamName[0] = "Alpha";
    pool.Pairings.TeamName[1] = "Bravo";
    for (int g = 1; g <= 63; ++g) {
        pool.Pairings.Result[static_cast<std::size_t>(g - 1)] = static_cast<std::int16_t>(zb::NoPickValue(g));
        pool.Setup.DefaultPicks[static_cast<std::size_t>(g - 1)] = static_cast<std::int16_t>(zb::NoPickValue(g));
    }
    pool.Pairings.Result[63] = 0;
    pool.Setup.DefaultPicks[63] = 0;
    auto& t = pool.Players;
    t.PlayerCount = 2;
    // Players count from 1, so two players need three rows and row 0 belongs to nobody.
    t.PlayerPicks.assign(3, zb::PickRow{});
    t.PlayerTieBreakers.assign(3, 0);
    for (auto& row : t.PlayerPicks) {
        for (int g = 1; g <= 63; ++g) row[static_cast<std::size_t>(g)] = static_cast<std::int16_t>(zb::NoPickValue(g));
    }
}

class PickEntryTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so pool, board and port must stay declared above the
    // messages, host and entry objects that take them.
    PickEntryTest() : messages(port), host(pool, port), entry(pool, board, messages, host) { FillPickPool(pool); }

    // Switches the bracket to a view and fills it as the display does.
    void Show(zb::BracketView view, int player = 1) {
        // View and player must be set before the colouring pass, which takes no arguments.
        // PoolChanged is cleared last, so a later check of it sees only the test's own edits.
        host.view = view;
        host.player = player;
        board.Show(pool, view, player);
        entry.ColourDisplayedBracket();
        pool.PoolChanged = false;
    }

    // Game g of a pick set: "Picks" (player 1), "Results" or "Default".
    std::int16_t& Set(zb::BracketView view, int g, int player = 1) {
        // Returns a reference, so the same call seeds a pick and reads it back. The player number
        // matters only in the Picks view.
        if (view == zb::BracketView::Picks) return pool.Players.PlayerPicks[static_cast<std::size_t>(player)][static_cast<std::size_t>(g)];
        if (view == zb::BracketView::Results) return pool.Pairings.Result[static_cast<std::size_t>(g - 1)];
        return pool.Setup.DefaultPicks[static_cast<std::size_t>(g - 1)];
    }

    // Finalists "Team 2" (region 1) and "Team 36" (region 3), no champion.
    void SetFinal(zb::BracketView view) {
        Set(view, 57) = 2;
        Set(view, 59) = 4;
        Set(view, 61) = 0;
        Set(view, 62) = 0;
    }

    // A left press, its release and the click that follows, as the organiser does.
    void ClickSlot(int round, int slot) {
        // The press result is dropped; a test that checks it calls LeftPress itself.
        entry.LeftPress(round, slot);
        entry.Click(round, slot);
    }

    zb::Pool pool;
    MemoryBoard board;
    FakeMessagePort port;
    zb::Messages messages;
    RecordingHost host;
    zb::PickEntry entry;
};

}  // namespace zbtest
