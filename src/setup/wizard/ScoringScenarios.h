// Ready-made sets of standard points per round that the "Scoring Scenarios"
// window previews and copies into the six standard point boxes of the
// scoring controls that opened it.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace zb {

enum class ScoringScenario { Current, Standard, MostGames, EarlyRound, LateRound, MostTeams };

using PreviewPoints = std::array<std::string, 6>;

// The preview of a scenario for boxes 1-6 in a field that skips `skipped`
// rounds; nothing when the scenario leaves the preview as it is ("Current"
// copies the boxes, which the window does itself).
std::optional<PreviewPoints> ScenarioPoints(ScoringScenario scenario, int skipped);

// Ok: each box gets its previewed value as a plain whole number ("05" is 5);
// a preview that does not read as a number leaves that box as it was.
PreviewPoints PointsForBoxes(const PreviewPoints& preview, const PreviewPoints& boxes);

}  // namespace zb
