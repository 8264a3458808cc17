// The scan that finds where the program converts out of the path form, and
// the judge of what a conversion gave, on a small source tree of their own.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/PathDoorSites.h"

namespace zbtest {
namespace {

TEST(PathDoorSites, EveryCallOfADeclaredConversionIsFoundWhereverItsLinesBreak) {
    const std::map<std::string, std::string> sites = PathDoorSitesInSources(TestData("door-sites/src"));
    std::vector<std::string> places;
    for (const auto& [site, code] : sites) places.push_back(site);
    // Not the conversions' own files, nor comments, literals, longer names
    // or a routine that takes a place but no stored path.
    EXPECT_EQ(places, (std::vector<std::string>{"src/shell/Use.cpp:14", "src/shell/Use.cpp:17", "src/shell/Use.cpp:4",
                                                "src/shell/Use.cpp:5"}));
    // At the line of the opening bracket, where the watch reports it.
    EXPECT_EQ(sites.at("src/shell/Use.cpp:5"), "Shown(\n        p)");
    EXPECT_EQ(sites.at("src/shell/Use.cpp:17"), "ToDisk\n        (p)");
    EXPECT_NE(sites.at("src/shell/Use.cpp:14").find(": p)"), std::string::npos) << sites.at("src/shell/Use.cpp:14");
    EXPECT_NE(sites.at("src/shell/Use.cpp:14").find("Shown(p)"), std::string::npos) << sites.at("src/shell/Use.cpp:14");
}

TEST(PathDoorSites, ANameIsGivenExactlyOnlyAsAWholeStepOfThePath) {
    struct Case {
        const char* given;
        const char* name;
        NameHeld held;
    };
    const Case cases[] = {
        {"/tmp/t/why?/why?.zb", "why?", NameHeld::Exactly},
        {"why?", "why?", NameHeld::Exactly},                      // a folder on a server
        {"why?/", "why?", NameHeld::Exactly},
        {"#!/tmp/zb1/why?", "why?", NameHeld::Exactly},           // an interpreter line
        {"/tmp/t/why?.zb.a1b2c3", "why?", NameHeld::Exactly},     // a save's temporary file
        {"/tmp/t/why?x/a.zb", "why?", NameHeld::Wrongly},
        {"/tmp/t/why?/awhy?.zb", "why?", NameHeld::Wrongly},
        {"/tmp/t/\u0410/\u0410.zb", "&#1040;", NameHeld::Not},     // read as a reference
        {"/tmp/t/&#1040;;/x", "&#1040;", NameHeld::Wrongly},
        {"/tmp/t/a?b/a?b.zb", "a\u200fb", NameHeld::Not},
        {"", "why?", NameHeld::Not},
    };
    for (const Case& c : cases) EXPECT_EQ(HowNameIsHeld(c.given, c.name), c.held) << c.given;
}

TEST(PathDoorSites, ARowsRecordReadsBackAsWritten) {
    const std::filesystem::path folder = MakeTempDir("records");
    const DoorResults written = {
        {"src/a.cpp:1", {{"tab\tand\nline", {"/x\\y\t/z", ""}}, {"plain", {"/p"}}}},
        {"src/b.cpp:2", {{"plain", {"a\\tb"}}}},
    };
    WriteDoorRecord(folder, "RowOne", written);
    WriteDoorRecord(folder, "RowTwo", {});
    const auto rows = ReadDoorRecords(folder);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.at("RowOne"), written);
    EXPECT_TRUE(rows.at("RowTwo").empty());
}

}  // namespace
}  // namespace zbtest
