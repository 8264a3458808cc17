#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "platform/QtMessagePort.h"
#include "platform/StoredText.h"
#include "model/Messages.h"

namespace zb {
namespace {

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
    QTimer::singleShot(0, [&seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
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

// A box whose text is taller than the screen stays on the screen: its text
// scrolls, whole, and its buttons stay where they can be pressed. A short
// box is left as the style makes it.
TEST(QtMessagePort, ALongMessageScrollsOnTheScreenWithItsButtonsOnIt) {
    QtMessagePort port;
    Messages m(port);
    std::string names, lines;
    for (int i = 1; i <= 1061; ++i) names += (i > 1 ? ", page" : "page") + std::to_string(i) + ".html";
    for (int i = 1; i <= 400; ++i) lines += "\r\npage" + std::to_string(i) + ".html";
    const std::string head = "Error: 25\r\n\r\nThe FTP site has no room for page9.html.\r\n\r\n451 No space";
    struct Case {
        const char* name;
        std::string text;
        bool ask;
        bool scrolls;
    };
    const Case cases[] = {
        {"one long paragraph", head + "\r\n\r\nSent before it: " + names + ".", false, true},
        {"many short lines", head + lines, false, true},
        {"a long question", "Send these?" + lines, true, true},
        {"a short box", head, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool seen = false;
        QTimer::singleShot(0, [&c, &seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                ADD_FAILURE() << "no box";
                return;
            }
            seen = true;
            QCoreApplication::processEvents();
            const QRect screen = box->screen()->availableGeometry();
            EXPECT_TRUE(screen.contains(box->frameGeometry())) << box->frameGeometry().height() << " of " << screen.height();
            EXPECT_EQ(box->text(), FromMessage(MessageText(c.text)));
            const auto* scroll = box->findChild<QScrollArea*>(QStringLiteral("MessageScroll"));
            EXPECT_EQ(scroll != nullptr, c.scrolls);
            if (scroll) {
                EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
                EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
            }
            QAbstractButton* press = box->button(c.ask ? QMessageBox::Yes : QMessageBox::Ok);
            for (QAbstractButton* button : box->buttons()) {
                EXPECT_TRUE(button->isVisible());
                EXPECT_TRUE(screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
                    << button->text().toStdString();
            }
            QTest::mouseClick(press, Qt::LeftButton);
        });
        if (c.ask)
            EXPECT_EQ(m.AskYesNo(c.text), kAnswerYes);
        else
            m.ShowErrorMessage(c.text);
        EXPECT_TRUE(seen);
    }
}

TEST(QtMessagePort, AListBoxScrollsItsLinesAsPlainText) {
    QtMessagePort port;
    Messages m(port);
    std::vector<MessageText> lines;
    for (int i = 1; i <= 2000; ++i) lines.push_back("PICK" + std::to_string(i) + ".zbp <b>is</b> corrupt.");
    QString title, text, shown;
    Qt::TextFormat format = Qt::AutoText;
    bool scrolls = false, readOnly = false, fitsScreen = false;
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
        fitsScreen = box->height() < 1000;
        QTest::mouseClick(box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    m.ShowInfoList("These pick files were skipped:", lines);
    EXPECT_EQ(title, "Zembrook Message");
    EXPECT_EQ(text, "These pick files were skipped:");
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown.count(QLatin1Char('\n')), 1999);
    EXPECT_TRUE(shown.startsWith("PICK1.zbp <b>is</b> corrupt.\nPICK2.zbp"));
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(scrolls);
    EXPECT_TRUE(fitsScreen);
    EXPECT_EQ(m.MsgBoxAnswer, kAnswerOk);
}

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
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    check.start(5);
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

TEST(QtMessagePort, AnAnsweredBoxIsTakenDownWhenTheProgramNextWaits) {
    QtMessagePort port;
    Messages m(port);
    QPointer<QDialog> box;
    const auto keepBox = [&box] {
        QTimer::singleShot(0, [&box] { box = qobject_cast<QDialog*>(QApplication::activeModalWidget()); });
    };
    SeenBox seen;
    keepBox();
    OnNextBox(seen, QMessageBox::Yes);
    EXPECT_EQ(m.AskYesNo("Sure?"), kAnswerYes);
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
    port.SetStatusHook([&](int p, const QString& t) {
        panel = p;
        text = t;
    });
    m.SetStatusPanel(2, "Number of Players: 12");
    EXPECT_EQ(panel, 2);
    EXPECT_EQ(text, " Number of Players: 12");
    m.SetStatusReady();
    EXPECT_EQ(panel, 1);
    EXPECT_EQ(text, " Ready");
}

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
    EXPECT_EQ(edit->textCursor().selectedText(), QString("two") + QChar(0x2029) + "lines");
    EXPECT_TRUE(edit->hasFocus());

    SelectAllText(off);
    EXPECT_FALSE(off->hasSelectedText());
    EXPECT_TRUE(edit->hasFocus());
    SelectAllText(nullptr);
}

}  // namespace
}  // namespace zb
