// Every door through which a path comes from the disk or a file dialog, run
// with names whose letters the code page lacks, joiners, direction marks and
// a typed "?": the program reaches the disk again at exactly that name, and a
// file whose name differs only by a "?" where a mark was is neither written
// nor opened in its place. The doors are found in the sources too: every call
// of a conversion out of the path form must be passed by the doors below with
// every name, giving exactly that name, so a new door without a driver fails.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QDesktopServices>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPushButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QCheckBox>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>

#include "mainwindow/bracket/ui/BracketCanvas.h"
#include "mainwindow/frame/ui/frmMain.h"
#include "model/Cp1252.h"
#include "model/PlayerTable.h"
#include "model/ProgramFolder.h"
#include "platform/ExportFileChooser.h"
#include "platform/ImportFileChooser.h"
#include "platform/Shell.h"
#include "remote/FtpUpload.h"
#include "remote/ui/Install.h"
#include "remote/ui/ProgramInternet.h"
#include "web/EntryScript.h"
#include "web/UploadOffer.h"
#include "remote/NetworkFixtures.h"
#include "remote/WebPickFixtures.h"
#include "remote/NetworkDeploy.h"
#include "remote/RemoteKit.h"
#include "remote/ui/HostedEntriesWindow.h"
#include "reports/framework/ReportRun.h"
#include "shell/ExportFile.h"
#include "shell/FolderHandle.h"
#include "shell/HtmlText.h"
#include "shell/RunFlags.h"
#include "shell/ui/PoolOrg.h"
#include "shell/ui/Prefs.h"
#include "setup/tournament/TournamentText.h"
#include "support/CaseNames.h"
#include "support/DeployedPage.h"
#include "support/DevToolsBrowser.h"
#include "support/FakeXdgEmail.h"
#include "support/FileDialogs.h"
#include "support/Files.h"
#include "support/HardNames.h"
#include "support/HostedService.h"
#include "support/LighttpdServer.h"
#include "support/LocalPeers.h"
#include "support/PathDoorSites.h"
#include "support/RunningProgram.h"
#include "support/StoredPathBytes.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;

// Where a door works for one name: a folder and a pool file named by it,
// beside a folder and a file named by the look-alike.
struct Place {
    fs::path dir, file, otherDir, otherFile;
};

// Runs `act` on the next modal window of type T once it is up; fails the
// test if none comes.
template <class T>
void OnNextModal(std::function<void(T*)> act) {
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, act] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (w == nullptr && clock->elapsed() < 20000) return;
        timer->stop();
        timer->deleteLater();
        if (w == nullptr) {
            ADD_FAILURE() << "the window did not come up";
            return;
        }
        act(w);
    });
    timer->start(30);
}

// Answers the next file dialog with `path`; a dialog that refuses it is
// cancelled, which the door then reports as nothing chosen.
void Choose(const fs::path& path) {
    OnNextModal<QFileDialog>([path](QFileDialog* d) {
        TypeNameAndAccept(d, path);
        if (d->isVisible()) {
            ADD_FAILURE() << "the dialog refused " << path;
            d->reject();
        }
    });
}

// Records and closes every message box while it lives.
struct MessageWatch {
    MessageWatch() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen.push_back(box->text().toStdString());
                all.push_back(seen.back());
                box->accept();
            }
        });
        timer.start(50);
    }
    QTimer timer;
    std::vector<std::string> seen;
    std::vector<std::string> all;  // taken or not
};

// The messages of the door now running. A door that expects a message takes
// it, and answers for what it says; any other message fails the door.
MessageWatch* messagesNow = nullptr;
std::vector<std::string> TakeMessages() {
    std::vector<std::string> taken;
    taken.swap(messagesNow->seen);
    return taken;
}

// Sets an environment variable while it lives.
class EnvScope {
public:
    EnvScope(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvScope() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// What the program hands to the desktop to open by `scheme` (a mail address,
// a folder), caught before any program starts.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    explicit UrlCatcher(const char* scheme) : scheme_(QLatin1String(scheme)) {
        QDesktopServices::setUrlHandler(scheme_, this, "open");
    }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(scheme_); }
    std::vector<QString> links;
public slots:
    void open(const QUrl& url) { links.push_back(url.toString()); }

private:
    QString scheme_;
};

// A pool with two players who take mail, ready to have a report mailed.
void MailablePool(RunningProgram& r) {
    zb::Settings& s = r.program.session.settings;
    s.PrefDisplayReportSelection = "N";
    s.PrefReportDefault = "2";
    s.PrefAttachType = "1";
    s.PrefAttachWarning = "N";
    r.LoadMailablePool();
}

// The desktop as the shell services see it: the program started, with its
// arguments; nothing else is taken.
class StartedProgram : public zb::ShellPort, public zb::WarningService {
public:
    bool OpenAddress(std::string_view) override { return false; }
    bool OpenPath(const fs::path&) override { return false; }
    bool StartProgram(const fs::path& p, const std::vector<std::string>& a) override {
        program = p;
        args = a;
        return true;
    }
    bool OpenInWebBrowser(std::string_view) override { return false; }
    bool OpenInTextEditor(const fs::path&) override { return false; }
    int ActiveWindowHelpTopic() override { return 0; }
    void ShowWarning(zb::WarningKind) override { ADD_FAILURE() << "a warning came"; }
    fs::path program;
    std::vector<std::string> args;
};

// What a door is given and where it must land.
// NewPdf and NewReport: a new file in the place's folder named by the name,
// with the extension the save dialog of that kind gives.
enum class Target { NewFile, ExistingFile, Page, Folder, ProgramFolderPdf, ServerFolder, NewPdf, NewReport };

// The pool saved at the place's file, and a new pool in the window.
void PoolSavedAt(RunningProgram& r, const fs::path& file) {
    r.pool.PoolPath = file;
    r.Window().Action(QStringLiteral("MNU_Game_Save"))->trigger();
    r.Window().Action(QStringLiteral("MNU_Game_New"))->trigger();
}

// The folder under `root` that holds `file`, as a path from `root`; empty
// when none does.
fs::path FolderHolding(const fs::path& root, const std::string& file) {
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.path().filename() == file) return fs::relative(e.path().parent_path(), root);
    return {};
}

// The pool set to send its exports to `ftp` without asking.
void UploadWithoutAsking(zb::SetupRecord& s, const FtpPeer& ftp) {
    s.FtpHost = ftp.Address();
    s.FtpUser = ftp.User();
    s.FtpPassword = ftp.Password();
    s.FtpTransferMode = "A";
    s.FtpPromptMode = 2;
    s.FtpForExports = "Y";
}

// The FTP Manager's folder box set to the name as typed, Ok, and one file
// offered for upload as that box's kind of output: the folder on the server
// that received it. A look-alike folder there stays empty.
fs::path ServerFolderReached(RunningProgram& r, const std::string& name, const std::string& lookalike, bool script) {
    FtpPeer ftp;
    fs::create_directories(ftp.Root() / name);
    if (!lookalike.empty()) fs::create_directories(ftp.Root() / lookalike);
    zb::SetupRecord& s = r.pool.Setup;
    UploadWithoutAsking(s, ftp);
    s.FtpForWebDeploy = "Y";
    // Kept from before, so the manager opens on the name; Ok keeps what the box then holds.
    s.FtpReportDir = zb::StoredPathFromUtf8(name);
    s.FtpScriptDir = zb::StoredPathFromUtf8(name);
    OnNextModal<QDialog>([&name, script](QDialog* d) {
        const char* box = script ? "txtRemoteScriptDirectory" : "txtRemoteDirectory";
        EXPECT_EQ(d->findChild<QLineEdit*>(QLatin1String(box))->text().toStdString(), name);
        d->findChild<QLineEdit*>(QLatin1String(box))->setText(QString::fromStdString(name));
        d->findChild<QPushButton*>(QStringLiteral("butOk"))->click();
    });
    r.Window().Action(QStringLiteral("MNU_Tools_FTP_Manager"))->trigger();
    const fs::path local = MakeTempDir("upload") / "sent.txt";
    WriteFile(local, "sent");
    zb::ProgramInternet internet(r.program, [&r] { return static_cast<QWidget*>(&r.Window()); });
    const zb::FtpUploader upload = [&internet](const zb::UploadFiles& files, std::string_view caption,
                                               const zb::StoredPath& folder) {
        return internet.FtpUploadLocal(files, caption, folder);
    };
    const int code = script ? zb::kOutputUploadScript : zb::kOutputExport;
    EXPECT_TRUE(zb::OfferFtpUpload(s, {code, false, "Door", zb::UploadFileAt(local, IdentityOf(local))}, r.program.messages, upload));
    if (!lookalike.empty()) {
        EXPECT_TRUE(fs::is_empty(ftp.Root() / lookalike));
    }
    return FolderHolding(ftp.Root(), "sent.txt");
}

// A name the entry script's or data file's field has no room for in the
// path form is refused by its box, so the calls that read those fields
// (found by what they read) never see it: the door gives a plain name there.
std::string NameOrPlain(const std::string& name, const std::string& plain, const char* end) {
    const std::size_t room = zb::SetupRecord{}.WebScriptFile.View().size();
    return zbtest::BytesOf(zb::StoredPathFromUtf8(name + end)).size() <= room ? name + end : plain;
}
// The Perls the entry scripts name, each by a name: a folder of a short
// path of its own, as the interpreter line has only 50 places.
const fs::path& PerlFolder() {
    static const struct Folder {
        fs::path path;
        Folder() : path(MakeFolderBeside("zb")) {}
        ~Folder() {
            std::error_code ec;
            if (!path.empty()) fs::remove_all(path, ec);
        }
    } folder;
    return folder.path;
}
// The interpreter line naming a Perl by `name`, or "" when the field has no
// room for it in the path form (the box refuses it).
std::string PerlLineNamed(const std::string& name) {
    const std::string line = "#!" + (PerlFolder() / name).string();
    const std::size_t room = zb::SetupRecord{}.PerlPath.View().size();
    return zbtest::BytesOf(zb::StoredPathFromUtf8(line)).size() <= room ? line : "";
}
bool PastItsRoom(const std::string& code, const HardName& n) {
    return (code.find("criptFile") != std::string::npos && NameOrPlain(n.name, "", ".pl").empty()) ||
           (code.find("ataFile") != std::string::npos && NameOrPlain(n.name, "", ".zbw").empty()) ||
           (code.find("PerlBinPath") != std::string::npos && PerlLineNamed(n.name).empty());
}

// The command's dialog with its `boxes` set to `path` (after `choice` is
// clicked) and taken with Ok, then opened again: the path its first box
// shows, every other box showing the same.
fs::path BoxesKeptOverOk(RunningProgram& r, const char* command, std::span<const char* const> boxes,
                         const fs::path& path, const char* choice = nullptr) {
    OnNextModal<QDialog>([&](QDialog* d) {
        if (choice) d->findChild<QAbstractButton*>(QLatin1String(choice))->click();
        for (const char* box : boxes) d->findChild<QLineEdit*>(QLatin1String(box))->setText(QString::fromStdString(path.string()));
        d->findChild<QPushButton*>(QStringLiteral("BUT_Ok"))->click();
        if (d->isVisible()) {
            ADD_FAILURE() << command << ": Ok refused the path";
            d->reject();
        }
    });
    r.Window().Action(QLatin1String(command))->trigger();
    fs::path shown;
    OnNextModal<QDialog>([&](QDialog* d) {
        shown = d->findChild<QLineEdit*>(QLatin1String(boxes[0]))->text().toStdString();
        for (const char* box : boxes)
            EXPECT_EQ(d->findChild<QLineEdit*>(QLatin1String(box))->text().toStdString(), path.string()) << box;
        d->reject();
    });
    r.Window().Action(QLatin1String(command))->trigger();
    return shown;
}

// A Browse button and the box it fills.
struct Browse {
    const char* button;
    const char* box;
};

// The command's dialog, `choice` (if any) clicked, each Browse button answered with
// `path`, then cancelled: the path the first box showed, every box showing
// the same.
fs::path BrowsedInto(RunningProgram& r, const char* command, const char* choice, std::span<const Browse> browses,
                     const fs::path& path) {
    fs::path shown;
    OnNextModal<QDialog>([&](QDialog* d) {
        if (choice) d->findChild<QAbstractButton*>(QLatin1String(choice))->click();
        for (const Browse& b : browses) {
            Choose(path);
            d->findChild<QPushButton*>(QLatin1String(b.button))->click();
            EXPECT_EQ(d->findChild<QLineEdit*>(QLatin1String(b.box))->text().toStdString(), path.string()) << b.box;
        }
        shown = d->findChild<QLineEdit*>(QLatin1String(browses[0].box))->text().toStdString();
        d->reject();
    });
    r.Window().Action(QLatin1String(command))->trigger();
    return shown;
}

// The browser that sends entries to the deployed script, for the test's run.
// The browser of the row now running, started by the first door that needs
// it and ended with the row.
std::optional<DevToolsBrowser>* rowBrowser = nullptr;
DevToolsBrowser& EntryBrowser() {
    if (!*rowBrowser) rowBrowser->emplace();
    return **rowBrowser;
}

// Waits until the browser shows the page at `path` loaded.
bool BrowserShows(DevToolsBrowser& browser, const std::string& path) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000) {
        if (browser.EvalText("decodeURIComponent(location.pathname) + ' ' + document.readyState") == path + " complete")
            return true;
        QTest::qWait(50);
    }
    return false;
}

// Deploy via Web through its wizard, the Perl script, the Perl it runs
// under, the web folder (chosen with Browse) and the script's folder on the
// server named by the name, and its data kept in the place's folder: the
// page under lighttpd, an entry sent from Chromium, and the folder where the
// script kept it.
fs::path DeployedEntryFolder(RunningProgram& r, const Place& p) {
    DevToolsBrowser& browser = EntryBrowser();
    if (!browser.Ok()) {
        ADD_FAILURE() << browser.Error();
        return {};
    }
    r.LoadMailablePool();
    r.pool.Setup.WebDeployType = "A";
    r.pool.Setup.WebSendTo = "pools@example.org";
    r.pool.Setup.WebReceiptMode = "F";
    r.pool.Report.WebExtension = ".htm";
    r.pool.Setup.TieBreaker = {0, 0, 0};  // an entry without a tie-breaker
    const std::string name = p.dir.filename().string();
    const fs::path site = p.dir / "site";  // the pages' folder bears the name too
    const fs::path web = site / name;
    fs::create_directories(web);
    const std::string script = NameOrPlain(name, "entry.pl", ".pl");
    const std::string data = NameOrPlain(name, "entries.zbw", ".zbw");
    // The server runs the script under perl, which hands it on to the program
    // its first line names when that line lacks "perl": this Perl, by the
    // name. A line naming a look-alike reaches nothing and no entry is kept.
    std::string perlLine = PerlLineNamed(name);
    if (perlLine.empty()) {
        perlLine = "#!/usr/bin/perl";
    } else {
        EXPECT_EQ(perlLine.find("perl"), std::string::npos);
        const QString perl = QStandardPaths::findExecutable(QStringLiteral("perl"));
        std::error_code ec;
        fs::remove(PerlFolder() / name, ec);
        fs::create_symlink(perl.toStdString(), PerlFolder() / name);
    }
    UrlCatcher folders("file");  // the page's folder, opened when done
    // Typed and saved; then deployed again from what was saved, untouched.
    OnNextModal<QDialog>([&](QDialog* d) {
        const auto next = [d] { d->findChild<QPushButton*>(QStringLiteral("BUT_Next"))->click(); };
        const auto type = [d](const char* box, const std::string& text) {
            d->findChild<QLineEdit*>(QLatin1String(box))->setText(QString::fromStdString(text));
        };
        for (int k = 0; k < 4; ++k) next();
        d->findChild<QRadioButton*>(QStringLiteral("RB_ScriptPerl"))->click();
        d->findChild<QRadioButton*>(QStringLiteral("RB_DropDown"))->click();  // the picks as drop-downs
        type("TXT_PerlBase", perlLine);
        type("TXT_ScriptFile", script);
        next();
        type("TXT_DataFile", data);
        next();
        type("TXT_ScriptPath", "/" + name + "/");
        type("TXT_DataPath", p.dir.string() + "/");
        for (int k = 0; k < 3; ++k) next();
        Choose(web);
        d->findChild<QPushButton*>(QStringLiteral("CB_WebFolderDir"))->click();
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("TXT_WebFolderDir"))->text().toStdString(), web.string());
        d->findChild<QCheckBox*>(QStringLiteral("CB_SaveSettings"))->setChecked(true);
        next();  // Finish
        if (d->isVisible()) {
            ADD_FAILURE() << "the wizard did not finish";
            d->reject();
        }
    });
    r.Window().Action(QStringLiteral("MNU_DeployWeb"))->trigger();
    // The folder stays the one confirmed; what was written in it goes.
    for (const auto& e : fs::directory_iterator(web)) fs::remove_all(e.path());
    OnNextModal<QDialog>([&](QDialog* d) {
        const auto shown = [d](const char* box) { return d->findChild<QLineEdit*>(QLatin1String(box))->text().toStdString(); };
        EXPECT_EQ(shown("TXT_DataPath"), p.dir.string() + "/");
        EXPECT_EQ(shown("TXT_ScriptFile"), script);
        EXPECT_EQ(shown("TXT_PerlBase"), perlLine);
        EXPECT_EQ(shown("TXT_ScriptPath"), "/" + name + "/");
        EXPECT_EQ(shown("TXT_WebFolderDir"), web.string());
        auto* next = d->findChild<QPushButton*>(QStringLiteral("BUT_Next"));
        for (int k = 0; k < 12 && d->isVisible(); ++k) next->click();
        if (d->isVisible()) {
            ADD_FAILURE() << "the wizard did not finish on what it saved";
            d->reject();
        }
    });
    r.Window().Action(QStringLiteral("MNU_DeployWeb"))->trigger();
    EXPECT_TRUE(fs::exists(web / "tournamententry.htm"));
    EXPECT_TRUE(fs::exists(web / script));
    LighttpdServer server(site);
    if (!server.Ok()) {
        ADD_FAILURE() << server.error;
        return {};
    }
    browser.OpenUrl("http://127.0.0.1:" + std::to_string(server.port) + "/" + zb::PercentEncode(name) +
                    "/tournamententry.htm");
    if (!BrowserShows(browser, "/" + name + "/tournamententry.htm")) return {};
    browser.Dialogs();
    // A later round's choices follow the earlier picks: a second pass fills what the first left.
    for (int pass = 0; pass < 2; ++pass)
        for (int g = zb::EntryGamesOf(64).FirstPick; g <= 63; ++g)
            browser.Eval("(function () { var b = document.PickEntry.elements['PICK" + std::to_string(g) +
                         "']; if (b.selectedIndex < 1) { b.selectedIndex = 1; b.dispatchEvent(new Event('change')); } })()");
    browser.Eval("document.PickEntry.elements['PLAYERID'].value = 'sam@example.org'");
    browser.Eval("document.PickEntry.elements['PLAYERINFO1'].value = 'Sam Lee'");
    if (!browser.Click("input[name=Submit]")) {
        ADD_FAILURE() << browser.LastError() << "\n" << browser.EvalText("document.documentElement.outerHTML.slice(0, 1500)");
        return {};
    }
    // The page posts to the script by its name, and the script answers; the
    // page's own questions (a message to the organiser) are answered on the way.
    if (!BrowserShows(browser, "/" + name + "/" + script)) {
        ADD_FAILURE() << "the script did not answer at " << script << "; the page is at " << browser.EvalText("location.href");
        for (const BrowserDialog& d : browser.Dialogs()) ADD_FAILURE() << "the page said: " << d.message;
    }
    return ReadFile(p.dir / data).find("sam@example.org") != std::string::npos ? p.dir : fs::path();
}

// Deploy via Network switched on from its dialog with the place's folder
// typed into the folder chooser, on a saved pool in the place: what the
// dialog then shows as the remote program's path.
std::string NetworkSwitchedOn(RunningProgram& r, const Place& p) {
    NetMakeKit(r.folder);
    // Its pairings entered, as deploying needs; no players.
    for (std::size_t i = 0; i < 64; ++i) r.pool.Pairings.TeamName[i] = "Team " + std::to_string(i + 1);
    r.pool.PoolPath = p.file;
    r.Window().Action(QStringLiteral("MNU_Game_Save"))->trigger();
    std::string shown;
    OnNextModal<QDialog>([&](QDialog* d) {
        OnNextModal<QDialog>([&p](QDialog* b) {
            if (b->objectName() != QLatin1String("Browser")) {
                ADD_FAILURE() << "the folder chooser did not come up";
                return;
            }
            b->findChild<QLineEdit*>(QStringLiteral("PathName"))->setText(QString::fromStdString(p.dir.string()));
            b->findChild<QPushButton*>(QStringLiteral("BUT_Ok"))->click();
        });
        d->findChild<QCheckBox*>(QStringLiteral("UseNetworker"))->click();
        auto* start = d->findChild<QTimer*>(QStringLiteral("StartNetwork"));
        EXPECT_TRUE(QTest::qWaitFor([start] { return !start->isActive(); }, 20000));
        shown = d->findChild<QLabel*>(QStringLiteral("LAB_NetworkerPath"))->text().toStdString();
        d->findChild<QPushButton*>(QStringLiteral("BUT_Close"))->click();
    });
    r.Window().Action(QStringLiteral("MNU_DeployNetworker"))->trigger();
    EXPECT_EQ(r.pool.Setup.NetworkDeploy.Str(), "Y");
    return shown;
}

// The folder beside the place's that the pool's network copy went to.
fs::path NetworkCopyFolder(const Place& p) {
    const fs::path root = p.dir.parent_path();
    const fs::path held = FolderHolding(root, zb::kNetworkPoolCopy);
    return held.empty() ? fs::path() : root / held;
}

// Load Web Picks against a local stand-in for the hosted entry service:
// the status checked, the entries downloaded into the file chosen in the
// save dialog, and the offer to load them declined. The file written.
fs::path HostedEntriesDownloadedTo(RunningProgram& r, const fs::path& file) {
    HttpPeer peer;
    UseHostedService(r, peer);
    const std::string data =
        zb::WriteWebPickHeader(webpicktest::HeaderFor(64)) + zb::WriteWebEntryLine(webpicktest::UpperEntry("Ann"));
    peer.Route("Action=CheckStatus", {200, "1^{^{Mar 14, 2002^{^{1^{^{499^^^^<ZBRC=0>"});
    peer.Route("Action=DownloadEntries", {200, data + "<ZBRC=0>"});
    OnNextModal<QDialog>([&](QDialog* d) {
        d->findChild<QLineEdit*>(QStringLiteral("TXT_Password"))->setText(QStringLiteral("pw1234"));
        d->findChild<QPushButton*>(QStringLiteral("cmdCheckStatus"))->click();
        Choose(file);
        d->findChild<QPushButton*>(QStringLiteral("cmdDownload"))->click();
        if (d->isVisible()) {
            ADD_FAILURE() << "the entries were not downloaded";
            d->reject();
        }
    });
    r.Window().Action(QStringLiteral("MNU_Load_Web_Site"))->trigger();
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{std::string(zb::kEntriesDownloadedQuestion)});
    return ReadFile(file).starts_with(data) ? file : fs::path();
}

// The pool saved at `file`, then opened there by File > Open: its folder is
// the one last used for pools, and it heads the recent files.
void PoolOpenedAt(RunningProgram& r, const fs::path& file) {
    PoolSavedAt(r, file);
    Choose(file);
    r.Window().Action(QStringLiteral("MNU_Game_Open"))->trigger();
}

// A picture of one colour, and whether the grid shows it where the bracket
// leaves its corner uncovered.
const QColor kPictureColor(20, 160, 60);
void PictureAt(const fs::path& file) {
    QPixmap picture(40, 40);
    picture.fill(kPictureColor);
    EXPECT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG"));
}
bool GridShowsPicture(zb::frmMain& window) {
    const QImage shown = window.Canvas()->grab().toImage();
    for (int y = 0; y < 40 && y < shown.height(); ++y)
        for (int x = 0; x < 40 && x < shown.width(); ++x)
            if (shown.pixelColor(x, y) == kPictureColor) return true;
    return false;
}

// The grid's background set to the picture at `file` in Preferences.
void BackgroundPictureChosen(RunningProgram& r, const fs::path& file) {
    const char* const boxes[] = {"TXT_BackgroundImage"};
    EXPECT_EQ(BoxesKeptOverOk(r, "MNU_View_Preferences", boxes, file, "RB_GridImage"), file);
}

// The running program closed as a user closes it: its settings are kept.
void ClosedForTheNextStart(RunningProgram& r) {
    r.pool.PoolChanged = false;
    EXPECT_TRUE(r.Window().close());
}

// The program started again on the same folder and settings file by the
// real start-up steps; closed again when done.
struct NextStart {
    explicit NextStart(const fs::path& folder) : program(folder, port, folder / "settings.ini", folder / "key") {
        zb::RunStartupSteps(program.session, program.SettingsServicesOf(), run);
    }
    ~NextStart() {
        program.session.pool.PoolChanged = false;
        run.Window().close();
        fs::current_path(cwd);
    }
    zb::frmMain& Window() { return run.Window(); }
    const fs::path cwd = fs::current_path();
    zb::QtMessagePort port;
    zb::Program program;
    zb::MainWindowRun run{program, nullptr};
};

// The report options' folder box given `folder` with a closing separator,
// on the web page tab, and taken with Ok: what the box then shows.
fs::path ReportFolderTypedWithSeparator(RunningProgram& r, const fs::path& folder) {
    fs::path shown;
    OnNextModal<QDialog>([&](QDialog* d) {
        d->findChild<QTabWidget*>(QStringLiteral("ReportStrip"))->setCurrentIndex(6);
        auto* box = d->findChild<QLineEdit*>(QStringLiteral("TXT_ReportDir"));
        box->setText(QString::fromStdString(folder.string() + "/"));
        d->findChild<QPushButton*>(QStringLiteral("BUT_Ok"))->click();
        shown = box->text().toStdString();
        if (d->isVisible()) {
            ADD_FAILURE() << "Ok refused the report folder";
            d->reject();
        }
    });
    r.Window().Action(QStringLiteral("MNU_Report_Options"))->trigger();
    return shown;
}

// The pages of the current report's kind in `folder`.
std::size_t PagesIn(const fs::path& folder, const std::string& extension) {
    std::size_t n = 0;
    for (const auto& e : fs::directory_iterator(folder)) n += e.path().extension() == extension && fs::file_size(e.path()) > 0;
    return n;
}

// A web page report in the place's folder, typed into the report options with
// a closing separator: what the desktop was given to open, by `display` (the
// web display setting: "0" the page, "1" its folder).
fs::path WebReportOpened(RunningProgram& r, const Place& p, const char* display) {
    MailablePool(r);
    r.pool.Report.WebExtension = ".htm";
    // Ok drops the separator and shows the folder as it is kept.
    EXPECT_EQ(ReportFolderTypedWithSeparator(r, p.dir), p.dir);
    EXPECT_EQ(zb::PathFromStored(r.pool.Setup.OutputFolder.Path()), p.dir);
    r.program.session.settings.PrefReportDefault = "0";
    r.program.session.settings.PrefWebDisplay = display;
    UrlCatcher opened("file");
    r.Window().Action(QStringLiteral("MNU_Print_Current_Standings"))->trigger();
    EXPECT_GT(PagesIn(p.dir, ".htm"), 0u);
    EXPECT_EQ(opened.links.size(), 1u);
    return opened.links.empty() ? fs::path() : fs::path(QUrl(opened.links[0]).toLocalFile().toStdString());
}

// The one message the door expects: the path it names between `before` and
// `after`, its end. A message shows a path as its name, between isolating
// marks when its letters could turn the sentence: the name is what is shown.
fs::path PathInTheMessage(const std::string& before, const std::string& after) {
    const std::vector<std::string> seen = TakeMessages();
    if (seen.size() != 1) {
        ADD_FAILURE() << seen.size() << " messages came";
        return {};
    }
    const std::string& text = seen[0];
    const std::size_t from = text.find(before);
    if (from == std::string::npos || !text.ends_with(after)) {
        ADD_FAILURE() << "the message was: " << text;
        return {};
    }
    std::string shown = text.substr(from + before.size(), text.size() - after.size() - from - before.size());
    constexpr std::string_view kIsolate = "\u2068", kIsolateEnd = "\u2069";
    if (shown.starts_with(kIsolate) && shown.ends_with(kIsolateEnd))
        shown = shown.substr(kIsolate.size(), shown.size() - kIsolate.size() - kIsolateEnd.size());
    return fs::path(shown);
}

// The Pool Organizer over a FOLDERS.DAT of one folder listing the place's
// pool `times` times; `act` is done in it, which then closes.
void InPoolOrganizer(RunningProgram& r, const Place& p, int times, const std::function<void(zb::PoolOrg*)>& act) {
    PoolSavedAt(r, p.file);
    std::string folders = "HCF\r\n";
    for (int k = 0; k < times; ++k) folders += "D" + zbtest::BytesOf(zb::StoredFromPath(p.file)) + "\r\n";
    WriteFile(r.folder / "FOLDERS.DAT", folders);
    OnNextModal<zb::PoolOrg>([&act](zb::PoolOrg* d) {
        act(d);
        // Listed once, whatever was listed or added again.
        EXPECT_EQ(d->findChild<QTreeWidget*>(QStringLiteral("TV_Folders"))->topLevelItem(0)->childCount(), 1);
        d->reject();
    });
    r.Window().Action(QStringLiteral("MNU_Tools_Pool_Organizer"))->trigger();
}

// Fails the door on the question about a pool's settings while it lives,
// answering it with this user's defaults.
struct NoSettingsQuestion {
    NoSettingsQuestion() {
        QObject::connect(&timer, &QTimer::timeout, [] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (box && box->objectName() == QStringLiteral("ChoiceBox")) {
                ADD_FAILURE() << "the pool's settings were asked about";
                box->reject();
            }
        });
        timer.start(50);
    }
    QTimer timer;
};

// The report folder chosen through the Report Options' Browse, and Ok.
void ReportFolderChosen(RunningProgram& r, const fs::path& folder) {
    OnNextModal<QDialog>([&folder](QDialog* d) {
        d->findChild<QTabWidget*>(QStringLiteral("ReportStrip"))->setCurrentIndex(6);
        Choose(folder);
        d->findChild<QPushButton*>(QStringLiteral("CB_ReportDir"))->click();
        d->findChild<QPushButton*>(QStringLiteral("BUT_Ok"))->click();
    });
    r.Window().Action(QStringLiteral("MNU_Report_Options"))->trigger();
}

// The report folder chosen in the Report Options, the pool saved and opened
// again: the folder is this user's, kept without a question or a refusal, and
// the standings page opened from there.
fs::path ReportFolderKeptAsThePoolOpensAgain(RunningProgram& r, const Place& p) {
    ReportFolderChosen(r, p.dir);
    PoolSavedAt(r, p.file);
    const NoSettingsQuestion none;
    r.Window().Load(p.file);
    EXPECT_EQ(zb::StoredPathToUtf8(r.pool.Setup.OutputFolder.Path()), p.dir.string());
    MailablePool(r);
    r.program.session.settings.PrefReportDefault = "0";
    UrlCatcher pages("file");
    r.Window().Action(QStringLiteral("MNU_Print_Current_Standings"))->trigger();
    if (pages.links.size() != 1) {
        ADD_FAILURE() << pages.links.size() << " pages opened";
        return {};
    }
    const fs::path page(QUrl(pages.links[0]).toLocalFile().toStdString());
    EXPECT_TRUE(fs::exists(page)) << page;
    return page.parent_path();
}

// How a door's names are split into rows: all in one, or one a row for a
// door too slow to take every name within a row's time.
enum class RowsOf { AllNames, EachName };

// A door: drives the program through one way a path comes in and returns the
// path the program then used on the disk.
struct Door {
    const char* name;
    Target target;
    std::function<fs::path(RunningProgram&, const Place&)> run;
    RowsOf rows = RowsOf::AllNames;
};

const Door kDoors[] = {
    {"File > Save As",
     Target::NewFile,
     [](RunningProgram& r, const Place& p) {
         Choose(p.file);
         r.Window().Action(QStringLiteral("MNU_Game_SaveAs"))->trigger();
         return ReadFile(r.pool.PoolPath).empty() ? fs::path() : r.pool.PoolPath;
     }},
    {"File > Open",
     Target::NewFile,
     [](RunningProgram& r, const Place& p) {
         PoolOpenedAt(r, p.file);
         return r.pool.PoolPath;
     }},
    {"File > Save As proposes the pool's own file",
     Target::ExistingFile,
     [](RunningProgram& r, const Place& p) {
         r.pool.PoolPath = p.file;
         fs::path proposed;
         OnNextModal<QFileDialog>([&proposed](QFileDialog* d) {
             const QStringList files = d->selectedFiles();
             if (!files.isEmpty()) proposed = fs::path(files.first().toStdString());
             d->reject();
         });
         r.Window().Action(QStringLiteral("MNU_Game_SaveAs"))->trigger();
         return proposed;
     }},
    {"Pool Organizer > Run",
     Target::NewFile,
     [](RunningProgram& r, const Place& p) {
         PoolSavedAt(r, p.file);
         WriteFile(r.folder / "FOLDERS.DAT", "HCF\r\nD" + zbtest::BytesOf(zb::StoredFromPath(p.file)) + "\r\n");
         OnNextModal<QDialog>([](QDialog* d) {
             auto* tree = d->findChild<QTreeWidget*>(QStringLiteral("TV_Folders"));
             tree->topLevelItem(0)->setExpanded(true);
             QTreeWidgetItem* item = tree->topLevelItem(0)->child(0);
             tree->setCurrentItem(item);
             emit tree->itemClicked(item, 0);
             d->findChild<QPushButton*>(QStringLiteral("BUT_Run"))->click();
         });
         r.Window().Action(QStringLiteral("MNU_Tools_Pool_Organizer"))->trigger();
         return r.pool.PoolPath;
     }},
    {"pool marked Open at Startup",
     Target::NewFile,
     [](RunningProgram& r, const Place& p) {
         PoolSavedAt(r, p.file);
         r.program.session.settings.PrefStartupFile = zb::StoredFromPath(p.file);
         r.program.session.settings.PrefStartupFileIndex = "1";
         r.Window().Load({});
         return r.pool.PoolPath;
     }},
    {"FTP Manager's report folder",
     Target::ServerFolder,
     [](RunningProgram& r, const Place& p) {
         return ServerFolderReached(r, p.dir.filename().string(), p.otherDir.filename().string(), false);
     }},
    {"FTP Manager's script folder",
     Target::ServerFolder,
     [](RunningProgram& r, const Place& p) {
         return ServerFolderReached(r, p.dir.filename().string(), p.otherDir.filename().string(), true);
     }},
    {"command line",
     Target::NewFile,
     [](RunningProgram& r, const Place& p) {
         PoolSavedAt(r, p.file);
         r.Window().Load(p.file);
         return fs::path(r.pool.PoolPath);
     }},
    {"File > recent file",
     Target::NewFile,
     [](RunningProgram& r, const Place& p) {
         PoolOpenedAt(r, p.file);
         r.Window().Action(QStringLiteral("MNU_Game_New"))->trigger();
         r.Window().Action(QStringLiteral("mnuSelect(0)"))->trigger();
         return fs::path(r.pool.PoolPath);
     }},
    {"Deploy via Web's script name and data path", Target::Folder, DeployedEntryFolder, RowsOf::EachName},
    {"Preferences' background image, browser and text editor",
     Target::ExistingFile,
     [](RunningProgram& r, const Place& p) {
         const char* const boxes[] = {"TXT_BackgroundImage", "TXT_Browser", "TXT_TextEditor"};
         return BoxesKeptOverOk(r, "MNU_View_Preferences", boxes, p.file);
     }},
    {"report options' background image, header and footer",
     Target::Page,
     [](RunningProgram& r, const Place& p) {
         const char* const boxes[] = {"TXT_BackImage", "TXT_HeaderHTMLFile", "TXT_FooterHTMLFile"};
         return BoxesKeptOverOk(r, "MNU_Report_Options", boxes, p.dir.parent_path() / (p.dir.filename().string() + ".htm"));
     }},
    {"Tournament Rules from a file",
     Target::ExistingFile,
     [](RunningProgram& r, const Place& p) {
         const char* const boxes[] = {"txtTextFile"};
         return BoxesKeptOverOk(r, "MNU_Tournament_Rules", boxes, p.file, "RB_Use_File");
     }},
    {"the network folder dialog proposes a folder in the place it opens at",
     Target::Folder,
     [](RunningProgram& r, const Place& p) {
         zb::Browser dialog(r.pool, r.program.messages, p.dir, &r.Window());
         auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("PathName"));
         EXPECT_EQ(name->text().toStdString(), (p.dir / "zbremote").string());
         // A name past the field's 100 places is refused on Ok, as the room walk checks.
         if (zbtest::BytesOf(zb::StoredFromPath(p.dir / "zbremote/")).size() > 100)
             return fs::path(name->text().toStdString()).parent_path();
         dialog.findChild<QPushButton*>(QStringLiteral("BUT_Ok"))->click();
         EXPECT_EQ(dialog.result(), QDialog::Accepted);
         // Kept closed by its separator: the folder it names is the one proposed in.
         return zb::PathFromStored(r.pool.Setup.NetworkFolder.Path()).parent_path().parent_path();
     }},
    {"open dialog",
     Target::ExistingFile,
     [](RunningProgram&, const Place& p) {
         Choose(p.file);
         return zb::PathFromStored(zb::ShowOpenFileDialog(nullptr, "All Files (*.*)|*.*", "Open", {}));
     }},
    {"save dialog",
     Target::NewFile,
     [](RunningProgram&, const Place& p) {
         Choose(p.file);
         return zb::PathFromStored(zb::ShowSaveFileDialog(nullptr, "All Files (*.*)|*.*", "Save", {}, 0));
     }},
    {"export dialog",
     Target::NewFile,
     [](RunningProgram&, const Place& p) {
         Choose(p.file);
         zb::QtExportFileDialog dialog({});
         return zb::PathFromStored(dialog.ChooseExportFile("All Files (*.*)|*.*", "Export", ".zb").path);
     }},
    {"import dialog",
     Target::ExistingFile,
     [](RunningProgram&, const Place& p) {
         Choose(p.file);
         const zb::FileChooserResult chosen =
             zb::QtImportFileChooser().ChooseImportFile({"Import", "All Files (*.*)|*.*", "*.zb", false});
         return chosen.Paths.size() == 1 ? zb::PathFromStored(chosen.Paths[0]) : fs::path();
     }},
    {"browse for folder",
     Target::Folder,
     [](RunningProgram&, const Place& p) {
         Choose(p.dir);
         return zb::PathFromStored(zb::BrowseForFolder(nullptr, "Folder"));
     }},
    {"report folder of the report options",
     Target::Folder,
     [](RunningProgram& r, const Place& p) {
         ReportFolderChosen(r, p.dir);
         return zb::PathFromStored(r.pool.Setup.OutputFolder.Path());
     }},
    {"web picks imported from a file, its refused entry beside it",
     Target::ExistingFile,
     [](RunningProgram&, const Place& p) {
         webpicktest::WebRun run;
         const std::string good = webpicktest::EntryText(webpicktest::UpperEntry("Ann"));
         const std::string bad = webpicktest::WithValue(webpicktest::EntryText(webpicktest::UpperEntry("Bo")), "G1", "63");
         WriteFile(p.file, zb::WriteWebPickHeader(webpicktest::HeaderFor()) + good + "\r\n" + bad + "\r\n");
         run.port.answers.assign(20, zb::kAnswerYes);
         zb::WebPickImport import(run.Context(), run.view, zb::WebImportMode::WebFile, zb::StoredFromPath(p.file));
         EXPECT_TRUE(import.Analyze()) << run.port.LastText();
         import.Import();
         fs::path errors = p.file;
         errors += ".errors";
         // The refused entry lands beside the source, and the source is marked done.
         const bool done = ReadFile(errors).find("Bo") != std::string::npos &&
                           ReadFile(p.file).find(std::string(zb::ProcessedMarker(zb::WebSourceKind::Data))) != std::string::npos;
         return done ? p.file : fs::path();
     }},
    {"export file written at the chosen path",
     Target::NewFile,
     [](RunningProgram& r, const Place& p) {
         zb::ExportFile e;
         e.ReportFilePath = zb::StoredFromPath(p.file);
         zb::OpenExportFile(e, r.program.messages);
         zb::WriteExportLine(e, r.program.messages, "exported");
         zb::CloseExportFile(e, r.program.messages);
         return ReadFile(p.file) == "exported\r\n" ? p.file : fs::path();
     }},
    {"export file shown in the custom text editor",
     Target::ExistingFile,
     [](RunningProgram& r, const Place& p) {
         StartedProgram desktop;
         zb::ShellServices shell(r.program.messages, desktop, desktop, [] { return zb::ShellPrefs{}; }, r.folder);
         // The editor bears the name as well as the file it is given.
         zb::ShowExportFile(zb::StoredFromPath(p.file), {"C", zb::StoredFromPath(p.file), true}, shell, desktop, desktop,
                            r.program.messages);
         EXPECT_EQ(desktop.args, std::vector<std::string>{p.file.string()});
         return desktop.program;
     }},
    {"a page opened in the custom browser",
     Target::ExistingFile,
     [](RunningProgram& r, const Place& p) {
         StartedProgram desktop;
         const zb::ShellPrefs prefs{"C", zb::StoredFromPath(p.file), "Y", {}};
         zb::ShellServices shell(r.program.messages, desktop, desktop, [&prefs] { return prefs; }, r.folder);
         // The browser bears the name as well as the page it is given.
         shell.OpenPageInBrowser(p.file);
         EXPECT_EQ(desktop.args, std::vector<std::string>{zb::FileAddress(p.file.string())});
         return desktop.program;
     }},
    {"an export offered for upload",
     Target::ExistingFile,
     [](RunningProgram& r, const Place& p) {
         zb::SetupRecord& s = r.pool.Setup;
         s.FtpPromptMode = 2;
         s.FtpForExports = "Y";
         fs::path sent;
         const zb::FtpUploader upload = [&sent](const zb::UploadFiles& files, std::string_view, const zb::StoredPath&) {
             // What goes is read through the folder the offer opened: the file chosen, not its look-alike.
             if (files.folder && files.files.size() == 1 &&
                 files.folder->ReadToSend(files.files[0]).bytes == "chosen")
                 sent = files.folder->Path() / files.files[0].name;
             return true;
         };
         const zb::RunFlags flags;
         zb::FtpUploadDestination destination(s, flags, r.program.messages, upload);
         zb::ReportRun run;
         run.OutputCode = zb::kOutputExport;
         run.OutputFilePath = zb::StoredFromPath(p.file);
         run.OutputWritten = IdentityOf(p.file);
         EXPECT_EQ(destination.OfferFtpUpload(run), -1);
         return sent;
     }},
    {"Tournament Rules' Browse",
     Target::ExistingFile,
     [](RunningProgram& r, const Place& p) {
         const Browse browses[] = {{"BUT_FindFile", "txtTextFile"}};
         return BrowsedInto(r, "MNU_Tournament_Rules", "RB_Use_File", browses, p.file);
     }},
    {"a tournament text page opened in the custom text editor",
     Target::Page,
     [](RunningProgram& r, const Place& p) {
         const fs::path page = p.dir.parent_path() / (p.dir.filename().string() + ".htm");
         StartedProgram desktop;
         // The editor bears the name as well as the page it is given.
         zb::EditTournamentTextFile(zb::StoredFromPath(page), {"C", zb::StoredFromPath(page), true}, desktop, desktop,
                                    r.program.messages, {r.folder, {}});
         EXPECT_EQ(desktop.program.string(), page.string());
         return desktop.args.size() == 1 ? fs::path(desktop.args[0]) : fs::path();
     }},
    {"Preferences' Browse buttons",
     Target::ExistingFile,
     [](RunningProgram& r, const Place& p) {
         const Browse browses[] = {{"BUT_WebBrowse", "TXT_Browser"},
                                   {"BUT_TextEditorBrowse", "TXT_TextEditor"},
                                   {"BUT_BrowseForImage", "TXT_BackgroundImage"}};
         return BrowsedInto(r, "MNU_View_Preferences", "RB_GridImage", browses, p.file);
     }},
    {"mouse pointer picture",
     Target::ExistingFile,
     [](RunningProgram&, const Place& p) {
         QPixmap picture(16, 16);
         picture.fill(Qt::red);
         EXPECT_TRUE(picture.save(QString::fromStdString(p.file.string()), "PNG"));
         return zb::LoadPointerFile(zb::StoredFromPath(p.file)) ? p.file : fs::path();
     }},
    {"report made as a PDF and opened",
     Target::NewPdf,
     [](RunningProgram& r, const Place& p) {
         MailablePool(r);
         r.program.session.settings.PrefReportDefault = "5";
         const fs::path pdf = p.dir / (p.dir.filename().string() + ".pdf");
         UrlCatcher files("file");
         Choose(pdf);
         r.Window().Action(QStringLiteral("MNU_Print_Current_Standings"))->trigger();
         EXPECT_TRUE(ReadFile(pdf).starts_with("%PDF"));
         return files.links.size() == 1 ? fs::path(QUrl(files.links[0]).toLocalFile().toStdString()) : fs::path();
     }},
    {"report saved from the preview and opened again",
     Target::NewReport,
     [](RunningProgram& r, const Place& p) {
         MailablePool(r);
         r.program.session.settings.PrefReportDefault = "4";
         r.Window().Action(QStringLiteral("MNU_Print_Current_Standings"))->trigger();
         const fs::path saved = p.dir / (p.dir.filename().string() + ".zbd");
         Choose(saved);
         QTest::mouseDClick(r.Window().findChild<QWidget*>(QStringLiteral("picBtn(3)")), Qt::LeftButton);
         const std::string bytes = ReadFile(saved);
         fs::remove(saved);
         WriteFile(saved, bytes);  // what opens is this file, as saved
         Choose(saved);
         r.Window().Action(QStringLiteral("MNU_Report_Open_File"))->trigger();
         return bytes.empty() ? fs::path() : saved;
     }},
    {"mailed report's PDF in the program folder",
     Target::ProgramFolderPdf,
     [](RunningProgram& r, const Place&) {
         MailablePool(r);
         r.program.session.settings.PrefMailType = "1";
         UrlCatcher mailto("mailto");
         r.Window().Action(QStringLiteral("MNU_Print_Current_Standings"))->trigger();
         EXPECT_EQ(mailto.links.size(), 1u);
         const fs::path pdf = r.folder / "report.pdf";
         return ReadFile(pdf).starts_with("%PDF") ? pdf : fs::path();
     }},
    {"mailed report's PDF in the temporary folder",
     Target::Folder,
     [](RunningProgram& r, const Place& p) {
         MailablePool(r);
         r.program.session.settings.PrefMailType = "2";
         FakeXdgEmail fake;
         const EnvScope tmp("TMPDIR", p.dir.string());
         r.Window().Action(QStringLiteral("MNU_Print_Current_Standings"))->trigger();
         const auto calls = fake.Calls();
         const bool attached = calls.size() == 1 && ReadFile(calls[0].files / "report.pdf").starts_with("%PDF");
         // The mail's own folder goes after use: the attachment shows it was written.
         return attached ? p.dir : fs::path();
     }},
    // Deploy via Network and the hosted entries' download
    {"Deploy via Network switched on in the place's folder",
     Target::Folder,
     [](RunningProgram& r, const Place& p) {
         EXPECT_EQ(NetworkSwitchedOn(r, p), p.dir.string() + "/" + zb::kRemoteProgramName);
         EXPECT_EQ(ReadFile(p.dir / zb::kRemoteProgramName), "remote program");
         return NetworkCopyFolder(p);
     }},
    {"a pool deployed by network saved, opened again and its Network dialog's message",
     Target::Folder,
     [](RunningProgram& r, const Place& p) {
         NetworkSwitchedOn(r, p);
         fs::remove(p.dir / zb::kNetworkPoolCopy);
         r.Window().Action(QStringLiteral("MNU_Game_Save"))->trigger();
         r.Window().Action(QStringLiteral("MNU_Game_New"))->trigger();
         // Found silently on opening: no message comes.
         r.Window().Load(p.file);
         EXPECT_EQ(r.pool.Setup.NetworkDeploy.Str(), "Y");
         OnNextModal<QDialog>([&p](QDialog* d) {
             auto* start = d->findChild<QTimer*>(QStringLiteral("StartNetwork"));
             EXPECT_TRUE(QTest::qWaitFor([start] { return !start->isActive(); }, 20000));
             EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("LAB_NetworkerPath"))->text().toStdString(),
                       p.dir.string() + "/" + zb::kRemoteProgramName);
             OnNextModal<QDialog>([](QDialog* m) {
                 if (m->objectName() != QLatin1String("Message")) {
                     ADD_FAILURE() << "the message editor did not come up";
                     return;
                 }
                 m->findChild<QPlainTextEdit*>(QStringLiteral("MsgText"))->setPlainText(QStringLiteral("Picks by Friday"));
                 m->findChild<QPushButton*>(QStringLiteral("BUT_Ok"))->click();
             });
             d->findChild<QPushButton*>(QStringLiteral("BUT_Message"))->click();
             d->findChild<QPushButton*>(QStringLiteral("BUT_Close"))->click();
         });
         r.Window().Action(QStringLiteral("MNU_DeployNetworker"))->trigger();
         EXPECT_TRUE(ReadFile(p.dir / zb::kNetworkMessageFile).starts_with("Picks by Friday"));
         return NetworkCopyFolder(p);
     }},
    {"hosted entries downloaded into the file chosen",
     Target::NewFile,
     [](RunningProgram& r, const Place& p) { return HostedEntriesDownloadedTo(r, p.file); }},
    // The folder last used for pools, the grid's picture and the settings kept for the next start.
    {"File > New and Save As in the folder last used for pools",
     Target::NewFile,
     [](RunningProgram& r, const Place& p) {
         PoolOpenedAt(r, p.file);
         r.Window().Action(QStringLiteral("MNU_Game_New"))->trigger();
         fs::remove(p.file);
         OnNextModal<QFileDialog>([&p](QFileDialog* d) {
             EXPECT_EQ(d->directory().absolutePath().toStdString(), p.dir.string());
             // Only the name is typed: the pool goes to the folder proposed.
             d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                 ->setText(QString::fromStdString(p.file.filename().string()));
             static_cast<QDialog*>(d)->accept();
         });
         r.Window().Action(QStringLiteral("MNU_Game_SaveAs"))->trigger();
         return ReadFile(p.file).empty() ? fs::path() : r.pool.PoolPath;
     }},
    {"the grid's background picture chosen in Preferences",
     Target::ExistingFile,
     [](RunningProgram& r, const Place& p) {
         PictureAt(p.file);
         BackgroundPictureChosen(r, p.file);
         return GridShowsPicture(r.Window()) ? p.file : fs::path();
     }},
    {"recent file and background picture at the next start",
     Target::NewFile,
     [](RunningProgram& r, const Place& p) {
         const fs::path picture = p.dir / (p.dir.filename().string() + ".png");
         PictureAt(picture);
         BackgroundPictureChosen(r, picture);
         PoolOpenedAt(r, p.file);
         ClosedForTheNextStart(r);
         NextStart next(r.folder);
         EXPECT_EQ(next.program.session.settings.PrefBackgroundImage, zb::StoredFromPath(picture));
         EXPECT_TRUE(GridShowsPicture(next.Window()));
         next.Window().Action(QStringLiteral("mnuSelect(0)"))->trigger();
         return next.program.session.pool.PoolPath;
     }},
    {"recent file of an earlier version beside one of this version at the next start",
     Target::NewFile,
     [](RunningProgram& r, const Place& p) {
         const fs::path other = p.dir / "other.zb";
         PoolSavedAt(r, other);
         PoolSavedAt(r, p.file);
         ClosedForTheNextStart(r);
         // An earlier version kept a path as its UTF-8 bytes; this one keeps the path form.
         zb::Registry& registry = r.program.registry;
         registry.WriteRegistry(zb::RegistryRoot::CurrentUser, registry.SettingsKeyPath, "Recent File1", p.file.string());
         registry.WriteRegistry(zb::RegistryRoot::CurrentUser, registry.SettingsKeyPath, "Recent File2",
                                zbtest::BytesOf(zb::StoredFromPath(other)));
         NextStart next(r.folder);
         EXPECT_EQ(next.program.session.settings.PrefRecentFile[1], zb::StoredFromPath(p.file));
         EXPECT_EQ(next.program.session.settings.PrefRecentFile[2], zb::StoredFromPath(other));
         next.Window().Action(QStringLiteral("mnuSelect(0)"))->trigger();
         return next.program.session.pool.PoolPath;
     }},
    // Report pages, the report folder and what is opened after a report.
    {"report options' header and footer Browse",
     Target::Page,
     [](RunningProgram& r, const Place& p) {
         const Browse browses[] = {{"BUT_HeaderHTMLFile", "TXT_HeaderHTMLFile"}, {"BUT_FooterHTMLFile", "TXT_FooterHTMLFile"}};
         return BrowsedInto(r, "MNU_Report_Options", nullptr, browses,
                            p.dir.parent_path() / (p.dir.filename().string() + ".htm"));
     }},
    {"web page report written in the report folder typed with a closing separator, and the folder opened",
     Target::Folder,
     [](RunningProgram& r, const Place& p) { return WebReportOpened(r, p, "1"); }},
    {"web page report written in the report folder and the page opened in the browser",
     Target::Folder,
     [](RunningProgram& r, const Place& p) {
         const fs::path page = WebReportOpened(r, p, "0");
         EXPECT_EQ(page.extension(), ".htm");
         EXPECT_TRUE(fs::is_regular_file(page));
         return page.parent_path();
     }},
    {"report exported, sent by FTP and its address opened",
     Target::NewFile,
     [](RunningProgram& r, const Place& p) {
         MailablePool(r);
         r.program.session.settings.PrefReportDefault = "1";
         FtpPeer ftp;
         zb::SetupRecord& s = r.pool.Setup;
         UploadWithoutAsking(s, ftp);
         s.FtpLaunchAfterUpload = "Y";
         s.FtpReportUrl = "http://pool.example/reports";
         UrlCatcher pages("http");
         OnNextModal<QDialog>([&p](QDialog* d) {
             d->findChild<QPushButton*>(QStringLiteral("BUT_All"))->click();
             Choose(p.file);
             d->findChild<QPushButton*>(QStringLiteral("BUT_Ok"))->click();
         });
         r.Window().Action(QStringLiteral("MNU_Print_Current_Standings"))->trigger();
         const std::string name = p.file.filename().string();
         EXPECT_FALSE(ReadFile(p.file).empty());
         EXPECT_EQ(ReadFile(ftp.Root() / name), ReadFile(p.file));
         if (pages.links.size() != 1) {
             ADD_FAILURE() << pages.links.size() << " addresses opened";
             return fs::path();
         }
         // The file's own name, one segment after the report address.
         const QUrl opened(pages.links[0]);
         EXPECT_EQ(opened.adjusted(QUrl::RemoveFilename).toString().toStdString(), "http://pool.example/reports/");
         return p.dir / opened.fileName(QUrl::FullyDecoded).toStdString();
     }},
    // Pool Organizer messages and a pool's own folder as it opens again
    {"Pool Organizer names the pool its file lists twice",
     Target::NewFile,
     [](RunningProgram& r, const Place& p) {
         InPoolOrganizer(r, p, 2, [](zb::PoolOrg*) {});
         return PathInTheMessage("left out:\n", "");
     }},
    {"Pool Organizer > Add Pool of a pool already in a folder",
     Target::NewFile,
     [](RunningProgram& r, const Place& p) {
         InPoolOrganizer(r, p, 1, [&p](zb::PoolOrg* d) {
             Choose(p.file);
             d->findChild<QPushButton*>(QStringLiteral("BUT_AddPool"))->click();
         });
         return PathInTheMessage("The file ", " is already in a folder.");
     }},
    {"the pool's own report folder as it opens again", Target::Folder, ReportFolderKeptAsThePoolOpensAgain},
};

// A row of the walk: one door, with every name or with one. Each runs in a
// process of its own, so the walk's rows run side by side and none is near
// its time-out.
struct DoorRow {
    std::size_t door;
    std::span<const HardName> names;
};

std::vector<DoorRow> DoorRows() {
    std::vector<DoorRow> rows;
    for (std::size_t d = 0; d < std::size(kDoors); ++d) {
        if (kDoors[d].rows == RowsOf::AllNames) {
            rows.push_back({d, kHardNames});
            continue;
        }
        for (std::size_t n = 0; n < std::size(kHardNames); ++n)
            rows.push_back({d, std::span<const HardName>(kHardNames).subspan(n, 1)});
    }
    return rows;
}

std::string RowName(const DoorRow& row) {
    const Door& door = kDoors[row.door];
    if (door.rows == RowsOf::AllNames) return CaseName(door.name);
    return CaseName(door.name) + "_" + CaseName(row.names.front().label);
}

void PrintTo(const DoorRow& row, std::ostream* os) { *os << RowName(row); }

fs::path DoorRecords() { return WalkRecordsFolder("path-doors"); }

const HardName* HardNameLabelled(const std::string& label) {
    for (const HardName& n : kHardNames)
        if (label == n.label) return &n;
    return nullptr;
}

// A conversion that gave a name bearing the one given but not as a whole
// step of the path: cut, or joined to other letters.
std::vector<std::string> NamesGivenWrongly(const DoorResults& results) {
    std::vector<std::string> faults;
    for (const auto& [site, byLabel] : results)
        for (const auto& [label, names] : byLabel) {
            const HardName* n = HardNameLabelled(label);
            if (!n) continue;
            for (const std::string& name : names)
                if (HowNameIsHeld(name, n->name) == NameHeld::Wrongly)
                    faults.push_back(site + ": for " + label + " gave \"" + name + "\"");
        }
    return faults;
}

// Every conversion site, those the sources hold and those the program
// reported, that the doors did not pass with every name giving exactly that
// name, with what it gave.
std::vector<std::string> SitesNotPassed(const DoorResults& results) {
    std::map<std::string, std::string> sites = PathDoorSitesInSources();
    for (const auto& reported : results) sites.try_emplace(reported.first, "");
    std::vector<std::string> faults;
    for (const auto& [site, code] : sites) {
        const auto seen = results.find(site);
        if (seen == results.end()) {
            faults.push_back(site + ": no door reaches it");
            continue;
        }
        for (const HardName& n : kHardNames) {
            if (PastItsRoom(code, n)) continue;
            const auto given = seen->second.find(n.label);
            const std::vector<std::string> none;
            const std::vector<std::string>& names = given == seen->second.end() ? none : given->second;
            if (std::none_of(names.begin(), names.end(), [&](const std::string& name) {
                    return HowNameIsHeld(name, n.name) == NameHeld::Exactly;
                }))
                faults.push_back(site + ": never gave exactly " + n.label +
                                 (names.empty() ? " (not reached)" : ", gave \"" + names.front() + "\""));
        }
    }
    return faults;
}

class PathDoorRow : public ::testing::TestWithParam<DoorRow> {};

TEST_P(PathDoorRow, ReachesTheDiskAtExactlyTheNameGiven) {
    const Door& door = kDoors[GetParam().door];
    PathDoorWatchScope watch;
    std::optional<DevToolsBrowser> browser;
    rowBrowser = &browser;
    for (const HardName& n : GetParam().names) {
        watch.Label(n.label);
        SCOPED_TRACE(std::string(door.name) + ", " + n.label);
        // A short stem: a folder field has room for the name only just.
        const fs::path root = MakeTempDir("d");
        Place p{root / n.name, root / n.name / (n.name + ".zb"), {}, {}};
        fs::create_directories(p.dir);
        if (!n.lookalike.empty()) {
            p.otherDir = root / n.lookalike;
            p.otherFile = p.dir / (n.lookalike + ".zb");
            WriteFile(p.otherDir / "kept", "kept");
            WriteFile(p.otherFile, "kept");
        }
        if (door.target == Target::ExistingFile) WriteFile(p.file, "chosen");
        // A page beside the folder: the fields of these pages have 100 places.
        if (door.target == Target::Page) WriteFile(root / (n.name + ".htm"), "<p>chosen</p>");
        // The program folder bears the name too: the data folder is a door.
        RunningProgram r(root / "home" / n.name);
        MessageWatch messages;
        messagesNow = &messages;
        const fs::path used = door.run(r, p);
        messagesNow = nullptr;
        const fs::path expected = door.target == Target::Folder             ? p.dir
                                  : door.target == Target::ProgramFolderPdf ? r.folder / "report.pdf"
                                  : door.target == Target::ServerFolder     ? fs::path(n.name)
                                  : door.target == Target::Page             ? root / (n.name + ".htm")
                                  : door.target == Target::NewPdf           ? p.dir / (n.name + ".pdf")
                                  : door.target == Target::NewReport        ? p.dir / (n.name + ".zbd")
                                                                            : p.file;
        EXPECT_EQ(used.string(), expected.string());
        EXPECT_TRUE(messages.seen.empty()) << messages.seen.front();
        // A message names a path as its name, never in the form a record keeps it.
        const std::string stored = zbtest::BytesOf(zb::StoredFromPath(fs::path(n.name)));
        for (const std::string& text : messages.all) {
            if (stored != n.name) {
                EXPECT_EQ(text.find(stored), std::string::npos) << text;
            }
        }
        if (!p.otherFile.empty()) {
            EXPECT_EQ(ReadFile(p.otherFile), "kept");
            EXPECT_EQ(ReadFile(p.otherDir / "kept"), "kept");
            EXPECT_EQ(std::distance(fs::directory_iterator(p.otherDir), fs::directory_iterator()), 1);
        }
        r.pool.PoolChanged = false;  // no save question on the way out
    }
    rowBrowser = nullptr;
    const DoorResults results = watch.Results();
    for (const std::string& fault : NamesGivenWrongly(results)) ADD_FAILURE() << fault;
    WriteDoorRecord(DoorRecords(), RowName(GetParam()), results);
}

INSTANTIATE_TEST_SUITE_P(PathDoors, PathDoorRow, ::testing::ValuesIn(DoorRows()),
                         [](const ::testing::TestParamInfo<DoorRow>& info) { return RowName(info.param); });

// The walk's first and last steps, which ctest runs before and after every
// row (tests/CMakeLists.txt); run by hand, a binary runs neither.
TEST(PathDoorsWalk, DISABLED_Start) {
    const std::error_code ec = StartWalkRecords(DoorRecords());
    ASSERT_FALSE(ec) << ec.message();
}

// Every conversion site is passed by some row with every name, giving
// exactly that name. Only a walk whose every row left its record is judged:
// a row run alone, or one that died (and failed), leaves the rest unknown.
TEST(PathDoorsWalk, DISABLED_EverySiteIsPassedByADoorWithExactlyTheNameGiven) {
    const std::map<std::string, DoorResults> rows = ReadDoorRecords(DoorRecords());
    std::error_code ec;
    fs::remove_all(DoorRecords(), ec);
    std::vector<std::string> names;
    for (const DoorRow& row : DoorRows()) names.push_back(RowName(row));
    const std::string missing = RowsWithoutRecord(rows, names);
    if (!missing.empty()) GTEST_SKIP() << "not every row ran; the rows without a record:" << missing;
    DoorResults all;
    for (const auto& [row, results] : rows)
        for (const auto& [site, byLabel] : results)
            for (const auto& [label, names] : byLabel) {
                std::vector<std::string>& kept = all[site][label];
                kept.insert(kept.end(), names.begin(), names.end());
            }
    for (const std::string& fault : SitesNotPassed(all)) ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace zbtest

#include "StoredPathDoorsTest.moc"
