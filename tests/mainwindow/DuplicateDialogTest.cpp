// The duplicate player dialog on the offscreen platform: its texts in both
// modes, the hand-over values of its buttons and of the close box, and the
// dialog driven through ResolveIncomingPlayer.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/StoredBoxes.h"
#include "mainwindow/players/ui/frmDuplicate.h"
#include "model/PlayerTable.h"
#include "model/Messages.h"
#include "platform/StoredText.h"
#include "support/FakeMessages.h"

namespace zb {
namespace {

// The two actions differ on purpose: a dialog that reads the wrong one shows entry 0 where entry 2
// is expected, or the reverse.
Pool DialogPool(const std::string& incomingId) {
    Pool p;
    p.Setup.PlayerIdLabel = "Entrant";
    p.Setup.DuplicateFoundAction = 0;
    p.Setup.DuplicateNotFoundAction = 2;
    p.Players.RecordBuffer.PlayerId = incomingId;
    return p;
}

// The boxes the dialogs show; each test looks only at what it adds.
zbtest::FakeMessagePort& Port() {
    // One port serves the whole test run and its boxes pile up, so a test must compare the count
    // with the one it took beforehand.
    static zbtest::FakeMessagePort port;
    return port;
}
Messages& Shown() {
    // Port() is called while this static is being initialised, so the port is complete first and
    // destroyed last.
    static Messages messages(Port());
    return messages;
}

// A missing control is reported by its name, but the caller still gets the null pointer: the
// ASSERT macros cannot be used in a function that returns a value.
template <class W>
W* Find(QDialog& d, const char* name) {
    W* w = d.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The order matters as much as the texts, because the index of an entry is the number stored as
// the action.
QStringList Items(QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

// The hand-over text works both ways. Filled on entry, it comes with the duplicate-found mode;
// afterwards it carries the answer: blank to skip, ADD/UPDATE to take the player as is, or another
// ID to try.
TEST(frmDuplicate, DuplicateFoundShowsItsTextsAndTryAgainHandsOverTheTypedId) {
    // The trailing blanks check that the message trims the ID, so that " (2)" follows the name
    // directly.
    Pool pool = DialogPool("Bob Smith   ");
    Text<50> handOver("Bob Smith");
    frmDuplicate dialog(pool, handOver, Shown());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    EXPECT_TRUE(dialog.ForDuplicate());
    EXPECT_EQ(dialog.windowTitle(), "Duplicate Found");
    EXPECT_EQ(Find<QLabel>(dialog, "LAB_Message")->text(),
              "There is already a player on file with the Entrant of: \n\nBob Smith\n\nPlease enter a different "
              "Entrant such as: \n\nBob Smith (2)\n\nand select Try Again.  You may also select Skip to skip this "
              "player entirely or Update to update the existing player.");
    EXPECT_EQ(Find<QLabel>(dialog, "Label1")->text(), "New Name:");
    EXPECT_EQ(Find<QPushButton>(dialog, "BUT_AddUpdate")->text(), "&Update");
    EXPECT_EQ(Find<QPushButton>(dialog, "BUT_TryAgain")->text(), "Try Again");
    EXPECT_EQ(Find<QPushButton>(dialog, "BUT_Skip")->text(), "&Skip");
    EXPECT_EQ(Find<QPushButton>(dialog, "BUT_Help")->text(), "&Help");
    EXPECT_EQ(Find<QLabel>(dialog, "LAB_Action")->text(), "Duplicate Action:");
    auto* list = Find<QComboBox>(dialog, "lstAction");
    EXPECT_EQ(Items(list), (QStringList{"Always Warn", "Always Skip", "Always Update"}));
    EXPECT_EQ(list->currentIndex(), 0);
    auto* box = Find<QLineEdit>(dialog, "txt_NewPlayerID");
    EXPECT_EQ(box->text(), "Bob Smith");
    EXPECT_EQ(zb::TypingLimitOf(box), 50);
    EXPECT_TRUE(handOver.IsBlank());  // blanked on load

    box->setFocus();
    // The prefilled ID must be selected before typing starts, or the keys would add to it instead
    // of replacing it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->selectedText() == "Bob Smith"; }));
    QTest::keyClicks(box, "Bob Smith ");
    // The text goes in at the cursor without key events, and the keys that follow continue behind
    // it. Two bytes of UTF-8 here become the one stored byte E9 below.
    box->insert(QString::fromUtf8("\xC3\xA9"));  // a letter typed with a dead key
    QTest::keyClicks(box, " (2)   ");
    QTest::mouseClick(Find<QPushButton>(dialog, "BUT_TryAgain"), Qt::LeftButton);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The blank after E9 also ends the hex escape. The text has 10 + 1 + 4 = 15 places, and the
    // resize pads it to the 50 of the hand-over text.
    std::string expected = "Bob Smith \xE9 (2)";  // stored text, trailing blanks gone
    expected.resize(50, ' ');
    EXPECT_EQ(handOver.Str(), expected);
    EXPECT_EQ(pool.Setup.DuplicateFoundAction, 0);
    // The action was left as it was, so pressing a button does not mark the pool as changed.
    EXPECT_FALSE(pool.PoolChanged);
}

// A blank hand-over text brings up the not-found mode, which starts from the other stored action
// and offers to add instead of update.
TEST(frmDuplicate, NotFoundStoresTheChosenActionAndAddNewHandsOverAddUpdate) {
    Pool pool = DialogPool("Newcomer");
    Text<50> handOver;
    frmDuplicate dialog(pool, handOver, Shown());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    EXPECT_FALSE(dialog.ForDuplicate());
    EXPECT_EQ(dialog.windowTitle(), "Duplicate Not Found");
    EXPECT_EQ(Find<QLabel>(dialog, "LAB_Message")->text(),
              "There is not a player on file with the Entrant of: \n\nNewcomer\n\nPlease enter a different Entrant "
              "to try and match with and then select Try Again.  You may also select Skip to skip this player "
              "entirely or Add New to add a brand new player.");
    EXPECT_EQ(Find<QPushButton>(dialog, "BUT_AddUpdate")->text(), "&Add New");
    EXPECT_EQ(Find<QLabel>(dialog, "LAB_Action")->text(), "No Duplicate Action:");
    auto* list = Find<QComboBox>(dialog, "lstAction");
    EXPECT_EQ(Items(list), (QStringList{"Always Warn", "Always Skip", "Always Add New"}));
    EXPECT_EQ(list->currentIndex(), 2);
    EXPECT_TRUE(Find<QLineEdit>(dialog, "txt_NewPlayerID")->text().isEmpty());

    // Moves away from the preset 2, so that the stored 1 can only come from this choice.
    list->setCurrentIndex(1);
    QTest::mouseClick(Find<QPushButton>(dialog, "BUT_AddUpdate"), Qt::LeftButton);
    // Add New hands over the same word whatever the caption of the button says, so the caller need
    // not know the mode.
    EXPECT_EQ(handOver.Trimmed(), "ADD/UPDATE");
    EXPECT_EQ(pool.Setup.DuplicateNotFoundAction, 1);
    // The action of the other mode must stay untouched.
    EXPECT_EQ(pool.Setup.DuplicateFoundAction, 0);
    EXPECT_TRUE(pool.PoolChanged);
}

TEST(frmDuplicate, SkipAnEmptiedTryAgainAndTheCloseBoxHandOverBlanks) {
    {
        Pool pool = DialogPool("Cal");
        Text<50> handOver("Cal");
        frmDuplicate dialog(pool, handOver, Shown());
        Find<QComboBox>(dialog, "lstAction")->setCurrentIndex(2);
        QTest::mouseClick(Find<QPushButton>(dialog, "BUT_Skip"), Qt::LeftButton);
        EXPECT_TRUE(handOver.IsBlank());
        EXPECT_EQ(pool.Setup.DuplicateFoundAction, 2);  // every button stores the choice
        EXPECT_TRUE(pool.PoolChanged);
    }
    {
        Pool pool = DialogPool("Cal");
        Text<50> handOver("Cal");
        frmDuplicate dialog(pool, handOver, Shown());
        // Blanks alone count as no ID, which gives the same answer as Skip.
        Find<QLineEdit>(dialog, "txt_NewPlayerID")->setText("   ");
        QTest::mouseClick(Find<QPushButton>(dialog, "BUT_TryAgain"), Qt::LeftButton);
        EXPECT_TRUE(handOver.IsBlank());
    }
    {
        Pool pool = DialogPool("Cal");
        Text<50> handOver("Cal");
        frmDuplicate dialog(pool, handOver, Shown());
        // QDialog turns a close into a rejection only while it is visible, so the dialog has to be
        // shown first.
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        Find<QComboBox>(dialog, "lstAction")->setCurrentIndex(1);
        dialog.close();
        EXPECT_TRUE(handOver.IsBlank());
        EXPECT_EQ(pool.Setup.DuplicateFoundAction, 0);  // closing stores nothing
        EXPECT_FALSE(pool.PoolChanged);
    }
}

TEST(frmDuplicate, HelpAsksForTheDialogsOwnTopic) {
    Pool pool = DialogPool("Cal");
    Text<50> handOver("Cal");
    std::vector<zb::HelpCommand> asked;
    frmDuplicate dialog(pool, handOver, Shown(), [&asked](zb::HelpCommand c) { asked.push_back(c); });
    QTest::mouseClick(Find<QPushButton>(dialog, "BUT_Help"), Qt::LeftButton);
    // Comparing the whole list also catches a second request from the same click.
    EXPECT_EQ(asked, std::vector<zb::HelpCommand>{zb::HelpCommand::ActiveWindow});
    // Rejected is also the result a dialog starts with, so this shows that Help does not accept
    // the dialog.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// A letter outside the code page takes its whole reference of the ID's 50
// places: the dialog suggests only an ID that fits and refuses one that does
// not, instead of handing back a cut one.
TEST(frmDuplicate, TryAgainRefusesAnIdOverItsPlacesAndTheSuggestionFits) {
    const QString stem = QString::fromUtf8("\xD0\x90\xD0\xBB\xD0\xB5\xD0\xBA\xD1\x81\xD0\xB0");  // 6 letters, 42 places
    const std::string storedStem = ToStored(stem);
    // The sums below rest on 7 places a letter, 6 * 7 = 42, so the test stops here if that does
    // not hold.
    ASSERT_EQ(storedStem.size(), 42u);
    struct Case {
        std::string incoming;
        std::string suggested;  // after "such as: \n\n"
    };
    // The suffix " (2)" takes 4 of the 50 places and leaves 46 for the ID. In the first case 42 +
    // 7 = 49 is too long, and a cut at 46 would split the reference after "&#10", so all of it
    // goes: 42 + 4 = 46. In the last case the cut leaves 45 letters and a blank, and the blank
    // goes as well: 45 + 4 = 49.
    const std::vector<Case> cases = {
        {storedStem + "&#1085;", storedStem + " (2)"},         // 49 places: a whole letter goes
        {std::string(46, 'a'), std::string(46, 'a') + " (2)"},  // exactly 50 with the suffix
        {std::string(47, 'b'), std::string(46, 'b') + " (2)"},
        {std::string(45, 'c') + " &#1040;", std::string(45, 'c') + " (2)"},  // blanks before the cut go too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.incoming);
        Pool pool = DialogPool(c.incoming);
        Text<50> handOver(c.incoming);
        frmDuplicate dialog(pool, handOver, Shown());
        const std::string message = ToStoredLines(Find<QLabel>(dialog, "LAB_Message")->text());
        // The text behind the suggestion is part of the search, so a suggestion that runs on too
        // long does not pass.
        EXPECT_NE(message.find("such as: \n\n" + c.suggested + "\n\nand select"), std::string::npos) << message;
    }

    Pool pool = DialogPool(storedStem + "&#1085;");
    Text<50> handOver(storedStem + "&#1085;");
    frmDuplicate dialog(pool, handOver, Shown());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* box = Find<QLineEdit>(dialog, "txt_NewPlayerID");
    const auto before = Port().boxes.size();
    // The box holds just 13 characters, well under its typing limit of 50, so the excess shows
    // only in stored form: 9 * 7 + 4 = 67. That is why the button has to check it.
    box->setText(stem + QString::fromUtf8("\xD0\xBD\xD0\xB4\xD1\x80 (2)"));  // 9 letters and " (2)": 67 places
    QTest::mouseClick(Find<QPushButton>(dialog, "BUT_TryAgain"), Qt::LeftButton);
    ASSERT_EQ(Port().boxes.size(), before + 1);
    EXPECT_EQ(Port().LastText(),
              "Entrant is too long: 67 places, at most 50; a letter outside the Western European alphabet takes 6 to 10.");
    EXPECT_TRUE(dialog.isVisible());
    // Still blank from loading: a refusal hands over nothing, not even a cut ID.
    EXPECT_TRUE(handOver.IsBlank());
    // The refused text is selected again, ready to be typed over.
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->hasFocus() && box->selectedText() == box->text(); }));

    // The same dialog must still accept an ID that fits, here 42 + 4 = 46 places.
    box->setText(FromStored(storedStem + " (2)"));
    QTest::mouseClick(Find<QPushButton>(dialog, "BUT_TryAgain"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(handOver.RTrimmed(), storedStem + " (2)");
}

// Answers each modal duplicate dialog as it appears, in order: types into
// the new-ID box when a text is given, then presses the button.
class DialogScript : public QObject {
public:
    // A null text leaves the box as the dialog filled it.
    struct Step {
        const char* button;
        const char* typed;
    };
    // The call under test blocks in the dialog's own event loop, so the answers have to come from
    // a timer that this loop serves. The script must therefore exist before that call.
    explicit DialogScript(std::vector<Step> steps) : steps_(std::move(steps)) {
        connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
        timer_.start(5);
    }
    std::size_t Answered() const { return next_; }

private:
    void Tick() {
        auto* d = qobject_cast<frmDuplicate*>(QApplication::activeModalWidget());
        // A tick may come before the dialog is visible or after it was answered, and does nothing
        // then. A new dialog has no "answered" property, which reads as false, so it takes the
        // next step.
        if (d == nullptr || !d->isVisible() || d->property("answered").toBool() || next_ >= steps_.size()) return;
        // Marked before the typing and the click, so that a tick arriving meanwhile cannot spend
        // another step on the same dialog.
        d->setProperty("answered", true);
        const Step step = steps_[next_++];
        if (step.typed != nullptr) {
            auto* box = d->findChild<QLineEdit*>("txt_NewPlayerID");
            // In the duplicate-found mode the box already holds the incoming ID, which the typed
            // keys would otherwise join.
            box->clear();
            QTest::keyClicks(box, step.typed);
        }
        QTest::mouseClick(d->findChild<QPushButton*>(step.button), Qt::LeftButton);
    }
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    QTimer timer_;
};

// The incoming "dee" matches Dee despite its case and brings up the first dialog. "ELI" typed
// there matches Eli, the second player, and brings up another one, where Update settles it.
TEST(frmDuplicate, DrivenByResolveIncomingPlayerTryAgainMatchesAnotherPlayer) {
    Pool pool = DialogPool("Dee");
    pool.Players.PlayerCount = pool.Players.PlayerCapacity;
    ClearPlayerArrays(pool.Players);
    pool.Players.PlayerCount = 0;
    // A port of its own, so the beeps counted at the end come from this test alone.
    zbtest::FakeMessagePort port;
    Messages messages(port);
    for (const char* id : {"Dee", "Eli"}) {
        AddPlayerEntry(pool.Players, messages);
        // The new count is the index of the new player, so Dee is 1 and Eli is 2.
        pool.Players.PlayerIds[static_cast<std::size_t>(pool.Players.PlayerCount)] = id;
    }
    IncomingPlayerState state;
    // The sorted list is built from the table, so it has to wait until both IDs are in.
    RefillSortedPlayers(pool.Players, state.SortedPlayers);
    QtDuplicateDialog dialog(messages);

    pool.Players.RecordBuffer.PlayerId = "dee";
    DialogScript script({{"BUT_TryAgain", "ELI"}, {"BUT_AddUpdate", nullptr}});
    ResolveIncomingPlayer("Import", pool, state, dialog, messages);

    EXPECT_EQ(script.Answered(), 2u);
    EXPECT_FALSE(state.DuplicateSkip);
    EXPECT_TRUE(state.DuplicateIsUpdate);
    EXPECT_EQ(state.DuplicateIndex, 2);
    // The record keeps the ID as it was typed, not in the spelling on file.
    EXPECT_EQ(pool.Players.RecordBuffer.PlayerId.RTrimmed(), "ELI");
    // One beep for each of the two dialogs.
    EXPECT_EQ(port.beeps, 2);
}

}  // namespace
}  // namespace zb
