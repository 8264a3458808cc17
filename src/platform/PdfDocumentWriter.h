// A paper document written straight to PDF: each text one run of glyphs in
// a TrueType subset embedded once per face, rules and boxes as paths, one
// compressed content stream per page. It draws what Qt's painter draws on
// its own PDF writer, without shaping every text and placing every glyph.
#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <functional>
#include <optional>
#include <string>

#include "reports/framework/ReportDocument.h"

class QRawFont;

namespace zb {

// One table of a font, empty when the font has none. Tests stand in for
// fonts that this machine lacks.
using FontTableReader = std::function<QByteArray(const QRawFont& font, const char* tag)>;
QByteArray ReadFontTable(const QRawFont& font, const char* tag);

// The page's size with its orientation, as the PDF page is made: the
// portrait size turned, so viewers see a landscape page as such.
QPageLayout PdfPageLayout(const PaperPage& page);

// The bytes of the PDF file. Nothing when a font cannot be embedded this
// way (PostScript outlines, a variable font, a style or a character Qt
// would take from another face): Qt's own writer then writes the document.
std::optional<std::string> DirectPdfBytes(const ReportDocument& doc, const FontTableReader& readTable = ReadFontTable);

}  // namespace zb
