#include "reports/framework/ui/PreviewView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "platform/PaperQt.h"

namespace zb {

namespace {
constexpr int kGap = 16;  // pixels around and between pages
}

PreviewView::PreviewView(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("vp"));
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);
}

void PreviewView::SetDocument(const ReportDocument* doc) {
    doc_ = doc;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    Relayout();
}

void PreviewView::SetZoom(double percent) {
    zoom_ = std::clamp(percent, 10.0, 400.0);
    Relayout();
}

double PreviewView::Scale() const { return zoom_ / 100.0 * logicalDpiX() / 1440.0; }

void PreviewView::Relayout() {
    pages_.clear();
    int y = kGap;
    int widest = 0;
    if (doc_) {
        const double s = Scale();
        pages_.reserve(doc_->pages.size());
        for (const PaperPage& page : doc_->pages) {
            const int w = std::max(1, static_cast<int>(std::lround(page.width * s)));
            const int h = std::max(1, static_cast<int>(std::lround(page.height * s)));
            pages_.emplace_back(0, y, w, h);
            widest = std::max(widest, w);
            y += h + kGap;
        }
    }
    content_ = QSize(widest + 2 * kGap, y);
    for (QRect& r : pages_) r.moveLeft(kGap + (widest - r.width()) / 2);
    verticalScrollBar()->setRange(0, std::max(0, content_.height() - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setRange(0, std::max(0, content_.width() - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    viewport()->update();
}

QRect PreviewView::PageRect(std::size_t page) const {
    if (page >= pages_.size()) return {};
    return pages_[page].translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

void PreviewView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Relayout();
}

void PreviewView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), QColor(128, 128, 128));
    paintedLastTime_ = 0;
    if (!doc_) return;
    // A new run on the same printing control restarts the document under the
    // view: lay its pages out again rather than paint pages it no longer has.
    if (pages_.size() != doc_->pages.size()) Relayout();
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QRect visible = event->rect().translated(scroll);
    // Pages lie top to bottom: find the first one in view, paint until past it.
    auto first = std::lower_bound(pages_.begin(), pages_.end(), visible.top(),
                                  [](const QRect& r, int top) { return r.bottom() < top; });
    const double s = Scale();
    for (auto it = first; it != pages_.end() && it->top() <= visible.bottom(); ++it) {
        const std::size_t i = static_cast<std::size_t>(it - pages_.begin());
        const QRect r = it->translated(-scroll);
        painter.fillRect(r.translated(3, 3), QColor(64, 64, 64));
        painter.fillRect(r, Qt::white);
        painter.save();
        painter.setClipRect(r);
        painter.translate(r.topLeft());
        painter.scale(s, s);
        PaintPaperPage(painter, *doc_, doc_->pages[i], true);
        painter.restore();
        ++paintedLastTime_;
    }
}

}  // namespace zb
