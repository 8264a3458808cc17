/*
 * Draws a single line of text from a cached QTextLayout, so repeated paints skip the shaping. Draw
 * first asks Plain whether the request is simple enough and otherwise passes it straight to the
 * painter. It then rebuilds the cached LaidOut if an input differs, and finally draws the line at
 * the box's corner plus the cached offset. One object holds one layout, so alternating texts
 * through it lays out anew each time.
 */
#include "platform/OneLineText.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>

namespace zb {

struct OneLineText::LaidOut {
    QString text;
    QFont font;
    int dpi;
    Qt::LayoutDirection direction;
    QSize size;
    int flags;
    QTextLayout layout;
    // Where the line starts from the box's corner, and whether it overflows
    // the box (then it is clipped to it).
    QPointF start;
    bool overflows;
};

namespace {

constexpr int kPlainFlags = Qt::AlignHorizontal_Mask & ~Qt::AlignJustify;
// A flag outside this set, such as Qt::TextWordWrap or AlignJustify, makes Plain refuse the text.
constexpr int kHandledFlags = kPlainFlags | Qt::AlignVertical_Mask | Qt::TextSingleLine;

bool Plain(const QPainter& painter, int flags, const QString& text) {
    // The empty test must come first, since front() and back() below need a character.
    if (text.isEmpty() || (flags & ~kHandledFlags) || painter.layoutDirection() == Qt::RightToLeft) return false;
    const QFont& font = painter.font();
    if (font.underline() || font.strikeOut() || font.overline()) return false;
    if (text.front().isSpace() || text.back().isSpace()) return false;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x9c || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            return false;
        }
    }
    return true;
}

int Dpi(const QPainter& painter) { return painter.device() ? painter.device()->logicalDpiY() : 0; }

}  // namespace

// Defaulted here because the unique_ptr needs the complete LaidOut to delete it, and the header
// only declares it.
OneLineText::OneLineText() = default;
OneLineText::~OneLineText() = default;
OneLineText::OneLineText(OneLineText&&) noexcept = default;
OneLineText& OneLineText::operator=(OneLineText&&) noexcept = default;

void OneLineText::Draw(QPainter& painter, const QRect& rect, int flags, const QString& text) {
    if (!Plain(painter, flags, text)) {
        painter.drawText(rect, flags, text);
        return;
    }
    const QFont& font = painter.font();
    LaidOut* l = laidOut_.get();
    // The box's position and the pen are not compared: both apply at drawing time, so a moved or
    // recoloured text reuses its layout.
    if (!l || l->text != text || l->flags != flags || l->size != rect.size() || l->dpi != Dpi(painter) ||
        l->direction != painter.layoutDirection() || l->font != font) {
        laidOut_ = std::make_unique<LaidOut>();
        l = laidOut_.get();
        l->text = text;
        l->font = font;
        l->dpi = Dpi(painter);
        l->direction = painter.layoutDirection();
        l->size = rect.size();
        l->flags = flags;
        // As the painter lays out a line: in the painter's direction (left
        // to right, or as the text runs), left aligned in a line as wide as
        // it needs, its height from the font's ascent and descent, then
        // placed in the box by the flags.
        QTextOption option;
        option.setTextDirection(l->direction);
        option.setAlignment(Qt::AlignLeft);
        l->layout.setText(text);
        l->layout.setFont(font);
        l->layout.setTextOption(option);
        // Without this QTextLayout drops most of its shaping data at endLayout(), and later draws
        // would have to shape again.
        l->layout.setCacheEnabled(true);
        l->layout.beginLayout();
        QTextLine line = l->layout.createLine();
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        l->layout.endLayout();
        const qreal height = line.ascent() + line.descent();
        const qreal width = line.naturalTextWidth();
        const qreal advance = line.horizontalAdvance();
        const int aligned = QStyle::visualAlignment(l->direction, Qt::Alignment(flags));
        // With neither flag the line stays at the top. A 14 high line in a 20 high box gets y = 6
        // at the bottom and 3 when centred.
        qreal y = 0;
        if (aligned & Qt::AlignBottom) {
            y = rect.height() - height;
        } else if (aligned & Qt::AlignVCenter) {
            y = (rect.height() - height) / 2;
        }
        // The advance places the text, while the natural width only serves the overflow test; the
        // two can differ.
        qreal boundsX = 0;
        qreal x = 0;
        if (aligned & Qt::AlignRight) {
            boundsX = rect.width() - width;
            x = rect.width() - advance;
        } else if (aligned & Qt::AlignHCenter) {
            boundsX = (rect.width() - width) / 2;
            x = (rect.width() - advance) / 2;
        }
        l->start = QPointF(x, y);
        // Measured from the box's corner, so it holds wherever the box moves. A 14 high line
        // centred in a 10 high box starts at y = -2 and overflows.
        l->overflows = !QRectF(QPointF(0, 0), QSizeF(rect.size())).contains(QRectF(boundsX, y, width, height));
    }
    const QPointF at = QPointF(rect.topLeft()) + l->start;
    if (l->overflows) {
        painter.save();
        // Intersecting keeps the clip the caller already set, and save and restore stop this one
        // from reaching later drawing.
        painter.setClipRect(QRectF(rect), Qt::IntersectClip);
        l->layout.lineAt(0).draw(&painter, at);
        painter.restore();
    } else {
        l->layout.lineAt(0).draw(&painter, at);
    }
}

}  // namespace zb
