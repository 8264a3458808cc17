// Many raised panels drawn in a few painter calls: one fill per colour and
// one set of bevel lines per colour, pixel for pixel what a panel widget
// gives (its face filled, qDrawShadePanel over it, clipped to itself), as
// long as the panels do not overlap.
#pragma once

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <vector>

namespace zb {

class RaisedPanels {
public:
    // The panel's face `fill`, its upper and left edges `light`, its lower
    // and right edges `dark`, `lineWidth` pixels wide.
    void Add(const QRect& rect, const QColor& fill, const QColor& light, const QColor& dark, int lineWidth);
    void Draw(QPainter& painter);
    void Clear();

private:
    template <typename T>
    struct ByColor {
        QColor color;
        QList<T> items;
    };
    template <typename T>
    static QList<T>& For(std::vector<ByColor<T>>& groups, const QColor& color);

    struct Narrow {
        QRect rect;
        QColor fill, light, dark;
        int lineWidth;
    };
    // Too small for their bevel, whose lines would leave the panel: drawn
    // one by one, clipped.
    std::vector<Narrow> narrow_;
    std::vector<ByColor<QRect>> fills_;
    std::vector<ByColor<QLineF>> lightLines_;
    std::vector<ByColor<QLineF>> darkLines_;
};

}  // namespace zb
