/*
 * Brings a pool into the state of a new one and derives the folder its output goes to. NewPool
 * drives the steps: it empties pairings and players, applies the template, fills the settings with
 * defaults, then sets the menus and the display. The order matters because ResetPoolDefaults reads
 * the pool size and team count it finds before it overwrites anything that depends on them. The
 * window is optional throughout, so the same path serves a pool without a display.
 */
#include "model/NewPool.h"
#include "model/OutputFolder.h"

#include <cstdio>
#include <ctime>

#include "model/Bracket.h"
#include "model/Cp1252.h"
#include "model/FieldSize.h"
#include "model/Pool.h"
#include "model/ReportCodes.h"
#include "model/ReportDefaults.h"
#include "model/Template.h"
#include "model/ProgramFolder.h"

namespace zb {

int CurrentYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own buffer instead of a shared one; tm_year counts from 1900,
    // hence the sum below.
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

// Also resets PlayInRegion, which lives in the setup record and not with the pairings.
void ClearPairings(Pool& pool) {
    PairingsRecord& p = pool.Pairings;
    p.TeamName.fill(Text<20>());
    p.TeamShortName.fill(Text<3>());
    p.TeamWins.fill(Text<2>());
    p.TeamLosses.fill(Text<2>());
    p.TeamTies.fill(Text<2>());
    p.Team1Score.fill(Text<3>());
    p.Team2Score.fill(Text<3>());
    p.PlayIn64Name = "";
    p.PlayIn64ShortName = "";
    p.PlayIn64Losses = "";
    p.PlayIn64Wins = "";
    p.PlayIn65Name = "";
    p.PlayIn65ShortName = "";
    p.PlayIn65Losses = "";
    p.PlayIn65Wins = "";
    // Game g sits at index g - 1 and gets the no-pick value of its own number, so an unplayed game
    // is not simply 0. Index 63 is set apart from this loop.
    for (int g = 1; g <= kGames; ++g) p.Result[static_cast<std::size_t>(g - 1)] = static_cast<std::int16_t>(NoPickValue(g));
    p.Result[63] = 0;
    p.PlayInResult = 0;
    pool.Setup.PlayInRegion = "0";
    p.TeamSeed.fill(0);
}

void SetHistoryMenus(Pool& pool, PoolWindow* window) {
    const bool history = !pool.Template.HistoryFile.empty();
    const auto position = static_cast<std::size_t>(ReportFacts(ReportCode::TournamentHistory).PackagePosition);
    // PackagePosition counts from 1, so position 1 is byte 0; a position of 0 would wrap round in
    // the unsigned subtraction.
    pool.Report.PackageMembers.bytes[position - 1] = history ? 'Y' : 'N';
    if (window) window->ShowHistoryMenus(history);
}

// Expects PoolSize and RealTeamCount to be set already, as they decide the size of the new pool;
// nearly everything else is overwritten whatever it held.
void ResetPoolDefaults(Pool& pool, const std::filesystem::path& programFolder, int year) {
    SetupRecord& s = pool.Setup;
    char yearText[16];
    // Pads to four digits, and even the longest 32-bit int, eleven characters with its sign, fits
    // the buffer.
    std::snprintf(yearText, sizeof yearText, "%04d", year);

    s.Year = yearText;
    s.ContactName = "";
    s.SeedScoringType = 0;
    s.FormatTag = 17174;
    s.DataVersion = "7";
    // A new pool has 64 lines, unless its template's teams leave more than
    // half of them empty: a field the bracket cannot lay out, nor a load read back.
    if (TeamCountFitsBracket(64, s.RealTeamCount) || !TeamCountFitsBracket(s.PoolSize, s.RealTeamCount)) {
        // Reached when 64 lines suit the team count, and also when neither size does. The size
        // found in the setup stays only if it fits and 64 does not.
        s.PoolSize = 64;
    }
    s.RegionLocation.fill(Text<25>());
    s.FinalsLocation = "";
    s.RegionDate.fill(Text<20>());
    s.FinalsDate = "";
    s.RegionName = {Text<15>("Region1"), Text<15>("Region2"), Text<15>("Region3"), Text<15>("Region4")};
    s.TourneyName = std::string(yearText) + " Tournament";
    s.PlayerInfoLabel = {Text<15>("Phone Number"), Text<15>("Fax Number"), Text<15>("E-Mail Address")};
    s.StandardScoring = "Y";
    s.SeedScoring = "N";
    s.UnderdogScoring = "N";
    s.UnderdogMode = "R";
    s.SeedBasis = "P";
    s.ReportComments = "";
    s.SelectFromTeamList = "Y";
    s.NetworkDeploy = "N";
    s.NetworkFolder.Clear();
    s.NetworkAllowEntries = "Y";
    s.PlayerFlagLabel = {Text<15>(kNotUsedCaption), Text<15>(kNotUsedCaption)};
    s.NetworkAllowView = "Y";
    s.ContactEmail = "";
    s.RouteUsing = 3;
    s.RouteMailDefault = 0;
    s.PlayerFlagDefault = {0, 0};
    s.WebCommentsBefore = "";
    s.WebInclude.fill(Text<1>("N"));
    s.WebRequired.fill(Text<1>("N"));
    s.WebDeployType = "B";
    s.WebScriptType = "P";
    s.PerlPath = "";
    s.WebScriptFile.Clear();
    s.WebDataFile.Clear();
    s.WebScriptPath.Clear();
    s.WebDataPath.Clear();
    s.WebSettingsSaved = "Y";
    for (int g = 1; g <= kGames; ++g) {
        s.DefaultPicks[static_cast<std::size_t>(g - 1)] = static_cast<std::int16_t>(NoPickValue(g));
    }
    s.DefaultPicks[63] = 0;
    s.WebCommentsAfter = "";
    s.WebSendTo = "";
    s.PlayerIdLabel = "Name Last,First";
    s.LockPlayers = "N";
    s.LockDefaultPicks = "N";
    s.LockResults = "N";
    s.PlayInRegion = "0";
    s.LoadTeams = 1;
    s.LoadShortTeams = 1;
    s.LoadRecords = 1;
    s.LoadLocations = 1;
    s.LoadRegions = 1;
    s.LoadTeams6465 = 1;
    s.RegionMap = {1, 2, 3, 4};
    s.LoadSeeds = 1;
    s.FtpHost = "";
    s.FtpUser = "";
    s.FtpPassword = "";
    // The kept password is held in the pool beside the setup field, so emptying the field alone
    // would leave the previous pool's password behind.
    pool.KeptFtpPassword.reset();
    s.FtpReportDir.Clear();
    s.FtpTransferMode = "C";
    s.FtpChunkSize = 2048;
    s.FtpPromptMode = 0;
    s.FtpForWebReports = "N";
    s.FtpForPdfReports = "N";
    s.FtpForExports = "N";
    s.FtpReportUrl = "";
    s.FtpLaunchAfterUpload = "N";
    s.FtpForWebDeploy = "N";
    s.FtpScriptDir.Clear();
    s.PriorGamesPlayed = 0;
    // Copies the size decided above, so it must stay below that choice.
    s.ReportPoolSize = s.PoolSize;
    s.RoundsAtATime = 0;
    // ResolveIncomingPlayer skips on 1, adds or updates on 2 and asks on other values. With these
    // defaults a player whose ID is already in the pool brings up the dialog, and an unknown one
    // is added without a question.
    s.DuplicateFoundAction = 0;
    s.DuplicateNotFoundAction = 2;
    s.PairingsLoaded = "N";
    s.WebAllowComments = "Y";
    s.ImportComments = "Y";
    s.RulesText = "";
    s.RulesSource = "T";
    s.RulesFile.Clear();
    s.PrizesText = "";
    s.PrizesSource = "T";
    s.PrizesFile.Clear();
    s.WebPoolId = 0;
    s.WebReceiptMode = "F";
    s.WebPlayerCopy = "N";
    s.WebAccountPassword = "";
    pool.KeptWebAccountPassword.reset();
    s.WebEntryInPackage = "N";
    s.WebSiteHomePage = 0;
    s.WebSitePageUsage = 75;
    s.WebSiteNews = "Y";
    s.WebSiteRules = "Y";
    s.WebSitePrizes = "Y";
    s.WebSiteTopPlayers = "Y";
    s.WebSiteCustomLinks = "Y";
    s.WebSiteReportLinks = "Y";
    s.WebSiteMenu = "Y";
    s.NewsText = "";
    s.NewsSource = "T";
    s.NewsFile.Clear();
    s.FtpForWebSite = "N";
    s.EmailDeployMode = "A";

    s.WebFolder = StoredFromPath(programFolder);

    ResetReportDefaults(pool.Report, s);

    // The output folder is set last, after the tournament's name.
    s.OutputFolder = TournamentOutputFolder(programFolder, s.TourneyName.Trimmed());
}

StoredPath TournamentOutputFolder(const std::filesystem::path& programFolder, std::string_view tourneyName) {
    return StoredFromPath(TournamentOutputFolderPath(programFolder, tourneyName));
}

std::filesystem::path TournamentOutputFolderPath(const std::filesystem::path& programFolder, std::string_view tourneyName) {
    std::string name = SafeFileStem(tourneyName);
    // A name made only of dots and blanks leaves an empty stem; without the fallback the path
    // would have no folder name of its own.
    if (name.empty()) name = "Pool";
    // The name's letters, not its stored references, name the folder.
    return programFolder / StoredToUtf8(name);
}

// Makes one folder name out of free text: " A/B: x. " is trimmed, becomes "A_B_ x." and ends as
// "A_B_ x". The result may be empty, which the caller has to handle.
std::string SafeFileStem(std::string_view name) {
    std::string stem;
    for (const char c : Trim(name)) {
        // Without the cast, letters from 0x80 up would be negative where char is signed and would
        // count as control characters.
        const bool unsafe = static_cast<unsigned char>(c) < 0x20 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
        stem += unsafe ? '_' : c;
    }
    const std::size_t first = stem.find_first_not_of(". ");
    // Dots and blanks go from both ends, so ".." yields an empty stem and not the parent folder.
    // The npos test comes first because the length is worked out from a valid start.
    return first == std::string::npos ? std::string() : stem.substr(first, stem.find_last_not_of(". ") - first + 1);
}

// Msgs must be set, as it is dereferenced unchecked, while Window may be null. A Year of 0 stands
// for the current year.
void NewPool(Pool& pool, const NewPoolContext& context) {
    ClearPairings(pool);

    PlayerTable& players = pool.Players;
    // The count covers the whole capacity while the arrays are cleared and drops to 0 only
    // afterwards; the other way round, ClearPlayerArrays would be handed a table that counts no
    // players.
    players.PlayerCount = players.PlayerCapacity;
    ClearPlayerArrays(players);
    players.PlayerCount = 0;
    players.TargetPlayerIndex = 0;
    if (context.Window) context.Window->ForgetCopiedBracket();

    // Without a usable template 1 the custom template sizes itself by the
    // pool; a new pool is a 64-line pool, not the size of the pool before it.
    pool.Setup.PoolSize = 0;
    ApplyTemplate(pool, context.ProgramFolder, *context.Msgs);
    ResetPoolDefaults(pool, context.ProgramFolder, context.Year != 0 ? context.Year : CurrentYear());

    // Follows ResetPoolDefaults, which passes the same report record to ResetReportDefaults; this
    // step then sets the history entry by the template.
    SetHistoryMenus(pool, context.Window);
    if (context.Window) context.Window->ClearBracketLabels(BracketLabels::All);

    pool.PoolPath = kUntitledPoolPath;
    // Cleared after the template and the defaults, so the new pool starts as unchanged whatever
    // those steps did to the flag.
    pool.PoolChanged = false;
    pool.TypedTextsFromOthers = {};  // a new pool's settings are the user's own
    pool.ConfirmedTargets.clear();

    // During startup only this redisplay is left out; the copied bracket, the history menus and
    // the bracket labels above are handled whenever there is a window.
    if (context.Window && !context.StartupPhase) {
        context.Window->RefreshPoolDisplay();
        context.Window->ShowPlayerCount();
        context.Window->LoadPlayerTree();
        context.Window->ClearBracketDisplay();
    }
}

}  // namespace zb
