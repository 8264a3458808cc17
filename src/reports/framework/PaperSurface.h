// The printing control as the paper reports use it: one document of pages,
// drawn in twips (1/1440 inch) with y growing downwards. The recording
// surface builds a ReportDocument; Qt replays it on PDF, printer and preview.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zb {

enum class PaperOrientation : std::uint8_t { Portrait = 0, Landscape = 1 };

// A paper report's document life: started, a new page, closed (ended, or
// discarded when the run was stopped).
enum class PaperAction { Start, NewPage, Close };
enum class PaperAlign : std::uint8_t { Left = 0, Center = 1, Right = 2 };
enum class FillStyle : std::uint8_t { Transparent = 0, Solid = 1 };
enum class PenStyle : std::uint8_t { Solid = 0, Dash = 1, Dot = 2, None = 3 };

struct PaperFont {
    std::string name = "Arial";
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool strikethru = false;
    bool operator==(const PaperFont&) const = default;
};

// Measures text in a font, independent of any screen: one line's width and
// the height of one line, both in twips.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual double TextWidth(const PaperFont& font, std::string_view line) = 0;
    virtual double LineHeight(const PaperFont& font) = 0;
};

// The page and its margins in twips, as the page setup leaves them;
// width and height are those of the portrait page.
struct PageSetup {
    double width = 12240;  // US Letter
    double height = 15840;
    double marginLeft = 1440;
    double marginTop = 1440;
    double marginRight = 1440;
    double marginBottom = 1440;
    PaperOrientation orientation = PaperOrientation::Portrait;
};

class PaperSurface {
public:
    virtual ~PaperSurface() = default;

    // Document life; one document at a time. Orientation applies to the
    // pages started after it is set.
    virtual void StartDoc() = 0;
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;
    virtual void KillDoc() = 0;
    virtual PaperOrientation Orientation() const = 0;
    virtual void SetOrientation(PaperOrientation orientation) = 0;
    virtual void SetPhysicalPage(bool on) = 0;
    virtual void SetPreviewGuides(bool on) = 0;
    virtual void SetDocumentTitle(std::string_view title) = 0;

    // Text style of what is printed next; colours are colour numbers
    // (red + 256 x green + 65536 x blue).
    virtual const PaperFont& Font() const = 0;
    virtual void SetFontName(std::string_view name) = 0;
    virtual void SetFontSize(double points) = 0;
    virtual void SetFontBold(bool on) = 0;
    virtual void SetFontItalic(bool on) = 0;
    virtual void SetFontStrikethru(bool on) = 0;
    virtual void SetTextColor(std::int32_t color) = 0;
    virtual void SetTextAlign(PaperAlign align) = 0;
    virtual PaperAlign TextAlign() const = 0;

    // Boxes and lines.
    virtual void SetFillColor(std::int32_t color) = 0;
    virtual void SetFillStyle(FillStyle style) = 0;
    virtual void SetPenColor(std::int32_t color) = 0;
    virtual void SetPenWidth(double twips) = 0;
    virtual void SetPenStyle(PenStyle style) = 0;

    // Where the next text goes; printing does not move the current y.
    virtual double CurrentX() const = 0;
    virtual double CurrentY() const = 0;
    virtual void SetCurrentX(double x) = 0;
    virtual void SetCurrentY(double y) = 0;

    // Measuring in the current font; a text's height counts its lines.
    virtual double TextWidth(std::string_view text) = 0;
    virtual double TextHeight(std::string_view text) = 0;

    virtual void PrintText(std::string_view text) = 0;
    // A text in a box. With word wrap the text breaks into lines inside the
    // width, without it only at its own line feeds; a height of 0 takes the
    // text's own height. Measure only draws nothing; shaded fills the box
    // with the fill colour. Returns the height the text needs.
    virtual double TextBox(std::string_view text, double left, double top, double width, double height,
                           bool wordWrap, bool measureOnly, bool shaded) = 0;
    virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void DrawRectangle(double x1, double y1, double x2, double y2) = 0;

    // Page geometry of the current orientation.
    virtual double PageWidth() const = 0;
    virtual double PageHeight() const = 0;
    virtual double MarginLeft() const = 0;
    virtual double MarginTop() const = 0;
    virtual double MarginRight() const = 0;
    virtual double MarginBottom() const = 0;

    // Not 0 after a failed operation, until the next document starts.
    virtual int ErrorCode() const = 0;
    virtual std::string ErrorDescription() const = 0;
};

}  // namespace zb
