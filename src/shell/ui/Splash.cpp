/*
 * Draws the product picture in code and shows it in a frameless window while start-up waits. The
 * constructor sizes the window from the screen's resolution and renders the picture once into a
 * label. Showing the window starts a timer, whose handler takes the callback out of the object and
 * runs it. An empty callback leaves the window a plain picture with no timer running.
 */
#include "shell/ui/Splash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

namespace zb {

namespace {

// Twips (1/1440 inch) to pixels at the screen's logical resolution.
int Px(int twips, qreal dpi) { return qRound(twips * dpi / 1440.0); }

// One half of a 16-line bracket, narrowing towards the middle.
void DrawHalfBracket(QPainter& p, const QRectF& area, bool mirrored) {
    // Four rounds take 16 lines to 8, 4, 2 and 1, which makes five columns of lines, hence levels
    // + 1 in the column width.
    const int levels = 4;
    const int lines = 1 << levels;
    const qreal colWidth = area.width() / (levels + 1);
    std::vector<qreal> ys(lines);
    // Each line sits in the middle of its slot: a height of 160 gives 5, 15, 25 and so on to 155.
    for (int i = 0; i < lines; ++i) ys[i] = area.top() + area.height() * (i + 0.5) / lines;
    // Distances count from the outer edge, so the same loop draws both halves.
    const auto x = [&](qreal fromEdge) { return mirrored ? area.right() - fromEdge : area.left() + fromEdge; };
    for (int level = 0; level <= levels; ++level) {
        const qreal x0 = x(level * colWidth);
        const qreal x1 = x((level + 1) * colWidth);
        for (qreal y : ys) p.drawLine(QPointF(x0, y), QPointF(x1, y));
        // The last column holds a single line with no partner to join.
        if (level == levels) break;
        std::vector<qreal> next;
        for (std::size_t i = 0; i + 1 < ys.size(); i += 2) {
            p.drawLine(QPointF(x1, ys[i]), QPointF(x1, ys[i + 1]));
            // The next round's line starts midway between its pair, so 5 and 15 lead to 10.
            next.push_back((ys[i] + ys[i + 1]) / 2);
        }
        ys = next;
    }
}

}  // namespace

QPixmap Splash::ProductPicture(QSize size, qreal devicePixelRatio) {
    // The pixmap is allocated in physical pixels, 600 x 400 for a size of 300 x 200 at ratio 2.
    // With the ratio set on it, the drawing below keeps to device-independent units.
    QPixmap pix(size * devicePixelRatio);
    pix.setDevicePixelRatio(devicePixelRatio);
    pix.fill(Qt::white);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(size));
    const QColor navy(0x1f, 0x3f, 0x6b);
    const QColor orange(0xe0, 0x7a, 0x1f);

    QPen bracketPen(QColor(0x9d, 0xb3, 0xcf), 1.4);
    bracketPen.setCapStyle(Qt::FlatCap);
    p.setPen(bracketPen);
    const qreal side = r.width() * 0.27;
    DrawHalfBracket(p, QRectF(r.left() + 8, r.top() + 10, side, r.height() - 20), false);
    DrawHalfBracket(p, QRectF(r.right() - 8 - side, r.top() + 10, side, r.height() - 20), true);

    // The champion's line in the middle.
    p.setPen(QPen(orange, 2.2));
    // The brackets have equal margins of 10 above and below, so their last lines also end at this
    // height and the orange lines continue them.
    const qreal midY = r.top() + r.height() / 2;
    p.drawLine(QPointF(r.left() + 8 + side, midY), QPointF(r.left() + side + 34, midY));
    p.drawLine(QPointF(r.right() - 8 - side, midY), QPointF(r.right() - side - 34, midY));

    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(qRound(r.height() * 0.17));
    title.setBold(true);
    p.setFont(title);
    p.setPen(navy);
    // Boxes are placed relative to the middle line. At height 200 the title box spans 48 to 92 and
    // the tag line box 110 to 130, leaving the line at 100 clear.
    const QRectF titleBox(r.left(), midY - r.height() * 0.26, r.width(), r.height() * 0.22);
    p.drawText(titleBox, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Zembrook"));

    QFont small(QStringLiteral("Liberation Sans"));
    small.setPixelSize(qRound(r.height() * 0.062));
    p.setFont(small);
    p.setPen(QColor(0x55, 0x60, 0x6e));
    const QRectF tagBox(r.left(), midY + r.height() * 0.05, r.width(), r.height() * 0.1);
    p.drawText(tagBox, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Tournament pool manager"));
    p.setPen(QColor(0x8a, 0x93, 0x9e));
    const QRectF versionBox(r.left(), r.bottom() - r.height() * 0.13, r.width(), r.height() * 0.1);
    p.drawText(versionBox, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Starting..."));
    return pix;
}

Splash::Splash(std::function<void()> runStartupSteps, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), runStartupSteps_(std::move(runStartupSteps)) {
    setObjectName("Splash");
    // RunStartup holds the splash as a local variable, so closing it must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen != nullptr ? screen->logicalDotsPerInch() : 96.0;
    const qreal ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    // At 96 dpi this gives 381 x 225 pixels, and the picture below takes 375 x 210 of it, 8 pixels
    // down.
    setFixedSize(Px(5715, dpi), Px(3375, dpi));

    SplashPic = new QLabel(this);
    SplashPic->setObjectName("SplashPic");
    SplashPic->setGeometry(0, Px(120, dpi), Px(5625, dpi), Px(3150, dpi));
    SplashPic->setPixmap(ProductPicture(SplashPic->size(), ratio));

    STart_Timer = new QTimer(this);
    STart_Timer->setObjectName("STart_Timer");
    STart_Timer->setInterval(4000);
    connect(STart_Timer, &QTimer::timeout, this, &Splash::STart_Timer_Timer);

    if (screen != nullptr) move(screen->availableGeometry().center() - rect().center());
}

void Splash::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Loaded: the start-up steps wait for the timer, so the picture paints first.
    if (!STart_Timer->isActive() && runStartupSteps_) STart_Timer->start();
}

void Splash::STart_Timer_Timer() {
    // The timer repeats by default. It is stopped before the steps run, as a message box among
    // them could run an event loop in which it would fire again.
    STart_Timer->stop();
    auto steps = std::move(runStartupSteps_);
    // A moved-from std::function has an unspecified state; clearing it also keeps a later
    // showEvent from starting the timer again.
    runStartupSteps_ = nullptr;  // the steps run once per program run
    if (steps) steps();
}

}  // namespace zb
