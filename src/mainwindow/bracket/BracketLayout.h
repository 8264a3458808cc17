// Geometry of the bracket picture in twips: seven columns of slot panels,
// regions 1 and 2 on the left running right, regions 3 and 4 mirrored on the
// right, the final and the champion in the middle. One layout per field size.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "model/Bracket.h"

namespace zb {

constexpr int kBracketCanvasWidth = 10095;
constexpr int kBracketCanvasHeight = 6735;
constexpr int kBracketRounds = 7;
constexpr int kPickWidth = 1005;   // a column of picks
constexpr int kEntryWidth = 1245;  // a column that shows seeds

// Slots of column 1-7: the 64 lines, then the winners of each round's
// games, the champion alone last; 0 for any other column.
constexpr int SlotsInRound(int round) { return round == kBracketRounds ? 1 : 2 * GamesInRound(round); }

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// One slot panel with its team label and (rounds 1-6) seed label, both
// placed relative to the panel.
struct SlotGeometry {
    bool visible = true;
    TwipsRect panel;
    int teamLeft = 0;
    int teamWidth = kPickWidth;
    bool seedVisible = false;
    int seedLeft = 30;
    bool rightHalf = false;  // the mirrored half: names run towards the middle
};

struct BracketLayout {
    int size = 64;
    int entryRound = 1;  // the first column the field shows
    std::array<std::vector<SlotGeometry>, kBracketRounds + 1> rounds;  // [1..7]

    const SlotGeometry& Slot(int round, int j) const {
        return rounds[static_cast<std::size_t>(round)][static_cast<std::size_t>(j)];
    }
};

// The picture for a field size; nothing for a size no bracket has.
std::optional<BracketLayout> LayoutGrid(int size);

// Fixed items of the canvas.
constexpr int kSeedWidth = 180;
constexpr TwipsRect kChampionCaptionRect{4365, 3960, 1245, 225};
constexpr TwipsRect kTieBreakerRect{5040, 5640, 495, 285};
constexpr TwipsRect kTieBreakLabel1Rect{4080, 5700, 945, 225};
constexpr TwipsRect kTieBreakLabel2Rect{4320, 6000, 1400, 225};
constexpr TwipsRect kTieBreakLabel3Rect{4380, 6225, 1300, 225};
// The results download button stands in the free middle between the
// champion's caption and the tie breaker, which the results view shows too.
constexpr TwipsRect kUpdateButtonRect{4455, 4380, 990, 375};

}  // namespace zb
