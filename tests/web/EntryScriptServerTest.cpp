// The generated Perl script behind a real web server: lighttpd with mod_cgi
// on 127.0.0.1, many players posting at once.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>

#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "PostedPlacesCases.h"
#include "support/Files.h"
#include "support/LighttpdServer.h"
#include "support/TestEnv.h"
#include "web/EntryPostFixture.h"
#include "web/PerlEntryScript.h"

namespace fs = std::filesystem;
using namespace zbtest;

// The test takes the lock on an empty data file, lets the posts pile up behind it, then releases
// it and checks for one header and one unbroken line per player.
TEST(EntryScriptServer, HundredConcurrentPostsGiveOneHeaderAndAHundredWholeLines) {
    const fs::path root = MakeTempDir("web-root");
    const fs::path dataDir = MakeTempDir("web-data");
    const zb::EntryScriptInputs in = EntryPostInputs(32, dataDir.string() + "/", "pool.zbw");
    ASSERT_FALSE(zb::WritePerlEntryScript(root / "entry.pl", in).has_value());
    LighttpdServer server(root);
    ASSERT_TRUE(server.Ok()) << server.error;

    // The test holds the data file's lock while the posts arrive: a script
    // that wrote without waiting for it would show here.
    const fs::path data = dataDir / "pool.zbw";
    // The open below does not create the file, so it must exist by then. It starts empty, so the
    // header found later was written by a script.
    WriteFile(data, "");
    const int held = ::open(data.c_str(), O_RDONLY);
    // flock is advisory and holds back only a process that asks for the same lock. A failed open
    // is caught here too, while no thread has started yet and the test can still return.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    constexpr int kPosts = 100;
    // Sized in full before the threads start, so each thread writes its own element without a
    // mutex and no reallocation moves them.
    std::vector<HttpReply> replies(kPosts);
    std::vector<std::thread> players;
    std::atomic<int> answered{0};
    for (int i = 0; i < kPosts; ++i) {
        players.emplace_back([&, i] {
            EntryPostFields form = EntryPostForm(32);
            EntryPostSet(form, "PLAYERID", "Player " + std::to_string(i));
            // The letter follows from the player's number, so text from another post shows in a
            // line: player 3 sends 1500 times 'd', player 30 sends 1500 times 'e'.
            EntryPostSet(form, "PLAYERCOMMENT", std::string(1500, static_cast<char>('a' + i % 26)));
            replies[static_cast<std::size_t>(i)] =
                HttpPost(server.port, "/entry.pl", "application/x-www-form-urlencoded", EntryPostEncode(form));
            ++answered;
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    // EXPECT, not ASSERT: returning here would destroy joinable threads, which ends the whole
    // process through std::terminate.
    EXPECT_EQ(answered.load(), 0);
    EXPECT_EQ(fs::file_size(data), 0u);
    ::flock(held, LOCK_UN);
    ::close(held);
    for (std::thread& t : players) t.join();

    for (const HttpReply& r : replies) {
        ASSERT_TRUE(r.ok) << r.error;
        ASSERT_EQ(r.status, 200) << r.body;
        EXPECT_NE(r.headers.find("Content-type: text/html; charset=windows-1252"), std::string::npos) << r.headers;
    }
    const std::vector<std::string> lines = EntryPostLines(ReadFile(data));
    // 28 header lines and 100 entries make 128: a second header would raise the count, a lost
    // entry would lower it.
    ASSERT_EQ(lines.size(), 28u + kPosts);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 28), EntryPostHeader(32));
    std::set<int> seenPlayers;
    // Cutting off the fixture's player leaves the text from the first comma on, which up to the
    // comment is the same for each player.
    const std::string rest = EntryPostLineStart(32).substr(std::string("PLAYERID=Pat Smith").size());
    for (std::size_t k = 28; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        const std::size_t comma = line.find(',');
        ASSERT_TRUE(line.starts_with("PLAYERID=Player ")) << line.substr(0, 80);
        // "PLAYERID=Player " is 16 characters long, so in "PLAYERID=Player 42," the comma is at 18
        // and two digits are read. The prefix is asserted first because stoi throws where it finds
        // no number.
        const int i = std::stoi(line.substr(16, comma - 16));
        seenPlayers.insert(i);
        const std::string expected = rest.substr(0, rest.find(",PLAYERCOMMENT=")) + ",PLAYERCOMMENT=" +
                                     std::string(1500, static_cast<char>('a' + i % 26)) + ",TIMESTAMP=";
        ASSERT_EQ(line.substr(comma, expected.size()), expected) << "line " << k;
        EXPECT_TRUE(EntryPostIsPerlStamp(line.substr(comma + expected.size()))) << line.substr(comma + expected.size());
    }
    EXPECT_EQ(seenPlayers.size(), static_cast<std::size_t>(kPosts));

    // Each reply opens with the page marker and the block the import reads.
    const std::vector<std::string> page = EntryPostLines(replies[7].body);
    // Guards the indexes below, of which 31 is the highest: 0 and 1 open the page, 2 to 29 are the
    // header, 30 is the player's line.
    ASSERT_GT(page.size(), 32u);
    EXPECT_EQ(page[0], "<HTML>");
    EXPECT_EQ(page[1], "<!-- WEB PICK DATA");
    EXPECT_EQ(std::vector<std::string>(page.begin() + 2, page.begin() + 30), EntryPostHeader(32));
    EXPECT_TRUE(page[30].starts_with("PLAYERID=Player 7,")) << page[30].substr(0, 80);
    EXPECT_EQ(page[31], "END OF PICK DATA -->");
}

namespace {

// The reply of a fresh script of a 4-line pool behind lighttpd to one post
// of `form`; the script keeps its data file under root/data.
HttpReply PostToFreshScript(const fs::path& root, const EntryPostFields& form) {
    const zb::EntryScriptInputs in = EntryPostInputs(4, root.string() + "/data/", "pool.zbw");
    fs::create_directories(root / "data");
    HttpReply failed;
    if (zb::WritePerlEntryScript(root / "entry.pl", in).has_value()) {
        failed.error = "the script was not written";
        return failed;
    }
    LighttpdServer server(root);
    if (!server.Ok()) {
        failed.error = server.error;
        return failed;
    }
    // The reply is read before the server goes out of scope, and the files under root stay for the
    // caller to inspect.
    return HttpPost(server.port, "/entry.pl", "application/x-www-form-urlencoded", EntryPostEncode(form));
}

}  // namespace

TEST(EntryScriptServer, APlayerIdWithMarkupShowsAsTextInTheTableAndTheBlock) {
    const fs::path root = MakeTempDir("web-root");
    EntryPostFields form = EntryPostForm(4);
    EntryPostSet(form, "PLAYERID", "<b>x</b>");
    const HttpReply r = PostToFreshScript(root, form);
    ASSERT_TRUE(r.ok) << r.error;
    const std::vector<std::string> page = EntryPostLines(r.body);
    ASSERT_GT(page.size(), 31u);
    EXPECT_TRUE(page[30].starts_with("PLAYERID=&lt;b&gt;x&lt;/b&gt;,")) << page[30];
    EXPECT_NE(r.body.find("nowrap>&lt;b&gt;x&lt;/b&gt;</td>"), std::string::npos);
    EXPECT_EQ(r.body.find("<b>x</b>"), std::string::npos);
    // The data file keeps the name as posted; only the page escapes it. The line break in front
    // shows that the entry starts its own line.
    EXPECT_TRUE(ReadFile(root / "data" / "pool.zbw").find("\r\nPLAYERID=<b>x</b>,") != std::string::npos);
}

// The region names go down their cells a letter a line; a letter the page
// lacks, sent as its reference, is one line that shows the letter, upper
// case like the others.
TEST(EntryScriptServer, RegionNamesGoDownTheReplyPageALetterALine) {
    EntryPostFields form = EntryPostForm(4);
    // The leading blank takes a line of its own, and the plain s between the two references is
    // raised to S.
    EntryPostSet(form, "QUADRANT1CENTER", " &#1040;s&#1041;");
    EntryPostSet(form, "QUADRANT2CENTER", "a&b\xF3\x83 ");
    // 969, 941 and 322 become their capitals 937, 904 and 321, while the dotless i, 305, becomes a
    // plain I. 8238 is a direction control and no letter, so its text is shown, on one line.
    EntryPostSet(form, "QUADRANT4CENTER", "&#969;&#941;&#322;&#305;&#8238;");
    const HttpReply r = PostToFreshScript(MakeTempDir("web-root"), form);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_NE(r.body.find("> <br>&#1040;<br>S<br>&#1041;<br></td>"), std::string::npos) << r.body;
    // The code page's accented letters too, f with hook to its capital's reference.
    EXPECT_NE(r.body.find(">A<br>&amp;<br>B<br>\xD3<br>&#401;<br> <br></td>"), std::string::npos) << r.body;
    EXPECT_NE(r.body.find(">&#937;<br>&#904;<br>&#321;<br>I<br>&amp;#8238;<br></td>"),
              std::string::npos)
        << r.body;
    EXPECT_NE(r.body.find(">S<br>O<br>U<br>T<br>H<br></td>"), std::string::npos) << r.body;
}

TEST(EntryScriptServer, LettersSentAsCharacterReferencesCountThePlacesThePoolStoresThemIn) {
    const fs::path root = MakeTempDir("web-root");
    const fs::path dataDir = MakeTempDir("web-data");
    const zb::EntryScriptInputs in = EntryPostInputs(4, dataDir.string() + "/", "pool.zbw");
    ASSERT_FALSE(zb::WritePerlEntryScript(root / "entry.pl", in).has_value());
    // One script and one data file serve all the cases, so the accepted entries add up and are
    // counted after the loop.
    LighttpdServer server(root);
    ASSERT_TRUE(server.Ok()) << server.error;

    const std::vector<PostedPlacesCase> cases = PostedPlacesCases();
    int accepted = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EntryPostFields form = EntryPostForm(4);
        EntryPostSet(form, "PLAYERINFO1", c.value);
        const HttpReply r = HttpPost(server.port, "/entry.pl", "application/x-www-form-urlencoded", EntryPostEncode(form));
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.body.find(" is too long.</H4>") == std::string::npos, c.accepted) << r.body.substr(0, 200);
        if (!c.accepted) {
            EXPECT_NE(r.body.find("shorten it to at most 50 places; a letter outside the Western European alphabet "
                                  "takes 6 to 10."),
                      std::string::npos);
        }
        if (c.accepted && c.value.starts_with("&#1040;")) {
            // The reply page shows the letters, not the reference's text.
            EXPECT_NE(r.body.find(c.value + "</td>"), std::string::npos);
        }
        accepted += c.accepted;
        const std::string data = ReadFile(dataDir / "pool.zbw");
        // The commas on both sides make the match cover the whole field. The file holds the value
        // as posted: 50 times "&#65;" is 250 bytes there, though it counts as 50 places.
        EXPECT_EQ(data.find(",PLAYERINFO1=" + c.value + ",") != std::string::npos, c.accepted);
    }
    EXPECT_EQ(EntryPostLines(ReadFile(dataDir / "pool.zbw")).size(), 28u + static_cast<std::size_t>(accepted));

    // A reference the pool keeps no letter for shows on the reply page as its
    // text: it cannot turn the rest of the page.
    EntryPostFields form = EntryPostForm(4);
    EntryPostSet(form, "PLAYERINFO1", "a&#8238;b&#8206;c&#1040;&#8205;d");
    const HttpReply r = HttpPost(server.port, "/entry.pl", "application/x-www-form-urlencoded", EntryPostEncode(form));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_NE(r.body.find("a&amp;#8238;b&amp;#8206;c&#1040;&#8205;d</td>"), std::string::npos) << r.body;
    EXPECT_EQ(r.body.find("&#8238;"), std::string::npos);
}
