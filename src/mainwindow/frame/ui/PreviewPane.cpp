/*
 * Lays a row of small hand-drawn buttons over the report view and turns clicks on them into zoom
 * changes or calls to the owner's callbacks. A button follows the mouse itself: its Tag says
 * whether a release would fire, and its pressed flag chooses the border colours. The pane wires
 * the buttons up once in its constructor, and they stay hidden until ConfigureButtons shows and
 * places them. A resize fits the view first and then places visible buttons again.
 */
#include "mainwindow/frame/ui/PreviewPane.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "model/Errors.h"

namespace zb {

namespace {

// The five pictures: magnifier with plus, with minus, open folder, diskette, question mark.
void DrawPicture(QPainter& p, int index, const QRectF& r) {
    // Sizes are fractions of r, so the pictures scale with the button. An index above 3 draws the
    // question mark.
    p.setRenderHint(QPainter::Antialiasing);
    const double w = r.width(), h = r.height();
    const QPointF o = r.topLeft();
    if (index <= 1) {
        // For a button of 20 by 14 pixels, r is 16 by 12 and the lens 12 * 0.62 = 7.44 pixels
        // across.
        const double d = std::min(w, h) * 0.62;
        const QRectF lens(o.x() + w * 0.18, o.y() + h * 0.08, d, d);
        p.setPen(QPen(Qt::black, 1.2));
        p.setBrush(QColor(220, 235, 255));
        p.drawEllipse(lens);
        p.setPen(QPen(QColor(90, 60, 20), 2));
        // The handle starts 0.35 d right of and below the centre, about 0.495 d away and so
        // practically on the rim.
        p.drawLine(lens.center() + QPointF(d * 0.35, d * 0.35), QPointF(o.x() + w * 0.85, o.y() + h * 0.92));
        p.setPen(QPen(Qt::black, 1.2));
        const QPointF c = lens.center();
        p.drawLine(c - QPointF(d * 0.25, 0), c + QPointF(d * 0.25, 0));
        // Both magnifiers have the level stroke; the upright one turns the minus into a plus.
        if (index == 0) p.drawLine(c - QPointF(0, d * 0.25), c + QPointF(0, d * 0.25));
    } else if (index == 2) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(QRectF(o.x() + w * 0.15, o.y() + h * 0.3, w * 0.7, h * 0.55));
        p.drawRect(QRectF(o.x() + w * 0.15, o.y() + h * 0.18, w * 0.3, h * 0.12));
    } else if (index == 3) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(60, 60, 140));
        p.drawRect(QRectF(o.x() + w * 0.2, o.y() + h * 0.1, w * 0.6, h * 0.8));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(o.x() + w * 0.32, o.y() + h * 0.1, w * 0.36, h * 0.3));
    } else {
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(static_cast<int>(h * 0.85));
        p.setFont(f);
        p.setPen(QColor(0, 0, 160));
        p.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
    }
}

}  // namespace

PreviewButton::PreviewButton(int index, QWidget* parent) : QWidget(parent), index_(index) {
    setObjectName(QStringLiteral("picBtn(%1)").arg(index));
    // Qt does not clear the background with this attribute, so paintEvent has to cover the whole
    // widget, which its fillRect does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, move events come only while a mouse button is held.
    setMouseTracking(false);
}

void PreviewButton::DrawPreviewButtonBorder(bool pressed) {
    pressed_ = pressed;
    update();
}

void PreviewButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    DrawPicture(p, index_, QRectF(rect()).adjusted(2, 1, -2, -1));
    // Smoothing would blur the one-pixel border lines.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    // Top and left edges one colour, right and bottom one pixel inside the other.
    p.setPen(pressed_ ? dark : light);
    // The right and bottom lines are drawn later and so take over the shared top right and bottom
    // left corners.
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(pressed_ ? light : dark);
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
}

void PreviewButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    Tag = QStringLiteral("*");
    DrawPreviewButtonBorder(true);
}

// While the button is held Qt keeps sending moves from outside the widget. Dragging off clears Tag
// and raises the button; dragging back arms it again.
void PreviewButton::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    const QPointF pos = event->position();
    const bool outside = pos.x() < 0 || pos.y() < 0 || pos.x() > width() || pos.y() > height();
    Tag = outside ? QString() : QStringLiteral("*");
    DrawPreviewButtonBorder(!outside);
}

void PreviewButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The action runs before the redraw, so the button stays drawn pressed until it returns.
    if (Tag == QLatin1String("*")) Run();
    Tag.clear();
    DrawPreviewButtonBorder(false);
}

// Qt delivers the second press of a double click here instead of to mousePressEvent. With the
// mouse still, Tag stays empty and the second release does not fire, so a double click runs the
// action twice: at the first release and here.
void PreviewButton::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) Run();
}

void PreviewButton::Run() {
    if (Action) Action();
}

PreviewPane::PreviewPane(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PreviewPane"));
    view_ = new PreviewView(this);
    for (int i = 0; i < 5; ++i) {
        auto* b = new PreviewButton(i, this);
        b->hide();
        buttons_[static_cast<std::size_t>(i)] = b;
        // The callbacks are looked up at the click, so the owner may set them after construction.
        // Exceptions derived from std::exception are stopped here, before they reach Qt's event
        // handling, and go to OnFailure if it is set.
        b->Action = [this, i] {
            try {
                switch (i) {
                    case 0: view_->SetZoom(view_->Zoom() + view_->ZoomStep()); break;
                    case 1: view_->SetZoom(view_->Zoom() - view_->ZoomStep()); break;
                    case 2: if (OnOpen) OnOpen(); break;
                    case 3: if (OnSave) OnSave(); break;
                    default: if (OnHelp) OnHelp(); break;
                }
            } catch (const std::exception& e) {
                if (OnFailure) {
                    OnFailure(FailureText("An error occurred during the double click event.", FailureOf(e)));
                }
            }
        };
    }
    buttons_[0]->setToolTip(QStringLiteral("Zoom In"));
    buttons_[1]->setToolTip(QStringLiteral("Zoom Out"));
    buttons_[2]->setToolTip(QStringLiteral("Open Report"));
    buttons_[3]->setToolTip(QStringLiteral("Save Report"));
    buttons_[4]->setToolTip(QStringLiteral("Help"));
    close_ = new QPushButton(QStringLiteral("Close"), this);
    close_->setObjectName(QStringLiteral("BUT_Close"));
    close_->hide();
    connect(close_, &QPushButton::clicked, this, [this] {
        if (OnClose) OnClose();
    });
}

// Any non-zero flag shows the buttons and places them afresh from the view's current position.
void PreviewPane::ConfigureButtons(int flag) {
    const bool shown = flag != 0;
    for (auto* b : buttons_) b->setVisible(shown);
    close_->setVisible(shown);
    if (!shown) return;
    // Pixels as the screen has them; twips at its resolution.
    const double tx = 1440.0 / logicalDpiX();
    const QPoint origin = view_->geometry().topLeft();
    for (int i = 0; i < 5; ++i) {
        PreviewButton* b = buttons_[static_cast<std::size_t>(i)];
        // The buttons start at 210, 234, 258, 282 and 306 from the view's left edge, leaving gaps
        // of 4 pixels.
        b->setGeometry(origin.x() + 24 * i + 210, origin.y() + 2, 20, 14);
        // Clearing Tag drops a press in progress, so its release does not run the action.
        b->Tag.clear();
        b->raise();
        b->update();
    }
    // At 96 dpi a pixel is 15 twips: 4300 / 15 rounds to 287, plus 50 gives 337, to the right of
    // the last picture button's end at 326. The top is 30 / 15 = 2 pixels down.
    close_->setGeometry(origin.x() + static_cast<int>(std::lround(4300 / tx)) + 50,
                        origin.y() + static_cast<int>(std::lround(30 / (1440.0 / logicalDpiY()))), 50, 14);
    close_->raise();
}

void PreviewPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Must come before ConfigureButtons, which takes its origin from the view's geometry.
    view_->setGeometry(rect());
    if (close_->isVisible()) ConfigureButtons(-1);
}

}  // namespace zb
