#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <type_traits>

#include "model/Errors.h"
#include "model/Messages.h"
#include "model/StoredPath.h"
#include "pairings/PairingsRules.h"
#include "platform/StoredText.h"
#include "support/FakeMessages.h"
#include "support/HardNames.h"

namespace zb {
namespace {

TEST(Messages, BoxesShowDefaultPointerAndRestoreIt) {
    zbtest::FakeMessagePort port;
    Messages m(port);
    port.pointer = kPointerHourglass;
    m.ShowErrorMessage("bad");
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].title, "Zembrook Error");
    EXPECT_EQ(port.boxes[0].icon, MessageIcon::Critical);
    EXPECT_EQ(port.pointer, kPointerHourglass);
    EXPECT_EQ(port.beeps, 1);
    EXPECT_EQ(m.MsgBoxAnswer, kAnswerOk);
    m.ShowInfoMessage("i");
    EXPECT_EQ(port.boxes[1].title, "Zembrook Message");
    EXPECT_EQ(port.boxes[1].icon, MessageIcon::Information);
    m.ShowStartupError("s");
    EXPECT_EQ(port.boxes[2].title, "Zembrook Message");
    EXPECT_EQ(port.boxes[2].icon, MessageIcon::Critical);
}

TEST(Messages, TextRoutines) {
    EXPECT_FALSE(YNToBoolean("N"));
    EXPECT_FALSE(YNToBoolean(" N "));
    EXPECT_TRUE(YNToBoolean("Y"));
    EXPECT_TRUE(YNToBoolean(""));
    EXPECT_TRUE(YNToBoolean("n"));
    EXPECT_EQ(BooleanToYN(true), "Y");
    EXPECT_EQ(BooleanToYN(false), "N");
    EXPECT_EQ(EscapeAmpersands("A&B  "), "A&&B");
    EXPECT_EQ(EscapeAmpersands("&&"), "&&&&");
    EXPECT_EQ(EscapeAmpersands(""), "");
    EXPECT_EQ(NormaliseVersion("7"), "2002");
    EXPECT_EQ(NormaliseVersion(" 7 "), "2002");
    EXPECT_EQ(NormaliseVersion("2002"), "2002");
    EXPECT_EQ(NormaliseVersion("6"), "6.0");
    EXPECT_EQ(NormaliseVersion("5.5"), "5.5");
}

TEST(Messages, StatusPanelGetsOneLeadingBlank) {
    zbtest::FakeMessagePort port;
    Messages m(port);
    m.SetStatusPanel(1, "  Ready  ");
    EXPECT_EQ(port.status[0], " Ready");
}

// A named path is no text: it cannot be joined into a string on its way to a box.
static_assert(!std::is_convertible_v<MessageText, std::string>);
static_assert(!std::is_convertible_v<MessageText, std::string_view>);

// A path in a box is its own name, set apart from the sentence: nothing in
// it reads as a reference, and a right-to-left name keeps its order. So it
// stays through a failure's description and a program routine's message.
TEST(Messages, APathIsShownAsItsName) {
    for (const zbtest::HardName& n : zbtest::kHardNames) {
        SCOPED_TRACE(n.label);
        zbtest::FakeMessagePort port;
        Messages m(port);
        const std::filesystem::path folder = std::filesystem::path("/home/pat") / n.name;
        const std::string shown = "\u2068/home/pat/" + n.name;
        m.ShowInfoMessage("The file " + PathText(folder / "a.zb") + " was not found.");
        const Failure f = FailureOf(ZbError(ErrorNumber::PermissionDenied, "The folder " + PathText(folder) + " is a link."));
        m.ShowErrorMessage(FailureText("Could not save.", f));
        ReadTeamList(folder, "teams.txt", m);
        ASSERT_EQ(port.boxes.size(), 3u);
        const auto shownIn = [&](std::size_t box) { return FromMessage(port.boxes[box].message).toStdString(); };
        EXPECT_EQ(shownIn(0), "The file " + shown + "/a.zb\u2069 was not found.");
        EXPECT_EQ(shownIn(1), "Could not save.\n\nError: 70/The folder " + shown + "\u2069 is a link.");
        EXPECT_THAT(shownIn(2), ::testing::HasSubstr("\n\n" + shown + "/teams/teams.txt\u2069\n\n"));
    }
}

}  // namespace
}  // namespace zb
