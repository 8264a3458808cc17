#include "platform/QtMessagePort.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/StoredText.h"

namespace zb {
namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::Critical: return QMessageBox::Critical;
        case MessageIcon::Question: return QMessageBox::Question;
        case MessageIcon::Exclamation: return QMessageBox::Warning;
        case MessageIcon::None: return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

std::optional<QStyle::StandardPixmap> ToStylePixmap(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information: return QStyle::SP_MessageBoxInformation;
        case MessageIcon::Critical: return QStyle::SP_MessageBoxCritical;
        case MessageIcon::Question: return QStyle::SP_MessageBoxQuestion;
        case MessageIcon::Exclamation: return QStyle::SP_MessageBoxWarning;
        case MessageIcon::None: break;
    }
    return std::nullopt;
}

void AddBoxIcon(QDialog& box, QGridLayout& layout, MessageIcon icon) {
    if (const std::optional<QStyle::StandardPixmap> kind = ToStylePixmap(icon)) {
        const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        auto* shownIcon = new QLabel(&box);
        shownIcon->setPixmap(box.style()->standardIcon(*kind, nullptr, &box).pixmap(size, size));
        layout.addWidget(shownIcon, 0, 0, Qt::AlignTop);
    }
}

Qt::CursorShape ToShape(int pointer) {
    switch (pointer) {
        case kPointerCross: return Qt::CrossCursor;
        case kPointerIBeam: return Qt::IBeamCursor;
        case kPointerSize: return Qt::SizeAllCursor;
        case kPointerUpArrow: return Qt::UpArrowCursor;
        case kPointerHourglass: return Qt::WaitCursor;
        case kPointerArrowHourglass: return Qt::BusyCursor;
        default: return Qt::ArrowCursor;
    }
}

int Length(const QString& text) {
    int n = static_cast<int>(text.size());
    while (n > 0 && text[n - 1] == QLatin1Char(' ')) --n;
    return n;
}

QTextCursor Selected(QTextCursor cursor, int length) {
    cursor.setPosition(0);
    cursor.setPosition(length, QTextCursor::KeepAnchor);
    return cursor;
}

// A box that was answered is taken down once the program next waits for
// input: destroying its window and drawing buffer waits on the display
// server several times, and the user should first see what the answer did.
struct TakenDownWhenIdle {
    void operator()(QDialog* box) const {
        QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance(box->thread());
        // Without a window to go with it, a box left over at exit would be lost.
        if (!loop || !box->parentWidget()) {
            delete box;
            return;
        }
        box->hide();
        QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, box, &QObject::deleteLater,
                         Qt::SingleShotConnection);
    }
};

// The room a box has on its screen: its frame, which the window manager
// adds, is allowed for.
QRect RoomFor(const QWidget& box) {
    const QRect screen = box.screen()->availableGeometry();
    const int frame = 2 * box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    return screen.adjusted(0, frame / 2, 0, -frame / 2);
}

// A message box sizes itself to its whole text, past the screen's bottom
// with its buttons when the text is long (a failed upload can name a
// thousand pages). Such a box keeps its width, and its text scrolls in the
// height the screen leaves beside the buttons. A filter and not a class of
// dialog: the box stays Qt's own.
class KeptOnScreen : public QObject {
public:
    explicit KeptOnScreen(QMessageBox& box) : QObject(&box), box_(box) { box.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &box_ || event->type() != QEvent::Show) return false;
        // The box sizes itself as it is shown; it is fitted after that.
        watched->event(event);
        Fit();
        return true;
    }

private:
    void Fit() {
        const QRect room = RoomFor(box_);
        if (scroll_ || (box_.height() <= room.height() && box_.width() <= room.width())) return;
        auto* grid = qobject_cast<QGridLayout*>(box_.layout());
        auto* label = box_.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        const int at = grid && label ? grid->indexOf(label) : -1;
        if (at < 0) return;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(at, &row, &column, &rows, &columns);
        const int boxWidth = std::min(box_.width(), room.width());
        // The box sizes its own label afresh at every layout request, word
        // wrap first switched off: the text scrolls in a label of its own.
        grid->removeWidget(label);
        label->hide();
        auto* text = new QLabel(label->text());
        text->setObjectName(QStringLiteral("MessageText"));
        text->setTextFormat(label->textFormat());
        text->setTextInteractionFlags(label->textInteractionFlags());
        text->setAlignment(label->alignment());
        text->setContentsMargins(label->contentsMargins());
        text->setWordWrap(true);
        scroll_ = new QScrollArea(&box_);
        scroll_->setObjectName(QStringLiteral("MessageScroll"));
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setWidgetResizable(true);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        scroll_->setWidget(text);
        grid->addWidget(scroll_, row, column, rows, columns);
        // Made while the box is being shown, so shown now: a hidden one has
        // no place in the layout, which would size the box without it and
        // let it grow past the screen's bottom once shown.
        scroll_->show();
        // What the rest of the box takes: its height with the text's place at
        // its least, and the width beside the text (measured with a text
        // wider than anything else, such as the buttons' row).
        constexpr int kWide = 1 << 14;
        scroll_->setFixedSize(kWide, 1);
        grid->invalidate();
        const QSize rest(grid->totalMinimumSize().width() - kWide, grid->totalMinimumSize().height() - 1);
        // The text wraps in the width the box leaves beside the scroll bar,
        // and takes the height the screen leaves beside the buttons.
        const int bar = scroll_->verticalScrollBar()->sizeHint().width();
        const int textWidth = std::max(boxWidth - rest.width() - bar, 1);
        const int textHeight = text->heightForWidth(textWidth);
        const int height = std::max(std::min(textHeight, room.height() - rest.height()), 1);
        scroll_->setFixedSize(textWidth + bar, height);
        grid->invalidate();
        const QSize whole = grid->totalMinimumSize().boundedTo(room.size());
        box_.setFixedSize(std::max(whole.width(), boxWidth), whole.height());
        // Placed for the size it is shown at: its frame wholly on the screen.
        box_.move(room.center() - box_.rect().center());
    }

    QMessageBox& box_;
    QScrollArea* scroll_ = nullptr;
};

using Box = std::unique_ptr<QMessageBox, TakenDownWhenIdle>;

Box NewBox(MessageIcon icon, std::string_view title, const MessageText& text, QMessageBox::StandardButtons buttons) {
    Box box(new QMessageBox(ToQtIcon(icon), FromStored(title), FromMessage(text), buttons,
                            QApplication::activeWindow()));
    box->setTextFormat(Qt::PlainText);
    new KeptOnScreen(*box);
    return box;
}

}  // namespace

void QtMessagePort::ShowBox(MessageIcon icon, std::string_view title, const MessageText& text) {
    NewBox(icon, title, text, QMessageBox::Ok)->exec();
}

namespace {
int AskWith(MessageIcon icon, std::string_view title, const MessageText& text, bool withCancel,
            QMessageBox::StandardButton defaultButton) {
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel) buttons |= QMessageBox::Cancel;
    const Box box = NewBox(icon, title, text, buttons);
    box->setDefaultButton(defaultButton);
    if (withCancel) box->setEscapeButton(QMessageBox::Cancel);
    switch (box->exec()) {
        case QMessageBox::Yes: return kAnswerYes;
        case QMessageBox::No: return kAnswerNo;
        default: return withCancel ? kAnswerCancel : kAnswerNo;
    }
}
}  // namespace

int QtMessagePort::Ask(MessageIcon icon, std::string_view title, const MessageText& text, bool withCancel) {
    return AskWith(icon, title, text, withCancel, defaultNo_ ? QMessageBox::No : QMessageBox::Yes);
}

int QtMessagePort::AskDefaultNo(MessageIcon icon, std::string_view title, const MessageText& text, bool withCancel) {
    // Through Ask, so that a port built on this one answers both kinds.
    defaultNo_ = true;
    const int answer = Ask(icon, title, text, withCancel);
    defaultNo_ = false;
    return answer;
}

int QtMessagePort::AskChoice(MessageIcon icon, std::string_view title, const MessageText& text, std::string_view first,
                             std::string_view second) {
    // A dialog of its own: a message box grows with its text past the
    // screen, and this question's list may be long; its text scrolls instead
    // and the buttons stay on the screen.
    const std::unique_ptr<QDialog, TakenDownWhenIdle> owner(new QDialog(QApplication::activeWindow()));
    QDialog& box = *owner;
    box.setObjectName(QStringLiteral("ChoiceBox"));
    box.setWindowTitle(FromStored(title));
    auto* layout = new QGridLayout(&box);
    AddBoxIcon(box, *layout, icon);
    auto* label = new QLabel(FromMessage(text));
    label->setObjectName(QStringLiteral("ChoiceText"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* scroll = new QScrollArea(&box);
    scroll->setObjectName(QStringLiteral("ChoiceScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(label);
    layout->addWidget(scroll, 0, 1);
    auto* buttons = new QDialogButtonBox(&box);
    QPushButton* firstButton = buttons->addButton(FromStored(first), QDialogButtonBox::YesRole);
    QPushButton* secondButton = buttons->addButton(FromStored(second), QDialogButtonBox::NoRole);
    secondButton->setDefault(true);
    QObject::connect(firstButton, &QPushButton::clicked, &box, [&box] { box.done(kAnswerYes); });
    QObject::connect(secondButton, &QPushButton::clicked, &box, [&box] { box.done(kAnswerNo); });
    layout->addWidget(buttons, 1, 0, 1, 2);

    // As wide as its longest line up to most of the screen, as high as the
    // text where the screen has room for it and the buttons.
    const QRect screen = RoomFor(box);
    int width = 0;
    const QFontMetrics metrics(label->font());
    for (const QString& line : label->text().split(QLatin1Char('\n'))) width = std::max(width, metrics.horizontalAdvance(line));
    const int bar = box.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &box);
    width = std::clamp(width + 2, 300, screen.width() * 3 / 4);
    const QMargins margins = layout->contentsMargins();
    const int room = screen.height() - buttons->sizeHint().height() - margins.top() - margins.bottom() -
                     layout->verticalSpacing();
    scroll->setFixedSize(width + bar, std::max(std::min(label->heightForWidth(width), room), metrics.height()));
    box.adjustSize();
    box.move(screen.center() - box.rect().center());
    return box.exec() == kAnswerYes ? kAnswerYes : kAnswerNo;
}

void QtMessagePort::ShowListBox(MessageIcon icon, std::string_view title, const MessageText& text,
                                const std::vector<MessageText>& lines) {
    // A dialog of its own: a message box grows with its text, and a list of
    // thousands of lines must scroll instead.
    QDialog box(QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ListBox"));
    box.setWindowTitle(FromStored(title));
    auto* layout = new QGridLayout(&box);
    AddBoxIcon(box, *layout, icon);
    auto* label = new QLabel(FromMessage(text), &box);
    label->setObjectName(QStringLiteral("ListText"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    layout->addWidget(label, 0, 1);
    QStringList shown;
    for (const MessageText& line : lines) shown << FromMessage(line);
    auto* list = new QPlainTextEdit(&box);
    list->setObjectName(QStringLiteral("ListLines"));
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    list->setPlainText(shown.join(QLatin1Char('\n')));
    layout->addWidget(list, 1, 0, 1, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    layout->addWidget(buttons, 2, 0, 1, 2);
    box.resize(560, 360);
    box.exec();
}

void QtMessagePort::Beep() { QApplication::beep(); }

void QtMessagePort::SetPointer(int pointer) {
    pointer_ = pointer;
    if (overridden_) {
        QApplication::restoreOverrideCursor();
        overridden_ = false;
    }
    if (pointer == kPointerDefault) return;
    QApplication::setOverrideCursor(pointer == kPointerCustom ? custom_ : QCursor(ToShape(pointer)));
    overridden_ = true;
}

void QtMessagePort::SetStatusPanel(int panel, std::string_view text) {
    if (status_) status_(panel, FromStored(text));
}

void SelectAllText(QWidget* box) {
    if (!box || !box->isVisible() || !box->isEnabled()) return;
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setSelection(0, Length(line->text()));
    } else if (auto* edit = qobject_cast<QTextEdit*>(box)) {
        edit->setTextCursor(Selected(edit->textCursor(), Length(edit->toPlainText())));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        plain->setTextCursor(Selected(plain->textCursor(), Length(plain->toPlainText())));
    }
    box->setFocus(Qt::OtherFocusReason);
}

}  // namespace zb
