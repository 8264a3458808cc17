// Fonts and drawing operations of a paper document, made in one call for
// the tests that build documents by hand.
#pragma once

#include <string>
#include <vector>

#include "reports/framework/ReportDocument.h"

namespace zbtest {

inline zb::PaperOp TextOp(std::int32_t x, std::int32_t y, std::int32_t color, std::int32_t font, std::string text) {
    zb::PaperOp op;
    op.x1 = x, op.y1 = y, op.color = color, op.font = font, op.text = std::move(text);
    return op;
}

inline zb::PaperOp ShapeOp(zb::PaperOpKind kind, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                           std::int32_t color, std::int32_t penWidth, zb::PenStyle style, std::int32_t fill = -1) {
    zb::PaperOp op;
    op.kind = kind, op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2, op.color = color;
    op.penWidth = penWidth, op.penStyle = style, op.fillColor = fill;
    return op;
}

// Four fonts of three families, one bold, one italic, one struck through.
inline std::vector<zb::PaperFont> FourFonts() {
    return {zb::PaperFont{"Arial", 10, false, false, false}, zb::PaperFont{"Arial", 10, true, false, false},
            zb::PaperFont{"Times New Roman", 12, false, true, false},
            zb::PaperFont{"Courier New", 9, false, false, true}};
}

}  // namespace zbtest
