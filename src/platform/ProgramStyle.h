// How the program's windows are drawn, set once for the application: the
// platform's own style, with the work it repeats at every paint done once,
// and Qt's raster fills kept off the thread pool's many threads.
#pragma once

#include <QIcon>
#include <QProxyStyle>
#include <QString>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

class QStyleOptionViewItem;
class QTextLayout;

namespace zb {

// The default style, drawing every pixel as it does, with two things kept
// from one paint to the next:
// - a standard icon asked for without an option, which the style reads and
//   decodes from its picture files on every call (a message box asks for
//   three each time it opens);
// - an item view item's one line of text, laid out (shaped by the font
//   engine) five to seven times each time a row of a tree or a list is
//   drawn: once for each of the item's parts the style places, once to see
//   whether it must be shortened and once to draw it.
class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle();
    ~ProgramStyle() override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    // Whether the picture is made already.
    bool Keeps(StandardPixmap icon) const;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override;

    struct ItemKey;
    struct ItemKeyHash {
        std::size_t operator()(const ItemKey& key) const;
    };
    struct LaidOutText;

private:
    void DrawItemText(QPainter& painter, const QStyleOptionViewItem& item, const QRect& rect,
                      const QWidget* widget) const;

    // Icon, right to left, icon theme.
    using IconKey = std::tuple<int, bool, QString>;
    mutable std::map<IconKey, QIcon> icons_;
    // Where an item's parts go, from the item's own corner.
    mutable std::unordered_map<ItemKey, QRect, ItemKeyHash> itemRects_;
    mutable std::unordered_map<ItemKey, std::unique_ptr<LaidOutText>, ItemKeyHash> itemTexts_;
    // While the style draws an item without its text: that option, and the
    // item it stands for when the style asks where the item's parts go.
    mutable const QStyleOption* textless_ = nullptr;
    mutable const QStyleOptionViewItem* textlessItem_ = nullptr;
};

// Idempotent; needs the QApplication. The pictures of message boxes and
// their buttons are made once the program is first idle, so that its first
// question opens as fast as the later ones.
void SetUpProgramPainting();

}  // namespace zb
