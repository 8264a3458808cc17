// The guard before a report that needs the player scenarios calculation:
// refused until a full round from round 2 on is complete and while no
// champion is known, and a question before the long runs.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/Pool.h"
#include "shell/Messages.h"
#include "shell/RunFlags.h"

namespace zb {

// Standings report 2 current, 3 projected, 4 configurable: true when one of
// its fields 21-25 (best and worst finish, Root For) is on the report.
bool ReportNeedsScenarios(const ReportRecord& report, int standingsReport);

// True to go on; sets scenarioCount (32768, 128, 8 or 2) when the round allows.
// `code` is the report's code ("BF", "ST" or "RP"); `kind` matters for "ST" only.
bool CheckScenarioPrerequisites(Pool& pool, Messages& messages, std::string_view code, StandingsKind kind,
                                std::string_view list, ScenarioAsker asker, std::int32_t& scenarioCount);

}  // namespace zb
