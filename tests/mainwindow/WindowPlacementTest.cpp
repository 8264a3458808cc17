// The stored window placement restored on the screen there is: a placement
// that fits stays as stored, a larger one is fitted to the free area, also
// when the screen is scaled.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QString>
#include <cmath>
#include <cstdlib>

#include "WindowHarness.h"
#include "shell/ui/Twips.h"

namespace zbtest {
namespace {

struct Placement {
    const char *left, *top, *width, *height;
};

QRect Restored(const Placement& p) {
    WindowHarness h;
    h.settings.PrefMDILeft = p.left;
    h.settings.PrefMDITop = p.top;
    h.settings.PrefMDIWidth = p.width;
    h.settings.PrefMDIHeight = p.height;
    h.Load();
    return h.window->frameGeometry();
}

QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

TEST(WindowPlacement, LargerThanTheScreenIsFittedToIt) {
    const QRect free = Available();
    // Wider and taller than any screen, and placed past its corners.
    for (const Placement& p : {Placement{"0", "0", "150000", "150000"}, Placement{"-30000", "-30000", "150000", "9000"},
                               Placement{"90000", "90000", "9000", "150000"}}) {
        SCOPED_TRACE(std::string(p.left) + "," + p.top + " " + p.width + "x" + p.height);
        const QRect placed = Restored(p);
        EXPECT_TRUE(free.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                           << placed.height() << " on " << free.width() << "x" << free.height();
    }
    EXPECT_EQ(Restored({"0", "0", "150000", "150000"}).size(), free.size());
}

TEST(WindowPlacement, APlacementThatFitsStaysAsStored) {
    WindowHarness h;
    const QRect free = Available();
    const QRect want(free.left() + 10, free.top() + 20, free.width() / 2, free.height() / 2);
    auto twipsX = [&](int px) { return std::to_string(std::lround(zb::PxToTwips(px, h.window->logicalDpiX()))); };
    auto twipsY = [&](int px) { return std::to_string(std::lround(zb::PxToTwips(px, h.window->logicalDpiY()))); };
    h.settings.PrefMDILeft = twipsX(want.left());
    h.settings.PrefMDITop = twipsY(want.top());
    h.settings.PrefMDIWidth = twipsX(want.width());
    h.settings.PrefMDIHeight = twipsY(want.height());
    h.Load();
    // The stored left and top are the frame's, the width and height the window's.
    EXPECT_NEAR(h.window->pos().x(), want.left(), 1);
    EXPECT_NEAR(h.window->pos().y(), want.top(), 1);
    EXPECT_NEAR(h.window->width(), want.width(), 1);
    EXPECT_NEAR(h.window->height(), want.height(), 1);
}

// The scale factor is read when the application starts, so the fitting test
// runs again in a program of its own at scale factor 2.
TEST(WindowPlacement, FittedAtScaleFactorTwo) {
    if (std::getenv("QT_SCALE_FACTOR") != nullptr) GTEST_SKIP() << "this run is the scaled one";
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=WindowPlacement.LargerThanTheScreenIsFittedToIt:WindowPlacement."
                                "APlacementThatFitsStaysAsStored")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString out = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 2 tests"))) << out.toStdString();
}

}  // namespace
}  // namespace zbtest
