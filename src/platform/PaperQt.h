// The paper document on Qt: text measured with QFontMetricsF on pixel-sized
// fonts at 1 pixel per twip (the 1440-dpi reference, whatever the screen),
// and a document replayed with QPainter on the PDF writer, a printer or the
// preview.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/PdfDocumentWriter.h"
#include "model/PlaceIdentity.h"
#include "reports/framework/PaperSurface.h"
#include "reports/framework/ReportDocument.h"

class QFontMetricsF;
class QPainter;
class QPrinter;

namespace zb {

// The family a paper font draws in: the usual office names by their
// installed equivalents; a blank or unknown name by the reports' default.
QString PaperFontFamily(std::string_view name);
// The Qt font of a paper font, one pixel per twip.
QFont PaperQFont(const PaperFont& font);
// A colour number (red + 256 x green + 65536 x blue).
QColor PaperQColor(std::int32_t color);

class QtTextMeasurer : public TextMeasurer {
public:
    QtTextMeasurer();
    ~QtTextMeasurer() override;
    double TextWidth(const PaperFont& font, std::string_view line) override;
    double LineHeight(const PaperFont& font) override;

private:
    QFontMetricsF& Metrics(const PaperFont& font);
    using Key = std::tuple<std::string, double, bool, bool>;
    std::map<Key, std::unique_ptr<QFontMetricsF>> metrics_;
    PaperFont last_;
    QFontMetricsF* lastMetrics_ = nullptr;
};

// Draws one page in twips; the painter's transform maps twips to the device.
// Guides (the margins, dotted) are drawn only when asked and the document has them.
void PaintPaperPage(QPainter& painter, const ReportDocument& doc, const PaperPage& page, bool withGuides = false);

// Writes the document as a PDF file, one PDF page per page with its own size
// and orientation; the old file stays when writing fails. Throws ZbError.
// The file as written.
FileIdentity WritePdfFile(const ReportDocument& doc, const QString& path,
                          const FontTableReader& readTable = ReadFontTable);

// Prints every page on the printer as it is set up. Throws ZbError.
void PrintPaperDocument(const ReportDocument& doc, QPrinter& printer);

}  // namespace zb
