/*
 * Copies chosen parts of another pool or bracket file into a pool whose regions may stand in a
 * different order. StartLoading drives it: it puts the refusals and questions first, settles the
 * region map, has the source read, and runs the load steps on a copy that replaces the pool at the
 * very end. The steps share one convention, that the map is indexed by pool region and holds the
 * source region, both counted from 1 in the code. Lines keep their place within a region, so only
 * whole blocks move; the semifinals and the final need their sides worked out again.
 */
#include "pairings/LoadPairings.h"

#include <algorithm>

#include "model/Bracket.h"
#include "model/Byes.h"
#include "model/Cp1252.h"
#include "model/Errors.h"
#include "model/PairingsStatus.h"
#include "model/RecordCodec.h"
#include "model/EventEntry.h"
#include "model/Messages.h"

namespace zb {

namespace {

constexpr std::size_t kLines = 16;

std::size_t LineIndex(int region, std::size_t i) { return static_cast<std::size_t>(region - 1) * kLines + i; }

// Copies one region-sized block of a per-line field from source region m to pool region k.
template <class Field>
void CopyRegionLines(Field& to, const Field& from, const RegionMap& map) {
    // With a map of {2, 1, 3, 4}, pool entries 0-15 come from source entries 16-31 and entries
    // 16-31 from 0-15. The map must hold 1-4, since nothing here checks it.
    for (int k = 1; k <= 4; ++k) {
        const int m = map[static_cast<std::size_t>(k - 1)];
        for (std::size_t i = 0; i < kLines; ++i) to[LineIndex(k, i)] = from[LineIndex(m, i)];
    }
}

// Flips a side, 0 or 1, for a game whose two halves trade places; any other value is no side and
// passes unchanged.
std::int16_t Exchanged(std::int16_t v) { return v == 0 ? 1 : v == 1 ? 0 : v; }

// Pads to `width` letters: the list's columns line up by letters, a stored
// reference counting as one.
std::string PadTo(std::string s, std::size_t width) {
    // Text already longer than `width` is kept whole, so such a line runs past its column.
    const std::size_t letters = StoredLetterCount(s);
    if (letters < width) s.append(width - letters, ' ');
    return s;
}

char Digit(int region) { return static_cast<char>('0' + region); }

}  // namespace

LoadSource ReadLoadSource(FileHandle& file) {
    std::array<std::uint8_t, SetupRecord::kSize> setup{};
    std::array<std::uint8_t, PairingsRecord::kSize> pairings{};
    // File positions count from 1, so the pairings record begins at kSize + 1, right behind the
    // setup record. Both reads must succeed before anything is decoded.
    if (!file.ReadAt(1, setup) || !file.ReadAt(SetupRecord::kSize + 1, pairings)) {
        throw ZbError(ErrorNumber::ReadPastEnd, DescribeError(ErrorNumber::ReadPastEnd));
    }
    LoadSource source;
    DecodeRecord(std::span<const std::uint8_t, SetupRecord::kSize>(setup), source.Setup);
    DecodeRecord(std::span<const std::uint8_t, PairingsRecord::kSize>(pairings), source.Pairings);
    return source;
}

LoadOptions StoredLoadOptions(const SetupRecord& s) {
    // The values are matched to LoadOptions by position, so this order must follow the order of
    // its members.
    return {s.LoadSeeds != 0,   s.LoadTeams != 0,   s.LoadShortTeams != 0, s.LoadRecords != 0,
            s.LoadLocations != 0, s.LoadRegions != 0, s.LoadTeams6465 != 0};
}

void StoreLoadOptions(const LoadOptions& o, SetupRecord& s) {
    auto v = [](bool b) { return static_cast<std::int16_t>(b ? 1 : 0); };
    s.LoadSeeds = v(o.Seeds);
    s.LoadTeams = v(o.Teams);
    s.LoadShortTeams = v(o.ShortTeams);
    s.LoadRecords = v(o.Records);
    s.LoadLocations = v(o.Locations);
    s.LoadRegions = v(o.Regions);
    s.LoadTeams6465 = v(o.Teams6465);
}

RegionMap StoredRegionMap(const SetupRecord& setup) {
    RegionMap map{};
    for (std::size_t k = 0; k < 4; ++k) {
        // Each entry is judged by itself, so the result can name a region twice: a stored 0, 1, 3,
        // 4 becomes 1, 1, 3, 4. StartLoading does its own check on the lists.
        const int m = setup.RegionMap[k];
        map[k] = (m >= 1 && m <= 4) ? m : static_cast<int>(k) + 1;
    }
    return map;
}

std::size_t RegionLocationSlot(int region) {
    // Indexed by region - 1: region 2 is kept in slot 3, region 3 in slot 1 and region 4 in slot
    // 2. A region outside 1-4 is clamped to the nearest end.
    static constexpr std::array<std::size_t, 4> kSlot = {0, 3, 1, 2};
    return kSlot[static_cast<std::size_t>(std::clamp(region, 1, 4) - 1)];
}

// ---- Verify Matchups ------------------------------------------------------

std::vector<MatchupMismatch> CompareMatchups(const Pool& pool, const LoadSource& source, const RegionMap& map) {
    std::vector<MatchupMismatch> out;
    for (int k = 1; k <= 4; ++k) {
        const int m = map[static_cast<std::size_t>(k - 1)];
        for (std::size_t i = 0; i < kLines; ++i) {
            const std::size_t to = LineIndex(k, i), from = LineIndex(m, i);
            const int poolSeed = pool.Pairings.TeamSeed[to];
            const int sourceSeed = source.Pairings.TeamSeed[from];
            // The names keep their leading blanks for the list, while the comparison below trims
            // both ends.
            const std::string poolName = pool.Pairings.TeamName[to].RTrimmed();
            const std::string sourceName = source.Pairings.TeamName[from].RTrimmed();
            // Either difference is enough, and one line gives one entry even when both the seed
            // and the name differ.
            if (sourceSeed != poolSeed || !Cp1252EqualsNoCase(Trim(poolName), Trim(sourceName))) {
                out.push_back({static_cast<int>(to) + 1, sourceSeed, sourceName, poolSeed, poolName});
            }
        }
    }
    return out;
}

std::string BadTeamLine(const MatchupMismatch& m) {
    // Each half takes 5 + 20 = 25 letters: "(16) " fills the first column exactly, and "(1) " gets
    // one more blank. The five-letter arrow stands under the five blanks that MatchupListLines
    // puts between its headings, so the widths must change together.
    return PadTo("(" + std::to_string(m.PoolSeed) + ") ", 5) + PadTo(m.PoolName, 20) + "<--->" +
           PadTo("(" + std::to_string(m.SourceSeed) + ") ", 5) + PadTo(m.SourceName, 20);
}

std::vector<std::string> MatchupListLines(const std::vector<MatchupMismatch>& mismatches) {
    std::vector<std::string> lines;
    // With no mismatches the headings are left out too.
    if (mismatches.empty()) return lines;
    lines.push_back(PadTo("Your Pool: ", 25) + "     " + PadTo("Load File: ", 25));
    const std::string dashes(20, '-');
    lines.push_back(PadTo(dashes, 25) + "     " + PadTo(dashes, 25));
    for (const MatchupMismatch& m : mismatches) lines.push_back(BadTeamLine(m));
    return lines;
}

// ---- The load steps -------------------------------------------------------

void LoadSeedsFromSource(Pool& pool, const LoadSource& source, const RegionMap& map) {
    CopyRegionLines(pool.Pairings.TeamSeed, source.Pairings.TeamSeed, map);
    // A seed is one or two digits; anything else from outside is unseeded.
    for (auto& seed : pool.Pairings.TeamSeed) {
        if (seed < 0 || seed > 99) seed = 0;
    }
}

void LoadLongNames(Pool& pool, const LoadSource& source, const RegionMap& map) {
    CopyRegionLines(pool.Pairings.TeamName, source.Pairings.TeamName, map);
    // The check before the window has matched the bracket size; a team count
    // that cannot fill it keeps the pool's own.
    const int teams = source.Setup.RealTeamCount;
    if (teams >= 2 && teams <= pool.Setup.PoolSize) pool.Setup.RealTeamCount = static_cast<std::int16_t>(teams);
    // Runs after the names and the team count are in place, so it works on the loaded values.
    SetByeWinners(pool, kTargetAll, 0);
}

void LoadShortNames(Pool& pool, const LoadSource& source, const RegionMap& map) {
    CopyRegionLines(pool.Pairings.TeamShortName, source.Pairings.TeamShortName, map);
}

void LoadRecordsFromSource(Pool& pool, const LoadSource& source, const RegionMap& map) {
    CopyRegionLines(pool.Pairings.TeamWins, source.Pairings.TeamWins, map);
    CopyRegionLines(pool.Pairings.TeamLosses, source.Pairings.TeamLosses, map);
    for (int k = 1; k <= 4; ++k) {
        const int m = map[static_cast<std::size_t>(k - 1)];
        for (std::size_t i = 0; i < kLines; ++i) {
            // TeamTies also has entries 64 and 65 for the two play-in teams. This loop reaches
            // 0-63 only; LoadPlayInInfo copies the other two.
            pool.Pairings.TeamTies[LineIndex(k, i)] = source.Pairings.TeamTies[LineIndex(m, i)];
        }
    }
}

void LoadLocationsFromSource(Pool& pool, const LoadSource& source, const RegionMap& map) {
    for (int k = 1; k <= 4; ++k) {
        const int m = map[static_cast<std::size_t>(k - 1)];
        // Locations go through RegionLocationSlot on both sides, but dates are kept in plain
        // region order. If pool region 2 takes source region 4, the location moves from slot 2 to
        // slot 3 and the date from entry 3 to entry 1.
        pool.Setup.RegionLocation[RegionLocationSlot(k)] = source.Setup.RegionLocation[RegionLocationSlot(m)];
        pool.Setup.RegionDate[static_cast<std::size_t>(k - 1)] = source.Setup.RegionDate[static_cast<std::size_t>(m - 1)];
    }
    pool.Setup.FinalsLocation = source.Setup.FinalsLocation;
    pool.Setup.FinalsDate = source.Setup.FinalsDate;
}

void LoadPlayInInfo(Pool& pool, const LoadSource& source, const RegionMap& map) {
    const SetupRecord& from = source.Setup;
    const PairingsRecord& p = source.Pairings;
    // Stays "0" when the source's digit matches no region in the map.
    pool.Setup.PlayInRegion = "0";
    for (int k = 1; k <= 4; ++k) {
        // The digit names a source region, so it is translated to the pool region that receives
        // it: with a map of {3, 4, 1, 2}, a source "3" is stored as "1".
        if (from.PlayInRegion.First() == Digit(map[static_cast<std::size_t>(k - 1)])) {
            pool.Setup.PlayInRegion = std::string(1, Digit(k));
        }
    }
    PairingsRecord& to = pool.Pairings;
    to.PlayIn64Name = p.PlayIn64Name;
    to.PlayIn64ShortName = p.PlayIn64ShortName;
    to.PlayIn64Losses = p.PlayIn64Losses;
    to.PlayIn64Wins = p.PlayIn64Wins;
    to.TeamTies[64] = p.TeamTies[64];
    to.PlayIn65Name = p.PlayIn65Name;
    to.PlayIn65ShortName = p.PlayIn65ShortName;
    to.PlayIn65Losses = p.PlayIn65Losses;
    to.PlayIn65Wins = p.PlayIn65Wins;
    to.TeamTies[65] = p.TeamTies[65];
    const int result = p.PlayInResult;
    // Only 64 and 65 name a play-in winner; other values from the file are stored as 0, undecided.
    to.PlayInResult = static_cast<std::int16_t>(result == 64 || result == 65 ? result : 0);
}

void LoadRegionNames(Pool& pool, const LoadSource& source, const RegionMap& map) {
    for (std::size_t k = 0; k < 4; ++k) {
        pool.Setup.RegionName[k] = source.Setup.RegionName[static_cast<std::size_t>(map[k] - 1)];
    }
}

void LoadResultsFromFile(Pool& pool, const LoadSource& source, const RegionMap& map) {
    const PairingsRecord& from = source.Pairings;
    PairingsRecord& to = pool.Pairings;
    auto copyGame = [&](int toGame, int fromGame, bool exchange) {
        const auto t = static_cast<std::size_t>(toGame - 1), f = static_cast<std::size_t>(fromGame - 1);
        // When the sides trade places, the result and both scores must be exchanged together, or a
        // score would end up beside the wrong team.
        to.Result[t] = exchange ? Exchanged(from.Result[f]) : from.Result[f];
        to.Team1Score[t] = exchange ? from.Team2Score[f] : from.Team1Score[f];
        to.Team2Score[t] = exchange ? from.Team1Score[f] : from.Team2Score[f];
    };
    // Lines within a region do not move, so region games copy unchanged.
    for (int k = 1; k <= 4; ++k) {
        // Each region has 8 + 4 + 2 + 1 = 15 games, and the two lists are paired by position, so
        // RegionGames must list each region's games in the same order.
        const std::array<int, 15> poolGames = RegionGames(k);
        const std::array<int, 15> sourceGames = RegionGames(map[static_cast<std::size_t>(k - 1)]);
        for (std::size_t j = 0; j < poolGames.size(); ++j) copyGame(poolGames[j], sourceGames[j], false);
    }
    // A semifinal comes from the source semifinal of the pair of regions
    // mapped into it, with its sides exchanged when the pair is reversed.
    auto semifinal = [&](int game, int upper) {
        // Looking at the upper region alone is enough because StartLoading has already refused
        // maps that split a semifinal pair. With a map of {4, 3, 1, 2}, game 61 starts from region
        // 4, so it copies game 62 with the sides exchanged; game 62 starts from region 1 and
        // copies game 61 as it is.
        const int first = map[static_cast<std::size_t>(upper - 1)];
        const int fromGame = first <= 2 ? 61 : 62;
        copyGame(game, fromGame, first == 2 || first == 4);
    };
    semifinal(61, 1);
    semifinal(62, 3);
    // The finalist from pool regions 1 and 2 comes from the source's lower half when the first
    // entry is 3 or 4, so the final's sides trade places then.
    copyGame(63, 63, map[0] >= 3);
    to.Result[63] = from.Result[63];
    // A result the source's own bracket contradicts is no result.
    CleanPickSet(std::span<std::int16_t, kGames>(to.Result.data(), kGames));
}

// ---- Start Loading --------------------------------------------------------

RegionMap ComputeRegionMap(const LoadRequest& r, int poolSize) {
    RegionMap map = r.ListChoice;
    if (r.Mode == LoadMode::Pairings && r.Options.Regions) {
        map = r.MiniBracket;
        // The mini bracket decides regions 1 and 3 only in this case. With labels {3, 2, 1, 4} and
        // lists {1, 4, 3, 2} the map becomes {3, 4, 1, 2}.
        if (poolSize == 2) {
            map[1] = r.ListChoice[1];
            map[3] = r.ListChoice[3];
        }
    }
    return map;
}

namespace {

std::string PairingLines(const LoadRequest& r) {
    std::string lines;
    for (std::size_t k = 0; k < 4; ++k) {
        // Shows the lists, which in Load Results are the region map itself, as ComputeRegionMap
        // uses the mini bracket only for pairings.
        const int m = r.ListChoice[k];
        lines += r.PoolRegionNames[k] + " <===> " + std::string(Trim(r.SourceRegionNames[static_cast<std::size_t>(m - 1)])) + "\n";
    }
    return lines;
}

bool ListsDistinct(const LoadRequest& r) {
    for (std::size_t a = 0; a < 4; ++a) {
        for (std::size_t b = a + 1; b < 4; ++b) {
            const int m = r.ListChoice[a];
            // Several pool regions may share a source region named "N/A". Testing one name is
            // enough, since both lists point at the same region.
            if (m == r.ListChoice[b] && Trim(r.SourceRegionNames[static_cast<std::size_t>(m - 1)]) != "N/A") return false;
        }
    }
    return true;
}

// Ties a check box to the function that carries it out, through a pointer to the LoadOptions
// member. StartLoading goes through the table twice, once to pick the sentence for a read failure
// and once to run the checked steps.
struct LoadStep {
    bool LoadOptions::*option;
    void (*run)(Pool&, const LoadSource&, const RegionMap&);
    const char* failure;  // the sentence of a read failure; empty for the region names
};

// The pairings steps in their order.
constexpr std::array<LoadStep, 7> kPairingsSteps = {{
    {&LoadOptions::Seeds, LoadSeedsFromSource, "An error has occurred trying to load the pairings seeds."},
    {&LoadOptions::Teams, LoadLongNames, "An error has occurred trying to load the pairings."},
    {&LoadOptions::ShortTeams, LoadShortNames, "An error has occurred trying to load the pairings short team names."},
    {&LoadOptions::Records, LoadRecordsFromSource, "An error has occurred trying to load the records."},
    {&LoadOptions::Locations, LoadLocationsFromSource, "An error has occurred trying to load the locations."},
    {&LoadOptions::Teams6465, LoadPlayInInfo, "An error has occurred trying to load the Seed #64/#65 information."},
    {&LoadOptions::Regions, LoadRegionNames, ""},
}};

}  // namespace

LoadKind StartLoading(Pool& pool, const LoadRequest& r, Messages& messages, LoadPairPorts& ports) {
    const std::string& T = r.RegionTerm;
    const std::string t = T == "Quadrant" ? "quadrant" : "region";
    const bool results = r.Mode == LoadMode::Results;
    const LoadOptions o = r.Options;

    if (results && r.FromMenu) ports.RemindVerifyTemplate();
    // Results need no boxes checked. For pairings, this test also guarantees that the search for
    // the first checked step finds one.
    if (!results && !o.Any()) {
        messages.ShowInfoMessage("You have not selected any information to be loaded.");
        return LoadKind::None;
    }
    // Only the long names are refused once picks or results exist; the other boxes can still be
    // loaded.
    if (!results && o.Teams && PicksOrResultsEntered(pool)) {
        messages.ShowInfoMessage(
            "You have already recorded game results and/or player/default picks into the pool so you cannot load "
            "new pairings information.");
        return LoadKind::None;
    }
    if (!results && o.Teams) {
        const PairingsStatus status = GetPairingsStatus(pool);
        if (PairingsEntered(status)) {
            const int answer = messages.AskYesNo(
                "Team names have been found in your pool's pairings information.  If you load the pairings file "
                "these team names will be replaced with the team names in the pairings file.\n\nContinue anyway?",
                MessageIcon::Exclamation, "Load Pairings");
            if (answer != kAnswerYes) return LoadKind::None;
        }
    }
    // With the Regions box checked in Load Pairings the map comes from the mini bracket, so
    // repeated list choices are not refused there.
    if (!(!results && o.Regions) && !ListsDistinct(r)) {
        messages.ShowInfoMessage(T + "s must be paired up to a unique " + t + " from the pairings file.");
        return LoadKind::None;
    }
    const RegionMap map = ComputeRegionMap(r, pool.Setup.PoolSize);
    const std::string advice = "If the " + t + "s are not correctly matched up you will end up with invalid game results.  Each " +
                               t + " should be matched with the same " + t +
                               " from the bracket file (eg. West <===> West, South <===> South, etc.)";
    // LoadResultsFromFile takes a whole semifinal from the upper region's entry, so a map that
    // separates the two regions of a pair must not get past this point.
    if (results && !KeepsSemifinalPairs(map)) {
        messages.ShowInfoMessage("You have made invalid " + t + " assignments because you have mixed " + t +
                                 "s that do not meet in the finals.  You have matched the following " + t + "s: \n\n" +
                                 PairingLines(r) + "\n" + advice);
        return LoadKind::None;
    }
    if (results) {
        bool differs = false;
        for (std::size_t k = 0; k < 4; ++k) {
            const std::string chosen = r.SourceRegionNames[static_cast<std::size_t>(r.ListChoice[k] - 1)];
            // Blanks at the ends and capitals do not count as a difference, and a real difference
            // only leads to a question, as the same region may carry another name in the other
            // file.
            if (!Cp1252EqualsNoCase(Trim(r.PoolRegionNames[k]), Trim(chosen))) differs = true;
        }
        if (differs) {
            const int answer = messages.AskYesNo("It appears that you have not made the correct " + t +
                                                     " assignments.  You have matched the following " + t + ": \n\n" +
                                                     PairingLines(r) + "\n" + advice +
                                                     "\n\nAre you sure you want proceed to anyway?",
                                                 MessageIcon::Exclamation, "Load Results");
            if (answer != kAnswerYes) return LoadKind::None;
        }
        const int answer = messages.AskYesNo(
            "This option will overlay any game results you currently have entered with the game results from the "
            "pool you have selected.\n\nContinue anyway?",
            MessageIcon::Exclamation, "Load Results");
        if (answer != kAnswerYes) return LoadKind::None;
    }
    // Set only after the questions above are answered; the Verify Matchups window gets the normal
    // pointer back for as long as it is open.
    BusyPointer busy(messages);

    // Every step works on a copy, so a failure part-way leaves the pool as it was.
    Pool loaded = pool;
    if (results) {
        LoadSource source;
        try {
            // A ZbError is shown and ends the load. Other exceptions pass through to the caller,
            // with `pool` still unchanged.
            source = ports.ReadSource();
        } catch (const ZbError& e) {
            messages.ShowErrorMessage(FailureText("An error has occurred trying to compare the matchups.", e.AsFailure()));
            return LoadKind::None;
        }
        // Results say which line or side won, not which team, so they make sense only if the same
        // teams stand on the mapped lines. Mismatches are put to the user, who may still continue.
        const std::vector<MatchupMismatch> mismatches = CompareMatchups(pool, source, map);
        if (!mismatches.empty()) {
            NormalPointer normal(messages);
            if (!ports.ConfirmMatchups(MatchupListLines(mismatches))) return LoadKind::None;
        }
        LoadResultsFromFile(loaded, source, map);
    } else {
        // The source is read once for all steps, so a failure is reported with the sentence of the
        // first checked step in table order.
        const LoadStep* first = nullptr;
        for (const LoadStep& step : kPairingsSteps) {
            if (o.*step.option && !first) first = &step;
        }
        LoadSource source;
        try {
            source = ports.ReadSource();
        } catch (const ZbError& e) {
            // The region names have an empty sentence in the table because theirs depends on
            // whether the pool says region or quadrant.
            const std::string sentence = *first->failure ? std::string(first->failure)
                                                         : "An error has occurred trying to load the " + t + "s.";
            messages.ShowErrorMessage(FailureText(sentence, e.AsFailure()));
            return LoadKind::None;
        }
        // Runs in table order on the one source read above; unchecked parts keep the pool's own
        // values.
        for (const LoadStep& step : kPairingsSteps) {
            if (o.*step.option) step.run(loaded, source, map);
        }
    }

    // The options and the map are kept in the setup record after either kind of load, where
    // StoredLoadOptions and StoredRegionMap can read them back.
    StoreLoadOptions(o, loaded.Setup);
    for (std::size_t k = 0; k < 4; ++k) loaded.Setup.RegionMap[k] = static_cast<std::int16_t>(map[k]);
    if (!results) loaded.Setup.PairingsLoaded = "Y";
    loaded.PoolChanged = true;
    // The one place where the caller's pool changes; every earlier return leaves it untouched.
    pool = std::move(loaded);
    return results ? LoadKind::Results : LoadKind::Pairings;
}

}  // namespace zb
