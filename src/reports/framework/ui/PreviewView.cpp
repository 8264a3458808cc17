/*
 * Lays out a report document's pages in one column, each centred on the widest, and paints those
 * that meet the exposed area. Relayout turns page sizes and zoom into boxes in content pixels and
 * sets the scroll bars; a new document, a new zoom, a resize and a changed page count all lead to
 * it. ScrollTop and PageRect bring scroll bar steps back to content and viewport coordinates for
 * paintEvent.
 */
#include "reports/framework/ui/PreviewView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <limits>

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
    // Reset before Relayout, which otherwise keeps the old scroll position.
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    Relayout();
}

void PreviewView::SetZoom(double percent) {
    zoom_ = std::clamp(percent, 10.0, 400.0);
    Relayout();
}

// An inch has 1440 twips. At 75 percent and 96 dpi this is 0.05, so a page 12240 twips wide
// becomes 612 pixels.
double PreviewView::Scale() const { return zoom_ / 100.0 * logicalDpiX() / 1440.0; }

void PreviewView::Relayout() {
    pages_.clear();
    qint64 y = kGap;
    int widest = 0;
    if (doc_) {
        const double s = Scale();
        pages_.reserve(doc_->pages.size());
        for (const PaperPage& page : doc_->pages) {
            PageBox box;
            box.top = y;
            box.width = std::max(1, static_cast<int>(std::lround(page.width * s)));
            box.height = std::max(1, static_cast<int>(std::lround(page.height * s)));
            pages_.push_back(box);
            widest = std::max(widest, box.width);
            y += box.height + kGap;
        }
    }
    contentHeight_ = y;
    contentWidth_ = widest + 2 * kGap;
    // Needs a second pass because the widest page is known only after the loop. With a widest page
    // of 600, one of 400 starts at 16 + 100 = 116.
    for (PageBox& b : pages_) b.left = kGap + (widest - b.width) / 2;

    // Rows past the viewport's height, counted in units the scroll bar holds.
    const qint64 rows = std::max<qint64>(0, contentHeight_ - viewport()->height());
    constexpr qint64 kMostSteps = std::numeric_limits<int>::max() / 2;
    // Must be read before scrollUnit_ changes, since the scroll bar's value still counts in the
    // old unit.
    const qint64 oldTop = ScrollTop();
    // Rounded up: up to 1073741823 rows the unit is 1, and one row more makes it 2.
    scrollUnit_ = std::max<qint64>(1, (rows + kMostSteps - 1) / kMostSteps);
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, static_cast<int>((rows + scrollUnit_ - 1) / scrollUnit_));
    v->setPageStep(std::max(1, static_cast<int>(viewport()->height() / scrollUnit_)));
    // A unit above 40 would divide to 0 and leave the arrows dead, hence the minimum of 1.
    v->setSingleStep(std::max(1, static_cast<int>(40 / scrollUnit_)));
    v->setValue(static_cast<int>(std::min<qint64>(oldTop / scrollUnit_, v->maximum())));
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth_ - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    viewport()->update();
}

qint64 PreviewView::ScrollTop() const {
    // The range is rounded up to whole units, so the last step can point past the end; the minimum
    // holds it at the last full view.
    return std::min(static_cast<qint64>(verticalScrollBar()->value()) * scrollUnit_,
                    std::max<qint64>(0, contentHeight_ - viewport()->height()));
}

QRect PreviewView::PageRect(std::size_t page) const {
    if (page >= pages_.size()) return {};
    const PageBox& b = pages_[page];
    const qint64 top = b.top - ScrollTop();
    // Half the int range leaves room for adding the page's height and the shadow's offset.
    if (top < std::numeric_limits<int>::min() / 2 || top > std::numeric_limits<int>::max() / 2) return {};
    return QRect(b.left - horizontalScrollBar()->value(), static_cast<int>(top), b.width, b.height);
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
    const qint64 scrollTop = ScrollTop();
    const qint64 visibleTop = scrollTop + event->rect().top();
    const qint64 visibleBottom = scrollTop + event->rect().bottom();
    // Pages lie top to bottom: find the first one in view, paint until past it.
    auto first = std::lower_bound(pages_.begin(), pages_.end(), visibleTop,
                                  [](const PageBox& b, qint64 top) { return b.Bottom() <= top; });
    const double s = Scale();
    for (auto it = first; it != pages_.end() && it->top <= visibleBottom; ++it) {
        const std::size_t i = static_cast<std::size_t>(it - pages_.begin());
        const QRect r = PageRect(i);
        // Drawn first, so the white page covers all but a 3 pixel shadow at the right and bottom.
        painter.fillRect(r.translated(3, 3), QColor(64, 64, 64));
        painter.fillRect(r, Qt::white);
        painter.save();
        // Set before the translation and scaling because the rectangle is in viewport pixels;
        // restore() undoes all three for the next page.
        painter.setClipRect(r);
        painter.translate(r.topLeft());
        painter.scale(s, s);
        PaintPaperPage(painter, *doc_, doc_->pages[i], true);
        painter.restore();
        ++paintedLastTime_;
    }
}

}  // namespace zb
