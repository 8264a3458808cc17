/*
 * Turns a player's stored best-finish teams into one line of text and words the matching column
 * heading. Both functions choose their form by the scenario count, so a new form for some count
 * has to be added to both.
 */
#include "reports/writers/RootForText.h"

namespace zb {

// Empty unless `entry` is at least 1, lies inside the arrays checked here and has a rank other
// than 0.
std::string GetRootForText(const BestFinish& f, int entry, std::int32_t scenarioCount) {
    const auto e = static_cast<std::size_t>(entry);
    if (entry < 1 || e >= f.RootForFinalWinner.size() || e >= f.RootForFinalLoser.size() ||
        e >= f.RootForSemifinalLoser.size() || e >= f.RootForRegionalFinalLoser.size() || e >= f.RootForCount.size() ||
        e >= f.BestFinishRank.size() || f.BestFinishRank[e] == 0)
        return "";
    const auto& winner = f.RootForFinalWinner[e];
    const auto& loser = f.RootForFinalLoser[e];
    const std::int32_t others = f.RootForCount[e];
    auto add = [](std::string& text, std::string_view more) { text = std::string(TrimRight(text)) + std::string(more); };

    std::string text = winner[1].Trimmed();
    // With 8 scenarios the other results are spelled out as pairs: `others` = 2 adds pairs 2 and
    // 3, and 7 would add them up to pair 8.
    if (scenarioCount == 8) {
        add(text, " over " + loser[1].Trimmed());
        for (int k = 2; k <= 8; ++k)
            if (others >= k - 1)
                add(text, ", " + winner[static_cast<std::size_t>(k)].Trimmed() + " over " +
                              loser[static_cast<std::size_t>(k)].Trimmed());
    }
    // 2 scenarios name only the winner, 128 add the loser and two semifinal losers, and larger
    // counts four regional final losers as well.
    if (scenarioCount > 2 && scenarioCount != 8) add(text, ", " + loser[1].Trimmed());
    if (scenarioCount > 8) {
        const auto& semi = f.RootForSemifinalLoser[e];
        add(text, ", " + semi[1].Trimmed() + ", " + semi[2].Trimmed());
    }
    if (scenarioCount > 128) {
        const auto& regional = f.RootForRegionalFinalLoser[e];
        add(text, ", " + regional[1].Trimmed() + ", " + regional[2].Trimmed() + ", " + regional[3].Trimmed() + ", " +
                      regional[4].Trimmed());
    }
    // With `others` = 7 of 8 scenarios the text built so far is dropped.
    if (others + 1 == scenarioCount) return "Doesn't matter";
    if (others > 0 && scenarioCount > 8) add(text, " (+" + std::to_string(others) + " others)");
    return text;
}

std::string RootForHeading(const SetupRecord& s, std::int32_t scenarioCount) {
    const std::string champion = s.RoundName[6].RTrimmed();
    const std::string round4 = s.RoundName[3].RTrimmed();
    if (scenarioCount == 2) return "Root For\n(" + champion + ")";
    if (scenarioCount == 8) return "Root For\n(" + champion + " over Runner-Up)";
    return "Root For\n(" + round4 + " Teams Scenario)\n[" + champion + ", Runnerup, Other " + round4 + " Teams]";
}

}  // namespace zb
