/*
 * Works out where each slot of the bracket picture goes for a given field size. Fixed tables hold
 * the vertical positions, which are the same for all sizes, while a plan per size holds the widths
 * and right-half positions of columns 2 to 6. LayoutGrid looks up the plan and fills columns 1 to
 * 7 from it. Columns before the entry column get their geometry too but are marked invisible, so
 * slot indexes stay valid for all sizes.
 */
#include "mainwindow/bracket/BracketLayout.h"

namespace zb {

namespace {

// Tops of the left-half slots of rounds 1-5; the right half repeats them.
constexpr int kTopsR1[32] = {20,   220,  430,  635,  850,  1050, 1260, 1450, 1660, 1860, 2070,
                             2270, 2490, 2680, 2900, 3100, 3400, 3600, 3810, 4000, 4220, 4420,
                             4640, 4840, 5050, 5250, 5460, 5650, 5875, 6075, 6280, 6475};
constexpr int kTopsR2[16] = {110,  540,  940,  1370, 1750, 2175, 2590, 3010,
                             3505, 3930, 4330, 4750, 5140, 5560, 5980, 6400};
constexpr int kTopsR3[8] = {320, 1145, 1950, 2785, 3700, 4525, 5340, 6175};
constexpr int kTopsR4[4] = {750, 2375, 4125, 5760};
constexpr int kTopsR5[2] = {1560, 4920};
constexpr int kTopR6 = 3240;
constexpr TwipsRect kChampionPanel{4440, 3720, kPickWidth, 225};

// LayoutGrid asks for rounds 2 to 5 only. Round 1 reads its table directly, and rounds 6 and 7
// have positions of their own.
const int* TopsOf(int round) {
    switch (round) {
        case 1: return kTopsR1;
        case 2: return kTopsR2;
        case 3: return kTopsR3;
        case 4: return kTopsR4;
        default: return kTopsR5;
    }
}

// Left of the left-half panels of rounds 2-5.
constexpr int kLeftHalfLeft[6] = {0, 0, 1320, 1800, 2760, 3360};

int PanelHeight(int round) { return round <= 2 ? 200 : 225; }

// What a layout passes for rounds 2-6: widths and the Lefts of the
// right-half panels.
struct ColumnPlan {
    int size;
    int entryRound;
    // Both arrays are indexed by round - 2, so round 2 is element 0 and round 6 element 4.
    std::array<int, 5> widths;      // rounds 2..6
    std::array<int, 5> rightLefts;  // rounds 2..6
};

// Each row from 32 down widens its entry column from 1005 to 1245 to make room for seeds. In
// rounds 2-5 the right-half panel also moves 245 to the left, which keeps its outer edge in place:
// 7700 + 1005 = 8705 against 7455 + 1245 = 8700 for a field of 32. Round 6 keeps 5042 because it
// widens to the right.
constexpr ColumnPlan kPlans[] = {
    {64, 1, {1005, 1005, 1005, 1005, 1005}, {7700, 7080, 6120, 5520, 5042}},
    {32, 2, {1245, 1005, 1005, 1005, 1005}, {7455, 7080, 6120, 5520, 5042}},
    {16, 3, {1005, 1245, 1005, 1005, 1005}, {7700, 6835, 6120, 5520, 5042}},
    {8, 4, {1005, 1005, 1245, 1005, 1005}, {7700, 7080, 5875, 5520, 5042}},
    {4, 5, {1005, 1005, 1005, 1245, 1005}, {7700, 7080, 6120, 5275, 5042}},
    {2, 6, {1005, 1005, 1005, 1005, 1245}, {7700, 7080, 6120, 5520, 5042}},
};

// The pointer refers to the constant table, so it stays valid and nobody has to free it.
const ColumnPlan* PlanFor(int size) {
    for (const auto& p : kPlans) {
        if (p.size == size) return &p;
    }
    return nullptr;
}

}  // namespace

std::optional<BracketLayout> LayoutGrid(int size) {
    const ColumnPlan* plan = PlanFor(size);
    if (!plan) return std::nullopt;

    BracketLayout layout;
    layout.size = size;
    layout.entryRound = plan->entryRound;

    // Round 1: always 1245 wide with its seed labels.
    auto& r1 = layout.rounds[1];
    r1.resize(64);
    for (int j = 0; j < 64; ++j) {
        const bool right = j >= 32;
        SlotGeometry& s = r1[static_cast<std::size_t>(j)];
        s.visible = plan->entryRound == 1;
        s.rightHalf = right;
        // Both halves share one table of tops. Slot 40 lies in the right half and takes entry 8,
        // which is 1660.
        s.panel = {right ? 8760 : 30, kTopsR1[j % 32], kEntryWidth, PanelHeight(1)};
        // The halves are mirrored, with the seed on the outer side. On the left the seed covers 30
        // to 210 and the name starts at 240; on the right the name ends at 1020 and the seed
        // starts at 1050.
        s.teamLeft = right ? 15 : 240;
        s.teamWidth = kPickWidth;
        s.seedVisible = true;
        s.seedLeft = right ? 1050 : 30;
    }

    // Rounds 2-5: shown from the entry column on.
    for (int round = 2; round <= 5; ++round) {
        const int count = SlotsInRound(round);
        const int half = count / 2;
        const int width = plan->widths[static_cast<std::size_t>(round - 2)];
        // In rounds 2-5 a column is wide exactly when it is the entry column, so this also decides
        // whether seeds are shown. For a field of 64 none of them is wide.
        const bool wide = width != kPickWidth;
        auto& col = layout.rounds[static_cast<std::size_t>(round)];
        col.resize(static_cast<std::size_t>(count));
        for (int j = 0; j < count; ++j) {
            const bool right = j >= half;
            SlotGeometry& s = col[static_cast<std::size_t>(j)];
            s.visible = round >= plan->entryRound;
            s.rightHalf = right;
            const int left = right ? plan->rightLefts[static_cast<std::size_t>(round - 2)] : kLeftHalfLeft[round];
            // Slot 10 of round 3 is in the right half, as half is 8, and takes entry 2 of that
            // round's tops, 1950.
            s.panel = {left, TopsOf(round)[j % half], width, PanelHeight(round)};
            // Only a wide left-hand panel has to push the name aside, since its seed stands at 30.
            // On the right the seed goes behind the name at 1050.
            s.teamLeft = (!right && wide) ? 245 : 30;
            s.teamWidth = kPickWidth;
            s.seedVisible = wide;
            s.seedLeft = right ? 1050 : 30;
        }
    }

    // Round 6: the two finalists, widening away from the middle when they
    // are the entry column.
    const int width6 = plan->widths[4];
    const bool wide6 = width6 != kPickWidth;
    auto& r6 = layout.rounds[6];
    r6.resize(2);
    r6[0].visible = true;
    // The left finalist grows to the left: 3837 + 1005 = 4842 and 3600 + 1245 = 4845, so the inner
    // edge hardly moves and stays clear of the right finalist at 5042.
    r6[0].panel = {wide6 ? 3600 : 3837, kTopR6, width6, PanelHeight(6)};
    r6[0].teamLeft = wide6 ? 245 : 30;
    r6[0].teamWidth = 1000;
    r6[0].seedVisible = wide6;
    r6[0].seedLeft = 30;
    r6[1].visible = true;
    r6[1].rightHalf = true;
    r6[1].panel = {plan->rightLefts[4], kTopR6, width6, PanelHeight(6)};
    r6[1].teamLeft = 30;
    r6[1].teamWidth = 1000;
    r6[1].seedVisible = wide6;
    r6[1].seedLeft = 1050;

    // Round 7: the champion.
    auto& r7 = layout.rounds[7];
    r7.resize(1);
    r7[0].visible = true;
    r7[0].panel = kChampionPanel;
    r7[0].teamLeft = 2;
    r7[0].teamWidth = 1000;
    r7[0].seedVisible = false;
    return layout;
}

}  // namespace zb
