// The import file chooser on QFileDialog: the filters of each source kind,
// and the dialog driven offscreen for one and for several files.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>

#include "platform/ImportFileChooser.h"
#include "support/TestEnv.h"

namespace zb {
namespace {

TEST(ImportFileChooser, FiltersBecomeQtNameFilters) {
    EXPECT_EQ(QtNameFilters(ImportChooserRequest('R').Filter),
              (QStringList{"Remote Pick Files (*.zbp)", "All Files (*)"}));
    EXPECT_EQ(QtNameFilters(ImportChooserRequest('W').Filter),
              (QStringList{"Remote Web Files (*.zbw *.html *.htm)", "Error Files (*.errors)", "All Files (*)"}));
    EXPECT_EQ(QtNameFilters(ImportChooserRequest('I').Filter), (QStringList{"Pool Files (*.zb)", "All Files (*)"}));
}

// Chooses `names` in the next modal file dialog, or cancels it when empty.
void ChooseInNextDialog(const std::filesystem::path& dir, QStringList names, QString* title, bool* multi) {
    QTimer::singleShot(50, [=] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        *title = d->windowTitle();
        *multi = d->fileMode() == QFileDialog::ExistingFiles;
        if (names.isEmpty()) {
            d->reject();
            return;
        }
        d->setDirectory(QString::fromStdString(dir.string()));
        QStringList quoted;
        for (const QString& n : names) quoted << '"' + n + '"';
        // Typed into the name box, as a user would.
        auto* nameBox = d->findChild<QLineEdit*>("fileNameEdit");
        if (nameBox == nullptr) {
            ADD_FAILURE() << "no name box";
            d->reject();
            return;
        }
        nameBox->setText(names.size() == 1 ? names[0] : quoted.join(' '));
        static_cast<QDialog*>(d)->accept();  // the dialog's own checks run
    });
}

TEST(ImportFileChooser, ReturnsTheFullPathsOfTheChosenFiles) {
    const auto dir = zbtest::MakeTempDir("chooser");
    for (const char* n : {"a.zbp", "b.zbp", "pool.zb"}) std::ofstream(dir / n) << "x";
    QtImportFileChooser chooser;
    QString title;
    bool multi = false;

    ChooseInNextDialog(dir, {"a.zbp", "b.zbp"}, &title, &multi);
    FileChooserResult r = chooser.ChooseImportFile(ImportChooserRequest('R'));
    EXPECT_EQ(title, "Load Remote Picks");
    EXPECT_TRUE(multi);
    ASSERT_EQ(r.outcome, FileChooserResult::Outcome::Chosen);
    EXPECT_EQ(r.Paths, (std::vector<std::string>{(dir / "a.zbp").string(), (dir / "b.zbp").string()}));

    ChooseInNextDialog(dir, {"pool.zb"}, &title, &multi);
    r = chooser.ChooseImportFile(ImportChooserRequest('I'));
    EXPECT_EQ(title, "Import File");
    EXPECT_FALSE(multi);
    ASSERT_EQ(r.outcome, FileChooserResult::Outcome::Chosen);
    EXPECT_EQ(r.Paths, std::vector<std::string>{(dir / "pool.zb").string()});

    ChooseInNextDialog(dir, {}, &title, &multi);
    r = chooser.ChooseImportFile(ImportChooserRequest('T'));
    EXPECT_EQ(title, "Import Text File");
    EXPECT_EQ(r.outcome, FileChooserResult::Outcome::Cancelled);
    EXPECT_TRUE(r.Paths.empty());
}

}  // namespace
}  // namespace zb
