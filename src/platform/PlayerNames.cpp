#include "platform/PlayerNames.h"

namespace zb {

bool PlayerTextBefore(const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

PlayerListItem::PlayerListItem(const QString& name, int player) : QListWidgetItem(name) {
    if (player > 0) setData(Qt::UserRole, player);
}

bool PlayerListItem::operator<(const QListWidgetItem& other) const { return PlayerTextBefore(text(), other.text()); }

int FindPlayerName(const QStringList& names, const QString& typed) {
    if (names.isEmpty()) return -1;
    const QString wanted = typed.trimmed();
    for (qsizetype row = 0; row < names.size(); ++row) {
        const QString start = names[row].trimmed().left(wanted.size());
        if (QString::compare(start, wanted, Qt::CaseInsensitive) >= 0) return static_cast<int>(row);
    }
    return static_cast<int>(names.size()) - 1;
}

}  // namespace zb
