/*
 * Tests the tip of the day from text to display: the file is parsed into tips, a random one is
 * picked, and the user pages on from there with wrap-around. Tip numbers start at 1. Random
 * sources and the stop callback are passed in, so picks can be fixed and failures caught.
 */
#include <gtest/gtest.h>

#include "shell/Tips.h"
#include "support/Files.h"
#include "support/TestEnv.h"

namespace zb {
namespace {

TEST(TipsFile, KeepsTipLinesAsWrittenAndSkipsBlanksAndComments) {
    // A quote mark makes a comment only in the first column, so the line with a blank before it is
    // a tip and keeps that blank.
    const std::vector<std::string> tips =
        ParseTips("' a note\r\nFirst & best\r\n   \r\n\r\n 'not a note\r\nLast without an end");
    EXPECT_EQ(tips, (std::vector<std::string>{"First & best", " 'not a note", "Last without an end"}));
}

TEST(TipsFile, IndexesWrapBothWaysAndARandomPickStaysInRange) {
    struct Case {
        int index, count, next, previous;
    };
    for (const Case& c : {Case{1, 1, 1, 1}, Case{3, 3, 1, 2}, Case{1, 3, 2, 3}, Case{2, 3, 3, 1}}) {
        EXPECT_EQ(NextTipIndex(c.index, c.count), c.next) << c.index << "/" << c.count;
        EXPECT_EQ(PreviousTipIndex(c.index, c.count), c.previous) << c.index << "/" << c.count;
    }
    // The pick is the whole part of random times count, plus 1: 0.5 of 4 gives 3. With no tips it
    // is still 1, which LoadTips then finds out of range.
    EXPECT_EQ(PickRandomTip(0, [] { return 0.7; }), 1);
    EXPECT_EQ(PickRandomTip(1, [] { return 0.7; }), 1);
    EXPECT_EQ(PickRandomTip(4, [] { return 0.0; }), 1);
    EXPECT_EQ(PickRandomTip(4, [] { return 0.999999; }), 4);
    EXPECT_EQ(PickRandomTip(4, [] { return 0.5; }), 3);
}

TEST(TipsFile, LoadsAndPagesThroughTheFile) {
    const auto folder = zbtest::MakeTempDir("tips");
    zbtest::WriteFile(folder / "TIPS.DAT", "'x\r\none\r\ntwo\r\nthree\r\n");
    TipOfTheDay tips;
    std::vector<std::string> stops;
    // 0.99 of three tips picks the third.
    ASSERT_TRUE(tips.LoadTips(folder, [] { return 0.99; }, [&](const std::string& s) { stops.push_back(s); }));
    EXPECT_TRUE(stops.empty());
    EXPECT_EQ(tips.Current(), "three");
    tips.Next();
    EXPECT_EQ(tips.Current(), "one");
    tips.Previous();
    // Back from "one" wraps to "three", then goes to "two".
    tips.Previous();
    EXPECT_EQ(tips.Current(), "two");
}

TEST(TipsFile, MissingOrTiplessFileFailsWithItsText) {
    const auto folder = zbtest::MakeTempDir("tips");
    TipOfTheDay tips;
    std::vector<std::string> stops;
    auto stop = [&](const std::string& s) { stops.push_back(s); };
    EXPECT_FALSE(tips.LoadTips(folder, ClockRandom, stop));
    EXPECT_EQ(tips.FailureMessage().StoredForm(), "The tips file (TIPS.DAT) could not be read.\n\nError: 53/File not found");
    EXPECT_TRUE(stops.empty());

    zbtest::WriteFile(folder / "TIPS.DAT", "' only a note\r\n\r\n");
    EXPECT_FALSE(tips.LoadTips(folder, ClockRandom, stop));
    // The file was read but held no tips, so pick 1 fits none.
    EXPECT_EQ(stops, std::vector<std::string>{"Stop: Random Number Not Valid: 1"});
    EXPECT_TRUE(tips.Failed());
    // rfind from position 0 tests only the beginning, leaving the error's own text open.
    EXPECT_EQ(tips.FailureMessage().StoredForm().rfind("The tips file (TIPS.DAT) could not be read.\n\nError: ", 0), 0u);
    EXPECT_EQ(tips.Current(), "");
}

TEST(TipsFile, ShippedTipsAllLoad) {
    const auto folder = zbtest::MakeTempDir("tips");
    std::filesystem::copy_file(zbtest::ShippedData("TIPS.DAT"), folder / "TIPS.DAT");
    TipOfTheDay tips;
    ASSERT_TRUE(tips.LoadTips(folder, ClockRandom, [](const std::string&) {}));
    EXPECT_GE(tips.Count(), 10);
}

}  // namespace
}  // namespace zb
