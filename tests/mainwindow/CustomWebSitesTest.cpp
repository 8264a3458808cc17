// The custom web-site table: the 20-site limit, a delete that closes the gap,
// and which addresses a site may open.
#include <gtest/gtest.h>

#include "mainwindow/players/CustomWebSites.h"

namespace zbtest {
namespace {

// Slots count from 1, and adding returns the slot filled or 0 once the table is full, so each step
// builds on the table the one before left.
TEST(CustomWebSites, TwentySitesAtMostAndADeleteMovesLaterSitesUp) {
    zb::CustomSites sites;
    for (int i = 1; i <= 20; ++i) {
        // The trailing spaces are part of the input; the later checks compare right-trimmed
        // values.
        EXPECT_EQ(zb::AddCustomSite(sites, "Site " + std::to_string(i) + "  ", "http://s" + std::to_string(i) + ".example/ "), i);
    }
    EXPECT_EQ(zb::AddCustomSite(sites, "One more", "http://more.example/"), 0);
    EXPECT_EQ(sites.CustomSiteCount, 20);

    // Deleting slot 2 moves Site 3 into it and Site 20 into slot 19; the checks below rely on that
    // shift.
    ASSERT_TRUE(zb::DeleteCustomSite(sites, 2));
    EXPECT_EQ(sites.CustomSiteCount, 19);
    EXPECT_EQ(sites.CustomSiteNames[2].RTrimmed(), "Site 3");
    EXPECT_EQ(sites.CustomSiteUrls[2].RTrimmed(), "http://s3.example/");
    EXPECT_EQ(sites.CustomSiteNames[19].RTrimmed(), "Site 20");
    // The vacated last slot must be blanked, or Site 20 would stand in the table twice.
    EXPECT_TRUE(sites.CustomSiteNames[20].IsBlank());
    EXPECT_TRUE(sites.CustomSiteUrls[20].IsBlank());
    EXPECT_EQ(zb::AddCustomSite(sites, "One more", "http://more.example/"), 20);

    // The table is full again, so 0 and 21 lie just outside the valid slots 1 to 20.
    EXPECT_FALSE(zb::DeleteCustomSite(sites, 0));
    EXPECT_FALSE(zb::DeleteCustomSite(sites, 21));
    EXPECT_FALSE(zb::UpdateCustomSite(sites, 21, "x", "y"));
    ASSERT_TRUE(zb::UpdateCustomSite(sites, 1, "First   ", "https://first.example/"));
    EXPECT_EQ(sites.CustomSiteNames[1].RTrimmed(), "First");
}

TEST(CustomWebSites, OnlyWebAddressesAreOpened) {
    const struct {
        const char* stored;
        const char* opened;  // nullptr: refused
    } cases[] = {
        {"http://league.example/scores", "http://league.example/scores"},
        {"  HTTPS://league.example/  ", "HTTPS://league.example/"},
        {"www.league.example", "http://www.league.example"},
        {"league.example:8080/x", "http://league.example:8080/x"},
        {"ftp://league.example/", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"mailto:a@example.org", nullptr},
        {"C:\\Windows\\notepad.exe", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> a = zb::CustomSiteAddress(c.stored);
        if (c.opened == nullptr) {
            EXPECT_FALSE(a) << c.stored;
        } else {
            // A wrongly refused address compares as "(refused)", which matches no row, so the
            // check fails without reading an empty optional.
            EXPECT_EQ(a.value_or("(refused)"), c.opened) << c.stored;
        }
    }
}

}  // namespace
}  // namespace zbtest
