// Another pool file as an import source, the Load Pairings/Results source
// and the pool organiser's pool: header checks with their messages, the
// player list, and files that are only ever read.
#include <gtest/gtest.h>

#include <cstdint>
#include <sys/stat.h>

#include "IntakeFixtures.h"
#include "model/Cp1252.h"
#include "model/ProgramFolder.h"
#include "support/Files.h"
#include "support/TestEnv.h"
#include "support/StoredPathBytes.h"

namespace zb::test {
namespace {

namespace fs = std::filesystem;

// Each test builds its own run, so pool, messages and folder start fresh. Messages is built on
// port and members are initialised in the order they are declared, so port has to stay above it.
struct SourceRun {
    Pool pool = IntakePool();
    zbtest::FakeMessagePort port;
    Messages messages{port};
    SourceFiles files;
    fs::path dir = zbtest::MakeTempDir("src");

    // Returns the full path, ready for StoredFromPath, which turns it into the text form that
    // SourceFiles keeps.
    fs::path Write(const std::string& name, const Bytes& bytes) {
        const fs::path p = dir / name;
        WriteFile(p, bytes);
        return p;
    }
};

// Each case spoils a single header field of contents that otherwise belong to a 64 team pool, so
// the message shown can be traced to that one check. Versions are compared as text, not as
// numbers: "10" starts with "1", which sorts before "7", so it counts as older. A whole version
// such as "6" is shown as 6.0.
TEST(LoadImportList, HeaderChecksRefuseWithTheirMessages) {
    struct Case {
        const char* what;
        std::function<void(PoolFileContents&)> change;
        std::string message;  // "%U": the upper-cased path
    } cases[] = {
        {"format tag", [](PoolFileContents& s) { s.tag = 17000; }, "Data file is not in Zembrook format."},
        {"older version", [](PoolFileContents& s) { s.version = "6"; },
         "%U was created with an older version of Zembrook.\n\nImport File Version: 6.0\nProgram Version:  "
         "2002\n\nYou must first convert this file using the File Upgrade Wizard before you can import it."},
        {"version 10 sorts before 7", [](PoolFileContents& s) { s.version = "10"; },
         "%U was created with an older version of Zembrook.\n\nImport File Version: 10.0\nProgram Version:  "
         "2002\n\nYou must first convert this file using the File Upgrade Wizard before you can import it."},
        {"newer version", [](PoolFileContents& s) { s.version = "8"; },
         "%U was created with a newer version of Zembrook.\n\nImport File Version: 8.0\nProgram Version:  "
         "2002\n\nThis file cannot be imported."},
        {"pool size", [](PoolFileContents& s) { s.poolSize = 32; },
         "%U is intended for a 32 team pool so it cannot be loaded into this pool.\n\nThis file cannot be "
         "processed."},
        {"team count", [](PoolFileContents& s) { s.realTeamCount = 48; },
         "The tournament size in the import file does not match the tournament size of your pool.\n\nImport File "
         "Pool Size: 48\nYour Pool Size:  64\n\nThis file cannot be processed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SourceRun run;
        PoolFileContents parts;
        parts.players = {Player("A")};
        c.change(parts);
        const fs::path p = run.Write("other.zb", PoolFileBytes(parts));
        run.files.ImportPath = zb::StoredFromPath(p);
        LoadImportList(run.pool, run.files, run.messages);
        // The folder differs from run to run, so the path can be put into the expected text only
        // now, in upper case as the program shows it.
        const std::string expected = WithPath(c.message, p);
        EXPECT_TRUE(run.files.ErrorFlag);
        ASSERT_EQ(run.port.boxes.size(), 1u);
        EXPECT_EQ(run.port.boxes[0].icon, MessageIcon::Information);
        EXPECT_EQ(run.port.boxes[0].text, expected);
        // A refused source must leave nothing behind: no names in the list and no open file.
        EXPECT_EQ(run.pool.Players.ImportListCount, 0);
        EXPECT_FALSE(run.files.ImportFile.IsOpen());
    }
}

// A pipe must not hold the program up waiting for a writer, a device must not
// be read forever, and a file larger than any pool is no pool file: as an
// import source, a Load Pairings source, a remote pick file and a pool in the
// organiser.
TEST(SourceFiles, PipesDevicesAndHugeFilesAreRefusedAtOnce) {
    SourceRun run;
    const fs::path fifo = run.dir / "pipe.zb";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path huge = run.dir / "huge.zb";
    // The file starts as a proper pool file and is then stretched to one byte more than the limit,
    // so its size is the one thing left to refuse it for.
    WriteFile(huge, PoolFileBytes(PoolFileContents{}));
    fs::resize_file(huge, kPoolFileMost + 1);
    const std::string kAccess = "\n\nError: 75/Path/File access error";
    // One text for each of the four ways in. The pipe and the device give error 75 in the first
    // three, while the organiser says the file was not found. The oversized file is reported as a
    // wrong format by all four.
    struct Case {
        fs::path path;
        std::string importText, pairingsText, pickText, orgText;
    } const cases[] = {
        {fifo, "Error trying to open " + fifo.string() + "." + kAccess, "Error trying to open " + fifo.string() + "." + kAccess,
         "Error trying to open " + fifo.string() + "." + kAccess, "File " + fifo.string() + " was not found."},
        {"/dev/zero", "Error trying to open /dev/zero." + kAccess, "Error trying to open /dev/zero." + kAccess,
         "Error trying to open /dev/zero." + kAccess, "File /dev/zero was not found."},
        {huge, "Data file is not in Zembrook format.", "Pairings file is not in Zembrook format.",
         huge.string() + " is not in Zembrook format.\n\nThis file cannot be processed.",
         "File " + huge.string() + " is not in Zembrook format."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        const std::uint64_t readBefore = zbtest::BytesReadSoFar();
        run.files.ImportPath = zb::StoredFromPath(c.path);
        LoadImportList(run.pool, run.files, run.messages);
        EXPECT_TRUE(run.files.ErrorFlag);
        // One run serves all cases and its messages pile up, so the latest text is compared here
        // and not the number of boxes.
        EXPECT_EQ(run.port.LastText(), c.importText);

        run.files.PairingsSourcePath = zb::StoredFromPath(c.path);
        LoadPairingsFile(run.pool, run.files, run.messages);
        EXPECT_TRUE(run.files.ErrorFlag);
        EXPECT_EQ(run.port.LastText(), c.pairingsText);
        EXPECT_FALSE(run.files.PairingsFile.IsOpen());

        IncomingPlayerState incoming;
        ScriptedDuplicateDialog dialog;
        RecordingIntakeWindow window;
        // The intake is tied to the same pool, files and messages as the run, so the outcome of
        // LoadPickFile can be read from run below.
        PickIntake intake{run.pool, run.files, run.messages, incoming, dialog, window, true};
        LoadPickFile(intake);
        EXPECT_TRUE(run.files.ErrorFlag);
        EXPECT_EQ(run.port.LastText(), c.pickText);

        run.files.SelectedPoolPath = zb::StoredFromPath(c.path);
        CheckPoolOrgFile(run.files, run.messages);
        EXPECT_TRUE(run.files.ErrorFlag);
        EXPECT_EQ(run.port.LastText(), c.orgText);
        // Refused without reading it through: the device and the large file
        // would give far more.
        EXPECT_LT(zbtest::BytesReadSoFar() - readBefore, std::uint64_t{1} << 20);
    }
    // The pool saw every refused file, so a player added by any of them would show here.
    EXPECT_EQ(run.pool.Players.PlayerCount, 0);
}

TEST(LoadImportList, PathsAreStoredTextOpenedAsThisSystemsPaths) {
    SourceRun run;
    PoolFileContents parts;
    // The pool under test has 64 teams. A size of 16 forces a refusal that quotes the path, and
    // the 16 in the message also proves that the accented file name was really opened and read.
    parts.poolSize = 16;
    const fs::path p = run.Write("\xC3\x89quipe r\xC3\xA9sum\xC3\xA9.zb", PoolFileBytes(parts));  // UTF-8 on disk
    run.files.ImportPath = StoredFromPath(p);
    // The stored path is Windows-1252, one byte per letter: the two bytes C3 89 on disk become C9,
    // and C3 A9 becomes E9. When editing these strings, remember that a \x escape swallows any hex
    // digits that follow it, so a letter from a to f right after one would change the byte.
    ASSERT_NE(zbtest::BytesOf(run.files.ImportPath).find("\xC9quipe r\xE9sum\xE9.zb"), std::string::npos);
    LoadImportList(run.pool, run.files, run.messages);
    // Upper-casing is done on the stored bytes, so E9 turns into C9 and the accented letters
    // survive in the message.
    EXPECT_EQ(run.port.LastText(), Cp1252ToUpper(run.dir.string()) + "/\xC9QUIPE R\xC9SUM\xC9.ZB" +
                                       " is intended for a 16 team pool so it cannot be loaded into this pool."
                                       "\n\nThis file cannot be processed.");
}

TEST(LoadImportList, AFileShorterThanTheSetupRecordIsNoPoolFile) {
    SourceRun run;
    Bytes b = PoolFileBytes({});
    // At 9999 bytes the tag, version and pool size near the start are still intact, so the length
    // alone must cause the refusal.
    b.resize(9999);
    run.files.ImportPath = zb::StoredFromPath(run.Write("torn.zb", b));
    LoadImportList(run.pool, run.files, run.messages);
    EXPECT_TRUE(run.files.ErrorFlag);
    EXPECT_EQ(run.port.LastText(), "Data file is not in Zembrook format.");
}

TEST(LoadImportList, PassingTakesTheSummaryFieldsAndListsEveryWholeRecord) {
    SourceRun run;
    PoolFileContents parts;
    parts.players = {Player("First"), Player("  Second"), Player("Third")};
    // Player records are 500 bytes long, so 499 extra bytes are one short of a fourth record and
    // the count must stay at 3.
    parts.extraBytes = 499;  // a torn record is not read
    run.files.ImportPath = zb::StoredFromPath(run.Write("other.zb", PoolFileBytes(parts)));
    LoadImportList(run.pool, run.files, run.messages);

    EXPECT_FALSE(run.files.ErrorFlag);
    EXPECT_TRUE(run.port.boxes.empty());
    EXPECT_EQ(run.files.ImportTourneyName.RTrimmed(), "Spring Classic");
    EXPECT_EQ(run.files.ImportContactName.RTrimmed(), "Pat Admin");
    EXPECT_EQ(run.files.ImportRegionNames[0].RTrimmed(), "East");
    EXPECT_EQ(run.files.ImportRegionNames[3].RTrimmed(), "Midwest");
    const PlayerTable& t = run.pool.Players;
    ASSERT_EQ(t.ImportListCount, 3);
    // List entries count from 1, so three players need four slots.
    EXPECT_EQ(t.ImportListIds.size(), 4u);
    // The name keeps its two leading blanks and is padded to 50 characters; the list holds the
    // field as it stands in the file.
    EXPECT_EQ(t.ImportListIds[2].Str(), Pad50("  Second"));
    // The index grows by 500 with each record from 35001 for the first, so the third player gets
    // 35001 + 2 * 500 = 36001.
    EXPECT_EQ(t.ImportListIndex[1], 35001);
    EXPECT_EQ(t.ImportListIndex[3], 36001);
    EXPECT_FALSE(run.files.ImportFile.IsOpen());
}

TEST(LoadImportList, NoPlayersKeepsTheArraysAtTheCapacity) {
    SourceRun run;
    run.files.ImportPath = zb::StoredFromPath(run.Write("empty.zb", PoolFileBytes({})));
    LoadImportList(run.pool, run.files, run.messages);
    EXPECT_FALSE(run.files.ErrorFlag);
    EXPECT_EQ(run.pool.Players.ImportListCount, 0);
    // With players the arrays are sized to the count plus one. With none they keep the capacity of
    // 1000 plus the unused slot 0.
    EXPECT_EQ(run.pool.Players.ImportListIds.size(), 1001u);
}

TEST(LoadImportList, FifteenHundredPlayersGrowTheCapacityAndAreAllListed) {
    SourceRun run;
    PoolFileContents parts;
    for (int k = 1; k <= 1500; ++k) parts.players.push_back(Player("Player " + std::to_string(k)));
    run.files.ImportPath = zb::StoredFromPath(run.Write("big.zb", PoolFileBytes(parts)));
    LoadImportList(run.pool, run.files, run.messages);
    const PlayerTable& t = run.pool.Players;
    EXPECT_FALSE(run.files.ErrorFlag);
    // 1500 names do not fit the starting capacity of 1000, which goes up to 2000, while the list
    // itself is sized to the 1500 names and slot 0.
    EXPECT_EQ(t.PlayerCapacity, 2000);
    ASSERT_EQ(t.ImportListCount, 1500);
    EXPECT_EQ(t.ImportListIds.size(), 1501u);
    // 1000 and 1001 lie on either side of the old capacity, where growing the arrays could lose or
    // shift an entry.
    for (int k : {1, 1000, 1001, 1500}) {
        EXPECT_EQ(t.ImportListIds[static_cast<std::size_t>(k)].RTrimmed(), "Player " + std::to_string(k));
        // For player 1500 this is 35001 + 500 * 1499 = 784501, far beyond 16 bits, so the index
        // needs a wider type.
        EXPECT_EQ(t.ImportListIndex[static_cast<std::size_t>(k)], 35001 + 500 * (k - 1));
    }
    // Listing another pool's players does not add them to this one.
    EXPECT_EQ(t.PlayerCount, 0);
}

TEST(LoadImportList, TheSourceIsOpenedForReadingOnly) {
    SourceRun run;
    PoolFileContents parts;
    parts.players = {Player("A")};
    const Bytes before = PoolFileBytes(parts);
    run.files.ImportPath = zb::StoredFromPath(run.Write("ro.zb", before));
    // OpenImportFile is called directly because LoadImportList closes the file again before it
    // returns, which would leave nothing to write to.
    ASSERT_TRUE(OpenImportFile(run.files, run.messages));
    const std::array<std::uint8_t, 1> x{'X'};
    EXPECT_THROW(run.files.ImportFile.WriteAt(1, x), ZbError);
    CloseImportFile(run.files, run.messages);
    // The bytes are compared after closing, so anything still held back in a buffer would have
    // reached the disk by then.
    EXPECT_EQ(ReadFile(zb::PathFromStored(run.files.ImportPath)), before);
}

TEST(LoadImportList, AMissingSourceIsReportedAndNeverCreated) {
    SourceRun run;
    run.files.ImportPath = zb::StoredFromPath((run.dir / "nothere.zb"));
    LoadImportList(run.pool, run.files, run.messages);
    EXPECT_TRUE(run.files.ErrorFlag);
    EXPECT_EQ(run.port.LastText(),
              "Error trying to open " + zbtest::BytesOf(run.files.ImportPath) + ".\n\nError: 53/File not found");
    // A file that cannot be opened is shown with the Critical icon, whereas the header refusals
    // above use Information.
    EXPECT_EQ(run.port.boxes[0].icon, MessageIcon::Critical);
    EXPECT_FALSE(fs::exists(zb::PathFromStored(run.files.ImportPath)));
}

// ---- Load Pairings/Results sources -------------------------------------------

Bytes MessageFile(const std::string& body) {
    Bytes b;
    // The leading mark is what sets a message reply apart from a pairings file. The end mark is
    // left to the caller, so that tests can vary it, move it or put text after it.
    const std::string s = "<MESSAGE>" + body;
    b.assign(s.begin(), s.end());
    return b;
}

// A server may answer with a text instead of pairings. The text runs from the opening mark to the
// first end mark, in upper, lower or mixed case, and is trimmed at both ends; what follows is
// dropped, even 3000 more characters. ErrorFlag is set although the box is mere information, so
// the caller knows that no pairings were loaded.
TEST(LoadPairingsFile, AMessageReplyShowsItsTextAndLoadsNothing) {
    struct Case {
        std::string body;
        std::string shown;
    } cases[] = {
        {"   The 2002 results are not posted yet.  <END>", "The 2002 results are not posted yet."},
        {"Try again after Sunday.<end>ignored<END>", "Try again after Sunday."},
        {"Line one\nline two <End>" + std::string(3000, 'x'), "Line one\nline two"},
    };
    for (const Case& c : cases) {
        SourceRun run;
        run.files.PairingsSourcePath = zb::StoredFromPath(run.Write("tempftp.dat", MessageFile(c.body)));
        LoadPairingsFile(run.pool, run.files, run.messages);
        EXPECT_TRUE(run.files.ErrorFlag);
        ASSERT_EQ(run.port.boxes.size(), 1u);
        EXPECT_EQ(run.port.boxes[0].icon, MessageIcon::Information);
        EXPECT_EQ(run.port.boxes[0].text, c.shown);
        EXPECT_FALSE(run.files.PairingsFile.IsOpen());
    }
}

TEST(LoadPairingsFile, AMessageWithoutItsEndIsAReadFailure) {
    SourceRun run;
    // The end mark lies past the 1000 characters that are looked at.
    std::string body(1000, 'y');
    // The end mark is there, but out of reach: the search stops before it, so the file counts as
    // having none.
    body.append("<END>");
    run.files.PairingsSourcePath = zb::StoredFromPath(run.Write("m.dat", MessageFile(body)));
    LoadPairingsFile(run.pool, run.files, run.messages);
    EXPECT_TRUE(run.files.ErrorFlag);
    ASSERT_EQ(run.port.boxes.size(), 1u);
    // An unfinished message is treated as a failed read with error 321 and the Critical icon, and
    // none of its text is shown.
    EXPECT_EQ(run.port.boxes[0].icon, MessageIcon::Critical);
    EXPECT_EQ(run.port.boxes[0].text, "Error trying to read pairings data from " + zbtest::BytesOf(run.files.PairingsSourcePath) +
                                          ".\n\nError: 321/Invalid file format");
}

TEST(LoadPairingsFile, HeaderChecksRefuseWithTheirMessages) {
    struct Case {
        const char* what;
        // The changes patch the finished file bytes at their positions: the tag at 72, the version
        // at 76 and the pool size at 79. The file has already been built when they run, so
        // altering the PoolFileContents argument would have no effect.
        std::function<void(PoolFileContents&, Bytes&)> change;
        std::string message;
    } cases[] = {
        {"no tag, no message", [](PoolFileContents&, Bytes& b) { Put16(b, 72, 1); },
         "Pairings file is not in Zembrook format."},
        {"too short for the pairings", [](PoolFileContents&, Bytes& b) { b.resize(19999); },
         "Pairings file is not in Zembrook format."},
        {"older", [](PoolFileContents&, Bytes& b) { PutText(b, 76, "5", 3); },
         "%U was created with a older version of Zembrook.\n\nPairings File Version: 5.0\nProgram Version:  "
         "2002\n\nThis file cannot be loaded."},
        {"newer", [](PoolFileContents&, Bytes& b) { PutText(b, 76, "9.5", 3); },
         "%U was created with a newer version of Zembrook.\n\nPairings File Version: 9.5\nProgram Version:  "
         "2002\n\nThis file cannot be loaded."},
        {"pool size", [](PoolFileContents&, Bytes& b) { Put16(b, 79, 16); },
         "%U is intended for a 16 team pool so it cannot be used for this pool."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SourceRun run;
        PoolFileContents parts;
        Bytes b = PoolFileBytes(parts);
        c.change(parts, b);
        const fs::path p = run.Write("pairings.zb", b);
        run.files.PairingsSourcePath = zb::StoredFromPath(p);
        LoadPairingsFile(run.pool, run.files, run.messages);
        const std::string expected = WithPath(c.message, p);
        EXPECT_TRUE(run.files.ErrorFlag);
        ASSERT_EQ(run.port.boxes.size(), 1u);
        EXPECT_EQ(run.port.boxes[0].text, expected);
        EXPECT_FALSE(run.files.PairingsFile.IsOpen());
    }
}

// LoadImportList refuses a different team count outright, but here the user may go on. Yes leaves
// ErrorFlag clear and the file open for the caller to read from; No sets the flag and closes it.
TEST(LoadPairingsFile, ADifferentTeamCountAsksAndYesKeepsTheFileOpen) {
    for (int answer : {kAnswerYes, kAnswerNo}) {
        SourceRun run;
        PoolFileContents parts;
        parts.realTeamCount = 60;
        run.files.PairingsSourcePath = zb::StoredFromPath(run.Write("p.zb", PoolFileBytes(parts)));
        run.port.answers = {answer};
        // The pointer is set to the hourglass before the call and checked afterwards, because
        // asking a question must not lose the busy pointer of the work that goes on.
        run.port.pointer = kPointerHourglass;
        LoadPairingsFile(run.pool, run.files, run.messages);
        ASSERT_EQ(run.port.boxes.size(), 1u);
        const auto& q = run.port.boxes[0];
        EXPECT_TRUE(q.question);
        EXPECT_EQ(q.title, "Load Pairings");
        EXPECT_EQ(q.icon, MessageIcon::Exclamation);
        EXPECT_EQ(q.text,
                  "The tournament size in the pairings file does not match the tournament size of your pool.\n\n"
                  "Pairings File Pool Size: 60\nYour Pool Size:  64\n\nIf you continue, your pool size will be "
                  "changed to reflect the size of pairings file.\n\nContinue anyway?");
        EXPECT_EQ(run.messages.MsgBoxAnswer, answer);
        EXPECT_EQ(run.port.pointer, kPointerHourglass);
        EXPECT_EQ(run.files.ErrorFlag, answer == kAnswerNo);
        EXPECT_EQ(run.files.PairingsFile.IsOpen(), answer == kAnswerYes);
    }
}

TEST(LoadPairingsFile, APassedSourceStaysOpenForReadingOnly) {
    SourceRun run;
    const Bytes before = PoolFileBytes({});
    run.files.PairingsSourcePath = zb::StoredFromPath(run.Write("p.zb", before));
    LoadPairingsFile(run.pool, run.files, run.messages);
    EXPECT_FALSE(run.files.ErrorFlag);
    EXPECT_TRUE(run.port.boxes.empty());
    // Unlike an import source, a source that passes is handed on open, so the caller has to end
    // with ClosePairingsFile.
    ASSERT_TRUE(run.files.PairingsFile.IsOpen());
    const std::array<std::uint8_t, 1> x{'X'};
    EXPECT_THROW(run.files.PairingsFile.WriteAt(10001, x), ZbError);
    ClosePairingsFile(run.files, run.messages);
    EXPECT_FALSE(run.files.PairingsFile.IsOpen());
    EXPECT_EQ(ReadFile(zb::PathFromStored(run.files.PairingsSourcePath)), before);
}

// ---- The pool organiser's pool ------------------------------------------------

TEST(CheckPoolOrgFile, MissingHiddenAndForeignFilesAreRefused) {
    SourceRun run;
    // The contents are those of a good pool file, so the dot at the start of its name is the only
    // reason to refuse it. Hidden files are reported as not found.
    const fs::path hidden = run.Write(".hidden.zb", PoolFileBytes({}));
    const fs::path missing = run.dir / "missing.zb";
    Bytes foreign = PoolFileBytes({});
    // Clears the format tag and leaves the rest sound, so the file is found but not accepted.
    Put16(foreign, 72, 0);
    const fs::path notPool = run.Write("notes.zb", foreign);
    // 50 bytes end before the tag at 72, so the check has to cope with a header that is cut off.
    const fs::path tiny = run.Write("tiny.zb", Bytes(50, 'a'));

    struct Case {
        fs::path path;
        std::string message;
    } cases[] = {
        {hidden, "File " + hidden.string() + " was not found."},
        {missing, "File " + missing.string() + " was not found."},
        {run.dir, "File " + run.dir.string() + " was not found."},
        {notPool, "File " + notPool.string() + " is not in Zembrook format."},
        {tiny, "File " + tiny.string() + " is not in Zembrook format."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        // One run is used for all cases, so the boxes are emptied first; otherwise the count of
        // one below would fail from the second case on.
        run.port.boxes.clear();
        run.files.SelectedPoolPath = zb::StoredFromPath(c.path);
        CheckPoolOrgFile(run.files, run.messages);
        EXPECT_TRUE(run.files.ErrorFlag);
        ASSERT_EQ(run.port.boxes.size(), 1u);
        EXPECT_EQ(run.port.boxes[0].icon, MessageIcon::Information);
        EXPECT_EQ(run.port.boxes[0].text, c.message);
        EXPECT_FALSE(run.files.PoolOrgFile.IsOpen());
    }
    // Looking for a file must not create it.
    EXPECT_FALSE(fs::exists(missing));
}

TEST(CheckPoolOrgFile, APoolFileStaysOpen) {
    SourceRun run;
    run.files.SelectedPoolPath = zb::StoredFromPath(run.Write("club.zb", PoolFileBytes({})));
    CheckPoolOrgFile(run.files, run.messages);
    EXPECT_FALSE(run.files.ErrorFlag);
    EXPECT_TRUE(run.port.boxes.empty());
    EXPECT_TRUE(run.files.PoolOrgFile.IsOpen());
    // A pool that passes stays open until the caller closes it.
    ClosePoolOrgFile(run.files, run.messages);
    EXPECT_FALSE(run.files.PoolOrgFile.IsOpen());
}

TEST(OpenTempFtpFile, OpensTheDownloadBufferOfTheProgramFolderOrSaysSo) {
    SourceRun run;
    // The first call comes before the file exists. It must fail with error 53, name the file
    // without its folder and leave no empty file behind.
    EXPECT_FALSE(OpenTempFtpFile(run.files, run.messages, run.dir));
    EXPECT_TRUE(run.files.ErrorFlag);
    EXPECT_EQ(run.port.LastText(), "Error trying to open tempftp.dat.\n\nError: 53/File not found");
    EXPECT_FALSE(fs::exists(run.dir / "tempftp.dat"));

    // One line ends in CR LF and the other in LF alone. Both must come back without their line
    // end.
    const std::string text = "7\r\nline two\n";
    run.Write("tempftp.dat", Bytes(text.begin(), text.end()));
    ASSERT_TRUE(OpenTempFtpFile(run.files, run.messages, run.dir));
    std::string line;
    ASSERT_TRUE(run.files.TempFtpFile.ReadLine(line));
    EXPECT_EQ(line, "7");
    ASSERT_TRUE(run.files.TempFtpFile.ReadLine(line));
    EXPECT_EQ(line, "line two");
    // The newline after the last line does not start another, empty one, so the third read reports
    // the end.
    EXPECT_FALSE(run.files.TempFtpFile.ReadLine(line));
}

}  // namespace
}  // namespace zb::test
