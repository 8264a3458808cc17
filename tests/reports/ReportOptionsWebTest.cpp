// The Web page of the report options: its checks in order, the page
// extension kept to web page extensions, the destination folder trimmed of
// trailing separators and fenced, the custom files fenced, record to screen
// and back, Defaults, the browsers, and the page background shown on the
// other pages' web samples.
#include <gtest/gtest.h>

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <QToolButton>

#include "platform/StoredBoxes.h"
#include "ReportsFixture.h"
#include "ScriptedChooser.h"
#include "model/ColorTable.h"
#include "model/RecordCodec.h"
#include "reports/framework/ReportFolder.h"
#include "reports/options/WebTab.h"
#include "reports/options/ui/WebOptionsPage.h"
#include "reports/options/ui/frmReportOptions.h"
#include "support/StoredPathBytes.h"

using namespace zb;
namespace fs = std::filesystem;

namespace {

WebScreen RoWebScreen() {
    WebScreen s;
    s.BorderSize = "1";
    s.CellPadding = "0";
    s.CellSpacing = "0";
    s.Extension = ".html";
    s.ReportDir = zbtest::StoredPathOfBytes("/tmp/zb-reports");
    return s;
}

}  // namespace

TEST(ReportOptionsWeb, ChecksRefuseInTheOrderOfTheBoxes) {
    struct Case {
        std::function<void(WebScreen&)> set;
        const char* message;  // "" when accepted
        WebBox box;
    };
    const std::vector<Case> cases = {
        {[](WebScreen& s) { s.BorderSize = "0"; s.CellPadding = "100"; s.CellSpacing = "100"; }, "", WebBox::BorderSize},
        {[](WebScreen& s) { s.BorderSize = "101"; s.CellPadding = "x"; }, "Header table border size must be between 0 and 100.",
         WebBox::BorderSize},
        {[](WebScreen& s) { s.BorderSize = "abc"; }, "Header table border size must be numeric.", WebBox::BorderSize},
        {[](WebScreen& s) { s.CellPadding = "-1"; s.CellSpacing = "x"; }, "Cell padding must be between 0 and 100.",
         WebBox::CellPadding},
        {[](WebScreen& s) { s.CellSpacing = "x"; }, "Cell spacing must be numeric.", WebBox::CellSpacing},
        {[](WebScreen& s) { s.CellSpacing = "101"; }, "Cell spacing must be between 0 and 100.", WebBox::CellSpacing},
        {[](WebScreen& s) { s.Extension = "  "; }, "A default extension is required.", WebBox::Extension},
        {[](WebScreen& s) { s.Extension = "htm"; }, "The first position of the default extension should be a period.",
         WebBox::Extension},
        // Pages are never written as anything but web pages.
        {[](WebScreen& s) { s.Extension = ".pth"; }, "The default extension must be one of", WebBox::Extension},
        {[](WebScreen& s) { s.Extension = ".ASPX"; }, "", WebBox::Extension},
        {[](WebScreen& s) { s.ReportDir = zbtest::StoredPathOfBytes(" "); }, "Folder name is required.", WebBox::ReportDir},
        {[](WebScreen& s) { s.ReportDir = zbtest::StoredPathOfBytes("\\\\/"); }, "Folder name is required.", WebBox::ReportDir},
        {[](WebScreen& s) { s.ReportDir = zbtest::StoredPathOfBytes("/proc/self/cwd/x"); }, "The destination folder cannot be used:",
         WebBox::ReportDir},
        {[](WebScreen& s) { s.HeaderFile = zbtest::StoredPathOfBytes("/tmp/head.exe"); }, "The custom HTML header file must be an .htm, .html or .txt file.", WebBox::HeaderFile},
        {[](WebScreen& s) { s.FooterFile = zbtest::StoredPathOfBytes("/proc/self/foot.html"); }, "The custom HTML footer file cannot be used:",
         WebBox::FooterFile},
        // Neither file need exist.
        {[](WebScreen& s) { s.HeaderFile = zbtest::StoredPathOfBytes("/tmp/none/head.htm"); s.FooterFile = zbtest::StoredPathOfBytes("foot.txt"); }, "", WebBox::HeaderFile},
    };
    for (const Case& c : cases) {
        WebScreen s = RoWebScreen();
        c.set(s);
        const auto problem = ValidateWebTab(s, PathFence{});
        if (!*c.message) {
            EXPECT_FALSE(problem) << problem->message.StoredForm();
            continue;
        }
        ASSERT_TRUE(problem) << c.message;
        EXPECT_EQ(problem->message.StoredForm().rfind(c.message, 0), 0u) << problem->message.StoredForm();
        EXPECT_EQ(problem->box, c.box) << c.message;
    }
}

TEST(ReportOptionsWeb, TheFolderLosesItsTrailingSeparators) {
    WebScreen s = RoWebScreen();
    s.ReportDir = zbtest::StoredPathOfBytes("/tmp/zb-reports//\\");
    EXPECT_FALSE(ValidateWebTab(s, PathFence{}));
    EXPECT_EQ(zbtest::BytesOf(s.ReportDir), "/tmp/zb-reports");
    EXPECT_EQ(zbtest::BytesOf(BrowsedReportFolder(zbtest::StoredPathOfBytes("/home/ann/pools/"))), "/home/ann/pools");
    EXPECT_EQ(zbtest::BytesOf(BrowsedReportFolder(zbtest::StoredPathOfBytes("/"))), "/");  // the root stays a folder
    // A blank closing a folder's name is the name's.
    EXPECT_EQ(zbtest::BytesOf(BrowsedReportFolder(zbtest::StoredPathOfBytes("/home/ann/Pool /"))), "/home/ann/Pool ");
}

// A report folder whose name ends in a blank, beside its look-alike without:
// the pool keeps it through Ok and its file, so the pages go there.
TEST(ReportOptionsWeb, AFolderEndingInABlankIsKeptApartFromItsLookAlike) {
    const fs::path dir = zbtest::MakeTempDir("webblank");
    fs::create_directories(dir / "\u041f\u0443\u043b");
    fs::create_directories(dir / "\u041f\u0443\u043b ");
    WebScreen s = RoWebScreen();
    s.ReportDir = zb::StoredFromPath(dir / "\u041f\u0443\u043b " / "");
    ASSERT_FALSE(ValidateWebTab(s, PathFence{}));
    Pool pool;
    SaveWebTab(s, pool);
    const zb::SetupRecord back = zb::DecodeRecord<zb::SetupRecord>(zb::EncodeRecord(pool.Setup));
    EXPECT_EQ(zb::PathFromStored(back.OutputFolder.Path()), dir / "\u041f\u0443\u043b ");
    EXPECT_EQ(zb::PathFromStored(ReportOutputFolder(pool, RunFlags{})), dir / "\u041f\u0443\u043b ");
}

// The folder and the files are fenced as the paths they name: a name in
// letters beyond the code page leads where its letters lead, here through a
// link into a fenced place, never to a look-alike of its stored bytes.
TEST(ReportOptionsWeb, TheFenceChecksThePlaceAStoredPathNames) {
    const fs::path dir = zbtest::MakeTempDir("webfence");
    const fs::path link = dir / "\xD0\x90";  // "А"
    fs::create_directory_symlink("/proc/self", link);
    WebScreen s = RoWebScreen();
    s.ReportDir = StoredFromPath(link / "cwd");
    ASSERT_EQ(zbtest::BytesOf(s.ReportDir), zbtest::BytesOf(StoredFromPath(dir)) + "/&#1040;/cwd");
    std::optional<WebTabProblem> problem = ValidateWebTab(s, PathFence{});
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->box, WebBox::ReportDir) << problem->message.StoredForm();
    s = RoWebScreen();
    s.FooterFile = StoredFromPath(link / "foot.html");
    problem = ValidateWebTab(s, PathFence{});
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->box, WebBox::FooterFile) << problem->message.StoredForm();
}

TEST(ReportOptionsWeb, RecordToScreenAndBackMarksOnlyListChanges) {
    Pool pool = zbtest::ReportPool();
    ReportRecord& r = pool.Report;
    r.HeaderTableBorderSize = 3;
    r.WebExtension = ".htm";
    r.CondenseTeams = "Y";
    r.HyperlinkLocation = 4;
    r.HyperlinkStyle = 9;  // outside the list: shown as the default
    r.HeaderHtmlFile = zbtest::StoredPathOfBytes("/tmp/head.html");
    WebScreen s;
    LoadWebTab(pool, s);
    EXPECT_EQ(s.BorderSize, "3");
    EXPECT_EQ(s.Extension, ".htm");
    EXPECT_TRUE(s.CondenseTeams);
    EXPECT_EQ(s.HyperlinkLocation, 4);
    EXPECT_EQ(s.HyperlinkStyle, 1);
    EXPECT_EQ(zbtest::BytesOf(s.HeaderFile), "/tmp/head.html");
    EXPECT_EQ(s.ReportDir, pool.Setup.OutputFolder.Path());

    s.HyperlinkStyle = 9;
    s.CellPadding = "2.5";  // a half goes to the even neighbour
    s.HyperlinkFont = {"Courier New", true, false, 11};
    EXPECT_FALSE(SaveWebTab(s, pool));
    EXPECT_EQ(r.CellPadding, 2);
    EXPECT_EQ(r.HyperlinkFontName.RTrimmed(), "Courier New");
    EXPECT_EQ(r.HyperlinkBold.Str(), "Y");
    EXPECT_EQ(r.HyperlinkSize, 11);
    s.HyperlinkColor.Index = 12;
    EXPECT_TRUE(SaveWebTab(s, pool));

    // Defaults keep the folder and the background image address.
    s.ReportDir = zbtest::StoredPathOfBytes("/srv/pool");
    s.BackImage = zbtest::StoredPathOfBytes("http://example.org/bg.png");
    SetWebTabDefaults(s);
    EXPECT_EQ(zbtest::BytesOf(s.ReportDir), "/srv/pool");
    EXPECT_EQ(zbtest::BytesOf(s.BackImage), "http://example.org/bg.png");
    EXPECT_EQ(s.BorderSize, "1");
    EXPECT_EQ(s.Extension, ".html");
    EXPECT_EQ(s.BodyBackground.Index, kColorDefault);
    EXPECT_EQ(s.HyperlinkStyle, 1);
    EXPECT_EQ(s.HyperlinkColor.Index, 1);
    EXPECT_EQ(s.HyperlinkFont.Name, "Arial");
    EXPECT_EQ(s.HyperlinkFont.Size, 8);
    EXPECT_TRUE(s.HeaderFile.empty());
}

namespace {

struct RoWebDialog {
    zbtest::FakeMessagePort port;
    zbtest::ScriptedChooser chooser;
    Messages msg{port};
    Pool pool = zbtest::ReportPool();
    std::unique_ptr<frmReportOptions> dialog;
    std::string folderAnswer, fileAnswer;
    std::vector<std::string> titles;
    RoWebDialog() {
        pool.PoolChanged = false;
        chooser.outcome = ChooserOutcome::Confirmed;
    }
    void Open() {
        ReportOptionsServices s;
        s.Chooser = &chooser;
        s.BrowseFolder = [this](const std::string& title) {
            titles.push_back(title);
            return zbtest::StoredPathOfBytes(folderAnswer);
        };
        s.BrowseHtmlFile = [this](const std::string& title) {
            titles.push_back(title);
            return zbtest::StoredPathOfBytes(fileAnswer);
        };
        dialog = std::make_unique<frmReportOptions>(pool, msg, std::move(s), ReportOptionsOpening{});
        dialog->show();
    }
    template <class W>
    W* Get(const char* name) {
        auto* w = dialog->findChild<W*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    QColor Back(const char* label) { return Get<QLabel>(label)->palette().color(QPalette::Window); }
};

}  // namespace

TEST(ReportOptionsWeb, WindowRefusesAWrongValueAndStoresAtOk) {
    RoWebDialog d;
    d.Open();
    d.dialog->ReportStrip->setCurrentIndex(6);
    EXPECT_TRUE(d.port.boxes.empty()) << d.port.LastText();
    EXPECT_EQ(zb::TypingLimitOf(d.Get<QLineEdit>("TXT_HTMLExtension")), 5);
    EXPECT_EQ(d.Get<QComboBox>("HyperlinkStyle")->currentText(), "Drop-down");

    d.Get<QLineEdit>("TXT_HTMLExtension")->setText(".pth");
    d.dialog->BUT_Ok->click();
    EXPECT_FALSE(d.dialog->OkPressed());
    EXPECT_EQ(d.port.LastText().rfind("The default extension must be one of", 0), 0u) << d.port.LastText();
    // Leaving the page is refused too.
    d.dialog->ReportStrip->setCurrentIndex(0);
    EXPECT_EQ(d.dialog->ReportStrip->currentIndex(), 6);

    d.Get<QLineEdit>("TXT_HTMLExtension")->setText(".htm");
    d.Get<QLineEdit>("TXT_ReportDir")->setText("/proc/1");
    d.port.boxes.clear();
    d.dialog->BUT_Ok->click();
    EXPECT_FALSE(d.dialog->OkPressed());
    EXPECT_EQ(d.port.LastText().rfind("The destination folder cannot be used:", 0), 0u) << d.port.LastText();

    // The browsers: a cancel keeps the box; a folder loses its trailing separator.
    const fs::path out = zbtest::MakeTempDir("webtab");
    d.Get<QPushButton>("CB_ReportDir")->click();
    EXPECT_EQ(d.Get<QLineEdit>("TXT_ReportDir")->text(), "/proc/1");
    d.folderAnswer = out.string() + "/";
    d.Get<QPushButton>("CB_ReportDir")->click();
    EXPECT_EQ(d.Get<QLineEdit>("TXT_ReportDir")->text().toStdString(), out.string());
    d.fileAnswer = (out / "head.htm").string();
    d.Get<QPushButton>("BUT_HeaderHTMLFile")->click();
    EXPECT_EQ(d.Get<QLineEdit>("TXT_HeaderHTMLFile")->text().toStdString(), (out / "head.htm").string());
    EXPECT_EQ(d.titles, (std::vector<std::string>{"Select the folder where you would like the reports to be saved:",
                                                  "Select the folder where you would like the reports to be saved:",
                                                  "Browse for HTML file..."}));
    d.Get<QLineEdit>("TXT_ReportDir")->setText(QString::fromStdString(out.string() + "//"));
    d.chooser.font = {"Liberation Serif", 9.5, false, true};
    d.Get<QPushButton>("BUT_HyperlinkFont")->click();
    d.Get<QComboBox>("HyperlinkLocation")->setCurrentIndex(5);
    d.dialog->BUT_Ok->click();
    ASSERT_TRUE(d.dialog->OkPressed()) << d.port.LastText();
    EXPECT_TRUE(d.dialog->WebPathsChosen());
    EXPECT_EQ(zbtest::BytesOf(d.pool.Setup.OutputFolder.Path()), out.string());
    EXPECT_EQ(d.pool.Report.WebExtension.Trimmed(), ".htm");
    EXPECT_EQ(zbtest::BytesOf(d.pool.Report.HeaderHtmlFile.Path()), (out / "head.htm").string());
    EXPECT_EQ(d.pool.Report.HyperlinkLocation, 5);
    EXPECT_EQ(d.pool.Report.HyperlinkFontName.RTrimmed(), "Liberation Serif");
    EXPECT_EQ(d.pool.Report.HyperlinkSize, 10);
    EXPECT_EQ(d.pool.Report.HyperlinkItalic.Str(), "Y");
    EXPECT_TRUE(d.pool.PoolChanged);
}

TEST(ReportOptionsWeb, OkWithoutVisitingTheWebPageChoosesNoPaths) {
    RoWebDialog d;
    d.Open();
    d.dialog->BUT_Ok->click();
    ASSERT_TRUE(d.dialog->OkPressed()) << d.port.LastText();
    EXPECT_FALSE(d.dialog->WebPathsChosen());
}

TEST(ReportOptionsWeb, PageBackgroundShowsOnEveryWebSampleWhereTheBackIsDefault) {
    RoWebDialog d;
    d.pool.Report.BodyBackgroundColor = kColorDefault;
    d.pool.Report.HeadingBackColor = kColorDefault;
    d.pool.Report.DataOddBackColor = 12;
    d.Open();
    const QColor yellow(0xFF, 0xFF, 0x00), white(Qt::white), red(0xFF, 0, 0);
    for (const char* web : {"LAB_TitleFontWeb", "LAB_FooterFontWeb", "LAB_HeadingFontWeb"}) EXPECT_EQ(d.Back(web), white) << web;
    d.dialog->ReportStrip->setCurrentIndex(6);
    d.Get<QComboBox>("BodyBackgroundColor")->setCurrentIndex(16);
    for (const char* web : {"LAB_TitleFontWeb", "LAB_FooterFontWeb", "LAB_PlayerDataFontWeb", "LAB_HeadingFontWeb"}) {
        EXPECT_EQ(d.Back(web), yellow) << web;
    }
    EXPECT_EQ(d.Back("LAB_DataOddFontWeb"), red);        // its own back colour
    EXPECT_EQ(d.Back("LAB_HeadingFontPaper"), white);    // paper stays white
    // A custom background, then Defaults: white again.
    d.chooser.color = 0x00FF00;
    d.Get<QToolButton>("BUT_BodyBackgroundColorCustom")->click();
    EXPECT_EQ(d.Get<QComboBox>("BodyBackgroundColor")->currentIndex(), kColorCustom);
    EXPECT_EQ(d.Back("LAB_TitleFontWeb"), QColor(0, 0xFF, 0));
    d.dialog->BUT_Reset->click();
    EXPECT_EQ(d.Get<QComboBox>("BodyBackgroundColor")->currentIndex(), kColorDefault);
    EXPECT_EQ(d.Back("LAB_TitleFontWeb"), white);
    d.dialog->BUT_Cancel->click();
    EXPECT_EQ(d.pool.Report.BodyBackgroundColor, kColorDefault);
}
