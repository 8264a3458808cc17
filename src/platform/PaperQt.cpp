#include "platform/PaperQt.h"

#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "model/Errors.h"
#include "model/WholeFile.h"
#include "platform/StoredText.h"
#include "reports/options/StyleTabs.h"

namespace zb {

namespace {

// Qt's PDF writer deflates each page through two scratch buffers of ten
// megabytes (16 MB once rounded up) and frees them again. The C library gives blocks that size back
// to the system at once, so every page had its scratch memory mapped and
// cleared anew: most of a long report's writing time. While a document is
// written, freed memory stays in the heap for the next page; afterwards the
// usual limits come back, and the heap's top goes back to the system on the
// next free as usual. No malloc_trim: combing the whole heap page by page
// cost more than writing a long report's last pages.
class ScratchKeptInHeap {
public:
    ScratchKeptInHeap() {
#if defined(__GLIBC__)
        mallopt(M_MMAP_THRESHOLD, kKeptBlock);
        mallopt(M_TRIM_THRESHOLD, 2 * kKeptBlock);
#endif
    }
    ~ScratchKeptInHeap() {
#if defined(__GLIBC__)
        mallopt(M_MMAP_THRESHOLD, kUsualLimit);
        mallopt(M_TRIM_THRESHOLD, kUsualLimit);
#endif
    }
    ScratchKeptInHeap(const ScratchKeptInHeap&) = delete;
    ScratchKeptInHeap& operator=(const ScratchKeptInHeap&) = delete;

private:
    static constexpr int kKeptBlock = 32 << 20;   // above the writer's buffers, the C library's highest
    static constexpr int kUsualLimit = 128 << 10;  // the C library's own start value
};

}  // namespace

QString PaperFontFamily(std::string_view name) {
    // A blank or unknown name draws in the reports' default family, never in
    // whatever the machine's font set happens to offer for it.
    const QString family = FromStored(PreviewFontFamily(name));
    if (family.isEmpty() || !QFontDatabase::hasFamily(family)) return QString::fromLatin1(kPreviewFallbackFamily);
    return family;
}

QFont PaperQFont(const PaperFont& font) {
    QFont f(PaperFontFamily(font.name));
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * 20))));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setStrikeOut(font.strikethru);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

QColor PaperQColor(std::int32_t color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QtTextMeasurer::QtTextMeasurer() = default;
QtTextMeasurer::~QtTextMeasurer() = default;

QFontMetricsF& QtTextMeasurer::Metrics(const PaperFont& font) {
    if (lastMetrics_ && last_ == font) return *lastMetrics_;
    Key key{font.name, font.size, font.bold, font.italic};
    auto it = metrics_.find(key);
    if (it == metrics_.end()) {
        it = metrics_.emplace(key, std::make_unique<QFontMetricsF>(PaperQFont(font))).first;
    }
    last_ = font;
    lastMetrics_ = it->second.get();
    return *lastMetrics_;
}

double QtTextMeasurer::TextWidth(const PaperFont& font, std::string_view line) {
    if (line.empty()) return 0;
    return Metrics(font).horizontalAdvance(FromStored(line));
}

double QtTextMeasurer::LineHeight(const PaperFont& font) { return Metrics(font).height(); }

namespace {

// The Qt fonts of a document and their ascents, made once for all its pages:
// finding a font's family asks the system's font configuration each time.
struct DocumentFonts {
    explicit DocumentFonts(const ReportDocument& doc) {
        fonts.reserve(doc.fonts.size());
        for (const PaperFont& f : doc.fonts) {
            fonts.push_back(PaperQFont(f));
            ascents.push_back(QFontMetricsF(fonts.back()).ascent());
        }
    }
    std::vector<QFont> fonts;
    std::vector<double> ascents;
};

void PaintPage(QPainter& painter, const ReportDocument& doc, const PaperPage& page, bool withGuides,
               const DocumentFonts& documentFonts) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const std::vector<QFont>& fonts = documentFonts.fonts;
    const std::vector<double>& ascents = documentFonts.ascents;
    int currentFont = -1;
    const QTransform& t = painter.worldTransform();
    const double scale = std::hypot(t.m11(), t.m12());
    const double pixel = scale > 0 ? 1.0 / scale : 1.0;  // one device pixel in twips
    for (const PaperOp& op : page.ops) {
        switch (op.kind) {
            case PaperOpKind::Text: {
                if (op.font < 0 || static_cast<std::size_t>(op.font) >= fonts.size()) break;
                if (op.font != currentFont) {
                    painter.setFont(fonts[static_cast<std::size_t>(op.font)]);
                    currentFont = op.font;
                }
                painter.setPen(PaperQColor(op.color));
                painter.drawText(QPointF(op.x1, op.y1 + ascents[static_cast<std::size_t>(op.font)]),
                                 FromStored(op.text));
                break;
            }
            case PaperOpKind::Fill:
                painter.fillRect(QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2)).normalized(),
                                 PaperQColor(op.color));
                break;
            case PaperOpKind::Line:
            case PaperOpKind::Rectangle: {
                // At least one device pixel, drawn whole: a thin line on a
                // small preview stays solid in its colour, not a grey blur.
                QPen pen(PaperQColor(op.color));
                pen.setWidthF(std::max({1.0, static_cast<double>(op.penWidth), pixel}));
                painter.setRenderHint(QPainter::Antialiasing, false);
                pen.setStyle(op.penStyle == PenStyle::Dash  ? Qt::DashLine
                             : op.penStyle == PenStyle::Dot ? Qt::DotLine
                             : op.penStyle == PenStyle::None ? Qt::NoPen
                                                             : Qt::SolidLine);
                painter.setPen(pen);
                if (op.kind == PaperOpKind::Line) {
                    painter.drawLine(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2));
                } else {
                    painter.setBrush(op.fillColor >= 0 ? QBrush(PaperQColor(op.fillColor)) : QBrush(Qt::NoBrush));
                    painter.drawRect(QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2)).normalized());
                    painter.setBrush(Qt::NoBrush);
                }
                painter.setRenderHint(QPainter::Antialiasing, true);
                break;
            }
        }
    }
    if (withGuides && doc.previewGuides) {
        QPen guide(QColor(128, 128, 255));
        guide.setStyle(Qt::DotLine);
        guide.setWidthF(10);
        painter.setPen(guide);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(QPointF(doc.marginLeft, doc.marginTop),
                                QPointF(page.width - doc.marginRight, page.height - doc.marginBottom)));
    }
    painter.restore();
}

}  // namespace

void PaintPaperPage(QPainter& painter, const ReportDocument& doc, const PaperPage& page, bool withGuides) {
    PaintPage(painter, doc, page, withGuides, DocumentFonts(doc));
}

FileIdentity WritePdfFile(const ReportDocument& doc, const QString& path, const FontTableReader& readTable) {
    if (doc.pages.empty()) throw ZbError(ErrorNumber::BadFormat, "There is no report document to convert.");
    // The program's own replacing file: a failure names its cause (a full
    // disk as such), and the old file stays until the new one is whole.
    const auto fail = [](const Failure& f) { throw ZbError(f.number, f.description); };
    ReplacingFile file;
    if (auto f = file.Open(QFile::encodeName(path).toStdString())) fail(*f);
    if (const auto bytes = DirectPdfBytes(doc, readTable)) {
        if (auto f = file.Write(*bytes)) fail(*f);
    } else {
        // A font the direct writer cannot embed: Qt's writer draws the whole document.
        QByteArray drawn;
        {
            const ScratchKeptInHeap scratch;
            QBuffer buffer(&drawn);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            writer.setResolution(1440);
            writer.setTitle(FromStored(doc.title));
            writer.setCreator(QStringLiteral("Zembrook"));
            writer.setPageLayout(PdfPageLayout(doc.pages.front()));
            QPainter painter;
            if (!painter.begin(&writer)) throw ZbError(ErrorNumber::PathFileAccess, "The PDF file cannot be written.");
            const DocumentFonts fonts(doc);
            for (std::size_t i = 0; i < doc.pages.size(); ++i) {
                if (i > 0) {
                    writer.setPageLayout(PdfPageLayout(doc.pages[i]));
                    writer.newPage();
                }
                PaintPage(painter, doc, doc.pages[i], false, fonts);
            }
            painter.end();
        }
        if (auto f = file.Write(std::string_view(drawn.constData(), static_cast<std::size_t>(drawn.size())))) fail(*f);
    }
    if (auto f = file.Commit()) fail(*f);
    return *file.Committed();
}

void PrintPaperDocument(const ReportDocument& doc, QPrinter& printer) {
    if (doc.pages.empty()) throw ZbError(ErrorNumber::BadFormat, "There is no report document to print.");
    const ScratchKeptInHeap scratch;  // a printer job is written as PDF too
    printer.setFullPage(true);
    printer.setDocName(FromStored(doc.title));
    printer.setPageOrientation(doc.pages.front().orientation == PaperOrientation::Landscape
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer)) throw ZbError(ErrorNumber::DiskNotReady, "The printer cannot be started.");
    const DocumentFonts fonts(doc);
    for (std::size_t i = 0; i < doc.pages.size(); ++i) {
        if (i > 0) {
            printer.setPageOrientation(doc.pages[i].orientation == PaperOrientation::Landscape
                                           ? QPageLayout::Landscape
                                           : QPageLayout::Portrait);
            if (!printer.newPage()) throw ZbError(ErrorNumber::DiskNotReady, "The printer refused a new page.");
        }
        painter.resetTransform();
        painter.scale(printer.resolution() / 1440.0, printer.resolution() / 1440.0);
        PaintPage(painter, doc, doc.pages[i], false, fonts);
    }
    if (!painter.end()) throw ZbError(ErrorNumber::DiskNotReady, "The printer did not finish the document.");
}

}  // namespace zb
