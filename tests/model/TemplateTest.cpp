/*
 * Checks how tournament templates are read from TEMPLATE.DAT and applied to a pool. Most tests
 * write a small file with Line and WithField, load one id from it through the fixture's Load, and
 * then look at the template record, the code left in the pool and the message shown. A file that
 * cannot be used leads to the custom template, so a failure shows both as a message and as
 * kCustomTemplateId. Further tests cover default scoring, copying template fields into the pool,
 * the shipped file as a whole and the catalog that lists its entries.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "model/Byes.h"
#include "model/FieldSize.h"
#include "model/Pool.h"
#include "model/Template.h"
#include "model/Messages.h"
#include "support/FakeMessages.h"
#include "support/Files.h"
#include "support/TestEnv.h"

namespace zb {
namespace {

const std::string kMissing =
    "The templates definition file (TEMPLATE.DAT) was not found so the Custom template will be used "
    "instead.\r\n\r\nPlease re-install Zembrook.";
const std::string kVersion =
    "The template definition file version information does not match the version number of the program "
    "so the Custom Template will be used instead.  Either the file has become corrupted or it is not "
    "intended for use by this version of the program.\r\n\r\nPlease re-install the program and try again.";
const std::string kNotFound = "The template definition could not be found so a Custom template will be used.";
// This is the beginning of a message; the tests add the error number and its text. Its breaks are
// plain newlines where the first two texts use CR LF, and the comparison is exact, so they must
// not be evened out.
const std::string kUnreadable =
    "The template definition file (TEMPLATE.DAT) could not be read or you do not have appropriate "
    "permissions to access this file.\n\nError: ";
const std::string kBadFormat = kUnreadable + "321/Invalid file format";

// A template line of `fields` fields (99 unless more are wanted) for a
// 16-line field of 12 teams; `name` tells lines with the same id apart.
std::string Line(int id, const std::string& name, int fields = 99, bool eol = true) {
    // The first 8 fields and the 64 seeds make 72, so the teams file is field 73, the history file
    // field 88 and the tie-breaker field 99. The tests address fields by these numbers, so nothing
    // may be inserted in between.
    std::vector<std::string> f = {std::to_string(id), name, "12", "16", "desc", "N", "N", "FID"};
    for (int i = 0; i < 64; ++i) f.push_back(std::to_string(i % 16 + 1));
    // The first two of the seven round names are empty, because a field of 16 lines skips the
    // first two rounds of a bracket of 64.
    f.insert(f.end(), {"teams.txt", "N", "2002", "R1", "R2", "R3", "R4", "", "", "Wild", "Div", "Conf", "Final",
                       "Champ", "N", "hist.txt", "", "", "N", "Y", "Y", "D", "D", "D", "Score", "N", "2"});
    while (static_cast<int>(f.size()) < fields) f.push_back("extra");
    // Also cuts the line short when fewer than 99 fields are asked for, which is how the 98-field
    // case is made.
    f.resize(static_cast<std::size_t>(fields));
    std::string s;
    // A semicolon follows each field, the last one included, so the <EOL> mark stands as a field
    // of its own behind the 99.
    for (const auto& x : f) s += x + ";";
    if (eol) s += "<EOL>;";
    return s;
}

// `line` with field n (counted from 1) replaced by `value`.
std::string WithField(std::string line, int n, const std::string& value) {
    // Steps over n - 1 semicolons: for field 3 of "7;x;12;" start moves from 0 to 2 to 4, and "12"
    // is replaced. The line must have at least n fields, and a value with a semicolon in it would
    // shift the fields behind it.
    std::size_t start = 0;
    for (int i = 1; i < n; ++i) start = line.find(';', start) + 1;
    line.replace(start, line.find(';', start) - start, value);
    return line;
}

// Each test gets a new fixture object and so its own folder, messages and pool. Here too port must
// be declared before messages, which is built on it.
class TemplateFileTest : public ::testing::Test {
protected:
    void Write(const std::string& text) {
        // Binary mode puts the line ends on disk exactly as the test gives them. The stream is a
        // temporary, closed at the end of the statement, so a load that follows sees the whole
        // text, and a second Write replaces the first.
        std::ofstream(folder / "TEMPLATE.DAT", std::ios::binary) << text;
    }
    // Loads `code` into a pool of `poolSize` lines; returns the code afterwards.
    std::int16_t Load(std::int16_t code, std::int16_t poolSize = 64) {
        pool.Setup.PoolSize = poolSize;
        pool.Setup.TemplateCode = code;
        // The code is handed over as the pool's own field. A load that fails puts
        // kCustomTemplateId into it, and that is what the return value tells the test.
        LoadTemplateDefinition(pool, pool.Setup.TemplateCode, folder, messages);
        return pool.Setup.TemplateCode;
    }
    std::filesystem::path folder = zbtest::MakeTempDir("tpl");
    zbtest::FakeMessagePort port;
    Messages messages{port};
    Pool pool;
};

struct FileCase {
    const char* what;
    std::string text;
    std::int16_t code;
    std::string message;  // "" = no message
    std::string name;     // the template found, "" = custom
};

TEST_F(TemplateFileTest, FileCasesGiveTheirMessage) {
    // The file is read to its end even after the wanted id is found. That is why a later line with
    // the same id wins, and why a line without fields behind a good one still spoils the load. A
    // quote marks a comment only as the first character of a line. Ids must be numbers that fit 16
    // bits, so 40000 fails although id 7 is wanted. A first line of "2003.1" is a wrong version,
    // but "2002" without its dot is a wrong format.
    const std::vector<FileCase> cases = {
        {"skipped lines: blank, blanks only, comment, folder; CR LF endings",
         "2002.1 templates\r\n\r\n   \r\n' note; with a semicolon\r\n#Folder\r\n" + Line(7, "Seven") + "\r\n", 7, "",
         "Seven"},
        {"version line may go on after the dot", "2002.99 anything\n" + Line(7, "Seven") + "\n", 7, "", "Seven"},
        {"a blank before the quote makes a line that is read", "2002.1\n ' no semicolon here\n" + Line(7, "Seven"), 7,
         kBadFormat, ""},
        {"the same id twice: the later line wins", "2002.1\n" + Line(7, "First") + "\n" + Line(7, "Second") + "\n", 7,
         "", "Second"},
        {"more than 99 fields load; the extra ones are ignored", "2002.1\n" + Line(7, "Long", 130) + "\n", 7, "",
         "Long"},
        {"wrong version", "2003.1\n" + Line(7, "Seven") + "\n", 7, kVersion, ""},
        {"version line without a dot", "2002\n" + Line(7, "Seven") + "\n", 7, kBadFormat, ""},
        {"empty file", "", 7, kUnreadable + "62/Input past end of file", ""},
        {"missing id", "2002.1\n" + Line(8, "Eight") + "\n", 7, kNotFound, ""},
        {"a line of another id without a semicolon", "2002.1\n" + Line(7, "Seven") + "\nno fields\n", 7, kBadFormat,
         ""},
        {"a first field that is not a number", "2002.1\nabc;x;\n" + Line(7, "Seven") + "\n", 7, kBadFormat, ""},
        {"an id beyond 16 bits", "2002.1\n40000;x;\n" + Line(7, "Seven") + "\n", 7, kBadFormat, ""},
        {"the matching line without <EOL>", "2002.1\n" + Line(7, "Seven", 99, false) + "\n", 7, kBadFormat, ""},
        {"the matching line short of 99 fields", "2002.1\n" + Line(7, "Seven", 98) + "\n", 7, kBadFormat, ""},
        {"a seed that is not a number", "2002.1\n" + WithField(Line(7, "x"), 40, "one") + "\n", 7, kBadFormat, ""},
        {"a tie-breaker code beyond 16 bits", "2002.1\n" + WithField(Line(7, "x"), 99, "70000") + "\n", 7,
         kBadFormat, ""},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        port.boxes.clear();
        // Without a new pool, the template found by the case before could pass for the result of
        // this one.
        pool = Pool();
        Write(c.text);
        // Line describes a field of 16 lines, so the pool is given that size.
        const std::int16_t code = Load(c.code, 16);
        if (c.message.empty()) {
            EXPECT_TRUE(port.boxes.empty()) << port.LastText();
        } else {
            ASSERT_EQ(port.boxes.size(), 1u);
            EXPECT_EQ(port.boxes[0].icon, MessageIcon::Information);
            EXPECT_EQ(port.LastText(), c.message);
        }
        if (c.name.empty()) {
            EXPECT_EQ(code, kCustomTemplateId);
            EXPECT_EQ(pool.Template.TemplateId, kCustomTemplateId);
            // The custom template replaces the whole record, so its name shows that nothing of a
            // half-read line was kept.
            EXPECT_EQ(pool.Template.Name, "Custom Tournament");
        } else {
            EXPECT_EQ(code, c.code);
            EXPECT_EQ(pool.Template.Name, c.name);
        }
    }
}

TEST_F(TemplateFileTest, MissingFile) {
    EXPECT_EQ(Load(1), kCustomTemplateId);
    ASSERT_EQ(port.boxes.size(), 1u);
    // A missing file has its own message and is not reported as a read failure with an error
    // number.
    EXPECT_EQ(port.LastText(), kMissing);
}

TEST_F(TemplateFileTest, UnreadableFileIsReportedWithItsError) {
    // A folder where the file should be cannot be read as lines.
    std::filesystem::create_directory(folder / "TEMPLATE.DAT");
    EXPECT_EQ(Load(1), kCustomTemplateId);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.LastText(), kUnreadable + "75/Path/File access error");
}

TEST_F(TemplateFileTest, APipeOrADeviceIsNoTemplateFileAndNothingWaits) {
    const std::uint64_t readBefore = zbtest::BytesReadSoFar();
    const auto path = folder / "TEMPLATE.DAT";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(Load(1), kCustomTemplateId);
    EXPECT_EQ(port.LastText(), kUnreadable + "75/Path/File access error");
    // The pipe has to go before the link can be made, because create_symlink fails when the name
    // is taken.
    std::filesystem::remove(path);
    std::filesystem::create_symlink("/dev/zero", path);
    EXPECT_EQ(Load(1), kCustomTemplateId);
    EXPECT_EQ(port.LastText(), kUnreadable + "75/Path/File access error");
    // Remove the link before writing below: opening the path for output would follow it to the
    // device instead of making a new file.
    std::filesystem::remove(path);
    // A regular file far larger than any template file is refused unread.
    { std::ofstream(path) << "x"; }
    // Stretching the file to 1 GiB gives it the size without the test writing the data. Its
    // refusal is 321, a wrong format, while the pipe and the device give 75.
    std::filesystem::resize_file(path, std::uintmax_t{1} << 30);
    EXPECT_EQ(Load(1), kCustomTemplateId);
    EXPECT_EQ(port.LastText(), kUnreadable + "321/Invalid file format");
    // None of them was read through: the device and the large file would give far more.
    EXPECT_LT(zbtest::BytesReadSoFar() - readBefore, std::uint64_t{1} << 20);
}

TEST_F(TemplateFileTest, EveryFieldIsReadTrimmedInOrder) {
    // The blanks around the id and the name must be dropped, otherwise "  7 " would not match the
    // code 7.
    Write("2002.1\n" + WithField(WithField(Line(7, "x"), 1, "  7 "), 2, " Spaced Name ") + "\n");
    ASSERT_EQ(Load(7), 7);
    ASSERT_TRUE(port.boxes.empty()) << port.LastText();
    const TemplateRecord& t = pool.Template;
    EXPECT_EQ(t.TemplateId, 7);
    EXPECT_EQ(t.Name, "Spaced Name");
    EXPECT_EQ(t.TeamCount, 12);
    EXPECT_EQ(t.BracketSize, 16);
    EXPECT_EQ(t.Description, "desc");
    EXPECT_EQ(t.FileId, "FID");
    EXPECT_EQ(t.TeamSeed[0], 1);
    EXPECT_EQ(t.TeamSeed[15], 16);
    // All 64 seeds are read, even though the field has 16 lines; 63 % 16 + 1 gives 16.
    EXPECT_EQ(t.TeamSeed[63], 16);
    EXPECT_EQ(t.TeamsFile, "teams.txt");
    EXPECT_EQ(t.FirstYear, "2002");
    EXPECT_EQ(t.RegionNames[3], "R4");
    // The empty names of the skipped rounds must keep their places, or "Wild" would slide from the
    // third round to the first.
    EXPECT_EQ(t.RoundNames[0], "");
    EXPECT_EQ(t.RoundNames[2], "Wild");
    EXPECT_EQ(t.RoundNames[6], "Champ");
    EXPECT_EQ(t.IncludeRegions, "N");
    EXPECT_EQ(t.HistoryFile, "hist.txt");
    EXPECT_EQ(t.AutoReseed, "Y");
    EXPECT_EQ(t.PaperBracketStyle, "D");
    EXPECT_EQ(t.ScoreLabel, "Score");
    EXPECT_EQ(t.UseTeamRecords, "N");
    EXPECT_EQ(t.TieBreak1, 2);
}

// The line is Windows-1252 text: the teams and history files it names are
// found on the disk by their letters, not by those bytes.
TEST_F(TemplateFileTest, TheTeamsAndHistoryFilesAreNamedByTheirLetters) {
    Write("2002.1\n" + WithField(WithField(Line(7, "x"), 73, " caf\xE9.txt "), 88, "\x80uro.HIS") + "\n");
    ASSERT_EQ(Load(7), 7) << port.LastText();
    // Byte E9 is an accented e and 80 the euro sign in Windows-1252. On disk they are the UTF-8
    // bytes C3 A9 and E2 82 AC, and the blanks around the first name are trimmed as in other
    // fields.
    EXPECT_EQ(pool.Template.TeamsFile.native(), "caf\xC3\xA9.txt");
    EXPECT_EQ(pool.Template.HistoryFile.native(), "\xE2\x82\xACuro.HIS");
}

TEST_F(TemplateFileTest, ATemplateThatCannotDescribeAFieldIsRefused) {
    // Bracket size 12 and 20 teams on 64 lines (too few for the byes).
    for (const auto& [teams, size] : std::vector<std::pair<std::string, std::string>>{{"12", "12"}, {"20", "64"}, {"3", "4"}}) {
        port.boxes.clear();
        Write("2002.1\n" + WithField(WithField(Line(7, "x"), 3, teams), 4, size) + "\n");
        EXPECT_EQ(Load(7), kCustomTemplateId) << teams << "/" << size;
        EXPECT_EQ(port.LastText(), kBadFormat);
    }
}

TEST_F(TemplateFileTest, CustomTemplateFollowsThePoolSize) {
    Write("2002.1\n" + Line(8, "Eight") + "\n");
    // Id 7 is not in the file, so the custom template is built for the 16 lines of the pool.
    EXPECT_EQ(Load(7, 16), kCustomTemplateId);
    EXPECT_EQ(pool.Setup.TemplateCode, kCustomTemplateId);
    const TemplateRecord& t = pool.Template;
    EXPECT_EQ(t.TeamCount, 16);
    EXPECT_EQ(t.BracketSize, 16);
    // A field of 16 skips two rounds, so "Round 1" stands in the third place, and the champion
    // keeps the seventh whatever the size.
    const std::array<std::string, 7> rounds = {"", "", "Round 1", "Round 2", "Round 3", "Round 4", "Champion"};
    EXPECT_EQ(t.RoundNames, rounds);
    EXPECT_EQ(t.Description, "Used to run your own custom pool based on whatever size tournament you are running.");
    EXPECT_EQ(t.PairingsDownload, "N");
    EXPECT_EQ(t.IncludeTies, "Y");
    EXPECT_EQ(t.ScoreLabel, "Result");
    EXPECT_EQ(t.TieBreak1, 1);
    EXPECT_TRUE(std::all_of(t.TeamSeed.begin(), t.TeamSeed.end(), [](int s) { return s == 0; }));

    // Code 1000 is the custom template without a message; a pool of size 0
    // becomes 64 lines of 64 teams.
    port.boxes.clear();
    EXPECT_EQ(Load(kCustomTemplateId, 0), kCustomTemplateId);
    EXPECT_TRUE(port.boxes.empty());
    // The size is corrected in the pool itself and not just in the template, so later code no
    // longer meets the 0.
    EXPECT_EQ(pool.Setup.PoolSize, 64);
    EXPECT_EQ(pool.Setup.RealTeamCount, 64);
    EXPECT_EQ(pool.Template.RoundNames[0], "Round 1");
    EXPECT_EQ(pool.Template.RoundNames[5], "Round 6");

    // A size that is not a bracket size keeps the round names it had.
    pool.Template.RoundNames[0] = "Kept";
    Load(kCustomTemplateId, 7);
    EXPECT_EQ(pool.Template.RoundNames[0], "Kept");
}

TEST(Template, ApplyDefaultScoringBySize) {
    struct Row {
        std::int16_t size;
        std::array<std::int16_t, 6> standard, underdog;
    };
    // Points are kept for the six rounds of a full bracket, and a smaller field plays the last
    // ones. For 16 teams the first two are 0, then the standard points double from 1 (1, 2, 4, 8)
    // and the underdog points count up (1, 2, 3, 4).
    const std::vector<Row> rows = {
        {64, {1, 2, 4, 8, 16, 32}, {1, 2, 3, 4, 5, 6}}, {32, {0, 1, 2, 4, 8, 16}, {0, 1, 2, 3, 4, 5}},
        {16, {0, 0, 1, 2, 4, 8}, {0, 0, 1, 2, 3, 4}},   {8, {0, 0, 0, 1, 2, 4}, {0, 0, 0, 1, 2, 3}},
        {4, {0, 0, 0, 0, 1, 2}, {0, 0, 0, 0, 1, 2}},    {2, {0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 1}},
    };
    for (const Row& r : rows) {
        Pool pool;
        pool.Setup.PoolSize = r.size;
        // These start away from their defaults, so the checks below show that they are really
        // reset.
        pool.Setup.TieBreakersOff = 1;
        pool.Setup.TieBreakTiming = 1;
        pool.Setup.TieBreaker = {5, 6, 7};
        pool.Template.TieBreak1 = 2;
        ApplyDefaultScoring(pool);
        EXPECT_EQ(pool.Setup.StandardPoints, r.standard) << r.size;
        EXPECT_EQ(pool.Setup.UnderdogPoints, r.underdog) << r.size;
        // The seed multipliers follow the same row as the underdog points.
        EXPECT_EQ(pool.Setup.SeedMultiplier, r.underdog) << r.size;
        EXPECT_EQ(pool.Setup.TieBreakersOff, 0);
        EXPECT_EQ(pool.Setup.TieBreakTiming, 0);
        // The first tie-breaker comes from the template, and the 6 and 7 set before are cleared to
        // 0.
        EXPECT_EQ(pool.Setup.TieBreaker, (std::array<std::int16_t, 3>{2, 0, 0}));
    }
    // Any other size leaves the points alone.
    Pool pool;
    pool.Setup.PoolSize = 12;
    // Nines appear in none of the rows, so points written by mistake for size 12 would show.
    pool.Setup.StandardPoints = {9, 9, 9, 9, 9, 9};
    ApplyDefaultScoring(pool);
    EXPECT_EQ(pool.Setup.StandardPoints, (std::array<std::int16_t, 6>{9, 9, 9, 9, 9, 9}));
}

TEST(Template, ApplyTemplateFieldsCopiesSeedsNamesAndFlags) {
    Pool pool;
    TemplateRecord& t = pool.Template;
    for (std::size_t i = 0; i < 64; ++i) t.TeamSeed[i] = static_cast<std::int16_t>(i + 1);
    t.RoundNames = {"A very long round name", "B", "C", "D", "E", "F", "Champ"};
    // The pool's flag fields hold one character: "Yes" is cut to "Y", and the empty IncludeTies
    // below becomes a blank.
    t.RoundByRound = "Yes";
    t.AutoReseed = "N";
    t.IncludeTies = "";
    t.EntrySheetStyle = "D";
    t.UseTeamRecords = "Y";
    t.IncludeRegions = "N";
    t.PaperBracketStyle = "D";
    t.WebBracketStyle = "S";
    ApplyTemplateFields(pool);
    EXPECT_EQ(pool.Pairings.TeamSeed[0], 1);
    EXPECT_EQ(pool.Pairings.TeamSeed[63], 64);
    EXPECT_EQ(pool.Setup.RoundName[0].Str(), "A very long rou");  // cut to 15
    // Round names are kept in 15 characters, so a short one is trimmed before it is compared.
    EXPECT_EQ(pool.Setup.RoundName[6].Trimmed(), "Champ");
    EXPECT_EQ(pool.Setup.RoundByRound.Str(), "Y");
    EXPECT_EQ(pool.Setup.IncludeTies.Str(), " ");
    EXPECT_EQ(pool.Setup.EntrySheetStyle.Str(), "D");
    EXPECT_EQ(pool.Report.IncludeRegions.Str(), "N");
    EXPECT_EQ(pool.Report.PaperBracketStyle.Str(), "D");
    EXPECT_EQ(pool.Report.WebBracketStyle.Str(), "S");
}

TEST(Template, RegionTerm) {
    TemplateRecord t;
    // The term changes between ids 99 and 100, so both sides of that step are listed.
    for (const auto& [id, term] : std::vector<std::pair<int, std::string>>{
             {1, "Region"}, {51, "Region"}, {99, "Region"}, {100, "Quadrant"}, {900, "Quadrant"}, {1000, "Quadrant"}}) {
        t.TemplateId = static_cast<std::int16_t>(id);
        EXPECT_EQ(GetRegionTerm(t), term) << id;
    }
}

// ---- The shipped TEMPLATE.DAT ----

TEST(ShippedTemplates, EveryTemplateLoadsAndIsConsistent) {
    const auto folder = zbtest::MakeTempDir("shipped");
    std::filesystem::copy_file(zbtest::ShippedData("TEMPLATE.DAT"), folder / "TEMPLATE.DAT");
    const TemplateCatalog catalog = ReadTemplateCatalog(folder);
    ASSERT_EQ(catalog.Status, TemplateFileStatus::Ok);
    EXPECT_EQ(catalog.VersionLine.substr(0, 5), "2002.");

    // The seeds of one region from top to bottom. Neighbouring lines meet in the first round, so
    // each pair adds up to 17: 1 and 16, 8 and 9, 5 and 12.
    const std::array<int, 16> regionOrder = {1, 16, 8, 9, 5, 12, 4, 13, 6, 11, 3, 14, 7, 10, 2, 15};
    std::set<int> ids;
    std::vector<std::string> folders;
    for (const TemplateCatalogEntry& e : catalog.Entries) {
        ASSERT_NE(e.EntryKind, TemplateCatalogEntry::Kind::BadFolder) << e.FolderName;
        if (e.EntryKind == TemplateCatalogEntry::Kind::Folder) {
            folders.push_back(e.FolderName);
            EXPECT_GE(e.FolderImage, 1);
            EXPECT_LE(e.FolderImage, 4);
            continue;
        }
        const TemplateRecord& t = e.Template;
        SCOPED_TRACE(t.TemplateId);
        // The custom entry has no fixed field to check, so it is passed over here; its place in
        // the file is checked at the end.
        if (t.TemplateId == kCustomTemplateId) continue;
        // Loading would not notice a duplicate, since the later line wins without a message, so it
        // has to be caught here.
        EXPECT_TRUE(ids.insert(t.TemplateId).second) << "duplicate id";

        // Loads on its own without a message.
        zbtest::FakeMessagePort port;
        Messages messages(port);
        Pool pool;
        // The loader may change the code it is given, so it gets a copy, and an unchanged copy
        // means that the custom template was not used instead.
        std::int16_t code = t.TemplateId;
        LoadTemplateDefinition(pool, code, folder, messages);
        EXPECT_TRUE(port.boxes.empty()) << port.LastText();
        EXPECT_EQ(code, t.TemplateId);

        // Seeds stand on the field's lines only; the lines the pairings give
        // to byes and the lines of skipped rounds have none.
        const int size = t.BracketSize;
        const int block = 64 / size;
        pool.Setup.PoolSize = t.BracketSize;
        pool.Setup.RealTeamCount = t.TeamCount;
        // Needs the pool size and team count set just above. It marks the lines without an
        // opponent with a bye name, which the loop then looks for.
        PreFillByes(pool);
        int byes = 0;
        for (int line = 0; line < 64; ++line) {
            const int seed = t.TeamSeed[static_cast<std::size_t>(line)];
            const bool bye = IsByeName(pool.Pairings.TeamName[static_cast<std::size_t>(line)].View());
            byes += bye ? 1 : 0;
            // Example: 12 teams on 16 lines have block 4, so 48 lines lie between the field's
            // lines, 4 hold byes, and the other 12 must each have a seed.
            if (line % block != 0 || bye) {
                EXPECT_EQ(seed, 0) << "line " << line;
            } else {
                EXPECT_GT(seed, 0) << "line " << line;
            }
        }
        if (size == 64) {
            // Each of the four regions repeats the same order, hence line % 16.
            for (int line = 0; line < 64; ++line) {
                EXPECT_EQ(t.TeamSeed[static_cast<std::size_t>(line)], regionOrder[static_cast<std::size_t>(line % 16)]);
            }
        }
        EXPECT_EQ(byes, size - t.TeamCount);
        // The rounds the field skips have no name; the others and the champion have one.
        const int skipped = SkippedRounds(size);
        // For 16 lines two rounds are skipped: names 0 and 1 must be empty, names 2 to 6 filled.
        // More than 15 characters would be cut when the template is applied to the pool.
        for (int r = 0; r < 7; ++r) {
            EXPECT_EQ(t.RoundNames[static_cast<std::size_t>(r)].empty(), r < skipped) << "round " << r + 1;
            EXPECT_LE(t.RoundNames[static_cast<std::size_t>(r)].size(), 15u);
        }
        // The championships keep a history; its file is shipped.
        const int family = t.TemplateId / 50;
        const bool keepsHistory = family == 0 || family == 1 || family == 18;
        EXPECT_EQ(t.HistoryFile.empty(), !keepsHistory);
        if (keepsHistory) { EXPECT_TRUE(std::filesystem::is_regular_file(zbtest::ShippedData("history/" + t.HistoryFile.string()))); }
        EXPECT_TRUE(t.EntryUrl.empty());
        EXPECT_TRUE(t.EntryUrlRoundByRound.empty());
        EXPECT_EQ(t.PlayIn, t.TemplateId == 1 ? "Y" : "N");
    }

    // Every family the program names, with its bracket sizes.
    std::map<int, int> sizes;
    for (const auto& e : catalog.Entries) {
        // Custom entries are not skipped in this loop, so id 1000 has to be in the expected list
        // too.
        if (e.EntryKind == TemplateCatalogEntry::Kind::Template) sizes[e.Template.TemplateId] = e.Template.BracketSize;
    }
    // The two maps must match exactly, so adding, removing or resizing a shipped template means
    // changing this table as well.
    const std::map<int, int> expected = {
        {1, 64},   {2, 32},   {3, 16},   {4, 8},    {5, 4},    {6, 2},    {51, 64},  {52, 32},  {53, 16},
        {54, 8},   {55, 4},   {56, 2},   {500, 16}, {501, 8},  {502, 4},  {503, 2},  {600, 16}, {601, 8},
        {602, 4},  {603, 2},  {700, 16}, {701, 8},  {702, 4},  {703, 2},  {800, 8},  {801, 4},  {802, 2},
        {900, 64}, {901, 32}, {902, 16}, {903, 8},  {904, 4},  {905, 2},  {1000, 64}};
    EXPECT_EQ(sizes, expected);
    // Stops the test when there are no folders, since back() on an empty vector is undefined.
    ASSERT_FALSE(folders.empty());
    EXPECT_EQ(folders.back(), "Custom");
    EXPECT_EQ(catalog.Entries.back().Template.Name, "Custom Tournament");
}

TEST_F(TemplateFileTest, CatalogOfAnUnusableFileIsEmpty) {
    Write("2003.1\n#Folder;1\n" + Line(7, "Seven") + "\n");
    TemplateCatalog c = ReadTemplateCatalog(folder);
    EXPECT_EQ(c.Status, TemplateFileStatus::WrongVersion);
    // The version line is still reported when it does not match, but none of the entries behind it
    // are read into the catalog.
    EXPECT_EQ(c.VersionLine, "2003.1");
    EXPECT_TRUE(c.Entries.empty());

    // The last line has no semicolon. One such line empties the whole catalog, including the good
    // folder and template in front of it.
    Write("2002.1\n#Folder;1\n" + Line(7, "Seven") + "\nbroken\n");
    c = ReadTemplateCatalog(folder);
    EXPECT_EQ(c.Status, TemplateFileStatus::Unreadable);
    EXPECT_EQ(c.ReadFailure.number, 321);
    EXPECT_TRUE(c.Entries.empty());

    std::filesystem::remove(folder / "TEMPLATE.DAT");
    c = ReadTemplateCatalog(folder);
    EXPECT_EQ(c.Status, TemplateFileStatus::Missing);
    EXPECT_TRUE(c.Entries.empty());
}

}  // namespace
}  // namespace zb
