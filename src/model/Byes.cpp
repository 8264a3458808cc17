/*
 * Lets teams without an opponent advance. PreFillByes writes the bye name onto the unused lines of
 * a pool's bracket, and SetByeWinners reads those names to choose winners, so the names have to be
 * in place first. The two share no state but the pool.
 */
#include "model/Byes.h"

#include <algorithm>
#include <cstddef>

#include "model/Bracket.h"
#include "model/FieldSize.h"
#include "model/Text.h"

namespace zb {

bool IsByeName(std::string_view name) { return EqualsNoCase(TrimRight(name), "BYE"); }

void SetByeWinners(Pool& pool, int target, int player) {
    const int skipped = SkippedRounds(pool.Setup.PoolSize);
    if (skipped < 0 || skipped > 3) return;  // fields of 4 and 2 play no round with byes
    const int round = skipped + 1;
    const int perRegion = GamesPerRegion(round);
    const int spread = 1 << skipped;  // distance between the two lines of a game
    const auto& names = pool.Pairings.TeamName;
    int game = FirstGameOfRound(round);
    for (int region = 1; region <= 4; ++region) {
        for (int m = 0; m < perRegion; ++m, ++game) {
            const int upperLine = 2 * spread * m;
            const int lowerLine = upperLine + spread;
            const auto base = static_cast<std::size_t>(TeamOfRegionLine(region, 0));
            int value = kNoPickEarly;
            if (IsByeName(names[base + static_cast<std::size_t>(upperLine)].View())) {
                value = lowerLine;
            } else if (IsByeName(names[base + static_cast<std::size_t>(lowerLine)].View())) {
                value = upperLine;
            }
            SetGameValue(pool, target, player, game, value);
        }
    }
}

void PreFillByes(Pool& pool) {
    const int size = pool.Setup.PoolSize;
    const int skipped = SkippedRounds(size);
    if (skipped < 0 || skipped > 3) return;
    // At most one bye per first-round game, and at least one game is played.
    const int byes = std::min(size - pool.Setup.RealTeamCount, size / 2 - 1);
    const int spread = 64 / size;
    for (int k = 0; k < byes; ++k) {
        const int line = TeamOfRegionLine(k % 4 + 1, spread * (2 * (k / 4) + 1));
        pool.Pairings.TeamName[static_cast<std::size_t>(line)] = "BYE";
    }
}

int BracketSizeForTeamCount(int teamCount) {
    if (teamCount > 32) return 64;
    if (teamCount > 16) return 32;
    if (teamCount >= 9) return 16;
    if (teamCount >= 5) return 8;
    if (teamCount < 3) return 2;
    return 4;
}

}  // namespace zb
