// The generated ASP entry script. No ASP server runs here: the script is
// checked against key lines written from its required texts, for its
// structure, and against the Perl script of the same pool.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "PostedPlacesCases.h"
#include "model/Cp1252.h"
#include "model/StoredUpperCase.h"
#include "shell/HtmlText.h"
#include "support/Files.h"
#include "support/HardNames.h"
#include "support/TestEnv.h"
#include "web/AspEntryScript.h"
#include "web/EntryPostFixture.h"
#include "web/PerlEntryScript.h"
#include "support/StoredPathBytes.h"
#include "support/TypedIds.h"

namespace fs = std::filesystem;
using namespace zbtest;

namespace {

zb::EntryScriptInputs AspInputs(int poolSize, bool hosted) {
    zb::EntryScriptInputs in = EntryPostInputs(poolSize, "D:\\pools\\", "picks.zbw");
    in.SendTo = hosted ? "  QWIRL " : "boss@example.org";
    return in;
}

std::string AspScript(const zb::EntryScriptInputs& in) {
    std::string script;
    const auto failure = zb::BuildAspEntryScript(in, script);
    EXPECT_FALSE(failure.has_value());
    return script;
}

std::vector<std::string> AspLines(const std::string& script) { return EntryPostLines(script); }

// The first key line not found, in order, as a part of a script line; "" when all are.
std::string AspMissingKey(const std::string& script, const std::string& keys) {
    const std::vector<std::string> lines = AspLines(script);
    std::size_t at = 0;
    std::size_t start = 0;
    for (std::size_t end; start < keys.size(); start = end + 1) {
        end = keys.find('\n', start);
        if (end == std::string::npos) end = keys.size();
        const std::string key = keys.substr(start, end - start);
        if (key.empty() || key[0] == '#') continue;
        while (at < lines.size() && lines[at].find(key) == std::string::npos) ++at;
        if (at == lines.size()) return key;
        ++at;
    }
    return "";
}

// Blocks open and close in order, the script block is entered and left in
// turn, and the lines end with CR LF. Returns what is wrong, or "".
std::string AspStructureFault(const std::string& script) {
    for (std::size_t i = script.find('\n'); i != std::string::npos; i = script.find('\n', i + 1))
        if (i == 0 || script[i - 1] != '\r') return "a line without CR LF";
    bool inside = false;
    for (std::size_t i = 0; i + 1 < script.size(); ++i) {
        if (script.compare(i, 2, "<%") == 0) {
            if (inside) return "<% inside the script block";
            inside = true;
        } else if (script.compare(i, 2, "%>") == 0) {
            if (!inside) return "%> outside the script block";
            inside = false;
        }
    }
    if (inside) return "the script block is not closed";
    std::vector<std::string> open;
    for (const std::string& raw : AspLines(script)) {
        const std::string line(zb::Trim(raw));
        if (line.starts_with("'")) continue;
        const auto close = [&](const std::string& kind) {
            if (open.empty() || open.back() != kind) return false;
            open.pop_back();
            return true;
        };
        if (line.starts_with("If ") && line.ends_with(" Then")) {
            open.push_back("If");
        } else if (line == "Else") {
            if (open.empty() || open.back() != "If") return "Else outside an If";
        } else if (line == "End If") {
            if (!close("If")) return "End If without its If";
        } else if (line.starts_with("Function ")) {
            if (!open.empty()) return "a function inside a block";
            open.push_back("Function");
        } else if (line == "End Function") {
            if (!close("Function")) return "End Function without its Function";
        } else if (line.starts_with("For ")) {
            open.push_back("For");
        } else if (line == "Next") {
            if (!close("For")) return "Next without its For";
        }
    }
    return open.empty() ? "" : "a " + open.back() + " is not closed";
}

std::size_t AspCount(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(AspEntryScript, HoldsTheRequiredLinesOfEachVariant) {
    for (int size : {64, 4}) {
        for (bool hosted : {false, true}) {
            const std::string name = std::string("asp-") + (hosted ? "hosted-" : "normal-") + std::to_string(size) + ".keys";
            SCOPED_TRACE(name);
            const std::string keys = ReadFile(TestData("web/" + name));
            ASSERT_FALSE(keys.empty());
            const std::string script = AspScript(AspInputs(size, hosted));
            EXPECT_EQ(AspMissingKey(script, keys), "");
            EXPECT_EQ(AspStructureFault(script), "");
            EXPECT_EQ(AspCount(script, "Function ProcessPick()"), 1u);
            EXPECT_TRUE(script.starts_with("<%@ Language=VBScript %>\r\n"));
            EXPECT_TRUE(script.ends_with("End Function\r\n%>\r\n"));
            EXPECT_EQ(AspCount(script, "#include"), hosted ? 1u : 0u);
            EXPECT_EQ(AspCount(script, "POOLFILE = "), hosted ? 0u : 1u);
        }
    }
}

TEST(AspEntryScript, TheStructureCheckFindsAnUnbalancedScript) {
    const std::string script = AspScript(AspInputs(8, false));
    ASSERT_EQ(AspStructureFault(script), "");
    std::string broken = script;
    broken.replace(broken.rfind("    End If\r\n"), 12, "");
    EXPECT_NE(AspStructureFault(broken), "");
    broken = script;
    broken.replace(broken.rfind("%>"), 2, "");
    EXPECT_NE(AspStructureFault(broken), "");
}

TEST(AspEntryScript, CarriesTheSameFixedValuesAsThePerlScriptOfThePool) {
    zb::EntryScriptInputs in = AspInputs(16, false);
    in.Form.PlayerIdLabel = "Pat's \"ID\"";
    in.Form.Quadrant[1] = "Back\\slash";
    const std::string asp = AspScript(in);
    std::string perl;
    ASSERT_FALSE(zb::BuildPerlEntryScript(in, perl).has_value());
    std::vector<std::string> literals = {std::string(zb::kEntryValidityNumber), "2002", "16", "D:\\pools\\picks.zbw",
                                         "Please contact your pool manager.",
                                         "<H4>Tie Breaker entry is required.</H4>",
                                         "<H4>Unable to open pool data file at this time.</H4>"};
    for (const std::string& line : zb::EntryHeaderLines(in.Form)) literals.push_back(line);
    for (const std::string& text : literals) {
        SCOPED_TRACE(text);
        if (text.starts_with("<H4>Unable")) {
            EXPECT_EQ(AspCount(asp, zb::VbStringLiteral(text)), 0u) << "the ASP script has no open check";
        } else {
            EXPECT_GE(AspCount(asp, zb::VbStringLiteral(text)), 1u);
        }
        EXPECT_GE(AspCount(perl, zb::PerlSingleQuoted(text)), 1u);
    }
    // The two texts that differ between the twins.
    EXPECT_EQ(AspCount(perl, "generated by Zembrook.</H4>"), 1u);
    EXPECT_EQ(AspCount(asp, "generated by Zembrook</H4>"), 1u);
    EXPECT_EQ(AspCount(perl, "enter your E-Mail.'"), 1u);
    EXPECT_EQ(AspCount(asp, "enter your \" & \"E-Mail\"\r\n"), 1u);
    const std::string label = zb::EscapeHtml(in.Form.PlayerIdLabel);
    EXPECT_GE(AspCount(asp, "\"<H4>\" & " + zb::VbStringLiteral(label) + " & \" is required.</H4>\""), 1u);
    EXPECT_GE(AspCount(perl, zb::PerlSingleQuoted("<H4>" + label + " is required.</H4>")), 1u);
}

TEST(AspEntryScript, TheHostedVariantNeedsTheCodeWordAndAPathWithoutControlCharacters) {
    EXPECT_TRUE(zb::IsHostedSendTo(" QWIRL  "));
    EXPECT_FALSE(zb::IsHostedSendTo("qwirl"));
    EXPECT_FALSE(zb::IsHostedSendTo("QWIRL2"));

    const fs::path path = MakeTempDir("asp") / "entry.asp";
    zb::EntryScriptInputs in = AspInputs(2, false);
    ASSERT_FALSE(zb::WriteAspEntryScript(path, in).has_value());
    const std::string before = ReadFile(path);
    in.DataFile = zbtest::StoredPathOfBytes("picks\".zbw\r\nResponse.Write \"x");
    EXPECT_TRUE(zb::WriteAspEntryScript(path, in).has_value());
    EXPECT_EQ(ReadFile(path), before);
    in.DataFile = zbtest::StoredPathOfBytes("it \"quoted\".zbw");
    ASSERT_FALSE(zb::WriteAspEntryScript(path, in).has_value());
    EXPECT_EQ(AspCount(ReadFile(path), "POOLFILE = \"D:\\pools\\it \"\"quoted\"\".zbw\"\r\n"), 1u);
}

// No VBScript engine runs on this machine: the script's own functions are
// read and run by a small reader of their language (tests/support), one call
// per value; their results in order.
namespace {
std::vector<std::string> RunAspFunction(const fs::path& script, const char* function,
                                        const std::vector<std::string>& values) {
    if (!fs::exists(zbtest::kSystemPython)) {
        ADD_FAILURE() << "python3 is not installed (Debian package python3)";
        return {};
    }
    std::string input;
    for (const std::string& v : values) input += v + "\n";
    QProcess run;
    run.start(QString::fromLatin1(zbtest::kSystemPython),
              {QString::fromStdString(TestData("../support/vbscript_functions.py").string()),
               QString::fromStdString(script.string()), QLatin1String(function)});
    EXPECT_TRUE(run.waitForStarted(60000));
    run.write(input.data(), static_cast<qint64>(input.size()));
    run.closeWriteChannel();
    EXPECT_TRUE(run.waitForFinished(600000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    std::vector<std::string> out;
    for (const QByteArray& line : run.readAllStandardOutput().split('\n')) out.push_back(line.toStdString());
    if (!out.empty()) out.pop_back();  // after the last line feed
    return out;
}
}  // namespace

// The data file is a name on the server: the script names it with exactly
// its code points, as the Perl script does, whatever code page the server
// reads the script in (the reader reads it as Windows-1252).
TEST(AspEntryScript, NamesTheDataFileWithExactlyItsCodePoints) {
    const fs::path dir = MakeTempDir("asp-data");
    std::vector<std::string> folders = {"D:\\pools\\", "D:\\caf\u00e9 \"\u00a3\"\\", "D:\\&#1076;\\"};
    for (const HardName& n : kHardNames) folders.push_back("D:\\" + n.name + "\\");
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        zb::EntryScriptInputs in = AspInputs(8, false);
        in.DataPath = zb::StoredPathFromUtf8(folder);
        in.DataFile = zb::StoredPathFromUtf8("\u0434\U0001F600.zbw");
        const std::string script = AspScript(in);
        const std::size_t at = script.find("POOLFILE = ");
        ASSERT_NE(at, std::string::npos);
        const std::size_t from = at + std::string("POOLFILE = ").size();
        // Stored bytes beyond ASCII would be read in the server's code page.
        const std::string expression = script.substr(from, script.find("\r\n", from) - from);
        for (char c : expression) EXPECT_LT(static_cast<unsigned char>(c), 0x80u) << expression;
        const fs::path probe = dir / "probe.asp";
        WriteFile(probe, "Function PoolFile(x)\r\n    PoolFile = " + expression + "\r\nEnd Function\r\n");
        const std::vector<std::string> named = RunAspFunction(probe, "PoolFile", {""});
        ASSERT_EQ(named.size(), 1u);
        EXPECT_EQ(named[0], folder + "\u0434\U0001F600.zbw");
    }
}

// The script's place counting over the table of posted values the Perl
// script is run against.
TEST(AspEntryScript, PlacesCountsAsThePoolStoresThePostedValues) {
    const fs::path path = MakeTempDir("asp-places") / "entry.asp";
    ASSERT_FALSE(zb::WriteAspEntryScript(path, AspInputs(4, false)).has_value());
    const std::vector<PostedPlacesCase> cases = PostedPlacesCases();
    std::vector<std::string> values;
    for (const PostedPlacesCase& c : cases) values.push_back(c.value);
    const std::vector<std::string> counted = RunAspFunction(path, "Places", values);
    ASSERT_EQ(counted.size(), cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].name);
        const std::size_t places = std::stoul(counted[k]);
        EXPECT_EQ(places, zb::StoredFromPosted(cases[k].value).size());
        EXPECT_EQ(places <= 50, cases[k].accepted) << places;
    }
}

// An ID posted as nothing but blanks and letters that show as nothing is
// refused as a blank one; an ID that shows any letter, even only as the text
// of a reference, is not. The script's check runs over the same IDs as the
// program's.
TEST(AspEntryScript, AnIdThatShowsNoLetterIsRefusedAsBlank) {
    const fs::path path = MakeTempDir("asp-blank") / "entry.asp";
    ASSERT_FALSE(zb::WriteAspEntryScript(path, AspInputs(4, false)).has_value());
    std::vector<std::string> posted = {"", " ", "&#x3164;", "&#0032;&#173;&#12644;", "&#8207;", "&#10;", "&", "&#;"};
    // The runner takes a value a line: a line break posted inside one is
    // the Perl script's and the import's.
    // Of those, a reference to a line feed is a blank too.
    long blanks = 5;
    for (const TypedId& id : TypedIds()) {
        if (id.kind != TypedIdKind::DirectionControl && id.typed.find_first_of(U"\r\n") == std::u32string::npos) {
            posted.push_back(LettersAsStored(id.typed));
            blanks += id.onFile.empty();
        }
    }
    std::vector<std::string> values;
    for (const std::string& p : posted) values.push_back(zb::Cp1252ToUtf8(p));
    const std::vector<std::string> said = RunAspFunction(path, "ShowsNoLetter", values);
    ASSERT_EQ(said.size(), posted.size());
    for (std::size_t k = 0; k < posted.size(); ++k)
        EXPECT_EQ(said[k], zb::ShowsNoLetter(zb::StoredFromPosted(posted[k])) ? "True" : "False") << posted[k];
    EXPECT_EQ(std::count(said.begin(), said.end(), "True"), blanks);
}

// The reply page shows a letter sent as a reference; a reference the pool
// keeps no letter for (a right-to-left override, a left-to-right mark, a
// noncharacter, a C1 control) shows as its text; joiners are letters.
TEST(AspEntryScript, ReplyTextKeepsOnlyLettersAsReferences) {
    const fs::path path = MakeTempDir("asp-esc") / "entry.asp";
    ASSERT_FALSE(zb::WriteAspEntryScript(path, AspInputs(4, false)).has_value());
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a&#1040;b&#128512;", "a&#1040;b&#128512;"},
        {"a&#8238;b", "a&amp;#8238;b"},
        {"Ann&#128;Lee&#159;", "Ann&amp;#128;Lee&amp;#159;"},  // a C1 control, never the page's euro sign
        {"&#8206;&#65535;&#1114109;", "&amp;#8206;&amp;#65535;&#1114109;"},
        {"&#1605;&#1740;&#8204;&#1588; &#128104;&#8205;&#128105;", "&#1605;&#1740;&#8204;&#1588; &#128104;&#8205;&#128105;"},
        {"<i>\"O'Neil\" & co", "&lt;i&gt;&quot;O&#39;Neil&quot; &amp; co"},
        {"&#x410;&#01040;", "&amp;#x410;&amp;#01040;"},
    };
    std::vector<std::string> values;
    for (const auto& c : cases) values.push_back(c.first);
    const std::vector<std::string> shown = RunAspFunction(path, "Esc", values);
    ASSERT_EQ(shown.size(), cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k) EXPECT_EQ(shown[k], cases[k].second) << cases[k].first;
}

// A region name's letter sent as a reference stands upper case on the reply
// page by the program's one rule, as on the program's own pages.
TEST(AspEntryScript, RegionLettersSentAsReferencesAreUpperCasedByTheOneRule) {
    const fs::path path = MakeTempDir("asp-upper") / "entry.asp";
    ASSERT_FALSE(zb::WriteAspEntryScript(path, AspInputs(4, false)).has_value());
    const std::vector<std::string> letters = {"&#969;", "&#941;", "&#322;", "&#1103;", "&#305;", "&#383;",
                                              "&#1040;", "&#20013;", "&#8238;", "a", "&#65;"};
    const std::vector<std::string> shown = RunAspFunction(path, "UpRef", letters);
    ASSERT_EQ(shown.size(), letters.size());
    for (std::size_t k = 0; k < letters.size(); ++k) {
        const std::string& letter = letters[k];
        // The program's rule for a reference; the harness prints a letter
        // of the code page in UTF-8.
        std::string want = letter;
        if (zb::StoredReferenceAt(letter, 0)) {
            want = zb::UpperVerticalLetter(letter);
            if (want.size() == 1) want = zb::Cp1252ToUtf8(want);
        }
        EXPECT_EQ(shown[k], want) << letter;
    }
    EXPECT_EQ(shown[0], "&#937;");
    EXPECT_EQ(shown[4], "I");
}

TEST(AspEntryScript, EachLimitCountsThePlacesThePoolStoresAValueIn) {
    const zb::EntryScriptInputs in = AspInputs(8, false);
    const std::string script = AspScript(in);
    EXPECT_EQ(AspCount(script, "Len(F("), 0u);
    EXPECT_EQ(AspCount(script, "If Places(F("), zb::EntryLengthRules(in.Form).size());
    EXPECT_EQ(AspCount(script, "    re.Pattern = \"&#([0-9]+|[xX][0-9A-Fa-f]+);\"\r\n"), 1u);
    EXPECT_EQ(AspCount(script, "        total = total - Len(m.Value) + RefPlaces(m.SubMatches(0), Len(m.Value))\r\n"), 1u);
    // The code points beyond Latin-1 that Windows-1252 holds take one place
    // (and stand as their letter when a region letter is upper-cased).
    EXPECT_EQ(AspCount(script, "InStr(\",8364,8218,402,8222,8230,8224,8225,710,8240,352,8249,338,381,8216,8217,8220,"
                               "8221,8226,8211,8212,732,8482,353,8250,339,382,376,\", \",\" & n & \",\") > 0"),
              2u);
    EXPECT_EQ(AspCount(script, "        RefPlaces = Len(CStr(n)) + 3\r\n"), 1u);
    EXPECT_EQ(AspCount(script, "shorten it to at most 50 places; a letter outside the Western European alphabet takes "
                               "6 to 10.\""),
              4u);
    EXPECT_EQ(AspCount(script, "shorten it to at most 3 characters.\""), 1u);
}
