#include "platform/StoredBoxes.h"

#include <QLineEdit>
#include <algorithm>
#include <QVariant>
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

}  // namespace

void SetStoredRoom(QLineEdit* box, std::string_view field, std::size_t room) {
    // A box may take fewer letters than its field has places.
    box->setMaxLength(std::min(box->maxLength(), static_cast<int>(room)));
    box->setProperty(kFieldProperty, FromStored(field));
    box->setProperty(kRoomProperty, static_cast<qulonglong>(room));
}

void SetStoredRoom(QLineEdit* box, std::string_view field) {
    SetStoredRoom(box, field, static_cast<std::size_t>(box->maxLength()));
}

void MarkPathBox(QLineEdit* box) { box->setProperty(kPathProperty, true); }

namespace {

std::optional<std::string> Refusal(const QLineEdit* box) {
    const QVariant room = box->property(kRoomProperty);
    if (!room.isValid()) return std::nullopt;
    const bool path = box->property(kPathProperty).toBool();
    return StoredRoomRefusal(ToStored(box->property(kFieldProperty).toString()),
                             path ? ToStoredPath(box->text()) : ToStored(box->text()), room.toULongLong());
}

}  // namespace

bool StoredBoxFits(QLineEdit* box, Messages& messages) {
    const std::optional<std::string> refusal = Refusal(box);
    if (!refusal) return true;
    messages.ShowInfoMessage(*refusal);
    SelectAllText(box);
    return false;
}

QLineEdit* FirstOverfullBox(const QWidget* form) {
    // A box the form does not show holds nothing typed.
    for (QLineEdit* box : form->findChildren<QLineEdit*>())
        if (box->isVisibleTo(form) && Refusal(box)) return box;
    return nullptr;
}

bool StoredBoxesFit(const QWidget* form, Messages& messages) {
    QLineEdit* box = FirstOverfullBox(form);
    return box == nullptr || StoredBoxFits(box, messages);
}

}  // namespace zb
