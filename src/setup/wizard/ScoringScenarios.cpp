/*
 * Computes the six preview points of a scenario and merges a preview into the existing boxes. Box
 * 1 stands for the first round the field plays, so the scenarios that favour early rounds or the
 * semifinal shift with the number of skipped rounds.
 */
#include "setup/wizard/ScoringScenarios.h"

#include <algorithm>

#include "setup/SetupRows.h"

namespace zb {

namespace {

PreviewPoints Texts(const std::array<int, 6>& v) {
    PreviewPoints out;
    for (std::size_t k = 0; k < 6; ++k) out[k] = std::to_string(v[k]);
    return out;
}

}  // namespace

std::optional<PreviewPoints> ScenarioPoints(ScoringScenario scenario, int skipped) {
    switch (scenario) {
        case ScoringScenario::Current: return std::nullopt;
        case ScoringScenario::Standard: return Texts({1, 2, 4, 8, 16, 32});
        case ScoringScenario::MostGames: return Texts({1, 1, 1, 1, 1, 1});
        case ScoringScenario::LateRound: return Texts({1, 2, 3, 4, 5, 6});
        case ScoringScenario::EarlyRound: {
            // The first round played weighs most, the final 1.
            if (skipped < 0 || skipped > 4) return std::nullopt;
            std::array<int, 6> v{};
            // With 2 rounds skipped the boxes get 4, 3, 2, 1, 0, 0; max keeps the unused ones from
            // going negative.
            for (int k = 1; k <= 6; ++k) v[static_cast<std::size_t>(k - 1)] = std::max(7 - skipped - k, 0);
            return Texts(v);
        }
        case ScoringScenario::MostTeams: {
            // One point for each team picked into the final: the semifinal
            // round's box.
            std::array<int, 6> v{};
            // With 2 rounds skipped this is index 2, the third box. Outside 0 to 4 the points all
            // stay 0.
            if (skipped >= 0 && skipped <= 4) v[static_cast<std::size_t>(4 - skipped)] = 1;
            return Texts(v);
        }
    }
    return std::nullopt;
}

PreviewPoints PointsForBoxes(const PreviewPoints& preview, const PreviewPoints& boxes) {
    PreviewPoints out = boxes;
    for (std::size_t k = 0; k < 6; ++k) {
        if (auto v = ReadWhole16(preview[k])) out[k] = std::to_string(*v);
    }
    return out;
}

}  // namespace zb
