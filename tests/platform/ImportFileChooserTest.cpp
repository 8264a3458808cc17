// The import file chooser on QFileDialog, driven offscreen: its title and
// filters, one or several files chosen, and cancelling.
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>

#include "platform/ImportFileChooser.h"
#include "support/TestEnv.h"

namespace zb {
namespace {

// Chooses `names` in the next modal file dialog, or cancels it when empty.
struct Seen {
    // Filled in while the dialog is up and read by the test once the chooser has returned.
    QString title;
    QStringList filters;
    // True when the dialog accepts several existing files at once.
    bool multi = false;
};

// Call this before the chooser, which blocks until its dialog closes; the timer fires in the
// dialog's own event loop. The lambda copies dir and names, because the parameters are gone by
// then. Only `seen` is shared, so it must outlive the dialog.
void ChooseInNextDialog(const std::filesystem::path& dir, QStringList names, Seen* seen) {
    QTimer::singleShot(50, [=] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        seen->title = d->windowTitle();
        seen->filters = d->nameFilters();
        seen->multi = d->fileMode() == QFileDialog::ExistingFiles;
        // Tested after `seen` is filled, so a cancelled dialog still reports its title and
        // filters.
        if (names.isEmpty()) {
            d->reject();
            return;
        }
        d->setDirectory(QString::fromStdString(dir.string()));
        QStringList quoted;
        // Several names go into the one box quoted and parted by blanks, as in "a.zbp" "b.zbp",
        // which the dialog splits again. A single name is entered bare.
        for (const QString& n : names) quoted << '"' + n + '"';
        // Typed into the name box, as a user would.
        auto* nameBox = d->findChild<QLineEdit*>("fileNameEdit");
        if (nameBox == nullptr) {
            ADD_FAILURE() << "no name box";
            d->reject();
            return;
        }
        nameBox->setText(names.size() == 1 ? names[0] : quoted.join(' '));
        // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual, so QFileDialog's version still runs.
        static_cast<QDialog*>(d)->accept();  // the dialog's own checks run
    });
}

TEST(ImportFileChooser, ReturnsTheFullPathsOfTheChosenFiles) {
    const auto dir = zbtest::MakeTempDir("chooser");
    // The files must exist, since the dialog refuses to accept a missing name when it opens
    // existing files.
    for (const char* n : {"a.zbp", "b.zbp", "pool.zb"}) std::ofstream(dir / n) << "x";
    QtImportFileChooser chooser;
    Seen seen;

    ChooseInNextDialog(dir, {"a.zbp", "b.zbp"}, &seen);
    FileChooserResult r = chooser.ChooseImportFile(ImportChooserRequest(ImportSource::RemotePicks));
    EXPECT_EQ(seen.title, "Load Remote Picks");
    // The extra parentheses keep the macro from taking the comma inside the braces as one between
    // its arguments.
    EXPECT_EQ(seen.filters, (QStringList{"Remote Pick Files (*.zbp)", "All Files (*)"}));
    EXPECT_TRUE(seen.multi);
    ASSERT_EQ(r.outcome, FileChooserResult::Outcome::Chosen);
    // The typed names come back as full paths, in the order they were entered.
    EXPECT_EQ(r.Paths, (std::vector<zb::StoredPath>{zb::StoredFromPath(dir / "a.zbp"), zb::StoredFromPath(dir / "b.zbp")}));

    ChooseInNextDialog(dir, {"pool.zb"}, &seen);
    r = chooser.ChooseImportFile(ImportChooserRequest(ImportSource::PoolFile));
    EXPECT_EQ(seen.title, "Import File");
    EXPECT_EQ(seen.filters, (QStringList{"Pool Files (*.zb)", "All Files (*)"}));
    // The same Seen serves all three runs; each dialog overwrites every field, so this false is
    // not left over from the run before.
    EXPECT_FALSE(seen.multi);
    ASSERT_EQ(r.outcome, FileChooserResult::Outcome::Chosen);
    EXPECT_EQ(r.Paths, std::vector<zb::StoredPath>{zb::StoredFromPath(dir / "pool.zb")});

    ChooseInNextDialog(dir, {}, &seen);
    r = chooser.ChooseImportFile(ImportChooserRequest(ImportSource::TextFile));
    EXPECT_EQ(seen.title, "Import Text File");
    EXPECT_EQ(r.outcome, FileChooserResult::Outcome::Cancelled);
    EXPECT_TRUE(r.Paths.empty());
}

}  // namespace
}  // namespace zb
