// The preview of the printing control's document: its pages one below the
// other at the zoom factor, drawn only where they are in view, so a long
// document opens at once.
#pragma once

#include <QAbstractScrollArea>
#include <vector>

#include "reports/framework/ReportDocument.h"

namespace zb {

class PreviewView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit PreviewView(QWidget* parent = nullptr);

    // The document shown; it must outlive the view or be replaced.
    void SetDocument(const ReportDocument* doc);
    const ReportDocument* Document() const { return doc_; }

    // Zoom in percent of the real size, and the step the zoom buttons take.
    double Zoom() const { return zoom_; }
    void SetZoom(double percent);
    int ZoomStep() const { return zoomStep_; }
    void SetZoomStep(int step) { zoomStep_ = step; }

    // Pages painted by the last paint event (the ones in view).
    int PagesPaintedLastTime() const { return paintedLastTime_; }
    // The rectangle of a page in the viewport, at the current scroll; empty
    // for a page too far away for the viewport's coordinates.
    QRect PageRect(std::size_t page) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A page in content pixels: a long document at a high zoom runs far past
    // what an int holds, so positions down the document are 64-bit.
    struct PageBox {
        qint64 top = 0;
        int left = 0, width = 0, height = 0;
        qint64 Bottom() const { return top + height; }  // one past the last row
    };

    double Scale() const;  // pixels per twip
    void Relayout();
    // The content row at the top of the viewport: the scroll bar counts in
    // steps of scrollUnit_ rows, so its int range covers any document.
    qint64 ScrollTop() const;

    const ReportDocument* doc_ = nullptr;
    double zoom_ = 75;
    int zoomStep_ = 25;
    std::vector<PageBox> pages_;  // in content coordinates
    qint64 contentHeight_ = 0;
    int contentWidth_ = 0;
    qint64 scrollUnit_ = 1;
    int paintedLastTime_ = 0;
};

}  // namespace zb
