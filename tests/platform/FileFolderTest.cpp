// Where the file dialogs start: the folder last used for the same kind of
// file, else the user's documents folder, never the program's own folder.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>

#include "platform/SettingsRegistry.h"
#include "platform/Shell.h"
#include "support/TestEnv.h"
#include "support/StoredPathBytes.h"

namespace zb {
namespace {

struct FolderDialogSeen {
    QString directory;
    QString proposedName;
};

// Notes where the next file dialog starts, then chooses `file` in it.
void FolderDialogAnswer(const std::filesystem::path& file, FolderDialogSeen* seen) {
    QTimer::singleShot(50, [=] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        seen->directory = d->directory().absolutePath();
        auto* nameBox = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nameBox, nullptr);
        seen->proposedName = nameBox->text();
        d->setDirectory(QString::fromStdString(file.parent_path().string()));
        nameBox->setText(QString::fromStdString(file.filename().string()));
        static_cast<QDialog*>(d)->accept();
        if (d->isVisible()) {
            ADD_FAILURE() << "the dialog refused " << file.string();
            d->reject();
        }
    });
}

QString FolderOf(const std::filesystem::path& p) { return QDir(QString::fromStdString(p.string())).absolutePath(); }

TEST(FileFolders, EachKindStartsInTheFolderLastUsedForIt) {
    std::filesystem::remove(UserConfigFolder() / "folders.ini");
    const auto pools = zbtest::MakeTempDir("folders-pools");
    const auto pdfs = zbtest::MakeTempDir("folders-pdfs");
    // Started from a folder of its own (the program's folder, as the program
    // runs), not from the user's home, where the fallback may well be.
    const auto started = std::filesystem::current_path();
    std::filesystem::current_path(zbtest::MakeTempDir("folders-started"));
    const QString fallback = StartFolder(FileFolderKind::Pool);
    EXPECT_NE(fallback, QDir::currentPath());
    std::filesystem::current_path(started);
    EXPECT_EQ(StartFolder(FileFolderKind::Pdf), fallback);

    FolderDialogSeen seen;
    FolderDialogAnswer(pools / "league.zb", &seen);
    EXPECT_FALSE(ShowSaveFileDialog(nullptr, "Pool Files (*.zb)|*.zb", "Save File As", {}, 1, FileFolderKind::Pool).empty());
    EXPECT_EQ(seen.directory, QDir(fallback).absolutePath());
    EXPECT_EQ(StartFolder(FileFolderKind::Pool), FolderOf(pools));
    EXPECT_EQ(StartFolder(FileFolderKind::Pdf), fallback);  // kinds keep their own folders

    FolderDialogAnswer(pdfs / "standings.pdf", &seen);
    ShowSaveFileDialog(nullptr, "PDF Files (*.pdf)|*.pdf", "Save PDF File As", {}, 1, FileFolderKind::Pdf);
    EXPECT_EQ(StartFolder(FileFolderKind::Pdf), FolderOf(pdfs));

    // The next pool dialog starts where the last pool went; a named start proposes its name.
    std::ofstream(pools / "league.zb") << "pool";
    FolderDialogAnswer(pools / "league.zb", &seen);
    ShowOpenFileDialog(nullptr, "Pool Files (*.zb)|*.zb", "File Open", {}, FileFolderKind::Pool);
    EXPECT_EQ(seen.directory, FolderOf(pools));
    FolderDialogAnswer(pools / "other.zb", &seen);
    ShowSaveFileDialog(nullptr, "Pool Files (*.zb)|*.zb", "Save File As", zb::StoredFromPath(pools / "Office Pool.zb"), 1,
                       FileFolderKind::Pool);
    EXPECT_EQ(seen.directory, FolderOf(pools));
    EXPECT_EQ(seen.proposedName, QStringLiteral("Office Pool.zb"));

    // A folder that is gone falls back; Other remembers nothing.
    std::filesystem::remove_all(pdfs);
    EXPECT_EQ(StartFolder(FileFolderKind::Pdf), fallback);
    RememberFolder(FileFolderKind::Other, QString::fromStdString((pools / "x").string()));
    EXPECT_EQ(StartFolder(FileFolderKind::Other), fallback);
}

// A name that ends in a blank is the one chosen, not the look-alike beside
// it without the blank: the dialog starts in the folder "Pool " and gives
// back the file "a " chosen there.
TEST(FileFolders, AChosenNameKeepsTheBlankThatClosesIt) {
    const auto dir = zbtest::MakeTempDir("folders-blank");
    const std::string name = "\u041f\u0443\u043b";  // "Пул"
    const auto folder = dir / (name + " ");
    std::filesystem::create_directories(folder);
    std::ofstream(dir / name) << "kept";
    std::ofstream(folder / "a") << "kept";
    std::ofstream(folder / "a ") << "chosen";
    FolderDialogSeen seen;
    FolderDialogAnswer(folder / "a ", &seen);
    EXPECT_EQ(zbtest::BytesOf(ShowOpenFileDialog(nullptr, "All Files (*.*)|*.*", "Open", StoredFromPath(folder),
                                                 FileFolderKind::Other)),
              zbtest::BytesOf(StoredFromPath(folder / "a ")));
    EXPECT_EQ(seen.directory, FolderOf(folder));
}

}  // namespace
}  // namespace zb
