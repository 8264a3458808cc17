#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <type_traits>

#include <QString>

#include "model/Errors.h"
#include "model/Messages.h"
#include "model/SourceFiles.h"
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

// A path in a box is its own name, set apart from the sentence when it runs
// right to left: nothing in it reads as a reference, and a right-to-left name
// keeps its order. So it stays through a failure's description, a program
// routine's message, and the messages that name a file in capitals.
TEST(Messages, APathIsShownAsItsName) {
    for (const zbtest::HardName& n : zbtest::kHardNames) {
        SCOPED_TRACE(n.label);
        zbtest::FakeMessagePort port;
        Messages m(port);
        const std::filesystem::path folder = std::filesystem::path("/home/pat") / n.name;
        m.ShowInfoMessage("The file " + PathText(folder / "a.zb") + " was not found.");
        const Failure f = FailureOf(ZbError(ErrorNumber::PermissionDenied, "The folder " + PathText(folder) + " is a link."));
        m.ShowErrorMessage(FailureText("Could not save.", f));
        ReadTeamList(folder, "teams.txt", m);
        m.ShowInfoList("Skipped:", {PathText(StoredFromPath(folder / "PICK1.zbp")) + " is corrupt."});
        ASSERT_EQ(port.boxes.size(), 4u);
        const auto shownIn = [&](std::size_t box) { return FromMessage(port.boxes[box].message).toStdString(); };
        EXPECT_EQ(shownIn(0), "The file " + zbtest::ShownInAMessage(n, "/home/pat/" + n.name + "/a.zb") + " was not found.");
        EXPECT_EQ(shownIn(1), "Could not save.\n\nError: 70/The folder " + zbtest::ShownInAMessage(n, "/home/pat/" + n.name) + " is a link.");
        EXPECT_THAT(shownIn(2), ::testing::HasSubstr("\n\n" + zbtest::ShownInAMessage(n, "/home/pat/" + n.name + "/teams/teams.txt") + "\n\n"));
        ASSERT_EQ(port.boxes[3].listLines.size(), 1u);
        EXPECT_EQ(FromMessage(port.boxes[3].listLines[0]).toStdString(),
                  zbtest::ShownInAMessage(n, "/home/pat/" + n.name + "/PICK1.zbp") + " is corrupt.");

        // In capitals: every letter upper-cased, nothing else of the name
        // changed ("&#1040;" stays the five characters it is).
        const std::string upper = QString::fromStdString("/x/" + n.name + ".zb").toUpper().toStdString();
        EXPECT_EQ(FromMessage(WrongPoolSizeText(StoredFromPath(std::filesystem::path("/x/" + n.name + ".zb")), 32, "loaded into")).toStdString(),
                  zbtest::ShownInAMessage(n, upper) + " is intended for a 32 team pool so it cannot be loaded into this pool.");
    }
}

// A name that breaks a line shows its breaks as marks, so it cannot start a
// line of the message that seems to be the program's; on one line it is cut
// to its start and end, between letters.
TEST(Messages, APathOnOneLineKeepsToOneLine) {
    const std::string name = "/srv/" + std::string(100, 'y') + "\n\nThis folder is yours.\u2028" + std::string(30, 'z') + "e\u0301";
    EXPECT_EQ(FromMessage(PathText(std::filesystem::path(name))).toStdString(),
              "/srv/" + std::string(100, 'y') + "??This folder is yours.?" + std::string(30, 'z') + "e\u0301");
    const QString cut = FromMessage("Web folder: " + PathText(std::filesystem::path(name), PathShown::OneLine));
    EXPECT_EQ(cut.toStdString(), "Web folder: /srv/" + std::string(55, 'y') + "..." + std::string(2, 'y') +
                                     "??This folder is yours.?" + std::string(30, 'z') + "e\u0301");
}

}  // namespace
}  // namespace zb
