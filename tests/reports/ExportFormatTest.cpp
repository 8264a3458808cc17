/*
 * Checks the text pieces an export is made of by calling the formatting functions directly, with
 * no driver, dialog or file. Tables of input and expected output cover one field in each export
 * form and the check of the chosen fields, delimiter and qualifier. The field list and bracket
 * tests start from a report pool, change its size or names, and compare the captions, tags and
 * values that follow. Input texts are in the stored form: code page bytes, with numeric references
 * for letters beyond the code page.
 */
#include <gtest/gtest.h>

#include "reports/export/BracketExport.h"
#include "reports/export/ExportFieldList.h"
#include "reports/export/ExportFormat.h"
#include "ReportsFixture.h"

using namespace zb;

namespace {

ExportOptions Form(ExportType type, std::string delimiter = ",", std::string qualifier = "\"") {
    ExportOptions o;
    o.Type = type;
    o.Delimiter = std::move(delimiter);
    o.Qualifier = std::move(qualifier);
    return o;
}

// The same options for a UTF-8 file; the switch comes last, once the delimiter and qualifier are
// in place.
ExportOptions Utf8(ExportType type, std::string delimiter = ",", std::string qualifier = "\"") {
    ExportOptions o = Form(type, std::move(delimiter), std::move(qualifier));
    o.UseUtf8();
    return o;
}

}  // namespace

TEST(ExportFormat, OneFieldInEachForm) {
    const auto D = ExportType::Delimited, F = ExportType::Fixed, X = ExportType::Xml, E = ExportType::Excel;
    struct Case {
        ExportOptions form;
        std::string value;
        // True for text, which takes the qualifier; false for a number, which goes bare unless its
        // content calls for quoting. With an empty qualifier, content that needs quoting is
        // wrapped in double quotes.
        bool quoted;
        // The least width in the fixed form, counted in letters: &#1040;b at width 4 is two
        // letters, so two blanks follow, five bytes in UTF-8. The other forms do not pad.
        int width;
        std::string expected;
    };
    // Quoting doubles a qualifier inside the value before wrapping it: O'Neil becomes 'O''Neil'.
    // In XML, byte 0x80 is the code page's euro sign and gives 8364, while 0x81 has no character
    // there and is dropped. &#65; names an ASCII letter, which the stored form would hold as
    // itself, so it counts as typed text and its ampersand is escaped.
    const Case cases[] = {
        {Form(D), "  Ann  ", true, 50, "\"Ann\""},
        {Form(D), "  42", false, 6, "42"},
        {Form(D, ",", "'"), "O'Neil", true, 50, "'O''Neil'"},
        // A value that holds the delimiter, the qualifier or a line break is quoted even as a number or with no qualifier.
        {Form(D), "Smith, \"Bo\"", true, 50, "\"Smith, \"\"Bo\"\"\""},
        {Form(D, ",", ""), "Smith, Bo", true, 50, "\"Smith, Bo\""},
        {Form(D, ",", ""), "say \"hi\"", false, 50, "\"say \"\"hi\"\"\""},
        {Form(D, ",", ""), "Ann", true, 50, "Ann"},
        {Form(D, " "), "Ann Lee", false, 50, "\"Ann Lee\""},
        {Form(D), "line\r\nnext", true, 1000, "\"line\r\nnext\""},
        {Form(E, "\t", ""), "Zo\xEB", true, 50, "Zo\xEB"},
        {Form(E, "\t", ""), "a\tb", true, 50, "\"a\tb\""},
        {Form(D), "&nbsp;", true, 5, "\"\""},
        // Fixed width: padded to the width, never cut.
        {Form(F), "Ann", true, 10, "Ann       "},
        {Form(F), "&nbsp;", true, 5, "     "},
        {Form(F), "   12", false, 5, "   12"},
        {Form(F), "1234567", false, 6, "1234567"},
        // XML: escaped, references for what is not ASCII, control characters left out.
        {Form(X), " A&B <C> ", true, 50, "<PLAYERID>A&amp;B &lt;C&gt;</PLAYERID>"},
        {Form(X), "Zo\xEB \x80", true, 50, "<PLAYERID>Zo&#235; &#8364;</PLAYERID>"},
        {Form(X), "a\x01" "b\x7F" "c\x81", true, 50, "<PLAYERID>abc</PLAYERID>"},
        {Form(X), "", true, 50, "<PLAYERID></PLAYERID>"},
        // A stored reference is its letter; text that only looks like one is text.
        {Form(X), "&#1040;&#65;&amp;&#1;", true, 50, "<PLAYERID>&#1040;&amp;#65;&amp;amp;&amp;#1;</PLAYERID>"},
        // A UTF-8 file: letters as UTF-8, widths in letters, quoting on the text as written.
        {Utf8(F), "&#1040;b", true, 4, "\xD0\x90" "b  "},
        {Utf8(D, ",", "&"), "&#1040;&x", true, 50, "&\xD0\x90&&x&"},
        {Utf8(E, "\t", ""), "\xC9&#1040;", true, 50, "\xC3\x89\xD0\x90"},
    };
    for (const Case& c : cases) {
        // The x is record text already collected: the field must be added after it and leave it as
        // it was.
        EXPECT_EQ(FormatReportField("x", c.value, c.quoted, c.width, "PLAYERID", c.form), "x" + c.expected) << c.value;
    }
}

// Letters go to upper case, digits stay, and any other character becomes one underscore. An XML
// name cannot start with a digit, so 1st <Round>& gets an underscore in front, then two for the
// blank and <, and two more for > and &.
TEST(ExportFormat, TagNamesAreXmlNames) {
    EXPECT_EQ(MakeTagName("Current Standings Report"), "CURRENT_STANDINGS_REPORT");
    EXPECT_EQ(MakeTagName("Tournament Summary"), "TOURNAMENT_SUMMARY");
    EXPECT_EQ(MakeTagName("Sweet 16"), "SWEET_16");
    EXPECT_EQ(MakeTagName("1st <Round>&"), "_1ST__ROUND__");
    EXPECT_EQ(MakeTagName("Zo\xEB"), "ZO_");
    EXPECT_EQ(MakeTagName("&#1060;inal 4"), "_INAL_4");  // one letter, one underscore
}

// The delimiter is settled before the qualifier: when the qualifier is refused the result already
// carries the delimiter, while a refused delimiter leaves none.
TEST(ExportFieldList, ChecksOfOk) {
    using F = ExportOkResult::Focus;
    struct Case {
        std::vector<std::string> included;
        std::string delimiter, qualifier;
        // When false, a delimiter or qualifier of the wrong length is no error but falls back to a
        // comma or a double quote. Names such as {tab} are still translated.
        bool enabled;
        std::string message;
        F focus;
        std::optional<std::string> storedDelimiter;
        std::string storedQualifier;
    };
    const std::vector<std::string> one{"Place"};
    const Case cases[] = {
        {{}, ",", "\"", true, "You have not selected any fields to be exported.", F::None, std::nullopt, ""},
        {one, ",;", "\"", true, "Length of field delimiter must be 1 character.", F::Delimiter, std::nullopt, ""},
        {one, ",;", "\"", false, "", F::None, ",", "\""},
        {one, "", "\"", true, "You have not selected a field delimeter.", F::Delimiter, std::nullopt, ""},
        {one, "", "\"", false, "", F::None, ",", "\""},
        {one, "{tab}", "{none}", false, "", F::None, "\t", ""},
        {one, "{space}", "", true, "", F::None, " ", ""},
        {one, ";", "''", true, "Length of text separator must be 1 character.", F::Qualifier, ";", ""},
        {one, ";", "''", false, "", F::None, ";", "\""},
        // One letter outside the code page is one character, but not one place.
        {one, "&#1046;", "\"", true,
         "Field delimiter is too long: 7 places, at most 1; a letter outside the Western European alphabet takes 6 to 10.",
         F::Delimiter, std::nullopt, ""},
        {one, "&#1046;&#1046;", "\"", true, "Length of field delimiter must be 1 character.", F::Delimiter, std::nullopt, ""},
        {one, ";", "&#1046;", true,
         "Text separator is too long: 7 places, at most 1; a letter outside the Western European alphabet takes 6 to 10.",
         F::Qualifier, ";", ""},
    };
    for (const Case& c : cases) {
        const ExportOkResult r = CheckExportOk({c.included, c.delimiter, c.qualifier, c.enabled, ExportType::Delimited});
        EXPECT_EQ(r.Message, c.message) << c.delimiter << " " << c.qualifier;
        EXPECT_EQ(r.focus, c.focus);
        EXPECT_EQ(r.Delimiter, c.storedDelimiter) << c.delimiter;
        // The expected qualifier is filled in just for the confirmed rows, so the refused ones are
        // not compared.
        if (r.Confirmed()) { EXPECT_EQ(r.Qualifier, c.storedQualifier); }
    }
    EXPECT_EQ(DelimiterBoxText("\t"), "{tab}");
    EXPECT_EQ(DelimiterBoxText(" "), "{space}");
    EXPECT_EQ(QualifierBoxText(""), "{none}");
}

TEST(ExportFieldList, FieldsOfferedFollowThePool) {
    Pool pool = zbtest::ReportPool();
    pool.Setup.PoolSize = 16;
    const char* rounds[] = {"First", "Second", "Sweet 16", "Elite 8", "Final 4", "Final", "Champion"};
    // Distinct names in all seven slots let a caption be traced to its round: with 16 lines the
    // pick fields start at slot 2, Sweet 16, and stop at slot 4, Final 4.
    for (std::size_t i = 0; i < 7; ++i) pool.Setup.RoundName[i] = rounds[i];
    const ExportFieldOffer st = LoadExportFields(pool, zb::ReportCode::Standings, zb::StandingsKind::Current);
    EXPECT_EQ(st.ObjectName, "Current Standings Report");
    // A 16-line pool: the picks of rounds 3 to 5 only.
    std::vector<std::string> roundFields;
    for (const auto& f : st.Fields)
        if (f.ends_with(" Picks")) roundFields.push_back(f);
    EXPECT_EQ(roundFields, (std::vector<std::string>{"Sweet 16 Picks", "Elite 8 Picks", "Final 4 Picks"}));
    EXPECT_EQ(st.Fields[4], "Predicted Champion");
    EXPECT_EQ(std::count(st.Fields.begin(), st.Fields.end(), "Root For"), 0);
    const ExportFieldOffer ts = LoadExportFields(pool, zb::ReportCode::TournamentSummary, zb::StandingsKind::Current);
    EXPECT_EQ(ts.Fields, (std::vector<std::string>{"Team Name", "Sweet 16", "Elite 8", "Final 4", "Final"}));
    EXPECT_EQ(LoadExportFields(pool, zb::ReportCode::ReportPackage, zb::StandingsKind::Current).ObjectName, "Export Object");
    const ExportFieldOffer th = LoadExportFields(pool, zb::ReportCode::TournamentHistory, zb::StandingsKind::Current);
    EXPECT_EQ(th.Fields, (std::vector<std::string>{"Year", "Champion", "Coach", "Score", "RunnerUp", "MVP, Team"}));
}

// Round numbers in the tags count from the pool's own first round, so the last game is ROUND6 with
// 64 lines, ROUND4 with 16 and ROUND2 with 4. A pool of n lines has n/2 opening matchups and n-1
// games in all, 8 and 15 for 16 lines. With 4 lines no regional games are left, and the tags name
// pairs of regions from the start.
TEST(BracketExport, TagsOfEveryPoolSize) {
    struct Case {
        int size;
        std::vector<std::string> matchups;  // first, last
        std::vector<std::string> winners;   // first, the last regional game, 61, 62, 63
        std::size_t fields;
    };
    const Case cases[] = {
        {64, {"REGION1_ROUND1_GAME1", "REGION4_ROUND1_GAME8"},
         {"REGION1_ROUND1_GAME1_WINNER", "REGION4_ROUND4_GAME1_WINNER", "REGION1_REGION2_ROUND5_WINNER",
          "REGION3_REGION4_ROUND5_WINNER", "ROUND6_WINNER"},
         63},
        {16, {"REGION1_ROUND1_GAME1", "REGION4_ROUND1_GAME2"},
         {"REGION1_ROUND1_GAME1_WINNER", "REGION4_ROUND2_GAME1_WINNER", "REGION1_REGION2_ROUND3_WINNER",
          "REGION3_REGION4_ROUND3_WINNER", "ROUND4_WINNER"},
         15},
        {4, {"REGION1_REGION2_ROUND1_GAME", "REGION3_REGION4_ROUND1_GAME"},
         {"REGION1_REGION2_ROUND1_WINNER", "REGION3_REGION4_ROUND1_WINNER", "ROUND2_WINNER"},
         3},
    };
    for (const Case& c : cases) {
        Pool pool = zbtest::ReportPool();
        pool.Setup.PoolSize = static_cast<std::int16_t>(c.size);
        BracketExportTexts texts;
        const BracketExportRecord ps = MakeBracketExport(pool, zb::ReportCode::PickSheet, texts);
        ASSERT_EQ(ps.page.ExportColumns.size(), static_cast<std::size_t>(c.size / 2));
        EXPECT_EQ(ps.page.ExportColumns.front().ExportTag, c.matchups[0]);
        EXPECT_EQ(ps.page.ExportColumns.back().ExportTag, c.matchups[1]);
        EXPECT_EQ(ps.page.ExportForm, ExportRecordForm::LinePerField);

        const BracketExportRecord tr = MakeBracketExport(pool, zb::ReportCode::TournamentResults, texts);
        std::vector<std::string> winners;
        for (const auto& col : tr.page.ExportColumns)
            if (col.ExportTag.ends_with("_WINNER")) winners.push_back(col.ExportTag);
        // Must stop the test on a wrong count, because the checks below step back three and four
        // places from the end.
        ASSERT_EQ(winners.size(), c.fields);
        EXPECT_EQ(winners.front(), c.winners.front());
        EXPECT_EQ(std::vector<std::string>(winners.end() - 3, winners.end()),
                  std::vector<std::string>(c.winners.end() - 3, c.winners.end()));
        if (c.size > 4) { EXPECT_EQ(winners[winners.size() - 4], c.winners[1]); }
        // The offered captions are the fields the record knows, PP with the ID and the tie-breaker.
        const std::vector<std::string> pp = BracketFieldCaptions(pool, zb::ReportCode::PlayerPicks);
        EXPECT_EQ(pp.size(), c.fields + 2);
        EXPECT_EQ(pp.back(), "Tie Breaker");
    }
}

// A letter stored as a reference counts as one and is not cut inside: four references, 28 bytes,
// become three, 21 bytes. The picks start at column 2, as the tag check confirms, so cell 0 lands
// in value 2.
TEST(BracketExport, PlayerSummaryPicksKeepTheirFirstThreeLetters) {
    Pool pool = zbtest::ReportPool();
    pool.Setup.PoolSize = 64;
    BracketExportTexts texts;
    texts.CellTeamText[0] = "&#1050;&#1080;&#1111;&#1074;";  // a pick without a short name
    texts.CellTeamText[1] = "\xC9" "&#1040;b";
    texts.CellTeamText[2] = "Oakdale";
    const BracketExportRecord px = MakeBracketExport(pool, zb::ReportCode::PlayerSummary, texts);
    ASSERT_EQ(px.page.ExportColumns[2].ExportTag, BracketPickTag(64, 1));
    EXPECT_EQ(px.row.ExportValues[2], "&#1050;&#1080;&#1111;");
    EXPECT_EQ(px.row.ExportValues[3], "\xC9" "&#1040;b");
    EXPECT_EQ(px.row.ExportValues[4], "Oak");
}

TEST(BracketExport, CaptionsNameTheTeamsOnceKnown) {
    Pool pool = zbtest::ReportPool();
    pool.Setup.PoolSize = 16;
    pool.Pairings.TeamName[0] = "Ash";   // line 1
    pool.Pairings.TeamName[4] = "Birch";  // line 5
    const std::vector<std::string> tr = BracketFieldCaptions(pool, zb::ReportCode::TournamentResults);
    EXPECT_EQ(tr[0], "Ash/Birch");
    EXPECT_EQ(tr[1], "Result2");
    EXPECT_EQ(tr[8], "Result9");  // the second round: undecided until its games are played
    EXPECT_EQ(BracketFieldCaptions(pool, zb::ReportCode::PickSheet)[0], "Ash vs Birch");
}
