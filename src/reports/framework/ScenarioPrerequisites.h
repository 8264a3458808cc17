// The guard before a report that needs the player scenarios calculation:
// refused until a full round from round 2 on is complete and while no
// champion is known, and a question before the long runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/Pool.h"
#include "model/Messages.h"
#include "model/ReportCodes.h"
#include "shell/RunFlags.h"

namespace zb {

// Standings report 2 current, 3 projected, 4 configurable: true when one of
// its fields 21-25 (best and worst finish, Root For) is on the report.
bool ReportNeedsScenarios(const ReportRecord& report, int standingsReport);

// Player rankings (one player in one scenario) the best-finish calculation
// makes per second on one core: 8 to 13 million were measured on a busy
// development machine (best_finish_bench's one-thread case ranks the same);
// half of the lower figure leaves room for a slower machine, and the
// calculation's other threads only make it faster.
constexpr double kScenarioRankingsPerSecond = 4e6;
// A run from this long on is worth a question first.
constexpr double kLongScenarioSeconds = 60;

// Seconds the calculation takes for `players` over `scenarios` at `perSecond`.
double EstimateScenarioSeconds(int players, std::int32_t scenarios, double perSecond = kScenarioRankingsPerSecond);

// The estimate as the question says it: "about a minute", "about 25 minutes", "over an hour".
std::string DescribeScenarioTime(double seconds);

// True to go on; sets scenarioCount (32768, 128, 8 or 2) when the round allows.
// `code` is the report asking (player scenarios, standings or the package);
// `kind` matters for the standings only.
// Asks first only when the estimate at `perSecond` is long.
bool CheckScenarioPrerequisites(Pool& pool, Messages& messages, ReportCode code, StandingsKind kind,
                                std::string_view list, ScenarioAsker asker, std::int32_t& scenarioCount,
                                double perSecond = kScenarioRankingsPerSecond);

}  // namespace zb
