/*
 * Paints the tool-bar and tree icons in code with QPainter, without image files. A key or an image
 * number selects a drawing function, and MakeIcon runs it once for each icon size and collects the
 * results in one QIcon. The drawings are put together from shared helpers, painted in order, so a
 * later part covers an earlier one. Helpers set the pen and brush they need and mostly leave them
 * changed, so a drawing must not count on the colours it had before a helper call. Icons are made
 * afresh on each request, and because they use QPixmap the Qt application object must exist first.
 */
#include "mainwindow/frame/ui/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>

namespace zb {

namespace {

// Every picture is drawn on a 32 x 32 grid and scaled to each size.
using Draw = std::function<void(QPainter&)>;

// The drawing runs five times, each time with a new painter, so it must give the same picture on
// every run.
QIcon MakeIcon(const Draw& draw) {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        QPixmap pm(size, size);
        // A new pixmap has undefined contents, so it is cleared before painting; transparent lets
        // the bar or tree show through.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // At 16 pixels the factor is 0.5, at 64 it is 2. The divisor must stay a floating-point
        // number: in whole numbers 16 / 32 would be 0 and nothing would be seen.
        p.scale(size / 32.0, size / 32.0);
        draw(p);
        // Painting has to end before the pixmap is handed on, as the painter is still active on it
        // until then.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

// The palette shared by the drawings. Variants come from lighter and darker, whose argument is a
// percentage: darker(110) divides the brightness by 1.1.
const QColor kInk(40, 48, 64);
const QColor kPaper(250, 250, 246);
const QColor kBlue(46, 110, 190);
const QColor kGreen(46, 150, 80);
const QColor kRed(200, 60, 50);
const QColor kGold(222, 170, 40);
const QColor kFolder(232, 190, 90);
const QColor kGrey(130, 136, 146);

// The width is in grid units and scales with the picture, so 1.6 becomes 0.8 pixels at size 16.
// Round caps carry a line half its width past both ends.
QPen Pen(const QColor& c, double w = 1.6) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// The cut corner measures 6 units whatever the page size, so w and h must be larger than that.
// With the defaults the top edge stops at x 19 and the slant runs down to (25, 9).
void Page(QPainter& p, double x = 7, double y = 3, double w = 18, double h = 25) {
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + w - 6, y);
    path.lineTo(x + w, y + 6);
    path.lineTo(x + w, y + h);
    path.lineTo(x, y + h);
    path.closeSubpath();
    p.setPen(Pen(kInk, 1.4));
    p.setBrush(kPaper);
    p.drawPath(path);
    // These two lines close the folded corner into a triangle.
    p.drawLine(QPointF(x + w - 6, y), QPointF(x + w - 6, y + 6));
    p.drawLine(QPointF(x + w - 6, y + 6), QPointF(x + w, y + 6));
}

// The first line lies at y itself. In the New picture y 13, three lines and a gap of 4 give lines
// at 13, 17 and 21.
void TextLines(QPainter& p, double x, double y, double w, int n, double gap = 4) {
    p.setPen(Pen(kGrey, 1.3));
    for (int i = 0; i < n; ++i) p.drawLine(QPointF(x, y + i * gap), QPointF(x + w, y + i * gap));
}

// The back with its tab is painted first and the front covers its lower part. By default the tab
// starts at y 10 and the front reaches from 16 to 26.
void Folder(QPainter& p, double x = 3, double y = 8, double w = 26, double h = 18) {
    p.setPen(Pen(kInk, 1.4));
    p.setBrush(kFolder.darker(110));
    QPainterPath back;
    back.moveTo(x, y + 2);
    back.lineTo(x + 9, y + 2);
    back.lineTo(x + 11, y + 5);
    back.lineTo(x + w, y + 5);
    back.lineTo(x + w, y + h);
    back.lineTo(x, y + h);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(kFolder);
    p.drawRect(QRectF(x, y + 8, w, h - 8));
}

void Disk(QPainter& p) {
    p.setPen(Pen(kInk, 1.4));
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(5, 5, 22, 22), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 5, 14, 8));
    p.setBrush(kGrey.lighter(130));
    p.drawRect(QRectF(10, 18, 12, 9));
}

// The point (cx, cy) lies between head and shoulders, and s scales the shape but not the outline.
// With cy 15 and s 1.3 the head is centred at y 8.5 and the body ends at 26.7.
void Person(QPainter& p, double cx, double cy, double s, const QColor& c) {
    p.setPen(Pen(kInk, 1.2));
    p.setBrush(c);
    p.drawEllipse(QPointF(cx, cy - 5 * s), 4 * s, 4 * s);
    QPainterPath body;
    body.moveTo(cx - 8 * s, cy + 9 * s);
    body.cubicTo(cx - 8 * s, cy, cx + 8 * s, cy, cx + 8 * s, cy + 9 * s);
    body.closeSubpath();
    p.drawPath(body);
}

// Sits at a fixed place in the lower right corner, so the main picture should be painted first.
// The horizontal stroke is common to both signs; anything but '+' shows a minus.
void Badge(QPainter& p, const QColor& c, char sign) {
    p.setPen(Pen(Qt::white, 1.2));
    p.setBrush(c);
    p.drawEllipse(QPointF(24, 23), 7, 7);
    p.setPen(Pen(Qt::white, 2.4));
    p.drawLine(QPointF(20.5, 23), QPointF(27.5, 23));
    if (sign == '+') p.drawLine(QPointF(24, 19.5), QPointF(24, 26.5));
}

void Pencil(QPainter& p, double x, double y) {
    // The shift and rotation would otherwise apply to whatever is painted next, so they are undone
    // at the end. After the turn the tip points down to the right, about 5.7 units from (x, y) in
    // both directions.
    p.save();
    p.translate(x, y);
    p.rotate(-45);
    p.setPen(Pen(kInk, 1.1));
    p.setBrush(kGold);
    p.drawRect(QRectF(-2.5, -10, 5, 14));
    p.setBrush(kPaper);
    QPolygonF tip;
    tip << QPointF(-2.5, 4) << QPointF(2.5, 4) << QPointF(0, 8);
    p.drawPolygon(tip);
    p.restore();
}

// Goes round in 16 steps of 22.5 degrees, alternating between the full radius and 0.72 of it. Each
// step ends at the angle where the next begins, which makes the straight flanks of the teeth. For
// r 8 the gaps lie at 5.76 and the hole has radius 2.4.
void Gear(QPainter& p, double cx, double cy, double r, const QColor& c) {
    QPainterPath path;
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        const double a = i * std::numbers::pi / teeth;
        const double rr = (i % 2 == 0) ? r : r * 0.72;
        const double a1 = a - std::numbers::pi / teeth / 2;
        const double a2 = a + std::numbers::pi / teeth / 2;
        const QPointF p1(cx + rr * std::cos(a1), cy + rr * std::sin(a1));
        const QPointF p2(cx + rr * std::cos(a2), cy + rr * std::sin(a2));
        if (i == 0) path.moveTo(p1); else path.lineTo(p1);
        path.lineTo(p2);
    }
    path.closeSubpath();
    path.addEllipse(QPointF(cx, cy), r * 0.3, r * 0.3);
    // With the odd-even rule the inner circle becomes a hole instead of being filled.
    path.setFillRule(Qt::OddEvenFill);
    p.setPen(Pen(kInk, 1.1));
    p.setBrush(c);
    p.drawPath(path);
}

// Two rounds of a bracket: four lines meeting in two, then one.
void Bracket(QPainter& p, const QColor& c, double x = 4, double y = 5, double w = 24, double h = 22) {
    p.setPen(Pen(c, 2.0));
    p.setBrush(Qt::NoBrush);
    // Three gaps separate the four lines. With the default height of 22 they lie at about 5, 12.3,
    // 19.7 and 27; the next round starts midway in each pair, and the last line lies at half
    // height.
    const double step = h / 3;
    const double x1 = x + w * 0.45;
    const double x2 = x + w * 0.8;
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF(x, y + i * step), QPointF(x1, y + i * step));
    p.drawLine(QPointF(x1, y), QPointF(x1, y + step));
    p.drawLine(QPointF(x1, y + 2 * step), QPointF(x1, y + 3 * step));
    p.drawLine(QPointF(x1, y + step / 2), QPointF(x2, y + step / 2));
    p.drawLine(QPointF(x1, y + 2.5 * step), QPointF(x2, y + 2.5 * step));
    p.drawLine(QPointF(x2, y + step / 2), QPointF(x2, y + 2.5 * step));
    p.drawLine(QPointF(x2, y + 1.5 * step), QPointF(x + w, y + 1.5 * step));
}

// The rim is at top and the foot ends 24 * s below it, so the default cup fills y 4 to 28.
void Trophy(QPainter& p, double cx = 16, double top = 4, double s = 1) {
    p.setPen(Pen(kInk, 1.2));
    p.setBrush(kGold);
    QPainterPath cup;
    cup.moveTo(cx - 8 * s, top);
    cup.lineTo(cx + 8 * s, top);
    cup.cubicTo(cx + 8 * s, top + 12 * s, cx + 3 * s, top + 14 * s, cx, top + 14 * s);
    cup.cubicTo(cx - 3 * s, top + 14 * s, cx - 8 * s, top + 12 * s, cx - 8 * s, top);
    p.drawPath(cup);
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
    // Starting at 90 gives the left half for this handle, starting at 270 the right half for the
    // other.
    p.drawArc(QRectF(cx - 12 * s, top + 1 * s, 6 * s, 7 * s), 90 * 16, 180 * 16);
    p.drawArc(QRectF(cx + 6 * s, top + 1 * s, 6 * s, 7 * s), 270 * 16, 180 * 16);
    p.setBrush(kGold.darker(120));
    p.drawRect(QRectF(cx - 1.5 * s, top + 14 * s, 3 * s, 6 * s));
    p.drawRect(QRectF(cx - 6 * s, top + 20 * s, 12 * s, 4 * s));
}

// In the projected form only the last bar differs, with a lighter fill and a dashed outline. Since
// it is the last, the dashed pen need not be reset inside the loop.
void Bars(QPainter& p, const QColor& c, bool projected) {
    p.setPen(Pen(kInk, 1.2));
    const double heights[] = {10, 18, 14, 22};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(projected && i == 3 ? c.lighter(150) : c);
        if (projected && i == 3) p.setPen(QPen(kInk, 1.2, Qt::DashLine));
        // The y axis points down, so a bar's top is 28 minus its height: the tallest starts at y
        // 6.
        p.drawRect(QRectF(4 + i * 6.5, 28 - heights[i], 5, heights[i]));
    }
    p.setPen(Pen(kInk, 1.4));
    p.drawLine(QPointF(3, 28.5), QPointF(29, 28.5));
}

void Globe(QPainter& p, double cx = 16, double cy = 16, double r = 12) {
    p.setPen(Pen(kInk, 1.3));
    p.setBrush(QColor(120, 180, 230));
    p.drawEllipse(QPointF(cx, cy), r, r);
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(kBlue.darker(130), 1.1));
    p.drawEllipse(QPointF(cx, cy), r * 0.45, r);
    p.drawLine(QPointF(cx - r, cy), QPointF(cx + r, cy));
    p.drawLine(QPointF(cx, cy - r), QPointF(cx, cy + r));
    // At half the radius the circle is 0.866 r wide to either side, so 0.85 keeps the line just
    // inside the outline.
    p.drawLine(QPointF(cx - r * 0.85, cy - r * 0.5), QPointF(cx + r * 0.85, cy - r * 0.5));
    p.drawLine(QPointF(cx - r * 0.85, cy + r * 0.5), QPointF(cx + r * 0.85, cy + r * 0.5));
}

void Envelope(QPainter& p, double x = 3, double y = 8, double w = 26, double h = 17) {
    p.setPen(Pen(kInk, 1.3));
    p.setBrush(kPaper);
    p.drawRect(QRectF(x, y, w, h));
    p.drawLine(QPointF(x, y), QPointF(x + w / 2, y + h * 0.6));
    p.drawLine(QPointF(x + w, y), QPointF(x + w / 2, y + h * 0.6));
}

// The head's size is fixed, with its point at the end position, so it does not shrink for a short
// arrow.
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& c) {
    p.setPen(Pen(c, 2.6));
    p.drawLine(from, to);
    // The direction comes from atan2, which also copes with vertical arrows. The head's edges run
    // back 6 units at 0.5 radians to either side: for the Open arrow ending at (16, 3) its base
    // lies near y 8.3, about 2.9 left and right.
    const double a = std::atan2(to.y() - from.y(), to.x() - from.x());
    const double l = 6;
    QPolygonF head;
    head << to << QPointF(to.x() - l * std::cos(a - 0.5), to.y() - l * std::sin(a - 0.5))
         << QPointF(to.x() - l * std::cos(a + 0.5), to.y() - l * std::sin(a + 0.5));
    p.setBrush(c);
    p.setPen(Pen(c, 1));
    p.drawPolygon(head);
}

void Letter(QPainter& p, const QString& text, const QRectF& r, const QColor& c, int px = 14) {
    QFont f = p.font();
    f.setBold(true);
    // A pixel size is scaled by the painter like any other length, whereas a point size would also
    // depend on the screen's resolution.
    f.setPixelSize(px);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, text);
}

// Heights and knob positions are paired by index, and each knob is centred on its line.
void Sliders(QPainter& p) {
    p.setPen(Pen(kInk, 1.6));
    const double ys[] = {8, 16, 24};
    const double knobs[] = {20, 10, 16};
    for (int i = 0; i < 3; ++i) {
        p.drawLine(QPointF(5, ys[i]), QPointF(27, ys[i]));
        p.setBrush(i == 1 ? kBlue : kGreen);
        p.drawRoundedRect(QRectF(knobs[i] - 2.5, ys[i] - 4, 5, 8), 1.5, 1.5);
    }
}

void Wand(QPainter& p) {
    p.setPen(Pen(kInk, 3.0));
    p.drawLine(QPointF(6, 27), QPointF(19, 14));
    QPainterPath star;
    const QPointF c(23, 9);
    // Ten points at steps of 36 degrees alternate between radius 7 and 3, giving five spikes. With
    // y pointing down, the starting angle of minus 90 degrees puts the first spike on top, at (23,
    // 2).
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? 7 : 3;
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0) star.moveTo(pt); else star.lineTo(pt);
    }
    star.closeSubpath();
    p.setPen(Pen(kInk, 1.0));
    p.setBrush(kGold);
    p.drawPath(star);
}

void Check(QPainter& p, const QColor& c) {
    p.setPen(Pen(c, 3.4));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(14, 22);
    path.lineTo(19, 27);
    path.lineTo(29, 15);
    p.drawPath(path);
}

void Network(QPainter& p) {
    p.setPen(Pen(kInk, 1.4));
    p.drawLine(QPointF(16, 11), QPointF(16, 19));
    p.drawLine(QPointF(7, 19), QPointF(25, 19));
    p.drawLine(QPointF(7, 19), QPointF(7, 22));
    p.drawLine(QPointF(25, 19), QPointF(25, 22));
    p.setBrush(kBlue);
    p.drawRect(QRectF(11, 3, 10, 8));
    p.setBrush(kGreen);
    p.drawRect(QRectF(2, 22, 10, 7));
    p.drawRect(QRectF(20, 22, 10, 7));
}

// The slices span 140, 80 and 140 degrees, 360 together. Each starts where the one before ended,
// so changing one span means moving the next start.
void Pie(QPainter& p) {
    p.setPen(Pen(kInk, 1.2));
    const QRectF r(4, 4, 24, 24);
    p.setBrush(kBlue);
    p.drawPie(r, 90 * 16, 140 * 16);
    p.setBrush(kGold);
    p.drawPie(r, 230 * 16, 80 * 16);
    p.setBrush(kGreen);
    p.drawPie(r, 310 * 16, 140 * 16);
}

void Stack(QPainter& p) {
    // Counts down so that the rear sheets are painted first and the front one, at (5, 3), covers
    // them. The text lines then fall on the front sheet.
    for (int i = 2; i >= 0; --i) {
        p.setPen(Pen(kInk, 1.2));
        p.setBrush(kPaper);
        p.drawRect(QRectF(5 + i * 3, 3 + i * 3, 17, 21));
    }
    TextLines(p, 9, 10, 10, 3);
}

void HelpMark(QPainter& p) {
    p.setPen(Pen(kInk, 1.3));
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(16, 16), 13, 13);
    Letter(p, QStringLiteral("?"), QRectF(3, 3, 26, 26), Qt::white, 20);
}

// The table is built on the first call and kept. The transparent comparison std::less<> lets a
// string_view be looked up without making a string of it.
const std::map<std::string, Draw, std::less<>>& ToolDrawings() {
    static const std::map<std::string, Draw, std::less<>> drawings{
        {"New", [](QPainter& p) { Page(p); TextLines(p, 10, 13, 11, 3); }},
        {"Open", [](QPainter& p) { Folder(p); Arrow(p, {16, 20}, {16, 3}, kGreen); }},
        {"Save", [](QPainter& p) { Disk(p); }},
        {"Preferences", [](QPainter& p) { Sliders(p); }},
        {"Setup", [](QPainter& p) { Bracket(p, kInk, 2, 4, 20, 18); Gear(p, 23, 23, 8, kGrey.lighter(120)); }},
        {"EntryStyle", [](QPainter& p) { Page(p, 4, 3, 18, 25); TextLines(p, 7, 12, 11, 3); Pencil(p, 22, 17); }},
        {"Options", [](QPainter& p) {
             p.setPen(Pen(kInk, 1.3));
             p.setBrush(kPaper);
             // The boxes lie at y 5, 13 and 21. The text lines at 8 and 16 meet the middle of the
             // first two, and the tick fills the third row.
             for (int i = 0; i < 3; ++i) p.drawRect(QRectF(4, 5 + i * 8, 6, 6));
             Check(p, kGreen);
             TextLines(p, 13, 8, 14, 1);
             TextLines(p, 13, 16, 9, 1);
         }},
        {"Pairings", [](QPainter& p) { Bracket(p, kBlue); }},
        {"Results", [](QPainter& p) { Bracket(p, kInk, 2, 4, 19, 20); Trophy(p, 24, 14, 0.6); }},
        {"NewWebSite", [](QPainter& p) { Globe(p, 14, 14, 11); Badge(p, kGreen, '+'); }},
        {"NewPlayer", [](QPainter& p) { Person(p, 13, 15, 1.2, kBlue); Badge(p, kGreen, '+'); }},
        {"DeletePlayer", [](QPainter& p) { Person(p, 13, 15, 1.2, kBlue); Badge(p, kRed, '-'); }},
        {"UpdatePlayer", [](QPainter& p) { Person(p, 13, 15, 1.2, kBlue); Pencil(p, 24, 19); }},
        {"CurrentStandings", [](QPainter& p) { Bars(p, kBlue, false); }},
        {"ProjectedStandings", [](QPainter& p) { Bars(p, kGreen, true); }},
        {"ChampionsSummary", [](QPainter& p) { Pie(p); }},
        {"ReportOptions", [](QPainter& p) { Page(p, 4, 3, 18, 25); TextLines(p, 7, 12, 11, 3); Gear(p, 23, 23, 8, kGrey.lighter(120)); }},
        {"ReportPackage", [](QPainter& p) { Stack(p); }},
        {"PoolOrganizer", [](QPainter& p) {
             Folder(p, 2, 2, 18, 13);
             Folder(p, 12, 15, 18, 13);
             // Links the upper folder's bottom edge, at y 15, to the left side of the lower
             // folder.
             p.setPen(Pen(kInk, 1.2));
             p.drawLine(QPointF(6, 15), QPointF(6, 25));
             p.drawLine(QPointF(6, 25), QPointF(12, 25));
         }},
        {"Import", [](QPainter& p) { Folder(p, 3, 10, 26, 18); Arrow(p, {29, 3}, {17, 17}, kGreen); }},
        {"LoadPairingsResults", [](QPainter& p) { Bracket(p, kBlue, 8, 5, 22, 22); Arrow(p, {1, 16}, {11, 16}, kGreen); }},
        {"SetupWizard", [](QPainter& p) { Wand(p); }},
        {"PickVerification", [](QPainter& p) { Bracket(p, kInk, 2, 4, 19, 18); Check(p, kGreen); }},
        {"FTPManager", [](QPainter& p) {
             p.setPen(Pen(kInk, 1.3));
             p.setBrush(kGrey.lighter(140));
             p.drawRect(QRectF(3, 4, 12, 24));
             TextLines(p, 6, 9, 6, 3, 5);
             Arrow(p, {22, 28}, {22, 6}, kGreen);
             Arrow(p, {28, 6}, {28, 28}, kBlue);
         }},
        {"BuildWebSite", [](QPainter& p) { Page(p, 3, 3, 17, 23); TextLines(p, 6, 12, 10, 3); Globe(p, 22, 22, 8); }},
        {"CreateMiniPool", [](QPainter& p) { Bracket(p, kInk, 2, 4, 20, 18); Letter(p, QStringLiteral("2"), QRectF(16, 14, 16, 18), kRed, 16); }},
        {"CreateRepickPool", [](QPainter& p) {
             Bracket(p, kInk, 2, 4, 20, 18);
             p.setPen(Pen(kGreen, 2.4));
             p.setBrush(Qt::NoBrush);
             // The arc runs from 30 to 310 degrees and leaves a gap on the right. The arrow there
             // is so short that little more than its head is seen.
             p.drawArc(QRectF(16, 16, 13, 13), 30 * 16, 280 * 16);
             Arrow(p, {27, 15}, {28.5, 19}, kGreen);
         }},
        {"Email", [](QPainter& p) { Envelope(p); }},
        {"Network", [](QPainter& p) { Network(p); }},
        {"PickDisk", [](QPainter& p) { Disk(p); Arrow(p, {16, 1}, {16, 12}, kGreen); }},
        {"DeployWeb", [](QPainter& p) { Globe(p, 14, 17, 11); Arrow(p, {20, 10}, {30, 2}, kGreen); }},
        {"Help", [](QPainter& p) { HelpMark(p); }},
    };
    return drawings;
}

}  // namespace

QIcon ToolBarIcon(std::string_view key) {
    const auto& drawings = ToolDrawings();
    const auto it = drawings.find(key);
    // The key has to match exactly, capitals included.
    if (it != drawings.end()) return MakeIcon(it->second);
    // An unknown key still gets a visible picture, an outlined square, so its button does not come
    // out blank.
    return MakeIcon([](QPainter& p) {
        p.setPen(Pen(kInk));
        p.drawRect(QRectF(6, 6, 20, 20));
    });
}

// Images 6 and 7 are the same bracket in red and green.
QIcon TreeImage(int image) {
    switch (image) {
        case 1: return MakeIcon([](QPainter& p) { Trophy(p, 16, 3, 1.05); });
        case 4: return MakeIcon([](QPainter& p) {
            Person(p, 11, 14, 1.0, kGreen);
            Person(p, 21, 17, 1.0, kBlue);
        });
        case 5: return MakeIcon([](QPainter& p) { Person(p, 16, 15, 1.3, kBlue); });
        case 6: return MakeIcon([](QPainter& p) { Bracket(p, kRed.darker(110)); });
        case 7: return MakeIcon([](QPainter& p) { Bracket(p, kGreen.darker(110)); });
        case 8: return MakeIcon([](QPainter& p) { Globe(p); });
        // A number without a picture gives a null icon, not the square that ToolBarIcon falls back
        // on.
        default: return {};
    }
}

}  // namespace zb
