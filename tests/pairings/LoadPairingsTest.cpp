// Load Pairings/Results without its window: a source file the program saved,
// its byte positions, the region maps of both modes, the Verify Matchups
// list, and the command around the window (source checks, round by round).
#include <gtest/gtest.h>

#include "LoadSourceFixture.h"
#include "PairingsFixtures.h"
#include "model/SourceFiles.h"
#include "pairings/LoadPairings.h"
#include "pairings/LoadPairingsResults.h"
#include "scoring/TournamentStatus.h"
#include "shell/Warnings.h"
#include "support/StoredPathBytes.h"

namespace zbtest {
namespace {

// Saves a filled pool to disk, loads it into a second pool through zb::StartLoading and compares
// the two. The LoadPairings fixture keeps both pools and one open handle on the saved file;
// Request builds the request, Start runs it, and FakePorts answers the callbacks and records them.
// LoadCommand builds on that fixture to run zb::LoadPairingsResults with a scripted chooser and
// window, where the order of choosing, checking, showing and closing counts. Two free tests at the
// end check the round-by-round messages and the template reminder by themselves.
struct FakePorts : zb::LoadPairPorts {
    void RemindVerifyTemplate() override { ++reminders; }
    bool ConfirmMatchups(const std::vector<std::string>& lines) override {
        lists.push_back(lines);
        return confirm;
    }
    zb::LoadSource ReadSource() override {
        if (failRead) throw zb::ZbError(zb::ErrorNumber::ReadPastEnd, "Input past end of file");
        return zb::ReadLoadSource(*file);
    }
    // Not owned. The fixture's constructor points it at its own handle, and ReadSource
    // dereferences it, so it must be set before a load gets as far as reading.
    zb::FileHandle* file = nullptr;
    bool confirm = true;
    bool failRead = false;
    int reminders = 0;
    std::vector<std::vector<std::string>> lists;
};

zb::LoadOptions AllParts() { return {true, true, true, true, true, true, true}; }

// The source is saved once, in the constructor. Later changes to source.pool do not reach the
// file, so source.pool stays the expected value for what a load delivers.
class LoadPairings : public ::testing::Test {
protected:
    // The order matters: field and results have to be in source.pool before Save, and the file has
    // to exist before it is opened. The target gets region names other than Alpha to Delta, so a
    // loaded name can be told from a kept one.
    LoadPairings() {
        source.FillField();
        FillSourceResults(source.pool);
        path = source.Save("source.zb");
        file.Open(path, zb::FileAccess::ReadOnly);
        ports.file = &file;
        const char* names[] = {"East", "West", "South", "Midwest"};
        for (std::size_t k = 0; k < 4; ++k) target.pool.Setup.RegionName[k] = names[k];
    }

    // Pool region k + 1 takes source region map[k], so {2, 1, 3, 4} sends source region 2 to pool
    // region 1. The map goes into both the mini bracket and the lists; a test that needs them to
    // differ overwrites one afterwards. Region names are copied during the call, so changes to
    // target.pool must come first.
    zb::LoadRequest Request(zb::LoadMode mode, zb::LoadOptions options, zb::RegionMap map) const {
        zb::LoadRequest r;
        r.Mode = mode;
        r.Options = options;
        r.MiniBracket = map;
        r.ListChoice = map;
        for (std::size_t k = 0; k < 4; ++k) {
            r.PoolRegionNames[k] = target.pool.Setup.RegionName[k].Trimmed();
            r.SourceRegionNames[k] = source.pool.Setup.RegionName[k].RTrimmed();
        }
        return r;
    }
    zb::LoadKind Start(const zb::LoadRequest& r) { return zb::StartLoading(target.pool, r, target.messages, ports); }

    SavedPool source;
    SavedPool target;
    std::filesystem::path path;
    zb::FileHandle file;
    FakePorts ports;
};

TEST_F(LoadPairings, IdentityMapCopiesEveryPartOfAFileTheProgramSaved) {
    ASSERT_EQ(Start(Request(zb::LoadMode::Pairings, AllParts(), {1, 2, 3, 4})), zb::LoadKind::Pairings)
        << target.port.LastText();
    const zb::Pool& to = target.pool;
    const zb::Pool& from = source.pool;
    EXPECT_EQ(to.Pairings.TeamName, from.Pairings.TeamName);
    EXPECT_EQ(to.Pairings.TeamShortName, from.Pairings.TeamShortName);
    EXPECT_EQ(to.Pairings.TeamSeed, from.Pairings.TeamSeed);
    EXPECT_EQ(to.Pairings.TeamWins, from.Pairings.TeamWins);
    EXPECT_EQ(to.Pairings.TeamLosses, from.Pairings.TeamLosses);
    EXPECT_EQ(to.Pairings.TeamTies, from.Pairings.TeamTies);
    EXPECT_EQ(to.Setup.RegionLocation, from.Setup.RegionLocation);
    EXPECT_EQ(to.Setup.RegionDate, from.Setup.RegionDate);
    EXPECT_EQ(to.Setup.FinalsLocation.Trimmed(), "Final Place");
    EXPECT_EQ(to.Setup.FinalsDate.Trimmed(), "Final Date");
    EXPECT_EQ(to.Setup.RegionName, from.Setup.RegionName);
    EXPECT_EQ(to.Setup.PlayInRegion.Str(), "2");
    EXPECT_EQ(to.Pairings.PlayIn65Name.Trimmed(), "Play In Sixty-Five");
    EXPECT_EQ(to.Pairings.PlayIn64Wins.Trimmed(), "20");
    EXPECT_EQ(to.Pairings.PlayInResult, 65);
    // Pairings bring no results.
    EXPECT_NE(to.Pairings.Result, from.Pairings.Result);
    EXPECT_TRUE(to.PoolChanged);
    // Besides the data, the load leaves its own traces in the setup: the PairingsLoaded mark,
    // flags for parts taken and the map used.
    EXPECT_TRUE(to.Setup.PairingsLoaded.Is('Y'));
    EXPECT_EQ(to.Setup.LoadSeeds, 1);
    EXPECT_EQ(to.Setup.LoadTeams6465, 1);
    EXPECT_EQ(to.Setup.RegionMap, (std::array<std::int16_t, 4>{1, 2, 3, 4}));
    EXPECT_TRUE(target.port.boxes.empty()) << target.port.LastText();
}

// The positions are those of the file, not of our own records: bytes written
// at them by hand arrive in the pool region the map sends them to.
TEST_F(LoadPairings, ReadsTheFixedBytePositionsOfTheSource) {
    file.Close();
    std::string bytes = FileBytes(path);
    // Positions count from 1, hence the minus 1. Exactly text.size() bytes are overwritten, so the
    // file keeps its length, but a short text would leave the tail of the old field. That is why
    // long names are padded to 20 letters and the region name to 15.
    auto put = [&](std::size_t position, const std::string& text) { bytes.replace(position - 1, text.size(), text); };
    const int m = 2;                              // source region 2 goes into pool region 1
    // Seeds are two-byte integers, low byte first, 16 to a region: 12291 + 32 + 10 = 12333. The
    // length 2 is given because the text would otherwise end at its zero byte.
    put(12291 + 32 * (m - 1) + 2 * 5, std::string("\x0b\x00", 2));  // seed of line 6: 11
    // Twenty letters a name and 16 names a region make the stride 320, so 10001 + 320 + 60 = 10381
    // is the fourth name of source region 2.
    put(10001 + 320 * (m - 1) + 20 * 3, "Poked Long Name     ");
    // Short names take 3 letters each, so 48 to a region; the wins, losses and ties below take 2
    // each, so 32.
    put(11665 + 48 * (m - 1), "PKD");
    put(11409 + 32 * (m - 1), "77");
    put(11537 + 32 * (m - 1), "88");
    put(12419 + 32 * (m - 1), "99");
    // Locations are stored in the order 1, 3, 4, 2. Source region 2 therefore has the last of the
    // four slots, and its position is written out instead of being computed from m.
    put(156, "Poked Place");
    put(206 + 20 * (m - 1), "Poked Date");
    put(307 + 15 * (m - 1), "Poked Region   ");
    put(2456, "1");  // the play-in region of the source is region 1, now in pool region 2
    put(12235, "Poked Sixty-Four    ");
    WriteBytes(path, bytes);
    file.Open(path, zb::FileAccess::ReadOnly);

    ASSERT_EQ(Start(Request(zb::LoadMode::Pairings, AllParts(), {2, 1, 3, 4})), zb::LoadKind::Pairings);
    const zb::Pool& to = target.pool;
    EXPECT_EQ(to.Pairings.TeamSeed[5], 11);
    EXPECT_EQ(to.Pairings.TeamName[3].Trimmed(), "Poked Long Name");
    EXPECT_EQ(to.Pairings.TeamShortName[0].Str(), "PKD");
    EXPECT_EQ(to.Pairings.TeamWins[0].Str(), "77");
    EXPECT_EQ(to.Pairings.TeamLosses[0].Str(), "88");
    EXPECT_EQ(to.Pairings.TeamTies[0].Str(), "99");
    EXPECT_EQ(to.Setup.RegionLocation[zb::RegionLocationSlot(1)].Trimmed(), "Poked Place");
    EXPECT_EQ(to.Setup.RegionLocation[zb::RegionLocationSlot(2)].Trimmed(), "Place 1");
    EXPECT_EQ(to.Setup.RegionDate[0].Trimmed(), "Poked Date");
    EXPECT_EQ(to.Setup.RegionName[0].Trimmed(), "Poked Region");
    EXPECT_EQ(to.Setup.RegionName[1].Trimmed(), "Alpha");
    EXPECT_EQ(to.Setup.PlayInRegion.Str(), "2");
    EXPECT_EQ(to.Pairings.PlayIn64Name.Trimmed(), "Poked Sixty-Four");
    EXPECT_EQ(to.Pairings.TeamName[16].Trimmed(), "S1 Team 0");  // pool region 2 from source region 1
}

TEST_F(LoadPairings, TeamsAreRefusedOnceAnythingIsPickedWhileTheOtherPartsStillLoad) {
    target.pool.Pairings.Result[0] = 1;  // a real round-1 result
    const zb::Pool before = target.pool;
    EXPECT_EQ(Start(Request(zb::LoadMode::Pairings, AllParts(), {1, 2, 3, 4})), zb::LoadKind::None);
    EXPECT_EQ(target.port.LastText(),
              "You have already recorded game results and/or player/default picks into the pool so you cannot load "
              "new pairings information.");
    EXPECT_EQ(target.pool.Pairings.TeamSeed, before.Pairings.TeamSeed);
    EXPECT_FALSE(target.pool.PoolChanged);

    zb::LoadOptions noTeams = AllParts();
    noTeams.Teams = false;
    // Without Teams the same pool accepts the load although Result[0] is set: seeds and short
    // names come over, while the long names and the recorded result stay.
    ASSERT_EQ(Start(Request(zb::LoadMode::Pairings, noTeams, {1, 2, 3, 4})), zb::LoadKind::Pairings);
    EXPECT_EQ(target.pool.Pairings.TeamSeed, source.pool.Pairings.TeamSeed);
    EXPECT_EQ(target.pool.Pairings.TeamShortName, source.pool.Pairings.TeamShortName);
    EXPECT_EQ(target.pool.Pairings.TeamName, before.Pairings.TeamName);
    EXPECT_EQ(target.pool.Pairings.Result[0], 1);
}

TEST_F(LoadPairings, RefusalsAndQuestionsOfStartLoading) {
    EXPECT_EQ(Start(Request(zb::LoadMode::Pairings, {}, {1, 2, 3, 4})), zb::LoadKind::None);
    EXPECT_EQ(target.port.LastText(), "You have not selected any information to be loaded.");

    // Names in the pool: No to the replacement question stops.
    target.pool.Pairings.TeamName[0] = "Somebody";
    zb::LoadOptions teams;
    teams.Teams = true;
    // No answer is queued, and the test counts on the port then saying No: the question is the
    // last box shown and Somebody survives.
    EXPECT_EQ(Start(Request(zb::LoadMode::Pairings, teams, {1, 2, 3, 4})), zb::LoadKind::None);
    EXPECT_EQ(target.port.boxes.back().title, "Load Pairings");
    EXPECT_TRUE(target.port.boxes.back().question);
    EXPECT_EQ(target.pool.Pairings.TeamName[0].Trimmed(), "Somebody");

    // Two lists on one source region, with the mini bracket off.
    zb::LoadOptions seeds;
    seeds.Seeds = true;
    // Pool regions 1 and 2 both point at source region 1, so that region would be loaded twice and
    // source region 2 not at all.
    EXPECT_EQ(Start(Request(zb::LoadMode::Pairings, seeds, {1, 1, 3, 4})), zb::LoadKind::None);
    EXPECT_EQ(target.port.LastText(), "Regions must be paired up to a unique region from the pairings file.");
    EXPECT_FALSE(target.pool.PoolChanged);
}

// Source regions that share a name (or have none) keep their own index: the
// map never sends two pool regions to one source region by a name match.
TEST_F(LoadPairings, EqualSourceRegionNamesKeepTheirIndex) {
    zb::LoadOptions names;
    names.Teams = true;
    names.Regions = true;
    zb::LoadRequest r = Request(zb::LoadMode::Pairings, names, {1, 2, 3, 4});
    // The names Alpha to Delta are blanked, and the mini bracket is set apart from the lists,
    // which still say 1, 2, 3, 4. The expected map shows that the mini bracket decides here.
    r.SourceRegionNames = {"", "", "", ""};
    r.MiniBracket = {2, 1, 4, 3};
    EXPECT_EQ(zb::ComputeRegionMap(r, 64), (zb::RegionMap{2, 1, 4, 3}));
    ASSERT_EQ(Start(r), zb::LoadKind::Pairings);
    EXPECT_EQ(target.pool.Pairings.TeamName[0].Trimmed(), "S2 Team 0");
    EXPECT_EQ(target.pool.Pairings.TeamName[16].Trimmed(), "S1 Team 0");
    EXPECT_EQ(target.pool.Pairings.TeamName[32].Trimmed(), "S4 Team 0");

    // Lists that name different regions of the same name are distinct; the
    // same region twice is allowed only when it is "N/A".
    zb::LoadRequest lists = Request(zb::LoadMode::Pairings, {true}, {1, 2, 3, 4});
    lists.SourceRegionNames = {"Same", "Same", "N/A", "Same"};
    EXPECT_EQ(Start(lists), zb::LoadKind::Pairings);
    // Source region 3, the one called N/A, is picked twice and still passes, unlike region 1 in
    // RefusalsAndQuestionsOfStartLoading.
    lists.ListChoice = {1, 3, 4, 3};
    EXPECT_EQ(Start(lists), zb::LoadKind::Pairings);
}

// One map with the results it must give. In the source the upper side wins game 61 and the lower
// side wins 62 and 63; upper scores are 61, 62, 63 and lower ones 161, 162, 163. Turning a game
// flips its 0 or 1 and puts the lower score on top.
struct ResultsCase {
    zb::RegionMap map;
    int semi61, semi62, final63;
    const char *score61, *score62, *score63;  // the upper team's score of each
    int game1From;                            // the source game pool game 1 comes from
};

// Regions 1 and 2 meet in game 61, regions 3 and 4 in game 62. Under {4, 3, 2, 1} pool game 61 is
// source game 62 turned: winner 1 becomes 0 and the upper score 162. Game 62 likewise gets 1 and
// 161, and the final 0 and 163. Pool region 1 is source region 4, whose first game is 3 * 8 + 1 =
// 25.
TEST_F(LoadPairings, ResultsFollowTheMapThatKeepsTheHalves) {
    target.pool = target.pool;  // names as in the source, so no region question
    target.pool.Setup.RegionName = source.pool.Setup.RegionName;
    target.pool.Pairings.TeamName = source.pool.Pairings.TeamName;
    target.pool.Pairings.TeamSeed = source.pool.Pairings.TeamSeed;
    const ResultsCase cases[] = {
        {{1, 2, 3, 4}, 0, 1, 1, "61", "62", "63", 1},
        {{2, 1, 4, 3}, 1, 0, 1, "161", "162", "63", 9},    // both semifinals turned, the final not
        {{3, 4, 1, 2}, 1, 0, 0, "62", "61", "163", 17},    // semifinals swapped, the final turned
        {{4, 3, 2, 1}, 0, 1, 0, "162", "161", "163", 25},
    };
    for (const ResultsCase& c : cases) {
        zb::Pool pool = target.pool;
        // The pool's lines match the source's under this map, so the lists agree.
        for (int k = 1; k <= 4; ++k) {
            const auto m = static_cast<std::size_t>(c.map[static_cast<std::size_t>(k - 1)] - 1);
            pool.Setup.RegionName[static_cast<std::size_t>(k - 1)] = source.pool.Setup.RegionName[m];
            // Only names have to move. FillField seeds each source region 1 to 16, so the seeds
            // agree under all four maps.
            for (std::size_t i = 0; i < 16; ++i) {
                pool.Pairings.TeamName[static_cast<std::size_t>(k - 1) * 16 + i] = source.pool.Pairings.TeamName[m * 16 + i];
            }
        }
        target.port.answers = {zb::kAnswerYes};
        zb::LoadRequest r = Request(zb::LoadMode::Results, {}, c.map);
        // Request read the names from target.pool, but this load runs on the rearranged copy, so
        // the copy's names replace them. For the same reason StartLoading is called directly and
        // not through Start.
        for (std::size_t k = 0; k < 4; ++k) r.PoolRegionNames[k] = pool.Setup.RegionName[k].Trimmed();
        ASSERT_EQ(zb::StartLoading(pool, r, target.messages, ports), zb::LoadKind::Results) << target.port.LastText();
        const auto& res = pool.Pairings.Result;
        EXPECT_EQ(res[60], c.semi61);
        EXPECT_EQ(res[61], c.semi62);
        EXPECT_EQ(res[62], c.final63);
        // Index 63 is not a game but the tie-break value, so turning the final must leave it
        // alone.
        EXPECT_EQ(res[63], 150);
        EXPECT_EQ(pool.Pairings.Team1Score[60].Trimmed(), c.score61);
        EXPECT_EQ(pool.Pairings.Team1Score[61].Trimmed(), c.score62);
        EXPECT_EQ(pool.Pairings.Team1Score[62].Trimmed(), c.score63);
        EXPECT_EQ(pool.Pairings.Team1Score[0].Trimmed(), std::to_string(c.game1From));
        EXPECT_EQ(pool.Pairings.Team2Score[0].Trimmed(), std::to_string(100 + c.game1From));
        EXPECT_EQ(zb::ReadTournamentStatus(pool).RoundsCompleted, 6);
        EXPECT_FALSE(pool.Setup.PairingsLoaded.Is('Y'));
        // The ports live across the loop, so their count grows by one with each load. c is a
        // reference into cases, which makes &c - cases its index, 0 to 3.
        EXPECT_EQ(ports.reminders, 1 + static_cast<int>(&c - cases));
    }
}

// Pool regions 1 and 2 would take source regions 1 and 3. In the file those come from different
// halves and can meet only in the final, so no source semifinal fits pool game 61.
TEST_F(LoadPairings, AMapThatMixesTheHalvesIsRefused) {
    const zb::Pool before = target.pool;
    EXPECT_EQ(Start(Request(zb::LoadMode::Results, {}, {1, 3, 2, 4})), zb::LoadKind::None);
    EXPECT_EQ(target.port.LastText(),
              "You have made invalid region assignments because you have mixed regions that do not meet in the "
              "finals.  You have matched the following regions: \n\nEast <===> Alpha\nWest <===> Gamma\nSouth <===> "
              "Beta\nMidwest <===> Delta\n\nIf the regions are not correctly matched up you will end up with invalid "
              "game results.  Each region should be matched with the same region from the bracket file (eg. West "
              "<===> West, South <===> South, etc.)");
    EXPECT_EQ(target.pool.Pairings.Result, before.Pairings.Result);
    EXPECT_FALSE(target.pool.PoolChanged);
}

TEST_F(LoadPairings, VerifyMatchupsListsSeedAndNameDifferencesAndItsCancelChangesNothing) {
    // Regions, names and seeds are first made equal to the file's, so that just the four edits
    // below can produce a mismatch.
    target.pool.Setup.RegionName = source.pool.Setup.RegionName;
    target.pool.Pairings.TeamName = source.pool.Pairings.TeamName;
    target.pool.Pairings.TeamSeed = source.pool.Pairings.TeamSeed;
    target.pool.Pairings.TeamName[0] = "s1 TEAM 0";     // case only: no mismatch
    target.pool.Pairings.TeamName[1] = "S1 Team 1   ";  // trailing blanks: none
    target.pool.Pairings.TeamSeed[2] = 9;               // same name, other seed: a mismatch
    target.pool.Pairings.TeamName[20] = "Someone Else";

    zb::LoadSource src = zb::ReadLoadSource(file);
    const auto mismatches = zb::CompareMatchups(target.pool, src, {1, 2, 3, 4});
    ASSERT_EQ(mismatches.size(), 2u);
    EXPECT_EQ(mismatches[0].Line, 3);
    EXPECT_EQ(zb::BadTeamLine(mismatches[0]), "(9)  S1 Team 2           <--->(3)  S1 Team 2           ");
    EXPECT_EQ(zb::BadTeamLine(mismatches[1]), "(5)  Someone Else        <--->(5)  S2 Team 4           ");
    // The columns count letters: a stored reference is one.
    EXPECT_EQ(zb::BadTeamLine({1, 5, "&#1050;&#1080;&#1111;&#1074;", 5, "Dynamo"}),
              "(5)  Dynamo              <--->(5)  &#1050;&#1080;&#1111;&#1074;                ");
    const auto lines = zb::MatchupListLines(mismatches);
    // Two heading lines come before the two mismatches. The file's half starts at column 31
    // throughout: 5 for the seed, 20 for the name and 5 for the arrow make 30.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Your Pool:                    Load File:               ");
    EXPECT_EQ(lines[1], std::string(20, '-') + std::string(10, ' ') + std::string(20, '-') + "     ");

    const zb::Pool before = target.pool;
    ports.confirm = false;
    // The queued Yes takes the load past its question to the Verify Matchups list, as the one
    // recorded list shows. The None then comes from confirm being false.
    target.port.answers = {zb::kAnswerYes};
    EXPECT_EQ(Start(Request(zb::LoadMode::Results, {}, {1, 2, 3, 4})), zb::LoadKind::None);
    ASSERT_EQ(ports.lists.size(), 1u);
    EXPECT_EQ(ports.lists[0], lines);
    EXPECT_EQ(target.pool.Pairings.Result, before.Pairings.Result);
    EXPECT_EQ(target.pool.Pairings.Team1Score, before.Pairings.Team1Score);
    EXPECT_FALSE(target.pool.PoolChanged);

    ports.confirm = true;
    target.port.answers = {zb::kAnswerYes};
    EXPECT_EQ(Start(Request(zb::LoadMode::Results, {}, {1, 2, 3, 4})), zb::LoadKind::Results);
    EXPECT_EQ(target.pool.Pairings.Result, source.pool.Pairings.Result);
}

TEST_F(LoadPairings, AFailedReadChangesNothing) {
    ports.failRead = true;
    const zb::Pool before = target.pool;
    // The exception from ReadSource ends in a message box and None instead of reaching the caller.
    // Reading has to come before any write to the pool, or names and flags could be left half
    // changed.
    EXPECT_EQ(Start(Request(zb::LoadMode::Pairings, AllParts(), {1, 2, 3, 4})), zb::LoadKind::None);
    EXPECT_EQ(target.port.LastText(),
              "An error has occurred trying to load the pairings seeds.\n\nError: 62/Input past end of file");
    EXPECT_EQ(target.pool.Pairings.TeamName, before.Pairings.TeamName);
    EXPECT_EQ(target.pool.Setup.LoadSeeds, before.Setup.LoadSeeds);
    EXPECT_FALSE(target.pool.PoolChanged);
}

// ---- The command around the window ----

struct ScriptedChooser : zb::ImportFileChooser {
    zb::FileChooserResult ChooseImportFile(const zb::FileChooserRequest& request) override {
        requests.push_back(request);
        return answer;
    }
    zb::FileChooserResult answer;
    std::vector<zb::FileChooserRequest> requests;
};

// Looks at the source handle while the window would be up, because by the time the command returns
// the file is closed again. The files pointer must be set before the first run; LoadCommand does
// this in its constructor.
struct RecordingWindows : zb::LoadPairingsWindows {
    zb::LoadKind ShowLoadPair(zb::PairingsSource) override {
        ++shown;
        openWhileShown = files->PairingsFile.IsOpen();
        if (load) load();
        return kind;
    }
    void MovePairingsToScreen() override { ++redraws; }
    zb::SourceFiles* files = nullptr;
    std::function<void()> load;
    zb::LoadKind kind = zb::LoadKind::None;
    int shown = 0, redraws = 0;
    bool openWhileShown = false;
};

// files has a handle of its own, apart from the one in the base class, so the command opens and
// closes its source without touching the fixture's.
class LoadCommand : public LoadPairings {
protected:
    LoadCommand() { windows.files = &files; }
    zb::LoadKind Run(zb::PairingsSource why) {
        zb::LoadPairingsRun run{target.pool, files, target.messages, chooser, windows, target.folder};
        return zb::LoadPairingsResults(why, run);
    }
    zb::SourceFiles files;
    ScriptedChooser chooser;
    RecordingWindows windows;
};

TEST_F(LoadCommand, ChoosesTheSourceChecksItAndClosesItAfterTheWindow) {
    chooser.answer = {zb::FileChooserResult::Outcome::Chosen, {zb::StoredFromPath(path)}, {}};
    windows.kind = zb::LoadKind::Pairings;
    EXPECT_EQ(Run(zb::PairingsSource::Menu), zb::LoadKind::Pairings);
    ASSERT_EQ(chooser.requests.size(), 1u);
    EXPECT_EQ(chooser.requests[0].Title, "Load Pairings/Results");
    EXPECT_EQ(chooser.requests[0].Filter, "Tourney Brackets (*.zbb)|*.zbb|Pool Files (*.zb)|*.zb|All Files (*.*)|*.*");
    EXPECT_EQ(chooser.requests[0].InitialFileName, "*.zbb");
    EXPECT_TRUE(windows.openWhileShown);
    EXPECT_FALSE(files.PairingsFile.IsOpen());
    EXPECT_EQ(windows.redraws, 1);

    // Cancel in the dialog: nothing at all.
    chooser.answer = {zb::FileChooserResult::Outcome::Cancelled, {}, {}};
    EXPECT_EQ(Run(zb::PairingsSource::Menu), zb::LoadKind::None);
    // Still 1 from the first run: a cancelled dialog ends the command before the window.
    EXPECT_EQ(windows.shown, 1);
    EXPECT_TRUE(target.port.boxes.empty());
}

TEST_F(LoadCommand, ASourceTooShortForItsPositionsIsRefusedBeforeTheWindow) {
    file.Close();
    const std::filesystem::path shortFile = target.folder / "short.zbb";
    // The first 15000 bytes still hold the names, seeds and records that
    // ReadsTheFixedBytePositionsOfTheSource pokes, the last of them at 12452. The format check
    // must therefore ask for more of the file than those fields.
    WriteBytes(shortFile, FileBytes(path).substr(0, 15000));
    chooser.answer = {zb::FileChooserResult::Outcome::Chosen, {zb::StoredFromPath(shortFile)}, {}};
    EXPECT_EQ(Run(zb::PairingsSource::Menu), zb::LoadKind::None);
    EXPECT_EQ(target.port.LastText(), "Pairings file is not in Zembrook format.");
    EXPECT_EQ(windows.shown, 0);
    EXPECT_FALSE(files.PairingsFile.IsOpen());
}

TEST_F(LoadCommand, ADownloadReadsTheDownloadBufferWithoutADialog) {
    std::filesystem::copy_file(path, target.folder / "tempftp.dat");
    windows.kind = zb::LoadKind::Results;
    EXPECT_EQ(Run(zb::PairingsSource::ResultsDownload), zb::LoadKind::Results);
    EXPECT_TRUE(chooser.requests.empty());
    EXPECT_EQ(windows.shown, 1);
    EXPECT_NE(zbtest::BytesOf(files.PairingsSourcePath).find("tempftp.dat"), std::string::npos);
}

// Round by round, one round at a time, 64 lines: nothing while round 1 is
// played, the repick reminder once it is complete, the warning past it.
TEST(RoundByRoundCheck, FollowsTheRoundsOfTheEntryPeriod) {
    zb::Pool pool = MakeField(64, 64);
    pool.Setup.RoundByRound = "Y";
    // The field holds one less than the number of rounds meant: 0 shows up as 1 in the messages
    // below.
    pool.Setup.RoundsAtATime = 0;
    FakeMessagePort port;
    zb::Messages messages(port);
    pool.Pairings.Result[0] = 0;
    zb::RoundByRoundCheck(pool, messages);
    EXPECT_TRUE(port.boxes.empty());
    for (int g = 1; g <= 32; ++g) pool.Pairings.Result[static_cast<std::size_t>(g - 1)] = static_cast<std::int16_t>(2 * ((g - 1) % 8));
    zb::RoundByRoundCheck(pool, messages);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.LastText(),
              "You have selected Round-By-Round entry (1 rounds at a time) so it is now time to create the Repick "
              "Pool to move on to the next round.\r\n\r\nThis option (Create RePick Pool) can be found under the "
              "Tools menu.");
    // Index 32 is game 33, the first of round 2, so a single pick there is already beyond the one
    // round allowed.
    pool.Pairings.Result[32] = 0;
    zb::RoundByRoundCheck(pool, messages);
    ASSERT_EQ(port.boxes.size(), 2u);
    EXPECT_EQ(port.LastText().rfind("You have selected Round-By-Round entry (1 rounds at a time) but you have made a "
                                    "selection beyond this number of rounds.",
                                    0),
              0u);

    zb::Pool two = MakeField(2, 2);
    two.Setup.RoundByRound = "Y";
    two.Setup.RoundsAtATime = 0;
    // Two teams leave one game, the final at index 62. It completes the round, but no further
    // round follows to repick for, so the count of boxes stays at 2.
    two.Pairings.Result[62] = 0;
    zb::RoundByRoundCheck(two, messages);
    EXPECT_EQ(port.boxes.size(), 2u);
}

struct CountingWarnings : zb::WarningService {
    void ShowWarning(zb::WarningKind kind) override { keys.push_back(kind); }
    std::vector<zb::WarningKind> keys;
};

// The checks build on each other: the list holds one warning after the first call and must still
// hold one after the two silent calls.
TEST(RemindVerifyTemplate, WarnsOnlyWhileSwitchedOnAndThePairingsDidNotComeFromABracket) {
    zb::Settings settings;
    zb::SetupRecord setup;
    CountingWarnings warnings;
    zb::RemindVerifyTemplate(settings, setup, warnings);
    EXPECT_EQ(warnings.keys, std::vector<zb::WarningKind>{zb::WarningKind::VerifyTemplate});
    setup.PairingsLoaded = "Y";
    zb::RemindVerifyTemplate(settings, setup, warnings);
    // Goes back to N so that the setting alone silences the third call.
    setup.PairingsLoaded = "N";
    settings.PrefPairingsNotFromTemplate = "N";
    zb::RemindVerifyTemplate(settings, setup, warnings);
    EXPECT_EQ(warnings.keys.size(), 1u);
}

}  // namespace
}  // namespace zbtest
