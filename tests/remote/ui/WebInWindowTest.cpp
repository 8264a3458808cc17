// The WebIn window driven as the organiser drives it: analyse, import, the
// counters, the list of rejected entries, the Comments box and the pasted e-mail.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>

#include "../WebPickFixtures.h"
#include "platform/StoredText.h"
#include "remote/ui/WebIn.h"

using namespace zb;
using namespace webpicktest;

namespace {

// Adds a way to open the window on the state that WebRun holds. The help callback keeps a pointer
// to this object, so a run must stay in place and outlive its window; each test declares the run
// first, so the window is destroyed before it.
struct WebInWindowRun : WebRun {
    using WebRun::WebRun;
    std::unique_ptr<WebIn> Open(WebImportMode mode, const std::string& path) {
        return std::make_unique<WebIn>(
            WebInWindowContext{pool, messages, warnings, settings, incoming, duplicates, tree, programFolder,
                               [this](int topic) { helpTopics.push_back(topic); }},
            mode, zb::StoredFromPath(std::filesystem::path(path)));
    }
    // Topic numbers in the order the window asked for them, so a test can check both which topic
    // came and that it came once.
    std::vector<int> helpTopics;
};

// The check is non-fatal because a gtest ASSERT cannot be used in a function that returns a value.
// A wrong name is therefore reported first, and a caller that dereferences the null result crashes
// afterwards.
template <class T>
T* WebInChild(QWidget& w, const char* name) {
    T* child = w.findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

QString WebInText(QWidget& w, const char* name) { return WebInChild<QLabel>(w, name)->text(); }

// Qt ignores a mouse click on a disabled button, so the check reports that here rather than as a
// puzzling mismatch later. ASSERT leaves only this helper; the calling test carries on.
void WebInClick(QWidget& w, const char* name) {
    QPushButton* b = WebInChild<QPushButton>(w, name);
    ASSERT_TRUE(b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

// `size` goes into the header alone and the entries are written as given, so a caller must keep
// the two in step. With no entries the result is just a header.
std::string WebInDataFile(const std::vector<std::string>& entries, int size = 64) {
    std::string text = WriteWebPickHeader(HeaderFor(size));
    for (const std::string& e : entries) text += e + "\r\n";
    return text;
}

}  // namespace

TEST(WebInWindow, AnalyseThenImportAFile) {
    WebInWindowRun run;
    const std::string path = run.Write("entries.zbw",
                                       WebInDataFile({EntryText(UpperEntry("Ann")), EntryText(UpperEntry("Bob")),
                                                      WithValue(EntryText(UpperEntry("Cy")), "G40", "1")}));
    auto w = run.Open(WebImportMode::WebFile, path);
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Load Web Picks"));
    EXPECT_EQ(WebInText(*w, "LAB_Filename"), QString::fromStdString(path));
    EXPECT_EQ(WebInText(*w, "LAB_RegionCaption1"), QStringLiteral("Region1:"));
    // This same label holds a caption until Analyze replaces it with the value from the file,
    // "Office" below.
    EXPECT_EQ(WebInText(*w, "LAB_PlayerInfo3"), QStringLiteral("Player Info3:"));
    EXPECT_FALSE(WebInChild<QPushButton>(*w, "BUT_Import")->isEnabled());
    EXPECT_FALSE(run.pool.PoolChanged);

    WebInClick(*w, "BUT_Analyze");
    EXPECT_EQ(WebInText(*w, "LAB_DataSource"), QStringLiteral("ZEMBROOK WEB WIZARD"));
    EXPECT_EQ(WebInText(*w, "LAB_Version"), QStringLiteral("2002"));
    EXPECT_EQ(WebInText(*w, "LAB_PoolSize"), QStringLiteral("64"));
    EXPECT_EQ(WebInText(*w, "LAB_YourRegion4"), QStringLiteral("Yours: Midwest"));
    EXPECT_EQ(WebInText(*w, "LAB_PlayerInfo3"), QStringLiteral("Office"));
    EXPECT_EQ(WebInText(*w, "LAB_Req1"), QStringLiteral("Y"));
    EXPECT_EQ(WebInText(*w, "TotalCount"), QStringLiteral("3"));
    // Analysing only counts the entries. The good count stays blank, not "0", until Import has
    // judged them.
    EXPECT_EQ(WebInText(*w, "GoodCount"), QString());

    WebInClick(*w, "BUT_Import");
    EXPECT_EQ(WebInText(*w, "GoodCount"), QStringLiteral("2"));
    EXPECT_EQ(WebInText(*w, "BadCount"), QStringLiteral("1"));
    EXPECT_EQ(WebInText(*w, "ProcessedCount"), QStringLiteral("3"));
    auto* list = WebInChild<QListWidget>(*w, "BadPlayers");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Invalid Game 40 pick found."));
    // After a file import both buttons are off, so this window cannot take the same file in twice.
    EXPECT_FALSE(WebInChild<QPushButton>(*w, "BUT_Import")->isEnabled());
    EXPECT_FALSE(WebInChild<QPushButton>(*w, "BUT_Analyze")->isEnabled());
    EXPECT_EQ(PlayerIdsOf(run.pool), (std::vector<std::string>{"Ann", "Bob"}));

    WebInClick(*w, "BUT_Help");
    EXPECT_EQ(run.helpTopics, std::vector<int>{285});
}

TEST(WebInWindow, ARefusedSourceShowsItsMarksInRed) {
    // The run is made for 32 while the header says 64, and that mismatch is what gets marked.
    WebInWindowRun run(32);
    auto w = run.Open(WebImportMode::TextFile, run.Write("h.txt", WebInDataFile({}, 64)));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Import Text File"));
    WebInClick(*w, "BUT_Analyze");
    EXPECT_EQ(WebInText(*w, "LAB_PoolSize"), QStringLiteral("** 64 **"));
    EXPECT_TRUE(WebInChild<QLabel>(*w, "LAB_PoolSize")->styleSheet().contains(QStringLiteral("red")));
    EXPECT_EQ(WebInText(*w, "LAB_DataSource"), QStringLiteral("** ERROR FOUND IN INPUT FILE **"));
    EXPECT_FALSE(WebInChild<QPushButton>(*w, "BUT_Import")->isEnabled());
    // A refusal leaves Analyze available for another try, while Import stays off.
    EXPECT_TRUE(WebInChild<QPushButton>(*w, "BUT_Analyze")->isEnabled());
    WebInClick(*w, "BUT_Help");
    EXPECT_EQ(run.helpTopics, std::vector<int>{287});
}

TEST(WebInWindow, CommentsBoxAndThePastedEmail) {
    WebInWindowRun run(2);
    // Set before the window opens, because the box takes its first state from the pool. Showing
    // that state must not mark the pool as changed; only the later untick does.
    run.pool.Setup.ImportComments = "Y";
    auto w = run.Open(WebImportMode::Email, "");
    auto* comments = WebInChild<QCheckBox>(*w, "CB_Comments");
    EXPECT_TRUE(comments->isChecked());
    EXPECT_FALSE(run.pool.PoolChanged);
    EXPECT_EQ(WebInText(*w, "LAB_Filename"), QStringLiteral("From E-Mail"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Import Web Picks"));
    comments->setChecked(false);
    EXPECT_EQ(run.pool.Setup.ImportComments.Str(), "N");
    EXPECT_TRUE(run.pool.PoolChanged);

    // A character Windows-1252 lacks comes in as the reference a browser posts.
    QString mail = FromStored(WebMailOf(UpperEntry("Pasted Zo\xEB @", 2), 2));
    // The swap waits until the mail is a QString, since the stored single-byte text cannot hold
    // U+6771. Hex 6771 is 26481 in decimal, hence "&#26481;" in the imported id, while \xEB exists
    // in Windows-1252 and stays one byte.
    mail.replace(QLatin1Char('@'), QChar(0x6771));
    QApplication::clipboard()->setText(mail);
    WebInClick(*w, "BUT_Analyze");
    EXPECT_EQ(WebInText(*w, "TotalCount"), QStringLiteral("1"));
    WebInClick(*w, "BUT_Import");
    EXPECT_EQ(PlayerIdsOf(run.pool), std::vector<std::string>{"Pasted Zo\xEB &#26481;"});
    // Unlike after a file import, Analyze stays on here, so another mail can be pasted; Import is
    // off again until that has been analysed.
    EXPECT_TRUE(WebInChild<QPushButton>(*w, "BUT_Analyze")->isEnabled());
    EXPECT_FALSE(WebInChild<QPushButton>(*w, "BUT_Import")->isEnabled());
}
