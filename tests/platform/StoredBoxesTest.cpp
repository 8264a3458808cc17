// A box that takes fewer letters than its field has places limits what is
// typed or pasted into it, never what the program sets into it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QIntValidator>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include "platform/StoredBoxes.h"
#include "platform/StoredText.h"

namespace zb {
namespace {

struct LimitedBox {
    QLineEdit box;
    LimitedBox(int letters, std::size_t room) {
        box.setMaxLength(letters);
        SetStoredRoom(&box, "Team Name", room);
        box.show();
        box.setFocus();
    }
    void TypeAtEnd(const QString& text) {
        box.end(false);
        QTest::keyClicks(&box, text);
    }
};

TEST(StoredBoxes, ALimitBelowTheRoomHoldsForEditsAloneAndCutsNothingSet) {
    LimitedBox b(19, 20);
    EXPECT_EQ(TypingLimitOf(&b.box), 19);
    const QString full = QStringLiteral("Northwestern Cascade");
    b.box.setText(full);
    EXPECT_EQ(b.box.text(), full);
    EXPECT_TRUE(b.box.hasAcceptableInput());
    // One more letter, typed or pasted, is refused; the value stays whole.
    b.TypeAtEnd(QStringLiteral("s"));
    EXPECT_EQ(b.box.text(), full);
    QApplication::clipboard()->setText(QStringLiteral("xy"));
    b.box.paste();
    EXPECT_EQ(b.box.text(), full);
    // A letter for a letter is an edit that leaves it no longer.
    b.box.setSelection(0, 1);
    QTest::keyClicks(&b.box, QStringLiteral("S"));
    EXPECT_EQ(b.box.text(), QStringLiteral("Sorthwestern Cascade"));
    // Taken down to the limit it takes no more than the limit.
    QTest::keyClick(&b.box, Qt::Key_Backspace);
    b.TypeAtEnd(QStringLiteral("xy"));
    EXPECT_EQ(b.box.text(), QStringLiteral("orthwestern Cascade"));

    // From empty, typing and pasting stop at the limit; a paste past it is
    // refused whole.
    b.box.clear();
    b.TypeAtEnd(QString(25, 'a'));
    EXPECT_EQ(b.box.text(), QString(19, 'a'));
    b.box.clear();
    QApplication::clipboard()->setText(QString(20, 'b'));
    b.box.paste();
    EXPECT_TRUE(b.box.text().isEmpty());
    // The limit counts letters as they are kept: an accent typed apart is
    // one letter with its own.
    QString apart;
    for (int k = 0; k < 19; ++k) apart += QStringLiteral("e\u0301");
    QApplication::clipboard()->setText(apart);
    b.box.paste();
    EXPECT_EQ(b.box.text(), apart);
}

// A box's own rule for what it takes still holds beside the limit.
TEST(StoredBoxes, TheLimitKeepsTheBoxsOwnValidator) {
    QLineEdit box;
    box.setMaxLength(2);
    box.setValidator(new QIntValidator(0, 99, &box));
    SetStoredRoom(&box, "Wins", 3);
    box.show();
    box.setFocus();
    QTest::keyClicks(&box, QStringLiteral("1x23"));
    EXPECT_EQ(box.text(), QStringLiteral("12"));
    box.setText(QStringLiteral("100"));
    EXPECT_EQ(box.text(), QStringLiteral("100"));
}

// A box whose limit is its field's room counts letters as kept too: a paste
// of letters with their accents apart goes in whole, one past the room is
// refused whole, where Qt's own maximum would have cut both.
TEST(StoredBoxes, ABoxAtItsRoomTakesAPasteWholeOrNotAtAll) {
    QLineEdit box;
    SetStoredRoom(&box, "Player ID", 50);
    EXPECT_EQ(TypingLimitOf(&box), 50);
    box.show();
    box.setFocus();
    QString apart;
    for (int k = 0; k < 30; ++k) apart += QStringLiteral("e\u0301");
    apart += QString(20, 'a');  // 50 letters in 80 UTF-16 units
    QApplication::clipboard()->setText(apart);
    box.paste();
    EXPECT_EQ(box.text(), apart);
    box.clear();
    QApplication::clipboard()->setText(apart + QStringLiteral("b"));
    box.paste();
    EXPECT_TRUE(box.text().isEmpty());
}

}  // namespace
}  // namespace zb
