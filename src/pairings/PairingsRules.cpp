/*
 * Holds the checks and conversions between the pool's stored pairings and the editable copy in
 * RegionBuffers. FillRegionBuffers copies the 64 lines out, ValidateByes judges the edited copy
 * against the pool setup, and StorePairings writes it back. The play-in game takes its own path
 * through PlayInFromPool and StorePlayInGame, and PlacePlayInWinner then puts the outcome on a
 * bracket line. State is passed in by the caller, and problems are reported through Messages, with
 * the return value telling whether to go on.
 */
#include "pairings/PairingsRules.h"

#include <algorithm>
#include <cstddef>

#include "model/Bracket.h"
#include "model/Byes.h"
#include "model/Cp1252.h"
#include "model/Messages.h"
#include "shell/Settings.h"
#include "model/WholeFile.h"
#include "model/ProgramFolder.h"

namespace zb {

namespace {

// Bracket lines count from 1 and the arrays from 0; passing 0 would wrap to a huge index.
std::size_t Idx(int line) { return static_cast<std::size_t>(line - 1); }

// Empty text counts as no number, so callers can hand a passing text to std::stoi without it
// finding nothing to convert.
bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Distance between the two lines of a game of the field's first round; a
// stored size that is no bracket size is treated as the full bracket.
int GameSpread(int poolSize) {
    switch (poolSize) {
        case 32: return 2;
        case 16: return 4;
        case 8: return 8;
        case 4: return 16;
        case 2: return 32;
        default: return 1;
    }
}

std::string DoubleByeText(std::string_view onlyOne) {
    return "A game with both teams labeled as a bye was found but " + std::string(onlyOne) +
           " per game is allowed.\n\nPlease go back and correct this game accordingly.";
}

// The pool argument brings its own trailing blank ("current " or nothing), and the text ends
// without a full stop so that each caller can finish the sentence.
std::string ByeCountOpening(std::string_view pool, int realTeams, int poolSize, int byes) {
    return "Based on your " + std::string(pool) + "pool setup of " + std::to_string(realTeams) +
           " teams, you need to specify exactly " + std::to_string(poolSize - realTeams) +
           " 'BYE' games. Instead, " + std::to_string(byes) + " 'BYE' games were found";
}

}  // namespace

bool RowShown(int poolSize, int row) {
    if (row < 0 || row >= kRegionRows) return false;
    return row % std::min(GameSpread(poolSize), 16) == 0;
}

int NextRowStep(int poolSize) {
    switch (poolSize) {
        case 64: return 1;
        case 32: return 2;
        case 16: return 4;
        case 8: return 8;
        default: return 0;
    }
}

int LastShownRow(int poolSize) {
    const int step = NextRowStep(poolSize);
    // Shown rows start at 0 and lie one step apart, so the last is one step short of 16: step 4
    // gives 0, 4, 8 and 12.
    return step == 0 ? 0 : 16 - step;
}

void FillRegionBuffers(const Pool& pool, RegionBuffers& b) {
    const auto& p = pool.Pairings;
    for (std::size_t i = 0; i < 64; ++i) {
        b.BufferTeamName[i] = p.TeamName[i].RTrimmed();
        b.BufferShortName[i] = p.TeamShortName[i].View();
        b.BufferWins[i] = p.TeamWins[i].View();
        b.BufferLosses[i] = p.TeamLosses[i].View();
        b.BufferTies[i] = p.TeamTies[i].View();
        // Seed 0 means unseeded and is shown as an empty box; StorePairings turns the empty box
        // back into 0.
        b.BufferSeed[i] = p.TeamSeed[i] == 0 ? std::string() : std::to_string(p.TeamSeed[i]);
    }
}

bool IsByeChanged(std::string_view storedName, const RegionBuffers& buffers, int line) {
    // Only the change between bye and team counts: renaming a team, or spelling a bye another way
    // that IsByeName accepts, is no change.
    return IsByeName(storedName) != IsByeName(buffers.BufferTeamName[Idx(line)].View());
}

// The checks run from hard refusals to the one question that can be answered, and the first that
// fails decides. Stay follows a message or a No, so the user can correct the same buffers.
ValidationStatus ValidateByes(Pool& pool, const RegionBuffers& buffers, bool playNotStarted, Messages& messages) {
    const int poolSize = pool.Setup.PoolSize;
    const int realTeams = pool.Setup.RealTeamCount;
    auto bye = [&](int line) { return IsByeName(buffers.BufferTeamName[Idx(line)].View()); };

    // One bye per game, tested on the games the field plays first: in a
    // smaller field the two lines of a game are not neighbours.
    const int spread = GameSpread(poolSize);
    for (int top = 1; top + spread <= 64; top += 2 * spread) {
        if (bye(top) && bye(top + spread)) {
            messages.ShowInfoMessage(DoubleByeText("only bye one"));
            return ValidationStatus::Stay;
        }
    }

    int byes = 0;
    for (int line = 1; line <= 64; ++line) byes += bye(line) ? 1 : 0;

    // Tested before the exact count below, so a 64-line field set up for 32 teams is refused here
    // although its 32 byes would match the setup.
    if (byes == poolSize / 2) {
        messages.ShowInfoMessage(ByeCountOpening("current ", realTeams, poolSize, byes) +
                                 " resulting in an invalid bracket.\r\n\r\n"
                                 "Please go back and correct the pairings information.");
        return ValidationStatus::Stay;
    }

    if (!playNotStarted) {
        int changed = 0;
        for (int line = 1; line <= 64; ++line) {
            changed += IsByeChanged(pool.Pairings.TeamName[Idx(line)].View(), buffers, line) ? 1 : 0;
        }
        if (changed > 0) {
            messages.ShowInfoMessage("You have modified the settings of " + std::to_string(changed) +
                                     " BYE games which is not allowed at this point in the tournament.\r\n\r\n"
                                     "Please go back and correct these games or cancel out of the Pairings "
                                     "window without saving your changes.");
            return ValidationStatus::Stay;
        }
    }

    if (poolSize - realTeams == byes) return ValidationStatus::Store;

    // Only a custom pool of more than 4 lines may fit its team count to the byes found; other
    // pools get the plain message at the end.
    if (pool.Setup.TemplateCode == kCustomTemplateId && poolSize > 4) {
        const std::string question =
            ByeCountOpening("current ", realTeams, poolSize, byes) +
            ".\r\n\r\nSelect YES to automatically adjust your pool size to " + std::to_string(poolSize - byes) +
            " teams.\r\nSelect NO to continue modifying your Pairings information.\r\n"
            "Select CANCEL to exit the Pairings window without making any changes.";
        const int answer = messages.AskYesNoCancel(question, MessageIcon::None, "Pairings Error", kAnswerNo);
        if (answer == kAnswerYes) {
            // With 64 lines, 60 teams set up and 6 byes found, Yes stores 58, so the setup then
            // calls for exactly those 6 byes.
            pool.Setup.RealTeamCount = static_cast<std::int16_t>(poolSize - byes);
            return ValidationStatus::Store;
        }
        // An answer that is neither Yes nor No closes the dialog without storing.
        return answer == kAnswerNo ? ValidationStatus::Stay : ValidationStatus::Close;
    }

    messages.ShowInfoMessage(ByeCountOpening("", realTeams, poolSize, byes) +
                             ".\r\n\r\nPlease go back and correct your settings.");
    return ValidationStatus::Stay;
}

void CheckRegionDoubleByes(const ShownRows& rows, int poolSize, Messages& messages) {
    auto bothByes = [&](int a, int b) {
        return IsByeName(Trim(rows[static_cast<std::size_t>(a)].LongName)) &&
               IsByeName(Trim(rows[static_cast<std::size_t>(b)].LongName));
    };
    const int spread = GameSpread(poolSize);
    // Tests only games whose two rows lie in one region. With 64 lines the pairs are 0 and 1, 2
    // and 3 and so on; with 8 lines just 0 and 8; with 4 or 2 lines the partner is in another
    // region and the loop does not run.
    for (int top = 0; top + spread < kRegionRows; top += 2 * spread) {
        if (bothByes(top, top + spread)) messages.ShowInfoMessage(DoubleByeText("only one bye"));
    }
    // The play-in rows lie behind the region's 16 and are a game at any field size, so they are
    // tested apart from the loop.
    if (bothByes(kPlayIn64Row, kPlayIn65Row)) messages.ShowInfoMessage(DoubleByeText("only one bye"));
}

void CheckShortNames(const ShownRows& rows, int shownRegion, const RegionBuffers& buffers, Messages& messages) {
    auto warn = [&](std::string_view shortName) {
        messages.ShowInfoMessage("A team with the same short name as " + std::string(shortName) +
                                 " was found.\n\nYou should probably change this short name to avoid confusion.");
    };
    std::array<std::u32string, kPairingsRows> names;
    for (std::size_t r = 0; r < names.size(); ++r) {
        // A row whose short-name box is disabled gets an empty key, and empty keys are passed
        // over, so such a row neither warns nor is warned about.
        names[r] = rows[r].ShortEnabled ? StoredUpperKey(Trim(rows[r].ShortName)) : std::u32string();
    }
    for (std::size_t j = 0; j < names.size(); ++j) {
        if (names[j].empty()) continue;
        // Every ordered pair is compared, so two equal names give two messages, one from each row.
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i != j && rows[i].ShortEnabled && names[i] == names[j]) warn(Trim(rows[j].ShortName));
        }
    }
    for (int region = 1; region <= 4; ++region) {
        // The shown region is skipped because its current text is in the rows; comparing it with
        // its own buffer would make each name match itself.
        if (region == shownRegion) continue;
        for (int k = 0; k < kRegionRows; ++k) {
            const std::u32string other = StoredUpperKey(Trim(buffers.BufferShortName[Idx(FirstLineOfRegion(region) + k)].View()));
            if (other.empty()) continue;
            for (std::size_t j = 0; j < names.size(); ++j) {
                if (names[j] == other) warn(Trim(rows[j].ShortName));
            }
        }
    }
}

std::string AmpersandWarningText() {
    return "Zembrook does not recommend using ampersands(&) in team names because they may not work correctly "
           "in certain web browsers if you use the Deploy via Web feature.\n\n"
           "The ampersand you just entered should be replaced with the word 'and' and removed entirely.";
}

std::optional<std::string> FavoriteTeamMadeIt(const Settings& settings, std::string_view boxText) {
    const std::string favorite = settings.PrefFavoriteTeam.RTrimmed();
    // The comparison is exact in case and blanks, and only the favourite has its trailing blanks
    // removed. Any setting other than 'N' leaves the messages on.
    if (favorite.empty() || settings.PrefFavoriteTeamMessages.Is('N') || boxText != favorite) return std::nullopt;
    return favorite + " made the tournament!!";
}

void StorePairings(Pool& pool, RegionBuffers& b, bool playNotStarted) {
    auto& p = pool.Pairings;
    for (std::size_t i = 0; i < 64; ++i) {
        // The buffer is changed too, not only the pool, so both hold the same spelling of a bye
        // afterwards.
        if (IsByeName(b.BufferTeamName[i].View())) b.BufferTeamName[i] = "BYE";
        p.TeamName[i] = b.BufferTeamName[i].View();
        p.TeamShortName[i] = b.BufferShortName[i].View();
        p.TeamWins[i] = b.BufferWins[i].View();
        p.TeamLosses[i] = b.BufferLosses[i].View();
        p.TeamTies[i] = b.BufferTies[i].View();
        // A pasted seed that is no number stores as unseeded.
        const std::string seed = b.BufferSeed[i].Trimmed();
        // The digit check keeps std::stoi from throwing: "12" stores 12, while an empty box or
        // "1a" stores 0.
        p.TeamSeed[i] = AllDigits(seed) ? static_cast<std::int16_t>(std::stoi(seed)) : std::int16_t{0};
    }
    // Runs after the loop because it works on the pool, which must already hold the new names.
    // Once play has started it is left out, so this call does not touch recorded winners.
    if (playNotStarted) SetByeWinners(pool, kTargetAll, 0);
}

PlayInEntry PlayInFromPool(const Pool& pool) {
    const auto& p = pool.Pairings;
    PlayInEntry e;
    // A region the file does not name reads as no play-in game.
    const char region = pool.Setup.PlayInRegion.First();
    e.Region = region >= '1' && region <= '4' ? region : '0';
    // Going to an index and back leaves only 0, 64 or 65; any other stored number reads as not
    // played.
    e.Result = PlayInResultFromIndex(PlayInResultIndex(p.PlayInResult));
    // The ties of the play-in teams sit behind the 64 bracket lines, in TeamTies[64] and
    // TeamTies[65]; StorePlayInGame uses the same two places.
    e.Team64 = {p.PlayIn64Name.RTrimmed(), p.PlayIn64ShortName.RTrimmed(), p.PlayIn64Wins.RTrimmed(),
                p.PlayIn64Losses.RTrimmed(), p.TeamTies[64].RTrimmed()};
    e.Team65 = {p.PlayIn65Name.RTrimmed(), p.PlayIn65ShortName.RTrimmed(), p.PlayIn65Wins.RTrimmed(),
                p.PlayIn65Losses.RTrimmed(), p.TeamTies[65].RTrimmed()};
    return e;
}

void StorePlayInGame(Pool& pool, const PlayInEntry& e) {
    auto& p = pool.Pairings;
    pool.Setup.PlayInRegion = std::string(1, e.Region);
    p.PlayInResult = static_cast<std::int16_t>(e.Result);
    p.PlayIn64Name = TrimRight(e.Team64.Name);
    p.PlayIn64ShortName = TrimRight(e.Team64.ShortName);
    p.PlayIn64Wins = TrimRight(e.Team64.Wins);
    p.PlayIn64Losses = TrimRight(e.Team64.Losses);
    p.TeamTies[64] = TrimRight(e.Team64.Ties);
    p.PlayIn65Name = TrimRight(e.Team65.Name);
    p.PlayIn65ShortName = TrimRight(e.Team65.ShortName);
    p.PlayIn65Wins = TrimRight(e.Team65.Wins);
    p.PlayIn65Losses = TrimRight(e.Team65.Losses);
    p.TeamTies[65] = TrimRight(e.Team65.Ties);
    // Must come last, since it reads region, result and teams back from the pool. With region '0'
    // the bracket lines stay as they are.
    if (e.Region != '0') PlacePlayInWinner(pool);
}

int PlayInResultIndex(int result) { return result == 64 ? 1 : result == 65 ? 2 : 0; }
int PlayInResultFromIndex(int index) { return index == 1 ? 64 : index == 2 ? 65 : 0; }

TeamListFile ReadTeamList(const std::filesystem::path& programFolder, const std::filesystem::path& teamsFile,
                          Messages& messages) {
    TeamListFile list;
    const std::filesystem::path path = programFolder / "teams" / teamsFile;
    std::error_code ec;
    // The name is checked before the disk is asked, and the error_code form makes a failed lookup
    // count as a missing file instead of throwing.
    if (!IsProgramListName(teamsFile) || !std::filesystem::is_regular_file(path, ec)) {
        messages.ShowInfoMessage("The file of teams could not be found.\n\n" + PathText(path) +
                                 "\n\nA listing of team names will not be available but this is not required to "
                                 "enter the pairings.");
        list.Failed = true;
        return list;
    }
    const FileRead read = ReadWholeFile(path);
    if (read.failure) {
        list.Failed = true;
        messages.ShowInfoMessage(FailureText("The team list file (" + PathText(path) + ") could not be read.",
                                             *read.failure));
        return list;
    }
    for (std::string_view line : SplitLines(read.bytes)) {
        const auto team = Trim(line);
        // Blank lines are dropped, so indexes into Teams count names and not lines of the file.
        if (!team.empty()) list.Teams.emplace_back(team);
    }
    return list;
}

int FindInTeamList(const std::vector<std::string>& teams, std::string_view text) {
    if (teams.empty()) return -1;
    const std::string_view typed = TrimRight(text);
    for (std::size_t i = 0; i < teams.size(); ++i) {
        // The first entry not below the text wins, which is the nearest match only if the list is
        // in order. In "Alpha", "Delta" the text "b" gives 1, and so does "z" through the fallback
        // to the last entry.
        if (CompareStoredNoCase(TrimRight(teams[i]), typed) >= 0) return static_cast<int>(i);
    }
    return static_cast<int>(teams.size()) - 1;
}

bool CheckDownloadYear(const Pool& pool, Messages& messages, DownloadFor purpose) {
    const std::string year = pool.Setup.Year.Trimmed();
    if (year.size() != 4 || !AllDigits(year)) {
        messages.ShowInfoMessage(
            "You must enter a valid tournament year before you can download the template information.\n\n"
            "You can do this from the Tournament Options window.");
        return false;
    }
    const std::string first(Trim(pool.Template.FirstYear));
    // Nine digits always fit an int, so std::stoi cannot overflow. A first year that is blank,
    // longer or no number becomes 0, and then no tournament year is too early.
    const int firstYear = AllDigits(first) && first.size() <= 9 ? std::stoi(first) : 0;
    if (std::stoi(year) < firstYear) {
        messages.ShowInfoMessage("The year of your tournament is " + year +
                                 ", which is earlier than when the first template was made available for this "
                                 "version of Zembrook.\n\n" +
                                 (purpose == DownloadFor::Pairings
                                      ? std::string(Trim(pool.Template.Name)) + " templates"
                                      : std::string("Templates")) +
                                 " for this version are available starting with the year " + first + ".");
        return false;
    }
    return true;
}

// Copies name, short name and record but leaves TeamSeed alone. StorePairings writes the same line
// from its buffers, so whichever of the two runs later decides what the line holds.
void PlacePlayInWinner(Pool& pool) {
    auto& p = pool.Pairings;
    const char region = pool.Setup.PlayInRegion.First();
    if (region < '1' || region > '4') return;
    // FirstLineOfRegion counts from 1; used unchanged as an index from 0 it lands one line further
    // on.
    const std::size_t line = static_cast<std::size_t>(FirstLineOfRegion(region - '0'));  // second line of the region

    if (p.PlayInResult == 64) {
        p.TeamName[line] = p.PlayIn64Name.View();
        p.TeamShortName[line] = p.PlayIn64ShortName.View();
        p.TeamWins[line] = p.PlayIn64Wins.View();
        p.TeamLosses[line] = p.PlayIn64Losses.View();
        p.TeamTies[line] = p.TeamTies[64].View();
    } else if (p.PlayInResult == 65) {
        p.TeamName[line] = p.PlayIn65Name.View();
        p.TeamShortName[line] = p.PlayIn65ShortName.View();
        p.TeamWins[line] = p.PlayIn65Wins.View();
        p.TeamLosses[line] = p.PlayIn65Losses.View();
        p.TeamTies[line] = p.TeamTies[65].View();
    } else {
        // Without a winner the line gets a label and question marks, which replace an earlier
        // winner if the result was set back to not played.
        p.TeamName[line] = GetPlayInWinnerLabel(pool);
        p.TeamShortName[line] = "16?";
        p.TeamWins[line] = "??";
        p.TeamLosses[line] = "??";
        p.TeamTies[line] = "??";
    }
}

}  // namespace zb
