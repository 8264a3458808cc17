// The rules of the pairings dialog that need no window: the region buffers
// the dialog edits, which rows a field shows, the bye checks, the short-name,
// ampersand and favourite-team warnings, the play-in label, the team list
// and what Ok writes into the pool.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Bracket.h"
#include "model/Pool.h"
#include "model/Text.h"

namespace zb {

class Messages;
struct Settings;

// Rows 0-15 show one region's lines; rows 16 and 17 the play-in teams "64" and "65".
constexpr int kRegionRows = 16;
constexpr int kPairingsRows = 18;
constexpr int kPlayIn64Row = 16;
constexpr int kPlayIn65Row = 17;
// Row 1 of the play-in region holds the play-in winner.
constexpr int kPlayInWinnerRow = 1;

// The dialog's copy of the field, by bracket line 1-64 (index line - 1).
struct RegionBuffers {
    std::array<Text<20>, 64> BufferTeamName{};
    std::array<Text<3>, 64> BufferShortName{};
    std::array<Text<2>, 64> BufferSeed{};
    std::array<Text<2>, 64> BufferWins{};
    std::array<Text<2>, 64> BufferLosses{};
    std::array<Text<2>, 64> BufferTies{};
};

// Whether a field of poolSize lines shows row 0-15 of a region: 64 every
// row, 32 the even rows, 16 every fourth, 8 rows 0 and 8, 4 and 2 row 0.
bool RowShown(int poolSize, int row);
// The step from one shown row to the next (1, 2, 4, 8); 0 where the focus
// never moves on (4 and 2 lines).
int NextRowStep(int poolSize);
// The last shown row of a region (15, 14, 12, 8, 0).
int LastShownRow(int poolSize);

void FillRegionBuffers(const Pool& pool, RegionBuffers& buffers);

// "N" store, "Y" keep the dialog open, "C" close without storing.
enum class ValidationStatus { Store, Stay, Close };

// True when the line's bye status differs between the stored name and the buffer.
bool IsByeChanged(std::string_view storedName, const RegionBuffers& buffers, int line);

// The bye checks of Ok over all 64 lines. A Yes to the custom pool's
// question changes SetupRecord.RealTeamCount; nothing else is written.
ValidationStatus ValidateByes(Pool& pool, const RegionBuffers& buffers, bool playNotStarted, Messages& messages);

// One row's boxes as the checks of a region switch see them.
struct PairingsRowText {
    std::string LongName;   // stored text of the long-name box
    std::string ShortName;  // stored text of the short-name box
    bool ShortEnabled = true;
};
using ShownRows = std::array<PairingsRowText, kPairingsRows>;

// Warns about each game of the shown rows whose two teams are both byes.
void CheckRegionDoubleByes(const ShownRows& rows, int poolSize, Messages& messages);
// Warns about short names that repeat within the shown rows or match a line
// of another region; warnings only.
void CheckShortNames(const ShownRows& rows, int shownRegion, const RegionBuffers& buffers, Messages& messages);

std::string AmpersandWarningText();

// The "Hooray!!" text when the box holds the favourite team exactly, or
// nothing (no favourite, messages switched off, another name).
std::optional<std::string> FavoriteTeamMadeIt(const Settings& settings, std::string_view boxText);

// Ok: byes stored as "BYE", every buffer written to its line, a blank seed
// as 0; while play has not started the games against byes are preset.
void StorePairings(Pool& pool, RegionBuffers& buffers, bool playNotStarted);

// The play-in game as the dialog holds it.
struct PlayInTeamEntry {
    std::string Name, ShortName, Wins, Losses, Ties;
};
struct PlayInEntry {
    char Region = '0';  // '0' none, '1'-'4'
    int Result = 0;     // 0 not played, 64 or 65 the winner
    PlayInTeamEntry Team64, Team65;
};

PlayInEntry PlayInFromPool(const Pool& pool);
// Writes the play-in fields and then the winner (or its label) into the
// second line of the play-in region.
void StorePlayInGame(Pool& pool, const PlayInEntry& entry);

// Index 0, 1 or 2 of "Not Played Yet", "#64 Seed Won", "#65 Seed Won" and back.
int PlayInResultIndex(int result);
int PlayInResultFromIndex(int index);

// The team list of the template, from the teams folder of the program folder.
struct TeamListFile {
    std::vector<std::string> Teams;  // trimmed, in file order
    bool Failed = false;             // missing or unreadable
};
TeamListFile ReadTeamList(const std::filesystem::path& programFolder, const std::filesystem::path& teamsFile,
                          Messages& messages);
// The entry the typed text leads to: the first not less than it, else the
// last; -1 for an empty list.
int FindInTeamList(const std::vector<std::string>& teams, std::string_view text);

// The year checks before a download; false after their message. The
// pairings dialog names the template in the earlier-year message, the
// results download does not.
enum class DownloadFor { Pairings, Results };
bool CheckDownloadYear(const Pool& pool, Messages& messages, DownloadFor purpose = DownloadFor::Pairings);

// Writes the play-in game's winner (or the "not yet played" label) into the
// bracket line of the play-in region; nothing without a play-in game.
void PlacePlayInWinner(Pool& pool);

}  // namespace zb
