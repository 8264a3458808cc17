#include "scoring/PointRules.h"

#include "model/FieldSize.h"

namespace zb {

namespace {
// Size from which a round pays. The final always pays.
constexpr int kMinSize[7] = {0, 64, 32, 16, 8, 4, std::numeric_limits<int>::min()};
// A bye is tested in round 1 always, in rounds 2-4 only where the size lets
// them hold the field's first games; later rounds have none.
constexpr int kByeMaxSize[7] = {0, std::numeric_limits<int>::max(), 32, 16, 8, std::numeric_limits<int>::min(),
                                std::numeric_limits<int>::min()};
}  // namespace

bool RoundPays(int round, int poolSize) { return poolSize >= kMinSize[round]; }

PointRules::PointRules(const SetupRecord& s) {
    Underdog = s.UnderdogScoring.Is('Y');
    ByRound = s.UnderdogMode.Is('R');
    PlayerBasis = s.SeedBasis.Is('P');
    const bool seedScoring = s.SeedScoring.Is('Y');
    const int skipped = std::max(SkippedRounds(s.PoolSize), 0);
    for (std::size_t r = 1; r <= 6; ++r) {
        const std::int32_t points = s.StandardPoints[r - 1], m = s.SeedMultiplier[r - 1];
        Standard[r] = s.StandardScoring.Is('Y') ? points : 0;
        UnderdogByRound[r] = s.UnderdogPoints[r - 1];
        PaidRound[r] = RoundPays(static_cast<int>(r), s.PoolSize);
        ByeRound[r] = s.PoolSize <= kByeMaxSize[r];
        Skipped[r] = static_cast<int>(r) <= skipped;
        if (!seedScoring) continue;
        switch (s.SeedScoringType) {
            case 0: SeedMul[r] = 1; break;                        // Seed#
            case 1: SeedMul[r] = m; break;                        // Seed# x Round#
            case 2: SeedMul[r] = 1, SeedAdd[r] = m; break;        // Seed# + Round#
            case 3: SeedMul[r] = points; break;                   // Seed# x Pts/Round
            case 4: SeedMul[r] = 1, SeedAdd[r] = points; break;   // Seed# + Pts/Round
            default: break;
        }
    }
}

UnderdogPay PointRules::UnderdogPayOf(int game, const GameFacts& facts) const {
    UnderdogPay pay;
    const auto g = static_cast<std::size_t>(game);
    const char gameMark = facts.GameUpsetMark[g];
    for (std::size_t side = 0; side < 2; ++side) {
        const char pickMark = side == 0 ? kUpsetUpper : kUpsetLower;
        if (!Underdog || (gameMark != pickMark && gameMark != kUpsetEither)) continue;
        if (ByRound) pay.Fixed[side] = UnderdogByRound[static_cast<std::size_t>(RoundOfGame(game))];
        else if (PlayerBasis) pay.ByDiff[side] = 1;
        else pay.Fixed[side] = side == 0 ? facts.UpperUpsetDiff[g] : facts.LowerUpsetDiff[g];
    }
    return pay;
}

}  // namespace zb
