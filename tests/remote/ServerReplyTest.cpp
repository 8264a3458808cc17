// The reply tag and its codes, records and fields, the form encoding, the
// post body and the pieces of a file, and what CheckServerReply shows or
// writes for each kind of reply.
#include <gtest/gtest.h>

#include "remote/InternetPort.h"
#include "remote/PostBody.h"
#include "shell/Settings.h"
#include "remote/ServerReply.h"
#include "shell/HtmlText.h"
#include "support/FakeMessages.h"
#include "support/Files.h"
#include "support/TestEnv.h"

namespace zb {
namespace {

using namespace std::string_literals;

// Feeds literal replies, form values, file pieces and setting texts to the remote helpers and
// compares exact results. Replies are taken apart in layers: the tag gives a code, "^^^^" closes a
// record and "^{^{" closes a field; CheckServerReply turns the code into silence, a message box or
// a problem file. The tests are independent of each other, but the checks inside the
// CheckServerReply test share one message port and one folder, so each box and file must be
// examined before the next call replaces it.
struct ReplyCodeCase {
    const char* reply;
    bool noTagIsZero;
    int code;
};

TEST(ServerReply, TheCodeOfEachFormOfTag) {
    const ReplyCodeCase cases[] = {
        {"<ZBRC=0>", false, 0},
        {"<ZBRC=5>", false, 5},             // 8 characters: the shortest with a code
        {"<ZBRC=>", false, 9999},           // 7 characters have none
        {"<ZBRC=>", true, 0},
        {"<zbrc=42>Too many players", false, 42},  // lower case
        {"text <ZbRc=17", false, 17},       // no ">": digits to the end
        {"<ZBRC=12a>", false, 9999},        // not a whole number
        {"<ZBRC=12a>", true, 0},
        {"<html>plain page</html>", false, 9999},
        {"<html>plain page</html>", true, 0},
        {"", false, 9999},
        {"<ZBRC=-3>refused", false, -3},
        {"data^^^^<ZBRC=9997>", false, 9997},
    };
    // The flag changes the answer just for replies with no readable code: "<ZBRC=12a>" gives 9999
    // without it and 0 with it.
    for (const ReplyCodeCase& c : cases) {
        EXPECT_EQ(GetReplyCode(c.reply, c.noTagIsZero), c.code) << c.reply << " " << c.noTagIsZero;
    }
}

TEST(ServerReply, RecordsAndFields) {
    // With no "^^^^" in the reply there is no record, and the splitter returns the single entry
    // "EOF" instead of an empty list. NoRecords recognises that result.
    EXPECT_EQ(SplitReplyRecords("<ZBRC=0>no records"), std::vector<std::string>{"EOF"});
    EXPECT_TRUE(NoRecords(SplitReplyRecords("<ZBRC=0>")));

    const auto one = SplitReplyRecords("a^{^{b^{^{^^^^<ZBRC=0>");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(GetReplyField(one[0], 1), "a");
    EXPECT_EQ(GetReplyField(one[0], 2), "b");
    // Asking for a field past the last one gives an empty text, the same as a field that is
    // present but blank.
    EXPECT_EQ(GetReplyField(one[0], 3), "");

    // The text after the last mark, the tag here, is no record.
    const auto two = SplitReplyRecords("x1^{^{^^^^^^^^y^{^{z^{^{^^^^<ZBRC=0>");
    // Eight carets in a row are two record marks, so an empty record stands between "x1" and "y".
    // It is kept, which leaves later records at their own positions.
    ASSERT_EQ(two.size(), 3u);
    EXPECT_EQ(two[1], "");
    EXPECT_EQ(GetReplyField(two[2], 2), "z");
    // A field not closed by a mark cannot be read.
    EXPECT_EQ(GetReplyField("open", 1), "");
    // The record mark closes a field as well as "^{^{" does.
    EXPECT_EQ(GetReplyField("a^^^^", 1), "a");
}

TEST(ServerReply, FormEncodingKeepsOnlyTheSafeCharacters) {
    // A space becomes %20, not "+", and hex digits are upper case.
    EXPECT_EQ(UrlEncode("a b;c\td"), "a%20b%3Bc%09d");
    EXPECT_EQ(UrlEncode("me@example.org,x"), "me@example.org,x");
    EXPECT_EQ(UrlEncode(".$-_@!*(),"), ".$-_@!*(),");
    EXPECT_EQ(UrlEncode("&=+%/\r\n"), "%26%3D%2B%25%2F%0D%0A");
    // The explicit length keeps the leading NUL in the string. Bytes above 7F must come out as two
    // digits, as %E9 does, whatever the sign of char.
    EXPECT_EQ(UrlEncode(std::string("\x00\xe9\xff", 3)), "%00%E9%FF");

    PostBody body;
    body.Add("Action", "GetFileID");
    body.Add("UserName", "Ann Lee");
    body.Add("PoolID", 17);
    // Every field brings its own leading "&", so the body can follow directly on the text
    // PostPrefix returns. Names and values are joined by "=", and the value is encoded.
    EXPECT_EQ(body.Text(), "&Action=GetFileID&UserName=Ann%20Lee&PoolID=17");
    body.Reset();
    EXPECT_EQ(body.Text(), "");
    EXPECT_EQ(PostPrefix("zb=0123456"), "zb=0123456&Version=2002");
}

TEST(ServerReply, PiecesOfAFile) {
    const std::string file(2048, 'x');
    EXPECT_EQ(PieceCount(0, 1024), 0u);
    EXPECT_EQ(PieceCount(2048, 1024), 2u);  // exactly two, not three
    EXPECT_EQ(PieceCount(2049, 1024), 3u);
    EXPECT_EQ(PieceCount(10, 0), 1u);        // below 1: the whole file
    EXPECT_EQ(Piece(file, 1024, 2).size(), 1024u);
    // Pieces are numbered from 1. "abcde" in twos gives "ab", "cd" and a short "e"; piece 4 lies
    // past the end and is empty.
    EXPECT_EQ(Piece("abcde", 2, 3), "e");
    EXPECT_EQ(Piece("abcde", 2, 4), "");
}

TEST(ServerReply, CheckShowsTheServerErrorAndWritesTheProblemFile) {
    zbtest::FakeMessagePort port;
    Messages messages(port);
    const auto folder = zbtest::MakeTempDir("reply");

    // Codes 0, 9997 and 9998 are handed back to the caller without a box.
    for (const char* silent : {"<ZBRC=0>done", "<ZBRC=9997>", "<ZBRC=9998>"}) {
        EXPECT_EQ(CheckServerReply(silent, false, folder, messages), GetReplyCode(silent, false));
    }
    EXPECT_TRUE(port.boxes.empty());

    EXPECT_EQ(CheckServerReply("<ZBRC=12>Pool is locked.", false, folder, messages), 12);
    // The code is written with a place for its sign: 12 has a second space where -4 has its minus.
    // The text after the tag follows as the message.
    EXPECT_EQ(port.LastText(), "Error Code:  12\r\n\r\nPool is locked.");
    EXPECT_EQ(CheckServerReply("<ZBRC=-4>x", false, folder, messages), -4);
    EXPECT_EQ(port.LastText(), "Error Code: -4\r\n\r\nx");

    // No tag: the reply, byte for byte, in the problem file.
    const std::string page = "<html>\r\n<!--Problem-->Script stopped<b>\xe9\x00</b></html>"s;
    EXPECT_EQ(CheckServerReply(page, false, folder, messages), 9999);
    // The page holds a NUL and the byte E9, so this comparison fails if the file is written as a C
    // string or converted on the way.
    EXPECT_EQ(zbtest::ReadFile(folder / "zb_error.txt"), page);
    // The box takes its reason from the text after the "<!--Problem-->" marker and stops at the
    // tag that follows, giving "Script stopped".
    EXPECT_EQ(port.LastText(), "A serious error has occured.\r\n\r\nScript stopped\r\n\r\nA detailed error message has been "
                               "written to:\r\n\r\n" + (folder / "zb_error.txt").string() +
                               "\r\n\r\nPlease send this file to technical support for assistance.");
    CheckServerReply("no marker here", false, folder, messages);
    // Without the marker the box falls back to "Unknown Error", and the problem file is replaced,
    // not appended to.
    EXPECT_NE(port.LastText().find("\r\n\r\nUnknown Error\r\n\r\n"), std::string::npos);
    EXPECT_EQ(zbtest::ReadFile(folder / "zb_error.txt"), "no marker here");
    // A caller that expects plain data passes true, so that a reply without a tag counts as
    // success.
    EXPECT_EQ(CheckServerReply("plain file", true, folder, messages), 0);
}

TEST(ServerReply, InternetSettingsAndServerAddresses) {
    Settings s;
    s.PrefAccessType = "2";
    s.PrefProxy = "  proxy.office:8080 ";
    s.PrefProxyUserName = " ann ";
    s.PrefProxyPassword = "pw  ";
    s.PrefTimeout = " 5 ";
    InternetSettings in = InternetSettingsOf(s);
    EXPECT_EQ(in.access, InternetAccess::NamedProxy);
    // Blanks around the stored settings are dropped, from the password too.
    EXPECT_EQ(in.proxy, "proxy.office:8080");
    EXPECT_EQ(in.proxyUser, "ann");
    EXPECT_EQ(in.proxyPassword, "pw");
    EXPECT_EQ(in.timeoutSeconds, 5);
    // The proxy reads its login in UTF-8, as an FTP server does.
    s.PrefProxyUserName = "Jos\xe9";
    s.PrefProxyPassword = "&#1087;&#1072;\x80";
    in = InternetSettingsOf(s);
    // The single byte E9 is é and becomes C3 A9.
    EXPECT_EQ(in.proxyUser, "Jos\xc3\xa9");
    // Numeric references are resolved before encoding: 1087 is U+043F, or D0 BF, and 1072 is
    // U+0430, or D0 B0. Byte 80 is read as the euro sign of Windows-1252, giving E2 82 AC.
    EXPECT_EQ(in.proxyPassword, "\xd0\xbf\xd0\xb0\xe2\x82\xac");
    s.PrefAccessType = "1";
    s.PrefTimeout = "abc";
    in = InternetSettingsOf(s);
    EXPECT_EQ(in.access, InternetAccess::Direct);
    // A timeout that is not a number falls back to 60 seconds.
    EXPECT_EQ(in.timeoutSeconds, 60);

    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        int port;
    };
    // The scheme passed in applies when the text names none, and a written one is lowered, as FTPS
    // shows. Port 0 means that none was given. A refused text leaves scheme and host empty, so
    // "host:99999" does not come back as a host without its port.
    for (const Case& c : {Case{"ftp.example.org", "ftp", "ftp.example.org", 0},
                          Case{" 127.0.0.1:2121 ", "ftp", "127.0.0.1", 2121},
                          Case{"FTPS://secure.example:990/ignored", "ftps", "secure.example", 990},
                          Case{"[::1]:21", "ftp", "[::1]", 21},
                          Case{"host:99999", "", "", 0},
                          Case{"host:8x", "", "", 0},
                          Case{"999.999.999.999:21", "", "", 0},
                          Case{"ftp://files.example:21:22", "", "", 0},
                          Case{"", "", "", 0}}) {
        const ServerAddress a = ParseServerAddress(c.text, "ftp");
        EXPECT_EQ(a.scheme, c.scheme) << c.text;
        EXPECT_EQ(a.host, c.host) << c.text;
        EXPECT_EQ(a.port, c.port) << c.text;
    }
}

// "Maker Web Host" read strictly: host, host:port or [IPv6 address]:port
// after http://, https:// or nothing; any other value is refused with a
// message that names it and says what is expected.
TEST(MakerWebHost, ServerAddressesAreReadAndEverythingElseIsRefusedByName) {
    struct Good {
        const char* value;
        const char* address;  // MakerWebAddress with "/x"
    };
    for (const Good& c : {Good{"maker.example", "http://maker.example/x"},
                          Good{" maker.example:8080 ", "http://maker.example:8080/x"},
                          Good{"127.0.0.1:1", "http://127.0.0.1:1/x"},
                          Good{"HTTPS://Maker.Example:65535/", "https://Maker.Example:65535/x"},
                          Good{"http://maker_1.example", "http://maker_1.example/x"},
                          Good{"[::1]:9000", "http://[::1]:9000/x"},
                          Good{"https://[2001:db8::2]", "https://[2001:db8::2]/x"},
                          Good{"10.0.255.1:8080", "http://10.0.255.1:8080/x"},
                          Good{"[::ffff:10.0.0.1]", "http://[::ffff:10.0.0.1]/x"},
                          Good{"4u.example", "http://4u.example/x"}}) {
        const MakerWebHostRead read = ReadMakerWebHostValue(c.value);
        EXPECT_EQ(read.problem, "") << c.value;
        EXPECT_EQ(MakerWebAddress(c.value, "/x"), c.address) << c.value;
    }

    // A blank value means no server is set. It gives an empty server like a refused value does, so
    // the problem text is what tells the two apart.
    for (const char* blank : {"", "   "}) {
        const MakerWebHostRead read = ReadMakerWebHostValue(blank);
        EXPECT_TRUE(read.server.Empty());
        EXPECT_EQ(read.problem, "");
    }

    // The edges lie just outside the accepted forms: ports 0 and 65536, a path after the host, an
    // IPv6 address without brackets and an IPv4 address within them. "8080" is digits only, so it
    // is taken as an incomplete IPv4 address and refused.
    for (const char* bad : {"host:abc", "::1", "host:0", "ftp://host:21", "ftps://host", "host:65536", "host:",
                            "host:080080", "[::1", "[::1]x", "[::1]:", "[zz::1]:80", "[127.0.0.1]", "user@host",
                            "host/path", "http://host/cgi-bin/", "-host", "a..b", ".host", "http://", "ho st",
                            "host:8080:1", "javascript:alert(1)", "999.999.999.999:80", "256.0.0.1", "1.2.3",
                            "1.2.3.4.5", "01.2.3.4", "8080"}) {
        const MakerWebHostRead read = ReadMakerWebHostValue(bad);
        EXPECT_TRUE(read.server.Empty()) << bad;
        EXPECT_NE(read.problem.find("\"Maker Web Host\" holds \"" + std::string(bad) + "\""), std::string::npos)
            << bad << ": " << read.problem;
        EXPECT_NE(read.problem.find("host name, host:port or [IPv6 address]:port, with a port from 1 to 65535"),
                  std::string::npos)
            << read.problem;
        EXPECT_NE(read.problem.find("http:// or https://"), std::string::npos);
        // A refused host gives no address at all, not a bare "/x".
        EXPECT_EQ(MakerWebAddress(bad, "/x"), "") << bad;
    }

    // Why: digits and dots are read as an IPv4 address; a byte outside an
    // address's alphabet (a NUL ends what inet_pton reads) is named as such.
    using namespace std::string_literals;
    struct Why {
        // These are std::string because two values contain a NUL, where a const char* would end.
        std::string value, quoted, reason;
    };
    // In the quoted value a NUL appears as "?", while the byte E9 is left as it is. The last two
    // reasons are fragments, which is enough for the search below.
    for (const Why& c : {Why{"999.999.999.999:8080", "999.999.999.999:8080", "A host of digits and dots only is "
                             "read as an IPv4 address, which is four numbers from 0 to 255 between dots."},
                         Why{"[::1\0junk]:80"s, "[::1?junk]:80", "It holds a character that has no place in a server address."},
                         Why{"maker.example\0.evil"s, "maker.example?.evil", "no place in a server address"},
                         Why{"http://maker.ex\xE9mple", "http://maker.ex\xE9mple", "no place in a server address"}}) {
        const MakerWebHostRead read = ReadMakerWebHostValue(c.value);
        EXPECT_TRUE(read.server.Empty()) << c.quoted;
        EXPECT_NE(read.problem.find("holds \"" + c.quoted + "\""), std::string::npos) << read.problem;
        EXPECT_NE(read.problem.find(c.reason), std::string::npos) << read.problem;
        // A NUL left in the message would cut it short wherever it is handled as a C string.
        EXPECT_EQ(read.problem.find('\0'), std::string::npos);
    }
}

}  // namespace
}  // namespace zb
