#include "mainwindow/bracket/ui/RaisedPanels.h"

#include <qdrawutil.h>

namespace zb {

template <typename T>
QList<T>& RaisedPanels::For(std::vector<ByColor<T>>& groups, const QColor& color) {
    // A handful of colours at most: the grey face, a highlight or two.
    for (ByColor<T>& g : groups) {
        if (g.color == color) return g.items;
    }
    groups.push_back({color, {}});
    return groups.back().items;
}

void RaisedPanels::Add(const QRect& rect, const QColor& fill, const QColor& light, const QColor& dark,
                       int lineWidth) {
    const int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    if (w <= 0 || h <= 0) return;
    if (w < 2 * lineWidth || h < 2 * lineWidth) {
        narrow_.push_back({rect, fill, light, dark, lineWidth});
        return;
    }
    For(fills_, fill).append(rect);
    // The edges as qDrawShadePanel lays them out for a raised panel.
    QList<QLineF>& lights = For(lightLines_, light);
    int x1 = x, y1 = y, x2 = x + w - 2, y2 = y;
    for (int i = 0; i < lineWidth; ++i) lights.append(QLineF(x1, y1++, x2--, y2++));  // top
    x2 = x1;
    y1 = y + h - 2;
    for (int i = 0; i < lineWidth; ++i) lights.append(QLineF(x1++, y1, x2++, y2--));  // left
    QList<QLineF>& darks = For(darkLines_, dark);
    x1 = x;
    y1 = y2 = y + h - 1;
    x2 = x + w - 1;
    for (int i = 0; i < lineWidth; ++i) darks.append(QLineF(x1++, y1--, x2, y2--));  // bottom
    x1 = x2;
    y1 = y;
    y2 = y + h - lineWidth - 1;
    for (int i = 0; i < lineWidth; ++i) darks.append(QLineF(x1--, y1++, x2--, y2));  // right
}

void RaisedPanels::Draw(QPainter& painter) {
    painter.save();
    for (const auto& g : fills_) {
        for (const QRect& r : g.items) painter.fillRect(r, g.color);
    }
    for (const auto* lines : {&lightLines_, &darkLines_}) {
        for (const auto& g : *lines) {
            painter.setPen(g.color);
            painter.drawLines(g.items);
        }
    }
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
    fills_.clear();
    lightLines_.clear();
    darkLines_.clear();
}

}  // namespace zb
