// Remote pick files: every check of the processing with its message, the
// player taken in, and the status byte written back while every other byte
// of the file stays.
#include <gtest/gtest.h>

#include "IntakeFixtures.h"
#include "support/TestEnv.h"
#include "support/TypedIds.h"

namespace zb::test {
namespace {

namespace fs = std::filesystem;

// The chooser that hands back a fixed list of paths.
class FixedChooser : public ImportFileChooser {
public:
    // Handed back unchanged on each call, so a test sets it before the selection runs. The
    // requests are kept so that title, filter and selection mode can be checked afterwards.
    FileChooserResult result;
    std::vector<FileChooserRequest> requests;
    FileChooserResult ChooseImportFile(const FileChooserRequest& r) override {
        requests.push_back(r);
        return result;
    }
};

// Counts the calls instead of opening anything, so a test can also prove that no window was
// opened.
class RecordingWindows : public ImportWindows {
public:
    void ShowWebIntake() override { ++webIntake; }
    void ShowImportWindow() override { ++importWindow; }
    int webIntake = 0;
    int importWindow = 0;
};

// One complete intake over a fresh pool and its own temporary folder. The order of the members
// matters: messages is built on port, and intake on the pool, files, messages, incoming, dialog
// and window above it, so those must be declared first. The tests read results straight from these
// members after a load.
struct PickRun {
    Pool pool = IntakePool();
    zbtest::FakeMessagePort port;
    Messages messages{port};
    SourceFiles files;
    IncomingPlayerState incoming;
    ScriptedDuplicateDialog dialog;
    RecordingIntakeWindow window;
    PickIntake intake{pool, files, messages, incoming, dialog, window, true};
    fs::path dir = zbtest::MakeTempDir("pick");

    // Returns the full path, so the caller can load the file and later compare its bytes with the
    // ones written.
    fs::path Write(const std::string& name, const Bytes& bytes) {
        const fs::path p = dir / name;
        WriteFile(p, bytes);
        return p;
    }
    // The chooser of `kind` hands back paths (none: cancelled).
    FixedChooser chooser;
    RecordingWindows windows;
    // Takes the whole route through the chooser, with the closing count message and the import
    // windows. An empty list stands for a cancelled dialog, so this helper cannot produce the
    // Failed outcome.
    void Select(ImportSource kind, std::vector<std::string> paths) {
        files.ImportSourceKind = kind;
        chooser.result.outcome =
            paths.empty() ? FileChooserResult::Outcome::Cancelled : FileChooserResult::Outcome::Chosen;
        // Without this, a second selection in the same run would also hand back the paths of the
        // first.
        chooser.result.Paths.clear();
        for (const std::string& p : paths) chooser.result.Paths.push_back(zb::StoredFromPath(std::filesystem::path(p)));
        SelectImportFile(intake, chooser, windows);
    }
    // Goes straight to the load of one file, with no chooser and no closing count. The sorted
    // player list is refilled first, because a test adds its players directly to the pool and the
    // list would not know them otherwise.
    void Load(const fs::path& p) {
        RefillSortedPlayers(pool.Players, incoming.SortedPlayers);
        files.ImportPath = zb::StoredFromPath(p);
        LoadPickFile(intake);
    }
};

TEST(ProcessPickFile, StoresThePlayerAndMarksOnlyTheStatusByte) {
    PickRun run;
    AddPlayers(run.pool, {"Ann"});
    PickFileParts parts;
    // The record counts games from 0 and the player table from 1, so Picks[0] is checked below as
    // PlayerPicks[2][1].
    parts.player.Picks[0] = 1;
    parts.player.TieBreaker = 141;
    parts.player.StandardAdjust = 9;  // never taken from outside for a new player
    const Bytes before = PickFileBytes(parts);
    const fs::path p = run.Write("robin.zbp", before);

    run.Load(p);

    EXPECT_FALSE(run.files.ErrorFlag);
    EXPECT_TRUE(run.port.boxes.empty());
    const PlayerTable& t = run.pool.Players;
    // Ann is player 1, so the player from the file must be number 2. The size is asserted because
    // the lines below index entry 2.
    ASSERT_EQ(t.PlayerCount, 2);
    EXPECT_EQ(t.PlayerIds[2].RTrimmed(), "Robin Fox");
    EXPECT_EQ(t.PlayerInfo1Values[2].RTrimmed(), "robin@example.org");
    EXPECT_EQ(t.PlayerPicks[2][1], 1);
    EXPECT_EQ(t.PlayerTieBreakers[2], 141);
    EXPECT_EQ(t.PlayerStandardAdjust[2], 0);
    EXPECT_TRUE(run.pool.PoolChanged);
    // A new player gets one node in the window, whose second value is the player's number. The
    // same number is then selected.
    ASSERT_EQ(run.window.nodes.size(), 1u);
    EXPECT_EQ(run.window.nodes[0].second, 2);
    EXPECT_EQ(run.window.selected, std::vector<int>{2});
    EXPECT_EQ(run.window.forced, std::vector<bool>{true});
    EXPECT_EQ(run.window.countShown, 1);
    // The file must be closed by the time the load returns. The bytes are read back from disk
    // next, so the written status has to have arrived there.
    EXPECT_FALSE(run.files.ImportFile.IsOpen());

    const Bytes after = ReadFile(p);
    ASSERT_EQ(after.size(), 700u);
    EXPECT_EQ(after[55], 'C');
    // The expected file is built from the original bytes with only offset 55 changed, so a stray
    // write anywhere else in the 700 bytes fails the comparison.
    Bytes expected = before;
    expected[55] = 'C';
    EXPECT_EQ(after, expected);
}

// Each check in order: the file is refused with its message and left byte-identical.
TEST(ProcessPickFile, EachRefusalShowsItsMessageAndLeavesTheFileAsItWas) {
    // Each change spoils an otherwise acceptable file, so the message can only come from the check
    // that the case names.
    struct Case {
        const char* what;
        std::function<void(PickFileParts&)> change;
        std::string message;  // "%P" the path, "%U" the upper-cased path
    } cases[] = {
        {"format tag", [](PickFileParts& s) { s.tag = 17175; },
         "%P is not in Zembrook format.\n\nThis file cannot be processed."},
        {"version", [](PickFileParts& s) { s.version = "6"; },
         "%U was created with a different version of Zembrook.\n\nData File Version: 6.0\nProgram Version:  "
         "2002\n\nThis file cannot be processed."},
        {"newer version", [](PickFileParts& s) { s.version = "8.1"; },
         "%U was created with a different version of Zembrook.\n\nData File Version: 8.1\nProgram Version:  "
         "2002\n\nThis file cannot be processed."},
        {"pool size", [](PickFileParts& s) { s.poolSize = 32; },
         "%U is intended for a 32 team pool so it cannot be loaded into this pool.\n\nThis file cannot be "
         "processed."},
        {"team count", [](PickFileParts& s) { s.realTeamCount = 65; },
         "%U is intended for a 65 team pool so it cannot be loaded into this pool.\n\nThis file will be skipped."},
        // The first failing check wins.
        {"pool size before team count", [](PickFileParts& s) {
             // Both values are wrong here. The message must name 16 and not 12, and end with
             // "cannot be processed" where the team count check says "will be skipped".
             s.poolSize = 16;
             s.realTeamCount = 12;
         },
         "%U is intended for a 16 team pool so it cannot be loaded into this pool.\n\nThis file cannot be "
         "processed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PickRun run;
        PickFileParts parts;
        c.change(parts);
        const Bytes before = PickFileBytes(parts);
        const fs::path p = run.Write("entry.zbp", before);
        run.Load(p);

        // The folder differs from run to run, so the placeholders are filled in only once the path
        // is known.
        const std::string expected = WithPath(c.message, p);

        EXPECT_TRUE(run.files.ErrorFlag);
        // Exactly one box means that the checks stop at the first failure. A load that went on
        // would show a second message in the last case.
        ASSERT_EQ(run.port.boxes.size(), 1u);
        EXPECT_EQ(run.port.boxes[0].icon, MessageIcon::Information);
        EXPECT_EQ(run.port.boxes[0].text, expected);
        EXPECT_EQ(run.pool.Players.PlayerCount, 0);
        EXPECT_FALSE(run.pool.PoolChanged);
        EXPECT_EQ(ReadFile(p), before);
        EXPECT_FALSE(run.files.ImportFile.IsOpen());
    }
}

TEST(ProcessPickFile, AShortOrEmptyFileIsNotAPickFile) {
    // An empty file, one that ends before the status byte at offset 55, and one that is a single
    // byte short of the 700.
    for (std::size_t size : {0u, 52u, 699u}) {
        PickRun run;
        Bytes b = PickFileBytes({});
        // Cutting a good file leaves its remaining bytes valid, so the length is the only thing
        // that can cause the refusal. The bytes read back must match the cut version, which also
        // shows that the file was not padded.
        b.resize(size);
        const fs::path p = run.Write("short.zbp", b);
        run.Load(p);
        EXPECT_TRUE(run.files.ErrorFlag);
        EXPECT_EQ(run.port.LastText(), p.string() + " is not in Zembrook format.\n\nThis file cannot be processed.");
        EXPECT_EQ(ReadFile(p), b);
    }
}

TEST(ProcessPickFile, AdministratorNameComparedTrimmedAndExactly) {
    {
        PickRun run;  // only surrounding blanks differ: no question
        PickFileParts parts;
        parts.admin = "   Pat Admin";
        run.Load(run.Write("a.zbp", PickFileBytes(parts)));
        EXPECT_FALSE(run.files.ErrorFlag);
        EXPECT_TRUE(run.port.boxes.empty());
    }
    // Each answer gets its own run, since a Yes stores a player and would change the starting
    // point of the other.
    for (int answer : {kAnswerNo, kAnswerYes}) {
        PickRun run;  // letter case differs: asked
        PickFileParts parts;
        // Administrator names differ by case alone here and that is enough to ask, unlike player
        // IDs, where "robin fox" and "Robin Fox" are the same player.
        parts.admin = "PAT ADMIN";
        const Bytes before = PickFileBytes(parts);
        const fs::path p = run.Write("b.zbp", before);
        // The answer has to be queued before the load, because the question is asked in the middle
        // of it.
        run.port.answers = {answer};
        // The load starts under an hourglass, and the same pointer must be in place once the
        // question has been answered.
        run.port.pointer = kPointerHourglass;
        run.Load(p);
        ASSERT_EQ(run.port.boxes.size(), 1u);
        const auto& q = run.port.boxes[0];
        EXPECT_TRUE(q.question);
        EXPECT_EQ(q.title, "Process Message");
        EXPECT_EQ(q.icon, MessageIcon::Question);
        EXPECT_EQ(q.text,
                  "This entry for Robin Fox was generated using a pool file from a different administrator whose "
                  "name is PAT ADMIN.\n\nProcessing this file may have unexpected results due to differences in "
                  "the pool between your settings and those used by the other administrator.\n\nDo you want to "
                  "process it anyway?");
        EXPECT_EQ(run.port.pointer, kPointerHourglass);
        if (answer == kAnswerNo) {
            // Declining counts as a refusal: the error flag is set, nobody is added and the status
            // byte stays as it was.
            EXPECT_TRUE(run.files.ErrorFlag);
            EXPECT_EQ(run.pool.Players.PlayerCount, 0);
            EXPECT_EQ(ReadFile(p), before);
        } else {
            EXPECT_FALSE(run.files.ErrorFlag);
            EXPECT_EQ(run.pool.Players.PlayerCount, 1);
        }
    }
}

TEST(ProcessPickFile, AlreadyProcessedFilesAreAskedAboutOnlyWhenTheSettingSaysSo) {
    {
        PickRun run;
        // With the setting off, a file marked 'C' loads without a question, just like a fresh one.
        run.intake.RemotePickAlreadyProcessedWarn = false;
        PickFileParts parts;
        parts.status = 'C';
        run.Load(run.Write("c.zbp", PickFileBytes(parts)));
        EXPECT_FALSE(run.files.ErrorFlag);
        EXPECT_TRUE(run.port.boxes.empty());
    }
    for (char status : {'C', 'X'}) {  // anything but "I" counts as processed
        PickRun run;
        PickFileParts parts;
        parts.status = status;
        const Bytes before = PickFileBytes(parts);
        const fs::path p = run.Write("d.zbp", before);
        // Only No is tested here, so the file must keep the status it came with, be it 'C' or 'X'.
        run.port.answers = {kAnswerNo};
        run.Load(p);
        ASSERT_EQ(run.port.boxes.size(), 1u);
        EXPECT_EQ(run.port.boxes[0].text,
                  "This entry for Robin Fox has already been processed.\n\nDo you want to process it again?");
        EXPECT_EQ(run.port.boxes[0].title, "Process Message");
        EXPECT_TRUE(run.files.ErrorFlag);
        EXPECT_EQ(ReadFile(p), before);
    }
}

TEST(ProcessPickFile, ASkippedPlayerLeavesTheFileUnmarkedWithoutAMessage) {
    PickRun run;
    AddPlayers(run.pool, {"robin fox"});
    // With action 1 a player who is already in the pool is skipped. The default parts hold "Robin
    // Fox", which matches "robin fox" because case does not count.
    run.pool.Setup.DuplicateFoundAction = 1;
    const Bytes before = PickFileBytes({});
    const fs::path p = run.Write("e.zbp", before);
    run.Load(p);
    // The flag is set although no box was shown. It tells that nothing was stored from the file,
    // not that the user has seen a message.
    EXPECT_TRUE(run.files.ErrorFlag);
    EXPECT_TRUE(run.port.boxes.empty());
    EXPECT_EQ(ReadFile(p), before);
    EXPECT_EQ(run.pool.Players.PlayerCount, 1);
}

TEST(ProcessPickFile, AnUpdateSelectsTheExistingPlayerAndAddsNoNode) {
    PickRun run;
    // The match sits between two others, so selecting the first or the last player by mistake
    // would not give the expected 2.
    AddPlayers(run.pool, {"Ann", "Robin Fox", "Cy"});
    // Action 2 updates the player found, so the count stays at 3 and the existing node is reused.
    run.pool.Setup.DuplicateFoundAction = 2;
    run.Load(run.Write("f.zbp", PickFileBytes({})));
    EXPECT_FALSE(run.files.ErrorFlag);
    EXPECT_EQ(run.pool.Players.PlayerCount, 3);
    EXPECT_TRUE(run.window.nodes.empty());
    EXPECT_EQ(run.window.selected, std::vector<int>{2});
}

TEST(ProcessPickFile, AnEmptyPlayerIdIsRefused) {
    PickRun run;
    PickFileParts parts;
    // Everything else in the file is valid, so the load gets as far as the player and fails on the
    // ID alone.
    parts.player.PlayerId = "";
    const Bytes before = PickFileBytes(parts);
    const fs::path p = run.Write("g.zbp", before);
    run.Load(p);
    EXPECT_TRUE(run.files.ErrorFlag);
    EXPECT_EQ(run.port.LastText(), p.string() + " does not hold a player ID.\n\nThis file will be skipped.");
    EXPECT_EQ(run.pool.Players.PlayerCount, 0);
    EXPECT_EQ(ReadFile(p), before);
}

// A pick file keeps any byte of its ID: a line break or tab, another space,
// a C1 control of the code page's gaps, the other form of a case pair. Each
// is the player on file; an ID that shows no letter is refused as none.
TEST(ProcessPickFile, AnIdIsThePlayerOnFileOrRefusedAsNone) {
    // The IDs are put in the form the table stores. Their order fixes the player numbers that are
    // worked out below.
    std::vector<std::string> onFile;
    for (const std::u32string& id : zbtest::TypedIdsOnFile()) onFile.push_back(zbtest::LettersAsStored(id));
    for (const zbtest::TypedId& id : zbtest::TypedIds()) {
        // IDs that a pick file cannot hold are left out, and so are those of the direction control
        // kind.
        if (id.kind == zbtest::TypedIdKind::DirectionControl || !zbtest::FileHolds(id.typed)) continue;
        SCOPED_TRACE(id.label);
        PickRun run;
        AddPlayers(run.pool, onFile);
        run.pool.Setup.DuplicateFoundAction = 2;
        run.pool.Setup.DuplicateNotFoundAction = 2;
        PickFileParts parts;
        parts.player.PlayerId = zbtest::LettersAsStored(id.typed);
        const fs::path p = run.Write("id.zbp", PickFileBytes(parts));
        run.Load(p);
        // This holds for both outcomes: a match updates a player in place and a refusal stores
        // nothing. One player more would mean that an ID was not recognised.
        EXPECT_EQ(run.pool.Players.PlayerCount, static_cast<int>(onFile.size()));
        // An empty onFile marks an ID that must be refused as missing, so there is no player to
        // look up afterwards.
        if (id.onFile.empty()) {
            EXPECT_TRUE(run.files.ErrorFlag);
            EXPECT_EQ(run.port.LastText(), p.string() + " does not hold a player ID.\n\nThis file will be skipped.");
            continue;
        }
        EXPECT_FALSE(run.files.ErrorFlag) << run.port.LastText();
        const auto player = std::find(onFile.begin(), onFile.end(), zbtest::LettersAsStored(id.onFile));
        // The vector counts from 0 and the table from 1: an ID at offset 0 belongs to player 1,
        // one at offset 4 to player 5.
        EXPECT_EQ(run.window.selected, std::vector<int>{static_cast<int>(player - onFile.begin()) + 1});
        // The update stores the ID as it came, one line.
        const std::string stored = run.pool.Players.PlayerIds[static_cast<std::size_t>(player - onFile.begin()) + 1].RTrimmed();
        // The ID is read back after the update, and none of these bytes may have survived in it.
        EXPECT_EQ(stored.find_first_of("\t\n\r\x81\x8D\x8F\x90\x9D"), std::string::npos) << stored;
    }
}

TEST(LoadPickFile, AMissingPathIsReportedAndNeverCreated) {
    PickRun run;
    // The folder exists and only the file is missing, which gives error 53 and not a path error.
    const fs::path p = run.dir / "gone.zbp";
    run.Load(p);
    EXPECT_TRUE(run.files.ErrorFlag);
    ASSERT_EQ(run.port.boxes.size(), 1u);
    EXPECT_EQ(run.port.boxes[0].icon, MessageIcon::Critical);
    EXPECT_EQ(run.port.boxes[0].text, "Error trying to open " + p.string() + ".\n\nError: 53/File not found");
    // An open that creates what it cannot find would leave an empty file behind.
    EXPECT_FALSE(fs::exists(p));
}

// The four files are taken in the order given. Una becomes player 1, 2.zbp is refused with a
// message, Val becomes player 2, and 4.zbp is skipped silently as a duplicate. That makes two
// players and two boxes.
TEST(SelectImportFile, RemotePicksLoadsEveryChosenFileAndCountsTheStoredOnes) {
    PickRun run;
    PickFileParts good1;
    good1.player = Player("Una");
    PickFileParts good2;
    good2.player = Player("Val");
    good2.player.Picks[0] = 7;   // outside game 1's lines
    good2.player.Picks[62] = 9;  // outside the final's sides
    PickFileParts bad;
    bad.poolSize = 32;
    PickFileParts dup;
    // The pool starts without players, so this match is found only if a player stored from an
    // earlier file of the batch is already known when the later one is read.
    dup.player = Player("una");  // a duplicate of the first of this batch
    run.pool.Setup.DuplicateFoundAction = 1;

    run.Select(ImportSource::RemotePicks, {run.Write("1.zbp", PickFileBytes(good1)).string(), run.Write("2.zbp", PickFileBytes(bad)).string(),
                     run.Write("3.zbp", PickFileBytes(good2)).string(), run.Write("4.zbp", PickFileBytes(dup)).string()});

    ASSERT_EQ(run.chooser.requests.size(), 1u);
    EXPECT_EQ(run.chooser.requests[0].Title, "Load Remote Picks");
    EXPECT_EQ(run.chooser.requests[0].Filter, "Remote Pick Files (*.zbp)|*.zbp|All Files (*.*)|*.*");
    EXPECT_EQ(run.chooser.requests[0].InitialFileName, "*.zbp");
    EXPECT_TRUE(run.chooser.requests[0].MultiSelect);

    EXPECT_EQ(run.pool.Players.PlayerCount, 2);
    // Both bad picks turn into "no pick", but the value for that depends on the game: 16 in game 1
    // and 2 in the final, game 63. A 16 stored for the final would be wrong.
    EXPECT_EQ(run.pool.Players.PlayerPicks[2][1], 16);
    EXPECT_EQ(run.pool.Players.PlayerPicks[2][63], 2);
    ASSERT_EQ(run.port.boxes.size(), 2u);  // the refused file, then the count
    EXPECT_EQ(run.port.boxes[1].text,
              "The picks for 2 remote players have been successfully loaded.\n\nPicks that do not fit the bracket "
              "were found for 1 of these players; those games were stored as no pick.");
    // A skipped duplicate keeps its 'I', so it can be loaded later without being asked about,
    // while the stored one is marked.
    EXPECT_EQ(ReadFile(run.dir / "4.zbp")[55], 'I');
    EXPECT_EQ(ReadFile(run.dir / "3.zbp")[55], 'C');
    EXPECT_EQ(run.port.pointer, kPointerDefault);  // the import is over
    // The counters only go up, so a sum of 0 means that neither window was opened.
    EXPECT_EQ(run.windows.webIntake + run.windows.importWindow, 0);
}

TEST(SelectImportFile, ContradictingPicksAreStoredAsNoPickAndCounted) {
    PickRun run;
    PickFileParts both;
    both.player = Player("Both sides");
    // Pairs of game and pick, with games counted from 1. Game 1 goes to team 0, yet games 33 and
    // 49 name team 1, which is already out. Games 2 and 34 lie off that path.
    for (auto [g, v] : {std::pair{1, 0}, {33, 1}, {49, 1}, {2, 2}, {34, 5}}) {
        both.player.Picks[static_cast<std::size_t>(g - 1)] = static_cast<std::int16_t>(v);
    }
    PickFileParts sound;
    sound.player = Player("Sound");
    // Team 1 wins games 1, 33, 49 and 57. The 0 in games 61 and 63 must not be taken for a
    // contradiction of that 1, so all six picks have to be stored unchanged.
    for (auto [g, v] : {std::pair{1, 1}, {33, 1}, {49, 1}, {57, 1}, {61, 0}, {63, 0}}) {
        sound.player.Picks[static_cast<std::size_t>(g - 1)] = static_cast<std::int16_t>(v);
    }
    run.Select(ImportSource::RemotePicks, {run.Write("both.zbp", PickFileBytes(both)).string(),
                     run.Write("sound.zbp", PickFileBytes(sound)).string()});

    ASSERT_EQ(run.pool.Players.PlayerCount, 2);
    const PickRow& b = run.pool.Players.PlayerPicks[1];
    EXPECT_EQ(b[1], 0);    // the first pick of the path stands
    EXPECT_EQ(b[33], 16);  // the team it eliminated, and the path after it
    EXPECT_EQ(b[49], 16);
    EXPECT_EQ(b[2], 2);    // off the path
    EXPECT_EQ(b[34], 5);   // game 3 has no pick, so nothing contradicts it
    const PickRow& s2 = run.pool.Players.PlayerPicks[2];
    for (int g : {1, 33, 49, 57, 61, 63}) EXPECT_EQ(s2[static_cast<std::size_t>(g)], sound.player.Picks[static_cast<std::size_t>(g - 1)]);
    // Two games of one player were dropped, but the message counts players and so says 1.
    EXPECT_EQ(run.port.LastText(),
              "The picks for 2 remote players have been successfully loaded.\n\nPicks that do not fit the bracket "
              "were found for 1 of these players; those games were stored as no pick.");
}

TEST(SelectImportFile, AllFilesRefusedStillShowsTheCountAndCancelShowsNothing) {
    {
        PickRun run;
        PickFileParts bad;
        bad.tag = 1;
        // The refusal has its own box first. The count comes after it, even at 0, and leaves out
        // the sentence about picks that do not fit.
        run.Select(ImportSource::RemotePicks, {run.Write("x.zbp", PickFileBytes(bad)).string()});
        EXPECT_EQ(run.port.LastText(), "The picks for 0 remote players have been successfully loaded.");
    }
    {
        PickRun run;
        // The empty list makes the chooser report Cancelled, and then not even the count is shown.
        run.Select(ImportSource::RemotePicks, {});
        EXPECT_TRUE(run.port.boxes.empty());
    }
}

TEST(SelectImportFile, AFailingDialogIsReported) {
    PickRun run;
    // Set up by hand and not through Select, which would overwrite the Failed outcome with
    // Cancelled.
    run.files.ImportSourceKind = ImportSource::PoolFile;
    run.chooser.result.outcome = FileChooserResult::Outcome::Failed;
    // Number and text are joined by a slash, so in "75/Path/File access error" only the first
    // slash is the separator.
    run.chooser.result.failure = {75, "Path/File access error"};
    SelectImportFile(run.intake, run.chooser, run.windows);
    ASSERT_EQ(run.port.boxes.size(), 1u);
    EXPECT_EQ(run.port.boxes[0].icon, MessageIcon::Information);
    EXPECT_EQ(run.port.boxes[0].text,
              "An error has been encountered with the File Import dialog.\n\nError: 75/Path/File access error");
    EXPECT_EQ(run.windows.importWindow, 0);
}

TEST(SelectImportFile, OtherKindsHandTheFileToTheirWindow) {
    struct Case {
        ImportSource kind;
        const char* title;
        const char* filter;
        const char* initial;
    } cases[] = {
        {ImportSource::WebPicks, "Load Web Picks",
         "Remote Web Files (*.zbw;*.html;*.htm)|*.zbw;*.html;*.htm|Error Files (*.errors)|*.errors|All Files "
         "(*.*)|*.*",
         "*.zbw;*.html;*.htm"},
        {ImportSource::TextFile, "Import Text File", "All Files (*.*)|*.*", "*.*"},
        {ImportSource::PoolFile, "Import File", "Pool Files (*.zb)|*.zb|All Files (*.*)|*.*", "*.zb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        PickRun run;
        // All three kinds get the same valid pool file. Only the pool file import reads its
        // players here, and the other two just pass the path on.
        PoolFileContents source;
        source.players = {Player("Wes")};
        const fs::path p = run.Write("source.dat", PoolFileBytes(source));
        run.Select(c.kind, {p.string()});
        ASSERT_EQ(run.chooser.requests.size(), 1u);
        EXPECT_EQ(run.chooser.requests[0].Title, c.title);
        EXPECT_EQ(run.chooser.requests[0].Filter, c.filter);
        EXPECT_EQ(run.chooser.requests[0].InitialFileName, c.initial);
        // Only remote picks allow several files at once.
        EXPECT_FALSE(run.chooser.requests[0].MultiSelect);
        EXPECT_EQ(run.files.ImportPath, zb::StoredFromPath(p));
        // Text files open the same window as web picks, and only a pool file opens the import
        // window.
        EXPECT_EQ(run.windows.webIntake, c.kind == ImportSource::PoolFile ? 0 : 1);
        EXPECT_EQ(run.windows.importWindow, c.kind == ImportSource::PoolFile ? 1 : 0);
        // The one player of the source, Wes, must be listed by the time the import window is
        // shown.
        if (c.kind == ImportSource::PoolFile) { EXPECT_EQ(run.pool.Players.ImportListCount, 1); }
    }
}

TEST(SelectImportFile, ARefusedImportSourceOpensNoImportWindow) {
    PickRun run;
    PoolFileContents source;
    // The tag makes the source unreadable as a pool file. The refusal must come before the window,
    // which would otherwise open without a list.
    source.tag = 4;
    run.Select(ImportSource::PoolFile, {run.Write("bad.zb", PoolFileBytes(source)).string()});
    EXPECT_EQ(run.windows.importWindow, 0);
    EXPECT_EQ(run.port.LastText(), "Data file is not in Zembrook format.");
}

}  // namespace
}  // namespace zb::test
