#include <gtest/gtest.h>

#include "model/Messages.h"
#include "support/FakeMessages.h"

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

}  // namespace
}  // namespace zb
