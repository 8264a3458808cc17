// The champions summary: how many players picked each team to win the
// tournament, most-picked first, for the summary chart and its report.
#pragma once

#include <string>
#include <vector>

#include "model/Pool.h"
#include "model/Text.h"
#include "scoring/Champions.h"

namespace zb {

// Rows stored from position 0; SummaryPickTexts holds each count
// right-aligned in 5 characters.
struct ChampionsSummary {
    int SummaryTeamCount = 0;
    std::vector<Text<20>> SummaryTeamNames;
    std::vector<std::string> SummaryPickTexts;
};

// Recounts the predicted champions from scratch. Teams nobody picked are
// left out; the rest are ordered by count, ties by team number.
void CalculateChampionsSummary(const Pool& pool, TeamTally& tally, ChampionsSummary& summary);

// Row `row`'s count, read back from its text.
int SummaryPickCount(const ChampionsSummary& summary, int row);

// A chart point's label: the trimmed team name and the count text as stored,
// in parentheses ("Duke(    3)").
std::string ChampionPointLabel(const ChampionsSummary& summary, int row);

// The chart type the style controls choose: pie 1, pie 3D 2, bar 3, bar 3D 4.
int SummaryChartType(bool bar, bool effects);

}  // namespace zb
