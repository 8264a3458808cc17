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
    // The rectangle of a page in the viewport, at the current scroll.
    QRect PageRect(std::size_t page) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double Scale() const;  // pixels per twip
    void Relayout();

    const ReportDocument* doc_ = nullptr;
    double zoom_ = 75;
    int zoomStep_ = 25;
    std::vector<QRect> pages_;  // in content coordinates
    QSize content_;
    int paintedLastTime_ = 0;
};

}  // namespace zb
