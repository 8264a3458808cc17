#include "platform/StoredBoxes.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QValidator>
#include <QVariant>
#include <algorithm>
#include <string>
#include <utility>

#include "model/Cp1252.h"
#include "model/Messages.h"
#include "model/PathField.h"
#include "model/StoredRoom.h"
#include "platform/QtMessagePort.h"
#include "platform/StoredText.h"

namespace zb {

// A path box stores its path as a path record field keeps it.
struct PathBoxBytes {
    static std::string Of(const StoredPath& path) { return PathFieldForm::BytesOf(path); }
};

namespace {

constexpr const char* kFieldProperty = "zbStoredField";
constexpr const char* kRoomProperty = "zbStoredRoom";
constexpr const char* kPathProperty = "zbStoredPath";
constexpr const char* kCrLfProperty = "zbStoredCrLf";
constexpr const char* kNoRoomProperty = "zbNoStoredRoom";
constexpr const char* kTypingProperty = "zbTypingLimit";
constexpr int kUnlimited = 32767;  // QLineEdit's own default

void Mark(QWidget* box, std::string_view field, std::size_t room) {
    box->setProperty(kFieldProperty, FromStored(field));
    box->setProperty(kRoomProperty, static_cast<qulonglong>(room));
}

void MarkLines(QWidget* box, std::string_view field, std::size_t room, StoredLineBreaks breaks) {
    Mark(box, field, room);
    box->setProperty(kCrLfProperty, breaks == StoredLineBreaks::CrLf);
}

std::size_t Letters(const QString& text) { return StoredLetterCount(ToStored(text)); }

// The letters a box takes, counted as they are kept (composed, a letter
// beyond the code page one). QLineEdit's own maximum counts UTF-16 units and
// cuts what is pasted or set into it: a letter with its accent apart, or a
// stored name longer than the box takes as typed (a field of 20 places in a
// box of 19). Here an edit that leaves more letters than the limit and more
// than the box held is refused whole, and what the program sets stays as it
// is.
class TypingLimit : public QValidator {
public:
    TypingLimit(QLineEdit* box, std::size_t letters)
        : QValidator(box), letters_(letters), inner_(box->validator()), held_(box->text()) {
        box->setValidator(this);
        // The box tells an edit (textEdited) just before its change.
        connect(box, &QLineEdit::textEdited, this, [this] { edited_ = true; });
        connect(box, &QLineEdit::textChanged, this, [this, box](const QString& text) {
            held_ = text;
            const bool edited = std::exchange(edited_, false);
            if (edited || Letters(text) <= letters_) return;
            // The box judged a value set into it before it was held here and
            // would let the next edit through unjudged: set it once more.
            const QSignalBlocker quiet(box);
            const int cursor = box->cursorPosition();
            box->setText(QString());
            box->setText(text);
            box->setCursorPosition(cursor);
        });
    }

    State validate(QString& input, int& pos) const override {
        const State inner = inner_ ? inner_->validate(input, pos) : Acceptable;
        if (inner == Invalid) return Invalid;
        const std::size_t n = Letters(input);
        if (n > letters_ && n > Letters(held_)) return Invalid;
        return inner;
    }

private:
    std::size_t letters_;
    QPointer<const QValidator> inner_;
    QString held_;
    bool edited_ = false;
};

}  // namespace

void SetStoredRoom(QLineEdit* box, std::string_view field, std::size_t room) {
    // A box may take fewer letters than its field has places.
    const int letters = std::min(TypingLimitOf(box), static_cast<int>(room));
    box->setMaxLength(kUnlimited);
    box->setProperty(kTypingProperty, letters);
    new TypingLimit(box, static_cast<std::size_t>(letters));
    Mark(box, field, room);
}

int TypingLimitOf(const QLineEdit* box) {
    const QVariant letters = box->property(kTypingProperty);
    return letters.isValid() ? letters.toInt() : box->maxLength();
}

void SetStoredRoom(QLineEdit* box, std::string_view field) {
    SetStoredRoom(box, field, static_cast<std::size_t>(TypingLimitOf(box)));
}

void MarkPathBox(QLineEdit* box) { box->setProperty(kPathProperty, true); }

void SetStoredRoom(QPlainTextEdit* box, std::string_view field, std::size_t room, StoredLineBreaks breaks) {
    MarkLines(box, field, room, breaks);
}

void SetStoredRoom(QTextEdit* box, std::string_view field, std::size_t room, StoredLineBreaks breaks) {
    MarkLines(box, field, room, breaks);
}

void SetNoStoredRoom(QWidget* box) { box->setProperty(kNoRoomProperty, true); }

std::optional<StoredBoxRoom> StoredRoomOf(const QWidget* box) {
    const QVariant room = box->property(kRoomProperty);
    if (!room.isValid()) return std::nullopt;
    return StoredBoxRoom{ToStored(box->property(kFieldProperty).toString()), room.toULongLong()};
}

bool HasNoStoredRoom(const QWidget* box) { return box->property(kNoRoomProperty).toBool(); }

std::string StoredBoxText(const QWidget* box) {
    QString text;
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) text = line->text();
    else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box)) text = plain->toPlainText();
    else if (const auto* rich = qobject_cast<const QTextEdit*>(box)) text = rich->toPlainText();
    if (box->property(kPathProperty).toBool()) return PathBoxBytes::Of(ToStoredPath(text));
    if (box->property(kCrLfProperty).toBool()) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    }
    return qobject_cast<const QLineEdit*>(box) ? ToStored(text) : ToStoredLines(text);
}

namespace {

std::optional<std::string> Refusal(const QWidget* box) {
    const std::optional<StoredBoxRoom> room = StoredRoomOf(box);
    if (!room) return std::nullopt;
    // A name set into the box (the pool's, a Browse choice) is a name as it
    // is; only typing can slip a blank in at an end.
    if (const auto* line = qobject_cast<const QLineEdit*>(box);
        line != nullptr && line->isModified() && box->property(kPathProperty).toBool())
        if (auto refusal = PathEdgeBlankRefusal(room->field, ToStoredPath(line->text()))) return refusal;
    return StoredRoomRefusal(room->field, StoredBoxText(box), room->room);
}

}  // namespace

bool StoredBoxFits(QWidget* box, Messages& messages) {
    const std::optional<std::string> refusal = Refusal(box);
    if (!refusal) return true;
    messages.ShowInfoMessage(*refusal);
    SelectAllText(box);
    return false;
}

QWidget* FirstOverfullBox(const QWidget* form) {
    // A box the form does not show holds nothing typed.
    for (QWidget* box : form->findChildren<QWidget*>())
        if (box->isVisibleTo(form) && Refusal(box)) return box;
    return nullptr;
}

bool StoredBoxesFit(const QWidget* form, Messages& messages) {
    QWidget* box = FirstOverfullBox(form);
    return box == nullptr || StoredBoxFits(box, messages);
}

}  // namespace zb
