/*
 * Checks what a pool holds after NewPool, ClearPairings and ResetReportDefaults. The fixture gives
 * each test a temporary folder with the shipped TEMPLATE.DAT, a message port that keeps its boxes
 * and a window that logs its calls, and Context() hands them to NewPool. To tell a field that was
 * reset from one left alone, the first test scribbles over the records, runs NewPool and lists the
 * fields that still hold the scribble. The last two tests need no pool: they give
 * ResetReportDefaults a setup record and look at the report rows it switches on.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/NewPool.h"
#include "model/Pool.h"
#include "model/RecordCodec.h"
#include "model/ReportDefaults.h"
#include "model/Messages.h"
#include "support/FakeMessages.h"
#include "support/TestEnv.h"
#include "support/StoredPathBytes.h"

namespace zb {
namespace {

// Fills every field of a record with a value no default has, and
// remembers each field's bytes so a test can see which fields a step set.
struct Scribble {
    // The overload is picked by the field's type, and an array recurses into its elements. A
    // record field of a type without an overload stops the build here, so a new kind of field
    // needs its own Fill.
    template <std::size_t N>
    static void Fill(Text<N>& t) { t.bytes.fill('~'); }
    // A path field takes a stored path and no string, so the N bytes go in as one; they fill the
    // field's room exactly.
    template <std::size_t N>
    static void Fill(PathField<N>& p) { p = zbtest::StoredPathOfBytes(std::string(N, '~')); }
    static void Fill(std::int16_t& v) { v = 0x5A5A; }
    static void Fill(std::int32_t& v) { v = 0x5A5A5A5A; }
    template <class T, std::size_t K>
    static void Fill(std::array<T, K>& a) {
        for (auto& e : a) Fill(e);
    }
    // A record's Fields walk passes each field by reference, so the fill lands in the record
    // itself.
    template <class T>
    void operator()(const char*, T& value) { Fill(value); }
};

// Names of the fields whose value still is the scribble.
struct Untouched {
    // A field is listed only while every byte of it is the scribble. An array with a single
    // element reset is therefore missing from the set, just like one reset as a whole.
    std::set<std::string> names;
    template <class T>
    void operator()(const char* name, const T& value) {
        // The bytes to compare with come from scribbling a copy, so this check follows Scribble
        // when its values change.
        T scribbled = value;
        Scribble::Fill(scribbled);
        if (Bytes(value) == Bytes(scribbled)) names.insert(name);
    }
    template <class T>
    static std::string Bytes(const T& v) {
        // Comparing object bytes lets one check serve numbers, texts, paths and arrays alike.
        return std::string(reinterpret_cast<const char*>(&v), sizeof v);
    }
};

// Works on a const record: the walk hands out the fields for reading, and u collects the names
// across the calls.
template <class R>
std::set<std::string> UntouchedFields(const R& r) {
    Untouched u;
    R::Fields(r, u);
    return u.names;
}

// Turns each call into a word in one list. Tests compare the whole list, so a missing, repeated or
// reordered call fails just as a wrong argument does.
class RecordingWindow : public PoolWindow {
public:
    void ShowHistoryMenus(bool visible) override { calls.push_back(visible ? "history on" : "history off"); }
    void ClearBracketLabels(zb::BracketLabels scope) override {
        calls.push_back(scope == zb::BracketLabels::All ? "labels ALL" : "labels PICKS");
    }
    void ForgetCopiedBracket() override { calls.push_back("forget copy"); }
    void RefreshPoolDisplay() override { calls.push_back("refresh"); }
    void ShowPlayerCount() override { calls.push_back("count"); }
    void LoadPlayerTree() override { calls.push_back("tree"); }
    void ClearBracketDisplay() override { calls.push_back("clear display"); }
    std::vector<std::string> calls;
};

// The members are built in the order they are declared: port has to stand before messages, which
// is constructed from it, and folder exists by the time SetUp copies the template file into it.
class NewPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy_file(zbtest::ShippedData("TEMPLATE.DAT"), folder / "TEMPLATE.DAT");
    }
    // The context points at the fixture's own members, so it must not outlive the test. The fixed
    // year makes the expected names constant: 2031 gives "2031 Tournament".
    NewPoolContext Context(bool startup = false) {
        NewPoolContext c;
        c.ProgramFolder = folder;
        c.Msgs = &messages;
        c.Window = &window;
        c.StartupPhase = startup;
        c.Year = 2031;
        return c;
    }
    std::filesystem::path folder = zbtest::MakeTempDir("newpool");
    zbtest::FakeMessagePort port;
    Messages messages{port};
    RecordingWindow window;
    Pool pool;
};

// The old pool is filled first because a fresh Pool could already hold the defaults, and a field
// NewPool forgot would then go unnoticed.
TEST_F(NewPoolTest, ANewPoolHasTheDefaultsOfEveryRecord) {
    // The pool held before: every stored byte scribbled, players present.
    Scribble s;
    SetupRecord::Fields(pool.Setup, s);
    PairingsRecord::Fields(pool.Pairings, s);
    ReportRecord::Fields(pool.Report, s);
    // The capacity is set before the arrays are resized, and the id is written after that, when
    // entry 3 is there to hold it.
    pool.Players.PlayerCapacity = 2000;
    pool.Players.PlayerCount = 5;
    ResizePlayerArrays(pool.Players);
    pool.Players.PlayerIds[3] = "Someone";
    pool.PoolPath = "/tmp/old.zb";
    pool.PoolChanged = true;

    // No message box is expected: with the template file in place, making a pool has nothing to
    // report.
    NewPool(pool, Context());
    EXPECT_TRUE(port.boxes.empty()) << port.LastText();

    const SetupRecord& st = pool.Setup;
    EXPECT_EQ(st.TourneyName.Trimmed(), "2031 Tournament");
    EXPECT_EQ(st.Year.Str(), "2031");
    EXPECT_EQ(st.TemplateCode, 1);
    EXPECT_EQ(st.PoolSize, 64);
    EXPECT_EQ(st.ReportPoolSize, 64);
    EXPECT_EQ(st.RealTeamCount, 64);
    EXPECT_EQ(st.FormatTag, 17174);
    EXPECT_EQ(st.DataVersion.Trimmed(), "7");
    EXPECT_EQ(st.RegionName[3].Trimmed(), "Region4");
    EXPECT_EQ(st.PlayerIdLabel.Trimmed(), "Name Last,First");
    EXPECT_EQ(st.PlayerInfoLabel[2].Trimmed(), "E-Mail Address");
    EXPECT_EQ(st.PlayerFlagLabel[1].Trimmed(), "(Not used)");
    EXPECT_EQ(st.RouteUsing, 3);
    EXPECT_EQ(st.DuplicateNotFoundAction, 2);
    EXPECT_EQ(st.FtpChunkSize, 2048);
    EXPECT_EQ(st.FtpTransferMode.Str(), "C");
    EXPECT_EQ(st.WebSitePageUsage, 75);
    EXPECT_EQ(st.EmailDeployMode.Str(), "A");
    EXPECT_EQ(st.RegionMap, (std::array<std::int16_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(st.LockResults.Str(), "N");
    EXPECT_EQ(st.PlayInRegion.Str(), "0");
    EXPECT_EQ(zbtest::BytesOf(st.WebFolder.Path()), folder.string());
    // The output folder is the program folder plus the tournament's name, so it depends on the
    // year as well.
    EXPECT_EQ(zbtest::BytesOf(st.OutputFolder.Path()), folder.string() + "/2031 Tournament");
    for (int g = 1; g <= 63; ++g) {
        // Game g is kept at index g - 1. Games 1 to 60 use 16 for "no pick" and games 61 to 63 use
        // 2: index 59 (game 60) holds 16, index 60 (game 61) holds 2. Zero cannot serve, since it
        // is a valid pick.
        const std::int16_t none = g <= 60 ? 16 : 2;
        EXPECT_EQ(st.DefaultPicks[static_cast<std::size_t>(g - 1)], none) << g;
        EXPECT_EQ(pool.Pairings.Result[static_cast<std::size_t>(g - 1)], none) << g;
    }
    // The 64th entry belongs to none of the 63 games and starts at plain 0, not at a "no pick"
    // value.
    EXPECT_EQ(st.DefaultPicks[63], 0);
    EXPECT_EQ(pool.Pairings.Result[63], 0);
    // From template 1.
    EXPECT_EQ(st.RoundName[0].Trimmed(), "Round of 64");
    EXPECT_EQ(st.RoundName[6].Trimmed(), "Champion");
    EXPECT_EQ(st.StandardPoints, (std::array<std::int16_t, 6>{1, 2, 4, 8, 16, 32}));
    EXPECT_EQ(st.TieBreaker, (std::array<std::int16_t, 3>{1, 0, 0}));
    EXPECT_EQ(st.TieBreakersOff, 0);
    EXPECT_EQ(pool.Pairings.TeamSeed[1], 16);
    EXPECT_EQ(pool.Report.PaperBracketStyle.Str(), "D");
    EXPECT_EQ(pool.Template.TemplateId, 1);

    // Of the pool before, only these survive.
    const std::set<std::string> keptSetup = {"Reserved1",   "Reserved52",  "Reserved75",   "Reserved367",
                                             "Reserved398", "Reserved523", "Reserved930",  "Reserved2082",
                                             "Padding",     "NetworkPendingOnly"};
    // The sets are compared for equality, which guards both ways: a field NewPool stops resetting
    // fails, and so does a listed one that it starts to set. A new record field that NewPool
    // leaves alone has to be added to the list.
    EXPECT_EQ(UntouchedFields(pool.Setup), keptSetup);
    EXPECT_EQ(UntouchedFields(pool.Pairings), (std::set<std::string>{"Padding"}));
    // Reserved11 is absent here because it does get a default, the 10 checked in ReportDefaults.
    const std::set<std::string> keptReport = {
        "Reserved1",  "Reserved2",  "Reserved3",  "Reserved4",  "Reserved5",  "Reserved6",      "Reserved7",
        "Reserved8",  "Reserved9",  "Reserved12", "Reserved13", "Reserved14", "Reserved15",     "Reserved16",
        "Reserved17", "Reserved18", "Reserved19", "ChampionWidthD"};
    EXPECT_EQ(UntouchedFields(pool.Report), keptReport);

    // No players, the table at its capacity; an untitled, unchanged pool.
    EXPECT_EQ(pool.Players.PlayerCount, 0);
    // The capacity outlives the old pool while the players do not. The arrays have one entry more
    // than the capacity, hence 2001.
    EXPECT_EQ(pool.Players.PlayerCapacity, 2000);
    EXPECT_EQ(pool.Players.Length(), 2001u);
    EXPECT_TRUE(pool.Players.PlayerIds[3].IsBlank());
    EXPECT_EQ(pool.PoolPath, "Untitled.zb");
    EXPECT_FALSE(pool.PoolChanged);

    // Template 1 keeps a history file: its report stays in the package and the menus show.
    EXPECT_EQ(pool.Report.PackageMembers.Str(), "YYYYYYYYYYYYYYYY         ");
    // The order counts too: the copied bracket is forgotten first, and the display is refreshed
    // only after the menus and labels are set.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"forget copy", "history on", "labels ALL", "refresh", "count",
                                                      "tree", "clear display"}));
}

// The three calls that remain are those made in both phases; the four that redraw the display are
// left out while StartupPhase is true.
TEST_F(NewPoolTest, DuringStartUpTheWindowIsNotRefreshed) {
    NewPool(pool, Context(true));
    EXPECT_EQ(window.calls, (std::vector<std::string>{"forget copy", "history on", "labels ALL"}));
}

// A missing template file is no failure: one message box appears and NewPool goes on with the
// custom template. The old sizes 16 and 12 are set so that a leftover would show up against the
// expected 64.
TEST_F(NewPoolTest, WithoutTemplatesANewPoolIsACustom64LinePool) {
    std::filesystem::remove(folder / "TEMPLATE.DAT");
    pool.Setup.PoolSize = 16;  // the pool before was a 16-line pool
    pool.Setup.RealTeamCount = 12;
    NewPool(pool, Context());
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(pool.Setup.TemplateCode, kCustomTemplateId);
    EXPECT_EQ(pool.Setup.PoolSize, 64);
    EXPECT_EQ(pool.Setup.RealTeamCount, 64);
    EXPECT_EQ(pool.Setup.RoundName[0].Trimmed(), "Round 1");
    EXPECT_EQ(pool.Setup.StandardPoints, (std::array<std::int16_t, 6>{1, 2, 4, 8, 16, 32}));
    EXPECT_EQ(pool.Template.BracketSize, 64);
}

// Values are placed on both sides of the line ClearPairings draws. PlayInRegion is the exception
// to look out for: it is kept in Setup, yet it is cleared with the pairings.
TEST_F(NewPoolTest, ClearPairingsTouchesOnlyThePairings) {
    NewPool(pool, Context());
    pool.Pairings.TeamName[5] = "Team";
    pool.Pairings.TeamTies[65] = "3";
    pool.Pairings.Team2Score[62] = "77";
    pool.Pairings.PlayIn65Name = "Play-in";
    pool.Pairings.PlayInResult = 65;
    pool.Pairings.Result[0] = 1;
    pool.Pairings.Result[63] = 140;
    pool.Setup.PlayInRegion = "3";
    pool.Setup.DefaultPicks[0] = 1;
    pool.Setup.LockPlayers = "Y";
    // Asserted, because the player count of 1 at the end proves nothing if no player was added.
    ASSERT_TRUE(AddPlayerEntry(pool.Players, messages));

    ClearPairings(pool);
    EXPECT_TRUE(pool.Pairings.TeamName[5].IsBlank());
    EXPECT_TRUE(pool.Pairings.TeamTies[65].IsBlank());
    EXPECT_TRUE(pool.Pairings.Team2Score[62].IsBlank());
    EXPECT_TRUE(pool.Pairings.PlayIn65Name.IsBlank());
    EXPECT_EQ(pool.Pairings.PlayInResult, 0);
    // Cleared results go back to the same "no pick" values a new pool has, 16 and 2, not to zero;
    // only the last entry drops from 140 to 0.
    EXPECT_EQ(pool.Pairings.Result[0], 16);
    EXPECT_EQ(pool.Pairings.Result[62], 2);
    EXPECT_EQ(pool.Pairings.Result[63], 0);
    // NewPool had put seed 16 here from the template; clearing does not bring the template's seeds
    // back.
    EXPECT_EQ(pool.Pairings.TeamSeed[1], 0);
    EXPECT_EQ(pool.Setup.PlayInRegion.Str(), "0");
    EXPECT_EQ(pool.Setup.DefaultPicks[0], 1);
    EXPECT_EQ(pool.Setup.LockPlayers.Str(), "Y");
    EXPECT_EQ(pool.Players.PlayerCount, 1);
}

// ---- The report record of a new pool ----

int IncludedWidth(const std::array<std::int16_t, 40>& order, const std::array<std::int16_t, 40>& width) {
    int sum = 0;
    for (std::size_t i = 0; i < 40; ++i) {
        // Order 0 means the column is left out, so its width takes no share of the page.
        if (order[i] != 0) sum += width[i];
    }
    return sum;
}

// Widens to int so that the result compares with a plain list; n may be at most 40.
std::vector<int> Prefix(const std::array<std::int16_t, 40>& a, std::size_t n) {
    return std::vector<int>(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n));
}

std::string Aligns(const std::array<Text<6>, 40>& a, std::size_t n) {
    std::string s;
    // A blank alignment adds no letter, so the string comes out shorter than n and the comparison
    // fails.
    for (std::size_t i = 0; i < n; ++i) s += a[i].Trimmed().substr(0, 1);
    return s;
}

TEST_F(NewPoolTest, ReportDefaults) {
    NewPool(pool, Context());
    const ReportRecord& r = pool.Report;
    EXPECT_EQ(r.PickSheetTitle.Trimmed(), "Tournament Pick Sheet");
    EXPECT_EQ(r.ConfigurableStandingsTitle.Trimmed(), "Configurable Standings");
    EXPECT_EQ(r.TournamentNewsTitle.Trimmed(), "Tournament News");
    EXPECT_EQ(r.Reserved11, 10);
    EXPECT_EQ(r.SummarySort, 1);
    EXPECT_EQ(r.PlayerSummaryBreak.Str(), "Y");
    EXPECT_EQ(r.PlayerSummaryBreakCount, 20);
    EXPECT_EQ(r.ConfigurableSort1.Str(), "0 ");
    EXPECT_EQ(r.HeadingBackColor, 9);
    EXPECT_EQ(r.DataOddBackColor, 13);
    EXPECT_EQ(r.WrongPickColor, 12);
    EXPECT_EQ(r.BodyBackgroundColor, 19);
    EXPECT_EQ(r.TitleFontName.Trimmed(), "Arial");
    EXPECT_EQ(r.TitleSize, 18);
    EXPECT_EQ(r.TitleItalic.Str(), "Y");
    EXPECT_EQ(r.HeadingAlign, 2);
    EXPECT_EQ(r.Instructions2.Trimmed(), "before the tourney begins");
    EXPECT_EQ(r.Round1WidthS, 1500);
    EXPECT_EQ(r.GameSpacingD, 25);
    EXPECT_EQ(r.WebExtension.Str(), ".html");
    EXPECT_EQ(r.HyperlinkStyle, 1);
    EXPECT_EQ(r.DualSidedBracketsOrientation.Str(), "L");
    EXPECT_EQ(r.ChampionsSummaryOrientation.Str(), "P");

    // Custom colours start as their styles' colours; the page background white.
    EXPECT_EQ(r.HeadingBackCustomColor, 8388608);
    EXPECT_EQ(r.TitleCustomColor, 8388608);
    EXPECT_EQ(r.FooterCustomColor, 8388608);
    EXPECT_EQ(r.HeadingForeCustomColor, 16777215);
    EXPECT_EQ(r.DataEvenBackCustomColor, 16777215);
    EXPECT_EQ(r.BodyBackgroundCustomColor, 16777215);
    EXPECT_EQ(r.DataOddBackCustomColor, 12632256);
    EXPECT_EQ(r.WrongPickCustomColor, 255);
    EXPECT_EQ(r.NotPlayedCustomColor, 16711680);
    EXPECT_EQ(r.HyperlinkCustomColor, 0);
    EXPECT_EQ(r.LineCustomColor, 0);

    // Grids.
    EXPECT_EQ(Prefix(r.PickSheetFieldOn, 11), (std::vector<int>{1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 0}));
    // Zeros at rows 4 and 5 come from the two player flags, whose captions are "(Not used)"; the
    // three info captions in rows 1 to 3 are in use.
    EXPECT_EQ(Prefix(r.PlayerPicksFieldOn, 12), (std::vector<int>{1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 0}));
    EXPECT_EQ(Prefix(r.TournamentResultsFieldOn, 6), (std::vector<int>{0, 0, 0, 1, 1, 0}));
    for (const auto* o : {&r.CurrentStandingsFieldOrder, &r.ProjectedStandingsFieldOrder,
                          &r.ConfigurableStandingsFieldOrder, &r.TournamentScenariosFieldOrder}) {
        // The numbers are column positions counted from 1; the tenth row is the first one left
        // out.
        EXPECT_EQ(Prefix(*o, 10), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
    }
    EXPECT_EQ(Prefix(r.CurrentStandingsFieldWidth, 9), (std::vector<int>{6, 22, 8, 8, 16, 8, 8, 16, 8}));
    // Alignments are checked for 26 rows though nine are shown: a column left out still has its
    // default.
    EXPECT_EQ(Aligns(r.CurrentStandingsFieldAlign, 26), "LLCCLCCCLCCCCCCCCCCCCCCCLC");
    EXPECT_EQ(Aligns(r.TournamentScenariosFieldAlign, 26), "LLCCLCCCLCCCCCCCCCCCCCCCCC");
    EXPECT_EQ(Prefix(r.PlayerListingFieldOrder, 8), (std::vector<int>{1, 2, 3, 4, 0, 0, 0, 0}));
    // The first column takes what the captions leave: 100 - (12 + 12 + 26) = 50.
    EXPECT_EQ(Prefix(r.PlayerListingFieldWidth, 4), (std::vector<int>{50, 12, 12, 26}));
    EXPECT_EQ(Aligns(r.PlayerListingFieldAlign, 7), "LLLLLLC");
    EXPECT_EQ(Prefix(r.ChampionsSummaryFieldWidth, 2), (std::vector<int>{75, 25}));
    EXPECT_EQ(Aligns(r.ChampionsSummaryFieldAlign, 2), "LC");
    EXPECT_EQ(Prefix(r.TournamentHistoryFieldWidth, 6), (std::vector<int>{5, 16, 20, 7, 16, 36}));
    EXPECT_EQ(Aligns(r.TournamentHistoryFieldAlign, 6), "LLLCLL");
    EXPECT_EQ(Prefix(r.TournamentSummaryFieldOrder, 8), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0}));
    EXPECT_EQ(Aligns(r.TournamentSummaryFieldAlign, 7), "LCCCCCC");
    EXPECT_EQ(Prefix(r.PlayerScenariosFieldWidth, 8), (std::vector<int>{20, 5, 5, 5, 5, 5, 5, 50}));
    EXPECT_EQ(Aligns(r.PlayerScenariosFieldAlign, 9), "LCCCCCCLC");
    for (const auto& [order, width] :
         std::vector<std::pair<const std::array<std::int16_t, 40>*, const std::array<std::int16_t, 40>*>>{
             {&r.CurrentStandingsFieldOrder, &r.CurrentStandingsFieldWidth},
             {&r.ProjectedStandingsFieldOrder, &r.ProjectedStandingsFieldWidth},
             {&r.ConfigurableStandingsFieldOrder, &r.ConfigurableStandingsFieldWidth},
             {&r.PlayerListingFieldOrder, &r.PlayerListingFieldWidth},
             {&r.ChampionsSummaryFieldOrder, &r.ChampionsSummaryFieldWidth},
             {&r.TournamentScenariosFieldOrder, &r.TournamentScenariosFieldWidth},
             {&r.TournamentHistoryFieldOrder, &r.TournamentHistoryFieldWidth},
             {&r.TournamentSummaryFieldOrder, &r.TournamentSummaryFieldWidth},
             {&r.PlayerScenariosFieldOrder, &r.PlayerScenariosFieldWidth}}) {
        // The shown columns must fill the page exactly, as 6 + 22 + 8 + 8 + 16 + 8 + 8 + 16 + 8 =
        // 100 does for the current standings.
        EXPECT_EQ(IncludedWidth(*order, *width), 100);
    }
    // 74 rows are on regardless of the tie breakers tried below, and template 1's codes {1, 0, 0}
    // add row 64.
    EXPECT_EQ(std::count(r.PlayerSummaryFieldOn.begin(), r.PlayerSummaryFieldOn.end(), 1), 75);
    EXPECT_EQ(r.CurrentStandingsPageUsage, 100);
    EXPECT_EQ(r.PlayerScenariosPageUsage, 100);
    EXPECT_EQ(r.ChampionsSummaryPageUsage, 40);
    EXPECT_EQ(r.ReportPackagePageUsage, 40);
    EXPECT_EQ(r.TournamentPrizesPageUsage, 75);

    // The record is written as its 15,000 bytes; the custom colours start at
    // the odd offset 6335.
    const auto bytes = EncodeRecord(r);
    // The lowest byte comes first: 0, 0 and 0x80 give 0x80 << 16 = 8388608.
    EXPECT_EQ(bytes[6335] | (bytes[6336] << 8) | (bytes[6337] << 16), 8388608);
    // The title's field is 25 bytes wide, so its 21 letters and blanks are followed by 4 blanks of
    // padding.
    EXPECT_EQ(std::string(bytes.begin() + 71, bytes.begin() + 96), "Tournament Pick Sheet    ");
}

// Each bit of mask says whether one caption is in use: bits 0 to 2 the info labels, bits 3 and 4
// the flags. Mask 5 uses captions 0 and 2, so the order is 1, 2, 0, 3, 0, 0 and the first column
// is 100 - (12 + 26) = 62 wide.
TEST(ReportDefaults, PlayerListingRuleForEveryCombinationOfCaptions) {
    const std::array<int, 5> widths = {12, 12, 26, 12, 12};
    for (int mask = 0; mask < 32; ++mask) {
        SetupRecord s;
        for (int i = 0; i < 5; ++i) {
            // The blanks around "(Not used)" make sure the caption is recognised by its trimmed
            // text.
            const Text<15> caption(mask & (1 << i) ? "Field" : "  (Not used)  ");
            if (i < 3) s.PlayerInfoLabel[static_cast<std::size_t>(i)] = caption;
            else s.PlayerFlagLabel[static_cast<std::size_t>(i - 3)] = caption;
        }
        ReportRecord r;
        ResetReportDefaults(r, s);
        SCOPED_TRACE(mask);
        EXPECT_EQ(IncludedWidth(r.PlayerListingFieldOrder, r.PlayerListingFieldWidth), 100);
        int position = 1;
        int given = 0;
        EXPECT_EQ(r.PlayerListingFieldOrder[0], 1);
        for (int i = 0; i < 5; ++i) {
            const bool used = mask & (1 << i);
            const auto row = static_cast<std::size_t>(i + 1);
            // The position advances only for a caption in use, so the shown columns are numbered
            // without gaps, from 2 on.
            EXPECT_EQ(r.PlayerListingFieldOrder[row], used ? ++position : 0);
            EXPECT_EQ(r.PickSheetFieldOn[row], used ? 1 : 0);
            EXPECT_EQ(r.PlayerPicksFieldOn[row], used ? 1 : 0);
            if (used) {
                EXPECT_EQ(r.PlayerListingFieldWidth[row], widths[static_cast<std::size_t>(i)]);
                given += widths[static_cast<std::size_t>(i)];
            }
        }
        EXPECT_EQ(r.PlayerListingFieldWidth[0], 100 - given);
        EXPECT_EQ(r.PlayerListingFieldOrder[6], 0);  // "Route Mail?"
    }
}

// In these cases row 64 is on just when one of the three codes is 1, whatever its place: {2, 8, 1}
// turns it on, {2, 8, 0} does not.
TEST(ReportDefaults, TheTieRowOfThePlayerSummaryFollowsTheTieBreakers) {
    for (const auto& [codes, row64] : std::vector<std::pair<std::array<std::int16_t, 3>, int>>{
             {{1, 0, 0}, 1}, {{2, 8, 1}, 1}, {{2, 8, 0}, 0}, {{0, 0, 0}, 0}}) {
        SetupRecord s;
        s.TieBreaker = codes;
        ReportRecord r;
        ResetReportDefaults(r, s);
        EXPECT_EQ(r.PlayerSummaryFieldOn[63], row64);
        EXPECT_EQ(std::count(r.PlayerSummaryFieldOn.begin(), r.PlayerSummaryFieldOn.end(), 1), 74 + row64);
    }
}

}  // namespace
}  // namespace zb
