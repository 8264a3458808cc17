// The web pick import: analysis of a source's header against the pool, the
// import of its entries, the error file, the processed marker and the
// pasted e-mail.
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

#include "WebPickFixtures.h"
#include "remote/WebPickImport.h"

using namespace zb;
using namespace webpicktest;

namespace {

// A data file: the header of a pool of `size` lines and the given lines.
std::string WebDataFile(const std::vector<std::string>& entries, int size = 64) {
    // The header text already ends with its SECTION=DATA line, so the entries can follow directly.
    // Each one needs its CR LF added, because EntryText cuts it off.
    std::string text = WriteWebPickHeader(HeaderFor(size));
    for (const std::string& e : entries) text += e + "\r\n";
    return text;
}

std::string GoodEntryLine(const std::string& id, int size = 64) { return EntryText(UpperEntry(id, size)); }

std::string WithoutCr(std::string s) {
    // With the CR characters gone, each CR LF is a bare LF.
    std::erase(s, '\r');
    return s;
}

// Runs the whole import on the pool, fakes and folders of WebRun. A test writes a source, calls
// Open or Run, and then reads the outcome from the pool, the view, the message boxes and the files
// on disk. The import works on these members directly, so the run has to outlive it.
struct WebImportRun : WebRun {
    using WebRun::WebRun;
    // Nothing is read yet at this point; the header is looked at in Analyze.
    std::unique_ptr<WebPickImport> Open(WebImportMode mode, const std::string& path) {
        return std::make_unique<WebPickImport>(Context(), view, mode, zb::StoredFromPath(std::filesystem::path(path)));
    }
    // Analyses and imports, answering Yes to every question.
    std::unique_ptr<WebPickImport> Run(const std::string& path, WebImportMode mode = WebImportMode::WebFile) {
        auto import = Open(mode, path);
        // Assigning drops answers left from an earlier run, so a second Run on the same object
        // starts with 20 fresh ones.
        port.answers.assign(20, kAnswerYes);
        // Analyze has to come first, since it reads the source and decides whether an import may
        // start. EXPECT is used because ASSERT returns without a value and would not compile in a
        // function that returns the import.
        EXPECT_TRUE(import->Analyze()) << port.LastText();
        import->Import();
        return import;
    }
    // The port records notices and questions in one list. Keeping the questions apart lets a test
    // state exactly what was asked, whatever notices were shown in between.
    std::vector<std::string> Questions() const {
        std::vector<std::string> q;
        for (const auto& b : port.boxes) {
            if (b.question) q.push_back(b.text);
        }
        return q;
    }
};

}  // namespace

TEST(WebPickImport, ThreeGoodAndOneBadEntry) {
    WebImportRun run;
    // Team 63 cannot be in game 1, so this entry is refused while those around it go in.
    const std::string bad = WithValue(GoodEntryLine("Dana"), "G1", "63");
    // The empty lines at the end must count neither as entries nor as errors.
    const std::string path =
        run.Write("entries.zbw", WebDataFile({GoodEntryLine("Ann"), GoodEntryLine("Bob"), bad, GoodEntryLine("Cy")}) +
                                     "\r\n\r\n");
    auto import = run.Run(path);

    EXPECT_TRUE(run.Questions().empty());
    EXPECT_EQ(PlayerIdsOf(run.pool), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
    // Players and games are both counted from 1 here: this is the final of the second player, Bob,
    // won by the team from the first semifinal.
    EXPECT_EQ(run.pool.Players.PlayerPicks[2][63], 0);
    EXPECT_TRUE(run.pool.PoolChanged);
    EXPECT_EQ(run.view.badPlayers, (std::vector<std::string>{"Invalid Game 1 pick found."}));
    EXPECT_EQ(*run.view.counters.Good, 3);
    EXPECT_EQ(*run.view.counters.Bad, 1);
    EXPECT_EQ(run.tree.nodes, 3);
    EXPECT_EQ(run.tree.ended, 1);

    EXPECT_EQ(import->ErrorFilePath(), zb::StoredFromPath(std::filesystem::path(path + ".errors")));
    // The error file starts with a full header, so it can be imported itself once its entries are
    // corrected. The refused line is copied unchanged.
    EXPECT_EQ(zbtest::ReadFile(path + ".errors"), WriteWebPickHeader(HeaderFor(64)) + bad + "\r\n");
    ASSERT_EQ(run.warningDialog.shown.size(), 1u);
    EXPECT_EQ(run.warningDialog.shown[0].second,
              "Import statistics...\n\nImported:  3      Errors:      1      Not Processed:      0\n\nThe records that "
              "were errors were written to the following file: \n\n" +
                  path + ".errors\n\nIf you want to fix and reprocess these records do so using this file.");
    const std::string marked = zbtest::ReadFile(path);
    EXPECT_TRUE(marked.ends_with("\r\n\r\nPROCESSED=Y\r\n"));

    // Again: the processed question, players updated, no second marker.
    run.port.boxes.clear();
    // The three players are in the pool by now. The found action that WebPool sets updates them,
    // so the count stays at 3.
    run.Run(path);
    EXPECT_EQ(run.Questions(), (std::vector<std::string>{"This file has already been processed.\n\nDo you want to "
                                                         "process it again?"}));
    EXPECT_EQ(run.pool.Players.PlayerCount, 3);
    EXPECT_EQ(zbtest::ReadFile(path), marked);
}

TEST(WebPickImport, NoRejectedEntryLeavesNoErrorFileAndNoQuestionWhenSwitchedOff) {
    WebImportRun run;
    // With this preference off, the marker already in the file leads to no question.
    run.settings.PrefWebPickAlreadyProcessedWarn = "N";
    run.settings.PrefImportStatsWarning = "N";
    const std::string path = run.Write("e.zbw", WebDataFile({GoodEntryLine("Ann")}) + "PROCESSED=Y\r\n");
    // An error file left from an earlier import must go when no entry is refused, or it would seem
    // to belong to this one.
    zbtest::WriteFile(path + ".errors", "old");
    run.Run(path);
    EXPECT_FALSE(std::filesystem::exists(path + ".errors"));
    EXPECT_TRUE(run.Questions().empty());
    EXPECT_TRUE(run.warningDialog.shown.empty());
    // The earlier marker was not seen as a question: the import marks again.
    EXPECT_TRUE(zbtest::ReadFile(path).ends_with("PROCESSED=Y\r\nPROCESSED=Y\r\n"));
    // The old marker stands among the data lines but is not taken for an entry.
    EXPECT_EQ(PlayerIdsOf(run.pool), std::vector<std::string>{"Ann"});
}

TEST(WebPickImport, LfOnlyAndCrLfFilesGiveTheSamePlayers) {
    WebImportRun crlf, lf;
    // Three different outcomes are compared: a plain entry, one with its own tie breaker, and one
    // that is refused because game 1 goes to team 1 while game 33 still names team 0.
    const std::string text =
        WebDataFile({GoodEntryLine("Ann"), WithValue(GoodEntryLine("Bob"), "TIEBREAKER", "77"),
                     WithValue(GoodEntryLine("Cy"), "G1", "1")});
    crlf.Run(crlf.Write("a.zbw", text));
    const std::string lfPath = lf.Write("a.zbw", WithoutCr(text));
    lf.Run(lfPath);
    EXPECT_EQ(PlayerIdsOf(lf.pool), PlayerIdsOf(crlf.pool));
    EXPECT_EQ(PlayerIdsOf(lf.pool), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(lf.pool.Players.PlayerPicks, crlf.pool.Players.PlayerPicks);
    EXPECT_EQ(lf.pool.Players.PlayerTieBreakers, crlf.pool.Players.PlayerTieBreakers);
    // The error file is the same byte for byte, so it has CR LF even when the source does not.
    EXPECT_EQ(zbtest::ReadFile(lfPath + ".errors"), zbtest::ReadFile(crlf.folder / "a.zbw.errors"));
    EXPECT_TRUE(lf.Questions().empty());
    // The marker, by contrast, takes the line end of the source it is added to.
    EXPECT_EQ(zbtest::ReadFile(lfPath), WithoutCr(text) + "PROCESSED=Y\n");
}

TEST(WebPickImport, ASavedReplyPageIsDecodedAndGetsThePageMarker) {
    WebImportRun run(16);
    // The name is escaped as a page would hold it; the player must be stored with the plain
    // characters.
    const std::string entry = GoodEntryLine("Tom &amp; Jerry &lt;TJ&gt;", 16);
    // The page ends without a line end, so the marker below needs one written ahead of it to get a
    // line of its own.
    const std::string page = "<HTML>\n<!-- WEB PICK DATA\n" + WithoutCr(WriteWebPickHeader(HeaderFor(16))) + entry +
                             "\nEND OF PICK DATA -->\n<HEAD><TITLE>Thanks</TITLE></HEAD>\n</HTML>";
    const std::string path = run.Write("reply.html", page);
    auto import = run.Run(path);
    EXPECT_EQ(import->Header().SourceKind, WebSourceKind::Html);
    EXPECT_EQ(PlayerIdsOf(run.pool), std::vector<std::string>{"Tom & Jerry <TJ>"});
    // A page is marked with an HTML comment, which a browser does not display.
    EXPECT_EQ(zbtest::ReadFile(path), page + "\n<!-- PROCESSED=Y -->\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".errors"));

    // A page without its data comment is refused at its second line.
    WebImportRun other(16);
    auto refused = other.Open(WebImportMode::WebFile, other.Write("x.html", "<html>\n<head>\n"));
    EXPECT_FALSE(refused->Analyze());
    EXPECT_EQ(other.port.LastText(), "A valid section header was not found or the file is corrupted.\n\nExpecting "
                                     "<!-- WEB PICK DATA but found otherwise.");
}

TEST(WebPickImport, HeaderRefusalsAndQuestions) {
    // Each case changes one header line of a good file and names what must follow: a question, or
    // a refusal that leaves no choice. Pool size and pool type refuse; the other differences can
    // be accepted.
    struct Case {
        std::string name;
        std::function<std::string(std::string)> edit;
        std::vector<std::string> questions;  // asked and answered No
        std::string refusal;                  // or shown once
        std::function<void(const WebHeaderDisplay&)> check;
    };
    // Version and ties are compared as text, so 2002.0 does not pass for 2002, nor y for Y. Each
    // replacement or erasure covers the old text exactly, which keeps the lines around it whole.
    const std::vector<Case> cases = {
        {"pool size", [](std::string t) { return t.replace(t.find("POOLSIZE=64"), 11, "POOLSIZE=32"); }, {},
         "An inconsistent pool size was found.\n\nExpecting: POOLSIZE=64 instead found:\n\nPOOLSIZE=32\n\nThe pool "
         "sizes must match in order to load the file into your pool.",
         [](const WebHeaderDisplay& d) {
             // A wrong value is shown between stars and in red, and the data source field reports
             // the error too.
             EXPECT_EQ(d.PoolSize.text, "** 32 **");
             EXPECT_TRUE(d.PoolSize.red);
             EXPECT_EQ(d.DataSource.text, "** ERROR FOUND IN INPUT FILE **");
         }},
        {"pool type", [](std::string t) { return t.replace(t.find("POOLTYPE=3"), 10, "POOLTYPE=7"); }, {},
         "An invalid pool type was found.\n\nExpecting: POOLTYPE=3 instead found:\n\nPOOLTYPE=7\n\nThe pool types "
         "must match in order to load the file into your pool.",
         {}},
        {"version", [](std::string t) { return t.replace(t.find("VERSION=2002"), 12, "VERSION=2002.0"); },
         {"An invalid version number was found.\n\nExpecting: VERSION=2002 instead found:\n\nVERSION=2002.0\n\n"
          "Continue anyway?"},
         "",
         [](const WebHeaderDisplay& d) { EXPECT_EQ(d.Version.text, "** 2002.0 **"); }},
        {"region", [](std::string t) { return t.replace(t.find("QUADRANT2=West"), 14, "QUADRANT2=North"); },
         {"The QUADRANT2 setting in the file does not match the region specified in the pool your are trying to "
          "load into.\n\nLoad Region: North\nYour Region: West\n\nLoading picks where the regions do not align "
          "will cause errors.\n\nContinue anyway?"},
         "",
         [](const WebHeaderDisplay& d) {
             // Both names turn red, the file's and the pool's, so the user sees the pair that
             // differs.
             EXPECT_TRUE(d.Region[1].red);
             EXPECT_TRUE(d.YourRegion[1].red);
             EXPECT_EQ(d.YourRegion[1].text, "Yours: West");
         }},
        {"ties", [](std::string t) { return t.replace(t.find("INCLUDETIES=Y"), 13, "INCLUDETIES=y"); },
         {"An invalid Include Ties value was found.\n\nExpecting: INCLUDETIES=Y or INCLUDETIES=N instead found:\n\n"
          "INCLUDETIES=y\n\nContinue anyway?"},
         "",
         [](const WebHeaderDisplay& d) { EXPECT_EQ(d.IncludeTies.text, "** y **"); }},
        {"required 2", [](std::string t) { return t.replace(t.find("PLAYERINFO2REQ=N"), 16, "PLAYERINFO2REQ=X"); },
         {"An invalid require Player Info2 value was found.\n\nExpecting: PLAYERINFO2REQ=Y or PLAYERINFO2REQ=N "
          "instead found:\n\nPLAYERINFO2REQ=X\n\nContinue anyway?"},
         "",
         {}},
        {"missing", [](std::string t) { return t.erase(t.find("PLAYERINFO3REQ=N\r\n"), 18); },
         {"No PLAYERINFO3REQ entry was found.\n\nContinue anyway?"}, "",
         [](const WebHeaderDisplay& d) { EXPECT_EQ(d.Required[2].text, "NONE"); }},
        {"no pool size", [](std::string t) { return t.erase(t.find("POOLSIZE=64\r\n"), 13); }, {},
         "No pool size was found.\n\nExpecting: POOLSIZE=64\n\nThe pool size is required in order to load the file "
         "into your pool.",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new run for each case keeps the boxes and the display of one case out of the next.
        WebImportRun run;
        auto import = run.Open(WebImportMode::WebFile,
                               run.Write("h.zbw", c.edit(WebDataFile({GoodEntryLine("Ann")}))));
        // A No has the same effect as a refusal: analysis fails and the import stays disabled.
        EXPECT_FALSE(import->Analyze());
        EXPECT_EQ(run.Questions(), c.questions);
        if (!c.refusal.empty()) { EXPECT_EQ(run.port.LastText(), c.refusal); }
        EXPECT_FALSE(run.view.importEnabled);
        if (c.check) c.check(run.view.display);
        for (const auto& b : run.port.boxes) {
            if (b.question) {
                EXPECT_EQ(b.title, "Load Web Picks");
                // No is the default button, so pressing Enter by habit does not accept a mismatch.
                EXPECT_TRUE(b.defaultNo);
            }
        }
    }
}

TEST(WebPickImport, AcceptedDifferencesLetTheImportStart) {
    WebImportRun run;
    std::string text = WebDataFile({GoodEntryLine("Ann")});
    // Region names are compared without regard to case or to blanks at the end, so this one raises
    // no question.
    text.replace(text.find("QUADRANT2=West"), 14, "QUADRANT2=wEST  ");
    text.erase(text.find("PLAYERINFO3REQ=N\r\n"), 18);
    text.replace(text.find("VERSION=2002"), 12, "VERSION=2002.0");
    auto import = run.Open(WebImportMode::WebFile, run.Write("ok.zbw", text));
    // Two answers for the two differences that are asked about, in the order in which they come
    // up.
    run.port.answers = {kAnswerYes, kAnswerYes};
    EXPECT_TRUE(import->Analyze());
    ASSERT_EQ(run.Questions().size(), 2u);  // the version, then the missing key; the region passes
    // After the Yes the field shows the expected version, not the 2002.0 of the file.
    EXPECT_EQ(run.view.display.Version.text, "2002");
    EXPECT_TRUE(run.view.importEnabled);
    // The entries are already counted during analysis, before any of them is imported.
    EXPECT_EQ(*run.view.counters.Total, 1);
    EXPECT_EQ(run.view.display.PlayerInfoCaption[0], "E-Mail");
}

TEST(WebPickImport, ARegionNameHoldingALineBreakMatchesItsHeaderLine) {
    WebImportRun run;
    // The break lies inside the name here and at its end in the next one. CR LF turns into two
    // blanks and a lone LF into one.
    run.pool.Setup.RegionName[1] = "We\r\nst";
    run.pool.Setup.RegionName[2] = "South\n";
    std::string text = WebDataFile({GoodEntryLine("Ann")});
    // As the entry scripts write such names: each CR and LF a blank.
    text.replace(text.find("QUADRANT2=West"), 14, "QUADRANT2=We  st");
    text.replace(text.find("QUADRANT3=South"), 15, "QUADRANT3=South ");
    auto import = run.Open(WebImportMode::WebFile, run.Write("lb.zbw", text));
    EXPECT_TRUE(import->Analyze());
    EXPECT_TRUE(run.Questions().empty());
    EXPECT_FALSE(run.view.display.Region[1].red);

    // A name that really differs is still questioned.
    run.port.boxes.clear();
    run.pool.Setup.RegionName[1] = "We\r\nt";
    // The same import object is analysed again and must see the name as it is now in the pool, not
    // as it was when first read.
    EXPECT_FALSE(import->Analyze());
    ASSERT_EQ(run.Questions().size(), 1u);
    // The pool's name is shown with its line break as blanks too, so the two names can be compared
    // by eye.
    EXPECT_NE(run.Questions()[0].find("Load Region: We  st\nYour Region: We  t\n"), std::string::npos);
}

TEST(WebPickImport, AnUnrecognisedFirstLineIsToldAndTheRestIsStillRead) {
    WebImportRun run;
    std::string text = WebDataFile({GoodEntryLine("Ann")});
    // 14 is the length of SECTION=HEADER, so the blank lands just before the line end and the
    // exact comparison fails.
    text.insert(14, " ");  // "SECTION=HEADER "
    const std::string path = run.Write("odd.txt", text);
    auto import = run.Run(path, WebImportMode::TextFile);
    EXPECT_EQ(run.port.boxes.front().text,
              "A valid section header was not found.  Expecting first line to be SECTION=HEADER or <HTML> but found "
              "otherwise.\n\nZembrook will now try a secondary process to identify the file.");
    EXPECT_EQ(import->TitleText(), "Import Text File");
    EXPECT_EQ(import->HelpTopic(), 287);
    EXPECT_EQ(PlayerIdsOf(run.pool), std::vector<std::string>{"Ann"});
    const std::string marked = zbtest::ReadFile(path);
    // A source whose kind stays undetermined gets the comment form of the marker, although its
    // content is plain data.
    EXPECT_TRUE(marked.ends_with("\r\n<!-- PROCESSED=Y -->\r\n"));

    // Again: its marker is seen, the question asked, and no second marker written.
    run.port.boxes.clear();
    run.Run(path, WebImportMode::TextFile);
    // The notice about the first line comes up again but is no question, so it is missing from
    // this list.
    EXPECT_EQ(run.Questions(), (std::vector<std::string>{"This file has already been processed.\n\nDo you want to "
                                                         "process it again?"}));
    EXPECT_EQ(PlayerIdsOf(run.pool), std::vector<std::string>{"Ann"});
    EXPECT_EQ(zbtest::ReadFile(path), marked);
    // The marker line was not read as a faulty entry on the second pass.
    EXPECT_FALSE(std::filesystem::exists(path + ".errors"));
}

TEST(WebPickImport, PastedEmailIsRebuiltIntoEmailDat) {
    WebImportRun run(4);
    WebEntryValues e = UpperEntry("Smith, John", 4);
    // The blank puts SECTION=HEADER away from the start of its line, as a forwarded mail may do,
    // and the text after the entry must be ignored.
    const std::string mail = "Forwarded:\r\n " + WebMailOf(e, 4) + "Regards\r\n";
    run.clipboard.text = mail;

    // An e-mail has no path of its own. The import writes the rebuilt text to email.dat in the
    // program folder and then treats that file as its source.
    auto import = run.Run("", WebImportMode::Email);
    const auto emailDat = run.programFolder / "email.dat";
    EXPECT_EQ(import->ImportPath(), zb::StoredFromPath(emailDat));
    EXPECT_EQ(import->SourceLabel().StoredForm(), "From E-Mail");
    // The header keys in the e-mail's order, then the entry as the data file holds it.
    const std::string expectedHeader = mail.substr(mail.find("SECTION=HEADER"), mail.find("PLAYERID=") - mail.find("SECTION=HEADER"));
    // The rebuilt entry ends in a comma without a line end, so a CR LF is written before the
    // marker.
    EXPECT_EQ(zbtest::ReadFile(emailDat), expectedHeader + EntryText(e) + ",\r\nPROCESSED=Y\r\n");
    EXPECT_EQ(PlayerIdsOf(run.pool), std::vector<std::string>{"Smith, John"});
    EXPECT_TRUE(run.view.analyzeEnabled);  // the next e-mail is analysed anew
    EXPECT_TRUE(run.warningDialog.shown.back().second.ends_with(
        "\n\nTo import another player's picks, copy their pick information to the Windows Clipboard now and select "
        "Analyze Header"));

    const std::string howTo =
        "\n\nBefore you can load remote picks from an e-mail you must first copy the text in the e-mail message to "
        "the Windows clipboard.  The e-mail message should contain instructions on how to do this.";
    // The same import is analysed again with no text on the clipboard, and then with text that has
    // no header. Each failure has its own first sentence, followed by the same instructions.
    run.clipboard.text.reset();
    EXPECT_FALSE(import->Analyze());
    EXPECT_EQ(run.port.LastText(), "The clipboard does not contain valid pick data." + howTo);
    run.clipboard.text = "Just a note";
    EXPECT_FALSE(import->Analyze());
    EXPECT_EQ(run.port.LastText(),
              "The clipboard does not contain valid pick data.  Did not find SECTION=HEADER line." + howTo);
}

TEST(WebPickImport, LongLinesAndMoreThan32767LinesImportWhole) {
    WebImportRun run(2);
    // The counts are chosen to pass 32767, the largest signed 16-bit number, in three places: the
    // length of a line, the number of lines and the number of good entries.
    std::vector<std::string> entries;
    WebEntryValues longOne = UpperEntry("Long", 2);
    longOne.Info[0] = std::string(40000, 'x');
    entries.push_back(EntryText(longOne));
    // 50 IDs come round 660 times each. After the first round they are updates, so the pool ends
    // with 50 players while 33000 entries count as good.
    for (int i = 0; i < 33000; ++i) entries.push_back(GoodEntryLine("P" + std::to_string(i % 50), 2));
    // In a pool of 2 the single key is the final between teams 0 and 32, so team 1 is refused. As
    // the last line it also proves that the file was read to its end.
    entries.push_back(WithValue(GoodEntryLine("Last", 2), "G1", "1"));
    const std::string path = run.Write("big.zbw", WebDataFile(entries, 2));
    run.Run(path);
    // The long line is read whole: its field is refused, never cut.
    const std::string tooLong = "ERROR - ENTRY FOR Long - PLAYERINFO1 TAKES 40000 PLACES, AT MOST 50 FIT (A LETTER "
                                "OUTSIDE THE WESTERN EUROPEAN ALPHABET TAKES 7 TO 9)";
    EXPECT_EQ(run.pool.Players.PlayerCount, 50);
    EXPECT_EQ(*run.view.counters.Good, 33000);
    EXPECT_EQ(run.view.badPlayers, (std::vector<std::string>{tooLong, "Invalid Game 1 pick found."}));
    // A field that is too long has its reason written on the line above the entry. The wrong pick
    // in the first test was written without one.
    EXPECT_TRUE(zbtest::ReadFile(path + ".errors").find(tooLong + "\r\n" + entries[0] + "\r\n") != std::string::npos);
    EXPECT_NE(run.warningDialog.shown.back().second.find("Not Processed:      0"), std::string::npos);

    std::string noStamp = GoodEntryLine("Late", 2);
    // Cutting here removes the comment key and the timestamp, so this entry fails with a message
    // that carries its line number.
    noStamp.resize(noStamp.find(",PLAYERCOMMENT="));
    WebImportRun lines(2);
    entries.back() = noStamp;
    lines.Run(lines.Write("big.zbw", WebDataFile(entries, 2)));
    EXPECT_EQ(lines.view.badPlayers,
              (std::vector<std::string>{tooLong, "Invalid data found at Line# 33030 - PLAYERCOMMENT= not found."}));
}

TEST(WebPickImport, AnErrorFileThatCannotStandBesideTheSourceGoesToTheProgramFolder) {
    WebImportRun run;
    const std::string path = run.Write("e.zbw", WebDataFile({WithValue(GoodEntryLine("Ann"), "G1", "63")}));
    std::filesystem::create_directory(path + ".errors");  // nothing can be written under that name
    auto import = run.Run(path);
    // The fallback keeps the name of the source and changes just the folder. The import, the
    // statistics and the disk must all agree on that place.
    const auto moved = run.programFolder / "e.zbw.errors";
    EXPECT_EQ(import->ErrorFilePath(), zb::StoredFromPath(moved));
    EXPECT_TRUE(zbtest::ReadFile(moved).ends_with(WithValue(GoodEntryLine("Ann"), "G1", "63") + "\r\n"));
    EXPECT_NE(run.warningDialog.shown.back().second.find(moved.string()), std::string::npos);
    // The source is marked all the same, since its entries have been dealt with.
    EXPECT_TRUE(zbtest::ReadFile(path).ends_with("PROCESSED=Y\r\n"));
}

TEST(WebPickImport, SourcesThatAreNoFilesAreRefusedAndNeverMarked) {
    WebImportRun run;
    const auto fifo = run.folder / "pipe.zbw";
    // A pipe has a path and exists, so a check for existence alone would let it through, and
    // opening it could then wait for a writer.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto import = run.Open(WebImportMode::WebFile, fifo.string());
    EXPECT_FALSE(import->Analyze());
    // The refusal appears as an ordinary file error with its number and text, and no other
    // question follows.
    EXPECT_EQ(run.port.LastText(), "Error trying to open " + fifo.string() + ".\n\nError: 75/" +
                                       DescribeError(ErrorNumber::PathFileAccess));
    EXPECT_EQ(run.port.boxes.back().icon, MessageIcon::Critical);
}

TEST(WebPickImport, CommentsBoxStoresThePoolsSetting) {
    WebImportRun run;
    // The file need not exist, because opening the import reads nothing. It must not mark the pool
    // as changed either.
    auto import = run.Open(WebImportMode::WebFile, "x.zbw");
    EXPECT_FALSE(run.pool.PoolChanged);
    EXPECT_FALSE(import->CommentsTicked());
    import->SetComments(true);
    // The tick is stored in the pool as Y, the same setting that decides whether an entry's
    // comment is shown.
    EXPECT_EQ(run.pool.Setup.ImportComments.Str(), "Y");
    EXPECT_TRUE(run.pool.PoolChanged);
    // The caption is made from the number, counted from 1, and not from the region's name in the
    // pool.
    EXPECT_EQ(import->RegionCaption(3), "Region3:");
}
