/*
 * Checks the warnings from the composed text to the check box that turns them off. The text tests
 * fill a context from local setup and report records and compare the text made for a kind. The
 * ShowWarning tests put a fake dialog and a fake message port behind the Warnings object, so the
 * pointer, the caption and the switch callback can be read afterwards. The dialog tests open the
 * real modal window, which blocks its caller, so the clicks have to be queued on the event loop
 * before the window is opened.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <deque>
#include <functional>

#include "shell/Warnings.h"
#include "shell/ui/Warning.h"
#include "support/FakeMessages.h"
#include "support/StoredPathBytes.h"

namespace {

// Stands in for the modal dialog. It records what it was asked to show and answers from a queue
// filled by the test. True stands for "turn this warning off", as when the user clears the box and
// presses OK.
class FakeWarningDialog : public zb::WarningDialogPort {
public:
    explicit FakeWarningDialog(zbtest::FakeMessagePort& port) : port_(port) {}
    bool ShowWarningDialog(std::string_view caption, const zb::MessageText& text) override {
        captions.emplace_back(caption);
        texts.push_back(text.StoredForm());
        // The pointer is sampled inside the call because ShowWarning may change it again as soon
        // as the dialog returns.
        pointerWhileShown = port_.pointer;
        // An empty queue answers false, which leaves the warning on. The test for empty also
        // guards front and pop_front, which are undefined on an empty deque.
        const bool a = answers.empty() ? false : answers.front();
        if (!answers.empty()) answers.pop_front();
        return a;
    }
    zbtest::FakeMessagePort& port_;
    std::vector<std::string> captions, texts;
    std::deque<bool> answers;
    int pointerWhileShown = -1;
};

// The context holds pointers to the caller's records, not copies. Both records must outlive it,
// and a field changed after this call is seen through the same context, which the attach tests
// below rely on.
zb::WarningContext Context(zb::SetupRecord& setup, zb::ReportRecord& report) {
    zb::WarningContext ctx;
    ctx.ProgramFolder = "/home/u/.local/share/zembrook";
    ctx.MakerWebHost = "maker.example:8080";
    ctx.Setup = &setup;
    ctx.Report = &report;
    return ctx;
}

// The opening shared by the attachment texts. It ends with a blank line, so each test appends the
// rest of the expected message directly.
const std::string kFirst =
    "Your internet mail program will now be started and will be pre-loaded with the e-mail id's of your players.\n\n";

}  // namespace

TEST(WarningTexts, CaptionsAndSwitches) {
    using S = zb::WarningSwitch;
    using K = zb::WarningKind;
    // Three attachment kinds share the Attach switch, so turning off one of them silences all
    // three. The other kinds have a switch each.
    const std::pair<K, S> table[] = {
        {K::NoBrowser, S::NoBrowser},        {K::NoTextEditor, S::NoTextEditor}, {K::NoMail, S::Mail},
        {K::NormalAttach, S::Attach},        {K::ReportAttach, S::Attach},       {K::WizardAttach, S::Attach},
        {K::ImportStats, S::ImportStats},    {K::VerifyTemplate, S::PairingsNotFromTemplate},
    };
    for (const auto& [kind, sw] : table) {
        // The kind is streamed as a number so that a failure tells which row of the table it came
        // from.
        EXPECT_EQ(zb::WarningSwitchFor(kind), sw) << static_cast<int>(kind);
        // ImportStats is the one kind in the table captioned as a message; the others are
        // captioned as warnings.
        EXPECT_EQ(zb::WarningCaption(kind), kind == K::ImportStats ? "Zembrook Message" : "Zembrook Warning");
    }
}

TEST(WarningTexts, FixedTexts) {
    zb::SetupRecord setup;
    zb::ReportRecord report;
    const auto ctx = Context(setup, report);
    // These texts are compared whole, so a change to a single word or line break in the product
    // text has to be made here as well.
    EXPECT_EQ(zb::WarningText(zb::WarningKind::NoBrowser, ctx).StoredForm(),
              "You have not assigned a browser for the report to be displayed in.\n\nTo do so, select Preferences from "
              "the View the menu and provide the location of your browser on the Tools tab.\n\nThe report files will "
              "be created but they will not be displayed until a browser is assigned.");
    EXPECT_EQ(zb::WarningText(zb::WarningKind::NoTextEditor, ctx).StoredForm(),
              "You have not assigned a text editor for the export file to be displayed in.\n\nThe export file will be "
              "created but it will not be displayed until a text editor is assigned.");
    EXPECT_EQ(zb::WarningText(zb::WarningKind::NoMail, ctx).StoredForm(),
              "You have not assigned a Mail Type to be used for E-Mail.\n\nTo do so, select Preferences from the View "
              "the menu and selecte the Mail Type you would like to use on the Tools tab.");
    // The file is named by its full path: the program folder from the context, a slash and the
    // pool file name.
    EXPECT_EQ(zb::WarningText(zb::WarningKind::NormalAttach, ctx).StoredForm(),
              kFirst +
                  "In order to send your pool file you will need to attach the following files to your e-mail before "
                  "sending: \n\n/home/u/.local/share/zembrook/mypool.zb");
    const std::string verify = zb::WarningText(zb::WarningKind::VerifyTemplate, ctx).StoredForm();
    // Searching backwards from position 0 can match only at index 0, so this is a test for "starts
    // with". The middle of the text is left unchecked; only its head and its tail are fixed.
    EXPECT_EQ(verify.rfind("You are trying to utilize the web integration feature (downloading results from the web, "
                           "simple web deploy, etc.), however, you did not setup your pairings from the web.\r\n\r\nYou "
                           "should proceed with caution",
                           0),
              0u);
    // This text breaks its lines with a carriage return and a newline, where the fixed texts above
    // use a newline alone. The stored form keeps the difference.
    EXPECT_TRUE(verify.ends_with("\r\n\r\nIt is a good idea that if you want to use the web integration features that "
                                 "you should setup your pairings from the web as well."));
}

TEST(WarningTexts, ImportStatsIsTheComposedTextRightTrimmed) {
    zb::SetupRecord setup;
    zb::ReportRecord report;
    auto ctx = Context(setup, report);
    // Only the right end is trimmed: the two leading spaces and the newline in the middle survive,
    // and the three trailing spaces go.
    ctx.WarningMessageText = "  Entries read: 12\nRejected: 1   ";
    EXPECT_EQ(zb::WarningText(zb::WarningKind::ImportStats, ctx).StoredForm(), "  Entries read: 12\nRejected: 1");
}

TEST(WarningTexts, ReportAttachNamesTheReportFiles) {
    zb::SetupRecord setup;
    zb::ReportRecord report;
    setup.OutputFolder = zbtest::StoredPathOfBytes("/srv/pool");
    report.WebExtension = ".html";
    auto ctx = Context(setup, report);
    const std::string head = kFirst +
                             "In order to mail the report(s) you will need to attach the following report file(s) to "
                             "your e-mail before sending: \n\n";
    // A row gives the three inputs that choose the file pattern. The package flag is decided
    // first, then the report code, and the standings kind matters only for the Standings code. The
    // first row has the package flag and a Standings code together, and the package folder wins.
    struct Case {
        bool package;
        zb::ReportCode code;
        zb::StandingsKind mode;
        const char* pattern;
    } cases[] = {
        {true, zb::ReportCode::Standings, zb::StandingsKind::Current, "/srv/pool/reportpackage/*.html"},
        {false, zb::ReportCode::Standings, zb::StandingsKind::Configurable, "/srv/pool/configurablestandings*.html"},
        {false, zb::ReportCode::Standings, zb::StandingsKind::Projected, "/srv/pool/projectedstandings*.html"},
        {false, zb::ReportCode::Standings, zb::StandingsKind::Current, "/srv/pool/currentstandings*.html"},
        {false, zb::ReportCode::TournamentScenarios, zb::StandingsKind::Current, "/srv/pool/tournamentscenarios*.html"},
        {false, zb::ReportCode::TournamentNews, zb::StandingsKind::Current, "/srv/pool/tournamentnews*.html"},
        {false, zb::ReportCode::TournamentEntry, zb::StandingsKind::Current, "/srv/pool/*.html"},
    };
    // The expected pattern is the output folder, a slash, the report's file name, a star and the
    // web extension. TournamentEntry adds no name of its own, so its row gives just the folder and
    // "*.html".
    for (const Case& c : cases) {
        ctx.BuildingReportPackage = c.package;
        ctx.CurrentReportCode = c.code;
        ctx.StandingsMode = c.mode;
        EXPECT_EQ(zb::WarningText(zb::WarningKind::ReportAttach, ctx).StoredForm(), head + c.pattern) << zb::ReportCodeText(c.code) << c.pattern;
    }
}

TEST(WarningTexts, WizardAttachByDeployMode) {
    zb::SetupRecord setup;
    zb::ReportRecord report;
    report.WebExtension = ".htm";
    // A web folder is set, yet the "B" case below expects the entry page under the program folder.
    setup.WebFolder = zbtest::StoredPathOfBytes("/srv/entry");
    auto ctx = Context(setup, report);
    const std::string folder = "/home/u/.local/share/zembrook";

    // The context points at this setup record, so each new mode takes effect without building the
    // context again. Mode "A" lists two files to attach, one per line.
    setup.EmailDeployMode = "A";
    EXPECT_EQ(zb::WarningText(zb::WarningKind::WizardAttach, ctx).StoredForm(),
              kFirst +
                  "In order to deploy Zembrook Remote you will need to attach the following files to your e-mail "
                  "before sending: \n\n" +
                  folder + "/remote/zbrsetup.exe\n" + folder + "/mypool.zbr");
    // Mode "L" attaches only the pool file and gives a download link instead of the installer. The
    // link is built on MakerWebHost from the context, with its port kept.
    setup.EmailDeployMode = "L";
    EXPECT_EQ(zb::WarningText(zb::WarningKind::WizardAttach, ctx).StoredForm(),
              kFirst +
                  "In order to deploy Zembrook Remote you will need to attach the following file and add a download "
                  "link to the following location to your e-mail before sending: \n\n" +
                  folder + "/mypool.zbr\nhttp://maker.example:8080/download/zb2002/zbrsetup.exe");
    // Mode "W" is split further by WebDeployType: "B" attaches the entry page, while "S" names no
    // file and asks for a link. The page's file name takes its extension from the report record.
    setup.EmailDeployMode = "W";
    setup.WebDeployType = "B";
    EXPECT_EQ(zb::WarningText(zb::WarningKind::WizardAttach, ctx).StoredForm(),
              kFirst + "You will need to attach the following file to your e-mail before sending: \n\n"
                       "/home/u/.local/share/zembrook/tournamententry.htm");
    setup.WebDeployType = "S";
    EXPECT_EQ(zb::WarningText(zb::WarningKind::WizardAttach, ctx).StoredForm(),
              kFirst +
                  "You will need to add a link to the entry page to your e-mail before sending it.\n\nIf you are not "
                  "sure what the link should be, run the Deploy via Web wizard again and you will be able to copy the "
                  "link which can then be pasted into your email message.");
    // A mode outside the known letters gives an empty text, without even the shared opening.
    setup.EmailDeployMode = "X";
    EXPECT_EQ(zb::WarningText(zb::WarningKind::WizardAttach, ctx).StoredForm(), "");
}

TEST(ShowWarning, PointerKeyAndSwitch) {
    zbtest::FakeMessagePort port;
    zb::Messages messages(port);
    FakeWarningDialog dialog(port);
    zb::SetupRecord setup;
    zb::ReportRecord report;
    std::vector<zb::WarningSwitch> turnedOff;
    // Both callbacks capture locals by reference, so the records and the vector are declared
    // before the Warnings object and outlive it.
    zb::Warnings warnings(
        messages, dialog, [&] { return Context(setup, report); },
        [&](zb::WarningSwitch s) { turnedOff.push_back(s); });

    // The hourglass gives way to the arrow while the dialog is up, then returns.
    port.pointer = zb::kPointerHourglass;
    dialog.answers = {false};
    warnings.ShowWarning(zb::WarningKind::NoBrowser);
    EXPECT_EQ(dialog.pointerWhileShown, zb::kPointerDefault);
    EXPECT_EQ(port.pointer, zb::kPointerHourglass);
    // The key of the last warning stays readable after the dialog has closed.
    EXPECT_EQ(warnings.WarningKey, zb::WarningKind::NoBrowser);
    EXPECT_EQ(dialog.captions.back(), "Zembrook Warning");
    EXPECT_TRUE(turnedOff.empty());  // the box was left set

    // The busy arrow stays as it is.
    port.pointer = zb::kPointerArrowHourglass;
    dialog.answers = {true};
    warnings.ShowWarning(zb::WarningKind::ReportAttach);
    EXPECT_EQ(dialog.pointerWhileShown, zb::kPointerArrowHourglass);
    EXPECT_EQ(port.pointer, zb::kPointerArrowHourglass);
    // The vector holds exactly one entry, so the first warning, answered false, added nothing. The
    // kind ReportAttach arrives here as the shared Attach switch.
    EXPECT_EQ(turnedOff, std::vector<zb::WarningSwitch>{zb::WarningSwitch::Attach});
}

namespace {

// Answers the warning dialog once it is up.
void WhenWarningShows(std::function<void(zb::Warning&)> act) {
    // A zero timer fires once an event loop runs, and that is the loop the modal dialog starts. It
    // must therefore be queued before the dialog is opened. The action is captured by copy,
    // because this function has returned by the time it runs.
    QTimer::singleShot(0, [act] {
        auto* dlg = qobject_cast<zb::Warning*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        act(*dlg);
    });
}

}  // namespace

TEST(WarningDialog, OkWithTheBoxClearedTurnsTheWarningOff) {
    zb::QtWarningDialogPort port;

    WhenWarningShows([](zb::Warning& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Zembrook Message");
        auto* label = dlg.findChild<QLabel*>("LAB_Message");
        ASSERT_NE(label, nullptr);
        // The label shows the tags as typed characters because its format is plain text. The
        // stored carriage return and newline become one newline, and the single byte E9 becomes an
        // accented e.
        EXPECT_EQ(label->text(), "Read: 3 <b>bold</b>\nCaf\u00e9");
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        auto* box = dlg.findChild<QCheckBox*>("C_AlwaysDisplay");
        ASSERT_NE(box, nullptr);
        // The box starts checked, so pressing OK straight away keeps the warning.
        EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(box->text(), "Always display this message");
        QTest::mouseClick(box, Qt::LeftButton);
        // OK ends the modal loop, which lets the blocked ShowWarningDialog call below return.
        QTest::mouseClick(dlg.findChild<QPushButton*>("But_Ok"), Qt::LeftButton);
    });
    // True needs both steps: the box cleared and OK pressed. The next two cases leave out one step
    // each and get false.
    EXPECT_TRUE(port.ShowWarningDialog("Zembrook Message", "Read: 3 <b>bold</b>\r\nCaf\xE9"));

    WhenWarningShows([](zb::Warning& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Zembrook Warning");
        QTest::mouseClick(dlg.findChild<QPushButton*>("But_Ok"), Qt::LeftButton);
    });
    EXPECT_FALSE(port.ShowWarningDialog("Zembrook Warning", "text"));

    // Closing by the title bar changes nothing, even with the box cleared.
    WhenWarningShows([](zb::Warning& dlg) {
        QTest::mouseClick(dlg.findChild<QCheckBox*>("C_AlwaysDisplay"), Qt::LeftButton);
        dlg.close();
    });
    EXPECT_FALSE(port.ShowWarningDialog("Zembrook Warning", "text"));
}

TEST(ShowWarning, ClearingTheBoxTurnsOffTheKeysSetting) {
    zbtest::FakeMessagePort port;
    zb::Messages messages(port);
    FakeWarningDialog dialog(port);
    zb::SetupRecord setup;
    zb::ReportRecord report;
    zb::Settings settings;
    // Here the switch callback goes to the real TurnOffWarning, so the test covers the whole way
    // from the kind to the stored preference.
    zb::Warnings warnings(
        messages, dialog, [&] { return Context(setup, report); },
        [&](zb::WarningSwitch s) { zb::TurnOffWarning(settings, s); });
    // Each row pairs a kind with the preference it must turn off. The order matters, because rows
    // already shown stay off. Only one attachment kind is listed, since a second would point at
    // the same preference.
    const std::pair<zb::WarningKind, zb::Text<1>*> table[] = {
        {zb::WarningKind::NoBrowser, &settings.PrefNoBrowserWarning},     {zb::WarningKind::NoTextEditor, &settings.PrefNoTextEditorWarning},
        {zb::WarningKind::NoMail, &settings.PrefMailWarning},             {zb::WarningKind::WizardAttach, &settings.PrefAttachWarning},
        {zb::WarningKind::ImportStats, &settings.PrefImportStatsWarning}, {zb::WarningKind::VerifyTemplate, &settings.PrefPairingsNotFromTemplate},
    };
    // The import text is set on the Warnings object and not in Context, so ShowWarning has to
    // carry it over into the composed message.
    warnings.WarningMessageText = "Imported: 4 entries   ";
    for (std::size_t i = 0; i < std::size(table); ++i) {
        dialog.answers = {true};
        warnings.ShowWarning(table[i].first);
        // This key's switch is off; the switches of the keys still to come are on.
        for (std::size_t j = 0; j < std::size(table); ++j) {
            // After row i, the preferences 0 to i read "N" and the later ones still "Y". With i at
            // 2, rows 0, 1 and 2 are off and rows 3, 4 and 5 are on.
            EXPECT_EQ(table[j].second->Str(), j <= i ? "N" : "Y") << i << " / " << j;
        }
    }
    // A preference that belongs to none of the kinds shown must stay untouched.
    EXPECT_EQ(settings.PrefBracketDoesNotFit.Str(), "Y");
    // Index 4 is the ImportStats row, shown fifth. Its three trailing spaces are gone.
    EXPECT_EQ(dialog.texts[4], "Imported: 4 entries");
    EXPECT_EQ(dialog.captions[4], "Zembrook Message");
}
