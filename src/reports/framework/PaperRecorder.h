// The printing control of the paper reports: a PaperSurface that records
// what is drawn into a ReportDocument, measuring text with a TextMeasurer.
// The ended document stays for printing, preview, PDF and saving until the
// next document starts or a saved one is loaded.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "reports/framework/PaperSurface.h"
#include "reports/framework/ReportDocument.h"

namespace zb {

// Error codes of the control. Code 5 is the one the main window passes over.
enum : int { kPaperNoError = 0, kPaperNoDocument = 1, kPaperIgnorable = 5 };

// The lines of a text between its line feeds; a carriage return before a
// line feed goes with it.
std::vector<std::string_view> SplitPaperLines(std::string_view text);

// The lines a text takes in a box of the given width: broken at its own line
// feeds (carriage returns dropped) and, with word wrap, between words; a
// word wider than the box is broken between characters.
std::vector<std::string> WrapPaperText(TextMeasurer& measurer, const PaperFont& font, std::string_view text,
                                       double width, bool wordWrap);

class PaperRecorder : public PaperSurface {
public:
    explicit PaperRecorder(TextMeasurer& measurer) : measurer_(measurer) {}

    // The page setup: paper size, margins and the orientation the user chose.
    const PageSetup& Setup() const { return setup_; }
    void SetSetup(const PageSetup& setup);

    // The ended document; empty (no pages) before the first one.
    const ReportDocument& Document() const { return finished_; }
    bool HasDocument() const { return !finished_.pages.empty(); }
    void LoadDocument(ReportDocument doc) { finished_ = std::move(doc); }
    bool DocumentOpen() const { return open_; }
    // The page being drawn (for tests and the writers' checks).
    const ReportDocument& DocumentInProgress() const { return doc_; }

    // Called with the code and description when an operation fails.
    std::function<void(int, const std::string&)> OnError;

    void StartDoc() override;
    void NewPage() override;
    void EndDoc() override;
    void KillDoc() override;
    PaperOrientation Orientation() const override { return setup_.orientation; }
    void SetOrientation(PaperOrientation orientation) override { setup_.orientation = orientation; }
    void SetPhysicalPage(bool on) override { physicalPage_ = on; }
    void SetPreviewGuides(bool on) override { previewGuides_ = on; }
    void SetDocumentTitle(std::string_view title) override { title_ = std::string(title); }

    const PaperFont& Font() const override { return font_; }
    void SetFontName(std::string_view name) override { font_.name = std::string(name); }
    void SetFontSize(double points) override;
    void SetFontBold(bool on) override { font_.bold = on; }
    void SetFontItalic(bool on) override { font_.italic = on; }
    void SetFontStrikethru(bool on) override { font_.strikethru = on; }
    void SetTextColor(std::int32_t color) override { textColor_ = color; }
    void SetTextAlign(PaperAlign align) override { align_ = align; }
    PaperAlign TextAlign() const override { return align_; }

    void SetFillColor(std::int32_t color) override { fillColor_ = color; }
    void SetFillStyle(FillStyle style) override { fillStyle_ = style; }
    void SetPenColor(std::int32_t color) override { penColor_ = color; }
    void SetPenWidth(double twips) override { penWidth_ = twips; }
    void SetPenStyle(PenStyle style) override { penStyle_ = style; }
    std::int32_t TextColor() const { return textColor_; }
    std::int32_t FillColor() const { return fillColor_; }
    FillStyle FillStyleNow() const { return fillStyle_; }
    std::int32_t PenColor() const { return penColor_; }
    double PenWidth() const { return penWidth_; }
    PenStyle PenStyleNow() const { return penStyle_; }

    double CurrentX() const override { return x_; }
    double CurrentY() const override { return y_; }
    void SetCurrentX(double x) override { x_ = x; }
    void SetCurrentY(double y) override { y_ = y; }

    double TextWidth(std::string_view text) override;
    double TextHeight(std::string_view text) override;
    void PrintText(std::string_view text) override;
    double TextBox(std::string_view text, double left, double top, double width, double height, bool wordWrap,
                   bool measureOnly, bool shaded) override;
    void DrawLine(double x1, double y1, double x2, double y2) override;
    void DrawRectangle(double x1, double y1, double x2, double y2) override;

    double PageWidth() const override;
    double PageHeight() const override;
    double MarginLeft() const override { return setup_.marginLeft; }
    double MarginTop() const override { return setup_.marginTop; }
    double MarginRight() const override { return setup_.marginRight; }
    double MarginBottom() const override { return setup_.marginBottom; }

    int ErrorCode() const override { return error_; }
    std::string ErrorDescription() const override { return errorText_; }

private:
    PaperPage* Page();  // the open page, or null after reporting the error
    void AddPage();
    void Fail(int code, const std::string& description);
    void AddText(PaperPage& page, double x, double y, const std::string& line);

    TextMeasurer& measurer_;
    PageSetup setup_;
    ReportDocument doc_;
    ReportDocument finished_;
    bool open_ = false;
    std::string title_;
    bool previewGuides_ = false;
    bool physicalPage_ = false;

    PaperFont font_;
    std::int32_t fontIndex_ = -1;  // of font_ in doc_, while it is unchanged
    PaperFont indexedFont_;
    std::int32_t textColor_ = 0;
    PaperAlign align_ = PaperAlign::Left;
    std::int32_t fillColor_ = 0xFFFFFF;
    FillStyle fillStyle_ = FillStyle::Transparent;
    std::int32_t penColor_ = 0;
    double penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    double x_ = 0;
    double y_ = 0;
    int error_ = kPaperNoError;
    std::string errorText_;
};

// Whole twips, halves to even.
std::int32_t RoundTwips(double value);

}  // namespace zb
