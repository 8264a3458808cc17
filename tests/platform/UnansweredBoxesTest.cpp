// A box or dialog that no test answers fails the test at once with its
// text, and is closed, in place of waiting for ctest's time-out.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>

#include "support/UnansweredBoxes.h"

namespace {

TEST(UnansweredBoxes, AMessageBoxNobodyAnswersFailsTheTestWithItsText) {
    QElapsedTimer took;
    took.start();
    EXPECT_NONFATAL_FAILURE(
        {
            const zbtest::UnansweredBoxes watch(300, 60'000);
            QMessageBox box(QMessageBox::Critical, QStringLiteral("Zembrook Error"),
                            QStringLiteral("The path is too long."), QMessageBox::Ok);
            box.setInformativeText(QStringLiteral("Error: 64/Bad file name"));
            box.exec();
        },
        "(QMessageBox): Zembrook Error\nThe path is too long.\nError: 64/Bad file name");
    EXPECT_LT(took.elapsed(), 60'000);
}

TEST(UnansweredBoxes, ADialogNobodyAnswersFailsTheTestWithItsLabels) {
    EXPECT_NONFATAL_FAILURE(
        {
            const zbtest::UnansweredBoxes watch(60'000, 300);
            QDialog dialog;
            dialog.setWindowTitle(QStringLiteral("Network Folder"));
            auto* layout = new QVBoxLayout(&dialog);
            layout->addWidget(new QLabel(QStringLiteral("Choose the folder the pool is kept in.")));
            EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        },
        "(QDialog): Network Folder\nChoose the folder the pool is kept in.");
}

// A box answered at once, as the tests answer theirs, is no failure.
TEST(UnansweredBoxes, ABoxAnsweredAtOnceIsNoFailure) {
    const zbtest::UnansweredBoxes watch(300, 300);
    QMessageBox box(QMessageBox::Information, QStringLiteral("Zembrook"), QStringLiteral("Done."), QMessageBox::Ok);
    QTimer::singleShot(20, &box, [&box] { box.button(QMessageBox::Ok)->click(); });
    EXPECT_EQ(box.exec(), QMessageBox::Ok);
    EXPECT_TRUE(watch.failed.empty());
}

}  // namespace
