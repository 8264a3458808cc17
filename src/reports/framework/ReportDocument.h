// A finished paper report: pages of drawing operations in whole twips, the
// form in which the paper reports are kept, replayed and saved as ".zbd".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/FileHandle.h"
#include "reports/framework/PaperSurface.h"

namespace zb {

enum class PaperOpKind : std::uint8_t {
    Text = 0,      // one line of text, (x1, y1) its top left corner
    Line = 1,      // (x1, y1) to (x2, y2) with the pen
    Rectangle = 2, // outline with the pen, filled when fill is set
    Fill = 3,      // area filled with the colour, no outline
};

struct PaperOp {
    PaperOpKind kind = PaperOpKind::Text;
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::int32_t color = 0;      // text, pen or fill colour
    std::int32_t fillColor = -1; // rectangle fill; -1 none
    std::int32_t penWidth = 1;
    PenStyle penStyle = PenStyle::Solid;
    std::int32_t font = -1;      // index into the document's fonts (text)
    std::string text;            // stored text, one line
    bool operator==(const PaperOp&) const = default;
};

struct PaperPage {
    PaperOrientation orientation = PaperOrientation::Portrait;
    std::int32_t width = 12240;  // of the page as it stands (landscape is wider)
    std::int32_t height = 15840;
    std::vector<PaperOp> ops;
    bool operator==(const PaperPage&) const = default;
};

struct ReportDocument {
    std::string title;
    bool previewGuides = false;
    bool physicalPage = false;
    std::int32_t marginLeft = 1440, marginTop = 1440, marginRight = 1440, marginBottom = 1440;
    std::vector<PaperFont> fonts;
    std::vector<PaperPage> pages;
    bool operator==(const ReportDocument&) const = default;

    // Index of the font in `fonts`, added when new.
    std::int32_t FontIndex(const PaperFont& font);
};

// The ".zbd" bytes of a document, and the document back from them. A
// foreign, truncated, damaged or newer file throws ZbError (BadFormat).
std::string EncodeReportDocument(const ReportDocument& doc);
ReportDocument DecodeReportDocument(const std::string& bytes);

// Where the bytes of a ".zbd" come from as they are read, in order.
class ReportDocumentSource {
public:
    virtual ~ReportDocumentSource() = default;
    // The bytes there are in all.
    virtual std::uint64_t Size() = 0;
    // Up to n of the next bytes; 0 at the end. A failure throws ZbError.
    virtual std::size_t ReadSome(char* out, std::size_t n) = 0;
};

// The document read from a source: its head (magic, version, the length
// against the source's size) is checked before anything past it is read,
// and the rest is read a piece at a time as it is decoded, so no more is
// held than the document holds. Refused as DecodeReportDocument refuses.
ReportDocument ReadReportDocument(ReportDocumentSource& in);

// A report file opened for reading; it tells how much of it was read.
class ReportFileSource : public ReportDocumentSource {
public:
    explicit ReportFileSource(const std::filesystem::path& path);  // throws ZbError
    std::uint64_t Size() override { return size_; }
    std::size_t ReadSome(char* out, std::size_t n) override;
    std::uint64_t BytesRead() const { return read_; }

private:
    FileHandle file_;
    std::uint64_t size_ = 0;
    std::uint64_t read_ = 0;
};

// Whole-file save (temporary file renamed over the target) and load;
// failures throw ZbError.
void SaveReportDocument(const ReportDocument& doc, const std::filesystem::path& path);
ReportDocument LoadReportDocument(const std::filesystem::path& path);

}  // namespace zb
