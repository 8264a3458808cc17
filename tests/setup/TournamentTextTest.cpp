// Rules, prizes and news: what Ok stores per kind, Edit handing the named
// file to the organiser's editor or the desktop, and the dialog's two
// sources on the offscreen platform.
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTest>

#include "TournamentFixtures.h"
#include "platform/SecretStore.h"
#include "shell/PoolTrust.h"
#include "setup/tournament/TournamentText.h"
#include "setup/tournament/ui/frmText.h"
#include "support/StoredPathBytes.h"

namespace zbtest {
namespace {

using zb::TournamentTextKind;

using TextStore = TournamentFixture;

// Runs the three kinds through the same sequence: a refusal, a store as text, a store as file. The
// code letter picks the kind through TournamentTextKindOf, and the references in Case pick the
// fields which that kind must write.
TEST_F(TextStore, OkStoresTrimmedTextPathAndSourcePerKind) {
    // The fields are references into pool.Setup, so the expectations read what the store has just
    // written. Copies would keep the values from before the call.
    struct Case {
        char code;
        zb::Text<1000>& text;
        zb::Text<1>& source;
        zb::PathField<250>& file;
    };
    zb::SetupRecord& s = pool.Setup;
    for (const Case& c : {Case{'R', s.RulesText, s.RulesSource, s.RulesFile},
                          Case{'P', s.PrizesText, s.PrizesSource, s.PrizesFile},
                          Case{'N', s.NewsText, s.NewsSource, s.NewsFile}}) {
        SCOPED_TRACE(c.code);
        const TournamentTextKind kind = zb::TournamentTextKindOf(c.code);
        // The previous kind leaves this flag true, so without the reset the check after the
        // refusal would fail from the second kind on.
        pool.PoolChanged = false;
        // File source without a path: refused, nothing stored.
        EXPECT_FALSE(zb::StoreTournamentText(pool, kind, true, "typed", zbtest::StoredPathOfBytes("   "), messages));
        // Three blanks count as no file name, since the message is the one for an empty box.
        EXPECT_EQ(port.LastText(), "You must enter a file name.");
        EXPECT_TRUE(c.text.IsBlank());
        EXPECT_FALSE(pool.PoolChanged);

        EXPECT_TRUE(zb::StoreTournamentText(pool, kind, false, "  Be kind.\nPay on time.  ", zbtest::StoredPathOfBytes("/tmp/x.txt "), messages));
        // The two blanks in front and the two behind are gone, while the line break inside the
        // text stays.
        EXPECT_EQ(c.text.RTrimmed(), "Be kind.\nPay on time.");
        EXPECT_EQ(zbtest::BytesOf(c.file.Path()), "/tmp/x.txt ");  // kept, its closing blank too, although the text is used
        EXPECT_EQ(c.source.Str(), "T");
        EXPECT_TRUE(pool.PoolChanged);

        pool.PoolChanged = false;
        // Hands back exactly the text and path the pool now holds, so the source is what changes
        // here, from "T" to "F". The flag must come up again even so.
        EXPECT_TRUE(zb::StoreTournamentText(pool, kind, true, c.text.Str(), c.file.Path(), messages));
        EXPECT_EQ(c.source.Str(), "F");
        EXPECT_TRUE(pool.PoolChanged);  // every Ok marks the pool changed
    }
    EXPECT_EQ(zb::TournamentTextHelpTopic(zb::TournamentTextKindOf('N')), 301);
    // Longer than the field: cut to 1000 characters.
    zb::StoreTournamentText(pool, TournamentTextKind::Rules, false, std::string(1200, 'x'), {}, messages);
    // The store function itself cuts, here from 1200 to 1000. The dialog behaves differently: it
    // refuses a text whose stored form is over the room.
    EXPECT_EQ(pool.Setup.RulesText.Str(), std::string(1000, 'x'));
}

// Runs EditTournamentTextFile on real files in the test's folder, while the fakes note what would
// have been launched. "edited" takes the desktop's files, "started" and "startedArgs" the custom
// editor's.
struct TextEdit : TournamentFixture {
    FakeShellPort shellPort;
    FakeWarnings warnings;
    // Members are built in the order they are declared, so the port and the warnings have to stand
    // above this line, which uses both.
    zb::ShellServices shell{messages, shellPort, warnings, [] { return zb::ShellPrefs{"D", {}, "Y", ""}; }, folder};
    std::filesystem::path file = folder / "rules.txt";
    std::filesystem::path editor = folder / "editor";
    TextEdit() {
        WriteFile(file, "rules");
        WriteFile(editor, "#!/bin/sh\n");
    }
    // The path goes in byte for byte, so a name with blanks or shell characters reaches the
    // function unchanged. In the preferences, "D" means the desktop, "C" the custom editor named
    // second, and the last value turns the missing-editor warning on or off.
    void Edit(const std::string& path, const zb::TextEditorPrefs& prefs) {
        zb::EditTournamentTextFile(zbtest::StoredPathOfBytes(path), prefs, shellPort, warnings, messages);
    }
};

TEST_F(TextEdit, EditorOrDesktopAndOnlyForAPlainFile) {
    Edit(file.string(), {"D", {}, true});
    EXPECT_EQ(shellPort.edited, (std::vector<std::string>{file.string()}));

    // The custom editor gets the file as its one argument, however it is named.
    const auto odd = folder / "a b; rm -rf x.txt";
    // The file must exist, as a missing one is refused before any editor is started.
    WriteFile(odd, "x");
    Edit(odd.string(), {"C", zb::StoredFromPath(editor), true});
    EXPECT_EQ(shellPort.started, (std::vector<std::string>{editor.string()}));
    // One list entry holds the whole path. Had the name been split at its blanks or passed through
    // a shell, there would be several entries or a shortened one.
    EXPECT_EQ(shellPort.startedArgs, (std::vector<std::string>{odd.string()}));

    // "C" with no editor named gives a warning and not a message box. The next call has the last
    // preference off, so the count stays at one.
    Edit(file.string(), {"C", {}, true});
    EXPECT_EQ(warnings.shown, (std::vector<zb::WarningKind>{zb::WarningKind::NoTextEditor}));
    Edit(file.string(), {"C", {}, false});
    EXPECT_EQ(warnings.shown.size(), 1u);
    // Here an editor is named but is not on disk, so the message speaks of the editor and not of
    // the text file.
    Edit(file.string(), {"C", zb::StoredFromPath(folder / "gone"), true});
    EXPECT_TRUE(port.LastText().starts_with("The following file, specified in the preferences as your text editor"));

    // A folder, a device or a missing file is not handed to anything.
    port.boxes.clear();
    // Three paths, each tried with the custom editor and with the desktop, give the six boxes
    // counted below.
    for (const std::string& path : {folder.string(), std::string("/dev/zero"), (folder / "none.txt").string()}) {
        Edit(path, {"C", zb::StoredFromPath(editor), true});
        Edit(path, {"D", {}, true});
    }
    // The single entries are those from the first two calls of this test. The counts also show
    // that a custom editor which is unset or gone does not fall back to the desktop.
    EXPECT_EQ(shellPort.started.size(), 1u);
    EXPECT_EQ(shellPort.edited.size(), 1u);
    EXPECT_TRUE(shellPort.opened.empty());
    ASSERT_EQ(port.boxes.size(), 6u);
    EXPECT_EQ(port.boxes.back().icon, zb::MessageIcon::Critical);
    EXPECT_TRUE(port.boxes.back().text.ends_with("File Not Found.\n\nNOTE: You may select a custom application to be "
                                                 "used for text files from the Preferences/Tools tab."));
}

TEST_F(TextEdit, FilesThatCouldRunAreNeverHandedOver) {
    // A pool may name a launcher or a program; the desktop would run it by its type.
    for (const char* name : {"evil.desktop", "tool.jar", "run.sh", ".hidden.txt"}) {
        WriteFile(folder / name, "[Desktop Entry]\nExec=sh -c 'touch pwned'\n");
        port.boxes.clear();
        Edit((folder / name).string(), {"D", {}, true});
        Edit((folder / name).string(), {"C", zb::StoredFromPath(editor), true});
        // One box for the desktop and one for the custom editor. Both routes must refuse, or the
        // file could still be started through the other.
        EXPECT_EQ(port.boxes.size(), 2u) << name;
        EXPECT_TRUE(port.LastText().starts_with("The following file cannot be opened for editing:")) << name;
    }
    EXPECT_TRUE(shellPort.opened.empty());
    EXPECT_TRUE(shellPort.started.empty());
    EXPECT_TRUE(shellPort.edited.empty());
}

// A name with a blank at an end names its own file, never the look-alike
// "rules.txt" beside it: " rules.txt" is edited, and "rules.txt " is no text
// file, so it is refused by its whole name.
TEST_F(TextEdit, ANameBeginningOrEndingWithABlankIsNeverItsLookAlike) {
    // The fixture has already written "rules.txt", so all three names exist on disk. A name
    // trimmed by mistake would find a real file and open the wrong one, not fail as missing.
    WriteFile(folder / " rules.txt", "own");
    WriteFile(folder / "rules.txt ", "own");
    Edit((folder / " rules.txt").string(), {"D", {}, true});
    EXPECT_EQ(shellPort.edited, (std::vector<std::string>{(folder / " rules.txt").string()})) << port.LastText();
    Edit((folder / "rules.txt ").string(), {"D", {}, true});
    EXPECT_EQ(shellPort.edited.size(), 1u);
    // The blank before the line break belongs to the file's name. The ending is therefore ".txt "
    // with a blank, which is not among the three allowed.
    EXPECT_NE(port.LastText().find("/rules.txt \n\nError: 64/Only .htm, .html and .txt files can be included."),
              std::string::npos)
        << port.LastText();
}

// Opens frmText on the fixture's pool with its three outside actions replaced by recorders, so a
// test can see what the dialog asked for without a file picker or an editor appearing.
struct TextDialog : TournamentFixture {
    std::unique_ptr<zb::frmText> d;
    std::vector<std::string> edited;
    std::string browsed = "/picked/news.txt";
    std::vector<std::string> browseCalls;
    std::vector<zb::TournamentTextKind> stored;
    void Open(char kind) {
        zb::frmText::Actions actions;
        actions.edit = [this](const zb::StoredPath& p) { edited.push_back(zbtest::BytesOf(p)); };
        actions.stored = [this](zb::TournamentTextKind kind) { stored.push_back(kind); };
        // Filter and title are joined into one string so that a single comparison covers both. The
        // answer is whatever "browsed" holds at the time of the click.
        actions.browse = [this](const std::string& filter, const std::string& title) {
            browseCalls.push_back(filter + " / " + title);
            return zb::StoredPathFromUtf8(browsed);
        };
        // A second Open replaces the dialog but keeps the pool, so it shows what an earlier Ok has
        // stored.
        d = std::make_unique<zb::frmText>(pool, zb::TournamentTextKindOf(kind), messages, actions);
    }
    template <class W>
    W* Get(const char* name) {
        auto* w = d->findChild<W*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
};

TEST_F(TextDialog, FileSourceOpensInFileModeWithTheTextKept) {
    // The fields are set before Open, because the dialog fills its boxes from the pool when it is
    // built.
    pool.Setup.NewsSource = "F";
    pool.Setup.NewsText = "  Old news  ";
    pool.Setup.NewsFile = zbtest::StoredPathOfBytes("/pool/news.txt");
    Open('N');
    EXPECT_EQ(d->windowTitle(), "Tournament News");
    EXPECT_EQ(Get<QRadioButton>("RB_Use_Text")->text(), "News Text (1000 characters max)");
    EXPECT_EQ(Get<QRadioButton>("RB_Use_File")->text(), "News From Text File");
    EXPECT_TRUE(Get<QRadioButton>("RB_Use_File")->isChecked());
    EXPECT_FALSE(Get<QPlainTextEdit>("txtText")->isEnabled());
    // Shown without its end blanks. The text stays readable in file mode although the box is
    // disabled, so switching the source does not lose it.
    EXPECT_EQ(Get<QPlainTextEdit>("txtText")->toPlainText(), "Old news");
    EXPECT_TRUE(Get<QPushButton>("BUT_EditFile")->isEnabled());
    Get<QPushButton>("BUT_EditFile")->click();
    EXPECT_EQ(edited, (std::vector<std::string>{"/pool/news.txt"}));

    Get<QPushButton>("BUT_FindFile")->click();
    EXPECT_EQ(browseCalls, (std::vector<std::string>{"Text Files|*.txt;*.txt|All Files (*.*)|*.* / Browse for News file..."}));
    EXPECT_EQ(Get<QLineEdit>("txtTextFile")->text(), "/picked/news.txt");

    // An empty path: Edit off, and Ok refuses.
    Get<QLineEdit>("txtTextFile")->setText("  ");
    EXPECT_FALSE(Get<QPushButton>("BUT_EditFile")->isEnabled());
    Get<QPushButton>("BUT_Ok")->click();
    EXPECT_EQ(port.LastText(), "You must enter a file name.");
    // Zero is both QDialog::Rejected and the result of a dialog that has not closed, so this shows
    // that Ok did not accept.
    EXPECT_EQ(d->result(), 0);
    // The browsed path had reached the box but not the pool, which still holds the path set at the
    // start.
    EXPECT_EQ(zbtest::BytesOf(pool.Setup.NewsFile.Path()), "/pool/news.txt");
    EXPECT_FALSE(pool.PoolChanged);
}

// Edit takes the file's name as the pool keeps it, a closing blank and all;
// a blank typed at an end is refused as Ok refuses it, and nothing is edited.
TEST_F(TextDialog, EditTakesTheNameWholeAndRefusesABlankTypedAtAnEnd) {
    pool.Setup.RulesSource = "F";
    pool.Setup.RulesFile = zb::StoredPathFromUtf8("/pool/rules.txt ");
    Open('R');
    d->show();
    Get<QPushButton>("BUT_EditFile")->click();
    EXPECT_EQ(edited, (std::vector<std::string>{"/pool/rules.txt "}));
    EXPECT_TRUE(port.boxes.empty()) << port.LastText();

    // The first text equals the name that Edit has just accepted from the pool. Being typed is
    // what makes the difference: a stored name may end in a blank, a typed one may not.
    for (const QString& typed : {QStringLiteral("/pool/rules.txt "), QStringLiteral(" /pool/rules.txt")}) {
        SCOPED_TRACE(typed.toStdString());
        edited.clear();
        auto* box = Get<QLineEdit>("txtTextFile");
        box->clear();
        QTest::keyClicks(box, typed);
        Get<QPushButton>("BUT_EditFile")->click();
        EXPECT_TRUE(edited.empty());
        EXPECT_EQ(port.LastText(), "Rules File begins or ends with a space. Remove the space, or choose a folder or "
                                   "file whose name does not begin or end with one.");
    }
}

TEST_F(TextDialog, TypedRulesAreStoredTrimmed) {
    Open('R');
    EXPECT_EQ(d->windowTitle(), "Tournament Rules");
    EXPECT_TRUE(Get<QRadioButton>("RB_Use_Text")->isChecked());
    EXPECT_FALSE(Get<QLineEdit>("txtTextFile")->isEnabled());
    EXPECT_FALSE(Get<QPushButton>("BUT_FindFile")->isEnabled());
    // The text is 16 + 1100 = 1116 characters long, and the box itself keeps the first 1000.
    Get<QPlainTextEdit>("txtText")->setPlainText(QString(" One entry each.") + QString(1100, QLatin1Char('z')));
    EXPECT_EQ(Get<QPlainTextEdit>("txtText")->toPlainText().size(), 1000);
    Get<QPlainTextEdit>("txtText")->setPlainText("  One entry each.  ");
    Get<QPushButton>("BUT_Ok")->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(pool.Setup.RulesText.RTrimmed(), "One entry each.");
    EXPECT_EQ(pool.Setup.RulesSource.Str(), "T");
    EXPECT_TRUE(pool.PoolChanged);

    // Cancel stores nothing.
    pool.PoolChanged = false;
    // A new dialog on the same pool. The flag was cleared just before because the Ok above had set
    // it.
    Open('P');
    Get<QPlainTextEdit>("txtText")->setPlainText("First prize");
    Get<QPushButton>("BUT_Cancel")->click();
    EXPECT_TRUE(pool.Setup.PrizesText.IsBlank());
    EXPECT_FALSE(pool.PoolChanged);
}

TEST_F(TextDialog, OkConfirmsTheFileForThisPool) {
    pool.PoolPath = folder / "office.zb";
    Open('N');
    Get<QPushButton>("BUT_Cancel")->click();
    EXPECT_TRUE(stored.empty());
    Open('N');
    Get<QRadioButton>("RB_Use_File")->click();
    Get<QLineEdit>("txtTextFile")->setText((folder / "news.txt").string().c_str());
    Get<QPushButton>("BUT_Ok")->click();
    // An ASSERT, since stored[0] is read below. The single entry also shows that the cancelled
    // dialog reported nothing.
    ASSERT_EQ(stored, std::vector<zb::TournamentTextKind>{zb::TournamentTextKind::News});

    // What the program does with it: the file is confirmed and recorded.
    zb::SecretStore key{folder / "secret.key"};
    zb::PoolTrust trust{folder, key};
    zb::ConfirmPoolPaths(pool, trust, {zb::TournamentTextFileSetting(stored[0])});
    const auto news = zb::PathSettingPath(pool, zb::PathSetting::NewsFile);
    ASSERT_TRUE(news);
    EXPECT_EQ(zb::PathFromStored(*news), folder / "news.txt");
    EXPECT_TRUE(trust.IsRecorded(pool.PoolPath, pool, zb::PathSetting::NewsFile));
    // A second PoolTrust on the same folder and key, so its answer cannot come from the memory of
    // the first. The last check asks about another pool file with the same content: the record
    // holds for one pool path.
    zb::PoolTrust again{folder, key};  // read back from the record
    EXPECT_TRUE(again.IsRecorded(pool.PoolPath, pool, zb::PathSetting::NewsFile));
    EXPECT_FALSE(again.IsRecorded(folder / "other.zb", pool, zb::PathSetting::NewsFile));
}

// A received text answered "Use my defaults" stays text on the pages
// through Ok and through an edit: neither is an answer to whose markup it is.
TEST_F(TextDialog, AnEditKeepsAReceivedTextAsText) {
    pool.Setup.RulesSource = "T";
    pool.Setup.RulesText = "<script>x()</script>";
    pool.TypedTextsFromOthers[0] = true;
    // The first round presses Ok on the untouched text, the second changes it first. The pool is
    // shared, so the second round also relies on the first not having cleared the mark set above.
    for (const bool typeOne : {false, true}) {
        Open('R');
        if (typeOne) Get<QPlainTextEdit>("txtText")->insertPlainText("!");
        Get<QPushButton>("BUT_Ok")->click();
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_FALSE(zb::TypedTextSetByUser(pool, zb::PathSetting::RulesText)) << typeOne;
    }
}

}  // namespace
}  // namespace zbtest
