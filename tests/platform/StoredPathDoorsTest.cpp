// Every door through which a path comes from the disk or a file dialog, run
// with names whose letters the code page lacks, joiners, direction marks and
// a typed "?": the program reaches the disk again at exactly that name, and a
// file whose name differs only by a "?" where a mark was is neither written
// nor opened in its place.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <cstdlib>
#include <functional>
#include <optional>

#include "mainwindow/frame/ui/frmMain.h"
#include "model/PlayerTable.h"
#include "model/ProgramFolder.h"
#include "platform/ExportFileChooser.h"
#include "platform/ImportFileChooser.h"
#include "platform/Shell.h"
#include "remote/FtpUpload.h"
#include "remote/ui/ProgramInternet.h"
#include "web/UploadOffer.h"
#include "support/FakeXdgEmail.h"
#include "support/FileDialogs.h"
#include "support/Files.h"
#include "support/HardNames.h"
#include "support/LocalPeers.h"
#include "support/RunningProgram.h"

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
                box->accept();
            }
        });
        timer.start(50);
    }
    QTimer timer;
    std::vector<std::string> seen;
};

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

// The mail address the program hands to the desktop, caught before any mail program starts.
class MailtoCatcher : public QObject {
    Q_OBJECT
public:
    MailtoCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "open"); }
    ~MailtoCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); }
    std::vector<QString> links;
public slots:
    void open(const QUrl& url) { links.push_back(url.toString()); }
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

// What a door is given and where it must land.
enum class Target { NewFile, ExistingFile, Folder, ProgramFolderPdf, ServerFolder };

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

// The FTP Manager's folder box set to the name as typed, Ok, and one file
// offered for upload as that box's kind of output: the folder on the server
// that received it. A look-alike folder there stays empty.
fs::path ServerFolderReached(RunningProgram& r, const std::string& name, const std::string& lookalike, bool script) {
    FtpPeer ftp;
    fs::create_directories(ftp.Root() / name);
    if (!lookalike.empty()) fs::create_directories(ftp.Root() / lookalike);
    zb::SetupRecord& s = r.pool.Setup;
    s.FtpHost = ftp.Address();
    s.FtpUser = ftp.User();
    s.FtpPassword = ftp.Password();
    s.FtpTransferMode = "A";
    s.FtpPromptMode = 2;
    s.FtpForExports = "Y";
    s.FtpForWebDeploy = "Y";
    OnNextModal<QDialog>([&name, script](QDialog* d) {
        const char* box = script ? "txtRemoteScriptDirectory" : "txtRemoteDirectory";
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
    EXPECT_TRUE(zb::OfferFtpUpload(s, {code, false, "Door", zb::UploadFileAt(local)}, r.program.messages, upload));
    if (!lookalike.empty()) {
        EXPECT_TRUE(fs::is_empty(ftp.Root() / lookalike));
    }
    return FolderHolding(ftp.Root(), "sent.txt");
}

// A door: drives the program through one way a path comes in and returns the
// path the program then used on the disk.
struct Door {
    const char* name;
    Target target;
    std::function<fs::path(RunningProgram&, const Place&)> run;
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
         PoolSavedAt(r, p.file);
         Choose(p.file);
         r.Window().Action(QStringLiteral("MNU_Game_Open"))->trigger();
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
         WriteFile(r.folder / "FOLDERS.DAT", "HCF\r\nD" + zb::StoredFromPath(p.file).Stored() + "\r\n");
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
         r.program.session.settings.PrefStartupFile = zb::StoredFromPath(p.file).Stored();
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
         return zb::PathFromField(dialog.ChooseExportFile("All Files (*.*)|*.*", "Export", ".zb").path);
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
         OnNextModal<QDialog>([&p](QDialog* d) {
             d->findChild<QTabWidget*>(QStringLiteral("ReportStrip"))->setCurrentIndex(6);
             Choose(p.dir);
             d->findChild<QPushButton*>(QStringLiteral("CB_ReportDir"))->click();
             d->findChild<QPushButton*>(QStringLiteral("BUT_Ok"))->click();
         });
         r.Window().Action(QStringLiteral("MNU_Report_Options"))->trigger();
         return zb::PathFromField(r.pool.Setup.OutputFolder.Trimmed());
     }},
    {"mailed report's PDF in the program folder",
     Target::ProgramFolderPdf,
     [](RunningProgram& r, const Place&) {
         MailablePool(r);
         r.program.session.settings.PrefMailType = "1";
         MailtoCatcher mailto;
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
};

TEST(PathDoors, EveryDoorReachesTheDiskAtExactlyTheNameGiven) {
    for (const HardName& n : kHardNames) {
        for (const Door& door : kDoors) {
            SCOPED_TRACE(std::string(door.name) + ", " + n.label);
            const fs::path root = MakeTempDir("doors");
            Place p{root / n.name, root / n.name / (n.name + ".zb"), {}, {}};
            fs::create_directories(p.dir);
            if (!n.lookalike.empty()) {
                p.otherDir = root / n.lookalike;
                p.otherFile = p.dir / (n.lookalike + ".zb");
                WriteFile(p.otherDir / "kept", "kept");
                WriteFile(p.otherFile, "kept");
            }
            if (door.target == Target::ExistingFile) WriteFile(p.file, "chosen");
            // The program folder bears the name too: the data folder is a door.
            RunningProgram r(root / "home" / n.name);
            MessageWatch messages;
            const fs::path used = door.run(r, p);
            const fs::path expected = door.target == Target::Folder             ? p.dir
                                      : door.target == Target::ProgramFolderPdf ? r.folder / "report.pdf"
                                      : door.target == Target::ServerFolder     ? fs::path(n.name)
                                                                                : p.file;
            EXPECT_EQ(used.string(), expected.string());
            EXPECT_TRUE(messages.seen.empty()) << messages.seen.front();
            if (!p.otherFile.empty()) {
                EXPECT_EQ(ReadFile(p.otherFile), "kept");
                EXPECT_EQ(ReadFile(p.otherDir / "kept"), "kept");
                EXPECT_EQ(std::distance(fs::directory_iterator(p.otherDir), fs::directory_iterator()), 1);
            }
            r.pool.PoolChanged = false;  // no save question on the way out
        }
    }
}

}  // namespace
}  // namespace zbtest

#include "StoredPathDoorsTest.moc"
