/*
 * Runs Qt's colour and font dialogs, starting from the caller's value. That value is overwritten
 * only when the dialog is accepted, so a cancel leaves it as it was.
 */
#include "reports/options/ui/QtFontColorChooser.h"

#include <QColorDialog>
#include <QFontDialog>

#include "platform/StoredText.h"
#include "model/EventEntry.h"

namespace zb {

ChooserOutcome QtFontColorChooser::ChooseColor(std::int32_t& color, Failure&) {
    // The colour is packed with red in the lowest byte, then green, then blue: 255 is pure red and
    // 65280 pure green. The return value below is packed the same way.
    const QColor start(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    QColorDialog dialog(start, parent_);
    // The caller's hourglass shows only while the dialog is prepared.
    NormalPointer normal(msg_);
    if (dialog.exec() != QDialog::Accepted) return ChooserOutcome::Cancelled;
    const QColor c = dialog.selectedColor();
    color = c.red() | (c.green() << 8) | (c.blue() << 16);
    return ChooserOutcome::Confirmed;
}

ChooserOutcome QtFontColorChooser::ChooseFont(FontChoice& font, Failure&) {
    QFont start(FromStored(font.Name));
    // A size outside 1 to 127 is not passed on, and the dialog starts at the default font's size
    // instead.
    if (font.Size >= 1 && font.Size <= 127) start.setPointSizeF(font.Size);
    start.setBold(font.Bold);
    start.setItalic(font.Italic);
    QFontDialog dialog(start, parent_);
    NormalPointer normal(msg_);
    if (dialog.exec() != QDialog::Accepted) return ChooserOutcome::Cancelled;
    const QFont chosen = dialog.selectedFont();
    font.Name = ToStored(chosen.family());
    font.Size = chosen.pointSizeF();
    font.Bold = chosen.bold();
    font.Italic = chosen.italic();
    return ChooserOutcome::Confirmed;
}

}  // namespace zb
