#include "platform/StoredBoxes.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>
#include <algorithm>
#include <string>

#include "model/Messages.h"
#include "model/StoredRoom.h"
#include "platform/QtMessagePort.h"
#include "platform/StoredText.h"

namespace zb {

namespace {

constexpr const char* kFieldProperty = "zbStoredField";
constexpr const char* kRoomProperty = "zbStoredRoom";
constexpr const char* kPathProperty = "zbStoredPath";
constexpr const char* kCrLfProperty = "zbStoredCrLf";
constexpr const char* kNoRoomProperty = "zbNoStoredRoom";

void Mark(QWidget* box, std::string_view field, std::size_t room) {
    box->setProperty(kFieldProperty, FromStored(field));
    box->setProperty(kRoomProperty, static_cast<qulonglong>(room));
}

void MarkLines(QWidget* box, std::string_view field, std::size_t room, StoredLineBreaks breaks) {
    Mark(box, field, room);
    box->setProperty(kCrLfProperty, breaks == StoredLineBreaks::CrLf);
}

}  // namespace

void SetStoredRoom(QLineEdit* box, std::string_view field, std::size_t room) {
    // A box may take fewer letters than its field has places.
    box->setMaxLength(std::min(box->maxLength(), static_cast<int>(room)));
    Mark(box, field, room);
}

void SetStoredRoom(QLineEdit* box, std::string_view field) {
    SetStoredRoom(box, field, static_cast<std::size_t>(box->maxLength()));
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
    if (box->property(kPathProperty).toBool()) return ToStoredPath(text).Stored();
    if (box->property(kCrLfProperty).toBool()) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    }
    return ToStored(text);
}

namespace {

std::optional<std::string> Refusal(const QWidget* box) {
    const std::optional<StoredBoxRoom> room = StoredRoomOf(box);
    if (!room) return std::nullopt;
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
