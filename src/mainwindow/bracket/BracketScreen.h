// What the bracket picture shows: the team index, caption and seed of every
// slot, the coded game values on screen, the champion caption and the
// tie-breaker box. The canvas widget draws this state; pick entry changes it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mainwindow/bracket/BracketLayout.h"
#include "mainwindow/bracket/BracketView.h"
#include "mainwindow/bracket/PickGrading.h"
#include "model/NewPool.h"
#include "model/Pool.h"

namespace zb {

constexpr int kTextBlack = 0;  // colour number of black slot text

struct SlotState {
    int team = 64;          // team index shown, 64 when no team
    std::string caption;    // stored text of the team's name
    std::string seed;       // seed label caption (rounds 1-6)
    int foreColor = kTextBlack;
};

class BracketScreen {
public:
    BracketScreen();

    const BracketLayout& Layout() const { return layout_; }
    SlotState& Slot(int round, int j) { return slots_[static_cast<std::size_t>(round)][static_cast<std::size_t>(j)]; }
    const SlotState& Slot(int round, int j) const {
        return slots_[static_cast<std::size_t>(round)][static_cast<std::size_t>(j)];
    }

    // Applies the layout of a field size; false (layout unchanged) for a size
    // no bracket has. Every team text turns black; the entry column of a
    // smaller field gets its seed labels.
    bool SetupGrid(const Pool& pool, int size);

    // Fills every slot from the pool for the view.
    void MovePairingsToScreen(const Pool& pool, BracketView view, int currentPlayer);

    // "ALL" empties every slot; any other scope only the pick columns.
    void ClearBracketLabels(const Pool& pool, BracketLabels scope);

    // The caption under the champion slot: the pool's champion label.
    void SetChampionCaption(const Pool& pool);

    // Coded values of the games as the bracket on screen holds them.
    std::array<std::int16_t, 32> ScreenGamesR1{};
    std::array<std::int16_t, 16> ScreenGamesR2{};
    std::array<std::int16_t, 8> ScreenGamesR3{};
    std::array<std::int16_t, 4> ScreenGamesR4{};
    std::array<std::int16_t, 2> ScreenGamesR5{};
    std::int16_t ScreenChampionPick = 0;

    std::string TieBreakerText = "0";
    bool TieBreakerVisible = false;
    std::string ChampionCaption = "Champion";  // LAB_Tourney_Champ
    std::string DisplayedChampion;             // champion as last shown in Results or Default
    bool DisplayInProgress = false;

private:
    void SetEntrySeeds(const Pool& pool, int round);
    void ShowWinner(int round, int j, const std::int16_t* row, int game, int shift);
    void SetTieBreakerVisibility(const Pool& pool);

    BracketLayout layout_;
    std::array<std::vector<SlotState>, kBracketRounds + 1> slots_;
};

// The screen state as pick entry and grading see it.
class ScreenPickBoard : public PickBoard {
public:
    explicit ScreenPickBoard(BracketScreen& screen) : screen_(screen) {}

    int Team(int round, int slot) const override { return screen_.Slot(round, slot).team; }
    void SetTeam(int round, int slot, int team) override;
    int TextColor(int round, int slot) const override { return screen_.Slot(round, slot).foreColor; }
    void SetTextColor(int round, int slot, int color) override { screen_.Slot(round, slot).foreColor = color; }
    int ScreenValue(int game) const override;
    void SetScreenValue(int game, int value) override;
    std::string TieBreakerText() const override { return screen_.TieBreakerText; }
    void SetTieBreakerText(std::string_view text) override { screen_.TieBreakerText = std::string(text); }
    bool TieBreakerVisible() const override { return screen_.TieBreakerVisible; }
    bool DisplayInProgress() const override { return screen_.DisplayInProgress; }
    std::string DisplayedChampion() const override { return screen_.DisplayedChampion; }

private:
    std::int16_t* ScreenEntry(int game) const;
    BracketScreen& screen_;
};

}  // namespace zb
