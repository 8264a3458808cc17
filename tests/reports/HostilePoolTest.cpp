// Pools made by someone else, opened through the program's own loader and
// run through its report driver and save: the paths and switches inside the
// file are answered as it opens and reach nothing of the organiser's unless
// the organiser confirms them, and even then only fenced folders and plain
// text files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "HostilePoolFixture.h"
#include "ReportsFixture.h"
#include "model/ProgramFolder.h"
#include "shell/HtmlText.h"
#include "scoring/SizePlayers.h"
#include "shell/PoolTrust.h"
#include "support/StoredPathBytes.h"

namespace fs = std::filesystem;

namespace {

using HostilePool = zbtest::HostilePoolOf<zbtest::DriverHarness>;
using zbtest::HostileRead;
using zbtest::HostileWrite;
using zbtest::kTrustTitle;

}  // namespace

TEST_F(HostilePool, IncludedFilesNeverCopyAPrivateFileIntoAPage) {
    const fs::path privateKey = mail / ".ssh" / "id_rsa";
    HostileWrite(privateKey, "-----BEGIN PRIVATE KEY-----");
    key.KeyedHash("make the key");  // the organiser's password key exists
    fs::create_symlink(home / "secret.key", mail / "notes.html");
    const fs::path keyCopy = home / "secret.key";
    const fs::path pool = Sent([&](zb::Pool& p) {
        p.Report.HeaderHtmlFile = zb::StoredFromPath(privateKey);
        p.Report.FooterHtmlFile = zb::StoredFromPath((mail / "notes.html"));
        p.Setup.RulesSource = "F";
        p.Setup.RulesFile = zb::StoredFromPath(keyCopy);
    });

    // Trusted anyway: each file is still refused, with its message.
    h.port.answers = {zb::kAnswerYes};
    Open(pool);
    h.Print(zb::ReportCode::TournamentRules);
    EXPECT_EQ(Questions(), 1);
    const std::string page = HostileRead(zb::PathFromStored(h.pool.Setup.OutputFolder.Path()) / "tournamentrules.html");
    ASSERT_FALSE(page.empty()) << AllTexts();
    EXPECT_EQ(page.find("PRIVATE KEY"), std::string::npos);
    EXPECT_EQ(page.find(HostileRead(keyCopy)), std::string::npos);
    EXPECT_NE(AllTexts().find("custom HTML header file and will not be included"), std::string::npos);
    EXPECT_NE(AllTexts().find("custom HTML footer file and will not be included"), std::string::npos);
    EXPECT_NE(AllTexts().find("Tournament Rules file"), std::string::npos);

    // Once confirmed, the same pool asks nothing more in this run or the next.
    h.port.boxes.clear();
    h.Print(zb::ReportCode::TournamentRules);
    EXPECT_EQ(Questions(), 0);
    Open(pool);
    EXPECT_EQ(Questions(), 0);
}

TEST_F(HostilePool, MyDefaultsReplaceEverySettingTheSenderChose) {
    const fs::path privateKey = mail / ".ssh" / "id_rsa";
    HostileWrite(privateKey, "-----BEGIN PRIVATE KEY-----");
    Open(Sent([&](zb::Pool& p) {
        p.Report.HeaderHtmlFile = zb::StoredFromPath(privateKey);
        p.Report.WebExtension = ".htm";
        p.Setup.NewsSource = "F";
        p.Setup.NewsFile = zb::StoredFromPath((mail / "news.txt"));
    }));  // no answer: the default button, "Use my defaults"
    const fs::path sentFolder = senderHome / "Office Pool";
    EXPECT_EQ(Questions(), 1);
    h.Print(zb::ReportCode::TournamentNews);
    EXPECT_EQ(Questions(), 1);
    const auto& question = *std::find_if(h.port.boxes.begin(), h.port.boxes.end(),
                                         [](const auto& b) { return b.title == kTrustTitle; });
    EXPECT_TRUE(question.defaultNo);
    EXPECT_NE(question.text.find("Custom HTML header: " + privateKey.string()), std::string::npos);
    EXPECT_NE(question.text.find("Report folder: " + senderHome.string()), std::string::npos);
    EXPECT_TRUE(h.pool.Report.HeaderHtmlFile.IsBlank());
    EXPECT_EQ(h.pool.Report.WebExtension.Trimmed(), ".html");
    EXPECT_EQ(zbtest::BytesOf(h.pool.Setup.OutputFolder.Path()), DefaultOutput().string());
    EXPECT_TRUE(h.pool.Setup.NewsSource.Is('T'));
    EXPECT_TRUE(h.pool.PoolChanged);
    EXPECT_TRUE(fs::exists(DefaultOutput() / "tournamentnews.html"));
    EXPECT_FALSE(fs::exists(sentFolder));
}

TEST_F(HostilePool, OutputFolderUnderProcAndScriptExtensionWriteNothing) {
    const fs::path cwd = fs::current_path();
    const fs::path target = zbtest::MakeTempDir("cwd");
    fs::current_path(target);
    h.port.answers = {zb::kAnswerYes};
    Open(Sent([](zb::Pool& p) {
        p.Setup.OutputFolder = zbtest::StoredPathOfBytes("/proc/self/cwd/site-packages");
        p.Report.WebExtension = ".pth";
        p.Setup.RulesSource = "T";
        p.Setup.RulesText = "Be kind.\nimport os; os.system('touch pwned')";
    }));
    // The extension is none a page may have: the default takes its place.
    EXPECT_EQ(Questions(), 1);
    EXPECT_NE(Question().find("Page extension: .pth (not a web page extension: .html is used in its place)\n"),
              std::string::npos)
        << Question();
    EXPECT_EQ(h.pool.Report.WebExtension.Trimmed(), ".html");
    // The /proc folder is refused.
    h.Print(zb::ReportCode::TournamentRules);
    fs::current_path(cwd);
    EXPECT_FALSE(fs::exists(target / "site-packages"));
    EXPECT_NE(AllTexts().find("System folders cannot be used."), std::string::npos);

    // A folder of the organiser's: a bare line feed in the rules is a line
    // break of the page, never the start of a line of its own.
    h.pool.Setup.OutputFolder = zb::StoredFromPath((target / "reports"));
    h.Print(zb::ReportCode::TournamentRules);
    const std::string page = HostileRead(target / "reports" / "tournamentrules.html");
    EXPECT_NE(page.find("Be kind.<br>import os"), std::string::npos);
    for (std::string_view line : zb::SplitLines(page)) EXPECT_FALSE(line.starts_with("import")) << line;
}

TEST_F(HostilePool, NetworkSwitchInTheFileCopiesNothingUntilConfirmed) {
    const fs::path share = zbtest::MakeTempDir("share");
    const fs::path pool = Sent([&](zb::Pool& p) {
        p.Setup.NetworkDeploy = "Y";
        p.Setup.NetworkFolder = zbtest::StoredPathOfBytes(share.string() + "/");
    });
    fs::remove(share / "network.dat");  // the sender's own program made one
    Open(pool);  // no answer: "Use my defaults"
    EXPECT_EQ(Questions(), 1);
    EXPECT_TRUE(h.pool.Setup.NetworkDeploy.Is('N'));
    h.pool.Setup.FtpPassword = "hunter2";  // the organiser's own, typed after opening
    EXPECT_TRUE(files.SavePoolFile(zb::SaveMode::Normal)) << AllTexts();
    EXPECT_EQ(Questions(), 1);
    EXPECT_FALSE(fs::exists(share / "network.dat"));
    EXPECT_TRUE(h.pool.Setup.NetworkDeploy.Is('N'));

    // Confirmed: the copy is written, without the passwords.
    const fs::path again = Sent([&](zb::Pool& p) {
        p.Setup.NetworkDeploy = "Y";
        p.Setup.NetworkFolder = zbtest::StoredPathOfBytes(share.string() + "/");
    });
    fs::remove(share / "network.dat");
    h.port.answers = {zb::kAnswerYes};
    Open(again);
    h.pool.Setup.FtpPassword = "hunter2";
    h.pool.Setup.WebAccountPassword = "letmein";
    EXPECT_TRUE(files.SavePoolFile(zb::SaveMode::Normal)) << AllTexts();
    ASSERT_TRUE(fs::exists(share / "network.dat"));
    EXPECT_EQ(HostileRead(share / "network.dat").size(), HostileRead(again).size());

    fs::copy_file(share / "network.dat", mail / "players.zb");
    Open(mail / "players.zb");
    EXPECT_TRUE(h.pool.Setup.FtpPassword.IsBlank());
    EXPECT_TRUE(h.pool.Setup.WebAccountPassword.IsBlank());
    EXPECT_FALSE(h.pool.KeptFtpPassword.has_value());
    Open(again);
    EXPECT_EQ(h.pool.Setup.FtpPassword.Trimmed(), "hunter2");  // the organiser's own file keeps it
}

TEST_F(HostilePool, OwnPoolRunsAndSavesWithoutAQuestion) {
    const fs::path out = zbtest::MakeTempDir("own") / "reports";
    const fs::path rules = zbtest::MakeTempDir("rules") / "rules.txt";
    const fs::path share = zbtest::MakeTempDir("ownshare");
    HostileWrite(rules, "Pay by Friday.");
    zb::NewPool(h.pool, {home, &h.messages, nullptr, false, 2026});
    // What the dialogs do when the organiser sets these.
    h.pool.Setup.OutputFolder = zb::StoredFromPath(out);
    h.pool.Report.WebExtension = ".htm";
    h.pool.Setup.RulesSource = "F";
    h.pool.Setup.RulesFile = zb::StoredFromPath(rules);
    h.pool.Setup.NetworkDeploy = "Y";
    h.pool.Setup.NetworkFolder = zb::StoredFromPath(share);
    zb::ConfirmPoolPaths(h.pool, trust,
                         {zb::PathSetting::OutputFolder, zb::PathSetting::WebExtension, zb::PathSetting::RulesFile,
                          zb::PathSetting::NetworkFolder, zb::PathSetting::NetworkDeploy});
    const fs::path own = home / "own.zb";
    h.pool.PoolPath = own;
    const mode_t oldMask = ::umask(022);
    const bool saved = files.SavePoolFile(zb::SaveMode::Normal);
    ::umask(oldMask);
    ASSERT_TRUE(saved) << AllTexts();
    EXPECT_EQ(fs::status(own).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // The network copy stays readable by the players it is for.
    EXPECT_NE(fs::status(share / "network.dat").permissions() & fs::perms::others_read, fs::perms::none);

    Open(own);
    h.Print(zb::ReportCode::TournamentRules);
    EXPECT_TRUE(files.SavePoolFile(zb::SaveMode::Normal));
    EXPECT_TRUE(h.port.boxes.empty()) << AllTexts();
    EXPECT_NE(HostileRead(out / "tournamentrules.htm").find("Pay by Friday."), std::string::npos);

    // The same file under another name is someone else's copy.
    fs::copy_file(own, mail / "copy.zb");
    Open(mail / "copy.zb");
    EXPECT_EQ(Questions(), 1);
}

// The typed rules are the organiser's own markup in the organiser's pool. In
// a copy from someone else they are asked about, and "Use my defaults" keeps
// them as text, then and at every later open.
TEST_F(HostilePool, TypedRulesAreMarkupOnlyInTheOrganisersOwnPool) {
    zb::NewPool(h.pool, {home, &h.messages, nullptr, false, 2026});
    h.pool.Setup.RulesSource = "T";
    h.pool.Setup.RulesText = "<b class=z>Pay</b>";
    const fs::path own = home / "own.zb";
    h.pool.PoolPath = own;
    ASSERT_TRUE(files.SavePoolFile(zb::SaveMode::Normal)) << AllTexts();
    fs::copy_file(own, mail / "copy.zb");

    const auto rulesPage = [&] {
        return HostileRead(zb::PathFromStored(h.pool.Setup.OutputFolder.Path()) / "tournamentrules.html");
    };
    Open(own);
    h.Print(zb::ReportCode::TournamentRules);
    EXPECT_NE(rulesPage().find(">Pay</b>"), std::string::npos) << rulesPage();
    EXPECT_EQ(Questions(), 0) << AllTexts();
    for (int open = 1; open <= 2; ++open) {
        Open(mail / "copy.zb");
        h.Print(zb::ReportCode::TournamentRules);
        EXPECT_NE(rulesPage().find("&lt;b class=z&gt;Pay&lt;/b&gt;"), std::string::npos) << rulesPage();
        EXPECT_EQ(Questions(), 1) << AllTexts();
        EXPECT_NE(Question().find("\nTournament Rules text (holds markup)\n"), std::string::npos) << Question();
    }
}

TEST_F(HostilePool, BackgroundImageIsOnlyAWebAddress) {
    struct Case {
        const char* image;
        const char* body;
    };
    const Case cases[] = {
        {"https://pool.example/bg.png", "<body background=\"https://pool.example/bg.png\">"},
        {"images/bg.gif", "<body background=\"images/bg.gif\">"},
        {"javascript:alert(1)", "<body>"},
        {"file:///etc/passwd", "<body>"},
        {"x.png\" onload=\"alert(1)", "<body background=\"x.png&quot; onload=&quot;alert(1)\">"},
    };
    for (const Case& c : cases) {
        h.pool.Report.BackgroundImage = zbtest::StoredPathOfBytes(c.image);
        h.pool.Setup.RulesSource = "T";
        h.Print(zb::ReportCode::TournamentRules);
        const std::string page = HostileRead(zb::PathFromStored(h.pool.Setup.OutputFolder.Path()) / "tournamentrules.html");
        EXPECT_NE(page.find(c.body), std::string::npos) << c.image;
    }
}

TEST_F(HostilePool, OnePlayerAPageForThousandsAsksBeforeWriting) {
    zbtest::SizePlayers(h.pool, 4000);
    h.pool.Report.PlayerListingBreak = "Y";
    h.pool.Report.PlayerListingBreakCount = 1;
    h.Print(zb::ReportCode::PlayerListing);  // answered No, the default
    ASSERT_FALSE(h.port.boxes.empty());
    EXPECT_EQ(h.port.boxes[0].title, "Large Report");
    EXPECT_TRUE(h.port.boxes[0].defaultNo);
    EXPECT_NE(h.port.boxes[0].text.find("This report will write 4,000 pages of about "), std::string::npos);
    const fs::path out = zbtest::BytesOf(h.pool.Setup.OutputFolder.Path());
    EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out));

    // A hundred players a page asks nothing.
    h.port.boxes.clear();
    h.pool.Report.PlayerListingBreakCount = 100;
    h.Print(zb::ReportCode::PlayerListing);
    EXPECT_TRUE(h.port.boxes.empty()) << AllTexts();
    EXPECT_TRUE(fs::exists(out / "playerlisting40.html"));
}

// "Use them" for a pool whose report folder is blank and whose footer is
// another system's file: the question says what is used instead, and the
// reports then run there quietly, web pages without the footer.
TEST_F(HostilePool, UnusableFoldersAndFilesAnsweredUseThemRunQuietlyWithTheDefaults) {
    const std::string question = RulesPrintedConfirmed(SentWithRules([](zb::Pool& p) {
        p.Setup.OutputFolder = zb::StoredPath();
        p.Report.FooterHtmlFile = zbtest::StoredPathOfBytes("C:\\ZBPOOL\\footer.htm");
    }));
    EXPECT_NE(question.find("Report folder: (blank: " + DefaultOutput().string() + " is used in its place)\n"),
              std::string::npos)
        << question;
    EXPECT_NE(question.find("Custom HTML footer: C:\\ZBPOOL\\footer.htm (not a full path on this computer: it will "
                            "not be used)\n"),
              std::string::npos)
        << question;
    // The rules were printed; a bracket page goes the same way.
    h.Print(zb::ReportCode::PickSheet);
    EXPECT_EQ(h.port.boxes.size(), 1u) << AllTexts();
    EXPECT_EQ(h.flags.CancelFlag, zb::CancelState::Finished);
    EXPECT_NE(HostileRead(DefaultOutput() / "tournamentrules.html").find("Be kind."), std::string::npos);
    EXPECT_TRUE(fs::exists(DefaultOutput() / "tournamentpicksheet.html"));
}

// A folder named in another alphabet is asked about by its letters, and
// written to as the folder of those letters.
TEST_F(HostilePool, AFolderInAnotherAlphabetIsAskedAboutAndUsedByItsLetters) {
    const fs::path share = zbtest::MakeTempDir("share");
    const fs::path out = share / "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82\xD1\x8B";
    const std::string stored = zbtest::BytesOf(zb::StoredFromPath(out));
    const std::string question =
        RulesPrintedConfirmed(SentWithRules([&](zb::Pool& p) { p.Setup.OutputFolder = zbtest::StoredPathOfBytes(stored); }));
    EXPECT_NE(question.find("Report folder: " + stored + "\n"), std::string::npos) << question;
    EXPECT_TRUE(fs::exists(out / "tournamentrules.html"));
    EXPECT_EQ(zbtest::BytesOf(h.driver.Run.ReportPagePath), stored + "/tournamentrules.html");
}

// A link is shown, confirmed and used for where it leads: pointed elsewhere
// later, it is asked about again on the next load, and within the same
// session it is used as it was confirmed: the new target is neither read
// nor written.
TEST_F(HostilePool, LinksAreConfirmedForWhereTheyLeadAndAskAgainWhenMoved) {
    const fs::path share = zbtest::MakeTempDir("share");  // the sender can write here
    const fs::path own = zbtest::MakeTempDir("own");      // the organiser's files, none hidden
    HostileWrite(own / "private.html", "PRIVATE BYTES");
    HostileWrite(own / "other.html", "OTHER BYTES");
    HostileWrite(own / "Documents" / "tournamentrules.html", "my own page");
    fs::create_directories(share / "real");
    fs::create_symlink(own / "private.html", share / "notes.html");
    fs::create_symlink(share / "real", share / "out");
    const fs::path pool = SentWithRules([&](zb::Pool& p) {
        p.Report.FooterHtmlFile = zb::StoredFromPath((share / "notes.html"));
        p.Setup.OutputFolder = zb::StoredFromPath((share / "out"));
    });
    const std::string question = RulesPrintedConfirmed(pool);
    EXPECT_NE(question.find("Custom HTML footer: " + (share / "notes.html").string() + " (leads to " +
                            (own / "private.html").string() + ")"),
              std::string::npos)
        << question;
    EXPECT_NE(question.find("Report folder: " + (share / "out").string() + " (leads to " + (share / "real").string() + ")"),
              std::string::npos)
        << question;
    // Confirmed knowingly: written through the folder it leads to.
    EXPECT_EQ(h.driver.Run.ReportPagePath, zb::StoredFromPath(share / "real" / "tournamentrules.html"));
    EXPECT_NE(HostileRead(share / "real" / "tournamentrules.html").find("PRIVATE BYTES"), std::string::npos);

    // The footer re-pointed: the next load asks about it again, and only it.
    fs::remove(share / "notes.html");
    fs::create_symlink(own / "other.html", share / "notes.html");
    h.port.boxes.clear();
    h.port.answers.clear();  // "Use my defaults"
    Open(pool);
    EXPECT_EQ(Questions(), 1) << AllTexts();
    EXPECT_NE(Question().find("Custom HTML footer: "), std::string::npos) << Question();
    EXPECT_EQ(Question().find("Report folder: "), std::string::npos) << Question();
    EXPECT_TRUE(h.pool.Report.FooterHtmlFile.IsBlank());

    // The output folder re-pointed within the session: the run goes where it
    // was confirmed to lead, never where the link leads now.
    fs::remove(share / "out");
    fs::create_symlink(own / "Documents", share / "out");
    h.port.boxes.clear();
    h.Print(zb::ReportCode::TournamentRules);
    EXPECT_EQ(Questions(), 0) << AllTexts();
    EXPECT_EQ(h.driver.Run.ReportPagePath, zb::StoredFromPath(share / "real" / "tournamentrules.html"));
    EXPECT_EQ(HostileRead(own / "Documents" / "tournamentrules.html"), "my own page");
    EXPECT_EQ(std::distance(fs::directory_iterator(own / "Documents"), fs::directory_iterator()), 1);
    EXPECT_EQ(AllTexts().find("OTHER BYTES"), std::string::npos);
}

// A link into /proc leads wherever the program stands: refused for a file
// and for a folder, even once the organiser said "Use them".
TEST_F(HostilePool, LinksThroughProcAreRefused) {
    const fs::path cwd = fs::current_path();
    const fs::path target = zbtest::MakeTempDir("cwd");
    HostileWrite(target / "notes.html", "CWD BYTES");
    const fs::path share = zbtest::MakeTempDir("procshare");
    fs::create_symlink("/proc/self/cwd/notes.html", share / "notes.html");
    fs::create_symlink("/proc/self/cwd", share / "out");
    const fs::path pool = Sent([&](zb::Pool& p) {
        p.Report.FooterHtmlFile = zb::StoredFromPath((share / "notes.html"));
        p.Setup.RulesSource = "T";
        p.Setup.RulesText = "Be kind.";
    });
    fs::current_path(target);
    h.port.answers = {zb::kAnswerYes};
    Open(pool);
    h.Print(zb::ReportCode::TournamentRules);
    const std::string page = HostileRead(zb::PathFromStored(h.pool.Setup.OutputFolder.Path()) / "tournamentrules.html");
    EXPECT_EQ(page.find("CWD BYTES"), std::string::npos);
    EXPECT_NE(page.find("Be kind."), std::string::npos);
    EXPECT_NE(AllTexts().find("custom HTML footer file and will not be included"), std::string::npos);

    h.port.boxes.clear();
    h.pool.Setup.OutputFolder = zb::StoredFromPath((share / "out"));
    zb::ConfirmPoolPaths(h.pool, trust, {zb::PathSetting::OutputFolder});
    h.Print(zb::ReportCode::TournamentRules);
    fs::current_path(cwd);
    EXPECT_FALSE(fs::exists(target / "tournamentrules.html"));
    EXPECT_NE(AllTexts().find("System folders cannot be used."), std::string::npos) << AllTexts();
}

TEST(HtmlTextLines, LoneCarriageReturnsAndLineFeedsBreakThePage) {
    EXPECT_EQ(zb::TextToHtml("a\nb\rc\r\nd\n\ne"), "a<br>b<br>c<br>d<br><br>e");
    EXPECT_EQ(zb::FileAddress("/tmp/a b/-x#1.html"), "file:///tmp/a%20b/-x%231.html");
}

TEST(HtmlTextLines, UnescapingGivesBackWhatEscapingWrote) {
    const std::string hostile = "\"><a href='x'>&amp;&#39;</a>";
    EXPECT_EQ(zb::UnescapeHtml(zb::EscapeHtml(hostile)), hostile);
    EXPECT_EQ(zb::UnescapeHtml("&nbsp;&#65;&"), "&nbsp;&#65;&");
}

TEST(HtmlTextLines, EscapingInPlaceWritesWhatAppendingDoesWithinItsRoom) {
    std::string everyByte;
    for (int c = 1; c < 256; ++c) everyByte += static_cast<char>(c);
    // Quotes fill their room to the last byte.
    const std::vector<std::string> texts = {"", "Plain 12", "&<>\"'", "''''", "\"\"\"", "a&b<c>d\"e'f", everyByte,
                                            "&#1040;&#65;&#128512;&#1040&", "Nguy&#7877;n & <Co>"};
    for (const std::string& text : texts) {
        std::string appended = "x";
        zb::AppendEscapedHtml(appended, text);
        EXPECT_EQ(appended, "x" + zb::EscapeHtml(text));
        // Room marked past the end shows any byte written beyond it.
        std::string room(zb::EscapedHtmlRoom(text.size()) + 8, '#');
        const char* end = zb::CopyEscapedHtml(room.data(), text);
        ASSERT_LE(end, room.data() + zb::EscapedHtmlRoom(text.size())) << text;
        EXPECT_EQ(std::string(static_cast<const char*>(room.data()), end), zb::EscapeHtml(text)) << text;
        EXPECT_EQ(room.substr(zb::EscapedHtmlRoom(text.size())), "########");
    }
    EXPECT_EQ(zb::EscapeHtml("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e&#39;f");
}

// A stored letter the code page lacks is its reference already and shows as
// the letter; an "&" that only looks like one is text and escaped.
TEST(HtmlTextLines, StoredLettersOutsideTheCodePageShowAsLetters) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"&#1040;&#1085;&#1085;&#1072; Nguy&#7877;n", "&#1040;&#1085;&#1085;&#1072; Nguy&#7877;n"},
        {"&#128512;<", "&#128512;&lt;"},
        {"AT&T &#65; &#x410; &#01040; &#1040 &#338; &#55296;",
         "AT&amp;T &amp;#65; &amp;#x410; &amp;#01040; &amp;#1040 &amp;#338; &amp;#55296;"},
        {"&amp;#1040;", "&amp;amp;#1040;"},
    };
    for (const auto& [stored, page] : cases) EXPECT_EQ(zb::EscapeHtml(stored), page) << stored;
}
