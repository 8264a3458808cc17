#include "reports/writers/GameLabels.h"

#include "model/Bracket.h"

namespace zb {

namespace {
// The seed of a line, or 0 when the line has none.
int SeedOfLine(const Pool& pool, int line) {
    if (line < 1 || line > 64) return 0;
    return pool.Pairings.TeamSeed[static_cast<std::size_t>(line - 1)];
}

// Rounds a pool of this size skips before its first shown round; -1 for a
// size no bracket has.
int SkippedRounds(int poolSize) {
    switch (poolSize) {
        case 64: return 0;
        case 32: return 1;
        case 16: return 2;
        case 8: return 3;
        case 4: return 4;
        case 2: return 5;
        default: return -1;
    }
}
}  // namespace

std::string SeedLabel(const Pool& pool, int line, bool parentheses, bool blank) {
    const int seed = SeedOfLine(pool, line);
    if (seed == 0) return "";
    std::string s = std::to_string(seed);
    if (parentheses) {
        s = "(" + s + ")";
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
            labels[static_cast<std::size_t>(game)].clear();
        } else {
            const int number = game - FirstGameOfRound(round) + 1;
            labels[static_cast<std::size_t>(game)] =
                "R" + std::to_string(round - skipped) + "G" + std::to_string(number);
        }
    }
    labels[64] = "Tie";
    return true;
}

}  // namespace zb
