// The Deploy via Web wizard on the offscreen platform: its steps and panels,
// the checks on Next, the Simple address, and Finish generating the page
// and the script from choices that are not saved.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QString>
#include <QTest>
#include <QWidget>

#include "../DeployWebFixture.h"
#include "mainwindow/DialogProbe.h"
#include "platform/StoredText.h"
#include "support/Files.h"
#include "web/ui/Web.h"
#include "support/StoredPathBytes.h"

namespace fs = std::filesystem;
using namespace zbtest;

namespace {

// The wizard over a harness's pool, generating through its report driver.
struct WizardRig {
    // The callbacks capture this and h refers into deploy, so a rig must stay where it was built.
    // The maker's host is copied from deploy here once; a test that changes it does so on host
    // before Open.
    explicit WizardRig(zb::Pool pool) : deploy(std::move(pool)) {
        host.showHelp = [this](int topic) { helpTopics.push_back(topic); };
        host.remindVerifyTemplate = [this] { ++reminders; };
        host.openInBrowser = [this](const std::string& a) { browsed.push_back(a); };
        host.makerWebHost = deploy.makerWebHost;
        host.generate = [this](const zb::DeployWebChoices& c) {
            zb::DeployWebRun run = deploy.Run();
            generated = zb::GenerateWebComponents(run, c);
        };
    }
    // Assigning builds the new wizard before the old one is destroyed, so a test that opens a
    // second one resets wizard first. The returned reference lasts until then.
    zb::Web& Open() {
        wizard = std::make_unique<zb::Web>(h.pool, h.messages, host);
        wizard->show();
        return *wizard;
    }
    // The step is the position along the chosen method's path, while Panel is the page index in
    // the stack. The two part ways once a method skips pages: Basic's step 4 shows panel 7.
    int Step() const { return wizard->CurrentStep(); }
    int Panel() const { return wizard->findChild<QStackedWidget*>("F_Pub")->currentIndex(); }
    // Clicks the real button, so the step's checks run and a refusal leaves Step unchanged. On the
    // last step the same button is Finish.
    void Next() { Get<QPushButton>(*wizard, "BUT_Next")->click(); }
    void Back() { Get<QPushButton>(*wizard, "BUT_Back")->click(); }
    QString NextCaption() { return Get<QPushButton>(*wizard, "BUT_Next")->text(); }
    // Replaces the whole text without moving the focus, so a later focusWidget check proves that
    // the wizard itself went to the box. Tests that need real keystrokes use QTest::keyClicks.
    void Type(const char* box, const QString& text) { Get<QLineEdit>(*wizard, box)->setText(text); }

    // Order matters: h binds to a member of deploy, so deploy must be built first. wizard is
    // declared after the pool and host it was opened with, so it is destroyed before them.
    DeployRig deploy;
    DriverHarness& h = deploy.h;
    zb::WebWizardHost host;
    std::unique_ptr<zb::Web> wizard;
    std::vector<int> helpTopics;
    std::vector<std::string> browsed;
    int reminders = 0;
    // Stays false both when generate was never called and when it was called and failed, so a test
    // that expects true prints the last message to tell why.
    bool generated = false;
};

// The method is the stored code the wizard starts from: "B" for Basic, "A" for Advanced, "S" for
// Simple. The entry address is filled in because Simple is withheld without one.
zb::Pool WizardPool(const char* method) {
    zb::Pool pool = EntryPool(16);
    pool.Setup.WebDeployType = method;
    pool.Setup.WebSendTo = "pools@example.org";
    pool.Setup.WebReceiptMode = "F";
    pool.Template.EntryUrl = "https://entry.example/enter";
    return pool;
}

}  // namespace

// Walks Basic from the first panel to the last, steps back once, then opens a second wizard on the
// same pool for the folder chooser and Cancel.
TEST(DeployWizard, BasicStepsShowTheirPanelsAndBackLeavesTheFinalStep) {
    WizardRig rig(WizardPool("B"));
    zb::Web& w = rig.Open();
    EXPECT_EQ(rig.Panel(), 0);
    EXPECT_FALSE(Get<QPushButton>(w, "BUT_Back")->isEnabled());
    EXPECT_EQ(Get<QLabel>(w, "Rung_6")->text(), "Generate Components");
    EXPECT_TRUE(Get<QLabel>(w, "Rung_7")->isHidden());
    // Entry k belongs to the step reached by click k + 1: k = 3 is step 4, with panel 7 and topic
    // 257. Basic passes over panels 4 to 6.
    const int panels[] = {1, 2, 3, 7, 8, 9};
    const int topics[] = {275, 276, 277, 257, 283, 284};
    for (int k = 0; k < 6; ++k) {
        rig.Next();
        ASSERT_EQ(rig.Step(), k + 1) << rig.h.port.LastText();
        EXPECT_EQ(rig.Panel(), panels[k]);
        EXPECT_EQ(w.HelpContextId(), topics[k]);
        // The rung struck out is the one just left, not the current one: after the first click the
        // step is 1 and Rung_0 is struck.
        EXPECT_TRUE(Get<QLabel>(w, ("Rung_" + std::to_string(k)).c_str())->font().strikeOut());
    }
    EXPECT_EQ(Get<QLabel>(w, "Heading")->text(), "Generate Components");
    EXPECT_EQ(rig.NextCaption(), "Finish");
    EXPECT_EQ(Get<QListWidget>(w, "LST_Summary")->item(1)->text(), "  Basic");
    // The last panel serves more than one method: Basic shows the folder box and hides the address
    // box, and Simple does the reverse. isVisibleTo asks about the box within the wizard, whatever
    // the state of the wizard's own window.
    EXPECT_TRUE(Get<QWidget>(w, "TXT_WebFolderDir")->isVisibleTo(&w));
    EXPECT_FALSE(Get<QWidget>(w, "TXT_URL")->isVisibleTo(&w));

    rig.Back();
    EXPECT_EQ(rig.Step(), 5);
    EXPECT_EQ(rig.Panel(), 8);
    EXPECT_EQ(w.HelpContextId(), 283);
    EXPECT_EQ(rig.NextCaption(), "Next >");
    // Step 5 is current again, so its strike-out must go; a rung is struck only while the wizard
    // stands beyond it.
    EXPECT_FALSE(Get<QLabel>(w, "Rung_5")->font().strikeOut());
    EXPECT_TRUE(rig.h.port.boxes.empty()) << rig.h.port.LastText();

    // The folder chooser's answer loses one trailing separator; Cancel stores nothing.
    std::string asked;
    rig.host.browseForFolder = [&](QWidget*, std::string_view title) {
        asked = title;
        return zb::StoredPathFromUtf8("/srv/www/");
    };
    rig.wizard.reset();
    zb::Web& again = rig.Open();
    Get<QPushButton>(again, "CB_WebFolderDir")->click();
    EXPECT_EQ(asked, "Choose the folder where your web components will be created:");
    EXPECT_EQ(Get<QLineEdit>(again, "TXT_WebFolderDir")->text(), "/srv/www");
    // Saving is ticked on purpose: Cancel must win over it, leaving the pool unmarked and its
    // stored folder different from the one chosen.
    Get<QCheckBox>(again, "CB_SaveSettings")->setChecked(true);
    Get<QPushButton>(again, "BUT_Cancel")->click();
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_FALSE(rig.h.pool.PoolChanged);
    EXPECT_NE(zbtest::BytesOf(rig.h.pool.Setup.WebFolder.Path()), "/srv/www");
}

// Each refusal must keep the step at 1, show its message and, for a bad box, move the focus there,
// so the boxes are corrected one after another without leaving the step.
TEST(DeployWizard, OverviewChecksHoldTheStepAndPointAtTheBox) {
    WizardRig rig(WizardPool("B"));
    zb::Web& w = rig.Open();
    rig.Next();
    rig.Type("TXT_PoolID", "12a");
    rig.Next();
    EXPECT_EQ(rig.Step(), 1);
    EXPECT_EQ(rig.h.port.LastText(), "The PoolID must be a numeric.");
    EXPECT_EQ(w.focusWidget(), Get<QWidget>(w, "TXT_PoolID"));

    // An address whose letters take more than its 50 places is refused by name
    // before the step's own checks.
    rig.Type("TXT_SendTo", QString(8, QChar(0x0416)));
    // Each of the eight letters is stored as a seven-place reference, &#1046;, so 8 x 7 = 56
    // places against 50. PoolID still holds "12a", so getting this message and not the numeric one
    // proves that the length check runs first.
    rig.Next();
    EXPECT_EQ(rig.Step(), 1);
    EXPECT_EQ(rig.h.port.LastText(), "Send To is too long: 56 places, at most 50; a letter outside the Western European "
                                     "alphabet takes 6 to 10.");
    EXPECT_EQ(w.focusWidget(), Get<QWidget>(w, "TXT_SendTo"));

    // The code word passes the address checks; the mail receipt asks first.
    rig.Type("TXT_PoolID", "");
    rig.Type("TXT_SendTo", "QWIRL");
    Get<QRadioButton>(w, "RB_ReceiptModeMail")->click();
    // One answer is used up by each question: the first Next gets No and stays on step 1, the
    // second gets Yes and moves on to step 2.
    rig.h.port.answers = {zb::kAnswerNo, zb::kAnswerYes};
    rig.Next();
    EXPECT_EQ(rig.Step(), 1);
    ASSERT_TRUE(rig.h.port.boxes.back().question);
    EXPECT_EQ(rig.h.port.boxes.back().title, "Receipt Mode");
    // No is the default button, so a bare Enter doesn't accept the mail receipt.
    EXPECT_TRUE(rig.h.port.boxes.back().defaultNo);
    EXPECT_EQ(rig.h.port.LastText(), zb::kReceiptModeQuestion);
    rig.Next();
    EXPECT_EQ(rig.Step(), 2);
}

TEST(DeployWizard, PlayerFieldsCommentsAndPathLinesBehave) {
    WizardRig rig(WizardPool("A"));
    zb::Web& w = rig.Open();
    auto* include = Get<QCheckBox>(w, "Include2");
    auto* required = Get<QCheckBox>(w, "Required2");
    EXPECT_EQ(Get<QLabel>(w, "LBL_Info4")->text(), "Info4: Paid");
    include->click();
    EXPECT_TRUE(include->isChecked());
    EXPECT_FALSE(required->isHidden());
    required->click();
    // Taking the field out again must also clear Required, not just hide it; otherwise a hidden
    // tick would remain on a field that is not included.
    include->click();
    EXPECT_TRUE(required->isHidden());
    EXPECT_FALSE(required->isChecked());

    // Three lines at most: a third Enter is dropped.
    auto* before = Get<QPlainTextEdit>(w, "TXT_CommentsBefore");
    before->setFocus();
    QApplication::processEvents();  // the box selects its text on the focus
    QTest::keyClicks(before, "one");
    for (int k = 0; k < 3; ++k) QTest::keyClick(before, Qt::Key_Return);
    QTest::keyClicks(before, "x");
    EXPECT_EQ(before->toPlainText(), "one\n\nx");
    Get<QPushButton>(w, "BUT_SampleAfter")->click();
    // Choices reads the boxes as they stand, so the sample text shows up at once, with no Next in
    // between.
    EXPECT_EQ(rig.wizard->Choices().CommentsAfter, zb::kSampleCommentsAfter);
    // The limit holds for text set as a whole too, not only for typing: 250 letters are cut to
    // 200.
    before->setPlainText(QString(250, 'y'));
    EXPECT_EQ(before->toPlainText().size(), 200);
    // A letter the code page lacks is one letter of the 200: nothing is cut
    // (Next refuses what takes more than the 200 places).
    before->setPlainText(QString(195, 'y') + QString(2, QChar(0x0416)));
    // The box counts 197 letters, though the stored form would take 195 + 2 x 7 = 209 places. The
    // box's cut goes by letters and the check on Next by places.
    EXPECT_EQ(before->toPlainText(), QString(195, 'y') + QString(2, QChar(0x0416)));

    // The bin path follows the script type; the Actual lines follow the boxes.
    Get<QRadioButton>(w, "RB_ScriptASP")->click();
    EXPECT_FALSE(Get<QLineEdit>(w, "TXT_PerlBase")->isEnabled());
    Get<QRadioButton>(w, "RB_ScriptPerl")->click();
    EXPECT_TRUE(Get<QLineEdit>(w, "TXT_PerlBase")->isEnabled());
    rig.Type("TXT_ScriptFile", "pickentry.pl");
    rig.Type("TXT_ScriptPath", "/cgi-bin");
    // The wizard's own example path gets its separator; the data path is a folder written whole.
    EXPECT_EQ(Get<QLabel>(w, "LBL_ScriptActual")->text(), "Actual: /cgi-bin/pickentry.pl");
    // With no path the file name stands alone; no separator is put in front of it, which would
    // turn it into a path from the root.
    rig.Type("TXT_ScriptPath", "");
    EXPECT_EQ(Get<QLabel>(w, "LBL_ScriptActual")->text(), "Actual: pickentry.pl");
    rig.Type("TXT_DataFile", "picks.zbw");
    rig.Type("TXT_DataPath", "/data");
    // The two boxes are joined exactly as typed, so a data path needs its own trailing separator,
    // unlike the script path above.
    EXPECT_EQ(Get<QLabel>(w, "LBL_DataActual")->text(), "Actual: /datapicks.zbw");
}

// The comments keep 200 places each, a line break two: one place over is
// refused by name on Next and the step stays; at the room both go whole.
TEST(DeployWizard, CommentsOverTheirRoomAreRefusedOnNext) {
    WizardRig rig(WizardPool("A"));
    zb::Web& w = rig.Open();
    for (int k = 0; k < 3; ++k) rig.Next();
    ASSERT_EQ(rig.Step(), 3) << rig.h.port.LastText();
    // Exactly the room: 7 for the reference, 190 letters, 2 for the line break and 1 for the last
    // letter make 200. The box's "\n" comes back from Choices as "\r\n", which is why a break
    // counts as two.
    const std::string exact = "&#1063;" + std::string(190, 'a') + "\r\nb";
    auto* before = Get<QPlainTextEdit>(w, "TXT_CommentsBefore");
    auto* after = Get<QPlainTextEdit>(w, "TXT_CommentsAfter");
    for (const auto& [box, field] : {std::pair{before, "Comments Before"}, std::pair{after, "Comments After"}}) {
        // Both boxes go back to a short text on each pass, so only the one under test is too long
        // and the message must name that one.
        before->setPlainText(zb::FromStored("x"));
        after->setPlainText(zb::FromStored("x"));
        // One letter more than the exact text: 7 + 191 + 2 + 1 = 201 places.
        box->setPlainText(zb::FromStored("&#1063;" + std::string(191, 'a') + "\nb"));
        rig.Next();
        EXPECT_EQ(rig.Step(), 3);
        EXPECT_EQ(rig.h.port.LastText(), std::string(field) + " is too long: 201 places, at most 200; a letter outside "
                                                              "the Western European alphabet takes 6 to 10.");
    }
    before->setPlainText(zb::FromStored("&#1063;" + std::string(190, 'a') + "\nb"));
    after->setPlainText(zb::FromStored("&#1063;" + std::string(190, 'a') + "\nb"));
    rig.Next();
    EXPECT_EQ(rig.Step(), 4) << rig.h.port.LastText();
    EXPECT_EQ(rig.wizard->Choices().CommentsBefore, exact);
    EXPECT_EQ(rig.wizard->Choices().CommentsAfter, exact);
}

// Goes through every Advanced step, failing checks on the way, and ends with Finish writing the
// files while the pool keeps none of the script choices.
TEST(DeployWizard, AdvancedPerlFinishGeneratesFromUnsavedChoices) {
    const fs::path site = MakeTempDir("wizard-site");
    // A script of the same name is already there, so the later look at its first line shows that
    // Finish replaced it.
    WriteFile(site / "pickentry.pl", "old\n");
    WizardRig rig(WizardPool("A"));
    zb::Web& w = rig.Open();
    for (int k = 0; k < 4; ++k) rig.Next();
    ASSERT_EQ(rig.Step(), 4);
    EXPECT_EQ(rig.Panel(), 4);
    Get<QRadioButton>(w, "RB_ScriptPerl")->click();
    rig.Type("TXT_PerlBase", "");
    rig.Type("TXT_ScriptFile", "pickentry.pl");
    rig.Next();
    EXPECT_EQ(rig.h.port.LastText(), "The Perl bin path is required.");
    EXPECT_EQ(w.focusWidget(), Get<QWidget>(w, "TXT_PerlBase"));
    rig.Type("TXT_PerlBase", "#!/usr/bin/perl");
    // A blank typed at an end of a name on the server is refused, naming the box.
    auto* file = Get<QLineEdit>(w, "TXT_ScriptFile");
    file->clear();
    QTest::keyClicks(file, "pickentry.pl ");
    rig.Next();
    EXPECT_EQ(rig.Step(), 4);
    EXPECT_EQ(rig.h.port.LastText(), "Script File begins or ends with a space. Remove the space, or choose a folder or "
                                     "file whose name does not begin or end with one.");
    rig.Type("TXT_ScriptFile", "pickentry.pl");
    // The first click leaves step 4, now that the script name is right; the second is refused on
    // step 5 for want of a data file name.
    rig.Next();
    rig.Next();
    EXPECT_EQ(rig.h.port.LastText(), "The data file name is required.");
    rig.Type("TXT_DataFile", "picks.zbw");
    rig.Next();
    ASSERT_EQ(rig.Step(), 6);
    // Two separators make the page post to a server named "cgi-bin".
    rig.Type("TXT_DataPath", "/srv/private/");
    // Browsers read a backslash in a web address as a slash and drop leading blanks, so both
    // spellings would still name a server and must be refused like a plain "//cgi-bin/".
    for (const char* twoSeparators : {"\\\\cgi-bin\\", " //cgi-bin/"}) {
        rig.Type("TXT_ScriptPath", twoSeparators);
        rig.Next();
        EXPECT_EQ(rig.Step(), 6) << twoSeparators;
        EXPECT_EQ(rig.h.port.LastText(),
                  "The script path must not start with two slashes: a browser reads \"cgi-bin\" as the name of a web "
                  "server, so the entry page would send the entries there.  Start the path with one slash (eg. "
                  "/cgi-bin).");
        EXPECT_EQ(w.focusWidget(), Get<QWidget>(w, "TXT_ScriptPath"));
    }
    rig.Type("TXT_ScriptPath", "/cgi-bin/");
    rig.Type("TXT_DataPath", "/cgi-bin/");
    // The data path now equals the script path, which raises a question instead of a refusal.
    // Answering No keeps the step and puts the focus on the data path.
    rig.h.port.answers = {zb::kAnswerNo};
    rig.Next();
    EXPECT_EQ(rig.Step(), 6) << "a data file beside the script is questioned";
    EXPECT_EQ(w.focusWidget(), Get<QWidget>(w, "TXT_DataPath"));
    rig.Type("TXT_DataPath", "/srv/private/");
    // Three clicks take the wizard from step 6 to 9, the last step of Advanced.
    for (int k = 0; k < 3; ++k) rig.Next();
    ASSERT_EQ(rig.Step(), 9);
    EXPECT_EQ(rig.NextCaption(), "Finish");
    const QString reminder = Get<QLabel>(w, "LBL_Reminder")->text();
    EXPECT_TRUE(reminder.contains("  2) Place the pickentry.pl Perl script file in the /cgi-bin/ folder on your web server."))
        << reminder.toStdString();

    // The folder has to exist already: Finish refuses a missing one before generate is called, so
    // generated is still false.
    rig.Type("TXT_WebFolderDir", QString::fromStdString((site / "missing").string()));
    rig.Next();
    EXPECT_EQ(rig.h.port.LastText(), "Not a valid folder name.");
    EXPECT_FALSE(rig.generated);
    // Both trailing separators are dropped and the cleaned folder is written back to the box, as
    // the next check shows.
    rig.Type("TXT_WebFolderDir", QString::fromStdString(site.string() + "//"));
    Get<QCheckBox>(w, "CB_SaveSettings")->setChecked(false);
    rig.Next();
    EXPECT_EQ(Get<QLineEdit>(w, "TXT_WebFolderDir")->text().toStdString(), site.string());
    ASSERT_TRUE(rig.generated) << rig.h.port.LastText();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(fs::exists(site / "tournamententry.htm"));
    EXPECT_TRUE(ReadFile(site / "pickentry.pl").starts_with("#!/usr/bin/perl\n"));
    // The choice not to save is itself stored, as "N", while the script file name used for this
    // run stays out of the pool.
    EXPECT_EQ(rig.h.pool.Setup.WebSettingsSaved.Str(), "N");
    EXPECT_TRUE(rig.h.pool.Setup.WebScriptFile.IsBlank());
}

// Simple has only three steps, 0 to 2, and ends with an address instead of files; the host's
// callbacks record what its buttons ask for.
TEST(DeployWizard, SimpleGivesTheAddressToCopyAndView) {
    WizardRig rig(WizardPool("S"));
    rig.h.pool.Setup.WebSettingsSaved = "Y";
    zb::Web& w = rig.Open();
    EXPECT_TRUE(Get<QRadioButton>(w, "RB_WebSimple")->isChecked());
    EXPECT_EQ(Get<QLabel>(w, "Rung_2")->text(), "Generate URL");
    rig.Next();
    EXPECT_EQ(rig.reminders, 1);
    rig.Type("TXT_SendTo", "pat@example.org");
    rig.Type("TXT_PoolID", "7");
    rig.Next();
    ASSERT_EQ(rig.Step(), 2);
    EXPECT_EQ(rig.Panel(), 9);
    EXPECT_EQ(rig.NextCaption(), "Finish");
    // Built from the pool's entry address and the boxes just filled; ReceiptMode=F is the value
    // WizardPool stored. The @ stays as it is, unescaped.
    const QString address =
        "https://entry.example/enter?AdminEmail=pat@example.org&PoolID=7&PlayerCopy=N&ReceiptMode=F";
    auto* url = Get<QLineEdit>(w, "TXT_URL");
    EXPECT_EQ(url->text(), address);
    // The address can be selected and copied but not edited, so a keystroke leaves it as it was.
    QTest::keyClicks(url, "x");
    EXPECT_EQ(url->text(), address);
    EXPECT_FALSE(Get<QWidget>(w, "TXT_WebFolderDir")->isVisibleTo(&w));
    EXPECT_TRUE(Get<QLabel>(w, "LBL_Reminder2")->text().startsWith("Before loading any player picks"));

    Get<QPushButton>(w, "BUT_Copy")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), address);
    EXPECT_EQ(rig.h.port.LastText(), zb::kUrlCopiedText);
    Get<QPushButton>(w, "BUT_ViewPage")->click();
    EXPECT_EQ(rig.browsed, std::vector<std::string>{address.toStdString()});
    Get<QPushButton>(w, "BUT_MoreDetails")->click();
    EXPECT_EQ(rig.helpTopics, std::vector<int>{290});
    // More Details opens its own topic, 290, but the wizard's context help stays on the last
    // step's topic, 284.
    EXPECT_EQ(w.HelpContextId(), 284);

    rig.Next();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // Finish accepts the dialog without calling generate, since Simple has no files to write. The
    // method and the PoolID, typed as text and kept as the number 7, do reach the pool.
    EXPECT_FALSE(rig.generated);
    EXPECT_EQ(rig.h.pool.Setup.WebDeployType.Str(), "S");
    EXPECT_EQ(rig.h.pool.Setup.WebPoolId, 7);
}

TEST(DeployWizard, SimpleIsWithheldWithoutAHostedAddress) {
    zb::Pool pool = WizardPool("S");
    // The address must be cleared before the pool goes into the rig and the wizard opens. The
    // stored method is "S", so the start on Basic shows the fallback from a method that can't be
    // used.
    pool.Template.EntryUrl.clear();
    WizardRig rig(pool);
    zb::Web& w = rig.Open();
    EXPECT_FALSE(Get<QRadioButton>(w, "RB_WebSimple")->isEnabled());
    EXPECT_TRUE(Get<QRadioButton>(w, "RB_WebBasic")->isChecked());
    EXPECT_EQ(Get<QLabel>(w, "LBL_SimpleNote1")->text(), "* Not available for this type of tournament.");
}

TEST(DeployWizard, BasicNeedsTheMakerWebHostAndFinishesWithTheWholeAddress) {
    // Without a usable "Maker Web Host" Basic is shown unavailable with the
    // reason beside it, and the wizard starts on the pool's last method or
    // Advanced; a click on Basic does nothing.
    const struct {
        const char* makerWebHost;
        const char* stored;
        const char* started;  // the option checked
        const char* reason;   // in the note beside Basic
    } cases[] = {
        {"  ", "B", "RB_WebAdvanced", "while the setting \"Maker Web Host\" is blank"},
        {"", "A", "RB_WebAdvanced", "while the setting \"Maker Web Host\" is blank"},
        {"", "S", "RB_WebSimple", "while the setting \"Maker Web Host\" is blank"},
        {"entries.example:abc", "B", "RB_WebAdvanced", "\"Maker Web Host\" holds \"entries.example:abc\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.makerWebHost) + " " + c.stored);
        WizardRig rig(WizardPool(c.stored));
        // Set between building the rig and Open, replacing the host the constructor copied from
        // deploy.
        rig.host.makerWebHost = c.makerWebHost;
        zb::Web& w = rig.Open();
        auto* basic = Get<QRadioButton>(w, "RB_WebBasic");
        const auto* note = Get<QLabel>(w, "LBL_BasicUnavailable");
        EXPECT_FALSE(basic->isEnabled());
        EXPECT_FALSE(basic->isChecked());
        EXPECT_TRUE(note->isVisible());
        EXPECT_NE(note->text().toStdString().find(c.reason), std::string::npos) << note->text().toStdString();
        EXPECT_TRUE(Get<QRadioButton>(w, c.started)->isChecked());
        // A real mouse press near the left edge, where the button's mark is drawn, tests what a
        // user's click does on the disabled option.
        QTest::mouseClick(basic, Qt::LeftButton, {}, QPoint(6, basic->height() / 2));
        EXPECT_FALSE(basic->isChecked());
        // The method the wizard fell back to must be usable at once: Next moves on with no
        // message.
        rig.Next();
        EXPECT_EQ(rig.Step(), 1) << rig.h.port.LastText();
        EXPECT_TRUE(rig.h.port.boxes.empty()) << rig.h.port.LastText();
    }
    {
        WizardRig rig(WizardPool("B"));
        zb::Web& w = rig.Open();
        EXPECT_TRUE(Get<QRadioButton>(w, "RB_WebBasic")->isEnabled());
        EXPECT_TRUE(Get<QRadioButton>(w, "RB_WebBasic")->isChecked());
        EXPECT_FALSE(Get<QLabel>(w, "LBL_BasicUnavailable")->isVisible());
    }

    // With the setting, Basic runs to Finish and the page posts to the maker's server.
    WizardRig set(WizardPool("B"));
    set.host.makerWebHost = "entries.example:8080";
    // The wizard decides from host whether to offer Basic, while generate starts from
    // deploy.Run(), so both copies get the same value.
    set.deploy.makerWebHost = set.host.makerWebHost;
    zb::Web& basic = set.Open();
    const fs::path site = MakeTempDir("basicweb");
    // The folder box exists from the start, so it can be filled before its panel is reached.
    Get<QLineEdit>(basic, "TXT_WebFolderDir")->setText(QString::fromStdString(site.string()));
    // Six clicks reach step 6 and the seventh presses Finish.
    for (int k = 0; k < 7; ++k) set.Next();  // the last one is Finish
    ASSERT_TRUE(set.generated) << set.h.port.LastText();
    const std::string page = ReadPage(site / "tournamententry.htm");
    // The setting goes into the form's address whole, port included.
    EXPECT_NE(page.find("<form method=POST action=\"http://entries.example:8080/cgi-bin/pickentry2002_16.asp\" "
                        "Name=PickEntry onsubmit=\"return VerifyPage();\">"),
              std::string::npos);
}
