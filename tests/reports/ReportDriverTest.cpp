/*
 * Runs reports through the driver and checks what a user would notice: message boxes, the working
 * dialog's caption, the page or folder opened, and the files left in the output folder. A test
 * fills the harness's pool and settings first, calls Print, and then reads what the harness
 * recorded. The cases cover finished runs, failed ones, a cancelled one and ones refused at the
 * start. CancelFlag tells the endings apart, Finished against Stopped, and the last test also
 * checks that the pool's results survive the run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "ReportsFixture.h"
#include "model/WholeFile.h"
#include "support/Files.h"
#include "support/StoredPathBytes.h"

using zbtest::ReadFile;
using zbtest::WriteFile;

using namespace zb;
namespace fs = std::filesystem;

namespace {


// Source "T" takes the rules from the text in the pool, so no rules file has to exist.
void TypeRules(Pool& pool, const std::string& text) {
    pool.Setup.RulesSource = "T";
    pool.Setup.RulesText = text;
}

// Read from the pool, so the tests look in the same folder the driver was told to use. The folder
// itself need not exist yet.
fs::path OutputFolder(const Pool& pool) { return zbtest::BytesOf(pool.Setup.OutputFolder.Path()); }

}  // namespace

TEST(ReportDriver, RulesPageMatchesTheGoldenPageAndOpensInTheBrowser) {
    zbtest::DriverHarness h;
    // The line end, the ampersand and the tags are there so that the golden page pins down how
    // each of them is written out.
    TypeRules(h.pool, "Picks are due before the first game.\r\nLate entries pay double & no <b>refunds</b>.");
    h.pool.Setup.ContactName = "Pat O'Neil";
    h.pool.Setup.ContactEmail = "pat@office.invalid";
    h.Print(zb::ReportCode::TournamentRules);

    EXPECT_TRUE(h.port.boxes.empty()) << h.port.LastText();
    EXPECT_EQ(h.flags.CancelFlag, zb::CancelState::Finished);
    const fs::path page = OutputFolder(h.pool) / "tournamentrules.html";
    // Comparing the whole list also proves that nothing else was opened. The prefix tells a page
    // from a folder view.
    ASSERT_EQ(h.desktop.opened, std::vector<std::string>{"page:" + page.string()});
    EXPECT_EQ(h.working.captions, std::vector<std::string>{"Building Report"});
    zbtest::ExpectGolden(ReadFile(page), "tournamentrules.html");
}

TEST(ReportDriver, PrizesAndNewsTakeTheirOwnTitlesFilesAndFolderView) {
    zbtest::DriverHarness h;
    const fs::path news = zbtest::MakeTempDir("news") / "news.txt";
    std::ofstream(news) << "Week 1: <i>upsets</i>\r\n";
    h.pool.Setup.NewsSource = "F";
    h.pool.Setup.NewsFile = zb::StoredFromPath(news);
    h.settings.PrefWebDisplay = "1";  // Explorer
    h.Print(zb::ReportCode::TournamentNews);
    EXPECT_TRUE(h.port.boxes.empty()) << h.port.LastText();
    ASSERT_EQ(h.desktop.opened, std::vector<std::string>{"folder:" + OutputFolder(h.pool).string()});
    const std::string page = ReadFile(OutputFolder(h.pool) / "tournamentnews.html");
    EXPECT_NE(page.find("<title>Tournament News</title>"), std::string::npos);
    EXPECT_NE(page.find("<th width=\"100%\">News</th>"), std::string::npos);
    // The tags from the file reach the page unescaped, and its single line end comes out as two
    // breaks.
    EXPECT_NE(page.find("align=\"Left\">Week 1: <i>upsets</i><br><br></td>"), std::string::npos);

    // A prizes file that is gone: the message, then the page with an empty text.
    zbtest::DriverHarness p;
    p.pool.Setup.PrizesSource = "F";
    p.pool.Setup.PrizesFile = zbtest::StoredPathOfBytes("/nowhere/prizes.txt");
    p.Print(zb::ReportCode::TournamentPrizes);
    ASSERT_EQ(p.port.boxes.size(), 1u);
    EXPECT_EQ(p.port.boxes[0].text,
              "Your Tournament Prizes file could not be found.\n\n/nowhere/prizes.txt\n\nThe report will not be "
              "displayed.");
    // An empty text still fills its table cell, with a non-breaking space.
    EXPECT_NE(ReadFile(OutputFolder(p.pool) / "tournamentprizes.html").find("align=\"Left\">&nbsp;</td>"),
              std::string::npos);
    EXPECT_EQ(p.desktop.opened.size(), 1u);
}

TEST(ReportDriver, AFailedRunShowsOneFailureThenNotPrintedAndOpensNothing) {
    struct Case {
        const char* name;
        // Runs after the harness is built and before Print, because the paths to spoil come from
        // that harness's own pool.
        std::function<void(Pool&)> spoil;
        const char* firstMessage;
    };
    const Case cases[] = {
        {"output folder is a file",
         [](Pool& pool) {
             // The parent must exist, or the stream could not create the plain file that blocks
             // the output folder's name.
             fs::create_directories(OutputFolder(pool).parent_path());
             std::ofstream(OutputFolder(pool)) << "x";
         },
         "An error occurred initializing the directory at "},
        {"page path is a folder",
         [](Pool& pool) { fs::create_directories(OutputFolder(pool) / "tournamentrules.html" / "x"); },
         "An error occurred opening the HTML file at "},
    };
    for (const Case& c : cases) {
        zbtest::DriverHarness h;
        TypeRules(h.pool, "Rules");
        c.spoil(h.pool);
        h.Print(zb::ReportCode::TournamentRules);
        const auto texts = h.Texts();
        ASSERT_EQ(texts.size(), 2u) << c.name;
        // Searching backwards from position 0 can match only at the start, so this is a "begins
        // with" test and the rest of the message stays free to vary.
        EXPECT_EQ(texts[0].rfind(c.firstMessage, 0), 0u) << c.name << ": " << texts[0];
        EXPECT_EQ(texts[1], "The report was not printed.") << c.name;
        EXPECT_EQ(h.flags.CancelFlag, zb::CancelState::Stopped) << c.name;
        EXPECT_TRUE(h.desktop.opened.empty()) << c.name;
        // A failed run must also put the mouse pointer back.
        EXPECT_EQ(h.port.pointer, kPointerDefault) << c.name;
    }
}

TEST(ReportDriver, CancelInTheWorkingDialogShowsNothingAndOpensNothing) {
    zbtest::DriverHarness h;
    TypeRules(h.pool, "Rules");
    h.working.cancelAtFirstPoll = true;
    h.Print(zb::ReportCode::TournamentRules);
    // Unlike a failure, a cancel by the user brings up no "not printed" message.
    EXPECT_TRUE(h.port.boxes.empty()) << h.port.LastText();
    EXPECT_EQ(h.flags.CancelFlag, zb::CancelState::Stopped);
    EXPECT_TRUE(h.desktop.opened.empty());
    EXPECT_FALSE(fs::exists(OutputFolder(h.pool) / "tournamentrules.html"));
}

// Without a writer for the code or with a destination missing the run is
// refused as an internal failure before anything starts.
TEST(ReportDriver, MissingWriterOrDestinationFailsAndStartsNothing) {
    struct Case {
        zb::ReportCode code;
        const char* reportDefault;
        const char* attachType;
        bool writers = true;
    };
    // The first five rows keep the writers and vary the destination setting. The last keeps "0"
    // and empties the writer table instead.
    const Case cases[] = {
        {zb::ReportCode::TournamentRules, "3", "0"},
        {zb::ReportCode::TournamentRules, "4", "0"},
        {zb::ReportCode::TournamentPrizes, "5", "0"},
        {zb::ReportCode::TournamentNews, "1", "0"},
        {zb::ReportCode::TournamentNews, "2", "0"},
        {zb::ReportCode::TournamentRules, "0", "0", false},
    };
    for (const Case& c : cases) {
        zbtest::DriverHarness h;
        TypeRules(h.pool, "Rules");
        // With "F" a missing file could raise a message of its own and upset the count of one box
        // below.
        h.pool.Setup.PrizesSource = "T";
        h.pool.Setup.NewsSource = "T";
        h.settings.PrefReportDefault = c.reportDefault;
        h.settings.PrefAttachType = c.attachType;
        if (!c.writers) h.table = zb::ReportWriterTable{};
        h.Print(c.code);
        ASSERT_EQ(h.Texts().size(), 1u) << zb::ReportCodeText(c.code) << c.reportDefault;
        EXPECT_EQ(h.Texts()[0].rfind("An error has occurred trying to print the report.", 0), 0u) << h.Texts()[0];
        EXPECT_NE(h.Texts()[0].find("\"" + std::string(zb::ReportCodeText(c.code)) + "\""), std::string::npos) << h.Texts()[0];
        EXPECT_TRUE(h.working.captions.empty()) << zb::ReportCodeText(c.code);
        EXPECT_TRUE(h.desktop.opened.empty()) << zb::ReportCodeText(c.code);
        // Even the output folder is not created, which shows the refusal comes before any
        // preparation.
        EXPECT_FALSE(fs::exists(OutputFolder(h.pool))) << zb::ReportCodeText(c.code);
    }
}

namespace {

// Records the results of games 61-63 and the final's total at each call.
struct ScenarioRecorder : ReportWriter {
    // Game g sits at index g - 1, so indexes 60 to 62 are the last three games and 63 is the
    // total. The call is recorded before the stop test, so stopAt 3 leaves exactly three entries,
    // and stopAt 0 never stops.
    void Write(ReportContext& c) override {
        const auto& r = c.pool.Pairings.Result;
        seen.push_back({r[60], r[61], r[62], r[63]});
        if (stopAt > 0 && static_cast<int>(seen.size()) == stopAt) c.flags.CancelFlag = zb::CancelState::Stopped;
    }
    std::vector<std::array<std::int16_t, 4>> seen;
    int stopAt = 0;
};

}  // namespace

TEST(ReportDriver, TournamentScenariosPutTheFinalGamesBackHoweverTheLoopEnds) {
    // 0 lets the loop run to its end, and 3 breaks it off while trial results are still in the
    // pool.
    for (int stopAt : {0, 3}) {
        zbtest::DriverHarness h;
        ScenarioRecorder recorder;
        recorder.stopAt = stopAt;
        h.table.Add(zb::ReportCode::TournamentScenarios, recorder);
        zbtest::DecideRounds(h.pool, 4);
        auto& result = h.pool.Pairings.Result;
        result[60] = 2;
        result[61] = 2;
        result[62] = 2;
        result[63] = 141;  // the final's total, typed before the final was decided
        // A copy, since auto drops the reference. It must be taken after the four values above are
        // set and before Print changes them.
        const auto before = result;
        h.Print(zb::ReportCode::TournamentScenarios);
        EXPECT_EQ(result, before) << "stop at " << stopAt;
        if (stopAt == 0) {
            ASSERT_EQ(recorder.seen.size(), 8u);
            // Three open games with two outcomes each make 2 x 2 x 2 = 8 scenarios. The set shows
            // that none was written twice in place of another.
            std::set<std::array<std::int16_t, 4>> distinct(recorder.seen.begin(), recorder.seen.end());
            EXPECT_EQ(distinct.size(), 8u);
            EXPECT_EQ(h.flags.CancelFlag, zb::CancelState::Finished);
        } else {
            // No fourth call may follow once the writer has set Stopped.
            EXPECT_EQ(recorder.seen.size(), 3u);
            EXPECT_EQ(h.Texts(), std::vector<std::string>{"The report was not printed."});
        }
    }
}
