#include "mainwindow/bracket/ui/RaisedPanels.h"

#include <algorithm>

#include <qdrawutil.h>

namespace zb {

namespace {

// A bevel line runs along a row or a column, one pixel wide: the rectangle
// of its pixels, filled, draws what the pen would without the stroker's
// work per pixel.
QRect LinePixels(int x1, int y1, int x2, int y2) {
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
}

}  // namespace

QList<QRect>& RaisedPanels::For(std::vector<ByColor>& groups, const QColor& color) {
    // A handful of colours at most: the grey face, a highlight or two.
    for (ByColor& g : groups) {
        if (g.color == color) return g.rects;
    }
    groups.push_back({color, {}});
    return groups.back().rects;
}

void RaisedPanels::Add(const QRect& rect, const QColor& fill, const QColor& light, const QColor& dark,
                       int lineWidth) {
    const int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    if (w <= 0 || h <= 0) return;
    if (w < 2 * lineWidth || h < 2 * lineWidth) {
        narrow_.push_back({rect, fill, light, dark, lineWidth});
        return;
    }
    For(faces_, fill).append(rect);
    // The edges as qDrawShadePanel lays them out for a raised panel.
    QList<QRect>& lights = For(edges_, light);
    int x1 = x, y1 = y, x2 = x + w - 2, y2 = y;
    for (int i = 0; i < lineWidth; ++i) lights.append(LinePixels(x1, y1++, x2--, y2++));  // top
    x2 = x1;
    y1 = y + h - 2;
    for (int i = 0; i < lineWidth; ++i) lights.append(LinePixels(x1++, y1, x2++, y2--));  // left
    QList<QRect>& darks = For(shadows_, dark);
    x1 = x;
    y1 = y2 = y + h - 1;
    x2 = x + w - 1;
    for (int i = 0; i < lineWidth; ++i) darks.append(LinePixels(x1++, y1--, x2, y2--));  // bottom
    x1 = x2;
    y1 = y;
    y2 = y + h - lineWidth - 1;
    for (int i = 0; i < lineWidth; ++i) darks.append(LinePixels(x1--, y1++, x2--, y2));  // right
}

void RaisedPanels::Draw(QPainter& painter) {
    // Faces, then light edges, then dark ones, as each panel draws them.
    for (const auto* groups : {&faces_, &edges_, &shadows_}) {
        for (const ByColor& g : *groups) {
            for (const QRect& r : g.rects) painter.fillRect(r, g.color);
        }
    }
    if (narrow_.empty()) return;
    painter.save();
    for (const Narrow& n : narrow_) {
        painter.setClipRect(n.rect);
        painter.fillRect(n.rect, n.fill);
        QPalette pal;
        pal.setColor(QPalette::Light, n.light);
        pal.setColor(QPalette::Dark, n.dark);
        qDrawShadePanel(&painter, n.rect, pal, false, n.lineWidth);
    }
    painter.restore();
}

void RaisedPanels::Clear() {
    narrow_.clear();
    faces_.clear();
    edges_.clear();
    shadows_.clear();
}

}  // namespace zb
