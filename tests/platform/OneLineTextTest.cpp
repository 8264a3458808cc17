// One line of text drawn from a kept layout looks as QPainter::drawText
// draws it, on its first paint and on later ones, wherever the box is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

#include "platform/OneLineText.h"

namespace zbtest {
namespace {

// Paints on a fresh image with a fixed pen and background, so two results differ only through what
// `draw` does. The image is 240 by 60 in logical units; at ratio 2 it has 480 by 120 pixels, and
// the callers' coordinates stay the same.
QImage Drawn(const QFont& font, qreal ratio, const std::function<void(QPainter&)>& draw) {
    QImage image(QSize(240, 60) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(200, 220, 255));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(20, 30, 40));
    draw(painter);
    return image;
}

TEST(OneLineText, LooksAsThePaintersOwnDrawing) {
    QFont small(QStringLiteral("Arial"));
    small.setPointSizeF(8);
    QFont large = small;
    large.setPointSizeF(16.5);
    large.setBold(true);
    QFont underlined = small;
    underlined.setUnderline(true);
    const int vCenter = Qt::AlignVCenter | Qt::TextSingleLine;
    // The box is a size alone; its place comes from the loop below. The largest reach, 210 wide at
    // x 17 and 40 high at y 13, ends at 227 and 53, inside the 240 by 60 image.
    struct Case {
        QString text;
        QFont font;
        int flags;
        QSize box;
        qreal ratio;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("Northfield"), small, Qt::AlignLeft | vCenter, {120, 18}, 1},
        {QStringLiteral("Northfield"), large, Qt::AlignRight | vCenter, {200, 30}, 1},
        {QStringLiteral("(16)"), small, Qt::AlignRight | vCenter, {25, 25}, 1},
        {QStringLiteral("St. Mary's–Zoë"), large, Qt::AlignHCenter | vCenter, {210, 31}, 1},
        {QStringLiteral("Too long a name for its box"), large, Qt::AlignLeft | vCenter, {90, 20}, 1},
        {QStringLiteral("Too long, right"), large, Qt::AlignRight | vCenter, {60, 12}, 1},
        {QStringLiteral("Top"), small, Qt::AlignLeft | Qt::AlignTop, {50, 40}, 1},
        {QStringLiteral("Bottom"), small, Qt::AlignHCenter | Qt::AlignBottom, {50, 40}, 1},
        {QStringLiteral("Leading"), small, Qt::AlignLeading | vCenter, {80, 20}, 1},
        {QStringLiteral("\u0645\u0631\u062d\u0628\u0627 Ali"), small, Qt::AlignLeft | vCenter, {120, 18}, 1},
        {QStringLiteral("Sharp at two"), large, Qt::AlignRight | vCenter, {150, 27}, 2},
        // Handed to the painter as they are.
        {QStringLiteral("two\nlines"), small, Qt::AlignLeft | vCenter, {120, 40}, 1},
        {QStringLiteral(" spaced "), small, Qt::AlignRight | vCenter, {120, 18}, 1},
        {QStringLiteral("&Mnemonic"), small, Qt::AlignLeft | Qt::TextShowMnemonic, {120, 18}, 1},
        {QStringLiteral("Underlined"), underlined, Qt::AlignLeft | vCenter, {120, 18}, 1},
        {QStringLiteral("Wrapped words here"), small, Qt::AlignLeft | Qt::TextWordWrap, {60, 40}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // New for each case, so the first paint has no kept layout to start from and has to build
        // one.
        zb::OneLineText text;
        // The second and third paints come from the kept layout, the third
        // at another place.
        for (const QPoint at : {QPoint(4, 6), QPoint(4, 6), QPoint(17, 13)}) {
            const QRect box(at, c.box);
            // The painter's own drawing is made anew at each place and serves as the reference.
            // Images are compared pixel by pixel, so text that is shifted by one pixel or smoothed
            // differently fails the check.
            const QImage own = Drawn(c.font, c.ratio, [&](QPainter& p) { p.drawText(box, c.flags, c.text); });
            EXPECT_EQ(Drawn(c.font, c.ratio, [&](QPainter& p) { text.Draw(p, box, c.flags, c.text); }), own)
                << at.x() << "," << at.y();
        }
    }
}

// What was kept is laid out again when the text, font or box changes.
TEST(OneLineText, FollowsWhatChanges) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    QFont bold = font;
    bold.setBold(true);
    // One object serves all the steps, unlike in the test above, so each step after the first
    // meets the layout kept from the one before.
    zb::OneLineText text;
    // Right alignment ties the place of the text to the width of the box. With the box at x 5,
    // going from 100 to 70 wide moves its right edge from 105 to 75, so a layout kept for the old
    // width would show.
    const int flags = Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine;
    struct Step {
        QString text;
        QFont font;
        QSize box;
    };
    // Each step changes one thing and holds the others: first the text, then the font, then the
    // box. A failure therefore points to the change that was not noticed. The last step alters
    // both width and height, so the vertical centring has to follow too.
    for (const Step& s : {Step{QStringLiteral("Alpha"), font, {100, 20}}, Step{QStringLiteral("Beta"), font, {100, 20}},
                          Step{QStringLiteral("Beta"), bold, {100, 20}}, Step{QStringLiteral("Beta"), bold, {70, 26}}}) {
        SCOPED_TRACE(s.text.toStdString());
        const QRect box(QPoint(5, 5), s.box);
        // Both images use the step's font through Drawn, so the font reaches OneLineText by way of
        // the painter and not as an argument.
        EXPECT_EQ(Drawn(s.font, 1, [&](QPainter& p) { text.Draw(p, box, flags, s.text); }),
                  Drawn(s.font, 1, [&](QPainter& p) { p.drawText(box, flags, s.text); }));
    }
}

}  // namespace
}  // namespace zbtest
