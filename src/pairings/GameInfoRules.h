// The logic behind the game information dialog: everything it displays for
// a game (place in the bracket, both teams and seeds, the winner, who backed
// which side, the scores) computed from the current results, plus checking
// and saving the two scores, which are all the dialog may edit.
#pragma once

#include <string>
#include <vector>

#include "model/Pool.h"

namespace zb {

struct GameInfoFacts {
    int Round = 6;      // 1-6; anything outside 1-5 is the final
    int Index = 0;      // within the round
    int Game = 63;      // 1-63
    int RoundBase = 62;
    int GameSlot = 62;  // 0-62, the entry of the score fields
    std::string RoundText;   // the round's name, right-trimmed
    std::string RegionText;  // the game's region name(s)
    std::string Team1Text, Team2Text;  // 20-character stored names, blank when unknown
    std::string WinnerText;            // blank while the game has no result
    std::string Team1SeedText, Team2SeedText;  // "" for an unseeded team
    std::vector<std::string> Team1Pickers, Team2Pickers;  // player IDs in pool order
    std::string Team1Score, Team2Score;                   // stored scores, trimmed
};

// LoadRoundGame, ListGamePickers and LoadGameScores for round and index.
GameInfoFacts ReadGameInfo(const Pool& pool, int round, int index);

// The players who picked each team of game g to win it (ListGamePickers).
void ListGamePickers(const Pool& pool, int game, std::vector<std::string>& team1, std::vector<std::string>& team2);

// "Picked by " + the count with a blank for its sign ("Picked by  3").
std::string PickedByText(std::size_t count);

// SaveGameScores: 0 when both boxes are blank or numeric and were stored,
// else 1 or 2, the box that is not numeric (nothing is stored then).
// PoolChanged is set only when `edited`.
int SaveGameScores(Pool& pool, int gameSlot, std::string_view score1, std::string_view score2, bool edited);

}  // namespace zb
