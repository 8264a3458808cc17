// The entry page's values that a script is generated with, read from the pool.
#include <gtest/gtest.h>

#include "model/NewPool.h"
#include "support/TestEnv.h"
#include "web/EntryScript.h"

// Fills a pool with sizes, labels, contact and tie-breaker settings, converts it with
// EntryFormValuesOf and compares the result with what a script should be given. The later cases
// change the same pool and convert it again, so each starts from the settings left by the one
// before.
TEST(EntryFormValues, ComeFromThePoolTrimmedAndOnOneLine) {
    zb::Pool pool;
    zb::ResetPoolDefaults(pool, zbtest::ProgramFolder(), 2026);
    pool.Setup.PoolSize = 16;
    pool.Setup.TemplateCode = 7;
    pool.Setup.RealTeamCount = 13;
    pool.Setup.RegionName[2] = "  North";
    pool.Setup.PlayerIdLabel = " Nick\r\nname";
    pool.Setup.PlayerInfoLabel[1] = "Phone";
    pool.Setup.PlayerFlagLabel[0] = "Paid";
    pool.Setup.ContactName = "Sam <Boss>";
    pool.Setup.ContactEmail = "";
    pool.Report.FooterStyle = "D";
    pool.Setup.TieBreaker = {3, 1, 0};
    pool.Setup.RoundByRound = "N";
    const std::array<bool, 5> included{true, false, true, true, false}, required{true, false, false, false, false};
    zb::EntryFormValues v = zb::EntryFormValuesOf(pool, included, required, "");
    EXPECT_EQ(v.PoolSize, 16);
    EXPECT_EQ(v.PoolType, "7");
    EXPECT_EQ(v.TeamSize, "13");
    EXPECT_EQ(v.Quadrant[2], "North");
    // The leading space is trimmed, while the CR and the LF inside each become a space, which
    // leaves two between the words.
    EXPECT_EQ(v.PlayerIdLabel, "Nick  name");
    EXPECT_EQ(v.InfoLabel[1], "Phone");
    // Flag labels follow the three info labels in one array, so flag 0 lands at index 3.
    EXPECT_EQ(v.InfoLabel[3], "Paid");
    EXPECT_EQ(v.InfoIncluded, included);
    EXPECT_EQ(v.InfoRequired, required);
    // The 1 in {3, 1, 0} counts although it stands second; {3, 2, 0} below has none.
    EXPECT_TRUE(v.IncludeTies);
    EXPECT_EQ(v.FooterCredit, "Powered by Sam &lt;Boss&gt; using Zembrook 2002");

    // The tie-breaker is asked only for the final's total points on a page that reaches the final.
    pool.Setup.TieBreaker = {3, 2, 0};
    EXPECT_FALSE(zb::EntryFormValuesOf(pool, included, required, "").IncludeTies);
    pool.Setup.TieBreaker = {1, 0, 0};
    pool.Setup.RoundByRound = "Y";
    // TieBreaker holds a 1 again, so it is the round-by-round settings that turn the question off
    // here.
    pool.Setup.RoundsAtATime = 0;
    EXPECT_FALSE(zb::EntryFormValuesOf(pool, included, required, "").IncludeTies);
}
