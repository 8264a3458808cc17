/*
 * Works out what the game dialog shows for one round and index, and stores the two scores it may
 * change. ReadGameInfo first forces the round and index into range, so the game number and score
 * entry derived from them fit the arrays. It then finds both teams, from the second round on
 * through the feeding games, and ListGamePickers sorts the players by the side PickedSide reports
 * for them. Game numbers count from 1, while the arrays behind them count from 0.
 */
#include "pairings/GameInfoRules.h"

#include <algorithm>

#include "model/Bracket.h"
#include "model/Numeric.h"
#include "model/GameLabels.h"

namespace zb {

namespace {

int ResultOf(const Pool& pool, int game) { return pool.Pairings.Result[static_cast<std::size_t>(game - 1)]; }
int WinnerOf(const Pool& pool, int game) { return WinnerTeamIndex(pool.Pairings.Result.data(), game, 1); }

std::string RegionName(const Pool& pool, int region) {
    return pool.Setup.RegionName[static_cast<std::size_t>(region - 1)].RTrimmed();
}

std::string TeamText(const Pool& pool, int team) { return team < 64 ? GetTeamName(pool, team) : std::string(); }
std::string SeedText(const Pool& pool, int team) { return team < 64 ? SeedLabel(pool, team + 1, false, false) : ""; }

// Whether a player's pick row sends the first (1) or second (2) team of the game through it, else 0.
int PickedSide(const Pool& pool, const PickRow& picks, int g) {
    const auto pick = [&](int game) { return static_cast<int>(picks[static_cast<std::size_t>(game)]); };
    const int p = pick(g);
    if (!IsValidPickValue(g, p)) return 0;
    if (g <= 32) {
        const int upper = FirstLineOfGame(g);
        return p == upper ? 1 : p == upper + 1 ? 2 : 0;
    }
    // From round 2 to the region finals the two candidates are the results of the feeding games,
    // so a pick of a team already knocked out gives 0.
    if (g <= 60) {
        const int first = FeedingGame(g, 0);
        return p == ResultOf(pool, first) ? 1 : p == ResultOf(pool, first + 1) ? 2 : 0;
    }
    // The semifinals and the final: the side picked, and the team on that side the one that got there.
    const auto reached = [&](int game) {
        // The result must be valid too: an unset pick equal to an unset result is no match.
        return game >= 1 && IsValidPickValue(game, ResultOf(pool, game)) && pick(game) == ResultOf(pool, game);
    };
    // A semifinal pick is only a side, 0 or 1, so the player must also have picked the actual
    // winner of the region final on that side.
    if (g <= 62) return reached(FeedingGame(g, p)) ? p + 1 : 0;
    // In the final, p = 1 leads to semifinal 62; the player's side there must have won it, and the
    // region final behind that side must be picked right as well.
    const int semifinal = 61 + p;
    const int side = pick(semifinal);
    if (!IsValidPickValue(semifinal, side) || !reached(semifinal)) return 0;
    return reached(FeedingGame(semifinal, side)) ? p + 1 : 0;
}

}  // namespace

void ListGamePickers(const Pool& pool, int game, std::vector<std::string>& team1, std::vector<std::string>& team2) {
    team1.clear();
    team2.clear();
    const PlayerTable& t = pool.Players;
    // Entry 0 is skipped, so a PlayerCount of 3 gives a count of 4 and reads entries 1-3; the two
    // table sizes cap it.
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max<int>(t.PlayerCount, 0)) + 1,
                                                    std::min(t.PlayerIds.size(), t.PlayerPicks.size()));
    for (std::size_t p = 1; p < count; ++p) {
        const int side = PickedSide(pool, t.PlayerPicks[p], game);
        if (side == 1) team1.push_back(t.PlayerIds[p].Str());
        if (side == 2) team2.push_back(t.PlayerIds[p].Str());
    }
}

GameInfoFacts ReadGameInfo(const Pool& pool, int round, int index) {
    GameInfoFacts f;
    f.Round = round >= 1 && round <= 5 ? round : 6;
    f.Index = std::clamp(index, 0, LastGameOfRound(f.Round) - FirstGameOfRound(f.Round));
    f.RoundBase = FirstGameOfRound(f.Round) - 1;
    f.Game = f.RoundBase + f.Index + 1;
    f.RoundText = pool.Setup.RoundName[static_cast<std::size_t>(f.Round - 1)].RTrimmed();

    const int i = f.Index;
    int team1 = kUndecided, team2 = kUndecided;
    switch (f.Round) {
        case 1:
            team1 = 2 * i;
            team2 = 2 * i + 1;
            break;
        default:
            team1 = WinnerOf(pool, FeedingGame(f.Game, 0));
            team2 = WinnerOf(pool, FeedingGame(f.Game, 1));
            break;
    }
    if (f.Round <= 4) {
        f.RegionText = RegionName(pool, RegionOfGame(f.Game));
    } else if (f.Round == 5) {
        f.RegionText = RegionName(pool, 2 * i + 1) + "/" + RegionName(pool, 2 * i + 2);
    } else {
        // A semifinal result is a side: 1 in game 62 means region 4, while anything else, an
        // undecided game included, shows region 3.
        const int first = ResultOf(pool, 61) == 1 ? 2 : 1;
        const int second = ResultOf(pool, 62) == 1 ? 4 : 3;
        f.RegionText = RegionName(pool, first) + "/" + RegionName(pool, second);
    }
    f.Team1Text = TeamText(pool, team1);
    f.Team2Text = TeamText(pool, team2);
    f.Team1SeedText = SeedText(pool, team1);
    f.Team2SeedText = SeedText(pool, team2);
    f.WinnerText = TeamText(pool, WinnerOf(pool, f.Game));
    ListGamePickers(pool, f.Game, f.Team1Pickers, f.Team2Pickers);

    f.GameSlot = f.RoundBase > 61 ? 62 : f.RoundBase + f.Index;
    f.Team1Score = pool.Pairings.Team1Score[static_cast<std::size_t>(f.GameSlot)].Trimmed();
    f.Team2Score = pool.Pairings.Team2Score[static_cast<std::size_t>(f.GameSlot)].Trimmed();
    return f;
}

std::string PickedByText(std::size_t count) { return "Picked by  " + std::to_string(count); }

int SaveGameScores(Pool& pool, int gameSlot, std::string_view score1, std::string_view score2, bool edited) {
    const std::array<std::string_view, 2> boxes = {Trim(score1), Trim(score2)};
    // Both boxes are checked before either is stored, so a bad second box leaves the first unsaved
    // too.
    for (std::size_t b = 0; b < boxes.size(); ++b) {
        if (!boxes[b].empty() && !ReadNumber(boxes[b])) return static_cast<int>(b) + 1;
    }
    const auto slot = static_cast<std::size_t>(std::clamp(gameSlot, 0, 62));
    pool.Pairings.Team1Score[slot] = boxes[0];
    pool.Pairings.Team2Score[slot] = boxes[1];
    if (edited) pool.PoolChanged = true;
    return 0;
}

}  // namespace zb
