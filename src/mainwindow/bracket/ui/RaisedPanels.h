// Many raised panels drawn as plain rectangle fills, grouped by colour:
// pixel for pixel what a panel widget gives (its face filled,
// qDrawShadePanel over it, clipped to itself), as long as the panels do
// not overlap.
#pragma once

#include <QColor>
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
    struct ByColor {
        QColor color;
        QList<QRect> rects;
    };
    static QList<QRect>& For(std::vector<ByColor>& groups, const QColor& color);

    struct Narrow {
        QRect rect;
        QColor fill, light, dark;
        int lineWidth;
    };
    // Too small for their bevel, whose lines would leave the panel: drawn
    // one by one, clipped.
    std::vector<Narrow> narrow_;
    std::vector<ByColor> faces_;
    std::vector<ByColor> edges_;    // upper and left, light
    std::vector<ByColor> shadows_;  // lower and right, dark
};

}  // namespace zb
