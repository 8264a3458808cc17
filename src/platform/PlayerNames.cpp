/*
 * Sorts player names and looks one up by its beginning, both on text first turned into whole code
 * points, so that a surrogate pair counts as one letter.
 */
#include "platform/PlayerNames.h"

#include <algorithm>
#include <string>

#include "model/Cp1252.h"

namespace zb {

namespace {

// The letters of a name, some beyond one UTF-16 unit, into a buffer that a
// sort of thousands of names reuses.
void Letters(const QString& s, std::u32string& out) {
    out.clear();
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
            out += QChar::surrogateToUcs4(c, s[++i]);
        else
            out += c.unicode();
    }
}

int CompareNoCase(const QString& a, const QString& b) {
    thread_local std::u32string x, y;
    Letters(a, x);
    Letters(b, y);
    return CompareLettersNoCase(x, y);
}

}  // namespace

bool PlayerTextBefore(const QString& a, const QString& b) {
    const int c = CompareNoCase(a, b);
    // Names that differ only in case fall back to QString's code unit order, so only identical
    // texts tie.
    return c != 0 ? c < 0 : a < b;
}

PlayerListItem::PlayerListItem(const QString& name, int player) : QListWidgetItem(name) {
    // Without a positive number the role stays unset, and its toInt() reads 0.
    if (player > 0) setData(Qt::UserRole, player);
}

bool PlayerListItem::operator<(const QListWidgetItem& other) const { return PlayerTextBefore(text(), other.text()); }

int FindPlayerName(const QStringList& names, const QString& typed) {
    if (names.isEmpty()) return -1;
    std::u32string letters;
    Letters(typed.trimmed(), letters);
    const std::u32string wanted = LettersKey(letters);
    for (qsizetype row = 0; row < names.size(); ++row) {
        Letters(names[row].trimmed(), letters);
        std::u32string start = LettersKey(letters);
        // Cut to the typed length, a longer name with the typed beginning compares equal; an empty
        // wanted key therefore matches row 0.
        start.resize(std::min(start.size(), wanted.size()));
        if (start >= wanted) return static_cast<int>(row);
    }
    return static_cast<int>(names.size()) - 1;
}

}  // namespace zb
