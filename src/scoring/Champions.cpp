#include "scoring/Champions.h"

#include "model/Bracket.h"
#include "scoring/GameFacts.h"

namespace zb {

Text<20> TallyTeamAt(const Pool& pool, TeamTally& tally, int region, int line) {
    if (region < 1 || region > 4 || line < 0 || line > 15) return {};
    const int team = FirstLineOfRegion(region) + line;
    ++tally.TeamPickCounts[static_cast<std::size_t>(team)];
    return pool.Pairings.TeamName[static_cast<std::size_t>(team - 1)];
}

int PickedChampionTeam(const PickRow& row) {
    // Worked out without a branch: picks are as good as random, so each
    // branch would often be mispredicted.
    const int final = CleanPickValue(63, row[63]);
    // The final side leads to a semifinal, whose side leads to a region. A
    // semifinal without a side pick names nobody (rather than the lower region).
    const int semi = final == 1 ? 62 : 61;
    const int side = CleanPickValue(semi, row[static_cast<std::size_t>(semi)]);
    const int region = RegionOfSemifinalSide(semi, side & 1);
    const int line = row[static_cast<std::size_t>(RegionalFinal(region))];
    const bool blank = side == 2 || line < 0 || line > 15;
    const int team = blank ? kBlankChampion : FirstLineOfRegion(region) + line;
    return final == 2 ? kNoChampion : team;
}

Text<20> GetPickedChampionName(const Pool& pool, TeamTally& tally, int player) {
    const auto& picks = pool.Players.PlayerPicks;
    if (player < 1 || static_cast<std::size_t>(player) >= picks.size()) return Text<20>("none");
    const int team = PickedChampionTeam(picks[static_cast<std::size_t>(player)]);
    if (team == kNoChampion) return Text<20>("none");
    if (team == kBlankChampion) return {};
    ++tally.TeamPickCounts[static_cast<std::size_t>(team)];
    return pool.Pairings.TeamName[static_cast<std::size_t>(team - 1)];
}

void FetchTeamName(const Pool& pool, int team, Text<20>& name) {
    if (team >= 1 && team <= 64) name = pool.Pairings.TeamName[static_cast<std::size_t>(team - 1)];
}

}  // namespace zb
