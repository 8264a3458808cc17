#include "platform/PlayerNames.h"

#include "model/Cp1252.h"

namespace zb {

namespace {

// Names hold any letter a reference stands for, some beyond one UTF-16 unit.
int CompareNoCase(const QString& a, const QString& b) {
    const std::u32string x = a.toStdU32String(), y = b.toStdU32String();
    return CompareLettersNoCase(x, y);
}

}  // namespace

bool PlayerTextBefore(const QString& a, const QString& b) {
    const int c = CompareNoCase(a, b);
    return c != 0 ? c < 0 : a < b;
}

PlayerListItem::PlayerListItem(const QString& name, int player) : QListWidgetItem(name) {
    if (player > 0) setData(Qt::UserRole, player);
}

bool PlayerListItem::operator<(const QListWidgetItem& other) const { return PlayerTextBefore(text(), other.text()); }

int FindPlayerName(const QStringList& names, const QString& typed) {
    if (names.isEmpty()) return -1;
    const std::u32string wanted = typed.trimmed().toStdU32String();
    for (qsizetype row = 0; row < names.size(); ++row) {
        std::u32string start = names[row].trimmed().toStdU32String();
        start.resize(std::min(start.size(), wanted.size()));
        if (CompareLettersNoCase(start, wanted) >= 0) return static_cast<int>(row);
    }
    return static_cast<int>(names.size()) - 1;
}

}  // namespace zb
