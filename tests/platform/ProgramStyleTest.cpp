// The program's style: the platform style's own pictures, each standard
// icon made once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyleOption>

#include "platform/ProgramStyle.h"

namespace zbtest {
namespace {

TEST(ProgramStyle, StandardIconsAreMadeOnceAndLookAsTheStylesOwn) {
    zb::IconCachingStyle style;
    QProxyStyle plain;
    for (const auto icon : {QStyle::SP_MessageBoxQuestion, QStyle::SP_DialogYesButton, QStyle::SP_DialogNoButton}) {
        SCOPED_TRACE(static_cast<int>(icon));
        const QIcon first = style.standardIcon(icon);
        EXPECT_EQ(style.standardIcon(icon).cacheKey(), first.cacheKey());
        EXPECT_EQ(first.pixmap(32).toImage(), plain.standardIcon(icon).pixmap(32).toImage());
    }
    // An option may ask for another picture: never answered from the store.
    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    EXPECT_NE(style.standardIcon(QStyle::SP_ArrowBack, &rightToLeft).cacheKey(),
              style.standardIcon(QStyle::SP_ArrowBack).cacheKey());
    EXPECT_EQ(style.standardIcon(QStyle::SP_ArrowBack, &rightToLeft).pixmap(16).toImage(),
              plain.standardIcon(QStyle::SP_ArrowBack, &rightToLeft).pixmap(16).toImage());
}

TEST(ProgramStyle, SettingUpTwiceKeepsTheSameStyle) {
    zb::SetUpProgramPainting();
    QStyle* style = QApplication::style();
    ASSERT_TRUE(dynamic_cast<zb::IconCachingStyle*>(style));
    zb::SetUpProgramPainting();
    EXPECT_EQ(QApplication::style(), style);
}

}  // namespace
}  // namespace zbtest
