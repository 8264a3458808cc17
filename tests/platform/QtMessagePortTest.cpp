/*
 * Drives Messages over a real QtMessagePort and checks what the user would see and what the caller
 * gets back. The message calls block in the box's own event loop, so a test first queues a zero
 * timer, then makes the call; the timer runs inside that loop, reads the box and presses a button,
 * which lets the call return. A timer queued after the call would never run, and the test would
 * hang. The rest covers the wait cursor, when an answered box is deleted, the status hook and the
 * selecting of text in edit fields.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <functional>

#include "platform/QtMessagePort.h"
#include "platform/StoredText.h"
#include "model/Messages.h"
#include "support/XScreen.h"

namespace zb {
namespace {

// A copy of what a box showed, taken while it was up, since the box may be gone by the time the
// blocked call returns and the test can compare.
struct SeenBox {
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool overrideCursor = false;
};

// Looks at the next modal box once it is up, then presses `press` on it.
void OnNextBox(SeenBox& seen, QMessageBox::StandardButton press) {
    // The lambda holds `seen` by reference, so it must outlive the box. `press` must be one of the
    // buttons the box has, as button() gives null for others and the click would not close the
    // box.
    QTimer::singleShot(0, [&seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Inside the lambda a failed ASSERT leaves the lambda, not the test around it.
        ASSERT_NE(box, nullptr);
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.format = box->textFormat();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        seen.overrideCursor = QApplication::overrideCursor() != nullptr;
        QTest::mouseClick(box->button(press), Qt::LeftButton);
    });
}

TEST(QtMessagePort, BoxesShowPlainTextWithTheirTitleAndIcon) {
    QtMessagePort port;
    Messages m(port);
    SeenBox seen;
    OnNextBox(seen, QMessageBox::Ok);
    // The message is in a one-byte encoding, where \xe9 is é; the expected text below is the same
    // in UTF-8. The tags and the ampersand must come through as typed.
    m.ShowErrorMessage("Team <b>Caf\xe9</b> & co\n\nError: 53/File not found");
    EXPECT_EQ(seen.title, "Zembrook Error");
    EXPECT_EQ(seen.text, QString::fromUtf8("Team <b>Café</b> & co\n\nError: 53/File not found"));
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(m.MsgBoxAnswer, kAnswerOk);

    OnNextBox(seen, QMessageBox::Ok);
    m.ShowInfoMessage("<i>info</i>");
    EXPECT_EQ(seen.title, "Zembrook Message");
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(seen.format, Qt::PlainText);

    OnNextBox(seen, QMessageBox::Ok);
    m.ShowStartupError("start");
    EXPECT_EQ(seen.title, "Zembrook Message");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
}

// An FTP site's refusal of a page with its reply of `lines` lines, as the
// upload tells it: the reply, then which copy the site holds.
std::string RefusedPageText(int lines) {
    // Gives a reply of exactly `lines` lines: for 30, the loop writes 29 that start with "550-",
    // and the closing one has a blank after the code, as FTP marks the last line of a reply.
    std::string text = "Error: 12003\r\n\r\nThe FTP site refused page9.html.\r\n\r\n";
    for (int i = 1; i < lines; ++i)
        text += "550-Line " + std::to_string(i) + " of the site's policy: pages over the quota of this account are "
                "refused until older ones are removed.\r\n";
    text += "550 Requested action not taken: quota exceeded.\r\n\r\nThe site keeps the copy of page9.html it had before.";
    return text;
}

// A box whose text is taller than the screen stays on the screen: its whole
// frame, its buttons and its last sentence, with no line cut at its right
// edge; its text scrolls. A short box is left as the style makes it.
void LongBoxesStayOnTheScreen() {
    QtMessagePort port;
    Messages m(port);
    std::string names, lines;
    // One paragraph with no line breaks, so its height comes from word wrap alone. The list of
    // lines after it is the opposite: 400 short lines that need no wrapping.
    for (int i = 1; i <= 1061; ++i) names += (i > 1 ? ", page" : "page") + std::to_string(i) + ".html";
    for (int i = 1; i <= 400; ++i) lines += "\r\npage" + std::to_string(i) + ".html";
    const std::string head = "Error: 25\r\n\r\nThe FTP site has no room for page9.html.\r\n\r\n451 No space";
    struct Case {
        const char* name;
        std::string text;
        bool ask;
        bool scrolls;
    };
    // The short box is the counter-example: it must have no scroll area, while the others must
    // have one. The question goes through AskYesNo, which has other buttons than an error box.
    const Case cases[] = {
        {"a reply of 30 lines", RefusedPageText(30), false, true},
        {"a reply of 80 lines", RefusedPageText(80), false, true},
        {"one long paragraph", head + "\r\n\r\nSent before it: " + names + ".", false, true},
        {"many short lines", head + lines, false, true},
        {"a long question", "Send these?" + lines, true, true},
        {"a short box", head, false, false},
    };
    // With ZB_SHOT_DIR set, a picture of the screen is saved there for each box as box1.png,
    // box2.png and so on; nothing is checked with them.
    const char* shots = std::getenv("ZB_SHOT_DIR");
    int shot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool seen = false;
        // Capturing everything by reference works because the lambda runs while the message call
        // further down is still blocked, so the locals of this round are alive.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                ADD_FAILURE() << "no box";
                return;
            }
            seen = true;
            // Before the window is exposed its geometry is not final, and the position checks
            // below would measure a box that is not laid out yet.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
            QCoreApplication::processEvents();
            if (shots != nullptr)
                box->screen()->grabWindow(0).save(QString::fromUtf8(shots) + "/box" + QString::number(++shot) + ".png");
            const QRect screen = box->screen()->availableGeometry();
            // Widgets give their geometry relative to their parent; this turns it into screen
            // coordinates, so that text, buttons and screen can be compared.
            const auto global = [](const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
            EXPECT_TRUE(screen.contains(box->frameGeometry()))
                << box->frameGeometry().x() << "," << box->frameGeometry().y() << " " << box->frameGeometry().width()
                << "x" << box->frameGeometry().height() << " on " << screen.width() << "x" << screen.height();
            // The box still answers with the whole message, even where a scroll area shows it in a
            // label of its own.
            EXPECT_EQ(box->text(), FromMessage(MessageText(c.text)));
            const auto* scroll = box->findChild<QScrollArea*>(QStringLiteral("MessageScroll"));
            // The text, in its scroll area or where the box put it.
            const auto* label = scroll ? scroll->findChild<QLabel*>(QStringLiteral("MessageText"))
                                       : box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            EXPECT_EQ(scroll != nullptr, c.scrolls);
            if (label == nullptr) {
                ADD_FAILURE() << "no text";
                return;
            }
            // The text's last line, scrolled to where it is, is on the screen
            // and inside what shows the text; every line of it fits its width.
            const QWidget* shown = label;
            if (scroll) {
                EXPECT_TRUE(scroll->isVisible());
                EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
                // Goes to the far end, so that the label's bottom row lies where the last sentence
                // is read. Without this the check of `end` would measure a row that is still
                // scrolled out of view.
                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
                QCoreApplication::processEvents();
                shown = scroll->viewport();
                EXPECT_LE(label->width(), shown->width()) << "lines cut at the right edge";
                EXPECT_EQ(label->text(), box->text());
                // Room for three lines at least: a text area squeezed to a sliver could pass the
                // other checks and still be unreadable.
                EXPECT_GE(shown->height(), 3 * label->fontMetrics().height()) << "the text has no room";
            }
            // heightForWidth is the height the wrapped text needs at the label's present width; a
            // lower label would cut lines off.
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "the text is not shown whole";
            // A strip one pixel high along the label's bottom edge. If it lies inside what shows
            // the text, the last line is in sight over its whole width.
            const QRect end(label->mapToGlobal(QPoint(0, label->height() - 1)), QSize(label->width(), 1));
            EXPECT_TRUE(global(shown).contains(end)) << "the last sentence is out of sight";
            EXPECT_TRUE(screen.contains(global(shown))) << "the text is off the screen";
            QAbstractButton* press = box->button(c.ask ? QMessageBox::Yes : QMessageBox::Ok);
            for (QAbstractButton* button : box->buttons()) {
                EXPECT_TRUE(button->isVisible());
                EXPECT_TRUE(screen.contains(global(button))) << button->text().toStdString();
            }
            QTest::mouseClick(press, Qt::LeftButton);
        });
        // Each call returns once the lambda has clicked. `seen` is then checked, so a round in
        // which no message box came up cannot pass.
        if (c.ask)
            EXPECT_EQ(m.AskYesNo(c.text), kAnswerYes);
        else
            m.ShowErrorMessage(c.text);
        EXPECT_TRUE(seen);
    }
}

// On this process's screen (offscreen), and as the program shows the box: on
// a real X screen of 1024 x 768 with the fonts the program finds.
TEST(QtMessagePort, ALongMessageScrollsOnTheScreenWithItsButtonsOnIt) {
    LongBoxesStayOnTheScreen();
    zbtest::XScreen screen(1024, 768);
    // Names the test below, which must keep this name. Its output goes into the failure message,
    // since its checks are not made in this test's own body.
    const zbtest::XScreen::Run run = screen.RunOnScreen("QtMessagePortOnScreen.DISABLED_LongBoxes");
    EXPECT_TRUE(run.passed) << run.output;
}

// The DISABLED_ prefix keeps it out of ordinary runs, where the platform is not xcb and the first
// check would fail. That check and the screen size make sure the run does not quietly repeat the
// offscreen one.
TEST(QtMessagePortOnScreen, DISABLED_LongBoxes) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));
    LongBoxesStayOnTheScreen();
}

TEST(QtMessagePort, AListBoxScrollsItsLinesAsPlainText) {
    QtMessagePort port;
    Messages m(port);
    std::vector<MessageText> lines;
    for (int i = 1; i <= 2000; ++i) lines.push_back("PICK" + std::to_string(i) + ".zbp <b>is</b> corrupt.");
    QString title, text, shown;
    Qt::TextFormat format = Qt::AutoText;
    bool scrolls = false, readOnly = false, fitsScreen = false;
    // Reads everything into locals while the box is up and judges it after the call has returned.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        auto* label = box->findChild<QLabel*>(QStringLiteral("ListText"));
        auto* list = box->findChild<QPlainTextEdit*>(QStringLiteral("ListLines"));
        ASSERT_TRUE(label && list);
        text = label->text();
        format = label->textFormat();
        shown = list->toPlainText();
        readOnly = list->isReadOnly();
        scrolls = list->verticalScrollBar()->maximum() > 0;
        // With 2000 lines the box would be far taller than this if it grew with its list instead
        // of scrolling.
        fitsScreen = box->height() < 1000;
        QTest::mouseClick(box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    m.ShowInfoList("These pick files were skipped:", lines);
    EXPECT_EQ(title, "Zembrook Message");
    EXPECT_EQ(text, "These pick files were skipped:");
    EXPECT_EQ(format, Qt::PlainText);
    // Line breaks stand between the lines and not after the last, so 2000 lines have 1999 of them.
    EXPECT_EQ(shown.count(QLatin1Char('\n')), 1999);
    EXPECT_TRUE(shown.startsWith("PICK1.zbp <b>is</b> corrupt.\nPICK2.zbp"));
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(scrolls);
    EXPECT_TRUE(fitsScreen);
    EXPECT_EQ(m.MsgBoxAnswer, kAnswerOk);
}

// Follows the override cursor through a box: set before it, absent while it is up, back after it,
// and gone once the pointer is set to default. The last check would fail if the box had left a
// second cursor on Qt's override stack.
TEST(QtMessagePort, TheHourglassMakesWayForABoxAndComesBack) {
    QtMessagePort port;
    Messages m(port);
    m.SetMousePointer(kPointerHourglass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    SeenBox seen;
    OnNextBox(seen, QMessageBox::Ok);
    m.ShowErrorMessage("bad");
    EXPECT_FALSE(seen.overrideCursor);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    m.SetMousePointer(kPointerDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(m.MousePointer(), kPointerDefault);
}

// The answer must match the button pressed, and the box must offer just the buttons its question
// names: three for AskYesNoCancel, two for AskYesNo.
TEST(QtMessagePort, QuestionsReturnTheButtonPressed) {
    QtMessagePort port;
    Messages m(port);
    SeenBox seen;
    OnNextBox(seen, QMessageBox::Cancel);
    EXPECT_EQ(m.AskYesNoCancel("Save changes to <Pool>?"), kAnswerCancel);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.text, "Save changes to <Pool>?");

    OnNextBox(seen, QMessageBox::No);
    EXPECT_EQ(m.AskYesNo("Sure?"), kAnswerNo);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    OnNextBox(seen, QMessageBox::Yes);
    EXPECT_EQ(m.AskYesNo("Sure?"), kAnswerYes);
    EXPECT_EQ(m.MsgBoxAnswer, kAnswerYes);
}

// An answered box over a window is taken down once the program waits for
// input again, after what the answer started; one with no window to go with
// at once.
// Runs an event loop that waits for input, as the program's own does,
// until `done` or two seconds.
bool WaitedUntil(const std::function<bool()>& done) {
    // Unlike processEvents, exec() goes to sleep when no events are left, and that is the state
    // the tests wait for. The timer looks at `done` every 5 ms.
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    check.start(5);
    // `loop` is given as the receiver, so if the loop ends early and is destroyed, the pending
    // two-second shot is dropped and does not reach a dead object.
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec();
    // Asked again after the loop, so a run that ended by the time limit gives false unless the
    // condition holds by then.
    return done();
}

TEST(QtMessagePort, AnAnsweredBoxIsTakenDownWhenTheProgramNextWaits) {
    QtMessagePort port;
    Messages m(port);
    // QPointer turns null when the dialog is deleted, which lets the test tell a hidden box from a
    // deleted one.
    QPointer<QDialog> box;
    // Must be called before OnNextBox or the clicking timer, so that the box is noted while it is
    // still the active modal widget.
    const auto keepBox = [&box] {
        QTimer::singleShot(0, [&box] { box = qobject_cast<QDialog*>(QApplication::activeModalWidget()); });
    };
    SeenBox seen;
    keepBox();
    OnNextBox(seen, QMessageBox::Yes);
    EXPECT_EQ(m.AskYesNo("Sure?"), kAnswerYes);
    // No window is active yet, so the box is already deleted when the call returns.
    EXPECT_TRUE(box.isNull());

    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    ASSERT_EQ(QApplication::activeWindow(), &window);
    keepBox();
    OnNextBox(seen, QMessageBox::No);
    EXPECT_EQ(m.AskYesNo("Sure?"), kAnswerNo);
    ASSERT_FALSE(box.isNull());
    EXPECT_EQ(box->parentWidget(), &window);
    // The answered box is hidden at once but still exists, as a child of the window it was shown
    // over.
    EXPECT_FALSE(box->isVisible());
    // Events handled without waiting leave it.
    QApplication::processEvents();
    EXPECT_FALSE(box.isNull());
    EXPECT_TRUE(WaitedUntil([&box] { return box.isNull(); }));

    // Each kind of box.
    QApplication::setActiveWindow(&window);
    keepBox();
    OnNextBox(seen, QMessageBox::Ok);
    m.ShowInfoMessage("info");
    ASSERT_FALSE(box.isNull());
    EXPECT_TRUE(WaitedUntil([&box] { return box.isNull(); }));
    QApplication::setActiveWindow(&window);
    keepBox();
    // OnNextBox looks for a QMessageBox with standard buttons. This box has buttons with texts of
    // the caller's, so the button is found by its text; the first choice comes back as kAnswerYes.
    QTimer::singleShot(0, [] {
        QWidget* choice = QApplication::activeModalWidget();
        ASSERT_NE(choice, nullptr);
        for (QPushButton* button : choice->findChildren<QPushButton*>())
            if (button->text() == "First") button->click();
    });
    EXPECT_EQ(port.AskChoice(MessageIcon::Question, "Choose", "Which?", "First", "Second"), kAnswerYes);
    ASSERT_FALSE(box.isNull());
    EXPECT_TRUE(WaitedUntil([&box] { return box.isNull(); }));
}

TEST(QtMessagePort, StatusPanelsGoToTheHook) {
    QtMessagePort port;
    Messages m(port);
    int panel = 0;
    QString text;
    // The hook writes to locals of the test, which is sound here because they live as long as the
    // port is used.
    port.SetStatusHook([&](int p, const QString& t) {
        panel = p;
        text = t;
    });
    m.SetStatusPanel(2, "Number of Players: 12");
    EXPECT_EQ(panel, 2);
    // The text reaches the hook with a blank put before it. SetStatusReady goes to panel 1 in the
    // same way, whatever panel was written last.
    EXPECT_EQ(text, " Number of Players: 12");
    m.SetStatusReady();
    EXPECT_EQ(panel, 1);
    EXPECT_EQ(text, " Ready");
}

// Covers a one-line field, a field of several lines, a disabled field and a null pointer. Blanks
// at the end stay out of the selection, so "Duke  " selects four characters.
TEST(SelectAllText, SelectsUpToTrailingBlanksAndTakesTheFocus) {
    QWidget window;
    auto* line = new QLineEdit("Duke  ", &window);
    auto* edit = new QTextEdit(&window);
    edit->setPlainText("two\nlines  ");
    auto* off = new QLineEdit("disabled", &window);
    off->setEnabled(false);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    SelectAllText(line);
    EXPECT_EQ(line->selectedText(), "Duke");
    EXPECT_TRUE(line->hasFocus());

    SelectAllText(edit);
    // Qt gives a selection's paragraph breaks as U+2029 and not as a newline, so the expected text
    // is put together with that character.
    EXPECT_EQ(edit->textCursor().selectedText(), QString("two") + QChar(0x2029) + "lines");
    EXPECT_TRUE(edit->hasFocus());

    SelectAllText(off);
    // A disabled field is left alone, and the focus stays with the field that had it. The null
    // call after it passes if it returns.
    EXPECT_FALSE(off->hasSelectedText());
    EXPECT_TRUE(edit->hasFocus());
    SelectAllText(nullptr);
}

}  // namespace
}  // namespace zb
