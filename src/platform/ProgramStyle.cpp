#include "platform/ProgramStyle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QTextOption>
#include <QThreadPool>
#include <QTimer>

namespace zb {

// What places an item's parts and lays out its text; the place of the item
// itself is left out, since every part moves with it. `part` is the
// sub-element asked for, or -1 for the text.
struct ProgramStyle::ItemKey {
    int part;
    QSize size;
    QString text;
    QFont font;
    int fontHeight;
    int features;
    QSize decorationSize;
    int decorationPosition;
    int decorationAlignment;
    int displayAlignment;
    int direction;
    int elideMode;
    bool showDecorationSelected;
    bool hasIcon;
    const QWidget* widget;

    bool operator==(const ItemKey& o) const {
        return part == o.part && size == o.size && text == o.text && fontHeight == o.fontHeight &&
               features == o.features && decorationSize == o.decorationSize &&
               decorationPosition == o.decorationPosition && decorationAlignment == o.decorationAlignment &&
               displayAlignment == o.displayAlignment && direction == o.direction && elideMode == o.elideMode &&
               showDecorationSelected == o.showDecorationSelected && hasIcon == o.hasIcon && widget == o.widget &&
               font == o.font;
    }
};

std::size_t ProgramStyle::ItemKeyHash::operator()(const ItemKey& key) const {
    return qHashMulti(0, key.part, key.size.width(), key.size.height(), key.text, key.features,
                      key.displayAlignment, key.widget);
}

// An item's text as the style draws it: shortened if it must be, laid out
// once, and where it starts from the corner of the text's place.
struct ProgramStyle::LaidOutText {
    QTextLayout layout;
    QPointF start;
};

namespace {

// Enough for the rows of every view on screen several times over; a full
// store starts again.
constexpr std::size_t kMostItems = 8192;

// One line of text with nothing the style treats apart: line breaks, tabs,
// length variants, wrapping or an editor open on it.
bool OneLine(const QStyleOptionViewItem& item) {
    if (item.text.isEmpty() || (item.features & QStyleOptionViewItem::WrapText) ||
        (item.state & QStyle::State_Editing)) {
        return false;
    }
    for (const QChar c : item.text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x9c || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator) {
            return false;
        }
    }
    return true;
}

ProgramStyle::ItemKey KeyOf(int part, const QSize& size, const QStyleOptionViewItem& item, const QWidget* widget) {
    return {part,
            size,
            item.text,
            item.font,
            item.fontMetrics.height(),
            static_cast<int>(item.features),
            item.decorationSize,
            static_cast<int>(item.decorationPosition),
            static_cast<int>(item.decorationAlignment),
            static_cast<int>(item.displayAlignment),
            static_cast<int>(item.direction),
            static_cast<int>(item.textElideMode),
            item.showDecorationSelected,
            !item.icon.isNull(),
            widget};
}

bool IsItemPart(QStyle::SubElement element) {
    return element == QStyle::SE_ItemViewItemCheckIndicator || element == QStyle::SE_ItemViewItemDecoration ||
           element == QStyle::SE_ItemViewItemText || element == QStyle::SE_ItemViewItemFocusRect;
}

// Lines laid out one under the other, `width` wide.
void LayOut(QTextLayout& layout, int width) {
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
}

}  // namespace

ProgramStyle::ProgramStyle() = default;
ProgramStyle::~ProgramStyle() = default;

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
    // An option can carry a direction or a state that changes the picture.
    if (option) return QProxyStyle::standardIcon(icon, option, widget);
    const IconKey key{static_cast<int>(icon), QGuiApplication::isRightToLeft(), QIcon::themeName()};
    auto it = icons_.find(key);
    if (it == icons_.end()) it = icons_.emplace(key, QProxyStyle::standardIcon(icon, nullptr, widget)).first;
    return it->second;
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    // The background of a selected item covers its text's place, which the
    // style measures itself.
    if (element == PE_PanelItemViewItem && option && option == textless_) option = textlessItem_;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

bool ProgramStyle::Keeps(StandardPixmap icon) const {
    return icons_.count({static_cast<int>(icon), QGuiApplication::isRightToLeft(), QIcon::themeName()}) > 0;
}

QRect ProgramStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const {
    if (option && option == textless_) option = textlessItem_;
    const auto* item = IsItemPart(element) ? qstyleoption_cast<const QStyleOptionViewItem*>(option) : nullptr;
    if (!item || !OneLine(*item)) return QProxyStyle::subElementRect(element, option, widget);
    const ItemKey key = KeyOf(element, item->rect.size(), *item, widget);
    auto it = itemRects_.find(key);
    if (it == itemRects_.end()) {
        if (itemRects_.size() >= kMostItems) itemRects_.clear();
        const QRect placed = QProxyStyle::subElementRect(element, item, widget);
        it = itemRects_.emplace(key, placed.translated(-item->rect.topLeft())).first;
    }
    return it->second.translated(item->rect.topLeft());
}

void ProgramStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    const auto* item =
        element == CE_ItemViewItem ? qstyleoption_cast<const QStyleOptionViewItem*>(option) : nullptr;
    if (!item || !painter || !OneLine(*item) || textless_) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The style draws the item's background, check box and picture, with
    // every part where the text puts it; the text and the focus frame drawn
    // over it follow here, as the style draws them.
    QStyleOptionViewItem bare(*item);
    bare.text.clear();
    bare.state &= ~State_HasFocus;
    textless_ = &bare;
    textlessItem_ = item;
    QProxyStyle::drawControl(CE_ItemViewItem, &bare, painter, widget);
    textless_ = nullptr;
    textlessItem_ = nullptr;

    painter->save();
    painter->setClipRect(item->rect);
    QPalette::ColorGroup group = item->state & State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(item->state & State_Active)) group = QPalette::Inactive;
    painter->setPen(item->palette.color(group, item->state & State_Selected ? QPalette::HighlightedText
                                                                             : QPalette::Text));
    DrawItemText(*painter, *item, subElementRect(SE_ItemViewItemText, item, widget), widget);
    if (item->state & State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(*item);
        focus.rect = subElementRect(SE_ItemViewItemFocusRect, item, widget);
        focus.state |= State_KeyboardFocusChange | State_Item;
        const QPalette::ColorGroup focusGroup = item->state & State_Enabled ? QPalette::Normal : QPalette::Disabled;
        focus.backgroundColor =
            item->palette.color(focusGroup, item->state & State_Selected ? QPalette::Highlight : QPalette::Window);
        proxy()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

void ProgramStyle::DrawItemText(QPainter& painter, const QStyleOptionViewItem& item, const QRect& rect,
                                const QWidget* widget) const {
    const int margin = proxy()->pixelMetric(PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = rect.adjusted(margin, 0, -margin, 0);
    const ItemKey key = KeyOf(-1, textRect.size(), item, widget);
    auto it = itemTexts_.find(key);
    if (it == itemTexts_.end()) {
        if (itemTexts_.size() >= kMostItems) itemTexts_.clear();
        QTextOption textOption;
        textOption.setWrapMode(QTextOption::ManualWrap);
        textOption.setTextDirection(item.direction);
        textOption.setAlignment(QStyle::visualAlignment(item.direction, item.displayAlignment));
        // Shortened to the width, from the top of the lines set in the
        // text's place as the item's alignment says.
        QTextLayout whole(item.text, item.font);
        whole.setTextOption(textOption);
        LayOut(whole, textRect.width());
        const QRect lines = QStyle::alignedRect(Qt::LayoutDirectionAuto, item.displayAlignment,
                                                whole.boundingRect().size().toSize(), textRect);
        QPointF start(textRect.x(), lines.top());
        QString shown;
        qreal height = 0;
        for (int i = 0; i < whole.lineCount(); ++i) {
            const QTextLine line = whole.lineAt(i);
            height += line.height();
            if (height + lines.top() <= textRect.top()) {
                start.ry() += line.height();
                continue;
            }
            const QString part = whole.text().mid(line.textStart(), line.textLength());
            shown += line.naturalTextWidth() > textRect.width()
                         ? QFontMetrics(item.font).elidedText(part, item.textElideMode, textRect.width())
                         : part;
            if (height + lines.top() >= textRect.bottom()) break;
        }
        auto laidOut = std::make_unique<LaidOutText>();
        laidOut->layout.setText(shown);
        laidOut->layout.setFont(item.font);
        laidOut->layout.setTextOption(textOption);
        laidOut->layout.setCacheEnabled(true);
        LayOut(laidOut->layout, textRect.width());
        laidOut->start = start - QPointF(textRect.topLeft());
        it = itemTexts_.emplace(key, std::move(laidOut)).first;
    }
    it->second->layout.draw(&painter, it->second->start + QPointF(textRect.topLeft()));
}

void SetUpProgramPainting() {
    auto* style = dynamic_cast<ProgramStyle*>(QApplication::style());
    if (!style) {
        style = new ProgramStyle;
        QApplication::setStyle(style);
        QTimer::singleShot(0, style, [style] {
            for (const QStyle::StandardPixmap icon :
                 {QStyle::SP_MessageBoxQuestion, QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning,
                  QStyle::SP_MessageBoxCritical, QStyle::SP_DialogYesButton, QStyle::SP_DialogNoButton,
                  QStyle::SP_DialogOkButton, QStyle::SP_DialogCancelButton}) {
                style->standardIcon(icon);
            }
        });
    }
    // Qt 6.4's raster engine hands every fill of more than 96 rows (a scroll
    // bar, a frame's side, a tool bar's gradient) to the global thread pool,
    // one task per 64 rows, and waits for them: waking eight threads for a
    // one-pixel line costs more than drawing it, and a scroll bar took over
    // a millisecond. One pooled thread keeps that to a single hand-off; the
    // program runs no work of its own on that pool.
    if (QThreadPool::globalInstance()->maxThreadCount() > 1) QThreadPool::globalInstance()->setMaxThreadCount(1);
}

}  // namespace zb
