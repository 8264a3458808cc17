// The preferences dialog driven as the organiser uses it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTabBar>
#include <QTest>
#include <QWidget>

#include "mainwindow/DialogProbe.h"
#include "shell/ui/Prefs.h"
#include "platform/StoredText.h"
#include "support/FakeMessages.h"
#include "support/HardNames.h"
#include "support/Files.h"
#include "support/TestEnv.h"
#include "support/StoredPathBytes.h"

using zbtest::Click;
using zbtest::Get;
using zbtest::WriteFile;

namespace zb {
namespace {

// Exercises the preferences dialog by setting its controls by name and pressing its buttons, with
// a fake host in place of the main window and the file and colour choosers. A test fills the
// settings, calls Open to load them into the controls, edits, and presses Ok or Cancel. Leaving a
// tab or pressing Ok checks the tab on show, except for the confirmation tab; a refusal puts a
// message in the port and stores nothing. An Ok that passes writes the settings back and has the
// host apply them, and the host notes those calls in order, so a test can check which effects ran
// and in what sequence.
struct PrefsFakeHost : PrefsHost {
    std::vector<std::string> steps;
    std::vector<PrefsBrowse> browses;
    // What the file chooser returns; it stays set, so later browses get the same file until a test
    // changes it.
    std::string nextFile;
    // No value means that the user cancelled the colour chooser.
    std::optional<QColor> nextColor;
    QColor colorStart;

    void ApplyBars() override { steps.push_back("bars"); }
    void ApplyTeamCursor() override { steps.push_back("cursor"); }
    void SetGridBackground() override { steps.push_back("grid"); }
    void ShowHelp(int topic) override { steps.push_back("help " + std::to_string(topic)); }
    zb::StoredPath BrowseFile(QWidget*, const PrefsBrowse& request) override {
        browses.push_back(request);
        return zb::StoredPathFromUtf8(nextFile);
    }
    std::optional<QColor> ChooseColor(QWidget*, const QColor& start) override {
        colorStart = start;
        return nextColor;
    }
};

struct PrefsDialog : ::testing::Test {
    std::filesystem::path home = zbtest::MakeTempDir("home");
    zbtest::FakeMessagePort port;
    Messages messages{port};
    Settings settings;
    PrefsFakeHost host;
    // Declared last, so it is destroyed before the settings, messages and host it was built with.
    std::unique_ptr<Prefs> dialog;

    // Settings must be filled before this call, as the controls are loaded here. Calling it again
    // replaces the dialog and ends the widget pointers taken from the old one.
    Prefs& Open() {
        dialog = std::make_unique<Prefs>(nullptr, settings, home, messages, host);
        return *dialog;
    }
    template <class W>
    W* Find(const char* name) {
        return Get<W>(*dialog, name);
    }
    // Only asks for the tab: the dialog may refuse and go back, so TabShown has to be read
    // afterwards.
    void Tab(int index) { Find<QTabBar>("PrefStrip")->setCurrentIndex(index); }
    int TabShown() { return Find<QTabBar>("PrefStrip")->currentIndex(); }
};

TEST_F(PrefsDialog, LoadsByTheRulesAndOkStoresEveryControl) {
    settings.PrefToolBar = "x";         // on unless "N"
    settings.PrefAutosaveWarn = "y";    // only "Y", exactly
    settings.PrefMailType = "1";
    settings.PrefAccessType = "2";
    settings.PrefProxy = "  proxy.local:3128 ";
    settings.PrefTimeout = "45";
    settings.PrefPointer = "4";  // no entry of the list
    settings.PrefBackgroundStyle = "C";
    // The number holds red in the low byte, then green, then blue: 255 + 0 * 256 + 0 * 65536 is
    // pure red.
    settings.PrefBackgroundColor = "255";  // red
    Open();
    EXPECT_TRUE(Find<QCheckBox>("Tool_Bar")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("C_WarnTurnOnAutosave")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("C_NoBrowser")->isChecked());
    EXPECT_EQ(Find<QComboBox>("MailType")->currentText().toStdString(), "MailTo: link");
    EXPECT_EQ(Find<QComboBox>("MailType")->count(), 3);
    EXPECT_EQ(Find<QComboBox>("CB_AccessType")->currentText().toStdString(), "Named Proxy");
    EXPECT_EQ(Find<QLineEdit>("TXT_Proxy")->text().toStdString(), "proxy.local:3128");
    EXPECT_EQ(Find<QComboBox>("CB_Pointer")->currentIndex(), -1);
    // The button is off with pointer 4; the pointer file test below loads 99 and finds it on.
    EXPECT_FALSE(Find<QPushButton>("BUT_IconBrowse")->isEnabled());
    EXPECT_TRUE(Find<QRadioButton>("RB_GridColor")->isChecked());
    EXPECT_EQ(Find<QLineEdit>("TXT_ProxyPassword")->echoMode(), QLineEdit::Password);

    Find<QCheckBox>("Status_Bar")->setChecked(false);
    Find<QCheckBox>("C_OrgEntry")->setChecked(false);
    Find<QComboBox>("CB_ReportDefault")->setCurrentIndex(5);
    // This list stores a value tied to the entry, not its index: entry 5 gives 99, while entry 5
    // of the report list gives 5.
    Find<QComboBox>("CB_Pointer")->setCurrentIndex(5);
    Find<QLineEdit>("Favorite_Team")->setText("Blue Devils");
    Find<QRadioButton>("RB_CustomTextEditor")->setChecked(true);
    Find<QLineEdit>("TXT_TextEditor")->setText("/usr/bin/kate");
    Find<QLineEdit>("TXT_ProxyUserName")->setText("me");
    Find<QLineEdit>("TXT_ProxyPassword")->setText("s3cret");
    Click(*dialog, "BUT_Ok");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Ok writes flags in their plain form: the loaded x comes back as Y, and the lower-case y,
    // which counted as off, as N.
    EXPECT_EQ(settings.PrefToolBar.RTrimmed(), "Y");
    EXPECT_EQ(settings.PrefStatusBar.RTrimmed(), "N");
    EXPECT_EQ(settings.PrefAutosaveWarn.RTrimmed(), "N");
    EXPECT_EQ(settings.PrefDeleteOrganizerEntryConfirmation.RTrimmed(), "N");
    EXPECT_EQ(settings.PrefReportDefault.RTrimmed(), "5");
    EXPECT_EQ(settings.PrefPointer.RTrimmed(), "99");
    EXPECT_EQ(settings.PrefFavoriteTeam.RTrimmed(), "Blue Devils");
    EXPECT_EQ(settings.PrefTextEditorType.RTrimmed(), "C");
    EXPECT_EQ(zbtest::BytesOf(settings.PrefCustomTextEditor), "/usr/bin/kate");
    EXPECT_EQ(settings.PrefMailType.RTrimmed(), "1");
    EXPECT_EQ(settings.PrefAccessType.RTrimmed(), "2");
    EXPECT_EQ(settings.PrefProxyUserName.RTrimmed(), "me");
    EXPECT_EQ(settings.PrefProxyPassword.RTrimmed(), "s3cret");
    EXPECT_EQ(settings.PrefTimeout.RTrimmed(), "45");
    EXPECT_EQ(settings.PrefBackgroundStyle.RTrimmed(), "C");
    EXPECT_EQ(settings.PrefBackgroundColor.RTrimmed(), "255");
    // The bars are applied before the dialog goes; the background after; the
    // pointer file did not change.
    EXPECT_EQ(host.steps, (std::vector<std::string>{"bars", "grid"}));
    EXPECT_TRUE(port.boxes.empty());
}

TEST_F(PrefsDialog, CancelChangesNothing) {
    Open();
    const Settings before = settings;
    Find<QCheckBox>("Tool_Bar")->setChecked(false);
    // 0 is not a valid timeout, but Cancel closes the dialog without being held up by it.
    Find<QLineEdit>("TXT_Timeout")->setText("0");
    Click(*dialog, "BUT_Cancel");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(settings == before);
    EXPECT_TRUE(host.steps.empty());
}

TEST_F(PrefsDialog, EachTabIsCheckedOnLeavingItAndOnOk) {
    settings.PrefBackgroundImage = zb::StoredPathFromUtf8((home / "gone.png").string());
    settings.PrefBackgroundStyle = "D";  // checked whichever background is chosen
    Open();
    Tab(1);
    EXPECT_EQ(TabShown(), 0);
    EXPECT_EQ(port.LastText(), "Background image file not found.");
    // With the path emptied there is no file to look for, and the tab can be left.
    Find<QLineEdit>("TXT_BackgroundImage")->setText("");
    Tab(2);
    ASSERT_EQ(TabShown(), 2);

    // Clearing autosave turns "ab" into "0", which may not leave the tab.
    Find<QLineEdit>("AutoSavePlayers")->setText("ab");
    QCheckBox* autosave = Find<QCheckBox>("Autosave");
    // The box is put on first so that the click turns it off, whatever state it was loaded in.
    autosave->setChecked(true);
    QTest::mouseClick(autosave, Qt::LeftButton);
    EXPECT_EQ(Find<QLineEdit>("AutoSavePlayers")->text().toStdString(), "0");
    EXPECT_FALSE(Find<QLineEdit>("AutoSavePlayers")->isEnabled());
    // The number is checked even though autosave is off and its box is disabled.
    Tab(3);
    EXPECT_EQ(TabShown(), 2);
    EXPECT_EQ(port.LastText(), "Number of players must be greater than 0.");
    Click(*dialog, "BUT_Ok");
    // A dialog that has not finished reports 0, which equals Rejected, so the test is for not
    // Accepted.
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    Find<QLineEdit>("AutoSavePlayers")->setText("5");
    Tab(3);
    ASSERT_EQ(TabShown(), 3);

    Find<QComboBox>("CB_AccessType")->setCurrentIndex(2);
    // Two errors at once show the order of the checks: the proxy is reported first, with a lone
    // blank counting as none, and the timeout only once the proxy is filled in.
    Find<QLineEdit>("TXT_Proxy")->setText(" ");
    Find<QLineEdit>("TXT_Timeout")->setText("12a");
    Click(*dialog, "BUT_Ok");
    EXPECT_EQ(port.LastText(), "A proxy must be entered if the Access Type selected is Proxy.");
    Find<QLineEdit>("TXT_Proxy")->setText("proxy:80");
    Click(*dialog, "BUT_Ok");
    EXPECT_EQ(port.LastText(), "Timeout property must be numeric.");
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(host.steps.empty());
    Find<QLineEdit>("TXT_Timeout")->setText("30");
    Click(*dialog, "BUT_Ok");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(settings.PrefAutosave.RTrimmed(), "N");
    // The number is stored although autosave itself is off.
    EXPECT_EQ(settings.PrefAutosavePlayers.RTrimmed(), "5");
    EXPECT_EQ(settings.PrefProxy, "proxy:80");
}

// The maker's web server and the product's site are set beside the other
// internet settings and read as strictly as where they are used.
TEST_F(PrefsDialog, WebServersAreSetOnTheConnectionTabAndReadStrictly) {
    settings.PrefMakerWebHost = " maker.example:8080 ";
    settings.PrefProductWebSite = "https://zb.example";
    Open();
    EXPECT_EQ(Find<QLineEdit>("TXT_MakerWebHost")->text().toStdString(), "maker.example:8080");
    EXPECT_EQ(Find<QLineEdit>("TXT_ProductWebSite")->text().toStdString(), "https://zb.example");
    Tab(3);
    ASSERT_EQ(TabShown(), 3);
    struct Refused {
        const char* box;
        const char* value;
        const char* said;
    };
    // An address with parts above 255 and a site with a path after its host are both refused.
    for (const Refused& r : {Refused{"TXT_MakerWebHost", "999.999.999.999:80",
                                     "The setting \"Maker Web Host\" holds \"999.999.999.999:80\""},
                             Refused{"TXT_ProductWebSite", "https://zb.example/zembrook",
                                     "The setting \"Product Web Site\" holds \"https://zb.example/zembrook\""}}) {
        SCOPED_TRACE(r.box);
        auto* box = Find<QLineEdit>(r.box);
        const QString good = box->text();
        box->setText(r.value);
        Click(*dialog, "BUT_Ok");
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(port.LastText().starts_with(r.said)) << port.LastText();
        Tab(0);
        EXPECT_EQ(TabShown(), 3);
        // The good value goes back, or the next round could stop at this box instead of its own.
        box->setText(good);
    }
    // A bracketed IPv6 address with a port is accepted, and the blanks around it are dropped
    // before storing.
    Find<QLineEdit>("TXT_MakerWebHost")->setText(" [::1]:9000 ");
    Find<QLineEdit>("TXT_ProductWebSite")->setText("");
    Click(*dialog, "BUT_Ok");
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(settings.PrefMakerWebHost, "[::1]:9000");
    EXPECT_EQ(settings.PrefProductWebSite, "");
}

// A setting kept in a field of fixed room counts its places as stored: one
// place over is refused on leaving its tab and on Ok, and nothing is kept.
TEST_F(PrefsDialog, TextsOverTheirRoomAreRefusedByName) {
    const struct {
        int tab;
        const char* box;
        const char* field;
        std::size_t room;
        std::string (*kept)(const Settings&);
    } cases[] = {
        {0, "Favorite_Team", "Favorite Team", 20, [](const Settings& s) { return s.PrefFavoriteTeam.RTrimmed(); }},
        {3, "TXT_ProxyUserName", "User Name", 50, [](const Settings& s) { return s.PrefProxyUserName.RTrimmed(); }},
        {3, "TXT_ProxyPassword", "Password", 50, [](const Settings& s) { return s.PrefProxyPassword.RTrimmed(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        for (const bool over : {false, true}) {
            // Fresh settings and no boxes, so neither the value stored by the round before nor its
            // messages count here.
            settings = Settings{};
            port.boxes.clear();
            Open();
            Tab(c.tab);
            // &#1063; takes 7 places as stored but is one letter in the box. With room 20 that
            // leaves 13 letters a for an exact fit of 20 places, and 14 for 21; the box then shows
            // only 14 or 15 characters, so a limit on the visible length would miss it.
            const std::string typed = "&#1063;" + std::string(c.room - 7 + (over ? 1 : 0), 'a');
            Find<QLineEdit>(c.box)->setText(FromStored(typed));
            Tab(c.tab == 0 ? 1 : 0);
            EXPECT_EQ(TabShown(), over ? c.tab : (c.tab == 0 ? 1 : 0));
            // After a refusal this checks the same tab again; after a fit the other tab is on show
            // and the text has already passed.
            Click(*dialog, "BUT_Ok");
            if (!over) {
                EXPECT_EQ(dialog->result(), QDialog::Accepted) << port.LastText();
                EXPECT_EQ(c.kept(settings), typed);
                continue;
            }
            EXPECT_NE(dialog->result(), QDialog::Accepted);
            // One message comes from leaving the tab and one from Ok.
            ASSERT_EQ(port.boxes.size(), 2u);
            EXPECT_EQ(port.LastText(), std::string(c.field) + " is too long: " + std::to_string(c.room + 1) +
                                           " places, at most " + std::to_string(c.room) +
                                           "; a letter outside the Western European alphabet takes 6 to 10.");
            EXPECT_EQ(c.kept(settings), c.kept(Settings{}));
        }
    }
}

TEST_F(PrefsDialog, OkOnConfirmationTabChecksNothing) {
    settings.PrefTimeout = "0";  // would fail on its own tab
    Open();
    Tab(1);
    // Ok checks the tab on show and no other, so the timeout of 0 on tab 3 does not hold it up.
    Click(*dialog, "BUT_Ok");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(port.boxes.empty());
}

TEST_F(PrefsDialog, HelpFollowsTheTabOnShow) {
    Open();
    Click(*dialog, "BUT_Help");
    Tab(1);
    Click(*dialog, "BUT_Help");
    Tab(3);
    Click(*dialog, "BUT_Help");
    EXPECT_EQ(host.steps, (std::vector<std::string>{"help 131", "help 135", "help 267"}));
}

TEST_F(PrefsDialog, NewPointerFileIsAppliedAndTheSameOneInOtherCaseIsNot) {
    // A real picture is saved, because the dialog loads the chosen file and makes a pixmap and a
    // cursor from it.
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const auto icon = home / "hand.png";
    ASSERT_TRUE(picture.save(QString::fromStdString(icon.string())));
    settings.PrefPointer = "99";
    Open();
    EXPECT_TRUE(Find<QPushButton>("BUT_IconBrowse")->isEnabled());
    host.nextFile = icon.string();
    Click(*dialog, "BUT_IconBrowse");
    ASSERT_EQ(host.browses.size(), 1u);
    EXPECT_EQ(host.browses[0].title, "Browse for Cursors...");
    EXPECT_NE(host.browses[0].filter.find("*.png"), std::string::npos);
    EXPECT_FALSE(Find<QLabel>("MouseIconPix")->pixmap().isNull());
    EXPECT_EQ(Find<QLabel>("MouseTest")->cursor().shape(), Qt::BitmapCursor);
    Click(*dialog, "BUT_Ok");
    EXPECT_EQ(settings.PrefMouseIcon, zb::StoredPathFromUtf8(icon.string()));
    EXPECT_EQ(host.steps, (std::vector<std::string>{"bars", "cursor", "grid"}));

    host.steps.clear();
    // The setting now differs from the chosen file in letter case alone, as nextFile still names
    // hand.png. The comparison ignores case, so there is no cursor step.
    settings.PrefMouseIcon = zb::StoredPathFromUtf8((home / "HAND.PNG").string());
    Open();
    Click(*dialog, "BUT_IconBrowse");
    Click(*dialog, "BUT_Ok");
    EXPECT_EQ(host.steps, (std::vector<std::string>{"bars", "grid"}));
}

// Ok without an edit leaves every path setting's bytes as they were: names
// beyond the code page, bytes no name would be stored as, blanks around.
TEST_F(PrefsDialog, OkWithoutAnEditKeepsThePathsAsStored) {
    std::vector<StoredPath> values;
    for (const zbtest::HardName& n : zbtest::kHardNames) values.push_back(StoredFromPath(home / (n.name + ".png")));
    // Built from raw bytes, since StoredFromPath would not produce this spelling.
    values.push_back(zbtest::StoredPathOfBytes(" " + zbtest::BytesOf(StoredFromPath(home)) + "/&#65;&#38;b\xE9 "));
    for (const StoredPath& value : values) {
        SCOPED_TRACE(zbtest::BytesOf(value));
        // Only the whole name is a file: blanks around are the name's own.
        WriteFile(PathFromStored(value), "picture");
        // One value goes into all four path settings. The background image has to exist to pass
        // the check on tab 0, which is why the file is written first.
        settings.PrefBackgroundImage = value;
        settings.PrefCustomBrowser = value;
        settings.PrefCustomTextEditor = value;
        settings.PrefMouseIcon = value;
        const Settings before = settings;
        Open();
        Click(*dialog, "BUT_Ok");
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(port.boxes.empty()) << port.LastText();
        EXPECT_EQ(settings.PrefBackgroundImage, value);
        EXPECT_EQ(settings.PrefCustomBrowser, value);
        EXPECT_EQ(settings.PrefCustomTextEditor, value);
        EXPECT_EQ(settings.PrefMouseIcon, value);
        // Also shows that the default settings come through a load and an Ok unchanged.
        EXPECT_TRUE(settings == before);
    }
}

TEST_F(PrefsDialog, ProgramChoosersTakeAnyFileAndTheColourStartsFromTheSetting) {
    // 65280 is 255 * 256, full green with no red or blue.
    settings.PrefBackgroundColor = "65280";  // green
    Open();
    host.nextFile = "/opt/tools/editor";
    Click(*dialog, "BUT_TextEditorBrowse");
    EXPECT_EQ(Find<QLineEdit>("TXT_TextEditor")->text().toStdString(), "/opt/tools/editor");
    ASSERT_EQ(host.browses.size(), 1u);
    EXPECT_EQ(host.browses[0].title, "Select Text Editor...");
    // No program extension is asked for, so a file such as editor can be chosen.
    EXPECT_EQ(host.browses[0].filter.find("EXE"), std::string::npos);

    host.nextColor = QColor(0, 0, 255);
    Click(*dialog, "BUT_GridColor");
    EXPECT_EQ(host.colorStart, QColor(0, 255, 0));
    host.nextColor.reset();
    Click(*dialog, "BUT_GridColor");  // cancelled: the blue stays
    // The chooser starts from the stored setting, not from the blue that is pending until Ok, so
    // green is seen again.
    EXPECT_EQ(host.colorStart, QColor(0, 255, 0));
    Click(*dialog, "BUT_Ok");
    // Blue sits in the third byte: 255 * 65536 = 16711680.
    EXPECT_EQ(settings.PrefBackgroundColor.RTrimmed(), std::to_string(255 * 65536));
}

}  // namespace
}  // namespace zb
