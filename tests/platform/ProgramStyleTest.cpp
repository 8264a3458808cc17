// The program's style: the platform style's own pictures, each standard
// icon made once and each item's text laid out once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QProxyStyle>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QTreeWidget>

#include "platform/ProgramStyle.h"

namespace zbtest {
namespace {

TEST(ProgramStyle, StandardIconsAreMadeOnceAndLookAsTheStylesOwn) {
    zb::ProgramStyle style;
    QProxyStyle plain;
    // Equal cache keys mean that both calls gave the same icon, not just one that looks alike. The
    // pixels are then compared with a plain proxy style, so keeping an icon must not change its
    // picture.
    for (const auto icon : {QStyle::SP_MessageBoxQuestion, QStyle::SP_DialogYesButton, QStyle::SP_DialogNoButton}) {
        SCOPED_TRACE(static_cast<int>(icon));
        const QIcon first = style.standardIcon(icon);
        EXPECT_EQ(style.standardIcon(icon).cacheKey(), first.cacheKey());
        EXPECT_EQ(first.pixmap(32).toImage(), plain.standardIcon(icon).pixmap(32).toImage());
    }
    // An option may ask for another picture: never answered from the store.
    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    // The plain request follows the right-to-left one on the same style, so the two keys would be
    // equal if the option were ignored when looking up a kept icon.
    EXPECT_NE(style.standardIcon(QStyle::SP_ArrowBack, &rightToLeft).cacheKey(),
              style.standardIcon(QStyle::SP_ArrowBack).cacheKey());
    EXPECT_EQ(style.standardIcon(QStyle::SP_ArrowBack, &rightToLeft).pixmap(16).toImage(),
              plain.standardIcon(QStyle::SP_ArrowBack, &rightToLeft).pixmap(16).toImage());
}

// Paints one item on a fresh image, so that two styles can be compared pixel by pixel.
QImage DrawnItem(const QStyle& style, const QStyleOptionViewItem& item) {
    QImage image(260, 70, QImage::Format_ARGB32_Premultiplied);
    // A colour that no item here uses: a pixel that one style paints and the other leaves alone
    // then differs in the comparison.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    style.drawControl(QStyle::CE_ItemViewItem, &item, &painter);
    return image;
}

// Draws the same items with the program's style and with a plain proxy style and wants equal
// images. The cases vary what can change a text's layout or colour: state, alignment, eliding,
// direction, icon, check box and font.
TEST(ProgramStyle, ItemsLookAsTheStylesOwnFromTheFirstPaintOn) {
    zb::ProgramStyle style;
    QProxyStyle plain;
    QPixmap picture(16, 16);
    picture.fill(Qt::darkCyan);
    const QIcon icon(picture);
    QFont bold = QApplication::font();
    bold.setBold(true);
    // Wider than the 190 pixel row used below, so the elide mode decides what is seen of it.
    const QString longName = QStringLiteral("A much longer player name than the row has room for");
    struct Case {
        QString text;
        QStyle::State state;
        Qt::Alignment alignment;
        Qt::TextElideMode elide;
        Qt::LayoutDirection direction;
        bool icon;
        bool check;
        bool decorationSelected;
        bool bold;
    };
    const QStyle::State on = QStyle::State_Enabled | QStyle::State_Active;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const std::vector<Case> cases = {
        {QStringLiteral("Alice Smith"), on, left, Qt::ElideRight, Qt::LeftToRight, true, false, false, false},
        {QStringLiteral("Alice Smith"), on | QStyle::State_Selected | QStyle::State_HasFocus, left, Qt::ElideRight,
         Qt::LeftToRight, true, false, false, false},
        {QStringLiteral("Alice Smith"),
         on | QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange, left,
         Qt::ElideRight, Qt::LeftToRight, true, false, true, false},
        {QStringLiteral("Bob"), QStyle::State_Enabled | QStyle::State_Selected, left, Qt::ElideRight,
         Qt::LeftToRight, false, true, false, true},
        {QStringLiteral("Bob"), QStyle::State_None, left, Qt::ElideRight, Qt::LeftToRight, true, true, false, false},
        {longName, on | QStyle::State_MouseOver, left, Qt::ElideRight, Qt::LeftToRight, true, false, false, false},
        {longName, on | QStyle::State_Selected, left, Qt::ElideMiddle, Qt::LeftToRight, true, false, false, true},
        {longName, on, left, Qt::ElideNone, Qt::LeftToRight, false, false, false, false},
        {QStringLiteral("Zoë & Ünal – Straße"), on, Qt::AlignRight | Qt::AlignVCenter, Qt::ElideRight,
         Qt::LeftToRight, true, false, false, false},
        {QStringLiteral("Centre"), on, Qt::AlignCenter, Qt::ElideRight, Qt::LeftToRight, true, false, false, false},
        {QStringLiteral("Top line"), on, Qt::AlignLeft | Qt::AlignTop, Qt::ElideRight, Qt::LeftToRight, false,
         false, false, false},
        {QStringLiteral("\u0645\u0631\u062d\u0628\u0627 Ali"), on | QStyle::State_Selected, left, Qt::ElideLeft,
         Qt::RightToLeft, true, true, false, false},
        // Not kept: drawn by the style itself.
        {QStringLiteral("two\nlines"), on, left, Qt::ElideRight, Qt::LeftToRight, true, false, false, false},
        {QString(), on | QStyle::State_Selected, left, Qt::ElideRight, Qt::LeftToRight, true, false, false, false},
    };
    // One style object serves all the cases, so a layout kept for one item is there when the next
    // is drawn. "Alice Smith" comes back in other states, and "Bob" comes first in bold and then
    // in the plain font: a layout found by its text alone would be drawn wrongly.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QStyleOptionViewItem item;
        item.palette = QApplication::palette();
        item.state = c.state;
        item.direction = c.direction;
        item.font = c.bold ? bold : QApplication::font();
        // The option does not work out its metrics from its font, so both are set together;
        // otherwise a bold item would be measured with the metrics of the plain font.
        item.fontMetrics = QFontMetrics(item.font);
        item.text = c.text;
        // The feature flags tell the style which parts an item has. The text, and below it the
        // icon and the check box, would not be drawn from their values alone.
        item.features = QStyleOptionViewItem::HasDisplay;
        item.displayAlignment = c.alignment;
        item.textElideMode = c.elide;
        item.showDecorationSelected = c.decorationSelected;
        item.decorationSize = QSize(16, 16);
        item.decorationAlignment = Qt::AlignCenter;
        if (c.icon) {
            item.features |= QStyleOptionViewItem::HasDecoration;
            item.icon = icon;
        }
        if (c.check) {
            item.features |= QStyleOptionViewItem::HasCheckIndicator;
            item.checkState = Qt::Checked;
        }
        // The second and third paints are laid out from what the first
        // kept, one of them at another place.
        for (const QPoint at : {QPoint(3, 5), QPoint(3, 5), QPoint(11, 40)}) {
            // The lowest place still fits the image: from (11, 40) the row ends at 201 across and
            // 62 down, inside 260 by 70.
            item.rect = QRect(at, QSize(190, 22));
            EXPECT_EQ(DrawnItem(style, item), DrawnItem(plain, item)) << at.x() << "," << at.y();
        }
    }
}

// The same comparison on a live widget, where the view fills in the item options itself. The tree
// is 180 pixels wide, so the long player names under their indented parent are cut short.
TEST(ProgramStyle, ATreeLooksAsWithTheStylesOwn) {
    QTreeWidget tree;
    tree.setHeaderHidden(true);
    tree.resize(180, 220);
    QPixmap picture(16, 16);
    picture.fill(Qt::darkGreen);
    auto* players = new QTreeWidgetItem(&tree, {QStringLiteral("Players")});
    for (int i = 0; i < 12; ++i) {
        auto* node = new QTreeWidgetItem(players, {QStringLiteral("Player %1 with a name too long to show").arg(i)});
        node->setIcon(0, QIcon(picture));
    }
    tree.expandAll();
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    tree.setFocus();
    // Focus and a current row are set before the first picture, so both pictures show a selected
    // item among the others.
    tree.setCurrentItem(players->child(3));
    // Both styles are declared after the tree and so are destroyed before it. setStyle does not
    // take ownership, which is why the tree is given back the application's style at the end;
    // without that it would hold a dangling pointer while it is taken down.
    QProxyStyle plain;
    zb::ProgramStyle style;
    tree.setStyle(&plain);
    const QImage before = tree.grab().toImage();
    tree.setStyle(&style);
    EXPECT_EQ(tree.grab().toImage(), before);
    // A second grab with the same style, so that a paint from layouts already kept is compared
    // too.
    tree.viewport()->update();
    EXPECT_EQ(tree.grab().toImage(), before);
    tree.setStyle(nullptr);
}

TEST(ProgramStyle, SettingUpTwiceKeepsTheSameStyleWithTheBoxPicturesMadeOnceIdle) {
    zb::SetUpProgramPainting();
    auto* style = dynamic_cast<zb::ProgramStyle*>(QApplication::style());
    // The style must be a ProgramStyle after set-up, since the checks below use its Keeps. The
    // test stops here if the cast fails.
    ASSERT_TRUE(style);
    zb::SetUpProgramPainting();
    EXPECT_EQ(QApplication::style(), style);
    // Set-up itself must not make the pictures, as that would hold up the start. They come with
    // the events handled next, which is why the same question is asked again after processEvents.
    EXPECT_FALSE(style->Keeps(QStyle::SP_DialogNoButton));
    QApplication::processEvents();
    for (const auto icon : {QStyle::SP_MessageBoxQuestion, QStyle::SP_MessageBoxCritical, QStyle::SP_DialogYesButton,
                            QStyle::SP_DialogNoButton, QStyle::SP_DialogCancelButton}) {
        EXPECT_TRUE(style->Keeps(icon)) << icon;
    }
}

}  // namespace
}  // namespace zbtest
