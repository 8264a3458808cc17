/*
 * Turns bracket lines into seed texts or numbers, and games into labels counted from the first
 * round the pool's size plays.
 */
#include "model/GameLabels.h"

#include "model/Bracket.h"
#include "model/FieldSize.h"

namespace zb {

namespace {
// The seed of a line, or 0 when the line has none.
int SeedOfLine(const Pool& pool, int line) {
    if (line < 1 || line > 64) return 0;
    return pool.Pairings.TeamSeed[static_cast<std::size_t>(line - 1)];
}

}  // namespace

std::string SeedLabel(const Pool& pool, int line, bool parentheses, bool blank) {
    const int seed = SeedOfLine(pool, line);
    if (seed == 0) return "";
    std::string s = std::to_string(seed);
    if (parentheses) {
        s = "(" + s + ")";
        // The blank is added only after parentheses: seed 5 gives "5", "(5)" or "(5) ".
        if (blank) s += " ";
    }
    return s;
}

int SeedLabelNumber(const Pool& pool, int line) {
    const int seed = SeedOfLine(pool, line);
    return seed == 0 ? 999 : seed;
}

bool BuildGameLabels(int poolSize, GameLabelArray& labels) {
    const int skipped = SkippedRounds(poolSize);
    if (skipped < 0) return false;
    for (int game = 1; game <= kGames; ++game) {
        const int round = RoundOfGame(game);
        if (round <= skipped) {
            // Emptied because the caller's array may still hold the labels of another size.
            labels[static_cast<std::size_t>(game)].clear();
        } else {
            // With 16 lines two rounds are skipped, so game 50, the second of round 3, becomes
            // "R1G2".
            const int number = game - FirstGameOfRound(round) + 1;
            labels[static_cast<std::size_t>(game)] =
                "R" + std::to_string(round - skipped) + "G" + std::to_string(number);
        }
    }
    labels[64] = "Tie";
    return true;
}

}  // namespace zb
