/*
 * Records drawing calls as lists of operations, page by page, in whole twips, and measures and
 * wraps text with the measurer's widths. StartDoc opens a document with its first page, the
 * drawing calls add to the last page, and EndDoc moves the result to finished_, while KillDoc
 * throws it away. Font, colours, pen and alignment are current state that applies to the calls
 * that follow. Drawing or adding a page with no document open reports an error through Fail and
 * records nothing.
 */
#include "reports/framework/PaperRecorder.h"

#include <cmath>

#include "model/Cp1252.h"

namespace zb {

std::int32_t RoundTwips(double value) { return static_cast<std::int32_t>(std::nearbyint(value)); }

// Gives one part more than there are line feeds, so empty text is one empty line and "a\r\nb\n" is
// "a", "b" and "". The parts are views into `text`, which must outlive them.
std::vector<std::string_view> SplitPaperLines(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t lf = text.find('\n', start);
        std::string_view part = text.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
        if (!part.empty() && part.back() == '\r') part.remove_suffix(1);
        out.push_back(part);
        if (lf == std::string_view::npos) break;
        start = lf + 1;
    }
    return out;
}

namespace {

std::string_view TrimBlanksRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

// Fills lines greedily, paragraph by paragraph. With letters and blanks one unit wide and a width
// of 6, "aa bbb cc" gives "aa bbb" and "cc". Every paragraph yields at least one line, so blank
// lines keep their height. Paragraphs that fit, or are not to be wrapped, are passed on unchanged
// with their trailing blanks; wrapped lines lose theirs.
std::vector<std::string> WrapPaperText(TextMeasurer& measurer, const PaperFont& font, std::string_view text,
                                       double width, bool wordWrap) {
    std::vector<std::string> lines;
    for (std::string_view para : SplitPaperLines(text)) {
        if (!wordWrap || para.empty() || measurer.TextWidth(font, para) <= width) {
            lines.emplace_back(para);
            continue;
        }
        std::string line;
        std::size_t i = 0;
        while (i < para.size()) {
            // The next piece: blanks before a word, then the word.
            std::size_t j = i;
            while (j < para.size() && para[j] == ' ') ++j;
            while (j < para.size() && para[j] != ' ') ++j;
            // The blanks travel with the word after them, so the gap is measured only if that word
            // stays on the line.
            const std::string_view piece = para.substr(i, j - i);
            std::string candidate = line + std::string(piece);
            // An empty line takes the piece whatever its width; otherwise a too wide word would
            // never be consumed and the loop would not end.
            if (measurer.TextWidth(font, TrimBlanksRight(candidate)) <= width || line.empty()) {
                if (line.empty() && measurer.TextWidth(font, candidate) > width) {
                    // A word wider than the box: as many letters as fit, at least one.
                    std::string_view word = piece;
                    while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
                    std::string part;
                    for (std::string_view letter : StoredLetters(word)) {
                        // The test for an empty part lets a single letter through even when it is
                        // wider than the box.
                        if (!part.empty() && measurer.TextWidth(font, part + std::string(letter)) > width) {
                            lines.push_back(part);
                            part.clear();
                        }
                        part += letter;
                    }
                    // The rest of a split word stays open for the words after it: "abcdefg" at a
                    // width of 3 puts out "abc" and "def" and goes on with "g".
                    line = part;
                } else {
                    line = std::move(candidate);
                }
                i = j;
                continue;
            }
            // The index still points at the piece that did not fit, so the next round tries it
            // again on an empty line.
            lines.emplace_back(TrimBlanksRight(line));
            line.clear();
            while (i < para.size() && para[i] == ' ') ++i;  // a break eats the blanks
        }
        lines.emplace_back(TrimBlanksRight(line));
    }
    return lines;
}

void PaperRecorder::SetSetup(const PageSetup& setup) { setup_ = setup; }

void PaperRecorder::SetFontSize(double points) {
    // Written as a negation so that NaN is refused too. The font keeps its former size.
    if (!(points > 0) || points > 1000) {
        Fail(kPaperIgnorable, "Invalid font size.");
        return;
    }
    font_.size = points;
}

// The code and text stay until the next StartDoc clears them, even if later calls succeed.
void PaperRecorder::Fail(int code, const std::string& description) {
    error_ = code;
    errorText_ = description;
    if (OnError) OnError(code, description);
}

// Takes orientation and size from the setup of the moment, so a setup changed between pages
// applies from the next page on. The document's margins, in contrast, are fixed in StartDoc.
void PaperRecorder::AddPage() {
    PaperPage page;
    page.orientation = setup_.orientation;
    page.width = RoundTwips(PageWidth());
    page.height = RoundTwips(PageHeight());
    doc_.pages.push_back(std::move(page));
}

// Drops the previous finished document as well as one still open, so anything needed from them
// must be taken before.
void PaperRecorder::StartDoc() {
    error_ = kPaperNoError;
    errorText_.clear();
    finished_ = ReportDocument{};
    doc_ = ReportDocument{};
    doc_.title = title_;
    doc_.previewGuides = previewGuides_;
    doc_.physicalPage = physicalPage_;
    doc_.marginLeft = RoundTwips(setup_.marginLeft);
    doc_.marginTop = RoundTwips(setup_.marginTop);
    doc_.marginRight = RoundTwips(setup_.marginRight);
    doc_.marginBottom = RoundTwips(setup_.marginBottom);
    // The index belongs to the old document's font list; left in place, an unchanged font would
    // not be entered in the new one.
    fontIndex_ = -1;
    open_ = true;
    x_ = setup_.marginLeft;
    y_ = setup_.marginTop;
    AddPage();
}

void PaperRecorder::NewPage() {
    if (!open_) {
        Fail(kPaperNoDocument, "No document has been started.");
        return;
    }
    x_ = setup_.marginLeft;
    y_ = setup_.marginTop;
    AddPage();
}

void PaperRecorder::EndDoc() {
    if (!open_) {
        Fail(kPaperNoDocument, "No document has been started.");
        return;
    }
    open_ = false;
    finished_ = std::move(doc_);
    // A moved-from document has no defined content, so it is replaced by an empty one.
    doc_ = ReportDocument{};
}

// Does not report an error when nothing is open, and leaves finished_ as it is.
void PaperRecorder::KillDoc() {
    open_ = false;
    doc_ = ReportDocument{};
}

// The pointer leads into the page vector, so it must not be kept across AddPage, which may move
// the pages.
PaperPage* PaperRecorder::Page() {
    if (!open_ || doc_.pages.empty()) {
        Fail(kPaperNoDocument, "No document has been started.");
        return nullptr;
    }
    return &doc_.pages.back();
}

// The setup keeps the upright measures and landscape swaps them: 12240 by 15840 twips becomes
// 15840 wide and 12240 high.
double PaperRecorder::PageWidth() const {
    return setup_.orientation == PaperOrientation::Landscape ? setup_.height : setup_.width;
}

double PaperRecorder::PageHeight() const {
    return setup_.orientation == PaperOrientation::Landscape ? setup_.width : setup_.height;
}

double PaperRecorder::TextWidth(std::string_view text) {
    double widest = 0;
    for (std::string_view line : SplitPaperLines(text)) widest = std::max(widest, measurer_.TextWidth(font_, line));
    return widest;
}

// Counts line breaks only, without wrapping; empty text is one line high.
double PaperRecorder::TextHeight(std::string_view text) {
    return static_cast<double>(SplitPaperLines(text).size()) * measurer_.LineHeight(font_);
}

void PaperRecorder::AddText(PaperPage& page, double x, double y, const std::string& line) {
    if (line.empty()) return;
    // The font list is searched only when the font differs from the one last used, not for each
    // line.
    if (fontIndex_ < 0 || !(indexedFont_ == font_)) {
        fontIndex_ = doc_.FontIndex(font_);
        indexedFont_ = font_;
    }
    PaperOp op;
    op.kind = PaperOpKind::Text;
    op.x1 = RoundTwips(x);
    op.y1 = RoundTwips(y);
    op.color = textColor_;
    op.font = fontIndex_;
    op.text = line;
    page.ops.push_back(std::move(op));
}

// Each line starts at the same x, and the current position does not move, so a second call writes
// over the same place unless the position is set in between.
void PaperRecorder::PrintText(std::string_view text) {
    PaperPage* page = Page();
    if (!page) return;
    const double h = measurer_.LineHeight(font_);
    double y = y_;
    for (std::string_view line : SplitPaperLines(text)) {
        AddText(*page, x_, y, std::string(line));
        y += h;
    }
}

// Returns the height the wrapped text needs, even if the box is given another. Three lines of 240
// twips in a box 500 high return 720; the shading covers 500 and all three lines are still
// recorded. Measuring alone needs no open document.
double PaperRecorder::TextBox(std::string_view text, double left, double top, double width, double height,
                              bool wordWrap, bool measureOnly, bool shaded) {
    const std::vector<std::string> lines = WrapPaperText(measurer_, font_, text, width, wordWrap);
    const double h = measurer_.LineHeight(font_);
    const double needed = static_cast<double>(lines.size()) * h;
    if (measureOnly) return needed;
    PaperPage* page = Page();
    if (!page) return needed;
    const double boxHeight = height > 0 ? height : needed;
    // The fill goes in ahead of the text, so drawing the operations in order puts the letters on
    // top of it.
    if (shaded) {
        PaperOp fill;
        fill.kind = PaperOpKind::Fill;
        fill.x1 = RoundTwips(left);
        fill.y1 = RoundTwips(top);
        fill.x2 = RoundTwips(left + width);
        fill.y2 = RoundTwips(top + boxHeight);
        fill.color = fillColor_;
        page->ops.push_back(fill);
    }
    double y = top;
    for (const std::string& line : lines) {
        double x = left;
        if (align_ != PaperAlign::Left) {
            // In a box 1000 wide, text 400 wide leaves 600: centred it moves in by 300,
            // right-aligned by 600. An unwrapped line wider than the box gives a negative value
            // and starts left of it.
            const double spare = width - measurer_.TextWidth(font_, line);
            x += align_ == PaperAlign::Center ? spare / 2 : spare;
        }
        AddText(*page, x, y, line);
        y += h;
    }
    return needed;
}

void PaperRecorder::DrawLine(double x1, double y1, double x2, double y2) {
    PaperPage* page = Page();
    // The page is asked for first, so a missing document is reported even when the pen draws
    // nothing.
    if (!page || penStyle_ == PenStyle::None) return;
    PaperOp op;
    op.kind = PaperOpKind::Line;
    op.x1 = RoundTwips(x1);
    op.y1 = RoundTwips(y1);
    op.x2 = RoundTwips(x2);
    op.y2 = RoundTwips(y2);
    op.color = penColor_;
    op.penWidth = RoundTwips(penWidth_);
    op.penStyle = penStyle_;
    page->ops.push_back(op);
}

// Recorded even with PenStyle::None, unlike a line, because the fill may still show.
void PaperRecorder::DrawRectangle(double x1, double y1, double x2, double y2) {
    PaperPage* page = Page();
    if (!page) return;
    PaperOp op;
    op.kind = PaperOpKind::Rectangle;
    op.x1 = RoundTwips(x1);
    op.y1 = RoundTwips(y1);
    op.x2 = RoundTwips(x2);
    op.y2 = RoundTwips(y2);
    op.color = penColor_;
    // Any fill style but Solid records -1 in place of the current fill colour.
    op.fillColor = fillStyle_ == FillStyle::Solid ? fillColor_ : -1;
    op.penWidth = RoundTwips(penWidth_);
    op.penStyle = penStyle_;
    page->ops.push_back(op);
}

}  // namespace zb
