// Slots connected through the event-loop boundary, reached through real
// widgets' signals: what a slot throws is shown, the pointer is put back and
// the window goes on taking clicks; the signal's arguments reach the work.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>
#include <stdexcept>

#include "model/Errors.h"
#include "shell/ui/GuardedConnect.h"
#include "support/FakeMessages.h"

namespace zb {
namespace {

struct GuardedConnectWindow : ::testing::Test {
    // Gives the pointer a known starting value, the one BusyPointer has to put back in every test.
    GuardedConnectWindow() { port.pointer = kPointerArrow; }
    zbtest::FakeMessagePort port;
    Messages messages{port};
    // Declared last and so destroyed first: the connections go with the window while the messages
    // they report to still exist.
    QWidget window;
};

TEST_F(GuardedConnectWindow, AThrowingClickIsShownThePointerPutBackAndTheWindowGoesOn) {
    auto* button = new QPushButton(QStringLiteral("Go"), &window);
    int runs = 0;
    ConnectEntry(button, &QPushButton::clicked, &window, messages, [&] {
        ++runs;
        // The busy pointer is taken before the throw, so it comes back only if the stack unwinds
        // through this object before the failure is shown.
        BusyPointer busy(messages);
        if (runs == 1) throw std::runtime_error("no such node");
    });
    window.show();

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].icon, MessageIcon::Critical);
    // A runtime_error carries no error number, and it is reported here under 51 after the general
    // heading.
    EXPECT_EQ(port.boxes[0].text, "An unexpected error has occurred.\n\nError: 51/no such node");
    EXPECT_EQ(port.pointer, kPointerArrow);

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(runs, 2);
    // The count is still one, so the second click ran its work to the end without a new box.
    EXPECT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.pointer, kPointerArrow);
}

TEST_F(GuardedConnectWindow, TheSignalsArgumentsReachTheWorkAndAWindowsCaptionHeadsItsFailure) {
    auto* box = new QCheckBox(QStringLiteral("Use"), &window);
    auto* edit = new QLineEdit(&window);
    auto* tree = new QTreeWidget(&window);
    auto* node = new QTreeWidgetItem(tree, QStringList{QStringLiteral("node")});
    std::vector<bool> ticks;
    QString typed;
    QTreeWidgetItem* clicked = nullptr;
    ConnectEntry(box, &QCheckBox::toggled, &window, messages, [&](bool on) { ticks.push_back(on); });
    // This form of the call takes a heading, which replaces the general first line in the box.
    ConnectEntry(edit, &QLineEdit::textEdited, &window, messages, "An error occurred in the test window.",
                 [&](const QString& text) {
                     // The text is stored before the throw, so the test can tell that the failing
                     // call received its argument. Typing "a" succeeds and only "ab" fails.
                     typed = text;
                     if (text == QStringLiteral("ab")) throw ZbError(ErrorNumber::DiskFull, "Disk full");
                 });
    // The work takes fewer arguments than the signal carries, as a plain connect allows.
    ConnectEntry(tree, &QTreeWidget::itemClicked, &window, messages, [&](QTreeWidgetItem* item) { clicked = item; });
    window.show();

    QTest::mouseClick(box, Qt::LeftButton);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(ticks, (std::vector<bool>{true, false}));

    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("ab"));
    EXPECT_EQ(typed, QStringLiteral("ab"));
    ASSERT_EQ(port.boxes.size(), 1u);
    // Unlike a plain exception, a ZbError brings its own number, and the box shows that one: 61
    // for DiskFull.
    EXPECT_EQ(port.boxes[0].text, "An error occurred in the test window.\n\nError: 61/Disk full");
    // The edit keeps its text after the failure, so the next key delivers "abc" through the same
    // connection.
    QTest::keyClicks(edit, QStringLiteral("c"));
    EXPECT_EQ(typed, QStringLiteral("abc"));
    EXPECT_EQ(port.boxes.size(), 1u);

    tree->show();
    // The click goes to the viewport because that is the widget the items are drawn on, and
    // visualItemRect gives its coordinates.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    EXPECT_EQ(clicked, node);
    EXPECT_EQ(port.pointer, kPointerArrow);
}

TEST_F(GuardedConnectWindow, DeferredWorkThatThrowsIsShownToo) {
    bool ran = false;
    EntryLater(0, &window, messages, [&] {
        ran = true;
        BusyPointer busy(messages);
        throw std::runtime_error("late failure");
    });
    // Even with a delay of 0 the work waits for the event loop, so nothing has run when the call
    // returns.
    EXPECT_FALSE(ran);
    // Runs events until the work has started, for a minute at most. The flag is set before the
    // throw, and the failure is handled within the same event, so the box is there when the wait
    // ends.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 60000));
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].text, "An unexpected error has occurred.\n\nError: 51/late failure");
    EXPECT_EQ(port.pointer, kPointerArrow);
}

}  // namespace
}  // namespace zb
