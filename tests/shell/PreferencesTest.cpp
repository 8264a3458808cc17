/*
 * Runs the preference checks on typed text and compares the message and the box each failure
 * names. A check hands back an empty optional when it accepts its input, so a table row with an
 * empty message stands for accepted text. The later tests turn stored settings into list positions
 * and back, and decide whether a newly named pointer file differs from the old one. Only the image
 * test touches the disk, in a temporary folder of its own.
 */
#include <gtest/gtest.h>

#include "model/Cp1252.h"
#include "shell/Preferences.h"
#include "support/Files.h"
#include "support/TestEnv.h"
#include "support/StoredPathBytes.h"

namespace zb {
namespace {

// Turns "no failure" into empty text so that accepted and refused input fit in one table. A
// failure with an empty message would therefore look like acceptance here.
std::string PrefsMessageOf(const std::optional<PrefsCheckFailure>& f) { return f ? f->message : std::string(); }

TEST(PrefsChecks, AutosaveCount) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The three messages come from three checks in order: is it a number, is it above 0, is it at
    // least 1. "0.5" passes the first two and stops at the third; empty text already fails the
    // first.
    for (const Case& c : {Case{"", "Number of players must be numeric."},
                          Case{"1a", "Number of players must be numeric."},
                          Case{"0", "Number of players must be greater than 0."},
                          Case{"-3", "Number of players must be greater than 0."},
                          Case{"0.5", "Number of players must be at least 1."},
                          Case{"1", ""},
                          Case{"99", ""}}) {
        EXPECT_EQ(PrefsMessageOf(ValidateAutoSave(c.text)), c.message) << '"' << c.text << '"';
    }
    // Clearing autosave turns a count that is no number into "0", which the check then refuses.
    EXPECT_EQ(AutoSaveCountWhenCleared("ab"), "0");
    // Text that is a number passes through unchanged, so clearing autosave does not lose a good
    // count.
    EXPECT_EQ(AutoSaveCountWhenCleared("12"), "12");
    EXPECT_EQ(PrefsMessageOf(ValidateAutoSave(AutoSaveCountWhenCleared("ab"))),
              "Number of players must be greater than 0.");
}

TEST(PrefsChecks, ConnectionChecksTheProxyBeforeTheTimeout) {
    struct Case {
        int access;
        const char* proxy;
        const char* timeout;
        const char* message;
        PrefsBox box;
    };
    // The first row has two faults, a blank proxy and a timeout of "12a", and must report the
    // proxy. With access 0 or 1 an empty proxy is no fault. "1.5" is above 1 and below 1000, so it
    // gets past both limit messages and needs the last one, which asks for at least 2.
    for (const Case& c : {
             Case{2, "  ", "12a", "A proxy must be entered if the Access Type selected is Proxy.", PrefsBox::Proxy},
             Case{2, "proxy:8080", "12a", "Timeout property must be numeric.", PrefsBox::Timeout},
             Case{0, "", "", "Timeout property must be numeric.", PrefsBox::Timeout},
             Case{1, "", "0", "Timeout property must be greater than 1.", PrefsBox::Timeout},
             Case{1, "", "1", "Timeout property must be greater than 1.", PrefsBox::Timeout},
             Case{1, "", "1000", "Timeout property must be less than 1000.", PrefsBox::Timeout},
             Case{1, "", "1.5", "Timeout must be at least 2 seconds and less than 1000.", PrefsBox::Timeout},
         }) {
        const auto f = ValidateConnection(c.access, c.proxy, c.timeout);
        // Stops the test when nothing was refused, since the next lines read through the optional.
        ASSERT_TRUE(f) << c.timeout;
        EXPECT_EQ(f->message, c.message);
        EXPECT_EQ(f->box, c.box);
    }
    // The smallest and largest whole numbers accepted, 2 and 999.
    EXPECT_FALSE(ValidateConnection(0, "", "2"));
    EXPECT_FALSE(ValidateConnection(2, "proxy:8080", "999"));
}

TEST(PrefsChecks, WebServersAreBlankOrAServer) {
    EXPECT_FALSE(ValidateWebServers("", " "));
    EXPECT_FALSE(ValidateWebServers("maker.example:8080", "https://zb.example/"));
    const auto maker = ValidateWebServers("//cgi-bin", "");
    ASSERT_TRUE(maker);
    EXPECT_EQ(maker->box, PrefsBox::MakerWebHost);
    // The maker host is good here, so the failure can only come from the second text and must name
    // the other box.
    const auto site = ValidateWebServers("maker.example", "1.2.3");
    ASSERT_TRUE(site);
    EXPECT_EQ(site->box, PrefsBox::ProductWebSite);
    EXPECT_NE(site->message.find("read as an IPv4 address"), std::string::npos) << site->message;
}

TEST(PrefsChecks, BackgroundImageMustExistWhenNamed) {
    const auto dir = zbtest::MakeTempDir("image");
    // The content is no real image: the check asks whether a file is there, not whether it can be
    // shown.
    zbtest::WriteFile(dir / "grid.png", "x");
    EXPECT_FALSE(ValidateBackgroundImage(StoredPathFromUtf8("")));
    EXPECT_FALSE(ValidateBackgroundImage(StoredPathFromUtf8("  ")));
    EXPECT_FALSE(ValidateBackgroundImage(StoredPathFromUtf8((dir / "grid.png").string())));
    EXPECT_FALSE(ValidateBackgroundImage(StoredPathFromUtf8((dir / "*.png").string())));  // a pattern that matches a file
    EXPECT_EQ(PrefsMessageOf(ValidateBackgroundImage(StoredPathFromUtf8((dir / "*.jpg").string()))), "Background image file not found.");
    EXPECT_EQ(PrefsMessageOf(ValidateBackgroundImage(StoredPathFromUtf8((dir / "gone.png").string()))), "Background image file not found.");
    // The folder exists, but a folder is no image file, so existence alone does not satisfy the
    // check.
    EXPECT_EQ(PrefsMessageOf(ValidateBackgroundImage(StoredPathFromUtf8(dir.string()))), "Background image file not found.");
    // A name in another alphabet, as the box stores it.
    const auto other = dir / "\xD0\xA4\xD0\xBE\xD0\xBD";
    // Both names lie outside Windows-1252, so the check has to get from the stored form back to
    // the native name, for a plain name and for a pattern inside such a folder.
    std::filesystem::create_directory(other);
    zbtest::WriteFile(other / "\xCE\xB1.png", "x");
    EXPECT_FALSE(ValidateBackgroundImage(StoredPathFromUtf8((other / "\xCE\xB1.png").string())));
    EXPECT_FALSE(ValidateBackgroundImage(StoredPathFromUtf8((other / "*.png").string())));
}

TEST(PrefsLists, PointerAndDigitPositions) {
    EXPECT_EQ(PointerListIndex("1"), 0);
    EXPECT_EQ(PointerListIndex("10"), 4);
    EXPECT_EQ(PointerListIndex("99"), 5);
    EXPECT_EQ(PointerListIndex("4"), -1);  // not in the list: no selection
    EXPECT_EQ(PointerListIndex("x"), -1);
    // Goes from position to pointer number and back for positions 0 to 5, so the two functions
    // must stay inverses when the list changes.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(PointerListIndex(std::to_string(PointerOfListIndex(i))), i);
    // With three entries the digits 0 to 2 are positions; "3" lies one past the end and gives -1,
    // as does text that is no digit.
    EXPECT_EQ(ListPositionOf(Text<1>("2"), 3), 2);
    EXPECT_EQ(ListPositionOf(Text<1>("3"), 3), -1);
    EXPECT_EQ(ListPositionOf(Text<1>("x"), 3), -1);
    EXPECT_EQ(kMailTypeEntries[0], "None");
    EXPECT_EQ(kMailTypeEntries[1], "MailTo: link");
    EXPECT_EQ(kMailTypeEntries[2], "Mail program");
}

TEST(PrefsLists, PointerFileChangeIgnoresCaseAndBlanks) {
    EXPECT_FALSE(PointerFileChanged(zbtest::StoredPathOfBytes("/p/Hand.ICO "), zbtest::StoredPathOfBytes("/p/hand.ico")));
    EXPECT_TRUE(PointerFileChanged(zbtest::StoredPathOfBytes("/p/hand2.ico"), zbtest::StoredPathOfBytes("/p/hand.ico")));
    // Clearing the name counts as a change, whereas empty against blank, below, is "no file" on
    // both sides.
    EXPECT_TRUE(PointerFileChanged(zbtest::StoredPathOfBytes(""), zbtest::StoredPathOfBytes("/p/hand.ico")));
    EXPECT_FALSE(PointerFileChanged(zbtest::StoredPathOfBytes(""), zbtest::StoredPathOfBytes(" ")));
}

}  // namespace
}  // namespace zb
