// One player's scoring written literally: every game in turn with a branch,
// each region's chain followed game by game into the semifinal and the final,
// the kill passes game by game, and every paying pick's points from the
// picked seeds. Slow; the engine's bit masks and tables must give the same.
#pragma once

#include <algorithm>
#include <array>

#include "model/Bracket.h"
#include "model/GameLabels.h"
#include "scoring/GameFacts.h"
#include "scoring/PlayerScoring.h"
#include "scoring/PointRules.h"

namespace zbref {

// The games go through three stages: the paid and alive marks are set from picks and results, a
// pass upward through the rounds then clears alive marks that lost their support, and the sums are
// taken last. A paid mark is not withdrawn by the clearing pass. `player` indexes the player table
// directly, and game numbers index the arrays, so entry 0 stays unused.
inline zb::PlayerScore LiteralScore(const zb::Pool& pool, const zb::GameFacts& facts, int player, int gamesDecided,
                                    zb::StandingsKind mode) {
    using zb::kNoPickEarly;
    using zb::kNoPickLate;
    const zb::PointRules rules(pool.Setup);
    const auto& row = pool.Players.PlayerPicks[static_cast<std::size_t>(player)];
    std::array<int, 64> pick{}, result{}, seed{}, round{};
    std::array<bool, 64> bye{}, alive{}, paid{}, possible{};
    for (int g = 1; g <= 63; ++g) {
        pick[g] = zb::CleanPickValue(g, row[static_cast<std::size_t>(g)]);
        result[g] = zb::ResultOf(pool, g);
        round[g] = zb::RoundOfGame(g);
        const int region = zb::RegionOfGame(g);
        if (g <= 60) {
            // A bye counts just where its round allows byes and the result is decided, so an open
            // game is not a bye here.
            bye[g] = rules.ByeRound[static_cast<std::size_t>(round[g])] && zb::IsDecided(g, result[g]) &&
                     zb::ClassifyPickValue(pool, result[g], region) == zb::PickClass::Bye;
            seed[g] = pick[g] >= kNoPickEarly ? zb::kNoSeed : zb::SeedLabelNumber(pool, 16 * (region - 1) + pick[g] + 1);
        }
    }
    zb::FollowSideSeeds(seed, pick[61], pick[62], pick[63]);

    // The alive value of game `game` taken from the feeding game the value's team came through.
    const auto propagate = [&](int value, int game) {
        int from = 0;
        if (game <= 60) {
            const int first = zb::detail::kPickBlocks.First[static_cast<std::size_t>(game)];
            const int width = zb::detail::kPickBlocks.Width[static_cast<std::size_t>(game)];
            if (value >= first && value < first + width / 2) from = zb::FeedingGame(game, 0);
            else if (value >= first + width / 2 && value < first + width) from = zb::FeedingGame(game, 1);
        } else if (game == 63) {
            // The final takes 1 or 2 here, not a side, which is why the callers pass fside + 1.
            from = value == 1 ? 61 : 62;
        } else if (value == 0 || value == 1) {
            from = zb::FeedingGame(game, value);
        }
        if (from != 0 && alive[from]) alive[game] = true;
    };
    const auto pay = [&](int game) { paid[game] = rules.PaidRound[static_cast<std::size_t>(round[game])]; };
    for (int g = 1; g <= 56; ++g) {
        if (result[g] == kNoPickEarly) {
            if (g <= 32) alive[g] = pick[g] < kNoPickEarly;
            else propagate(pick[g], g);
        } else if (bye[g]) {
            // A bye keeps the path alive whatever was picked, but it is not paid.
            alive[g] = true;
        } else if (pick[g] == result[g]) {
            alive[g] = true;
            pay(g);
        }
    }
    for (int region = 1; region <= 4; ++region) {
        // Region 3, for example, gives game 59, semifinal 62, side 0 there and side 1 in the
        // final.
        const int g = 56 + region, semi = region <= 2 ? 61 : 62, side = (region - 1) % 2, fside = region <= 2 ? 0 : 1;
        if (result[g] == kNoPickEarly) {
            propagate(pick[g], g);
            if (pick[semi] == side) {
                propagate(side, semi);
                if (pick[63] == fside) propagate(fside + 1, 63);
            }
            continue;
        }
        if (bye[g]) {
            alive[g] = true;
            continue;
        }
        if (pick[g] != result[g]) continue;
        alive[g] = true;
        pay(g);
        if (pick[semi] != side) continue;
        if (result[semi] == kNoPickLate) {
            propagate(side, semi);
            if (pick[63] == fside && result[63] == kNoPickLate) propagate(fside + 1, 63);
        }
        // An open semifinal holds kNoPickLate, which is neither side, so it also leaves the chain
        // here, after its alive marks were passed on above.
        if (result[semi] != side) continue;
        alive[semi] = true;
        pay(semi);
        if (pick[63] != fside) continue;
        if (result[63] == kNoPickLate) propagate(fside + 1, 63);
        if (result[63] != fside) continue;
        alive[63] = true;
        pay(63);
    }
    for (int r = 1; r <= 6; ++r) {
        for (int g = zb::FirstGameOfRound(r); g <= zb::LastGameOfRound(r); ++g) {
            // Rounds go upward so that a game cleared here also counts as dead for the games it
            // feeds, within the same pass. First-round games have no feeders and keep their mark.
            if (r >= 2) alive[g] = alive[g] && (alive[zb::FeedingGame(g, 0)] || alive[zb::FeedingGame(g, 1)]);
            possible[g] = rules.PaidRound[static_cast<std::size_t>(r)] && alive[g] && !bye[g];
        }
    }

    // Sums by kind, current and possible.
    std::array<std::int64_t, 2> standard{}, seedPoints{}, underdog{};
    std::array<std::int16_t, 7> correct{}, possibleCount{};
    for (int g = 1; g <= 63; ++g) {
        const int s = seed[g];
        int u, l;
        zb::PickUpset upset{};
        if (g <= 32) {
            u = zb::SeedLabelNumber(pool, 2 * g - 1);
            l = zb::SeedLabelNumber(pool, 2 * g);
            upset = zb::FirstRoundPickUpset(s, u, l);
        } else {
            // After round 1 the opponents are the teams this player picked to arrive, not the
            // teams that really met.
            u = seed[static_cast<std::size_t>(zb::FeedingGame(g, 0))];
            l = seed[static_cast<std::size_t>(zb::FeedingGame(g, 1))];
            upset = zb::LaterRoundPickUpset(s, u, l);
        }
        const zb::UnderdogPay bonus = rules.UnderdogPayOf(g, facts);
        const int diff = std::abs(u - l);
        // With Upper 1, Lower 0, a fixed bonus of 2, 1 per seed step and seeds 12 and 5, the
        // underdog points are 2 + 1 * 7 = 9.
        const std::int64_t points[3] = {rules.Standard[static_cast<std::size_t>(round[g])], rules.SeedPoints(s, round[g]),
                                        upset.Upper * (bonus.Fixed[0] + bonus.ByDiff[0] * diff) +
                                            upset.Lower * (bonus.Fixed[1] + bonus.ByDiff[1] * diff)};
        for (int k = 0; k < 2; ++k) {
            // A right pick can count in both sums, so possible points include what has already
            // been earned.
            if (!(k == 0 ? paid[g] : possible[g])) continue;
            standard[k] += points[0];
            seedPoints[k] += points[1];
            underdog[k] += points[2];
            ++(k == 0 ? correct : possibleCount)[static_cast<std::size_t>(round[g])];
        }
    }

    const auto& t = pool.Players;
    const auto p = static_cast<std::size_t>(player);
    const std::int64_t extra[3] = {std::int64_t{t.PlayerStandardAdjust[p]} + t.PlayerCarriedStandardPoints[p],
                                   std::int64_t{t.PlayerSeedAdjust[p]} + t.PlayerCarriedSeedPoints[p],
                                   std::int64_t{t.PlayerUnderdogAdjust[p]} + t.PlayerCarriedUnderdogPoints[p]};
    zb::PlayerScore out;
    out.StandardPoints = zb::Clamp32(standard[0] + extra[0]);
    out.SeedPoints = zb::Clamp32(seedPoints[0] + extra[1]);
    out.UnderdogPoints = zb::Clamp32(underdog[0] + extra[2]);
    out.TotalPoints = zb::TotalOfKinds(out.StandardPoints, out.SeedPoints, out.UnderdogPoints);
    out.PossibleStandardPoints = zb::Clamp32(standard[1] + extra[0]);
    out.PossibleSeedPoints = zb::Clamp32(seedPoints[1] + extra[1]);
    out.PossibleUnderdogPoints = zb::Clamp32(underdog[1] + extra[2]);
    out.PossiblePoints = zb::TotalOfKinds(out.PossibleStandardPoints, out.PossibleSeedPoints, out.PossibleUnderdogPoints);
    // Projected mode exchanges just the two totals; the points by kind stay where they are.
    if (mode == zb::StandingsKind::Projected) std::swap(out.TotalPoints, out.PossiblePoints);
    out.Correct = correct;
    // While the final is open, 2 marks a champion pick still alive. The percentage below accepts
    // only 1 as a right final, so this mark is not counted as a win.
    if (result[63] == kNoPickLate) out.Correct[6] = alive[63] ? 2 : 0;
    for (std::size_t r = 1; r <= 6; ++r) {
        if (rules.Skipped[r]) out.Correct[r] = t.PlayerCarriedCorrect[p][r];
    }
    std::int64_t right = out.Correct[6] == 1 ? 1 : 0;
    for (std::size_t r = 1; r <= 5; ++r) right += out.Correct[r];
    // The guard avoids dividing by zero. Carried counts can exceed the decided games, hence the
    // clamp: 12 right of 16 gives 0.75, and 20 of 16 gives 1.
    if (gamesDecided > 0) {
        out.PickPercentage = static_cast<float>(std::clamp(static_cast<double>(right) / gamesDecided, 0.0, 1.0));
    }
    return out;
}

}  // namespace zbref
