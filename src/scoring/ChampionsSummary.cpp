/*
 * Builds the summary in one pass over the players and one sort. The champion lookup does the
 * counting in the tally, the teams with a count are sorted, and their names and counts go into
 * parallel vectors. The counts are kept only as text, so the row functions parse or print that
 * text instead of going back to the tally.
 */
#include "scoring/ChampionsSummary.h"

#include <algorithm>
#include <cstdlib>

#include "scoring/StandingsDisplay.h"

namespace zb {

void CalculateChampionsSummary(const Pool& pool, TeamTally& tally, ChampionsSummary& summary) {
    tally.Clear();
    // The returned name is dropped; the call is made for the count it adds. A player without a
    // complete champion pick adds nothing.
    for (int player = 1; player <= pool.Players.PlayerCount; ++player) GetPickedChampionName(pool, tally, player);

    std::vector<int> teams;
    for (int team = 1; team <= 64; ++team) {
        if (tally.TeamPickCounts[static_cast<std::size_t>(team)] > 0) teams.push_back(team);
    }
    // Stable on the ascending team numbers, so equal counts keep them in order.
    std::stable_sort(teams.begin(), teams.end(), [&](int a, int b) {
        return tally.TeamPickCounts[static_cast<std::size_t>(a)] > tally.TeamPickCounts[static_cast<std::size_t>(b)];
    });

    summary.SummaryTeamCount = static_cast<int>(teams.size());
    summary.SummaryTeamNames.assign(teams.size(), Text<20>{});
    summary.SummaryPickTexts.assign(teams.size(), std::string());
    for (std::size_t i = 0; i < teams.size(); ++i) {
        const int count = tally.TeamPickCounts[static_cast<std::size_t>(teams[i])];
        FetchTeamName(pool, teams[i], summary.SummaryTeamNames[i]);
        summary.SummaryPickTexts[i] = RightAligned(count, 5);
    }
}

int SummaryPickCount(const ChampionsSummary& summary, int row) {
    const auto i = static_cast<std::size_t>(row);
    if (row < 0 || i >= summary.SummaryPickTexts.size()) return 0;
    // atoi skips the padding on the left, so "    3" gives 3.
    return std::atoi(summary.SummaryPickTexts[i].c_str());
}

std::string ChampionPointLabel(const ChampionsSummary& summary, int row) {
    const auto i = static_cast<std::size_t>(row);
    if (row < 0 || i >= summary.SummaryTeamNames.size()) return {};
    return summary.SummaryTeamNames[i].Trimmed() + "(" + summary.SummaryPickTexts[i] + ")";
}

int SummaryChartType(bool bar, bool effects) { return 1 + (bar ? 2 : 0) + (effects ? 1 : 0); }

}  // namespace zb
