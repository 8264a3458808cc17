// One line of text drawn exactly as QPainter::drawText(rect, flags, text)
// draws it, laid out (shaped by the font engine) once and drawn again from
// that layout while the text, the painter's font, the box's size and the
// flags stay the same.
#pragma once

#include <QString>
#include <memory>

class QPainter;
class QRect;

namespace zb {

class OneLineText {
public:
    OneLineText();
    ~OneLineText();
    OneLineText(OneLineText&&) noexcept;
    OneLineText& operator=(OneLineText&&) noexcept;

    // With the painter's font and pen. Text that is not one plain line
    // (breaks, tabs, mnemonics, spaces at its ends), a font with lines
    // through or under it and flags other than alignment and one line are
    // handed to the painter as they are.
    void Draw(QPainter& painter, const QRect& rect, int flags, const QString& text);

private:
    struct LaidOut;
    std::unique_ptr<LaidOut> laidOut_;
};

}  // namespace zb
